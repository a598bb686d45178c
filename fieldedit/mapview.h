// Drawing shared by the map source and map combination windows: tiles put opaque into
// the back surface at 1:1, the cell grid, and the pointer's sheet point.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/ddraw.h"
#include "shell/edu.h"
#include "platform/types.h"

// Puts 16 x 16 pixels opaque at (x, y) of the surface, clipped at every edge.
void mapview_put_tile(pf::DdSurface* surface, const std::uint16_t* pixels, int x, int y);
// Grey lines along every cell boundary of a view scrolled to (view_x, view_y) over
// width x height pixels.
void mapview_draw_grid(pf::DdSurface* surface, int width, int height, int view_x, int view_y);
// A client point (message coordinates) of a picture window as picture pixels at the zoom,
// plus the view offset.
pf::Point mapview_point(pf::Hwnd window, pf::Lparam lp, int zoom, int view_x, int view_y);

// The window's drawing objects: the display, its primary surface, a back surface as large
// as the screen and the clipper; each is made only when the one before it was, so a
// failure leaves the rest null.
struct MapViewSurfaces {
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::SurfaceRef back;
    pf::ClipperRef clipper;
};
MapViewSurfaces mapview_make_surfaces(pf::Hwnd window);
// A zoom command of a menu whose four zoom commands (for 1, 2, 4 and 8) are given: checks
// it, unchecks the other three, sets zoom, repaints and sends WM_SIZE (wParam 0).
void mapview_set_zoom(pf::Hwnd window, const std::array<int, 4>& commands, int command, int* zoom);
// Checks the command and unchecks the other three, nothing more.
void mapview_check_zoom(pf::Hwnd window, const std::array<int, 4>& commands, int command);

// 1 when the used item (a sheet cell or a placed tile, 16 x 16 at x, y) has its centre
// inside r, edges included.
template <class Item>
bool mapview_centre_in(const Item& item, const pf::Rect& r) {
    return item.used && edu_box_has_point(r.left, r.top, r.right, r.bottom, item.x + 8, item.y + 8);
}
// The bounding box of the used items whose centre lies in band (right and bottom
// exclusive); an empty rectangle when there is none.
template <class Items>
pf::Rect mapview_shrink_band(const Items& items, const pf::Rect& band) {
    pf::Rect box{};
    bool any = false;
    for (const auto& it : items) {
        if (!mapview_centre_in(it, band)) continue;
        box = any ? pf::Rect{std::min(box.left, it.x), std::min(box.top, it.y), std::max(box.right, it.x + 16),
                             std::max(box.bottom, it.y + 16)}
                  : pf::Rect{it.x, it.y, it.x + 16, it.y + 16};
        any = true;
    }
    return box;
}
