#include "gameui/panel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "gameui/msglog.h"
#include "media/msg.h"
#include "media/spr.h"
#include "media/sprite.h"
#include "media/text.h"
#include "media/util.h"
#include "platform/clock.h"
#include "runtime/depth.h"
#include "runtime/fchar.h"
#include "runtime/fchar_draw.h"
#include "runtime/fchar_level.h"
#include "runtime/field.h"
#include "runtime/fmove.h"
#include "runtime/maineff.h"
#include "runtime/party_gold.h"

namespace {

constexpr std::int32_t kScreenW = 640, kScreenH = 480;
constexpr std::array<int, 10> kButtonTable = {2, 3, 4, 5, 6, 7, 8, -1, -1, -1};
constexpr int kButtonStatus = 4, kButtonOption = 5, kButtonSave = 6, kButtonLoad = 7, kButtonExit = 8;
constexpr int kFirstNumberFrame = 16, kNameFrame = 26, kFaceFrame = 27, kFirstGaugeFrame = 28;

struct PanelFrame {
    pf::Rect rect{};
    pf::DdSurface* surface = nullptr;  // the sprite row's; not owned
};

struct PanelMember {
    int index = -1;
    std::string name;
    FcharStatus status{};
};

struct PanelState {
    std::int32_t row = -1;
    std::array<PanelFrame, kPanelFrames> frames{};
    int held = -1;
    int pending = -1;
    std::int32_t height = 0;
    std::array<std::int32_t, 3> gauge_w{}, gauge_h{};
    std::vector<PanelMember> members;
    int position = 0;
    std::uint32_t pause_total = 0;
};

PanelState state;
int lit_frame = kPanelLitFirst;  // survives from one play to the next
PanelHooks hooks;

bool frame_usable(int f) { return f >= 0 && f < kPanelFrames && state.frames[f].surface; }

// Copies part of src (null: whole) to (x, y), cut to the target's 640 x 480.
void blit_cut(pf::DdSurface* target, pf::DdSurface* src, std::int32_t x, std::int32_t y, bool keyed,
              const pf::Rect* part = nullptr) {
    if (!target || !src) return;
    pf::Rect s = part ? *part : pf::Rect{0, 0, src->width(), src->height()};
    s.right = std::min(s.right, src->width());
    s.bottom = std::min(s.bottom, src->height());
    if (x < 0) { s.left -= x; x = 0; }
    if (y < 0) { s.top -= y; y = 0; }
    s.right = std::min(s.right, s.left + (kScreenW - x));
    s.bottom = std::min(s.bottom, s.top + (kScreenH - y));
    if (s.right <= s.left || s.bottom <= s.top) return;
    target->blt_fast(x, y, src, &s, keyed ? pf::DDBLTFAST_SRCCOLORKEY : pf::DDBLTFAST_NOCOLORKEY);
}

void draw_frame_at(pf::DdSurface* target, int f, std::int32_t x, std::int32_t y, bool keyed,
                   const pf::Rect* part = nullptr) {
    if (frame_usable(f)) blit_cut(target, state.frames[f].surface, x, y, keyed, part);
}

void draw_frame(pf::DdSurface* target, int f, bool keyed) {
    if (frame_usable(f)) draw_frame_at(target, f, state.frames[f].rect.left, state.frames[f].rect.top, keyed);
}

PanelMember* shown_member() {
    if (state.position < 0 || state.position >= static_cast<int>(state.members.size())) return nullptr;
    return &state.members[state.position];
}

// Press and release: a button acts only when released inside the button it was pressed on.
void track_buttons(const GameMouseRecord& mouse) {
    const pf::Point at{mouse[0], mouse[1]};
    if (mouse[2] == 2 && state.held >= 0) {
        if (frame_usable(state.held) && util_point_in_rect(state.frames[state.held].rect, at)) {
            state.pending = state.held;
            if (state.held >= kButtonStatus && state.held <= kButtonExit) lit_frame = state.held + 7;
            maineff_play(kEffMouseUp);
        }
        state.held = -1;
    }
    if (state.held < 0 && (mouse[3] || mouse[2] == 1)) {
        for (int b : kButtonTable) {
            if (b < 0 || !frame_usable(b) || !util_point_in_rect(state.frames[b].rect, at)) continue;
            state.held = b;
            maineff_play(kEffMouseDown);
            break;
        }
    }
}

void draw_numbers(pf::DdSurface* surface, const PanelMember& m) {
    const std::array<std::int32_t, 10> values = {m.status.level,      m.status.current[0], m.status.current[1],
                                                 m.status.current[2], m.status.current[3], m.status.current[4],
                                                 m.status.current[5], m.status.current[6], party_gold_get(),
                                                 m.status.current[8]};
    for (int k = 0; k < 10; ++k) {
        const int f = kFirstNumberFrame + k;
        if (!frame_usable(f)) continue;
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(values[k]));
        text_out_trans(surface, state.frames[f].rect.left, state.frames[f].rect.top, text, 0xD2D2D2);
    }
}

void draw_member(pf::DdSurface* surface, const PanelMember& m) {
    if (frame_usable(kNameFrame))
        text_out_trans(surface, state.frames[kNameFrame].rect.left, state.frames[kNameFrame].rect.top,
                       m.name.c_str(), 0xD7D7D7);
    pf::DdSurface* face = fchar_get_face_surface(m.index);
    if (face && frame_usable(kFaceFrame)) {
        const pf::Rect s{0, 0, std::min(124, face->width()), std::min(100, face->height())};
        blit_cut(surface, face, state.frames[kFaceFrame].rect.left, state.frames[kFaceFrame].rect.top, false, &s);
    }
    const std::array<std::int32_t, 3> percents = {fchar_hp_percent(m.index), fchar_mp_percent(m.index),
                                                  fchar_ki_percent(m.index)};
    for (int k = 0; k < 3; ++k) {
        const int f = kFirstGaugeFrame + k;
        const std::int32_t w = panel_gauge_width(state.gauge_w[k], percents[k]);
        if (w <= 0 || !frame_usable(f)) continue;
        const pf::Rect part{0, 0, w, state.gauge_h[k]};
        draw_frame_at(surface, f, state.frames[f].rect.left, state.frames[f].rect.top, true, &part);
    }
}

std::int32_t timed(std::int32_t (*open)(pf::DdDisplay*, pf::DdSurface*), pf::DdSurface* surface) {
    const std::uint32_t start = pf::tick_count();
    const std::int32_t r = open ? open(game_get_ddraw(), surface) : 0;
    state.pause_total += pf::tick_count() - start;
    return r;
}

void switch_to_position(int position) {
    if (state.members.empty()) return;  // never reaches instance -1
    state.position = std::clamp(position, 0, static_cast<int>(state.members.size()) - 1);
    game_switch_player(state.members[state.position].index);  // rebuilds the list through its hook
}

std::int32_t carry_out(int action, pf::DdSurface* surface) {
    switch (action) {
    case 2: switch_to_position(state.position - 1); return 0;
    case 3: switch_to_position(state.position + 1); return 0;
    case kButtonStatus: timed(hooks.open_status, surface); return 0;
    case kButtonOption: timed(hooks.open_option, surface); return 0;
    case kButtonSave:
    case kButtonLoad: {
        const std::uint32_t start = pf::tick_count();
        if (hooks.open_saveload) hooks.open_saveload(game_get_ddraw(), surface, action == kButtonLoad);
        state.pause_total += pf::tick_count() - start;
        return 0;
    }
    case kButtonExit: return timed(hooks.open_exit, surface);
    default: return 0;
    }
}

}  // namespace

PanelHooks& panel_hooks() { return hooks; }

int panel_load(pf::DdDisplay* dd, const char* path, CreateSurfaceFn create) {
    state.frames = {};
    state.height = 0;
    state.held = state.pending = -1;
    // The loop draws and frees the log every frame: make it even when the sprite is missing.
    msglog_init(0xFFFFFF);
    state.row = spr_load(dd, path, create);
    if (state.row < 0) {
        state.height = 0;
        panel_set_viewport();
        return 0;
    }
    std::int32_t w = 0, h = 0;
    spr_file_frame_size(state.row, 0, &w, &h);
    state.height = std::clamp(h, 0, kScreenH);
    const int count = std::min(kPanelFrames, static_cast<int>(spr_file_frame_count(state.row)));
    for (int f = 0; f < count; ++f) {
        pf::Rect r{};
        if (!spr_frame_box(0, kScreenH - state.height, state.row, f, &r)) continue;
        state.frames[f] = PanelFrame{r, spr_frame_surface(state.row, f)};
    }
    if (frame_usable(1)) {
        const std::int32_t strip = state.frames[1].rect.bottom - state.frames[1].rect.top;
        state.frames[1].rect.bottom = kScreenH - state.height;
        state.frames[1].rect.top = kScreenH - state.height - strip;
    }
    panel_set_viewport();
    panel_rebuild_party();
    for (int k = 0; k < 3; ++k) {
        std::int32_t gw = 0, gh = 0;
        spr_file_frame_size(state.row, kFirstGaugeFrame + k, &gw, &gh);
        state.gauge_w[k] = gw;
        state.gauge_h[k] = gh;
    }
    msglog_place();
    return 1;
}

void panel_unload() {
    if (state.row < 0) return;
    spr_release(state.row);
    state.row = -1;
    state.frames = {};
    state.members.clear();
    state.position = 0;
    state.height = 0;
    state.held = state.pending = -1;
    msglog_place();
}

void panel_set_viewport() {
    const bool shown = game_options().panel_shown && state.row >= 0;
    game_set_viewport(GameViewport{0, 0, kScreenW, shown ? kScreenH - state.height : kScreenH});
    field_reset_viewport();
    fchar_set_view_size();
    // The camera follows the new height, so the player stays in view and the view in the field.
    if (shown) {
        fchar_scroll_boxes_scale(state.height, game_viewport().height);
        game_fit_camera_player(game_viewport().height);
    } else {
        fchar_scroll_boxes_default();
        game_fit_camera_bottom();
    }
}

void panel_rebuild_party() {
    state.members.clear();
    state.position = 0;
    if (state.row < 0) return;
    for (int i = 0; i < fchar_get_capacity() && static_cast<int>(state.members.size()) < kPanelMembers; ++i) {
        if (!fchar_is_active_member(i)) continue;
        const char* name = fchar_get_person_name(i);
        if (!name || !*name) {
            msg_show("캐릭터의 인적사항에 이름을 입력하세요");
            continue;
        }
        PanelMember m;
        m.index = i;
        m.name = name;
        state.members.push_back(std::move(m));
    }
    for (std::size_t k = 0; k < state.members.size(); ++k)
        if (state.members[k].index == field_get_player()) state.position = static_cast<int>(k);
}

std::int32_t panel_get_top() {
    if (!frame_usable(1)) return kScreenH - state.height;
    return state.frames[1].rect.top;
}
std::int32_t panel_get_height() { return state.height; }

std::int32_t panel_frame(pf::DdSurface* surface, const GameMouseRecord& mouse, int /*key*/) {
    if (!mouse[3]) maineff_rearm(kEffMouseDown);
    if (PanelMember* m = shown_member()) {
        m->status.level = fchar_get_level(m->index);
        fchar_get_status_block(m->index, m->status);
    }
    draw_frame(surface, 0, false);
    draw_frame(surface, 1, true);
    track_buttons(mouse);
    if (state.held >= 0) draw_frame(surface, state.held, false);
    if (lit_frame != state.held + 7) draw_frame(surface, lit_frame, true);
    if (const PanelMember* m = shown_member()) {
        draw_numbers(surface, *m);
        draw_member(surface, *m);
    }
    const int action = state.pending;
    state.pending = -1;
    return carry_out(action, surface);
}

std::int32_t panel_open_menu(pf::DdSurface* surface) {
    if (!hooks.open_exit) return kGameEndPlay;
    return timed(hooks.open_exit, surface);
}

void panel_release_button() { state.held = -1; }
std::uint32_t panel_get_pause_total() { return state.pause_total; }
void panel_reset_pause_total() { state.pause_total = 0; }
std::uint32_t* panel_pause_total_ptr() { return &state.pause_total; }

int panel_held_button() { return state.held; }
int panel_lit_frame() { return lit_frame; }
int panel_member_count() { return static_cast<int>(state.members.size()); }
int panel_member_position() { return state.position; }
int panel_member_index(int position) {
    if (position < 0 || position >= static_cast<int>(state.members.size())) return -1;
    return state.members[position].index;
}

std::int32_t panel_gauge_width(std::int32_t full_width, std::int32_t percent) {
    return full_width * std::clamp(percent, 0, 100) / 100;
}
