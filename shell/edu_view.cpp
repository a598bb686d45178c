// Picture-window geometry, scroll bars, blits to windows, the 555 fix, the field grid and
// pixel scans.
#include <algorithm>
#include <vector>

#include "media/dd.h"
#include "media/surf.h"
#include "platform/ctl.h"
#include "platform/wnd.h"
#include "shell/edu.h"
#include "shell/toolbar.h"

namespace {

int default_toolbox_width() { return 0; }
int default_fsize(int*, int*) { return 0; }

int toolbox_width() {
    auto f = edu_field_hooks().toolbox_get_width;
    return f ? f() : default_toolbox_width();
}

pf::Rect measured_window_rect(pf::Hwnd window) {
    auto f = edu_field_hooks().maded_get_window_rect;
    return f ? f(window) : pf::get_window_rect(window);
}

int zoom_or_one(int zoom) { return zoom > 0 ? zoom : 1; }

// Picture pixels under a screen point of a picture window, before scrolling.
pf::Point picture_point(pf::Hwnd window, int sx, int sy, int zoom) {
    const pf::Rect r = pf::get_window_rect(window);
    zoom = zoom_or_one(zoom);
    return {(sx - r.left - kPictureClientDx) / zoom, (sy - r.top - kPictureClientDy) / zoom};
}

// The field view's origin on the screen: the field window's client left edge and the
// field toolbar's bottom edge (the client top while there is no toolbar).
pf::Point field_origin(pf::Hwnd field) {
    const pf::Point client = pf::client_to_screen(field, pf::Point{0, 0});
    const pf::Hwnd bar = toolbar_get_field();
    const int top = bar ? pf::get_window_rect(bar).bottom : client.y;
    return {client.x, top};
}

pf::Point field_point(pf::Hwnd field, int zoom, int scroll_x, int scroll_y, int sx, int sy) {
    const pf::Point o = field_origin(field);
    zoom = zoom_or_one(zoom);
    return {(sx - o.x) / zoom + scroll_x, (sy - o.y) / zoom + scroll_y};
}

void setup_scroll(pf::Hwnd window, int bar, int extent, int zoom, int client_extent) {
    if (extent <= 0) {
        pf::show_scroll_bar(window, bar, false);
        return;
    }
    const int range = extent * zoom_or_one(zoom);
    pf::show_scroll_bar(window, bar, true);
    pf::set_scroll_range(window, bar, 0, range, false);
    pf::set_scroll_page(window, bar, std::min(range, client_extent), true);
}

// The scroll rule shared by both bars; last_thumb_code is the highest request code that
// takes the thumb position (5 for the horizontal bar, 7 for the vertical one).
int on_scroll(pf::Hwnd window, int bar, pf::Wparam wp, int page_step, int extent, int zoom, int client_extent,
              int last_thumb_code) {
    int pos = pf::get_scroll_pos(window, bar);
    const int code = pf::loword(wp);
    const int zoomed = extent * zoom_or_one(zoom);
    if (zoomed > client_extent) {
        if (code == pf::SB_LINEUP) pos -= 1;
        else if (code == pf::SB_LINEDOWN) pos += 1;
        else if (code == pf::SB_PAGEUP) pos -= page_step;
        else if (code == pf::SB_PAGEDOWN) pos += page_step;
        else if (code >= pf::SB_THUMBPOSITION && code <= last_thumb_code) pos = pf::hiword(wp);
    } else if (code == pf::SB_LINEUP) {
        pos -= 1;
    } else if (code == pf::SB_LINEDOWN) {
        pos += 1;
    }
    const int m = zoomed - client_extent;
    if (pos < 0) pos = 0;
    if (m > 0 && pos > m) pos = m;
    pf::set_scroll_pos(window, bar, pos, true);
    return pos;
}

// Grows one extent (zoomed pixels) so that coord plus 32 cells fits; true when it grew.
bool grow_extent(int* extent, int coord, int zoom) {
    const int z = zoom_or_one(zoom);
    const int zoomed = *extent * z;
    const int need = (MAP_CELL_W * 32 + coord) * z;
    if (coord * z >= 0 && zoomed < need) {
        *extent = need / z;
        return true;
    }
    return false;
}

pf::DdResult blt_with_retry(pf::DdSurface* dst, const pf::Rect* dst_rect, pf::DdSurface* src, const pf::Rect* src_rect) {
    pf::DdResult r = dst->blt(dst_rect, src, src_rect, pf::DDBLT_WAIT, nullptr);
    if (r != pf::DD_OK) {
        dst->restore();
        r = dst->blt(dst_rect, src, src_rect, pf::DDBLT_WAIT, nullptr);
    }
    return r;
}

// A source rectangle cut to the surface, so that a window larger than the picture shows
// what there is instead of failing the blit.
pf::Rect cut_to_surface(pf::Rect r, const pf::DdSurface* s) {
    r.right = std::min(r.right, s->width());
    r.bottom = std::min(r.bottom, s->height());
    return r;
}

}  // namespace

EduFieldHooks& edu_field_hooks() {
    static EduFieldHooks hooks;
    return hooks;
}

void edu_snap_to_cell(int x, int y, int* out_x, int* out_y) {
    *out_x = (x / MAP_CELL_W) * MAP_CELL_W;
    *out_y = (y / MAP_CELL_H) * MAP_CELL_H;
}

void edu_mouse_to_picture(pf::Hwnd window, int sx, int sy, int* out_x, int* out_y, int zoom) {
    const pf::Point p = picture_point(window, sx, sy, zoom);
    *out_x = p.x;
    *out_y = p.y;
}

void edu_mouse_to_cell(pf::Hwnd window, int zoom, int scroll_x, int scroll_y, int sx, int sy, int* row, int* col) {
    const pf::Point p = picture_point(window, sx, sy, zoom);
    *row = (p.y + scroll_y) / MAP_CELL_H;
    *col = (p.x + scroll_x) / MAP_CELL_W;
}

void edu_mouse_to_cell_px(pf::Hwnd window, int zoom, int scroll_x, int scroll_y, int sx, int sy, int* out_y,
                          int* out_x) {
    const pf::Point p = picture_point(window, sx, sy, zoom);
    edu_snap_to_cell(p.x + scroll_x, p.y + scroll_y, out_x, out_y);
}

void edu_mouse_to_cell_rel(pf::Hwnd window, int zoom, int scroll_x, int scroll_y, int sx, int sy, int* out_y,
                           int* out_x) {
    edu_mouse_to_cell_px(window, zoom, scroll_x, scroll_y, sx, sy, out_y, out_x);
    *out_x -= scroll_x;
    *out_y -= scroll_y;
}

void edu_field_mouse_to_cell(pf::Hwnd field, int zoom, int scroll_x, int scroll_y, int sx, int sy, int* row,
                             int* col) {
    const pf::Point p = field_point(field, zoom, scroll_x, scroll_y, sx, sy);
    *row = p.y / MAP_CELL_H;
    *col = p.x / MAP_CELL_W;
}

void edu_field_mouse_to_px(pf::Hwnd field, int zoom, int scroll_x, int scroll_y, int sx, int sy, int* out_x,
                           int* out_y) {
    const pf::Point p = field_point(field, zoom, scroll_x, scroll_y, sx, sy);
    *out_x = p.x;
    *out_y = p.y;
}

void edu_setup_vscroll(pf::Hwnd window, int extent, int zoom) {
    setup_scroll(window, pf::SB_VERT, extent, zoom, pf::get_client_rect(window).height());
}

void edu_setup_hscroll(pf::Hwnd window, int extent, int zoom) {
    setup_scroll(window, pf::SB_HORZ, extent, zoom, pf::get_client_rect(window).width());
}

int edu_on_vscroll(pf::Hwnd window, pf::Wparam wp, int page_step, int extent, int zoom) {
    return on_scroll(window, pf::SB_VERT, wp, page_step, extent, zoom, pf::get_client_rect(window).height(),
                     pf::SB_BOTTOM);
}

int edu_on_hscroll(pf::Hwnd window, pf::Wparam wp, int page_step, int extent, int zoom) {
    return on_scroll(window, pf::SB_HORZ, wp, page_step, extent, zoom, pf::get_client_rect(window).width(),
                     pf::SB_THUMBTRACK);
}

void edu_set_vscroll_pos(pf::Hwnd window, int pos) { pf::set_scroll_pos(window, pf::SB_VERT, pos, true); }

void edu_set_hscroll_pos(pf::Hwnd window, int pos) { pf::set_scroll_pos(window, pf::SB_HORZ, pos, true); }

void edu_extend_extent(pf::Hwnd /*window*/, int* width, int* height, int x, int y, int zoom) {
    grow_extent(width, x, zoom);
    grow_extent(height, y, zoom);
}

void edu_extend_scroll(pf::Hwnd window, int* width, int* height, int x, int y, int zoom) {
    const int z = zoom_or_one(zoom);
    if (grow_extent(width, x, zoom)) edu_setup_hscroll(window, *width * z, 1);
    if (grow_extent(height, y, zoom)) edu_setup_vscroll(window, *height * z, 1);
}

void edu_fix_surface_555(pf::DdSurface* surface) {
    if (!surface || display_pixel_format == 565) return;
    SurfLock lock(surface);
    if (!lock.ok()) return;
    const Pixels16& v = lock.view();
    for (int y = 0; y < v.height; ++y) {
        std::uint16_t* row = v.row(y);
        for (int x = 0; x < v.width; ++x) {
            const std::uint16_t p = row[x];
            if (p != 0) row[x] = static_cast<std::uint16_t>(((p >> 6) << 5) | (p & 0x1F));
        }
    }
}

void edu_blt_to_window(pf::Hwnd window, pf::DdSurface* primary, pf::DdSurface* picture, int zoom) {
    if (!primary || !picture) return;
    const int z = zoom_or_one(zoom);
    const pf::Rect wr = pf::get_window_rect(window);
    const pf::Rect cr = pf::get_client_rect(window);
    const int left = wr.left + kPictureClientDx, top = wr.top + kPictureClientDy;
    pf::Rect dst{left, top, left + cr.width(), top + cr.height()};
    pf::Rect src = cut_to_surface(pf::Rect{0, 0, cr.width() / z, cr.height() / z}, picture);
    if (src.empty()) return;
    // A picture smaller than the window fills only its own magnified part.
    dst.right = dst.left + src.width() * z;
    dst.bottom = dst.top + src.height() * z;
    edu_fix_surface_555(picture);
    blt_with_retry(primary, &dst, picture, &src);
}

void edu_blt_field_view(pf::Hwnd field, pf::Hwnd status_bar, pf::DdSurface* primary, pf::DdSurface* view, int zoom) {
    if (!primary || !view) return;
    const pf::Rect cr = pf::get_client_rect(field);
    if (cr.height() - pf::get_client_rect(status_bar).height() - 2 < 1) return;
    const int z = zoom_or_one(zoom);
    const pf::Point o = field_origin(field);
    const int status_top = measured_window_rect(status_bar).top;
    const int tool_w = toolbox_width();
    pf::Rect dst{o.x, o.y, o.x + cr.width() - tool_w, status_top - 1};
    pf::Rect src = cut_to_surface(pf::Rect{0, 0, (cr.width() - tool_w) / z, (status_top - 1 - o.y) / z}, view);
    if (dst.empty() || src.empty()) return;
    dst.right = std::min(dst.right, dst.left + src.width() * z);
    dst.bottom = std::min(dst.bottom, dst.top + src.height() * z);
    edu_fix_surface_555(view);
    blt_with_retry(primary, &dst, view, &src);
}

pf::DdResult edu_blt_fixed(pf::DdSurface* dst, const pf::Rect* dst_rect, pf::DdSurface* src, const pf::Rect* src_rect) {
    if (!dst || !src) return pf::DDERR_INVALIDPARAMS;
    edu_fix_surface_555(src);
    return blt_with_retry(dst, dst_rect, src, src_rect);
}

pf::DdResult edu_blt_fast_fixed(pf::DdSurface* dst, pf::DdSurface* src) {
    if (!dst || !src) return pf::DDERR_INVALIDPARAMS;
    edu_fix_surface_555(src);
    return dst->blt_fast(0, 0, src, nullptr, pf::DDBLTFAST_WAIT);
}

void edu_clear_client_area(pf::Hwnd window, pf::DdSurface* surface) {
    const pf::Rect cr = pf::get_client_rect(window);
    dd_clear_rect(surface, pf::Rect{0, 0, cr.width(), cr.height()});
}

void edu_draw_field_grid(pf::Hwnd /*window*/, int scroll_x, int scroll_y, pf::DdSurface* surface) {
    int w = 0, h = 0;
    auto f = edu_field_hooks().fsize_get;
    if (!surface || !(f ? f(&w, &h) : default_fsize(&w, &h))) return;
    const int x0 = -scroll_x, y0 = -scroll_y;
    const int right = x0 + w * MAP_CELL_W, bottom = y0 + h * MAP_CELL_H;
    const std::uint16_t grey = dd_rgb16(150, 150, 150);
    for (int y = y0; y <= bottom; y += MAP_CELL_H)
        if (y >= 0) dd_hline(surface, y, x0, right, grey);
    for (int x = x0; x <= right; x += MAP_CELL_W)
        if (x >= 0) dd_vline(surface, x, y0, bottom, grey);
}

int edu_row_has_pixel(int row, int from_col, int to_col, const std::uint16_t* pixels, int pitch) {
    const std::uint16_t* r = pixels + static_cast<std::ptrdiff_t>(row) * pitch;
    for (int x = from_col; x <= to_col; ++x)
        if (r[x] != 0) return 1;
    return 0;
}

int edu_col_has_pixel(int col, int from_row, int to_row, const std::uint16_t* pixels, int pitch) {
    for (int y = from_row; y <= to_row; ++y)
        if (pixels[static_cast<std::ptrdiff_t>(y) * pitch + col] != 0) return 1;
    return 0;
}

int edu_trim_rect_to_pixels(const std::uint16_t* pixels, int pitch, int /*ignored*/, pf::Rect* r) {
    if (!pixels || !r) return 0;
    pf::Rect t = *r;
    while (t.top <= t.bottom && !edu_row_has_pixel(t.top, t.left, t.right, pixels, pitch)) ++t.top;
    if (t.top > t.bottom) return 0;
    while (!edu_row_has_pixel(t.bottom, t.left, t.right, pixels, pitch)) --t.bottom;
    while (t.left <= t.right && !edu_col_has_pixel(t.left, t.top, t.bottom, pixels, pitch)) ++t.left;
    if (t.left > t.right) return 0;
    while (!edu_col_has_pixel(t.right, t.top, t.bottom, pixels, pitch)) --t.right;
    *r = t;
    return 1;
}

int edu_read_surface_rows(std::FILE* file, pf::DdSurface* surface) {
    if (!file || !surface) return 0;
    SurfLock lock(surface);
    if (!lock.ok()) return 0;
    const Pixels16& v = lock.view();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(v.width) * 2);
    for (int y = 0; y < v.height; ++y) {
        if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return 0;
        std::uint16_t* row = v.row(y);
        for (int x = 0; x < v.width; ++x)
            row[x] = static_cast<std::uint16_t>(bytes[2 * x] | (bytes[2 * x + 1] << 8));
    }
    return 1;
}

int edu_write_surface_rows(std::FILE* file, pf::DdSurface* surface) {
    if (!file || !surface) return 0;
    SurfLock lock(surface);
    if (!lock.ok()) return 0;
    const Pixels16& v = lock.view();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(v.width) * 2);
    for (int y = 0; y < v.height; ++y) {
        const std::uint16_t* row = v.row(y);
        for (int x = 0; x < v.width; ++x) {
            bytes[2 * x] = static_cast<unsigned char>(row[x] & 0xFF);
            bytes[2 * x + 1] = static_cast<unsigned char>(row[x] >> 8);
        }
        if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) return 0;
    }
    return 1;
}

std::uint16_t edu_pack_color16(std::uint32_t colour) {
    const std::uint32_t r = (colour >> 11) & 0x1F, g = (colour >> 5) & 0x3F, b = colour & 0x1F;
    return static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
}
