#include "gameui/optscr.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gameui/gscreen.h"
#include "media/dd.h"
#include "media/mouse.h"
#include "media/msg.h"
#include "media/music.h"
#include "media/snd.h"
#include "media/spr.h"
#include "media/sprite.h"
#include "media/surf.h"
#include "media/text.h"
#include "platform/clock.h"
#include "platform/msg.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/game.h"
#include "runtime/gameenv.h"
#include "runtime/maineff.h"
#include "runtime/present.h"
#include "runtime/talk_wait.h"
#include "runtime/tbox.h"

namespace {

constexpr int kScanEsc = 1;
constexpr int kButtonPrevMember = 1, kButtonNextMember = 2, kButtonPrevBox = 3, kButtonNextBox = 4,
              kButtonMusic = 5, kButtonEffects = 6, kButtonClose = 7;
constexpr std::array<int, 10> kButtonTable = {1, 2, 3, 4, 5, 6, 7, -1, -1, -1};
constexpr int kMusicOnImage = 8, kEffectsOnImage = 9, kUnderKnobs = 10;
constexpr int kMemberBox = 26, kTalkBoxBox = 27, kPlayTimeAt = 28;
constexpr pf::Wparam kVkF2 = 0x71, kVkF3 = 0x72;
constexpr int kTalkBoxes = 10;

struct Frame {
    pf::Rect rect{};
    pf::DdSurface* surface = nullptr;  // the sprite row's; not owned
};

struct Member {
    std::string name;
    int instance = -1;
};

struct OptscrState {
    std::int32_t row = -1;
    std::array<Frame, kOptscrFrames> frames{};
    std::vector<Member> members;
    int position = 0;
    std::array<std::string, kTalkBoxes> box_names;
    int box = 0;
    pf::SurfaceRef member_surface, box_surface;
    bool captured = false;
    int held = -1, pending = -1, dragged = -1;
    std::int32_t grab = 0;
    bool leave = false;
    OptscrHooks hooks;
};
OptscrState os;

bool usable(int f) { return f >= 0 && f < kOptscrFrames && os.frames[f].surface; }

bool holds(const pf::Rect& r, std::int32_t x, std::int32_t y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

bool frame_holds(int f, std::int32_t x, std::int32_t y) { return usable(f) && holds(os.frames[f].rect, x, y); }

// Copies the frame's picture to its rectangle's corner, cut at the target's edges.
void draw_frame(pf::DdSurface* target, int f, bool keyed) {
    if (!target || !usable(f)) return;
    pf::DdSurface* src = os.frames[f].surface;
    std::int32_t x = os.frames[f].rect.left, y = os.frames[f].rect.top;
    pf::Rect s{0, 0, src->width(), src->height()};
    if (x < 0) { s.left -= x; x = 0; }
    if (y < 0) { s.top -= y; y = 0; }
    s.right = std::min(s.right, s.left + (target->width() - x));
    s.bottom = std::min(s.bottom, s.top + (target->height() - y));
    if (s.right <= s.left || s.bottom <= s.top) return;
    surf_bltfast(target, x, y, src, &s, keyed ? pf::DDBLTFAST_SRCCOLORKEY : pf::DDBLTFAST_NOCOLORKEY);
}

std::int32_t width_of(const pf::Rect& r) { return r.right - r.left; }
std::int32_t height_of(const pf::Rect& r) { return r.bottom - r.top; }

// The slider's travel: its track's width less its knob's; 0 when either is missing.
std::int32_t travel(int knob) {
    const int track = knob + kOptscrTrackOffset;
    if (!usable(knob) || !usable(track)) return 0;
    return std::max(0, width_of(os.frames[track].rect) - width_of(os.frames[knob].rect));
}

std::int32_t slider_value(int knob) {
    switch (knob) {
        case 11: return talk_wait_get();
        case 12: return game_get_speed();
        case 13: return mouse_get_speed();
        case 14: return music_get_volume();
        case 15: return snd_get_volume();
        default: return 0;
    }
}

std::int32_t slider_maximum(int knob) { return knob == 13 ? mouse_default_speed() : 100; }

void apply_slider(int knob, std::int32_t value, bool moved) {
    switch (knob) {
        case 11: talk_wait_set(value); break;
        case 12: game_set_speed(value); break;
        case 13: mouse_set_speed(value); break;
        case 14: music_set_volume(value); break;
        case 15:
            if (moved) maineff_play(kEffVolume);
            snd_set_volume(value);
            break;
        default: break;
    }
}

void fit_knobs() {
    for (int k = kOptscrKnobFirst; k <= kOptscrKnobLast; ++k) {
        const int track = k + kOptscrTrackOffset;
        if (!usable(k) || !usable(track)) continue;
        pf::Rect& knob = os.frames[k].rect;
        const pf::Rect& t = os.frames[track].rect;
        const std::int32_t w = width_of(knob), h = height_of(knob);
        knob.left = t.left;
        knob.top = t.top + (height_of(t) >> 1) - (h >> 1);
        knob.right = knob.left + w;
        knob.bottom = knob.top + h;
    }
}

void fill_members() {
    os.members.clear();
    os.position = 0;
    for (int i = 0; i < fchar_get_capacity() && static_cast<int>(os.members.size()) < kOptscrMembers; ++i) {
        if (!fchar_is_active_member(i)) continue;
        const char* name = fchar_get_person_name(i);
        if (!name || !*name) {
            msg_show(kOptscrNoName);
            continue;
        }
        os.members.push_back(Member{name, i});
    }
    for (std::size_t k = 0; k < os.members.size(); ++k)
        if (os.members[k].instance == field_get_player()) os.position = static_cast<int>(k);
}

void fill_box_names() {
    for (int b = 0; b < kTalkBoxes; ++b) {
        const char* name = tbox_get_name(b);
        os.box_names[static_cast<std::size_t>(b)] = name ? name : "";
    }
    os.box = std::clamp(tbox_get_current(), 0, kTalkBoxes - 1);
}

pf::SurfaceRef name_surface(pf::DdDisplay* dd, int f) {
    if (!usable(f)) return nullptr;
    const pf::Rect& r = os.frames[f].rect;
    return dd_create_offscreen(dd, std::max(1, width_of(r)), std::max(1, height_of(r)));
}

// The name box: its captured background with the name written on it.
void draw_name_box(pf::DdSurface* target, int f, pf::DdSurface* surface, const std::string& name, bool keyed) {
    if (!target || !surface || !usable(f)) return;
    surf_bltfast(surface, 0, 0, os.frames[f].surface, nullptr, pf::DDBLTFAST_NOCOLORKEY);
    text_out_trans(surface, 0, 0, name.c_str(), kOptscrTextColour);
    surf_bltfast(target, os.frames[f].rect.left, os.frames[f].rect.top, surface, nullptr,
                 keyed ? pf::DDBLTFAST_SRCCOLORKEY : pf::DDBLTFAST_NOCOLORKEY);
}

// The name boxes show the background they cover: the frame's own pictures take it once.
void capture_name_backgrounds(pf::DdSurface* target) {
    for (int f : {kMemberBox, kTalkBoxBox}) {
        if (!usable(f)) continue;
        const pf::Rect& r = os.frames[f].rect;
        pf::Rect s{std::max(0, r.left), std::max(0, r.top), std::min(target->width(), r.right),
                   std::min(target->height(), r.bottom)};
        if (s.right > s.left && s.bottom > s.top)
            surf_bltfast(os.frames[f].surface, s.left - r.left, s.top - r.top, target, &s, pf::DDBLTFAST_NOCOLORKEY);
    }
}

void draw_knobs(pf::DdSurface* target) {
    for (int k = kOptscrKnobFirst; k <= kOptscrKnobLast; ++k) {
        if (!usable(k)) continue;
        if (k == os.dragged) {
            if (usable(k + kOptscrDraggedOffset)) {
                os.frames[k + kOptscrDraggedOffset].rect = os.frames[k].rect;
                draw_frame(target, k + kOptscrDraggedOffset, true);
            }
            continue;
        }
        const int track = k + kOptscrTrackOffset;
        if (usable(track)) {
            pf::Rect& knob = os.frames[k].rect;
            const std::int32_t w = width_of(knob);
            const std::int32_t max = std::max<std::int32_t>(1, slider_maximum(k));
            knob.left = os.frames[track].rect.left + ((slider_value(k) * travel(k)) * 100 / max + 50) / 100;
            knob.right = knob.left + w;
        }
        draw_frame(target, k, true);
    }
}

void press(std::int32_t x, std::int32_t y) {
    for (int b : kButtonTable) {
        if (b < 0 || !frame_holds(b, x, y)) continue;
        os.held = b;
        maineff_play(kEffMouseDown);
        return;
    }
    const int sw = mouse_uses_event_pos() ? kOptscrSwitchOn : kOptscrSwitchOff;
    if (frame_holds(sw, x, y)) {
        os.held = sw;
        maineff_play(kEffMouseDown);
    }
}

void start_drag(std::int32_t x, std::int32_t y) {
    for (int k = kOptscrKnobFirst; k <= kOptscrKnobLast; ++k) {
        if (!frame_holds(k, x, y)) continue;
        os.dragged = k;
        os.grab = x - os.frames[k].rect.left;
        return;
    }
}

void drag(std::int32_t px) {
    const int k = os.dragged;
    const std::int32_t t = travel(k);
    if (t <= 0) return;  // a knob as wide as its track does not move
    const std::int32_t left = os.frames[k + kOptscrTrackOffset].rect.left;
    const std::int32_t x = std::clamp(px - os.grab, left, left + t);
    pf::Rect& knob = os.frames[k].rect;
    const bool moved = x != knob.left;
    const std::int32_t w = width_of(knob);
    knob.left = x;
    knob.right = x + w;
    apply_slider(k, (x - left) * 100 / t, moved);
}

void release(std::int32_t x, std::int32_t y) {
    if (os.held >= 0 && frame_holds(os.held, x, y)) {
        maineff_play(kEffMouseUp);
        os.pending = os.held;
    }
    os.held = -1;
    os.dragged = -1;
}

bool box_named(int b) { return b >= 0 && b < kTalkBoxes && !os.box_names[static_cast<std::size_t>(b)].empty(); }

void carry_out(int button) {
    switch (button) {
        case kButtonPrevMember: os.position = std::max(0, os.position - 1); break;
        case kButtonNextMember:
            if (os.position + 1 < std::min(kOptscrMembers, static_cast<int>(os.members.size()))) ++os.position;
            break;
        case kButtonPrevBox: os.box = std::max(0, os.box - 1); break;
        case kButtonNextBox:
            if (os.box + 1 < kTalkBoxes && box_named(os.box + 1)) ++os.box;
            break;
        case kButtonMusic: pf::send_message(game_get_window(), pf::WM_KEYUP, kVkF2, 0); break;
        case kButtonEffects: pf::send_message(game_get_window(), pf::WM_KEYUP, kVkF3, 0); break;
        case kButtonClose: os.leave = true; break;
        case kOptscrSwitchOff: mouse_use_event_pos(1); break;
        case kOptscrSwitchOn: mouse_use_event_pos(0); break;
        default: break;
    }
}

bool is_cancel(int key) {
    const int cancel = gameenv().cancel_key;
    return key == kScanEsc || (cancel != 0 && key == cancel);
}

const std::string& shown_member_name() {
    static const std::string none;
    return os.position >= 0 && os.position < static_cast<int>(os.members.size()) ? os.members[os.position].name
                                                                                 : none;
}

}  // namespace

OptscrHooks& optscr_hooks() { return os.hooks; }

int optscr_load(pf::DdDisplay* dd) {
    optscr_unload();
    os.row = spr_load(dd, kOptscrSprite, dd_create_offscreen_cb);
    if (os.row < 0 || spr_file_frame_count(os.row) <= 0) {
        optscr_unload();
        return 0;
    }
    std::int32_t w0 = 0, h0 = 0;
    spr_file_frame_size(os.row, 0, &w0, &h0);
    const std::int32_t ax = (640 - w0) / 2, ay = (480 - h0) / 2;
    const int count = std::min(kOptscrFrames, static_cast<int>(spr_file_frame_count(os.row)));
    for (int f = 0; f < count; ++f) {
        pf::Rect r{};
        if (spr_frame_box(ax, ay, os.row, f, &r)) os.frames[f] = Frame{r, spr_frame_surface(os.row, f)};
    }
    fit_knobs();
    os.held = os.pending = os.dragged = -1;
    os.leave = false;
    fill_members();
    fill_box_names();
    os.member_surface = name_surface(dd, kMemberBox);
    os.box_surface = name_surface(dd, kTalkBoxBox);
    os.captured = false;
    return 1;
}

void optscr_unload() {
    os.member_surface.reset();
    os.box_surface.reset();
    if (os.row >= 0) spr_release(os.row);
    os.row = -1;
    os.frames = {};
    os.held = os.pending = os.dragged = -1;
}

int optscr_step(pf::DdSurface* target, pf::DdSurface* backdrop, int key, const MouseInput& mouse) {
    if (is_cancel(key)) return 0;
    if (!target) return 0;
    if (!mouse.left) maineff_rearm(kEffMouseDown);
    if (backdrop) surf_bltfast(target, 0, 0, backdrop, nullptr, pf::DDBLTFAST_NOCOLORKEY);
    if (mouse_uses_event_pos()) draw_frame(target, kOptscrSwitchOnImage, false);
    if (!os.captured) {
        capture_name_backgrounds(target);
        os.captured = true;
    }
    draw_name_box(target, kMemberBox, os.member_surface.get(), shown_member_name(), true);
    draw_name_box(target, kTalkBoxBox, os.box_surface.get(), os.box_names[static_cast<std::size_t>(os.box)], false);
    if (usable(kPlayTimeAt)) {
        char time[20] = {};
        game_play_time_text(time);
        text_out_trans(target, os.frames[kPlayTimeAt].rect.left, os.frames[kPlayTimeAt].rect.top, time,
                       kOptscrTextColour);
    }
    draw_frame(target, kUnderKnobs, true);
    if (game_music_enabled()) draw_frame(target, kMusicOnImage, true);
    if (game_effects_enabled()) draw_frame(target, kEffectsOnImage, true);
    draw_knobs(target);
    if (mouse.code == MOUSE_LEFT_DOWN) {
        press(mouse.x, mouse.y);
        if (os.dragged < 0) start_drag(mouse.x, mouse.y);
    }
    if (os.dragged >= 0) drag(mouse.x);
    if (mouse.code == MOUSE_LEFT_UP) release(mouse.x, mouse.y);
    if (os.held >= 0) draw_frame(target, os.held, true);
    const int action = os.pending;
    os.pending = -1;
    carry_out(action);
    return os.leave ? 0 : 1;
}

void optscr_close(pf::DdDisplay* dd) {
    tbox_select(dd, os.box);
    if (os.position >= 0 && os.position < static_cast<int>(os.members.size()))
        game_switch_player(os.members[os.position].instance);
    optscr_unload();
}

std::int32_t option_screen_run(pf::DdDisplay* dd, pf::DdSurface* /*primary*/, pf::DdSurface* backdrop) {
    if (!optscr_load(dd)) {
        msg_show(kOptscrMissing);
        return 0;
    }
    // A backdrop takes the background once; without a presenter there is no frame to draw.
    if (backdrop) draw_frame(backdrop, 0, true);
    for (int frame = 0; present_ready() && present_get_back() && !os.leave; ++frame) {
        int key = 0;
        const MouseInput m = gscreen_frame_input(&key);
        const int open = optscr_step(present_get_back(), backdrop, key, m);
        if (is_cancel(key)) break;  // closes at once, nothing drawn
        if (os.hooks.frame_drawn) os.hooks.frame_drawn(frame);
        present_frame(pf::tick_count());
        if (!open) break;
    }
    optscr_close(dd);
    return 0;
}

int optscr_loaded() { return os.row >= 0 ? 1 : 0; }
pf::Rect optscr_frame_rect(int frame) { return usable(frame) ? os.frames[frame].rect : pf::Rect{}; }
int optscr_held() { return os.held; }
int optscr_dragged() { return os.dragged; }
int optscr_member_count() { return static_cast<int>(os.members.size()); }
int optscr_member_position() { return os.position; }
int optscr_member_instance(int position) {
    return position >= 0 && position < static_cast<int>(os.members.size()) ? os.members[position].instance : -1;
}
int optscr_talk_box() { return os.box; }
