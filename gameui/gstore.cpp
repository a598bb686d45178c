#include "gameui/gstore.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gameui/gmenu.h"
#include "media/mouse.h"
#include "platform/clock.h"
#include "runtime/maineff.h"
#include "runtime/present.h"

namespace {

constexpr int kScanEsc = 1;

struct GstoreState {
    std::unique_ptr<GameScreen> screen;
    int remembered_line = -1;  // the selection at the last left press
    int double_click = 0;      // a double click queued its press
    GstoreHooks hooks;
};
GstoreState gs;

bool named(const Widget* w, const char* name) { return w && std::strcmp(w->widget_get_name(), name) == 0; }

Widget* list_widget() { return gs.screen ? gs.screen->gscreen_find_widget(kGstoreList) : nullptr; }

void fill_list(Widget* list, StoreScreen screen) {
    list->widget_clear_strings();
    const std::vector<std::string> lines = store_list_lines(screen);
    const std::vector<int> marks = screen == StoreScreen::sell ? store_list_marks() : std::vector<int>{};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        list->widget_add_string(lines[i].c_str());
        list->widget_set_mark(static_cast<int>(i), i < marks.size() && marks[i] ? 1 : 0);
    }
}

const char* selected_line() {
    Widget* list = list_widget();
    return list ? list->widget_get_string(list->widget_get_selection()) : nullptr;
}

void run_loop(StoreScreen screen) {
    GameScreen& s = *gs.screen;
    s.gscreen_draw_background(pf::kNoWindow, store_background());
    s.backdrop = store_background();
    for (int frame = 0;; ++frame) {
        int key = 0;
        const MouseInput m = gscreen_frame_input(&key);
        const std::uint32_t now = pf::tick_count();
        pf::DdSurface* back = present_get_back();
        const int leave = gstore_frame(screen, back, m, now);
        store_draw_status(back, now);
        if (gs.hooks.frame_drawn) gs.hooks.frame_drawn(screen, frame);
        present_frame_basic(now);
        if (key == kScanEsc || leave) break;
    }
}

}  // namespace

GstoreHooks& gstore_hooks() { return gs.hooks; }
GameScreen* gstore_screen() { return gs.screen.get(); }

const char* gstore_screen_file(StoreScreen screen) {
    switch (screen) {
        case StoreScreen::tavern: return "jujem.dlg";
        case StoreScreen::buy: return "ssanda.DLG";
        case StoreScreen::sell: return "bpanda.DLG";
    }
    return "";
}

int gstore_open(StoreScreen screen) {
    gs.screen = std::make_unique<GameScreen>();
    widget_set_press_callback(maineff_play_down);
    widget_set_click_callback(maineff_play_up);
    if (!gs.screen->gscreen_load(present_get_ddraw(), gstore_screen_file(screen), kStoreScreenFolder)) {
        gs.screen.reset();
        return 0;
    }
    GameScreen& s = *gs.screen;
    s.gscreen_set_rect((kGmenuScreenW - s.gscreen_get_width()) / 2, (kGmenuScreenH - s.gscreen_get_height()) / 2, 0, 0);
    if (Widget* list = list_widget()) {
        list->widget_set_select_colour(kGstoreSelectColour);
        list->widget_set_text_colour(kGstoreLineColour);
        if (screen == StoreScreen::sell) list->widget_set_mark_colour(kGstoreUnsellableColour);
        fill_list(list, screen);
        list->widget_select(0);
    }
    return 1;
}

void gstore_refresh_sell_list() {
    Widget* list = list_widget();
    if (!list) return;
    const int noted = list->widget_get_selection();
    store_catalogue_from_inventory();
    fill_list(list, StoreScreen::sell);
    list->selection = -1;
    for (int line = noted; line >= 0; --line)
        if (list->widget_select(line)) return;
    list->widget_select(0);
}

int gstore_frame(StoreScreen screen, pf::DdSurface* back, const MouseInput& mouse, std::uint32_t now) {
    if (!gs.screen) return 1;
    GameScreen& s = *gs.screen;
    if (Widget* pic = s.gscreen_find_widget(kGstorePicture)) pic->widget_set_state(1);
    const char* buy_button = screen == StoreScreen::tavern ? kGstoreTavernBuy : kGstoreBuy;
    const WidgetEvent e = s.gscreen_mouse_event(mouse);
    bool choose = false;
    int leave = 0;
    if (e.code == 3 && named(e.source, kGstoreList)) {
        mouse_push_left_down();
        gs.double_click = 1;
    } else if (e.code == 1 && (named(e.source, kGstorePicture) ||
                               named(e.source, screen == StoreScreen::sell ? kGstoreSell : buy_button))) {
        choose = true;
    } else if (e.code == 1 && named(e.source, kGstoreExit)) {
        leave = 1;
    }
    Widget* list = list_widget();
    const int selected = list ? list->widget_get_selection() : -1;
    if (mouse.code == 1) {
        if (gs.double_click) {
            gs.double_click = 0;
            if (selected >= 0 && selected == gs.remembered_line) choose = true;
        } else {
            gs.remembered_line = selected;
        }
    }
    s.gscreen_draw(pf::kNoWindow, back, 0, present_get_ddraw());
    const char* line = selected_line();
    if (line) {
        if (pf::DdSurface* picture = store_item_picture(line)) {
            const pf::Point c = s.gscreen_widget_centre(pf::kNoWindow, kGstorePicture);
            widget_blit(back, c.x - kGstorePictureHalf, c.y - kGstorePictureHalf, picture);
        }
    }
    if (choose && line) {
        const std::string chosen = line;  // the sale may rebuild the list under it
        if (store_choose_line(screen, chosen.c_str(), now) && screen == StoreScreen::sell) gstore_refresh_sell_list();
    }
    return leave;
}

void gstore_close() { gs.screen.reset(); }

int gstore_run_screen(StoreScreen screen) {
    if (screen == StoreScreen::tavern) {
        gs.remembered_line = -1;
        gs.double_click = 0;
    }
    // Without a presenter the loop would have no frame to wait on.
    if (!present_ready() || !present_get_back() || !gstore_open(screen)) return 0;
    run_loop(screen);
    gstore_close();
    return 1;
}
