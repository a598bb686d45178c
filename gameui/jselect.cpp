#include "gameui/jselect.h"

#include <cstring>
#include <memory>

#include "gameui/gmenu.h"
#include "media/mouse.h"
#include "media/msg.h"
#include "media/surf.h"
#include "platform/clock.h"
#include "runtime/maineff.h"
#include "runtime/present.h"

namespace {

constexpr int kScanEsc = 1;

struct JselectState {
    int armed = 0;
    std::unique_ptr<GameScreen> screen;
    pf::SurfaceRef backdrop;
    std::array<char, kJselectResult> result{};
    std::vector<InvCursedEntry> items;
    JselectHooks hooks;
};
JselectState js;

void copy_result(char* out, const char* text) {
    if (!out || !text) return;
    const std::size_t n = strnlen(text, kJselectResult - 1);
    std::memcpy(out, text, n);
    out[n] = 0;
}

// The darkened copy of the frame shown last.
pf::SurfaceRef make_backdrop() {
    pf::SurfaceRef s = surf_create_sysmem(present_get_ddraw(), kGmenuScreenW, kGmenuScreenH);
    if (!s) return nullptr;
    if (pf::DdSurface* shown = present_get_shown()) surf_bltfast(s.get(), 0, 0, shown, nullptr, pf::DDBLTFAST_NOCOLORKEY);
    gmenu_dim_screen(s.get());
    return s;
}

void run_loop(char* out) {
    GameScreen& screen = *js.screen;
    screen.gscreen_draw_background(pf::kNoWindow, js.backdrop.get());
    screen.backdrop = js.backdrop.get();
    char chosen[kJselectResult] = {};
    for (int frame = 0;; ++frame) {
        int key = 0;
        const MouseInput m = gscreen_frame_input(&key);
        const int finished = jselect_step(present_get_back(), m, chosen);
        if (js.hooks.frame_drawn) js.hooks.frame_drawn(frame);
        present_frame_basic(pf::tick_count());
        if (key == kScanEsc || finished) break;
    }
    if (chosen[0]) copy_result(out, chosen);
}

}  // namespace

JselectHooks& jselect_hooks() { return js.hooks; }
void jselect_arm() { js.armed = 1; }
int jselect_armed() { return js.armed; }
const std::vector<InvCursedEntry>& jselect_list() { return js.items; }
GameScreen* jselect_screen() { return js.screen.get(); }

void jselect_clear_list() { js.items.clear(); }

void jselect_fill_list() {
    jselect_clear_list();
    inv_list_cursed_items(&js.items, kJselectItems);
}

int jselect_open() {
    js.screen = std::make_unique<GameScreen>();
    widget_set_press_callback(maineff_play_down);
    widget_set_click_callback(maineff_play_up);
    if (!js.screen->gscreen_load(present_get_ddraw(), kJselectScreen, kJselectFolder)) {
        msg_show(kJselectMissing);
        jselect_clear_list();
        js.screen.reset();
        return 0;
    }
    GameScreen& s = *js.screen;
    s.gscreen_set_rect((kGmenuScreenW - s.gscreen_get_width()) >> 1, (kGmenuScreenH - s.gscreen_get_height()) >> 1, 0, 0);
    jselect_clear_list();
    if (Widget* list = s.gscreen_find_widget(kJselectList)) {
        list->widget_set_select_colour(kJselectSelectColour);
        list->widget_set_text_colour(kJselectLineColour);
        jselect_fill_list();
        for (const InvCursedEntry& e : js.items) list->widget_add_string(e.name.c_str());
    }
    return 1;
}

int jselect_step(pf::DdSurface* target, const MouseInput& mouse, char* out) {
    if (!js.screen) return 1;
    GameScreen& s = *js.screen;
    Widget* list = s.gscreen_find_widget(kJselectList);
    const WidgetEvent e = s.gscreen_mouse_event(mouse);
    int finished = 0;
    if (e.code == 3 && e.source && e.source == list) {
        copy_result(out, list->widget_get_string(list->widget_get_selection()));
        finished = 1;
    } else if (e.code == 1 && e.source && std::strcmp(e.source->widget_get_name(), kJselectSelect) == 0) {
        if (list) copy_result(out, list->widget_get_string(list->widget_get_selection()));
        finished = 1;
    } else if (e.code == 1 && e.source && std::strcmp(e.source->widget_get_name(), kJselectExit) == 0) {
        finished = 1;
    }
    s.gscreen_draw(pf::kNoWindow, target, 0, present_get_ddraw());
    return finished;
}

void jselect_close() {
    jselect_clear_list();
    js.screen.reset();
}

const char* jselect_run() {
    if (!js.armed) return nullptr;
    js.result.fill(0);
    // Without a presenter the loop would have no frame to wait for.
    if (!present_ready() || !present_get_back() || !jselect_open()) {
        js.armed = 0;
        return nullptr;
    }
    js.backdrop = make_backdrop();
    run_loop(js.result.data());
    jselect_close();
    js.backdrop.reset();
    js.armed = 0;
    if (!js.result[0]) return nullptr;
    mouse_reset();
    return js.result.data();
}
