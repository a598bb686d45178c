#include "runtime/maplayer.h"

#include <algorithm>
#include <array>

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
    int count = 0;
    std::int32_t width = 0, height = 0;  // cells
    std::int32_t offset_x = 0, offset_y = 0;
    std::int32_t origin_x = 0, origin_y = 0;
    pf::SurfaceRef picture;  // the whole field composed, or null
};
CellList list;

// Composes every listed cell into one picture of the field; null when no surface can be
// had or a cell cannot be copied.
pf::SurfaceRef compose_field() {
    pf::DdDisplay* dd = field_get_ddraw();
    if (!dd || list.count == 0) return nullptr;
    pf::SurfaceRef picture = surf_create_sysmem(dd, list.width * kCell, list.height * kCell);
    if (!picture) return nullptr;
    surf_clear(picture.get());
    for (int i = 0; i < list.count; ++i) {
        const FieldCell* c = list.cells[static_cast<std::size_t>(i)];
        if (!c->surface) continue;
        if (!surf_bltfast(picture.get(), c->x, c->y, c->surface.get(), nullptr, pf::DDBLTFAST_NOCOLORKEY))
            return nullptr;
    }
    return picture;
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

void blit_cell(pf::DdSurface* surface, const FieldCell* cell, std::int32_t x, std::int32_t y, const pf::Rect& src) {
    if (cell->surface && !src.empty()) surf_bltfast(surface, x, y, cell->surface.get(), &src, pf::DDBLTFAST_NOCOLORKEY);
}

// The walk over the cell list: rows and runs outside the viewport skipped by index
// arithmetic, a visible row's whole cells drawn as one run.
void draw_cells(pf::DdSurface* surface) {
    const std::int32_t w = depth_viewport_width(), h = depth_viewport_height();
    const int W = std::max(1, list.width);
    if (list.count != list.width * list.height) {
        // The index arithmetic needs whole rows (a loaded field uses every cell); a grid
        // with unused cells is drawn by testing each cell.
        for (int i = 0; i < list.count; ++i) {
            const FieldCell* cell = list.cells[static_cast<std::size_t>(i)];
            const pf::Rect at{cell->x - list.origin_x, cell->y - list.origin_y, 0, 0};
            pf::Rect dst{at.left, at.top, at.left + kCell, at.top + kCell};
            const pf::Rect vis = pf::rect_intersect(dst, pf::Rect{0, 0, w, h});
            if (vis.empty()) continue;
            blit_cell(surface, cell, vis.left, vis.top,
                      {vis.left - at.left, vis.top - at.top, vis.right - at.left, vis.bottom - at.top});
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
        if (!whole) {
            blit_cell(surface, cell, cx, cy, src);
            continue;
        }
        // The run stops at the end of its row: a field scrolled by map movement may end
        // before the screen's edge.
        const int n = std::min<int>((kRunWidth - cx) / kCell, row_end - i + 1);
        for (int k = 0; k < n; ++k) blit_cell(surface, list.cells[static_cast<std::size_t>(i + k)], cx + kCell * k, cy, src);
        i += n - 1;
    }
}

void draw_picture(pf::DdSurface* surface) {
    const std::int32_t w = depth_viewport_width(), h = depth_viewport_height();
    const pf::Rect field{0, 0, list.picture->width(), list.picture->height()};
    const pf::Rect seen{list.origin_x, list.origin_y, list.origin_x + w, list.origin_y + h};
    const pf::Rect src = pf::rect_intersect(field, seen);
    if (src.empty()) return;
    surf_bltfast(surface, src.left - list.origin_x, src.top - list.origin_y, list.picture.get(), &src,
                 pf::DDBLTFAST_NOCOLORKEY);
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
    list.picture.reset();
    list.picture = compose_field();
}

int maded_cell_list_count() { return list.count; }
int maded_map_layer_cached() { return list.picture ? 1 : 0; }

void maded_free_cell_list() {
    list.picture.reset();
    list.count = 0;
}

void field_draw_map_layer(pf::DdSurface* surface, const pf::Rect*, std::int32_t dx, std::int32_t dy) {
    if (!surface) return;
    update_origin(dx, dy);
    if (list.picture) draw_picture(surface);
    else draw_cells(surface);
}

void field_draw_map_layer_cells(pf::DdSurface* surface, std::int32_t dx, std::int32_t dy) {
    if (!surface) return;
    update_origin(dx, dy);
    draw_cells(surface);
}

void maded_map_layer_origin(std::int32_t& x, std::int32_t& y) {
    x = list.origin_x;
    y = list.origin_y;
}
