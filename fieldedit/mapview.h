// Drawing shared by the map source and map combination windows: tiles put opaque into
// the back surface at 1:1, the cell grid, and the pointer's sheet point.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"

// Puts 16 x 16 pixels opaque at (x, y) of the surface, clipped at every edge.
void mapview_put_tile(pf::DdSurface* surface, const std::uint16_t* pixels, int x, int y);
// Grey lines along every cell boundary of a view scrolled to (view_x, view_y) over
// width x height pixels.
void mapview_draw_grid(pf::DdSurface* surface, int width, int height, int view_x, int view_y);
// A client point (message coordinates) of a picture window as picture pixels at the zoom,
// plus the view offset.
pf::Point mapview_point(pf::Hwnd window, pf::Lparam lp, int zoom, int view_x, int view_y);
