#include "runtime/fchar_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "media/dd.h"
#include "media/msg.h"
#include "media/snd.h"
#include "media/text.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/depth.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/game.h"

namespace {

constexpr int kBandRows = CHR_BAND_ROWS;
constexpr std::int32_t kNearestLimit = 10000;

std::int32_t view_w = 640;
std::int32_t view_h = 480;

const ClipFrame* current_frame(const Fchar& c) {
    if (c.clip < 0 || c.clip >= CLIP_TABLE_SIZE) return nullptr;
    const AnimClip& clip = clip_table[static_cast<std::size_t>(c.clip)];
    if (!clip.used || c.frame < 0 || c.frame >= clip.frame_count || c.frame >= MOTION_MAX_FRAMES) return nullptr;
    return clip.frames[static_cast<std::size_t>(c.frame)].get();
}

bool flying(const Fchar& c) {
    if (c.type < 0 || c.type >= CHARTYPE_MAX) return false;
    const std::uint8_t kind = chartype_table[static_cast<std::size_t>(c.type)].run_kind;
    return kind == kCharKindBird1 || kind == kCharKindBird2;
}

// One entry with two rectangles of the pool; none when a pool is full or the list number
// is past the lists.
void add_entry(DepthListSet& set, int list, pf::DdSurface* band, const pf::Rect& d, const pf::Rect& s,
               std::int32_t key, int shadow) {
    pf::Rect *dst = nullptr, *src = nullptr;
    if (!depth_rects_take(d, s, dst, src)) return;
    DrawEntry* e = depth_add(set, list);
    if (!e) {
        depth_rects_give_back();
        return;
    }
    *e = DrawEntry{1, shadow, 0, src, dst, band, key};
}

// A band entry with the destination cut to w x h and the source's edges moved alike;
// none when nothing of it is left.
void add_band(DepthListSet& set, int list, pf::DdSurface* band, pf::Rect d, pf::Rect s, std::int32_t key,
              int shadow, std::int32_t w, std::int32_t h) {
    if (d.left < 0) s.left -= d.left, d.left = 0;
    if (d.top < 0) s.top -= d.top, d.top = 0;
    if (d.right > w) s.right -= d.right - w, d.right = w;
    if (d.bottom > h) s.bottom -= d.bottom - h, d.bottom = h;
    if (!d.empty() && !s.empty()) add_entry(set, list, band, d, s, key, shadow);
}

void add_ground_shadow(DepthListSet& set, int base, const ClipFrame& f, const pf::Rect& r) {
    const bool seen = !(r.right < 0 && r.right + f.h / 2 < 0) && r.left < view_w && r.top < view_h && r.bottom >= 0;
    if (!seen) return;
    std::int32_t c = r.bottom, s = 0, key = c;
    for (int j = 0; j < f.band_count && j < CHR_MAX_BANDS; ++j) {
        pf::DdSurface* band = f.bands[static_cast<std::size_t>(j)].get();
        if (!band) break;
        const std::int32_t hb = band->height(), wb = band->width();
        const std::int32_t t = std::max(c - hb / 2, r.top);
        if (j % 2 == 0) key = c;
        // Not cut here: the slanted shadow cuts itself to the surface.
        add_entry(set, base + 1 + j / 2, band, {r.left + s, t, r.right + s, c}, {0, 0, wb, hb}, key, 1);
        c = t;
        s += hb / 2;
    }
}

// The bands from the bottom up, band j of the body in list base + 1 + j, cut to w x h.
void add_body(DepthListSet& set, int base, const ClipFrame& f, const pf::Rect& r, int shadow, std::int32_t w,
              std::int32_t h) {
    std::int32_t c = r.bottom;
    for (int j = 0; j < f.band_count && j < CHR_MAX_BANDS; ++j) {
        pf::DdSurface* band = f.bands[static_cast<std::size_t>(j)].get();
        if (!band) break;
        const std::int32_t hb = band->height();
        const std::int32_t t = std::max(c - hb, r.top);
        if (c >= 0 && t < h) add_band(set, base + 1 + j, band, {r.left, t, r.right, c}, {0, hb - (c - t), band->width(), hb}, c, shadow, w, h);
        c = t;
    }
}

void add_character(DepthListSet& lists, Fchar& ch, int instance, std::int32_t view_x, std::int32_t view_y) {
    if (!ch.shown) return;
    if (ch.party_member && !ch.following && instance != field_get_player()) return;
    const ClipFrame* fp = current_frame(ch);
    if (!fp) return;
    const ClipFrame& f = *fp;
    if (ch.draw_counter == 0 && f.sound >= 0) snd_play(f.sound, 0);
    ++ch.draw_counter;
    const std::int32_t left = ch.x + f.x - view_x, top = ch.y + f.y - view_y;
    const pf::Rect r{left, top, left + f.w, top + f.h};
    if (flying(ch)) {
        add_body(depth_lists_top, ch.layer + kFlyingListBase, f, r, 0, view_w, view_h);
        const pf::Rect low{r.left, r.top + kFlyingShadowDrop, r.right, r.bottom + kFlyingShadowDrop};
        if (low.top < view_h && low.bottom >= 0) add_body(depth_lists_top, 0, f, low, 1, view_w, view_h);
        return;
    }
    add_ground_shadow(lists, ch.layer, f, r);
    add_body(lists, ch.layer, f, r, 0, view_w, view_h);
}

Fchar* used_record(int instance) {
    Fchar* c = fchar_at(instance);
    return c && c->used ? c : nullptr;
}

bool boxes_meet(const FcharPoint& p, std::int32_t x, std::int32_t y) {
    return std::abs(p.x - x) <= 4 && std::abs(p.y - y) <= 4;
}

}  // namespace

void fchar_set_view_size() { fchar_set_view_size_to(640, game_viewport().height); }

void fchar_set_view_size_to(std::int32_t width, std::int32_t height) {
    view_w = std::max(0, width);
    view_h = std::max(0, height);
}

void fchar_build_draw_list(DepthListSet& lists, pf::DdSurface*, std::int32_t view_x, std::int32_t view_y) {
    const int n = std::clamp(fchar_active_count, 0, kFcharCount);
    for (int i = 0; i < n; ++i) {
        const int instance = fchar_active_list[static_cast<std::size_t>(i)];
        if (Fchar* c = used_record(instance)) add_character(lists, *c, instance, view_x, view_y);
    }
}

void fchar_draw_all(DepthListSet& lists, pf::DdSurface* surface, std::int32_t view_x, std::int32_t view_y) {
    if (!surface) return;
    const std::int32_t w = surface->width(), h = surface->height();
    for (Fchar& ch : fchar_table) {
        if (!ch.used) continue;
        const ClipFrame* fp = current_frame(ch);
        if (!fp) continue;
        const ClipFrame& f = *fp;
        const std::int32_t left = ch.x + f.x - view_x, top = ch.y + f.y - view_y;
        const pf::Rect r{left, top, left + f.w, top + f.h};
        if (r.left >= w || r.top >= h || r.right <= 0 || r.bottom <= 0) continue;
        add_body(flying(ch) ? depth_lists_top : lists, 0, f, r, 0, w, h);
    }
}

void fchar_draw_debug_boxes(pf::DdSurface* surface, std::int32_t view_x, std::int32_t view_y) {
    if (!surface) return;
    for (int i = 0; i < kFcharCount; ++i) {
        std::int32_t box[4] = {0, 0, 0, 0};
        if (!used_record(i) || !fchar_get_box(i, box)) continue;
        const std::int32_t x = box[0] - view_x, y = box[1] - view_y;
        dd_draw_rect(surface, x, y, box[2] - view_x, box[3] - view_y, std_colours[kStdBlack]);
        text_out(surface, x, y, "INT");
    }
}

void fchar_draw_debug_coords(pf::DdSurface* surface, std::int32_t view_x, std::int32_t view_y) {
    if (!surface) return;
    for (int i = 0; i < kFcharCount; ++i) {
        std::int32_t box[4] = {0, 0, 0, 0};
        const Fchar* c = used_record(i);
        if (!c || !fchar_get_box(i, box)) continue;
        char text[64];
        std::snprintf(text, sizeof text, "X:%d , Y:%d", c->x, c->y);
        text_out(surface, box[0] - view_x, box[1] - view_y - 16, text);
    }
}

void fchar_draw_path(pf::DdSurface* surface, int instance) {
    const Fchar* c = used_record(instance);
    if (!surface || !c) return;
    std::int32_t vx = 0, vy = 0;
    field_get_scroll(vx, vy);
    const int n = std::clamp(c->path_count, 0, kFcharPathPoints);
    for (int i = 0; i < n; ++i) {
        const FcharPoint& p = c->path[static_cast<std::size_t>(i)];
        dd_draw_rect(surface, p.x - 2 - vx, p.y - 2 - vy, p.x + 2 - vx, p.y + 2 - vy, std_colours[kStdBlack]);
    }
}

void fchar_path_add(int instance, std::int32_t x, std::int32_t y) {
    Fchar* c = used_record(instance);
    if (!c || fchar_path_remove_at(instance, x, y)) return;
    if (c->path_count >= kFcharPathPoints) {
        msg_show("더이상 등록을 할수없읍니다.");
        return;
    }
    c->path_count = std::max(0, c->path_count);
    c->path[static_cast<std::size_t>(c->path_count++)] = FcharPoint{x, y};
}

int fchar_path_remove_at(int instance, std::int32_t x, std::int32_t y) {
    Fchar* c = used_record(instance);
    if (!c) return 0;
    const int n = std::clamp(c->path_count, 0, kFcharPathPoints);
    for (int i = 1; i < n; ++i) {
        if (!boxes_meet(c->path[static_cast<std::size_t>(i)], x, y)) continue;
        std::copy(c->path.begin() + i + 1, c->path.begin() + n, c->path.begin() + i);
        c->path_count = n - 1;
        return 1;
    }
    return 0;
}

void fchar_path_nearest(int instance, std::int32_t x, std::int32_t y, FcharPoint& out) {
    const Fchar* c = used_record(instance);
    if (!c) return;
    double best = kNearestLimit;
    const int n = std::clamp(c->path_count, 0, kFcharPathPoints);
    for (int i = 0; i < n; ++i) {
        const FcharPoint& p = c->path[static_cast<std::size_t>(i)];
        const double d = std::hypot(static_cast<double>(p.x - x), static_cast<double>(p.y - y));
        if (d < best) {
            best = d;
            out = p;
        }
    }
}

int fchar_path_get(int instance, int index, FcharPoint& out) {
    const Fchar* c = used_record(instance);
    if (!c || index < 0 || index >= std::clamp(c->path_count, 0, kFcharPathPoints)) return 0;
    out = c->path[static_cast<std::size_t>(index)];
    return 1;
}
