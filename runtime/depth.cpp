#include "runtime/depth.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "media/dd.h"
#include "media/fx16.h"
#include "media/fx16_blit.h"
#include "media/fx16_simd.h"
#include "media/pixels16.h"
#include "media/snd.h"
#include "media/surf.h"
#include "runtime/fchar_draw.h"
#include "runtime/fobj.h"
#include "runtime/fobj_run.h"
#include "runtime/game.h"
#include "runtime/maplayer.h"
#include "runtime/osc.h"
#include "runtime/pointer.h"

DepthListSet depth_lists;
DepthListSet depth_lists_top;
std::array<BlockEntry, kBlockListSize> block_list;
std::int32_t block_list_count = 0;

namespace {

constexpr int kScreenW = 640;
constexpr int kCell = 16;
constexpr int kTopShadowLevel = 2;
constexpr int kKeptMaxWidth = 1024;  // targets up to this wide may keep their picture

std::array<pf::Rect, kFrameRectPool> rect_pool;
int rects_used = 0;

std::int32_t viewport_w = kScreenW;
std::int32_t viewport_h = 480;
int shadows_on = 1;

// The drawing order of one list: (key, insertion index) packed so that one plain sort
// gives the stable order by key without allocating.
std::array<std::uint64_t, kDepthListEntries> order;

std::uint64_t order_word(std::int32_t key, int index) {
    const auto biased = static_cast<std::uint32_t>(key) ^ 0x80000000u;  // keeps signed order
    return (static_cast<std::uint64_t>(biased) << 32) | static_cast<std::uint32_t>(index);
}

int effect_level(std::int32_t effect) { return effect & 0xFFFF; }
int effect_kind(std::int32_t effect) { return static_cast<std::int16_t>((effect >> 16) & 0xFFFF); }

// Pixel views of the sources drawn by one depth_draw, found again by address: a source's
// pixel memory stays in one place while it lives, so each is locked once per drawing.
struct SourceViews {
    static constexpr int kSize = 4096;  // a power of two
    std::array<const pf::DdSurface*, kSize> key{};
    std::array<Pixels16, kSize> view{};
    std::array<std::uint32_t, kSize> drawing{};
    std::uint32_t current = 0;
};
SourceViews sources;

bool source_view(pf::DdSurface* s, Pixels16& out) {
    const auto h = static_cast<std::uint32_t>((reinterpret_cast<std::uintptr_t>(s) >> 4) * 0x9E3779B97F4A7C15ull >> 52);
    for (std::uint32_t probe = 0; probe < 16; ++probe) {
        const std::uint32_t i = (h + probe) & (SourceViews::kSize - 1);
        if (sources.drawing[i] == sources.current && sources.key[i] == s) {
            out = sources.view[i];
            return true;
        }
        if (sources.drawing[i] != sources.current) {
            if (!dd_surface_view(s, out)) return false;
            sources.key[i] = s;
            sources.view[i] = out;
            sources.drawing[i] = sources.current;
            return true;
        }
    }
    return dd_surface_view(s, out) != 0;  // a crowded table: look it up each time
}

// Copies the source rectangle to (x, y), cut to both buffers; keyed: colour 0 is skipped.
void copy_pixels(const Pixels16& d, int x, int y, const Pixels16& s, const pf::Rect& r, bool keyed) {
    int sx = r.left, sy = r.top, w = r.width(), h = r.height();
    if (sx < 0) x -= sx, w += sx, sx = 0;
    if (sy < 0) y -= sy, h += sy, sy = 0;
    if (x < 0) sx -= x, w += x, x = 0;
    if (y < 0) sy -= y, h += y, y = 0;
    w = std::min({w, s.width - sx, d.width - x});
    h = std::min({h, s.height - sy, d.height - y});
    if (w <= 0 || h <= 0) return;
    if (keyed) {
        fx16_simd_keyed_copy(d.row(y) + x, d.pitch, s.row(sy) + sx, s.pitch, w, h);
        return;
    }
    for (int row = 0; row < h; ++row) std::copy_n(s.row(sy + row) + sx, w, d.row(y + row) + x);
}

// A shadow entry for two rows of an object (rows 2k and 2k + 1, whose strips share their
// list and key and are added one after the other): the two strips, 8 rows each, as one
// strip of 16 rows over their joint picture. The strip of the upper row starts 8 pixels
// right of the lower one's and lies right above it, which is where a 16-row strip's lean
// puts its first 8 rows; and row k of it reads picture row 2k, the upper row's picture
// first. So the one strip shades what the two do, as long as it is not cut at the top or
// bottom of the target (a cut strip counts its rows from the cut): then the two are drawn.
constexpr std::int32_t kShadowPair = 2;

void draw_shadow_pair(const Pixels16& target, const pf::Rect& dst, const Pixels16& pair, const pf::Rect& src) {
    if (dst.top >= 0 && dst.bottom <= target.height) {
        fx16_buf_shadow(target, dst, pair, &src, Fx16Lean::field);
        return;
    }
    const int half = dst.height() / 2;
    Pixels16 upper = pair, lower = pair;
    upper.height = lower.height = pair.height / 2;
    lower.bits = pair.row(upper.height);
    const pf::Rect lower_dst{dst.left, dst.top + half, dst.right, dst.bottom};
    const pf::Rect upper_dst{dst.left + half, dst.top, dst.right + half, dst.top + half};
    fx16_buf_shadow(target, lower_dst, lower, &src, Fx16Lean::field);
    fx16_buf_shadow(target, upper_dst, upper, &src, Fx16Lean::field);
}

// One entry of the first set.
void draw_entry(const Pixels16& target, const DrawEntry& e) {
    Pixels16 src = e.pixels;
    if (!e.dst || !e.src) return;
    if (!src.bits && (!e.surface || !source_view(e.surface, src))) return;
    if (e.shadow == kShadowPair) {
        if (shadows_on) draw_shadow_pair(target, *e.dst, src, *e.src);
        return;
    }
    if (e.shadow) {
        if (shadows_on) fx16_buf_shadow(target, *e.dst, src, e.src, Fx16Lean::field);
        return;
    }
    const int opaque = e.keyed ? 0 : 1;
    const int level = effect_level(e.effect);
    const int x = e.dst->left, y = e.dst->top;
    if (e.effect == 0) {
        copy_pixels(target, x, y, src, *e.src, e.keyed != 0);
        return;
    }
    const int graded = level == 0 ? 0 : (level - 1) / 2;
    switch (effect_kind(e.effect)) {
        case 0: fx16_buf_effect(target, x, y, src, e.src, Fx16Effect{Fx16Kind::alpha, opaque, level - 1}); break;
        case 1: fx16_buf_effect(target, x, y, src, e.src, Fx16Effect{Fx16Kind::dark, opaque, graded}); break;
        case 2: fx16_buf_effect(target, x, y, src, e.src, Fx16Effect{Fx16Kind::bright, opaque, graded}); break;
        default: break;  // unknown kinds are not drawn
    }
}

// Keys of one list spread over at most this many values are counted into place.
constexpr int kCountedKeySpan = 4096;
std::array<std::int32_t, kCountedKeySpan + 1> key_starts;

// order[0..n) becomes the list's indices by ascending key, equal keys in the order they
// were added. Keys close together (the screen rows entries stand on) are counted into
// place in one pass; others are sorted as packed words.
void sort_order(const DepthList& list, int n) {
    const auto key = [&list](int i) { return list.entries[static_cast<std::size_t>(i)].depth_key; };
    std::int32_t lo = 0, hi = 0;
    if (n > 0) lo = hi = key(0);
    for (int i = 1; i < n; ++i) lo = std::min(lo, key(i)), hi = std::max(hi, key(i));
    const std::int64_t span = static_cast<std::int64_t>(hi) - lo + 1;
    if (n < 32 || span > kCountedKeySpan || span > 4 * static_cast<std::int64_t>(n) + 256) {
        for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = order_word(key(i), i);
        std::sort(order.begin(), order.begin() + n);
        return;
    }
    const auto slots = static_cast<std::size_t>(span);
    std::fill_n(key_starts.begin(), slots + 1, 0);
    for (int i = 0; i < n; ++i) ++key_starts[static_cast<std::size_t>(key(i) - lo) + 1];
    for (std::size_t k = 1; k <= slots; ++k) key_starts[k] += key_starts[k - 1];
    for (int i = 0; i < n; ++i)
        order[static_cast<std::size_t>(key_starts[static_cast<std::size_t>(key(i) - lo)]++)] = static_cast<std::uint32_t>(i);
}

void draw_sorted_list(const Pixels16& target, const DepthList& list) {
    const int n = std::clamp<int>(list.count, 0, kDepthListEntries);
    sort_order(list, n);
    for (int i = 0; i < n; ++i)
        draw_entry(target, list.entries[static_cast<std::uint32_t>(order[static_cast<std::size_t>(i)])]);
}

void draw_top_set(const Pixels16& target) {
    Pixels16 src;
    for (const DepthList& list : depth_lists_top.lists)
        for (int i = 0; i < std::clamp<int>(list.count, 0, kDepthListEntries); ++i) {
            const DrawEntry& e = list.entries[static_cast<std::size_t>(i)];
            if (e.shadow && e.surface && e.dst && e.src && source_view(e.surface, src))
                fx16_buf_effect(target, e.dst->left, e.dst->top, src, e.src,
                                Fx16Effect{Fx16Kind::dark, 0, kTopShadowLevel});
        }
    for (const DepthList& list : depth_lists_top.lists)
        for (int i = 0; i < std::clamp<int>(list.count, 0, kDepthListEntries); ++i) {
            const DrawEntry& e = list.entries[static_cast<std::size_t>(i)];
            if (!e.shadow && e.surface && e.dst && e.src && source_view(e.surface, src))
                copy_pixels(target, e.dst->left, e.dst->top, src, *e.src, e.keyed != 0);
        }
}

bool outside_viewport(const pf::Rect& d) {
    return d.left >= viewport_w || d.top >= viewport_h || d.right < 0 || d.bottom < 0;
}

// Cuts the destination to the viewport, moving the source's edges with it.
void clip_to_viewport(pf::Rect& d, pf::Rect& s) {
    if (d.left < 0) {
        s.left = -d.left;
        d.left = 0;
    }
    if (d.top < 0) {
        s.top = -d.top;
        d.top = 0;
    }
    if (d.right > viewport_w) {
        s.right -= d.right - viewport_w;
        d.right = viewport_w;
    }
    if (d.bottom > viewport_h) {
        s.bottom -= d.bottom - viewport_h;
        d.bottom = viewport_h;
    }
}

// The drawing list a frame names for row r; -1 when the frame names none.
int row_list(const OscFrame& f, int r) {
    return r >= 0 && r < static_cast<int>(f.levels.size()) ? f.levels[static_cast<std::size_t>(r)] : -1;
}

const OscFrame* frame_of(const OscObject* def, int frame) {
    if (!def || frame < 0 || frame >= static_cast<int>(def->frames.size())) return nullptr;
    const OscFrame& f = def->frames[static_cast<std::size_t>(frame)];
    if (f.rows <= 0 || f.cols <= 0 || static_cast<std::size_t>(f.rows) * f.cols > f.cells.size()) return nullptr;
    return &f;
}

const OscCell& cell_at(const OscFrame& f, int r, int c) { return f.cells[static_cast<std::size_t>(r * f.cols + c)]; }

bool cell_drawn_at_run_time(const OscCell& cell) {
    return cell.key_colour == kOscKeyBlack || cell.key_colour == kOscKeyOpaque;
}

// Row r of a frame's row pictures, or an empty view when the frame has none.
Pixels16 row_picture(const OscFrame& f, int r) {
    Pixels16 v;
    if (f.row_pixels.empty()) return v;
    const int w = kCell * f.cols;
    v.bits = const_cast<std::uint16_t*>(f.row_pixels.data()) + static_cast<std::size_t>(f.rows - 1 - r) * w * kCell;
    v.pitch = w * 2;
    v.width = w;
    v.height = kCell;
    return v;
}

// Rows r + 1 and r as one picture, r + 1 on top (as the row pictures lie); empty without
// row pictures.
Pixels16 row_pair_picture(const OscFrame& f, int r) {
    Pixels16 v = row_picture(f, r + 1);
    v.height = 2 * kCell;
    return v;
}

// Every cell of row r has a picture.
bool row_complete(const OscFrame& f, int r) {
    for (int c = 0; c < f.cols; ++c)
        if (!f.cells[static_cast<std::size_t>(r * f.cols + c)].tile) return false;
    return true;
}

// An entry being widened over the next cells of its row: with row pictures, neighbouring
// cells that draw alike go into one entry, which draws the same pixels as one entry a
// cell (they never overlap and follow each other in the list's order).
struct RowRun {
    pf::Rect* dst = nullptr;  // the entry's rectangles, from the pool
    pf::Rect* src = nullptr;
    int next_col = -1;  // the column that would widen it
    int keyed = -1;
};

// Rows r and r + 1 of a frame with row pictures, every cell with a picture, as one shadow
// pair entry (draw_shadow_pair); the lower row's strip would lie at (left, bottom - 8) -
// (left + width, bottom). False (nothing added) for another row, or where the two strips
// would not both have been added: the list or the rectangle pool short of room.
bool add_shadow_pair(const OscFrame& f, int r, std::int32_t left, std::int32_t bottom, std::int32_t key) {
    if (r % 2 != 0 || r + 1 >= f.rows || f.row_pixels.empty() || !row_complete(f, r) || !row_complete(f, r + 1))
        return false;
    const int list = row_list(f, r / 2);
    if (list < 0 || list >= kDepthLists || depth_lists.lists[static_cast<std::size_t>(list)].count > kDepthListEntries - 2 ||
        depth_rects_used() > kFrameRectPool - 4)
        return false;
    const std::int32_t w = kCell * f.cols;
    pf::Rect *dst = nullptr, *src = nullptr;
    if (!depth_rects_take({left, bottom - kCell, left + w, bottom}, {0, 0, w, 2 * kCell}, dst, src)) return false;
    DrawEntry* e = depth_add(depth_lists, list);
    if (!e) {
        depth_rects_give_back();
        return false;
    }
    *e = DrawEntry{1, kShadowPair, f.effect, src, dst, f.cells.front().tile, key, row_pair_picture(f, r)};
    return true;
}

// Where draw_cells puts a frame at (x, y) field pixels: the lowest row's top-left corner
// on the screen (x0, y0) and the top of the shadow's box.
struct CutAt {
    std::int32_t x0 = 0, y0 = 0, box_top = 0;
};

CutAt cut_at(const OscObject& def, const OscFrame& f, std::int32_t view_x, std::int32_t view_y, std::int32_t x,
             std::int32_t y) {
    CutAt at{x - view_x, y + (f.rows - 1) * kCell - view_y, y - view_y};
    if (def.header.kind == kOscAnimation) at.y0 += f.y_offset;
    return at;
}

// Whether the box the frame's shadow strips lean over meets the viewport.
bool shadow_box_seen(const OscFrame& f, const CutAt& at) {
    const std::int32_t w = kCell * f.cols, h = kCell * f.rows;
    return !(at.x0 + w < 0 && at.x0 + w + h / 2 < 0) && at.x0 < viewport_w && at.box_top < viewport_h &&
           at.box_top + h >= 0;
}

// Whether any of the frame's cells meets the viewport.
bool cells_seen(const OscFrame& f, const CutAt& at) {
    return !(at.x0 >= viewport_w || at.x0 + kCell * f.cols < 0 || at.y0 - kCell * (f.rows - 1) >= viewport_h ||
             at.y0 + kCell < 0);
}

void add_shadow_strips(const OscObject& def, const OscFrame& f, const CutAt& at) {
    if (!def.shadow || !shadow_box_seen(f, at)) return;
    const std::int32_t x0 = at.x0, y0 = at.y0;
    for (int r = 0; r < f.rows; ++r) {
        const std::int32_t b = y0 + kCell - 8 * r;
        const std::int32_t key = y0 + kCell - 8 * (r & ~1);  // rows 2k and 2k + 1 share a key
        if (add_shadow_pair(f, r, x0 + 8 * r, b, key)) {
            ++r;
            continue;
        }
        const Pixels16 picture = row_picture(f, r);
        RowRun run;
        for (int c = 0; c < f.cols; ++c) {
            const OscCell& cell = cell_at(f, r, c);
            // Every cell with a picture casts its strip, whatever its key mode: a cell
            // that is not drawn (modes 2 and 3) still shades the ground.
            if (!cell.tile) {
                run = RowRun{};
                continue;
            }
            if (run.dst && run.next_col == c) {
                run.dst->right += kCell;
                run.src->right += kCell;
                ++run.next_col;
                continue;
            }
            const std::int32_t left = x0 + kCell * c + 8 * r;
            const std::int32_t src_left = picture.bits ? kCell * c : 0;
            pf::Rect *dst = nullptr, *src = nullptr;
            if (!depth_rects_take({left, b - 8, left + kCell, b}, {src_left, 0, src_left + kCell, kCell}, dst, src))
                return;
            DrawEntry* e = depth_add(depth_lists, row_list(f, r / 2));
            if (!e) {
                depth_rects_give_back();
                run = RowRun{};
                continue;
            }
            *e = DrawEntry{1, 1, f.effect, src, dst, cell.tile, key, picture};
            if (picture.bits) run = RowRun{dst, src, c + 1, 1};
        }
    }
}

void draw_cells(const OscObject* def, int frame, std::int32_t view_x, std::int32_t view_y, std::int32_t x,
                std::int32_t y, std::int32_t placement, bool sounds) {
    const OscFrame* fp = frame_of(def, frame);
    if (!fp) return;
    const OscFrame& f = *fp;
    const CutAt at = cut_at(*def, f, view_x, view_y, x, y);
    add_shadow_strips(*def, f, at);
    // Most placements lie outside the view: when every cell does, there is nothing to add.
    if (!cells_seen(f, at)) return;
    const std::int32_t x0 = at.x0, y0 = at.y0;
    for (int r = 0; r < f.rows; ++r) {
        const Pixels16 picture = row_picture(f, r);
        RowRun run;
        for (int c = 0; c < f.cols; ++c) {
            const OscCell& cell = cell_at(f, r, c);
            const pf::Rect whole{x0 + kCell * c, y0 - kCell * r, x0 + kCell * c + kCell, y0 - kCell * r + kCell};
            if (outside_viewport(whole)) {
                run = RowRun{};
                continue;
            }
            pf::Rect *dst = nullptr, *src = nullptr;
            if (!depth_rects_take(whole, {0, 0, kCell, kCell}, dst, src)) return;  // pool spent
            const bool blocks = cell.event == kOscEventWall && block_list_add(placement, dst);
            clip_to_viewport(*dst, *src);
            if (sounds && cell.sound_slot >= 0) snd_play(cell.sound_slot, 0);
            // Other key modes block and sound but are not drawn.
            const bool drawn = cell.tile && cell_drawn_at_run_time(cell);
            const int keyed = cell.key_colour == kOscKeyBlack ? 1 : 0;
            if (drawn && run.dst && run.next_col == c && run.keyed == keyed) {
                run.dst->right = dst->right;
                run.src->right = kCell * c + src->right;
                ++run.next_col;
                if (!blocks) depth_rects_give_back();
                continue;
            }
            run = RowRun{};
            DrawEntry* e = drawn ? depth_add(depth_lists, row_list(f, r)) : nullptr;
            if (!e) {
                if (!blocks) depth_rects_give_back();
                continue;
            }
            if (picture.bits) {
                // The entry widens later, so a wall cell's own rectangle stays the block's.
                if (blocks && !depth_rects_take(*dst, *src, dst, src)) {
                    --depth_lists.lists[static_cast<std::size_t>(row_list(f, r))].count;
                    return;  // pool spent
                }
                src->left += kCell * c;
                src->right += kCell * c;
                run = RowRun{dst, src, c + 1, keyed};
            }
            *e = DrawEntry{keyed, 0, f.effect, src, dst, cell.tile, whole.bottom, picture};
        }
    }
}

// Whether the definition's stepping can change nothing a frame draws or plays: one frame,
// no cell with a sound, not moving. Looked up by address in a small table emptied each
// frame, since most placements share a few definitions.
struct StillDefinitions {
    static constexpr int kSize = 64;  // a power of two
    std::array<const OscObject*, kSize> def{};
    std::array<bool, kSize> still{};
    void clear() { def.fill(nullptr); }
};
StillDefinitions still_definitions;

bool definition_is_still(const OscObject& def) {
    if (def.moving || def.frames.size() != 1) return false;
    for (const OscCell& c : def.frames.front().cells)
        if (c.sound_slot >= 0) return false;
    return true;
}

bool still_definition(const OscObject* def) {
    const auto i = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(def) >> 4) & (StillDefinitions::kSize - 1));
    if (still_definitions.def[i] != def) {
        still_definitions.def[i] = def;
        still_definitions.still[i] = definition_is_still(*def);
    }
    return still_definitions.still[i];
}

// True when drawing frame f of the placement at (x, y) adds no entry and no wall: its
// cells and its shadow strips both lie outside the viewport (the tests draw_cells and
// add_shadow_strips make).
bool frame_out_of_view(const OscObject& def, const OscFrame& f, std::int32_t view_x, std::int32_t view_y,
                       std::int32_t x, std::int32_t y) {
    const CutAt at = cut_at(def, f, view_x, view_y, x, y);
    return !(def.shadow && shadow_box_seen(f, at)) && !cells_seen(f, at);
}

// What the drawing keeps of each active placement between frames, in list order, so that
// a still one is drawn, or passed over outside the view, without reading its record. A
// placement is still when its frame step changes nothing it shows: a still definition at
// frame 0 outside the event mode (its animation step sets frame 0 again, and with no
// sounds the count of drawings since the step matters to nothing). Kept: its
// definition (null when it cannot be still: a frame other than 0 or the event mode), its
// position and slot, and the field rectangle that holds every view in which its cells or
// its shadow strips show. Made again from the records when the active list or the
// placements' run state change (fobj_run_serial), and for each placement the drawing
// steps. A still placement's record changes only through those: the frame leaves it be.
struct PlacementBox {
    const OscObject* def = nullptr;
    std::int32_t x = 0, y = 0, slot = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom inclusive
};
std::array<PlacementBox, kFobjCount> placement_boxes;
std::uint32_t boxes_serial = 0;
int boxes_count = -1;

std::int32_t held(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The box of the placement's frame 0: a view (vx, vy) meets it when vx <= right, vx +
// width > left and the same down; the two tests of frame_out_of_view each pass only
// inside it. Seen in no view when the definition has no frame to draw.
PlacementBox placement_box(const FieldObject& o) {
    if (!o.def || o.frame != 0 || o.anim_mode == kOscEventMode) return PlacementBox{};
    PlacementBox b{o.def, o.x, o.y, o.slot, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    const OscFrame* f = frame_of(o.def, 0);
    if (!f) return b;
    const std::int64_t w = kCell * f->cols, h = kCell * f->rows;
    const std::int64_t cells_top = static_cast<std::int64_t>(o.y) + (o.def->header.kind == kOscAnimation ? f->y_offset : 0);
    std::int64_t right = o.x + w, top = cells_top, bottom = cells_top + h;
    if (o.def->shadow) {
        right += h / 2;
        top = std::min<std::int64_t>(top, o.y);
        bottom = std::max<std::int64_t>(bottom, o.y + h);
    }
    b.left = o.x;
    b.top = held(top);
    b.right = held(right);
    b.bottom = held(bottom);
    return b;
}

void refresh_boxes() {
    if (boxes_serial == fobj_run_serial && boxes_count == fobj_active_count) return;
    for (int i = 0; i < fobj_active_count; ++i)
        placement_boxes[static_cast<std::size_t>(i)] = placement_box(*fobj_active_list[static_cast<std::size_t>(i)]);
    boxes_serial = fobj_run_serial;
    boxes_count = fobj_active_count;
}

bool box_outside_view(const PlacementBox& b, std::int32_t view_x, std::int32_t view_y) {
    return b.left >= static_cast<std::int64_t>(view_x) + viewport_w || b.right < view_x ||
           b.top >= static_cast<std::int64_t>(view_y) + viewport_h || b.bottom < view_y;
}

// What draw_cells adds for a frame of one definition lying wholly inside the viewport,
// made once a frame from the first such placement and repeated for the others: there every
// test it makes comes out the same (no cell outside or cut, the shadow seen), so what it
// adds is the same moved by the placements' distance: the destinations and keys move, the
// sources stay. Rectangles are taken in (destination, source) pairs, so an even place in
// the template's run of rectangles is a destination.
struct CutTemplate {
    static constexpr int kRects = 32, kEntries = 16, kBlocks = 16, kCells = 16;
    const OscObject* def = nullptr;  // null: none made this frame
    bool usable = false;             // false: the frame is cut by draw_cells each time
    CutAt at;                        // where it was made
    int rects = 0, entries = 0, blocks = 0;
    std::array<pf::Rect, kRects> rect{};
    std::array<DrawEntry, kEntries> entry{};  // rectangles by place in rect, below
    std::array<std::int8_t, kEntries> list{}, dst{}, src{};
    std::array<std::int8_t, kBlocks> block{};
};

struct CutTemplates {
    static constexpr int kSize = 16;  // a power of two
    std::array<CutTemplate, kSize> slot{};
    void clear() {
        for (CutTemplate& t : slot) t.def = nullptr;
    }
    CutTemplate& of(const OscObject* def) {
        return slot[static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(def) >> 4) & (kSize - 1))];
    }
};
CutTemplates cut_templates;

bool wholly_inside_viewport(const OscObject& def, const OscFrame& f, const CutAt& at) {
    const std::int32_t w = kCell * f.cols;
    const bool cells_inside = at.x0 >= 0 && at.x0 + w <= viewport_w && at.y0 - kCell * (f.rows - 1) >= 0 &&
                              at.y0 + kCell <= viewport_h;
    return cells_inside && (!def.shadow || shadow_box_seen(f, at));
}

// Room for anything a template holds in the frame's lists, the pool and the block list,
// so that no table runs short while it is made or repeated.
bool room_for_template(const OscFrame& f) {
    if (f.rows * f.cols > CutTemplate::kCells || rects_used > kFrameRectPool - CutTemplate::kRects - 8 ||
        block_list_count > kBlockListSize - CutTemplate::kBlocks)
        return false;
    for (int r = 0; r < f.rows; ++r) {
        const int l = row_list(f, r);
        if (l >= 0 && l < kDepthLists &&
            depth_lists.lists[static_cast<std::size_t>(l)].count > kDepthListEntries - CutTemplate::kEntries - 2)
            return false;
    }
    return true;
}

// Place of a rectangle of the pool in the run from `first` with `count` rectangles; -1
// when outside it or not of the given kind (0: destination, 1: source).
int rect_place(const pf::Rect* r, int first, int count, int kind) {
    const std::ptrdiff_t i = r - (rect_pool.data() + first);
    return i >= 0 && i < count && i % 2 == kind ? static_cast<int>(i) : -1;
}

// Cuts the frame through draw_cells and keeps what it added in t; t stays unusable when it
// does not fit.
void make_template(CutTemplate& t, const OscObject& def, const OscFrame& f, const CutAt& at, std::int32_t view_x,
                   std::int32_t view_y, const PlacementBox& b) {
    std::array<std::int32_t, kDepthLists> before{};
    for (int r = 0; r < f.rows; ++r)
        if (const int l = row_list(f, r); l >= 0 && l < kDepthLists)
            before[static_cast<std::size_t>(l)] = depth_lists.lists[static_cast<std::size_t>(l)].count;
    const int rects0 = rects_used, blocks0 = block_list_count;
    draw_cells(&def, 0, view_x, view_y, b.x, b.y, b.slot, false);
    t = CutTemplate{};
    t.def = &def;
    t.at = at;
    t.rects = rects_used - rects0;
    t.blocks = block_list_count - blocks0;
    if (t.rects > CutTemplate::kRects || t.blocks > CutTemplate::kBlocks) return;
    std::copy_n(rect_pool.begin() + rects0, t.rects, t.rect.begin());
    for (int k = 0; k < t.blocks; ++k) {
        const int place = rect_place(block_list[static_cast<std::size_t>(blocks0 + k)].rect, rects0, t.rects, 0);
        if (place < 0) return;
        t.block[static_cast<std::size_t>(k)] = static_cast<std::int8_t>(place);
    }
    for (int r = 0; r < f.rows; ++r) {
        const int l = row_list(f, r);
        if (l < 0 || l >= kDepthLists) continue;
        std::int32_t& from = before[static_cast<std::size_t>(l)];
        const DepthList& list = depth_lists.lists[static_cast<std::size_t>(l)];
        for (; from < list.count; ++from) {  // each list's entries taken once
            const DrawEntry& e = list.entries[static_cast<std::size_t>(from)];
            const int d = rect_place(e.dst, rects0, t.rects, 0), s = rect_place(e.src, rects0, t.rects, 1);
            if (d < 0 || s < 0 || t.entries == CutTemplate::kEntries) return;
            const auto k = static_cast<std::size_t>(t.entries++);
            t.entry[k] = e;
            t.list[k] = static_cast<std::int8_t>(l);
            t.dst[k] = static_cast<std::int8_t>(d);
            t.src[k] = static_cast<std::int8_t>(s);
        }
    }
    t.usable = true;
}

// Adds what the template holds for a placement wholly inside the viewport at `at`.
void repeat_template(const CutTemplate& t, const CutAt& at, std::int32_t slot) {
    const std::int32_t dx = at.x0 - t.at.x0, dy = at.y0 - t.at.y0;
    pf::Rect* rects = rect_pool.data() + rects_used;
    rects_used += t.rects;
    for (int i = 0; i < t.rects; i += 2) {
        const pf::Rect& d = t.rect[static_cast<std::size_t>(i)];
        rects[i] = pf::Rect{d.left + dx, d.top + dy, d.right + dx, d.bottom + dy};
        rects[i + 1] = t.rect[static_cast<std::size_t>(i + 1)];
    }
    for (int k = 0; k < t.entries; ++k) {
        const auto i = static_cast<std::size_t>(k);
        DepthList& list = depth_lists.lists[static_cast<std::size_t>(t.list[i])];
        DrawEntry& e = list.entries[static_cast<std::size_t>(list.count++)];
        e = t.entry[i];
        e.dst = rects + t.dst[i];
        e.src = rects + t.src[i];
        e.depth_key += dy;
    }
    for (int k = 0; k < t.blocks; ++k)
        block_list[static_cast<std::size_t>(block_list_count++)] = BlockEntry{slot, rects + t.block[static_cast<std::size_t>(k)]};
}

// A still placement's frame 0 cut into the lists as draw_cells cuts it (silently: a still
// definition has no sounds).
void draw_still_cells(const OscObject& def, const OscFrame& f, std::int32_t view_x, std::int32_t view_y,
                      const PlacementBox& b) {
    const CutAt at = cut_at(def, f, view_x, view_y, b.x, b.y);
    if (wholly_inside_viewport(def, f, at) && room_for_template(f)) {
        CutTemplate& t = cut_templates.of(&def);
        if (t.def != &def) {
            make_template(t, def, f, at, view_x, view_y, b);
            return;
        }
        if (t.usable) {
            repeat_template(t, at, b.slot);
            return;
        }
    }
    draw_cells(&def, 0, view_x, view_y, b.x, b.y, b.slot, false);
}

// The play's active placements in list order, each moved, cut into the lists (with its
// cells' sounds on the first drawing of an animation frame) and then animated. A still
// placement is neither moved nor animated (neither would change it), and one that lies
// outside the view is passed over.
void draw_placements(std::int32_t view_x, std::int32_t view_y, std::uint32_t now) {
    still_definitions.clear();
    cut_templates.clear();
    refresh_boxes();
    // Neighbours in the list mostly share their definition: its answer is kept at hand.
    const OscObject* last_def = nullptr;
    bool last_still = false;
    const auto still = [&](const OscObject* def) {
        if (def != last_def) {
            last_def = def;
            last_still = still_definition(def);
        }
        return last_still;
    };
    for (int i = 0; i < fobj_active_count; ++i) {
        PlacementBox& box = placement_boxes[static_cast<std::size_t>(i)];
        if (box.def && still(box.def)) {
            if (box_outside_view(box, view_x, view_y)) continue;
            if (const OscFrame* f = frame_of(box.def, 0);
                f && !frame_out_of_view(*box.def, *f, view_x, view_y, box.x, box.y))
                draw_still_cells(*box.def, *f, view_x, view_y, box);
            continue;
        }
        // Stepping one that is still by now changes nothing; its box says so next frame.
        const FieldObject& o = *fobj_active_list[static_cast<std::size_t>(i)];
        fobj_step_move(i);
        (o.draws_since_step == 0 ? fobj_draw_cells : fobj_draw_cells_silent)(nullptr, o.def, o.frame, view_x, view_y,
                                                                            o.x, o.y, o.slot);
        fobj_step_anim(i, now);
        box = placement_box(o);
    }
}

// ---- the kept frame ---------------------------------------------------------------------
// The objects' entries (those the placements add, before the characters') are the same
// from frame to frame while the view stays and nothing in it animates; drawn over the same
// kept map layer they draw the same pixels. So that drawing is kept as a picture, and a
// frame whose objects' entries are the kept ones copies it, with the map layer in place of
// it where the characters' entries reach (32 x 32 squares), and draws there again every
// entry that meets those parts, cut to them, in the drawing's order: each pixel gets what
// the whole drawing gives it. Where the characters reach much of the view the frame is
// drawn whole. The lists, the pool and the walls are made each frame as before (they
// play the sounds and give the walls); only drawing is saved.
// Compared each frame besides the entries (with their rectangles' values): the target's
// size (the play draws into two back buffers in turn), the viewport, the shadow switch,
// the map layer's mark (its cell list build and origin), and the count of surfaces made (a
// source known by address is then the same picture). Used only while every entry stays
// inside the viewport part the layer covers: what lies outside it is not the picture's.
struct FrameInputs {
    std::int32_t target_w = 0, target_h = 0, viewport_w = 0, viewport_h = 0;
    int shadows = 0;
    MapLayerMark layer;
    std::uint64_t surfaces = 0;
    bool operator==(const FrameInputs&) const = default;
};

struct KeptEntry {
    DrawEntry entry;
    pf::Rect dst, src;
};

struct KeptFrame {
    static constexpr int kEntries = 4096;
    static constexpr int kPixels = 640 * 480;
    // lists: the objects' entries are kept; picture: their drawing too.
    enum class State { none, lists, picture };
    State state = State::none;
    bool inside = false;  // every kept entry lies inside the viewport part
    FrameInputs inputs;
    std::array<std::int32_t, kDepthLists> counts{};
    std::array<KeptEntry, kEntries> entries{};
    std::array<std::uint16_t, kPixels> pixels{};  // the viewport part, rows packed
    int misses = 0;  // frames since the entries last matched
};
KeptFrame kept;

// The objects' entries of this frame: each list's count before the characters'.
std::array<std::int32_t, kDepthLists> object_counts{};

// What the map layer's hook of this frame left in the target: the layer's mark, and
// whether click marks were still to be drawn over it before the lists.
struct LayerThisFrame {
    pf::DdSurface* target = nullptr;
    MapLayerMark mark;
    bool click_marks = false;
    bool put_off = false;  // the kept layer is not in the target yet
};
LayerThisFrame layer_this_frame;
bool kept_copied = false;  // the last frame copied the kept picture
std::uint32_t frames_from_kept = 0;

int entries_of(const DepthList& l) { return std::clamp<int>(l.count, 0, kDepthListEntries); }
int objects_of(int list) {
    return std::clamp<int>(object_counts[static_cast<std::size_t>(list)], 0,
                           entries_of(depth_lists.lists[static_cast<std::size_t>(list)]));
}

bool same_view(const Pixels16& a, const Pixels16& b) {
    return a.bits == b.bits && a.pitch == b.pitch && a.width == b.width && a.height == b.height;
}

bool same_entry(const DrawEntry& e, const KeptEntry& k) {
    const DrawEntry& o = k.entry;
    if (e.keyed != o.keyed || e.shadow != o.shadow || e.effect != o.effect || e.surface != o.surface ||
        e.depth_key != o.depth_key || !same_view(e.pixels, o.pixels) || !e.dst != !o.dst || !e.src != !o.src)
        return false;
    return (!e.dst || *e.dst == k.dst) && (!e.src || *e.src == k.src);
}

// The columns (left, right) and rows (bottom) an entry may write.
struct Reach {
    std::int32_t left = 0, right = 0, bottom = 0;
};

// An entry laid from its destination's top-left: every top-set entry (its shadow flat),
// and a first-set entry other than a slanted shadow.
Reach reach_of_top(const DrawEntry& e) {
    const pf::Rect& d = *e.dst;
    return Reach{d.left, std::max(d.right, d.left + e.src->width()), std::max(d.bottom, d.top + e.src->height())};
}

// A first-set entry: row k of n of a slanted shadow is moved right by n - 2 - k (its
// lowest row one pixel left).
Reach reach_of(const DrawEntry& e) {
    const pf::Rect& d = *e.dst;
    return e.shadow ? Reach{d.left - 1, d.right + d.height(), d.bottom} : reach_of_top(e);
}

// Nothing is drawn outside the target, so only a viewport part smaller than the target
// can be reached past.
bool reach_inside(const Reach& r, int area_w, int area_h, int target_w, int target_h) {
    return (area_h >= target_h || r.bottom <= area_h) && (area_w >= target_w || r.right <= area_w);
}

// Whether this frame's objects' entries are the kept ones.
bool objects_match_kept() {
    for (int i = 0; i < kDepthLists; ++i)
        if (objects_of(i) != kept.counts[static_cast<std::size_t>(i)]) return false;
    int at = 0;
    for (int i = 0; i < kDepthLists; ++i) {
        const DepthList& l = depth_lists.lists[static_cast<std::size_t>(i)];
        const int n = kept.counts[static_cast<std::size_t>(i)];
        const KeptEntry* k = kept.entries.data() + at;
        for (int j = 0; j < n; ++j)
            if (!same_entry(l.entries[static_cast<std::size_t>(j)], k[j])) return false;
        at += n;
    }
    return true;
}

void keep_objects(const FrameInputs& in) {
    const int area_w = std::min(in.viewport_w, in.target_w), area_h = std::min(in.viewport_h, in.target_h);
    int at = 0;
    kept.inside = true;
    for (int i = 0; i < kDepthLists; ++i) {
        const DepthList& l = depth_lists.lists[static_cast<std::size_t>(i)];
        const int n = objects_of(i);
        kept.counts[static_cast<std::size_t>(i)] = n;
        for (int j = 0; j < n; ++j) {
            const DrawEntry& e = l.entries[static_cast<std::size_t>(j)];
            kept.entries[static_cast<std::size_t>(at++)] =
                KeptEntry{e, e.dst ? *e.dst : pf::Rect{}, e.src ? *e.src : pf::Rect{}};
            if (e.dst && e.src && !reach_inside(reach_of(e), area_w, area_h, in.target_w, in.target_h)) kept.inside = false;
        }
    }
    kept.inputs = in;
    kept.state = KeptFrame::State::lists;
}

int object_entries() {
    int n = 0;
    for (int i = 0; i < kDepthLists; ++i) n += objects_of(i);
    return n;
}

// The inputs of this frame's drawing; false when the frame cannot be kept: the layer
// under the lists is not the kept map layer covering the viewport part (or click marks
// lie on it), the target is larger than the picture, or the lists hold too many entries.
bool frame_inputs(pf::DdSurface* surface, const LayerThisFrame& layer, FrameInputs& in) {
    if (layer.target != surface || !layer.mark.kept || layer.click_marks) return false;
    in.target_w = surface->width();
    in.target_h = surface->height();
    in.viewport_w = viewport_w;
    in.viewport_h = viewport_h;
    in.shadows = shadows_on;
    in.layer = layer.mark;
    in.surfaces = pf::surfaces_made();
    const int area_w = std::min(viewport_w, in.target_w), area_h = std::min(viewport_h, in.target_h);
    return in.target_w <= kKeptMaxWidth && static_cast<std::int64_t>(area_w) * area_h <= KeptFrame::kPixels &&
           layer.mark.width == area_w && layer.mark.height == area_h && area_w > 0 && area_h > 0 &&
           object_entries() <= KeptFrame::kEntries;
}

// The parts of the viewport part the characters' entries reach, as runs of 32 x 32-pixel
// squares along each row of squares; false when they reach outside the viewport part, or
// are many, or reach more than half of its squares (then drawing the whole frame costs
// less).
constexpr int kSquare = 32;
constexpr int kSquareCols = kKeptMaxWidth / kSquare;
constexpr int kSquareRows = 1024 / kSquare;

struct Regions {
    std::array<pf::Rect, kSquareCols * kSquareRows / 2 + 1> rect{};
    int count = 0;
    std::array<std::int16_t, kSquareRows + 1> row_start{};  // rect indices of each row of squares
    pf::Rect bounds{};                                      // around them all
};

struct Squares {
    static constexpr int kEntryLimit = 64;
    std::array<std::array<bool, kSquareCols>, kSquareRows> used{};
    int count = 0, limit = 0, entries = 0, area_w = 0, area_h = 0, target_w = 0, target_h = 0;
    bool add(const DrawEntry& e, bool top_set) {
        if (!e.dst || !e.src) return true;
        if (++entries > kEntryLimit) return false;
        const Reach r = top_set ? reach_of_top(e) : reach_of(e);
        if (!reach_inside(r, area_w, area_h, target_w, target_h)) return false;
        const int x0 = std::max(0, r.left), x1 = std::min(r.right, area_w);
        const int y0 = std::max(0, e.dst->top), y1 = std::min(r.bottom, area_h);
        if (x0 >= x1 || y0 >= y1) return true;
        for (int q = y0 / kSquare; q <= (y1 - 1) / kSquare; ++q)
            for (int c = x0 / kSquare; c <= (x1 - 1) / kSquare; ++c)
                if (!used[static_cast<std::size_t>(q)][static_cast<std::size_t>(c)]) {
                    used[static_cast<std::size_t>(q)][static_cast<std::size_t>(c)] = true;
                    if (++count > limit) return false;
                }
        return true;
    }
};

Squares squares;  // large: one kept, emptied each frame

bool characters_regions(const FrameInputs& in, Regions& out) {
    Squares& sq = squares;
    for (auto& row : sq.used) row.fill(false);
    sq.count = sq.entries = 0;
    sq.area_w = std::min(in.viewport_w, in.target_w);
    sq.area_h = std::min(in.viewport_h, in.target_h);
    sq.target_w = in.target_w;
    sq.target_h = in.target_h;
    const int cols = (sq.area_w + kSquare - 1) / kSquare, rows = (sq.area_h + kSquare - 1) / kSquare;
    if (cols > kSquareCols || rows > kSquareRows) return false;
    sq.limit = cols * rows / 2;
    for (int i = 0; i < kDepthLists; ++i) {
        const DepthList& l = depth_lists.lists[static_cast<std::size_t>(i)];
        for (int j = objects_of(i); j < entries_of(l); ++j)
            if (!sq.add(l.entries[static_cast<std::size_t>(j)], false)) return false;
    }
    for (const DepthList& l : depth_lists_top.lists)
        for (int j = 0; j < entries_of(l); ++j)
            if (!sq.add(l.entries[static_cast<std::size_t>(j)], true)) return false;
    out.count = 0;
    out.bounds = pf::Rect{sq.area_w, sq.area_h, 0, 0};
    for (int q = 0; q < rows; ++q) {
        out.row_start[static_cast<std::size_t>(q)] = static_cast<std::int16_t>(out.count);
        const auto& used = sq.used[static_cast<std::size_t>(q)];
        for (int c = 0; c < cols; ++c) {
            if (!used[static_cast<std::size_t>(c)]) continue;
            int e = c;
            while (e + 1 < cols && used[static_cast<std::size_t>(e + 1)]) ++e;
            const pf::Rect r{c * kSquare, q * kSquare, std::min((e + 1) * kSquare, sq.area_w),
                             std::min((q + 1) * kSquare, sq.area_h)};
            out.rect[static_cast<std::size_t>(out.count++)] = r;
            out.bounds = pf::Rect{std::min(out.bounds.left, r.left), std::min(out.bounds.top, r.top),
                                  std::max(out.bounds.right, r.right), std::max(out.bounds.bottom, r.bottom)};
            c = e;
        }
    }
    for (int q = rows; q <= kSquareRows; ++q) out.row_start[static_cast<std::size_t>(q)] = static_cast<std::int16_t>(out.count);
    return true;
}

// Rows 0..h of w pixels of the target kept as the picture.
void keep_picture(const Pixels16& t, int w, int h) {
    for (int y = 0; y < h; ++y)
        std::memcpy(kept.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w), t.row(y),
                    static_cast<std::size_t>(w) * 2);
}

// Rows 0..h of w pixels from the kept picture into the target, but from the map layer
// inside the regions.
void copy_picture_and_layer(const Pixels16& t, const Pixels16& layer, int w, int h, const Regions& regions) {
    for (int y = 0; y < h; ++y) {
        const std::uint16_t* k = kept.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        const std::uint16_t* l = layer.row(y);
        std::uint16_t* d = t.row(y);
        int x = 0;
        const int q = y / kSquare;
        for (int i = regions.row_start[static_cast<std::size_t>(q)]; i < regions.row_start[static_cast<std::size_t>(q) + 1]; ++i) {
            const pf::Rect& r = regions.rect[static_cast<std::size_t>(i)];
            std::memcpy(d + x, k + x, static_cast<std::size_t>(r.left - x) * 2);
            std::memcpy(d + r.left, l + r.left, static_cast<std::size_t>(r.right - r.left) * 2);
            x = r.right;
        }
        std::memcpy(d + x, k + x, static_cast<std::size_t>(w - x) * 2);
    }
}

// The target's pixels inside r as a picture of their own.
Pixels16 part_view(const Pixels16& t, const pf::Rect& r) {
    return Pixels16{t.row(r.top) + r.left, t.pitch, r.right - r.left, r.bottom - r.top};
}

// A slanted shadow as fx16_buf_shadow lays it on the whole target, only its pixels inside
// r. Its rows are counted from where the target cuts it, so the rows inside r are drawn as
// a shadow of their own moved right by what the rows below r would add to each row's
// shift (row k of n shifts by n - 2 - k).
void shadow_in_part(const Pixels16& t, const pf::Rect& r, const pf::Rect& dst, const Pixels16& src,
                    const pf::Rect& src_rect) {
    if (!t.valid() || !src.valid() || dst.top >= t.height || dst.bottom < 0) return;
    const int top = std::max(dst.top, 0);
    const int rows = std::min(dst.bottom, t.height) - top;
    const int k0 = std::max(0, r.top - top), k1 = std::min(rows, r.bottom - top);
    if (k0 >= k1) return;
    const int moved = rows - k1 - r.left;
    Pixels16 columns{t.bits + r.left, t.pitch, r.right - r.left, t.height};
    const pf::Rect shadow{dst.left + moved, dst.top, dst.right + moved, dst.bottom};
    fx16_simd_shadow(Fx16ShadowArgs{columns, src, shadow, src_rect.left, src_rect.top + 2 * static_cast<std::int64_t>(k0),
                                    top + k0, k1 - k0, Fx16Lean::field, fx16_shadow_level, fx16_shadow_tab.data()});
}

// A first-set entry as draw_entry draws it on the whole target, only its pixels inside r.
void draw_entry_in_part(const Pixels16& t, const pf::Rect& r, const DrawEntry& e) {
    if (e.shadow) {
        Pixels16 src = e.pixels;
        if (!shadows_on || (!src.bits && (!e.surface || !source_view(e.surface, src)))) return;
        const pf::Rect& d = *e.dst;
        if (e.shadow != kShadowPair || (d.top >= 0 && d.bottom <= t.height)) {
            shadow_in_part(t, r, d, src, *e.src);
            return;
        }
        // A pair cut at the target's top or bottom: its two strips, as draw_shadow_pair does.
        const int half = d.height() / 2;
        Pixels16 upper = src, lower = src;
        upper.height = lower.height = src.height / 2;
        lower.bits = src.row(upper.height);
        shadow_in_part(t, r, pf::Rect{d.left, d.top + half, d.right, d.bottom}, lower, *e.src);
        shadow_in_part(t, r, pf::Rect{d.left + half, d.top, d.right + half, d.top + half}, upper, *e.src);
        return;
    }
    const pf::Rect d{e.dst->left - r.left, e.dst->top - r.top, e.dst->right - r.left, e.dst->bottom - r.top};
    DrawEntry moved = e;
    moved.dst = &d;
    draw_entry(part_view(t, r), moved);
}

bool meets(const Reach& reach, std::int32_t top, const pf::Rect& r) {
    return reach.left < r.right && reach.right > r.left && top < r.bottom && reach.bottom > r.top;
}

// One entry drawn into the regions it meets.
void draw_entry_in_regions(const Pixels16& t, const DrawEntry& e, const Regions& regions) {
    if (!e.dst || !e.src) return;
    const Reach reach = reach_of(e);
    if (!meets(reach, e.dst->top, regions.bounds)) return;
    for (int i = 0; i < regions.count; ++i)
        if (meets(reach, e.dst->top, regions.rect[static_cast<std::size_t>(i)]))
            draw_entry_in_part(t, regions.rect[static_cast<std::size_t>(i)], e);
}

void draw_top_entry_in_regions(const Pixels16& t, const DrawEntry& e, const Regions& regions, bool shadow) {
    Pixels16 src;
    if (!e.shadow != !shadow || !e.surface || !e.dst || !e.src) return;
    const Reach reach = reach_of_top(e);
    if (!meets(reach, e.dst->top, regions.bounds) || !source_view(e.surface, src)) return;
    for (int i = 0; i < regions.count; ++i) {
        const pf::Rect& r = regions.rect[static_cast<std::size_t>(i)];
        if (!meets(reach, e.dst->top, r)) continue;
        const Pixels16 v = part_view(t, r);
        const int x = e.dst->left - r.left, y = e.dst->top - r.top;
        if (shadow) fx16_buf_effect(v, x, y, src, e.src, Fx16Effect{Fx16Kind::dark, 0, kTopShadowLevel});
        else copy_pixels(v, x, y, src, *e.src, e.keyed != 0);
    }
}

// The regions drawn again over the map layer put back in them: every entry of both sets
// that meets them, in the drawing's order.
bool draw_regions(pf::DdSurface* surface, const Regions& regions) {
    if (regions.count == 0) return true;
    SurfLock lock(surface);
    if (!lock.ok()) return false;
    const Pixels16& t = lock.view();
    ++sources.current;
    for (const DepthList& list : depth_lists.lists) {
        const int n = entries_of(list);
        sort_order(list, n);
        for (int i = 0; i < n; ++i)
            draw_entry_in_regions(t, list.entries[static_cast<std::uint32_t>(order[static_cast<std::size_t>(i)])], regions);
    }
    for (const bool shadow : {true, false})
        for (const DepthList& list : depth_lists_top.lists)
            for (int i = 0; i < entries_of(list); ++i)
                draw_top_entry_in_regions(t, list.entries[static_cast<std::size_t>(i)], regions, shadow);
    return true;
}

// Draws only the objects' entries (the characters' counted out for the while).
void draw_objects_only(pf::DdSurface* surface) {
    std::array<std::int32_t, kDepthLists> all{}, top{};
    for (int i = 0; i < kDepthLists; ++i) {
        const auto k = static_cast<std::size_t>(i);
        all[k] = depth_lists.lists[k].count;
        top[k] = depth_lists_top.lists[k].count;
        depth_lists.lists[k].count = objects_of(i);
        depth_lists_top.lists[k].count = 0;
    }
    depth_draw(surface);
    for (int i = 0; i < kDepthLists; ++i) {
        const auto k = static_cast<std::size_t>(i);
        depth_lists.lists[k].count = all[k];
        depth_lists_top.lists[k].count = top[k];
    }
}

// The kept picture of the objects copied into the target (made first when only the
// entries are kept), then the characters' bands; false when something failed on the way
// (the caller draws the frame whole).
bool copy_kept(pf::DdSurface* surface, const FrameInputs& in, const Regions& regions) {
    const int w = std::min(in.viewport_w, in.target_w), h = std::min(in.viewport_h, in.target_h);
    const Pixels16 layer = field_map_layer_kept_view();
    if (!layer.bits || layer.width != w || layer.height != h) return false;
    if (kept.state == KeptFrame::State::lists) draw_objects_only(surface);
    {
        SurfLock lock(surface);
        if (!lock.ok()) return false;
        if (kept.state == KeptFrame::State::lists) {
            keep_picture(lock.view(), w, h);
            kept.state = KeptFrame::State::picture;
        }
        copy_picture_and_layer(lock.view(), layer, w, h, regions);
    }
    return draw_regions(surface, regions);
}

// The map layer put into the target when its hook left that to the drawing.
void put_layer(LayerThisFrame& layer) {
    if (!layer.put_off) return;
    layer.put_off = false;
    SurfLock lock(layer.target);
    if (lock.ok()) field_map_layer_put(lock.view());
}

void draw_whole(pf::DdSurface* surface, LayerThisFrame& layer) {
    put_layer(layer);
    depth_draw(surface);
}

Regions frame_regions;

// The lists drawn, or the kept picture copied and the characters drawn over it.
void draw_or_copy(pf::DdSurface* surface, LayerThisFrame layer) {
    kept_copied = false;
    FrameInputs in;
    Regions& regions = frame_regions;
    if (!surface || !frame_inputs(surface, layer, in) || !characters_regions(in, regions)) {
        draw_whole(surface, layer);
        return;
    }
    if (kept.state != KeptFrame::State::none && kept.inputs == in && objects_match_kept()) {
        kept.misses = 0;
        if (kept.inside) {
            if (kept.state == KeptFrame::State::lists) put_layer(layer);
            if (copy_kept(surface, in, regions)) {
                kept_copied = true;
                ++frames_from_kept;
                return;
            }
            // Not had whole: the layer put back and the frame drawn whole.
            kept.state = KeptFrame::State::none;
            layer.put_off = true;
        }
        draw_whole(surface, layer);
        return;
    }
    draw_whole(surface, layer);
    // Entries that keep changing (the view scrolls, an object animates) are kept again
    // only now and then.
    kept.misses = std::min(kept.misses + 1, 1 << 20);
    if (kept.misses <= 2 || kept.misses % 8 == 0) keep_objects(in);
}

// The map layer, left to the drawing while the last frame copied the kept picture (which
// covers it whole) and no click mark lies on it: the drawing puts the layer itself when
// it does not copy the picture again.
void draw_map_layer_hook(pf::DdSurface* back, std::int32_t, std::int32_t, std::int32_t dx, std::int32_t dy) {
    const bool click_marks = pointer_click_marks_playing() != 0;
    bool put_off = false;
    if (kept_copied && !click_marks) put_off = field_map_layer_draw_or_put_off(back, dx, dy);
    else field_draw_map_layer(back, nullptr, dx, dy);
    layer_this_frame = LayerThisFrame{back, field_map_layer_mark(), click_marks, put_off};
}

}  // namespace

void depth_lists_clear() {
    for (DepthList& l : depth_lists.lists) l.count = 0;
    for (DepthList& l : depth_lists_top.lists) l.count = 0;
}

DrawEntry* depth_add(DepthListSet& set, int list) {
    if (list < 0 || list >= kDepthLists) return nullptr;
    DepthList& l = set.lists[static_cast<std::size_t>(list)];
    if (l.count < 0 || l.count >= kDepthListEntries) return nullptr;
    return &l.entries[static_cast<std::size_t>(l.count++)];
}

void depth_rects_reset() { rects_used = 0; }

bool depth_rects_take(const pf::Rect& dst, const pf::Rect& src, pf::Rect*& out_dst, pf::Rect*& out_src) {
    if (rects_used > kFrameRectPool - 2) return false;
    out_dst = &rect_pool[static_cast<std::size_t>(rects_used++)];
    out_src = &rect_pool[static_cast<std::size_t>(rects_used++)];
    *out_dst = dst;
    *out_src = src;
    return true;
}

void depth_rects_give_back() { rects_used = std::max(0, rects_used - 2); }
int depth_rects_used() { return rects_used; }

void block_list_clear() { block_list_count = 0; }

int block_list_add(std::int32_t placement, const pf::Rect* rect) {
    if (block_list_count < 0 || block_list_count >= kBlockListSize) return 0;
    block_list[static_cast<std::size_t>(block_list_count++)] = BlockEntry{placement, rect};
    return 1;
}

void depth_set_viewport(std::int32_t width, std::int32_t height) {
    viewport_w = std::max(0, width);
    viewport_h = std::max(0, height);
}
std::int32_t depth_viewport_width() { return viewport_w; }
std::int32_t depth_viewport_height() { return viewport_h; }
void field_reset_viewport() { depth_set_viewport(kScreenW, game_viewport().height); }

void field_shadows_on() { shadows_on = 1; }
void field_shadows_off() { shadows_on = 0; }
int field_shadows_enabled() { return shadows_on; }

void fobj_draw_cells(pf::DdSurface*, const OscObject* def, int frame, std::int32_t view_x, std::int32_t view_y,
                     std::int32_t x, std::int32_t y, std::int32_t placement) {
    draw_cells(def, frame, view_x, view_y, x, y, placement, true);
}

void fobj_draw_cells_silent(pf::DdSurface*, const OscObject* def, int frame, std::int32_t view_x,
                            std::int32_t view_y, std::int32_t x, std::int32_t y, std::int32_t placement) {
    draw_cells(def, frame, view_x, view_y, x, y, placement, false);
}

void fobj_editor_draw_cells(const OscObject* def, int frame, pf::DdSurface* surface, std::int32_t view_x,
                            std::int32_t view_y, std::int32_t x, std::int32_t y) {
    const OscFrame* fp = frame_of(def, frame);
    if (!fp || !surface) return;
    const OscFrame& f = *fp;
    const std::int32_t sw = surface->width(), sh = surface->height();
    for (int r = 0; r < f.rows; ++r)
        for (int c = 0; c < f.cols; ++c) {
            const OscCell& cell = cell_at(f, r, c);
            std::int32_t dx = x + kCell * c - view_x, dy = y + kCell * (f.rows - 1 - r) - view_y;
            if (!cell.tile || dx >= sw || dy >= sh || dx + kCell <= 0 || dy + kCell <= 0) continue;
            std::uint32_t flags = 0;
            if (cell.key_colour == kOscKeyBlack || cell.key_colour == 255) flags = pf::DDBLTFAST_SRCCOLORKEY;
            else if (cell.key_colour != kOscKeyOpaque) continue;
            pf::Rect src{0, 0, kCell, kCell};
            if (dx < 0) src.left = -dx, dx = 0;
            if (dy < 0) src.top = -dy, dy = 0;
            // The right and bottom edges are cut to the surface too, so that the blit is
            // never refused for reaching past it.
            src.right = std::min(src.right, src.left + sw - dx);
            src.bottom = std::min(src.bottom, src.top + sh - dy);
            surf_bltfast(surface, dx, dy, cell.tile, &src, flags);
        }
}

void fobj_editor_draw_whole(const OscObject* def, int frame, pf::DdSurface* surface, std::int32_t x, std::int32_t y) {
    const OscFrame* fp = frame_of(def, frame);
    if (!fp || !surface) return;
    const OscFrame& f = *fp;
    for (int r = 0; r < f.rows; ++r)
        for (int c = 0; c < f.cols; ++c) {
            const OscCell& cell = cell_at(f, r, c);
            if (cell.tile)
                surf_bltfast(surface, x + kCell * c, y + kCell * (f.rows - 1 - r), cell.tile, nullptr,
                             pf::DDBLTFAST_SRCCOLORKEY);
        }
}

void depth_draw(pf::DdSurface* surface) {
    if (!surface) return;
    // The target stays locked for the whole drawing; without its pixels nothing is drawn.
    SurfLock lock(surface);
    if (!lock.ok()) return;
    ++sources.current;
    for (const DepthList& list : depth_lists.lists) draw_sorted_list(lock.view(), list);
    draw_top_set(lock.view());
}

void field_draw_frame(pf::DdSurface* surface, std::int32_t view_x, std::int32_t view_y, std::uint32_t now) {
    // What the map layer's hook left counts for this drawing only.
    const LayerThisFrame layer = std::exchange(layer_this_frame, LayerThisFrame{});
    depth_lists_clear();
    depth_rects_reset();
    block_list_clear();
    draw_placements(view_x, view_y, now);
    for (int i = 0; i < kDepthLists; ++i)
        object_counts[static_cast<std::size_t>(i)] = depth_lists.lists[static_cast<std::size_t>(i)].count;
    fchar_build_draw_list(depth_lists, surface, view_x, view_y);
    draw_or_copy(surface, layer);
}

std::uint32_t field_frames_from_kept_picture() { return frames_from_kept; }

void depth_install_game_hooks() {
    GameHooks& g = game_hooks();
    g.field_draw_map_layer = draw_map_layer_hook;
    g.field_draw_frame = field_draw_frame;
}
