#include "runtime/fmotion.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "media/kbd.h"
#include "media/mouse.h"
#include "media/msg.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/fmove.h"
#include "runtime/npcev.h"

WalkTarget walk_target;
std::int32_t fchar_script_moves_running = 0;

namespace {

FmotionHooks g_hooks;
pf::Point g_anchor;

// The player as the object touch tests see it this frame.
struct PlayerTouch {
    pf::Rect box;
    std::int32_t clip = -1;
    std::int32_t player = -1;
};
PlayerTouch g_touch;

int hook_or(int (*f)(), int fallback) { return f ? f() : fallback; }


int key_down(int scan) {
    if (scan == 0) return 0;
    return g_hooks.key_down ? g_hooks.key_down(scan) : kbd_is_down(scan);
}

// Keeps the frame inside the clip whatever a rule left in it.
void clamp_frame(Fchar& c) {
    const AnimClip* clip = clip_used(c.clip);
    const int n = clip ? clip->frame_count : 0;
    c.frame = n > 0 ? std::clamp(c.frame, 0, n - 1) : 0;
}

int frame_delta(const Fchar& c, const AnimClip& clip) {
    return clip.end_mode == kChrEndPingPong && !c.frame_forward ? -1 : 1;
}

int last_keyword_is_script_anim(const CharType& t) {
    return !t.keywords.empty() && t.keywords.back().keyword == "SCRIP_CHAR_ANIM";
}

void note_finished(int instance) {
    if (g_hooks.note_finished_char) g_hooks.note_finished_char(instance);
}

// The player's foot point of its current clip frame, field pixels.
int foot_point(const Fchar& c, pf::Point& out) {
    std::int32_t fx, fy, fw, fh;
    if (!fchar_frame_rect(c.clip, c.frame, fx, fy, fw, fh)) return 0;
    out = {c.x + fx + fw / 2, c.y + fy + fh - 8};
    return 1;
}

void set_senses(pf::Point from, pf::Point target) {
    if (from.x != target.x) walk_target.go_right = from.x < target.x;
    if (from.y != target.y) walk_target.go_down = from.y < target.y;
}

void switch_direction(int instance, int direction) {
    const int clip = fchar_walk_clip(instance, direction);
    if (clip >= 0) fchar_set_clip(instance, clip);
}

void reset_to_start(Fchar& c, bool keep_party_place) {
    if (keep_party_place && c.party_member) {
        c.placed_x = c.x;
        c.placed_y = c.y;
    }
    c.clip = c.start_clip;
    c.frame = 0;
    c.x = c.placed_x;
    c.y = c.placed_y;
    c.last_frame_tick = 0;
    c.path_cursor = 0;
    c.path[0] = {c.placed_x, c.placed_y};
    c.talk_state = 0;
    c.talk_file = npcev_get_talk_file(c.npc_event);
}

// Both end rules first follow a clip's link.
bool switched_to_link(int instance, const AnimClip& clip) {
    if (clip.link < 0) return false;
    fchar_set_clip(instance, clip.link);
    return true;
}

}  // namespace

FmotionHooks& fmotion_hooks() { return g_hooks; }
void fmotion_hooks_reset() { g_hooks = FmotionHooks{}; }

// ---- end rules -------------------------------------------------------------------------

void fchar_clip_end_hold(int instance, int clip_index, int n) {
    Fchar* c = fchar_at(instance);
    const AnimClip* clip = clip_used(clip_index);
    if (!c || !clip || switched_to_link(instance, *clip)) return;
    if (clip->end_mode == kChrEndPingPong)
        c->frame = c->frame_forward ? n - 1 : 0;
    else
        c->frame = n - 1;
    clamp_frame(*c);
}

void fchar_clip_end_cycle(int instance, int clip_index, int n) {
    Fchar* c = fchar_at(instance);
    const AnimClip* clip = clip_used(clip_index);
    if (!c || !clip || switched_to_link(instance, *clip)) return;
    switch (clip->end_mode) {
    case kChrEndNormal: c->frame = n - 1; break;
    case kChrEndRepeat: c->frame = 0; break;
    case kChrEndPingPong:
        if (c->frame_forward) {
            c->frame_forward = 0;
            c->frame = std::max(n - 2, 0);
        } else {
            c->frame_forward = 1;
            c->frame = n <= 1 ? 0 : 1;
        }
        break;
    default: break;
    }
    clamp_frame(*c);
}

// ---- keyword steps ---------------------------------------------------------------------

void fchar_step_by_keyword(int instance, int clip_state, std::int32_t now, int view_x, int view_y) {
    Fchar* c = fchar_at(instance);
    const CharType* t = c ? fchar_type_of(*c) : nullptr;
    const AnimClip* clip = t ? clip_used(c->clip) : nullptr;
    if (!clip) return;
    if (hook_or(g_hooks.timing_on, 0) && now - c->last_frame_tick <= clip->frame_delay) return;
    c->last_frame_tick = now;
    c->draw_counter = 0;
    if (instance == field_get_player()) {
        walk_target_track();
        if (walk_target_steering()) clip_state = kClipHeld;
    }
    const int d = frame_delta(*c, *clip);
    c->frame += d;
    const int n = clip->frame_count;
    if (c->frame >= n || c->frame < 0) {
        if (last_keyword_is_script_anim(*t)) note_finished(instance);
        if (c->one_shot) {
            fchar_clip_end_hold(instance, c->clip, n);
            c->one_shot = 0;
        } else if (clip->linked) {
            fchar_clip_end_cycle(instance, c->clip, n);
        } else if (clip_state == kClipNoKey) {
            fchar_clip_end_hold(instance, c->clip, n);
        } else if (clip_state == kClipHeld) {
            c->frame = 0;
        }
        // A clip switched this frame keeps its frame inside its range (held on its end).
        clamp_frame(*c);
    } else if (!c->one_shot && !clip->linked && clip_state == kClipNoKey) {
        if (clip->link < 0)
            c->frame -= d;  // the key was let go: stop on this frame
        else
            fchar_set_clip(instance, clip->link);
    }
    fchar_move(instance, view_x, view_y);
}

int fchar_key_clip(int player) {
    if (fchar_blocked_move) {
        fchar_blocked_move = 0;
        ++fchar_push_counter;
    } else {
        fchar_push_counter = 0;
    }
    const Fchar* c = fchar_at(player);
    const CharType* t = c ? fchar_type_of(*c) : nullptr;
    if (!t) return -1;
    int key_only = -1;
    for (const CharKeyword& k : t->keywords) {
        const bool key = key_down(k.key), control = key_down(k.control_key);
        if (key || control) walk_target_cancel();
        if (key && control) return k.clip;
        if (key && key_only < 0) key_only = k.clip;
    }
    return key_only;
}

// ---- paths -----------------------------------------------------------------------------

int fchar_path_steer(int instance) {
    Fchar* c = fchar_at(instance);
    if (!c) return 0;
    for (;;) {
        const int i = c->path_index;
        if (i < 1 || i >= std::min(c->path_count, kFcharPathPoints)) {
            c->path_index = c->path_count = 0;
            return 1;
        }
        const FcharPoint from = c->path[i - 1], to = c->path[i];
        const bool across = from.y == to.y, along = !across && from.x == to.x;
        int direction = fchar_get_dir(instance);  // a slanted segment keeps the walk's own
        if (across) direction = to.x > from.x ? 2 : 6;
        else if (along) direction = to.y > from.y ? 4 : 0;
        const bool passed = (across && direction == 2 && c->x > to.x) || (across && direction == 6 && c->x < to.x) ||
                            (along && direction == 4 && c->y > to.y) || (along && direction == 0 && c->y < to.y);
        if (!passed) {
            if (direction == fchar_get_dir(instance)) return 0;
            switch_direction(instance, direction);
            return 1;
        }
        ++c->path_index;
        if (c->path_index >= c->path_count || c->path_index >= kFcharPathPoints) {
            c->path_index = c->path_count = 0;
            return 1;
        }
    }
}

void fchar_follow_path(int instance, std::int32_t now, int view_x, int view_y) {
    Fchar* c = fchar_at(instance);
    const AnimClip* clip = c ? clip_used(c->clip) : nullptr;
    if (!clip) return;
    if (now - c->last_frame_tick <= clip->frame_delay) return;
    c->last_frame_tick = now;
    c->draw_counter = 0;
    if (c->path_count < c->path_index) {
        c->path_index = c->path_count = 0;
        return;
    }
    if (fchar_path_steer(instance)) return;
    clip = clip_used(c->clip);
    if (!clip) return;
    c->frame += frame_delta(*c, *clip);
    if (c->frame >= clip->frame_count || c->frame < 0) c->frame = 0;
    c->x += clip->step_x;
    c->y += clip->step_y;
    if (instance != field_get_player()) return;
    std::int32_t fx, fy, fw, fh;
    if (!fchar_frame_rect(c->clip, c->frame, fx, fy, fw, fh)) return;
    const pf::Rect r{c->x + fx - view_x, c->y + fy - view_y, c->x + fx - view_x + fw, c->y + fy - view_y + fh};
    const MoveHooks& m = move_hooks();
    if (m.check_move_points && m.check_move_points((r.left + r.right) / 2, r.bottom - 8, view_x, view_y)) {
        // A move point under a scripted walk ends every script move before the field changes.
        if (g_hooks.script_moves_done) g_hooks.script_moves_done();
        fchar_script_moves_running = 0;
        for (Fchar& other : fchar_table)
            if (other.used) other.path_index = 0;
        fchar_script_moves_end();
        if (m.jump) m.jump();
        return;
    }
    fchar_scroll_and_edge(instance, c->clip, r);
}

int fchar_path_target_reached(int instance) {
    const Fchar* c = fchar_at(instance);
    if (!c || c->path_cursor < 0 || c->path_cursor >= kFcharPathPoints) return 0;
    const FcharPoint t = c->path[c->path_cursor];
    switch (fchar_get_dir(instance)) {
    case 0: return t.y >= c->y;
    case 2: return c->x >= t.x;
    case 4: return c->y >= t.y;
    case 6: return t.x >= c->x;
    default: return 0;
    }
}

int fchar_npc_choose_path_point(int instance) {
    Fchar* c = fchar_at(instance);
    if (!c) return 1;
    const int count = std::clamp(c->path_count, 1, kFcharPathPoints);
    const int cursor = std::clamp(c->path_cursor, 0, count - 1);
    c->path_cursor = cursor;
    const FcharPoint at = c->path[cursor];
    if (!fchar_path_target_reached(instance)) return 0;
    const int dir = fchar_get_dir(instance);
    auto in_line = [&](const FcharPoint& p) { return p.x == at.x || p.y == at.y; };
    auto ahead = [&](const FcharPoint& p) {
        switch (dir) {
        case 0: return p.y <= at.y;
        case 2: return p.x >= at.x;
        case 4: return p.y >= at.y;
        case 6: return p.x <= at.x;
        default: return false;
        }
    };
    // At most one candidate a path point; a fixed table, as this runs in every frame.
    std::array<int, kFcharPathPoints> candidates{};
    unsigned found = 0;
    const bool at_start = at.x == c->path[0].x && at.y == c->path[0].y;
    if (!at_start)
        for (int i = 0; i < count; ++i)
            if (i != cursor && in_line(c->path[i]) && ahead(c->path[i])) candidates[found++] = i;
    if (found == 0)
        for (int i = 0; i < count; ++i)
            if (in_line(c->path[i])) candidates[found++] = i;
    if (found == 0) return 1;
    const int r = g_hooks.random ? g_hooks.random() : std::rand();
    const int pick = candidates[static_cast<unsigned>(r) % found];
    const int direction = fchar_dir_from_step(c->path[pick].x - at.x, c->path[pick].y - at.y);
    if (direction < 0) return 1;
    const int clip = fchar_walk_clip(instance, direction);
    if (clip >= 0) {
        fchar_set_clip(instance, clip);
        c->path_cursor = pick;
    }
    return 1;
}

void fchar_npc_animate(int instance, std::int32_t now, int view_x, int view_y) {
    Fchar* c = fchar_at(instance);
    const CharType* t = c ? fchar_type_of(*c) : nullptr;
    const AnimClip* clip = t ? clip_used(c->clip) : nullptr;
    if (!clip) return;
    if (now - c->last_frame_tick <= c->frame_delay) return;
    c->last_frame_tick = now;
    c->draw_counter = 0;
    if (!c->one_shot && fchar_npc_choose_path_point(instance)) return;
    clip = clip_used(c->clip);
    if (!clip) return;
    c->frame += frame_delta(*c, *clip);
    if (c->frame >= clip->frame_count || c->frame < 0) {
        if (last_keyword_is_script_anim(*t)) note_finished(instance);
        if (c->one_shot) {
            fchar_clip_end_hold(instance, c->clip, clip->frame_count);
            c->one_shot = 0;
        } else {
            c->frame = 0;
        }
        clamp_frame(*c);
    }
    clip = clip_used(c->clip);
    if (!clip) return;
    const int dx = clip->step_x, dy = clip->step_y;
    c->x += dx;
    c->y += dy;
    if (t->run_kind == kCharKindBird1 || t->run_kind == kCharKindBird2) return;
    std::int32_t fx, fy, fw, fh;
    if (!fchar_frame_rect(c->clip, c->frame, fx, fy, fw, fh)) return;
    const pf::Rect r{c->x + fx - view_x, c->y + fy - view_y, c->x + fx - view_x + fw, c->y + fy - view_y + fh};
    fchar_blocked_by_player(instance, r, dx, dy);
}

void fchar_update_all(int player, int clip_state, std::int32_t now, int view_x, int view_y) {
    if (hook_or(g_hooks.input_disabled, 0)) fchar_script_moves_check_done();
    if (const Fchar* p = fchar_at(player); p && p->used) {
        if (p->path_index < 1) {
            fchar_store_player_touch(player);
            fchar_step_by_keyword(player, clip_state, now, view_x, view_y);
            fchar_update_player_anchor(player);
        } else {
            fchar_follow_path(player, now, view_x, view_y);
        }
    }
    // A walk towards a clicked point holds the walk for the party as a held key does.
    const int party_state = walk_target_steering() ? kClipHeld : clip_state;
    for (int i = 0; i < kFcharCount; ++i) {
        const Fchar& c = fchar_table[i];
        if (i == player || !c.used) continue;
        if (c.path_index >= 1) fchar_follow_path(i, now, view_x, view_y);
        else if (!c.party_member) fchar_npc_animate(i, now, view_x, view_y);
        else if (c.following) fchar_step_by_keyword(i, party_state, now, view_x, view_y);
    }
}

// ---- walk target -----------------------------------------------------------------------

void walk_target_start(int, pf::Point from, pf::Point target) {
    walk_target.active = 1;
    walk_target.arrived = 0;
    walk_target.from = from;
    walk_target.target = target;
    set_senses(from, target);
}

void walk_target_update(pf::Point point) {
    if (!walk_target.active) return;
    walk_target.target = point;
    set_senses(walk_target.from, point);
}

void walk_target_wanted_step(int& dx, int& dy) {
    const WalkTarget& w = walk_target;
    dx = dy = 0;
    if (w.go_right && w.target.x - w.from.x > 15) dx = 8;
    if (!w.go_right && w.from.x - w.target.x > 15) dx = -8;
    if (w.go_down && w.target.y - w.from.y > 15) dy = 8;
    if (!w.go_down && w.from.y - w.target.y > 15) dy = -8;
}

void walk_target_steer() {
    if (!walk_target.active) return;
    int dx, dy;
    walk_target_wanted_step(dx, dy);
    if (dx != 0 || dy != 0) fchar_player_face_step(dx, dy);
    else if (!hook_or(g_hooks.left_held, 0)) walk_target.active = 0;
}

void walk_target_track() {
    if (!walk_target.active) return;
    const Fchar* p = fchar_at(field_get_player());
    if (p) foot_point(*p, walk_target.from);
    walk_target.arrived = 0;
    int dx, dy;
    walk_target_wanted_step(dx, dy);
    if (dx == 0 && dy == 0) {
        walk_target.arrived = 1;
        if (!hook_or(g_hooks.left_held, 0)) walk_target.active = 0;
    }
}

void walk_target_clear() { walk_target = WalkTarget{}; }
void walk_target_cancel() { walk_target.active = 0; }
int walk_target_steering() { return walk_target.active && !walk_target.arrived; }

// ---- player ----------------------------------------------------------------------------

int fchar_player_foot_point(pf::Point& out) {
    const Fchar* p = fchar_at(field_get_player());
    return p && p->used ? foot_point(*p, out) : 0;
}

void fchar_set_player_pos(int x, int y) {
    Fchar* p = fchar_at(field_get_player());
    if (!p) return;
    p->placed_x = p->x = x;
    p->placed_y = p->y = y;
}

void fchar_player_face_step(int dx, int dy) {
    const int player = field_get_player();
    const int clip = fchar_walk_clip(player, fchar_dir_from_step(dx, dy));
    if (clip >= 0 && clip != fchar_get_clip(player)) fchar_set_clip(player, clip);
}

int fchar_player_view_rect(int view_x, int view_y, pf::Rect& out) {
    const Fchar* p = fchar_at(field_get_player());
    std::int32_t fx, fy, fw, fh;
    if (!p || !p->used || !fchar_frame_rect(p->clip, p->frame, fx, fy, fw, fh)) return 0;
    out = {p->x + fx - view_x, p->y + fy - view_y, p->x + fx - view_x + fw, p->y + fy - view_y + fh};
    return 1;
}

int fchar_get_draw_pos(int instance, std::int32_t& aux, std::int32_t& x, std::int32_t& y, int view_x,
                       int view_y) {
    const Fchar* c = fchar_at(instance);
    if (!c || !c->used) return 0;
    aux = -1;
    x = c->x - view_x;
    y = c->y - view_y;
    return 1;
}

void fchar_store_player_touch(int player) {
    g_touch = PlayerTouch{};
    std::int32_t r[4];
    if (!fchar_get_box(player, r)) return;
    g_touch.box = {r[0], r[1], r[2], r[3]};
    g_touch.clip = fchar_get_clip(player);
    g_touch.player = player;
}

void fchar_get_player_touch_rect(pf::Rect& out) { out = g_touch.box; }
void fchar_get_player_clip_no(std::int32_t& clip) { clip = g_touch.clip; }
int fchar_get_player_touch_index() { return g_touch.player; }

void fchar_find_player_clip(const char* keyword, std::int32_t& clip, std::int32_t& link) {
    if (!keyword) return;
    clip = link = kNoKeywordClip;
    const Fchar* p = fchar_at(g_touch.player);
    const CharType* t = p ? fchar_type_of(*p) : nullptr;
    if (!t) return;
    for (const CharKeyword& k : t->keywords)
        if (k.keyword == keyword) {
            clip = k.clip;
            link = clip_get_link(k.clip);
            return;
        }
}

void fchar_play_keyword_test(const char* keyword) {
    // An arrival point without an action keyword plays nothing (no message either).
    if (!keyword || !*keyword) return;
    const int player = field_get_player();
    const Fchar* p = fchar_at(player);
    const CharType* t = p ? fchar_type_of(*p) : nullptr;
    if (!t) return;
    auto tell = [](const std::string& text) {
        const pf::Hwnd owner = g_hooks.message_owner ? g_hooks.message_owner() : 0;
        msg_show_owned(owner, text.c_str());
        if (owner) pf::set_active_window(owner);
    };
    const CharKeyword* found = nullptr;
    for (const CharKeyword& k : t->keywords)
        if (k.keyword == keyword) {
            found = &k;
            break;
        }
    int clip = p->start_clip;
    if (!found) {
        tell("키워드와 일치하는 동작이 없읍니다.");
    } else if (clip_get_link(found->clip) < 0) {
        clip = found->clip;
        tell(std::string(keyword) + "키워드의 LINK애니매이션이 없읍니다.");
    } else {
        clip = clip_get_link(found->clip);
    }
    fchar_set_clip_centred(player, clip);
}

void fchar_reset_player_anchor() { g_anchor = {}; }

void fchar_update_player_anchor(int player) {
    std::int32_t dx = 0, dy = 0;
    if (fchar_clip_step(player, dx, dy) && (dx != 0 || dy != 0)) g_anchor = {dx, dy};
}

void fchar_get_player_anchor(std::int32_t& x, std::int32_t& y) {
    x = g_anchor.x;
    y = g_anchor.y;
}

// ---- start and script moves ------------------------------------------------------------

void fchar_reset_all_to_start() {
    for (Fchar& c : fchar_table) reset_to_start(c, false);
}

void fchar_reset_npcs_to_start() {
    for (Fchar& c : fchar_table) reset_to_start(c, true);
}

void fchar_script_moves_check_done() {
    if (!fchar_script_moves_running) return;
    for (const Fchar& c : fchar_table)
        if (c.used && c.path_index != 0) return;
    if (g_hooks.script_moves_done) g_hooks.script_moves_done();
    fchar_script_moves_running = 0;
    if (g_hooks.enable_input) g_hooks.enable_input();
    mouse_reset();
    kbd_flush();
}

void fchar_script_moves_end() {
    if (g_hooks.enable_input) g_hooks.enable_input();
    for (Fchar& c : fchar_table) {
        if (!c.used || !c.former_party_member) continue;
        c.former_party_member = 0;
        c.path_index = 0;
        c.party_member = 1;
        if (c.type >= 0 && c.type < CHARTYPE_MAX) chartype_table[c.type].run_kind = kCharKindPlayer;
    }
    mouse_reset();
    kbd_flush();
}
