#include "runtime/maplayer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "media/dd.h"
#include "media/pixels16.h"
#include "media/surf.h"
#include "runtime/depth.h"
#include "runtime/field.h"
#include "runtime/fmove.h"
#include "runtime/game.h"
#include "runtime/maded_grid.h"

namespace {

constexpr int kCell = 16;
constexpr int kRunWidth = 640;  // a run of whole cells reaches at most this far

struct CellList {
    std::array<const FieldCell*, kGridRows * kGridCols> cells{};
    // Each listed cell's tile pixels, taken once when the list is built (a tile's pixel
    // memory stays in one place while the field is loaded).
    std::array<Pixels16, kGridRows * kGridCols> tiles{};
    int count = 0;
    std::int32_t width = 0, height = 0;  // cells
    std::int32_t offset_x = 0, offset_y = 0;
    std::int32_t origin_x = 0, origin_y = 0;
    int direct = 0;  // 1 when every listed cell's tile pixels could be had
};
CellList list;

// The layer's last pixels, kept while the same cell list is drawn at the same origin into
// a viewport it covered whole: a frame then copies whole rows instead of every cell's.
// Only a covering layer is kept, since a partial one leaves the rest of the target as it
// was and a copy would overwrite it.
struct LayerCache {
    std::vector<std::uint16_t> pixels;  // width x height, rows packed
    std::int32_t width = 0, height = 0;
    std::int32_t origin_x = 0, origin_y = 0;
    std::uint32_t list_serial = 0;
    bool valid = false;
};
LayerCache cache;
std::uint32_t list_serial = 0;  // changes whenever the cell list is built or freed
MapLayerMark last_mark;

// The viewport part of a target of width x height the layer is drawn into: the viewport
// cut to the target.
pf::Rect layer_area(std::int32_t width, std::int32_t height) {
    return pf::rect_intersect(pf::Rect{0, 0, depth_viewport_width(), depth_viewport_height()},
                              pf::Rect{0, 0, width, height});
}
pf::Rect layer_area(const Pixels16& target) { return layer_area(target.width, target.height); }

// The mark of the kept layer as it stands.
MapLayerMark kept_layer_mark() {
    return MapLayerMark{true, list_serial, cache.origin_x, cache.origin_y, cache.width, cache.height};
}

bool cache_fits(const pf::Rect& area) {
    return cache.valid && cache.list_serial == list_serial && cache.origin_x == list.origin_x &&
           cache.origin_y == list.origin_y && cache.width == area.width() && cache.height == area.height();
}

void copy_rows(const Pixels16& target, std::uint16_t* to_cache, int w, int h, bool into_cache) {
    for (int y = 0; y < h; ++y) {
        std::uint16_t* row = target.row(y);
        if (into_cache) std::memcpy(to_cache + static_cast<std::size_t>(y) * w, row, static_cast<std::size_t>(w) * 2);
        else std::memcpy(row, to_cache + static_cast<std::size_t>(y) * w, static_cast<std::size_t>(w) * 2);
    }
}

// Takes every listed cell's tile pixels; 0 when some tile has none.
int take_tile_pixels() {
    for (int i = 0; i < list.count; ++i) {
        const FieldCell* c = list.cells[static_cast<std::size_t>(i)];
        Pixels16& v = list.tiles[static_cast<std::size_t>(i)];
        if (!c->surface || !dd_surface_view(c->surface.get(), v) || v.width < kCell || v.height < kCell) return 0;
    }
    return 1;
}

// The layer's origin for this frame: the view origin, moved back by the offsets and held
// inside the map-movement rectangle on a field with map movement.
void update_origin(std::int32_t dx, std::int32_t dy) {
    std::int32_t ox = 0, oy = 0;
    game_get_view_origin(&ox, &oy);
    const MapMovement& mm = field_model.map_movement;
    if (mm.enabled) {
        const std::int32_t w = depth_viewport_width(), h = depth_viewport_height();
        list.offset_x += dx;
        list.offset_y += dy;
        ox -= list.offset_x;
        oy -= list.offset_y;
        if (mm.rect.left - ox > 0) ox = 0;
        if (mm.rect.right - ox < w) ox = mm.rect.right - w;
        if (mm.rect.top - oy > 0) oy = 0;
        if (mm.rect.bottom - oy < h) oy = mm.rect.bottom - h;
    }
    list.origin_x = ox;
    list.origin_y = oy;
}

// The walk over the cell list: rows and runs outside the viewport skipped by index
// arithmetic, a visible row's whole cells drawn as one run. draw(index, x, y, source)
// draws one listed cell.
template <class Draw>
void walk_cells(Draw&& draw) {
    const std::int32_t w = depth_viewport_width(), h = depth_viewport_height();
    const int W = std::max(1, list.width);
    if (list.count != list.width * list.height) {
        // The index arithmetic needs whole rows (a loaded field uses every cell); a grid
        // with unused cells is drawn by testing each cell.
        for (int i = 0; i < list.count; ++i) {
            const FieldCell* cell = list.cells[static_cast<std::size_t>(i)];
            const std::int32_t x = cell->x - list.origin_x, y = cell->y - list.origin_y;
            const pf::Rect vis = pf::rect_intersect(pf::Rect{x, y, x + kCell, y + kCell}, pf::Rect{0, 0, w, h});
            if (!vis.empty()) draw(i, vis.left, vis.top, pf::Rect{vis.left - x, vis.top - y, vis.right - x, vis.bottom - y});
        }
        return;
    }
    for (int i = 0; i < list.count; ++i) {
        const FieldCell* cell = list.cells[static_cast<std::size_t>(i)];
        std::int32_t cx = cell->x - list.origin_x, cy = cell->y - list.origin_y;
        if (cy >= h) break;
        const int row_end = (i / W + 1) * W - 1;  // the last cell of this grid row
        if (cy + kCell < 0 || cx >= w) {
            i = row_end;
            continue;
        }
        if (cx + kCell < 0) {
            i += (-cx) / kCell - 1;
            continue;
        }
        pf::Rect src{0, 0, kCell, kCell};
        bool whole = true;
        if (cx < 0) whole = false, src.left = -cx, cx = 0;
        if (cy < 0) src.top = -cy, cy = 0;
        if (cx + kCell >= w) whole = false, src.right -= cx + kCell - w;
        if (cy + kCell >= h) src.bottom -= cy + kCell - h;
        if (src.empty()) continue;
        if (!whole) {
            draw(i, cx, cy, src);
            continue;
        }
        // The run stops at the end of its row: a field scrolled by map movement may end
        // before the screen's edge.
        const int n = std::min<int>((kRunWidth - cx) / kCell, row_end - i + 1);
        for (int k = 0; k < n; ++k) draw(i + k, cx + kCell * k, cy, src);
        i += n - 1;
    }
}

void draw_by_blits(pf::DdSurface* surface) {
    walk_cells([surface](int i, std::int32_t x, std::int32_t y, const pf::Rect& src) {
        const FieldCell* cell = list.cells[static_cast<std::size_t>(i)];
        if (cell->surface) surf_bltfast(surface, x, y, cell->surface.get(), &src, pf::DDBLTFAST_NOCOLORKEY);
    });
}

// The same pixels copied straight from the tiles into the locked surface; the pixels
// written, counted.
std::int64_t draw_by_rows(const Pixels16& target) {
    std::int64_t written = 0;
    walk_cells([&target, &written](int i, std::int32_t x, std::int32_t y, const pf::Rect& src) {
        const Pixels16& tile = list.tiles[static_cast<std::size_t>(i)];
        const int w = std::min(src.width(), target.width - x), rows = std::min(src.height(), target.height - y);
        if (w > 0 && rows > 0) written += static_cast<std::int64_t>(w) * rows;
        if (w == kCell) {
            // A whole tile row: a copy of fixed size the compiler does in place.
            for (int r = 0; r < rows; ++r) std::memcpy(target.row(y + r) + x, tile.row(src.top + r), kCell * 2);
            return;
        }
        for (int r = 0; r < rows; ++r) std::copy_n(tile.row(src.top + r) + src.left, w, target.row(y + r) + x);
    });
    return written;
}

// Draws the layer from the cache when it fits, else from the tiles, keeping the result
// when it covered the whole area (the cells never overlap, so a count of the pixels
// written tells).
void draw_cached(const Pixels16& target) {
    const pf::Rect area = layer_area(target);
    if (cache_fits(area)) {
        copy_rows(target, cache.pixels.data(), area.width(), area.height(), false);
        last_mark = kept_layer_mark();
        return;
    }
    const std::int64_t written = draw_by_rows(target);
    cache.valid = false;
    if (area.empty() || written != static_cast<std::int64_t>(area.width()) * area.height()) return;
    cache.pixels.resize(static_cast<std::size_t>(area.width()) * area.height());
    copy_rows(target, cache.pixels.data(), area.width(), area.height(), true);
    cache.width = area.width();
    cache.height = area.height();
    cache.origin_x = list.origin_x;
    cache.origin_y = list.origin_y;
    cache.list_serial = list_serial;
    cache.valid = true;
    last_mark = kept_layer_mark();
}

}  // namespace

void maded_build_cell_list() {
    fsize_get(list.width, list.height);
    list.width = std::clamp(list.width, 0, kGridCols);
    list.height = std::clamp(list.height, 0, kGridRows);
    list.offset_x = list.offset_y = 0;
    if (field_model.map_movement.enabled) fchar_scroll_box_use_inner();
    else fchar_scroll_box_use_outer();
    list.count = 0;
    for (int r = 0; r < list.height; ++r)
        for (int c = 0; c < list.width; ++c) {
            const FieldCell* cell = maded_cell(r, c);
            if (cell && cell->used) list.cells[static_cast<std::size_t>(list.count++)] = cell;
        }
    list.direct = take_tile_pixels();
    ++list_serial;
    last_mark = MapLayerMark{};
}

int maded_cell_list_count() { return list.count; }
int maded_map_layer_direct() { return list.direct; }

void maded_free_cell_list() {
    list.count = 0;
    list.direct = 0;
    ++list_serial;
    cache = LayerCache{};
    last_mark = MapLayerMark{};
}

namespace {

// The layer drawn into the surface; with may_put_off, not drawn when the kept layer fits
// (true then, the mark the kept layer's).
bool draw_layer(pf::DdSurface* surface, std::int32_t dx, std::int32_t dy, bool may_put_off) {
    last_mark = MapLayerMark{};
    if (!surface) return false;
    update_origin(dx, dy);
    if (list.direct) {
        if (may_put_off && cache_fits(layer_area(surface->width(), surface->height()))) {
            last_mark = kept_layer_mark();
            return true;
        }
        SurfLock lock(surface);
        if (lock.ok()) {
            draw_cached(lock.view());
            return false;
        }
    }
    draw_by_blits(surface);
    return false;
}

}  // namespace

void field_draw_map_layer(pf::DdSurface* surface, const pf::Rect*, std::int32_t dx, std::int32_t dy) {
    draw_layer(surface, dx, dy, false);
}

bool field_map_layer_draw_or_put_off(pf::DdSurface* surface, std::int32_t dx, std::int32_t dy) {
    return draw_layer(surface, dx, dy, true);
}

void field_draw_map_layer_cells(pf::DdSurface* surface, std::int32_t dx, std::int32_t dy) {
    last_mark = MapLayerMark{};
    if (!surface) return;
    update_origin(dx, dy);
    draw_by_blits(surface);
}

MapLayerMark field_map_layer_mark() { return last_mark; }

Pixels16 field_map_layer_kept_view() {
    if (!last_mark.kept || !cache.valid) return Pixels16{};
    return Pixels16{cache.pixels.data(), cache.width * 2, cache.width, cache.height};
}

bool field_map_layer_put(const Pixels16& target) {
    if (!last_mark.kept || !cache_fits(layer_area(target))) return false;
    copy_rows(target, cache.pixels.data(), cache.width, cache.height, false);
    return true;
}

void maded_map_layer_origin(std::int32_t& x, std::int32_t& y) {
    x = list.origin_x;
    y = list.origin_y;
}
