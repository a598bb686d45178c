#include "runtime/fmove.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/fmotion.h"
#include "runtime/field.h"
#include "runtime/stairs.h"

// Without a bottom panel the boxes stand as the panel sets them when it is hidden.
std::array<pf::Rect, 2> fchar_scroll_boxes{{{140, 110, 500, 370}, {260, 200, 380, 280}}};
std::int32_t fchar_blocked_move = 0;
std::int32_t fchar_push_counter = 0;

namespace {

MoveHooks g_hooks;
int g_active_box = 0;

// The defaults of the hooks.
void default_camera(MoveView& v) {
    field_get_scroll(v.view_x, v.view_y);
    v.field = {-v.view_x, -v.view_y, field_model.pixel_width - v.view_x,
               field_model.pixel_height - v.view_y};
    v.height = 480;
}

int blocks_move(int instance, const pf::Rect& box, int dx, int dy) {
    return g_hooks.blocks_move ? g_hooks.blocks_move(instance, box, dx, dy)
                               : fmove_blocks_npcs(instance, box, dx, dy);
}

int in_move_point(int x, int y, int view_x, int view_y) {
    return g_hooks.check_move_points ? g_hooks.check_move_points(x, y, view_x, view_y) : 0;
}

void jump() {
    if (g_hooks.jump) g_hooks.jump();
}


// The type's box at (x, y) minus the view origin.
pf::Rect screen_box(const CharType& t, int x, int y, int view_x, int view_y) {
    const int left = x + t.box_x - view_x, top = y + t.box_y - view_y;
    return {left, top, left + t.box_w, top + t.box_h};
}

pf::Rect lowest16(const pf::Rect& r) { return {r.left, r.bottom - 16, r.right, r.bottom}; }

int sign(int v) { return (v > 0) - (v < 0); }

// The signs of each direction's step, 0 up clockwise to 7 up-left.
constexpr std::array<std::array<int, 2>, 8> kDirSigns{{
    {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

void clip_step(int clip, int& dx, int& dy) {
    const AnimClip* c = clip_used(clip);
    dx = c ? c->step_x : 0;
    dy = c ? c->step_y : 0;
}

int stair_walkable(const Stair& s) {
    const int left = std::min(s.first.left, s.last.left);
    const int right = std::max(s.first.right, s.last.right);
    return s.steps >= 1 && right - left >= s.steps;
}

pf::Rect on_screen(const pf::Rect& r, int view_x, int view_y) {
    return {r.left - view_x, r.top - view_y, r.right - view_x, r.bottom - view_y};
}

int slide_with(int instance, int direction) {
    if (direction < 0) return 0;
    const int clip = fchar_walk_clip(instance, direction);
    if (clip < 0) return 0;
    fchar_step_blocked(instance, clip);
    return 1;
}

}  // namespace

MoveHooks& move_hooks() { return g_hooks; }

int fmove_blocks_npcs(int instance, const pf::Rect& box, int dx, int dy) {
    if (!fchar_blocked_by_npcs(instance, box, dx, dy)) return 0;
    Fchar& c = fchar_table[instance];  // the caller takes the step back itself
    c.x += dx;
    c.y += dy;
    return 1;
}
void move_hooks_reset() { g_hooks = MoveHooks{}; }

MoveView move_view() {
    MoveView v;
    if (g_hooks.camera)
        g_hooks.camera(v);
    else
        default_camera(v);
    return v;
}

int move_rects_overlap(const pf::Rect& a, const pf::Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// ---- margin boxes --------------------------------------------------------------------

const pf::Rect& fchar_scroll_box() { return fchar_scroll_boxes[g_active_box]; }

void fchar_scroll_boxes_default() {
    fchar_scroll_boxes[0] = {140, 110, 500, 370};
    fchar_scroll_boxes[1] = {260, 200, 380, 280};
}

void fchar_scroll_boxes_scale(int panel_h, int viewport_h) {
    const int outer = panel_h * 110 / 480, inner = panel_h * 200 / 480;
    fchar_scroll_boxes[0] = {140, outer, 500, viewport_h - outer};
    fchar_scroll_boxes[1] = {260, inner, 380, viewport_h - inner};
}

void fchar_scroll_box_use_outer() { g_active_box = 0; }
void fchar_scroll_box_use_inner() { g_active_box = 1; }

// ---- drawing layers ------------------------------------------------------------------

int fchar_get_layer(int instance) {
    const Fchar* c = fchar_at(instance);
    return c ? c->layer : 0;
}

void fchar_set_party_layer(int layer) {
    for (Fchar& c : fchar_table)
        if (c.used && c.party_member) c.layer = std::max(layer, 0);
}

void fchar_party_layer_follow_player() {
    const Fchar* player = fchar_at(field_get_player());
    if (player) fchar_set_party_layer(player->layer);
}

void fchar_reset_layers() {
    for (Fchar& c : fchar_table) c.layer = 0;
}

// ---- characters ----------------------------------------------------------------------

int fchar_frame_rect(int clip, int frame, std::int32_t& x, std::int32_t& y, std::int32_t& w,
                     std::int32_t& h) {
    x = y = w = h = 0;
    const AnimClip* c = clip_used(clip);
    if (!c || frame < 0 || frame >= c->frame_count || !c->frames[frame]) return 0;
    const ClipFrame& f = *c->frames[frame];
    x = f.x;
    y = f.y;
    w = f.w;
    h = f.h;
    return 1;
}

int fchar_walk_clip(int instance, int direction) {
    const Fchar* c = fchar_at(instance);
    const CharType* t = c ? fchar_type_of(*c) : nullptr;
    if (!t || direction < 0 || direction > 7) return -1;
    for (const CharKeyword& k : t->keywords) {
        const AnimClip* clip = clip_used(k.clip);
        if (clip && sign(clip->step_x) == kDirSigns[direction][0] &&
            sign(clip->step_y) == kDirSigns[direction][1])
            return k.clip;
    }
    return -1;
}

int fchar_touch_npc(int player, const pf::Rect& r, int view_x, int view_y, int& npc) {
    npc = -1;
    for (int i = 0; i < kFcharCount; ++i) {
        const Fchar& c = fchar_table[i];
        const CharType* t = fchar_type_of(c);
        if (i == player || !t || c.party_member) continue;
        if (move_rects_overlap(screen_box(*t, c.x, c.y, view_x, view_y), r)) {
            npc = i;
            return 1;
        }
    }
    return 0;
}

int fchar_blocked_by_npcs(int player, const pf::Rect& r, int dx, int dy) {
    Fchar* p = fchar_at(player);
    if (!p) return 0;
    const pf::Rect probe = lowest16(r);
    for (int i = 0; i < kFcharCount; ++i) {
        pf::Rect box;
        const Fchar& c = fchar_table[i];
        const CharType* t = fchar_type_of(c);
        if (i == player || !t || !c.shown || c.party_member) continue;
        if (t->run_kind == kCharKindBird1 || t->run_kind == kCharKindBird2) continue;
        if (!fchar_get_screen_box(i, &box.left)) continue;
        if (move_rects_overlap(probe, lowest16(box))) {
            p->x -= dx;
            p->y -= dy;
            return 1;
        }
    }
    return 0;
}

int fchar_blocked_by_player(int npc, const pf::Rect& r, int dx, int dy) {
    Fchar* c = fchar_at(npc);
    pf::Rect player;
    if (!c || !fchar_get_screen_box(field_get_player(), &player.left)) return 0;
    pf::Rect probe = lowest16(r);
    const int quarter = (r.right - r.left) / 4;
    if (dx < 0) probe.right = r.left + quarter;
    if (dx > 0) probe.left = r.left + quarter;
    if (!move_rects_overlap(probe, lowest16(player))) return 0;
    c->x -= dx;
    c->y -= dy;
    return 1;
}

void fchar_scroll_and_edge(int instance, int clip, pf::Rect b) {
    Fchar* c = fchar_at(instance);
    if (!c) return;
    int dx = 0, dy = 0;
    clip_step(clip, dx, dy);
    const MoveView v = move_view();
    const pf::Rect& m = fchar_scroll_box();
    const char* link = nullptr;
    int edge = -1;
    auto cross = [&](const char* l, int e) {
        if (l && *l) {
            link = l;
            edge = e;
            return;
        }
        if (e >= 2) {  // no neighbour: the step on that axis is taken back
            c->x -= dx;
            b.left -= dx;
            b.right -= dx;
        } else {
            c->y -= dy;
            b.top -= dy;
            b.bottom -= dy;
        }
    };
    auto scroll_x = [](int d) {
        if (g_hooks.scroll_left) g_hooks.scroll_left(d);
        else field_model.scroll_x += d;
    };
    auto scroll_y = [](int d) {
        if (g_hooks.scroll_up) g_hooks.scroll_up(d);
        else field_model.scroll_y += d;
    };
    if (b.right > m.right && dx > 0) {
        if (v.field.right - dx >= 640) scroll_x(dx);
        else if (b.right >= 640) cross(fieldlinks_get_right(), 3);
    } else if (b.left < m.left && dx < 0) {
        if (v.field.left - dx <= 0) scroll_x(dx);
        else if (b.left < 0) cross(fieldlinks_get_left(), 2);
    }
    if (!link) {
        if (b.bottom > m.bottom && dy > 0) {
            if (v.field.bottom - dy >= v.height) scroll_y(dy);
            else if (b.bottom > v.height) cross(fieldlinks_get_down(), 1);
        } else if (b.top < m.top && dy < 0) {
            if (v.field.top - dy <= 0) scroll_y(dy);
            else if (b.top < 0) cross(fieldlinks_get_up(), 0);
        }
    }
    if (link && g_hooks.load_at_edge)
        g_hooks.load_at_edge(link, edge, c->x, c->y, b.right - b.left, b.bottom - b.top);
}

// ---- the step ------------------------------------------------------------------------

void fchar_move(int instance, int view_x, int view_y) {
    Fchar* c = fchar_at(instance);
    const CharType* t = c ? fchar_type_of(*c) : nullptr;
    if (!t) return;
    const int clip = c->clip;
    int dx = 0, dy = 0;
    clip_step(clip, dx, dy);
    c->x += dx;
    c->y += dy;
    pf::Rect b = screen_box(*t, c->x, c->y, view_x, view_y);
    std::int32_t fx, fy, fw, fh;
    fchar_frame_rect(clip, c->frame, fx, fy, fw, fh);
    const pf::Rect f{c->x + fx - view_x, c->y + fy - view_y, c->x + fx - view_x + fw,
                     c->y + fy - view_y + fh};
    const int foot_x = (f.left + f.right) / 2, foot_y = f.bottom - 8;

    int npc = -1;
    const pf::Rect touch{f.left - 5, f.top, f.right + 5, f.bottom};
    if (fchar_touch_npc(instance, touch, view_x, view_y, npc)) {
        const int key = g_hooks.frame_key ? g_hooks.frame_key() : 0;
        const int event = g_hooks.event_key ? g_hooks.event_key() : 0;
        if (event != 0 && key == event && g_hooks.arm_npc_talk) g_hooks.arm_npc_talk(npc, instance);
    }
    if (stairs_on_move(foot_x, foot_y, f, c->x, c->y, dx, dy, view_x, view_y, instance)) {
        c->y -= dy;
        fchar_scroll_and_edge(instance, clip, b);
        return;
    }
    if (in_move_point(foot_x, foot_y, view_x, view_y)) {
        jump();
        return;
    }
    if (blocks_move(instance, b, dx, dy)) {
        if (g_hooks.hit_item_object && g_hooks.hit_item_object()) {
            c->x -= dx;
            c->y -= dy;
            return;
        }
        if (dy == 0) {
            c->x -= dx;
            if (fchar_slide_horizontal(instance, view_x, view_y, dx)) {
                fchar_blocked_move = 1;
                return;
            }
        } else if (dx == 0) {
            c->y -= dy;
            if (fchar_slide_vertical(instance, view_x, view_y, dy)) {
                fchar_blocked_move = 1;
                return;
            }
        } else {
            // A diagonal: keep the horizontal part if it is free, else the vertical part.
            c->y -= dy;
            b = screen_box(*t, c->x, c->y, view_x, view_y);
            if (blocks_move(instance, b, dx, 0)) {
                c->y += dy;
                c->x -= dx;
                b = screen_box(*t, c->x, c->y, view_x, view_y);
                if (blocks_move(instance, b, dx, 0)) c->y -= dy;
            }
        }
        b = screen_box(*t, c->x, c->y, view_x, view_y);
    }
    fchar_scroll_and_edge(instance, clip, b);
}

void fchar_move_checks(int instance, int view_x, int view_y) {
    Fchar* c = fchar_at(instance);
    const CharType* t = c ? fchar_type_of(*c) : nullptr;
    if (!t) return;
    const pf::Rect b = screen_box(*t, c->x, c->y, view_x, view_y);
    const int px = (b.left + b.right) / 2, py = b.bottom;
    if (in_move_point(px, py, view_x, view_y)) {
        jump();
        return;
    }
    int dx = 0, dy = 0;
    clip_step(c->clip, dx, dy);
    if (blocks_move(instance, b, dx, dy)) {
        c->x -= dx;
        c->y -= dy;
    }
    stairs_on_move(px, py, b, c->x, c->y, dx, dy, view_x, view_y, instance);
    fchar_scroll_and_edge(instance, c->clip, screen_box(*t, c->x, c->y, view_x, view_y));
}

void fchar_step_blocked(int instance, int clip) {
    Fchar* c = fchar_at(instance);
    if (!c) return;
    fchar_set_clip(instance, clip);
    const AnimClip* a = clip_used(clip);
    c->frame = a && a->frame_count > 0 ? fchar_push_counter % a->frame_count : 0;
    int dx = 0, dy = 0;
    clip_step(clip, dx, dy);
    c->x += dx;
    c->y += dy;
    const MoveView v = move_view();
    fchar_move_checks(instance, v.view_x, v.view_y);
}

int fchar_slide_vertical(int instance, int view_x, int view_y, int dy) {
    Fchar* c = fchar_at(instance);
    const CharType* t = c ? fchar_type_of(*c) : nullptr;
    if (!t) return 0;
    const pf::Rect b = screen_box(*t, c->x, c->y + dy, view_x, view_y);
    const int probe = dy <= 0 ? b.bottom - 16 : b.bottom;
    const int hit = g_hooks.blocks_points ? g_hooks.blocks_points({b.left, probe}, {b.right, probe}) : 0;
    int direction = -1;
    if (hit == 2) direction = 6;  // only the right point blocked: slide left
    if (hit == 1) direction = 2;  // only the left point blocked: slide right
    return slide_with(instance, direction);
}

int fchar_slide_horizontal(int instance, int view_x, int view_y, int dx) {
    Fchar* c = fchar_at(instance);
    const CharType* t = c ? fchar_type_of(*c) : nullptr;
    if (!t) return 0;
    const pf::Rect b = screen_box(*t, c->x + dx, c->y, view_x, view_y);
    pf::Point a{b.left, b.bottom - 16}, p{b.right, b.bottom + 16};
    int found = 0;
    for (int round = 0; round < 14 && g_hooks.blocks_points2; ++round) {
        found = g_hooks.blocks_points2(a, p);
        if (found == 3 || found == 4) break;
        a.y -= 16;
        p.y += 16;
    }
    return slide_with(instance, found == 3 ? 0 : found == 4 ? 4 : -1);
}

// ---- stair walking -------------------------------------------------------------------

int stairs_on_move(int foot_x, int foot_y, const pf::Rect&, std::int32_t& x, std::int32_t& y,
                   int dx, int, int view_x, int view_y, int instance) {
    const pf::Rect foot{foot_x - 5, foot_y - 1, foot_x + 5, foot_y + 1};
    if (!stairs_detect_enter(instance, foot, foot_x, view_x, view_y, y)) return 0;
    if (stairs_walk.walking && dx != 0)
        stairs_walk_step(instance, dx, view_x, view_y, foot_x, foot_y, x, y);
    return 1;
}

int stairs_detect_enter(int instance, const pf::Rect& foot, int foot_x, int view_x, int view_y,
                        int y) {
    if (stairs_walk.walking) {
        if (stairs_walk.left_x - view_x <= foot_x && foot_x <= stairs_walk.right_x - view_x) return 1;
        stairs_walk_reset();
        return 0;
    }
    for (int i = 0; i < kStairCount; ++i) {
        const Stair& s = stairs_table[i];
        if (!s.used || !stair_walkable(s)) continue;
        const pf::Rect* boxes[2] = {&s.first, &s.last};
        for (int k = 0; k < 2; ++k) {
            if (!move_rects_overlap(on_screen(*boxes[k], view_x, view_y), foot)) continue;
            stairs_walk.entered_left = boxes[k]->left < boxes[1 - k]->left;
            stairs_walk_start(instance, i, y);
            return 1;
        }
    }
    return 0;
}

void stairs_walk_start(int instance, int stair, int y) {
    if (stair < 0 || stair >= kStairCount || !stair_walkable(stairs_table[stair])) return;
    const Stair& s = stairs_table[stair];
    StairWalkState& w = stairs_walk;
    const bool first_left = s.first.left <= s.last.left;
    const pf::Rect& left = first_left ? s.first : s.last;
    const pf::Rect& right = first_left ? s.last : s.first;
    w.walking = 1;
    w.stair = stair;
    w.left_x = std::min(s.first.left, s.last.left);
    w.right_x = std::max(s.first.right, s.last.right);
    w.left_bottom = left.bottom;
    w.right_bottom = right.bottom;
    w.width = w.right_x - w.left_x;
    w.steps = s.steps;
    w.level_delta = s.level_delta;
    w.step_width = w.width / w.steps;
    w.step_height = std::abs(w.left_bottom - w.right_bottom) / w.steps;
    w.start_y = y;
    w.last_index = -1;
    w.start_layer = fchar_get_layer(instance);
    const bool right_higher = w.right_bottom < w.left_bottom;
    w.going_up = w.entered_left ? right_higher : !right_higher;
}

void stairs_walk_step(int, int, int view_x, int, int foot_x, int, std::int32_t&, std::int32_t& y) {
    StairWalkState& w = stairs_walk;
    if (!w.walking || w.step_width <= 0) return;
    int k = w.entered_left ? (foot_x + view_x - w.left_x) / w.step_width
                           : (w.right_x - view_x - foot_x) / w.step_width;
    k = std::clamp(k, 0, w.steps - 1);
    if (w.going_up) {
        y = w.start_y - k * w.step_height;
        fchar_set_party_layer(w.start_layer + k * w.level_delta);
    } else {
        y = w.start_y + k * w.step_height;
        fchar_set_party_layer(w.start_layer - k * w.level_delta);
    }
    w.last_index = k;
}
