#include "gameui/savescr.h"

#include <algorithm>
#include <array>

#include "gameui/gmenu.h"
#include "gameui/save.h"
#include "gameui/textin.h"
#include "media/dd.h"
#include "media/font.h"
#include "media/fx16.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "media/msg.h"
#include "media/spr.h"
#include "media/sprite.h"
#include "media/surf.h"
#include "media/text.h"
#include "media/util.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "shell/app.h"
#include "runtime/game.h"
#include "runtime/gameenv.h"
#include "runtime/maineff.h"
#include "runtime/present.h"

namespace {

constexpr std::int32_t kScreenW = 640, kScreenH = 480;
constexpr std::array<int, 10> kButtonTable = {1, 2, 3, 4, 5, 6, 7, -1, -1, -1};
constexpr int kButtonUp = 6, kButtonDown = 7;
constexpr int kFrameKnob = 13, kFrameTrack = 14, kFrameEntry = 15, kFrameFirstLine = 16, kFrameKnobDragged = 18;
constexpr int kRepeatUp = 100, kRepeatDown = 200;
constexpr int kScanEsc = 1, kScanEnter = 28, kScanPadEnter = 156;
constexpr pf::ColorRef kTextColour = 0xB4B4B4, kSelectedColour = 0xFFFFFF;
constexpr std::uint32_t kPulseStepMs = 10;
constexpr int kPulseLow = 100, kPulseHigh = 255, kPulseStep = 2;
constexpr int kMouseLeftDown = 1, kMouseLeftUp = 2, kMouseLeftDouble = 3;
constexpr int kFadeLevel = 5;
constexpr std::uint32_t kFadeStepMs = 26;

struct ScreenFrame {
    pf::Rect rect{};
    pf::DdSurface* surface = nullptr;  // the sprite row's; not owned
};

// What lives only while the screen is open.
struct Screen {
    std::int32_t row = -1;
    std::array<ScreenFrame, kSaveScreenFrames> frames{};
    int held = -1;
    int pending = -1;
    int double_clicked = -1;
    int repeat = -1;
    std::uint32_t press_tick = 0, repeat_tick = 0;
    bool dragging = false;
    std::int32_t grab = 0;
    bool left_down = false;  // between a left press and its release
    bool leave = false;
    bool armed = false;
};

// Kept from one opening to the next.
struct Kept {
    std::vector<std::string> names;
    int top = 0;
    int selected = 0;
    int mode = kSaveModeSave;
    std::int32_t knob_top = 0;
    int level = kPulseHigh;
    bool rising = false;
    std::uint32_t pulse_tick = 0;
};

Screen screen;
Kept kept;
SaveScreenHooks hooks;

bool frame_usable(int f) { return f >= 0 && f < kSaveScreenFrames && screen.frames[f].surface; }
int count() { return static_cast<int>(kept.names.size()); }
bool holds_name(int slot) { return slot >= 0 && slot < count() && !kept.names[slot].empty(); }
const char* selected_name() { return holds_name(kept.selected) ? kept.names[kept.selected].c_str() : nullptr; }

// Copies the frame to its place (or part of it to (x, y)), cut to the screen.
void blit_cut(pf::DdSurface* target, pf::DdSurface* src, std::int32_t x, std::int32_t y, bool keyed) {
    if (!target || !src) return;
    pf::Rect s{0, 0, src->width(), src->height()};
    if (x < 0) { s.left -= x; x = 0; }
    if (y < 0) { s.top -= y; y = 0; }
    s.right = std::min(s.right, s.left + (std::min(kScreenW, target->width()) - x));
    s.bottom = std::min(s.bottom, s.top + (std::min(kScreenH, target->height()) - y));
    if (s.right <= s.left || s.bottom <= s.top) return;
    surf_bltfast(target, x, y, src, &s, keyed ? pf::DDBLTFAST_SRCCOLORKEY : pf::DDBLTFAST_NOCOLORKEY);
}

void draw_frame(pf::DdSurface* target, int f, bool keyed) {
    if (frame_usable(f)) blit_cut(target, screen.frames[f].surface, screen.frames[f].rect.left, screen.frames[f].rect.top, keyed);
}

bool in_frame(int f, pf::Point p) { return frame_usable(f) && util_point_in_rect(screen.frames[f].rect, p) != 0; }

// Loads the sprite and places every frame at the anchor that centres frame 0.
bool load_frames(pf::DdDisplay* dd) {
    screen.frames = {};
    screen.row = spr_load(dd, kSaveScreenSprite, surf_create_sysmem);
    if (screen.row < 0) return false;
    std::int32_t w0 = 0, h0 = 0;
    if (spr_file_frame_count(screen.row) <= 0 || !spr_file_frame_size(screen.row, 0, &w0, &h0)) {
        spr_release(screen.row);
        screen.row = -1;
        return false;
    }
    const std::int32_t ax = (kScreenW - w0) >> 1, ay = (kScreenH - h0) >> 1;
    const int n = std::min(kSaveScreenFrames, static_cast<int>(spr_file_frame_count(screen.row)));
    for (int f = 0; f < n; ++f) {
        pf::Rect r{};
        if (!spr_frame_box(ax, ay, screen.row, f, &r)) continue;
        screen.frames[f] = ScreenFrame{r, spr_frame_surface(screen.row, f)};
    }
    return frame_usable(0);
}

std::int32_t line_height() {
    const std::int32_t h = font_line_height();
    return h > 0 ? h : 16;
}

// ---- the knob --------------------------------------------------------------------------

struct Knob {
    pf::Rect track{};
    std::int32_t w = 0, h = 0, left = 0, travel = 0;
};

Knob knob_geometry() {
    Knob k;
    if (frame_usable(kFrameTrack)) k.track = screen.frames[kFrameTrack].rect;
    if (frame_usable(kFrameKnob)) {
        k.w = screen.frames[kFrameKnob].surface->width();
        k.h = screen.frames[kFrameKnob].surface->height();
    }
    k.left = k.track.left + (k.track.right - k.track.left) / 2 - k.w / 2;
    k.travel = std::max(0, (k.track.bottom - k.track.top) - k.h);
    return k;
}

pf::Rect knob_rect(const Knob& k) { return pf::Rect{k.left, kept.knob_top, k.left + k.w, kept.knob_top + k.h}; }

void follow_knob(pf::Point p, bool left_held, std::uint32_t now) {
    const Knob k = knob_geometry();
    const int hidden = count() - kSaveListLines;
    if (screen.dragging) {
        const std::int32_t y = std::clamp(p.y - screen.grab, k.track.top, k.track.top + k.travel);
        kept.knob_top = y;
        kept.top = hidden > 0 && k.travel > 0
                       ? static_cast<int>((static_cast<std::int64_t>(hidden) * (y - k.track.top) * 100 / k.travel + 50) / 100)
                       : 0;
    }
    if (left_held && screen.repeat >= 0 && now - screen.press_tick > kSaveRepeatDelayMs &&
        now - screen.repeat_tick > kSaveRepeatStepMs) {
        if (screen.repeat == kRepeatUp && in_frame(kButtonUp, p)) savescr_scroll(-1);
        if (screen.repeat == kRepeatDown && in_frame(kButtonDown, p)) savescr_scroll(1);
        screen.repeat_tick = now;
    }
    if (!screen.dragging) {
        kept.knob_top = hidden > 0 ? k.track.top + static_cast<std::int32_t>(
                                                       (static_cast<std::int64_t>(kept.top) * k.travel * 100 / hidden + 50) / 100)
                                   : k.track.top;
    }
}

// ---- the list --------------------------------------------------------------------------

void step_pulse(std::uint32_t now) {
    if (now - kept.pulse_tick <= kPulseStepMs) return;
    kept.pulse_tick = now;
    if (kept.rising) {
        kept.level += kPulseStep;
        if (kept.level >= kPulseHigh) {
            kept.level = kPulseHigh;
            kept.rising = false;
        }
    } else {
        kept.level -= kPulseStep;
        if (kept.level < kPulseLow) kept.rising = true;
    }
}

void draw_list(pf::DdSurface* target, pf::Point p, int code, std::uint32_t now) {
    if (!holds_name(kept.top)) kept.top = 0;
    bool hovered = false;
    for (int k = 0; k < kSaveListLines; ++k) {
        const int slot = kept.top + k;
        if (!holds_name(slot)) continue;
        const pf::Rect r = savescr_line_rect(k);
        const char* name = kept.names[slot].c_str();
        text_out_trans(target, r.left + 1, r.top + 1, name, slot == kept.selected ? kSelectedColour : kTextColour);
        if (hovered || !util_point_in_rect(r, p)) continue;
        hovered = true;
        surf_draw_rect_r(target, r, std_colours[kStdWhite]);
        const auto level = static_cast<std::uint8_t>(std::clamp(kept.level, 0, 255));
        text_out_trans(target, r.left + 1, r.top + 1, name, pf::rgb(level, level, 0));
        if (code == kMouseLeftDown) kept.selected = slot;
        if (code == kMouseLeftDouble) screen.double_clicked = slot;
    }
    step_pulse(now);
}

// ---- buttons and actions ---------------------------------------------------------------

void on_mouse(pf::Point p, int code, std::uint32_t now) {
    if (code == kMouseLeftUp) {
        if (screen.held >= 0 && in_frame(screen.held, p)) {
            screen.pending = screen.held;
            if (screen.held >= 1 && screen.held <= 5) kept.mode = screen.held + 7;
            maineff_play(kEffMouseUp);
        }
        screen.held = -1;
        screen.repeat = -1;
        screen.dragging = false;
    }
    if (code != kMouseLeftDown) return;
    if (screen.held < 0) {
        for (int b : kButtonTable) {
            if (b < 0 || !in_frame(b, p)) continue;
            screen.held = b;
            maineff_play(kEffMouseDown);
            if ((b == kButtonUp || b == kButtonDown) && screen.repeat < 0) {
                screen.repeat = b == kButtonUp ? kRepeatUp : kRepeatDown;
                screen.press_tick = screen.repeat_tick = now;
            }
            break;
        }
    }
    if (!screen.dragging && util_point_in_rect(knob_rect(knob_geometry()), p)) {
        screen.dragging = true;
        screen.grab = p.y - kept.knob_top;
    }
}

// The shown frame darkened while the save is written, then brought back step by step.
void fade_to_dark(pf::DdSurface* kept_copy) {
    pf::DdSurface* shown = present_get_shown();
    if (!kept_copy || !shown) return;
    surf_bltfast(kept_copy, 0, 0, shown, nullptr, pf::DDBLTFAST_NOCOLORKEY);
}

void show_darkened(pf::DdSurface* copy, int level) {
    pf::DdSurface* back = present_get_back();
    if (!copy || !back) return;
    surf_bltfast(back, 0, 0, copy, nullptr, pf::DDBLTFAST_NOCOLORKEY);
    if (level > 0)
        if (SurfLock lock(back); lock.ok()) {
            const Pixels16& v = lock.view();
            for (std::int32_t y = 0; y < v.height; ++y)
                for (std::int32_t x = 0; x < v.width; ++x) v.row(y)[x] = fx16_dark_pixel(v.row(y)[x], level);
        }
    present_frame_basic(pf::tick_count());
}

void wait_ms(std::uint32_t ms) {
    const std::uint32_t start = pf::tick_count();
    while (pf::tick_count() - start < ms) {
        app_pump_messages();
        pf::sleep_ms(2);
    }
}

void save_selected() {
    const char* name = selected_name();
    if (!name) return;
    const std::string kept_name = name;
    mouse_cursor_off();
    pf::SurfaceRef copy = surf_create_sysmem(present_get_ddraw(), kScreenW, kScreenH);
    fade_to_dark(copy.get());
    show_darkened(copy.get(), kFadeLevel);
    save_write(kept_name.c_str());
    for (int level = kFadeLevel - 1; level >= 0; --level) {
        wait_ms(kFadeStepMs);
        show_darkened(copy.get(), level);
    }
    mouse_cursor_on();
}

void load_selected() {
    const char* name = selected_name();
    if (name && save_request_load(name)) {
        screen.armed = true;
        screen.leave = true;
    }
}

void delete_selected() {
    if (const char* name = selected_name()) save_delete(name);
    savescr_remove_selected();
}

void enter_new_name() {
    textin_set_capacity(kSaveNameBytes);
    std::int32_t result = 0;
    const pf::Rect at = frame_usable(kFrameEntry) ? screen.frames[kFrameEntry].rect : pf::Rect{};
    textin_run(game_get_window(), at.left, at.top, nullptr, present_get_ddraw(), present_get_primary(),
               present_get_back(), surf_create_sysmem, 0xFFFFFF, &result);
    const char* text = textin_get_text();
    if (result == 1 && text && *text) savescr_add_name(text);
}

void carry_out_pending() {
    const int b = screen.pending;
    screen.pending = -1;
    if (b < 0) return;
    if (b == kButtonUp) return savescr_scroll(-1);
    if (b == kButtonDown) return savescr_scroll(1);
    switch (kept.mode) {
    case kSaveModeSave: save_selected(); break;
    case kSaveModeLoad: load_selected(); break;
    case kSaveModeDelete: delete_selected(); break;
    case kSaveModeNew: enter_new_name(); break;
    case kSaveModeClose: screen.leave = true; break;
    default: break;
    }
}

void carry_out_double_click() {
    const int slot = screen.double_clicked;
    screen.double_clicked = -1;
    if (slot < 0) return;
    switch (kept.mode) {
    case kSaveModeSave: save_selected(); break;
    case kSaveModeLoad: load_selected(); break;
    case kSaveModeDelete: delete_selected(); break;
    default: break;
    }
}

void release_screen() {
    if (screen.row >= 0) spr_release(screen.row);
    screen = Screen{};
}

}  // namespace

SaveScreenHooks& savescr_hooks() { return hooks; }

int save_screen_run(pf::DdDisplay* dd, pf::DdSurface*, pf::DdSurface* backdrop, int mode) {
    save_clear_pending();
    screen = Screen{};
    if (!load_frames(dd)) {
        release_screen();
        msg_show(kSaveScreenMissingText);
        return 0;
    }
    if (mode == 0) kept.mode = kSaveModeSave;
    else if (mode == 1) kept.mode = kSaveModeLoad;
    savescr_fill_list();
    draw_frame(backdrop, 0, false);
    const std::int32_t cancel = gameenv().cancel_key;
    for (int frame = 0; !screen.leave; ++frame) {
        app_pump_messages();
        kbd_poll();
        const int key = kbd_pop();
        if (key == kScanEsc || (cancel != 0 && key == cancel)) break;
        if (key == kScanEnter || key == kScanPadEnter) {
            screen.pending = kept.mode - 7;
            maineff_play(kEffMouseUp);
        }
        pf::Point p{};
        std::int32_t code = 0, left = 0, right = 0;
        mouse_get_event(&p, &code, &left, &right);
        if (!left) maineff_rearm(kEffMouseDown);
        // The event's held flag comes only with an event: the press itself tells the repeat
        // that the button is still down on the frames between.
        if (code == kMouseLeftDown || code == kMouseLeftDouble) screen.left_down = true;
        if (code == kMouseLeftUp) screen.left_down = false;
        pf::DdSurface* back = present_get_back();
        if (backdrop) surf_bltfast(back, 0, 0, backdrop, nullptr, pf::DDBLTFAST_NOCOLORKEY);
        const std::uint32_t now = pf::tick_count();
        on_mouse(p, code, now);
        draw_frame(back, kept.mode, false);
        if (screen.held >= 0) draw_frame(back, screen.held, true);
        draw_list(back, p, code, now);
        follow_knob(p, left != 0 || screen.left_down, now);
        const int knob = screen.dragging ? kFrameKnobDragged : kFrameKnob;
        if (frame_usable(knob)) {
            const Knob k = knob_geometry();
            blit_cut(back, screen.frames[knob].surface, k.left, kept.knob_top, true);
        }
        carry_out_pending();
        if (hooks.frame_drawn) hooks.frame_drawn(frame);
        present_frame(pf::tick_count());
        carry_out_double_click();
    }
    const bool armed = screen.armed;
    release_screen();
    kept.names.clear();
    return armed ? 1 : 0;
}

std::int32_t save_screen_open(pf::DdDisplay* dd, pf::DdSurface* source, int load) {
    pf::SurfaceRef backdrop = dd_create_offscreen(dd, kScreenW, kScreenH);
    if (!backdrop) return 0;
    if (source) surf_bltfast(backdrop.get(), 0, 0, source, nullptr, pf::DDBLTFAST_NOCOLORKEY);
    gmenu_dim_screen(backdrop.get());
    return save_screen_run(dd, present_get_primary(), backdrop.get(), load ? 1 : 0);
}

void savescr_fill_list() {
    kept.names.clear();
    pf::FileSearch search;
    const std::string pattern = std::string(kSaveFolder) + "\\*.sav";
    for (bool more = search.start(pattern); more && count() < kSaveListMax; more = search.next()) {
        const pf::FileFound& f = search.current();
        if (f.attributes & pf::kFileAttrDirectory) continue;
        if (f.name.size() <= 4) continue;
        const std::string name = f.name.substr(0, f.name.size() - 4);
        if (save_name_ok(name.c_str())) kept.names.push_back(name);
    }
    search.close();
}

int savescr_add_name(const char* name) {
    if (!save_name_ok(name)) {
        msg_show(kSaveBadNameText);
        return 0;
    }
    if (count() >= kSaveListMax) return 0;
    kept.names.emplace_back(name);
    kept.selected = count() - 1;
    kept.top = std::max(0, count() - kSaveListLines);
    return 1;
}

void savescr_remove_selected() {
    if (!holds_name(kept.selected)) return;
    kept.names.erase(kept.names.begin() + kept.selected);
    if (kept.selected >= count() && count() > 0) kept.selected = count() - 1;
    savescr_scroll(0);
}

void savescr_scroll(int delta) {
    if (count() < kSaveListLines) {
        kept.top = 0;
        return;
    }
    kept.top = std::clamp(kept.top + delta, 0, count() - kSaveListLines);
}

const std::vector<std::string>& savescr_names() { return kept.names; }
int savescr_top() { return kept.top; }
int savescr_selected() { return kept.selected; }
int savescr_mode() { return kept.mode; }
std::int32_t savescr_knob_top() { return kept.knob_top; }

pf::Rect savescr_frame_rect(int frame) { return frame_usable(frame) ? screen.frames[frame].rect : pf::Rect{}; }

pf::Rect savescr_line_rect(int k) {
    const pf::Rect first = frame_usable(kFrameFirstLine) ? screen.frames[kFrameFirstLine].rect : pf::Rect{};
    const std::int32_t fh = line_height();
    pf::Rect r;
    r.left = first.left;
    r.right = first.left + (first.right - first.left);
    r.top = first.top + k * (fh + 2);
    r.bottom = r.top + fh + 1;
    return r;
}

void savescr_reset() {
    kept = Kept{};
    kept.pulse_tick = pf::tick_count();
}
