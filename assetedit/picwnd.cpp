#include "assetedit/picwnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "media/bmp.h"
#include "media/dd.h"
#include "shell/edu.h"

namespace {

constexpr int kScrollLine = 16;  // pixels a scroll-bar line moves

}  // namespace

void picwnd_create_surfaces(const PicWindowParts& p, pf::Hwnd window) {
    p.dd = dd_create(window);
    p.primary = p.dd ? dd_create_primary(p.dd.get()) : nullptr;
    const pf::Point screen = pf::screen_size();
    p.back = p.dd ? dd_create_offscreen(p.dd.get(), screen.x, screen.y) : nullptr;
    p.clipper = p.primary ? dd_create_clipper(window, p.dd.get(), p.primary.get()) : nullptr;
}

void picwnd_release(const PicWindowParts& p) {
    p.picture.reset();
    p.back.reset();
    p.clipper.reset();
    p.primary.reset();
    p.dd.reset();
}

pf::Point picwnd_point(pf::Hwnd window, pf::Lparam lp, int zoom, int scroll_x, int scroll_y) {
    const pf::Point s = pf::client_to_screen(window, {pf::lparam_x(lp), pf::lparam_y(lp)});
    int x = 0, y = 0;
    edu_mouse_to_picture(window, s.x, s.y, &x, &y, zoom);
    return {x + scroll_x, y + scroll_y};
}

void picwnd_paint(pf::Hwnd window, const PicWindowParts& p, int zoom, const pf::Rect* band, std::uint16_t colour) {
    if (!p.back || !p.primary) return;
    pf::show_cursor(false);
    edu_clear_client_area(window, p.back.get());
    if (p.picture) {
        const pf::Rect c = pf::get_client_rect(window);
        const pf::Rect src{p.scroll_x, p.scroll_y, std::min(p.width, p.scroll_x + c.width()),
                           std::min(p.height, p.scroll_y + c.height())};
        // A back surface lost meanwhile is restored and the picture copied once more.
        if (!src.empty() && p.back->blt_fast(0, 0, p.picture.get(), &src, pf::DDBLTFAST_WAIT) != pf::DD_OK) {
            p.back->restore();
            p.back->blt_fast(0, 0, p.picture.get(), &src, pf::DDBLTFAST_WAIT);
        }
    }
    if (band)
        dd_draw_rect(p.back.get(), band->left - p.scroll_x, band->top - p.scroll_y, band->right - p.scroll_x,
                     band->bottom - p.scroll_y, colour);
    edu_blt_to_window(window, p.primary.get(), p.back.get(), zoom);
    pf::show_cursor(true);
}

void picwnd_on_scroll(pf::Hwnd window, std::uint32_t msg, pf::Wparam wp, const PicWindowParts& p, int zoom) {
    if (msg == pf::WM_HSCROLL) p.scroll_x = edu_on_hscroll(window, wp, kScrollLine, p.extent_x, zoom);
    else p.scroll_y = edu_on_vscroll(window, wp, kScrollLine, p.extent_y, zoom);
    edu_send_paint(window);
}

void picwnd_on_size(pf::Hwnd window, pf::Wparam wp, const PicWindowParts& p, int zoom, pf::Hwnd dialog) {
    edu_setup_hscroll(window, p.extent_x, zoom);
    edu_setup_vscroll(window, p.extent_y, zoom);
    edu_size_with(dialog, wp);
    // The main strip sends its own minimise and restore here: the window follows too.
    edu_size_with(window, wp);
}

bool picwnd_order_band(std::int32_t& left, std::int32_t& top, std::int32_t& right, std::int32_t& bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return left < right && top < bottom;
}

void picwnd_init(PicWindow& p, pf::Hwnd window) {
    p.window = window;
    picwnd_create_surfaces(p.parts(), window);
    p.band = {MOTION_NO_RECT, MOTION_NO_RECT, MOTION_NO_RECT, MOTION_NO_RECT};
    p.scroll_x = p.scroll_y = p.extent_x = p.extent_y = 0;
    p.picture.reset();
    p.width = p.height = 0;
    p.ready = 1;
    edu_send_paint(window);
}

void picwnd_close(PicWindow& p) {
    p.ready = 0;
    picwnd_release(p.parts());
    p.window = 0;
}

int picwnd_set_picture(PicWindow& p, const char* path) {
    if (!p.dd) return 0;
    pf::SurfaceRef pic = bmp_load_surface(p.dd.get(), path);
    if (!pic) return 0;
    p.band = {MOTION_NO_RECT, MOTION_NO_RECT, MOTION_NO_RECT, MOTION_NO_RECT};
    p.scroll_x = p.scroll_y = 0;
    p.picture = std::move(pic);
    p.width = p.picture->width();
    p.height = p.picture->height();
    p.extent_x = p.width + p.width / 5;
    p.extent_y = p.height + p.height / 5;
    if (p.window) {
        edu_setup_hscroll(p.window, p.extent_x, 1);
        edu_setup_vscroll(p.window, p.extent_y, 1);
        edu_send_paint(p.window);
    }
    return 1;
}

void picwnd_paint_state(PicWindow& p) {
    if (!p.ready || !p.window) return;
    const pf::Rect band{p.band[0], p.band[1], p.band[2], p.band[3]};
    picwnd_paint(p.window, p.parts(), 1, p.band[0] != MOTION_NO_RECT ? &band : nullptr, std_colours[kStdYellow]);
}

namespace {

// The picture pixel under a mouse message, with the scroll; a point left of or above the
// window counts as 0.
pf::Point band_point(const PicWindow& p, pf::Lparam lp) {
    const pf::Point q = picwnd_point(p.window, lp, 1, p.scroll_x, p.scroll_y);
    return {std::max(q.x, 0), std::max(q.y, 0)};
}

// Holds the band's second corner within the window's band limit of its first.
void limit_band(PicWindow& p) {
    if (p.band_limit <= 0) return;
    auto& b = p.band;
    const int span = p.band_limit - 1;
    if (std::abs(b[2] - b[0]) > p.band_limit) b[2] = b[0] < b[2] ? b[0] + span : b[0] - span;
    if (std::abs(b[3] - b[1]) > p.band_limit) b[3] = b[1] < b[3] ? b[1] + span : b[1] - span;
}

}  // namespace

bool picwnd_band_mouse(PicWindow& p, std::uint32_t msg, pf::Lparam lp, int (*cut)()) {
    auto& b = p.band;
    switch (msg) {
        case pf::WM_LBUTTONDOWN: {
            const pf::Point q = band_point(p, lp);
            p.dragging = 1;
            b = {q.x, q.y, q.x, q.y};
            pf::set_capture(p.window);
            return true;
        }
        case pf::WM_MOUSEMOVE:
            if (p.dragging) {
                const pf::Point q = band_point(p, lp);
                b[2] = q.x;
                b[3] = q.y;
                limit_band(p);
                edu_send_paint(p.window);
            }
            return true;
        case pf::WM_LBUTTONUP: {
            if (!p.dragging) return true;
            p.dragging = 0;
            pf::release_capture();
            const pf::Point q = band_point(p, lp);
            b[2] = q.x;
            b[3] = q.y;
            limit_band(p);
            if (picwnd_order_band(b[0], b[1], b[2], b[3]) && cut) cut();
            else b[0] = MOTION_NO_RECT;
            if (p.window) edu_send_paint(p.window);
            return true;
        }
        default:
            return false;
    }
}

pf::SurfaceRef picwnd_cut_band(PicWindow& p, int* w, int* h) {
    auto& b = p.band;
    auto none = [&]() -> pf::SurfaceRef {
        b[0] = MOTION_NO_RECT;
        return nullptr;
    };
    if (!p.picture || b[0] == MOTION_NO_RECT || b[0] == b[2] || b[1] == b[3] || b[0] >= p.width || b[1] >= p.height)
        return none();
    b[0] = std::max(b[0], 0);
    b[1] = std::max(b[1], 0);
    b[2] = std::min(b[2], p.width - 1);
    b[3] = std::min(b[3], p.height - 1);
    std::int32_t sw = 0, sh = 0, pitch = 0;
    const std::uint16_t* bits = dd_surface_bits_layout(p.picture.get(), sw, sh, pitch);
    pf::Rect r{b[0], b[1], b[2], b[3]};
    if (!bits || !edu_trim_rect_to_pixels(bits, pitch / 2, 0, &r)) return none();
    b = {r.left, r.top, r.right, r.bottom};
    if (r.left == r.right || r.top == r.bottom) return none();
    const int cw = r.right - r.left + 1, ch = r.bottom - r.top + 1;
    pf::SurfaceRef piece = dd_create_offscreen(p.dd.get(), cw, ch);
    if (!piece) return none();
    const pf::Rect src{r.left, r.top, r.right + 1, r.bottom + 1};
    piece->blt_fast(0, 0, p.picture.get(), &src, pf::DDBLTFAST_WAIT);
    *w = cw;
    *h = ch;
    return piece;
}

std::vector<std::uint16_t> picwnd_surface_pixels(pf::DdSurface* s, int w, int h) {
    std::int32_t sw = 0, sh = 0, pitch = 0;
    const std::uint16_t* bits = s ? dd_surface_bits_layout(s, sw, sh, pitch) : nullptr;
    if (!bits || sw < w || sh < h || w <= 0 || h <= 0) return {};
    std::vector<std::uint16_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const auto* row = reinterpret_cast<const std::uint8_t*>(bits);
    for (int y = 0; y < h; ++y, row += pitch)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w), row,
                    static_cast<std::size_t>(w) * 2);
    return out;
}

pf::DdDisplay* picwnd_editor_display(pf::DisplayRef& dd) {
    if (dd) return dd.get();
    pf::DisplayRef own;
    if (pf::dd_create(pf::DdDevice::default_device, nullptr, &own) != pf::DD_OK || !own) return nullptr;
    own->set_cooperative_level(0, pf::DDSCL_NORMAL);
    dd = own;
    return own.get();
}

void picwnd_blit_clipped(pf::DdSurface* work, pf::DdSurface* pic, int x, int y, int w, int h) {
    if (!work || !pic) return;
    pf::Rect src{0, 0, w, h};
    if (x < 0) src.left = -x;
    if (y < 0) src.top = -y;
    if (x + w > work->width()) src.right = work->width() - x;
    if (y + h > work->height()) src.bottom = work->height() - y;
    if (src.empty()) return;
    work->blt_fast(std::max(x, 0), std::max(y, 0), pic, &src, pf::DDBLTFAST_SRCCOLORKEY | pf::DDBLTFAST_WAIT);
}

bool picwnd_common_message(PicWindow& p, pf::Hwnd dialog, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp,
                           int (*cut)(), void (*load)()) {
    const pf::Hwnd h = p.window;
    switch (msg) {
        case pf::WM_PAINT:
            picwnd_paint_state(p);
            if (h) pf::validate_window(h);
            return true;
        case pf::WM_HSCROLL:
        case pf::WM_VSCROLL:
            picwnd_on_scroll(h, msg, wp, p.parts(), 1);
            return true;
        case pf::WM_LBUTTONDOWN:
        case pf::WM_MOUSEMOVE:
        case pf::WM_LBUTTONUP:
            return picwnd_band_mouse(p, msg, lp, cut);
        case pf::WM_COMMAND:
            if (pf::loword(wp) == 40059 && load) load();
            else if (pf::loword(wp) == 40060 && h) pf::send_message(h, pf::WM_CLOSE, 0, 0);
            return true;
        case pf::WM_SIZE:
            picwnd_on_size(h, wp, p.parts(), 1, dialog);
            if (p.ready) edu_send_paint(h);
            return true;
        default:
            return false;
    }
}

int picwnd_run_editor(PicWindow& p, pf::Hwnd window, int dialog_id, pf::DlgProc proc) {
    if (!window) return 0;
    picwnd_init(p, window);
    pf::dialog_box(dialog_id, 0, proc);
    return 1;
}

void picwnd_dialog_on_size(pf::Hwnd dialog, pf::Wparam wp, pf::Hwnd picture) {
    edu_size_with(dialog, wp);
    edu_size_with(picture, wp);
}
