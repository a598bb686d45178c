#include "fieldedit/mapview.h"

#include <algorithm>

#include "media/dd.h"
#include "media/pixels16.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "shell/edu.h"

void mapview_put_tile(pf::DdSurface* surface, const std::uint16_t* pixels, int x, int y) {
    Pixels16 v;
    if (!surface || !pixels || !dd_surface_view(surface, v)) return;
    const int x0 = std::max(0, -x), y0 = std::max(0, -y);
    const int x1 = std::min(16, v.width - x), y1 = std::min(16, v.height - y);
    for (int row = y0; row < y1; ++row)
        for (int col = x0; col < x1; ++col) v.row(y + row)[x + col] = pixels[row * 16 + col];
}

void mapview_draw_grid(pf::DdSurface* surface, int width, int height, int view_x, int view_y) {
    const std::uint16_t grey = dd_rgb16(100, 100, 100);
    for (int y = (16 - view_y % 16) % 16; y < height; y += 16) dd_hline(surface, y, 0, width - 1, grey);
    for (int x = (16 - view_x % 16) % 16; x < width; x += 16) dd_vline(surface, x, 0, height - 1, grey);
}

pf::Point mapview_point(pf::Hwnd window, pf::Lparam lp, int zoom, int view_x, int view_y) {
    const pf::Point s = pf::client_to_screen(window, {pf::lparam_x(lp), pf::lparam_y(lp)});
    int x = 0, y = 0;
    edu_mouse_to_picture(window, s.x, s.y, &x, &y, zoom);
    // A captured pointer outside the window gives no negative sheet point.
    return {std::max(0, x + view_x), std::max(0, y + view_y)};
}

MapViewSurfaces mapview_make_surfaces(pf::Hwnd window) {
    MapViewSurfaces v;
    v.dd = dd_create(window);
    v.primary = v.dd ? dd_create_primary(v.dd.get()) : nullptr;
    const pf::Point screen = pf::screen_size();
    v.back = v.primary ? dd_create_offscreen(v.dd.get(), screen.x, screen.y) : nullptr;
    v.clipper = v.back ? dd_create_clipper(window, v.dd.get(), v.primary.get()) : nullptr;
    return v;
}

void mapview_check_zoom(pf::Hwnd window, const std::array<int, 4>& commands, int command) {
    for (int c : commands) {
        if (c == command) edu_check_menu(window, c);
        else edu_uncheck_menu(window, c);
    }
}

void mapview_set_zoom(pf::Hwnd window, const std::array<int, 4>& commands, int command, int* zoom) {
    static constexpr int kZooms[] = {1, 2, 4, 8};
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (commands[i] == command) *zoom = kZooms[i];
    mapview_check_zoom(window, commands, command);
    edu_send_paint(window);
    pf::send_message(window, pf::WM_SIZE, 0, 0);
}
