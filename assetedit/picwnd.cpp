#include "assetedit/picwnd.h"

#include <algorithm>
#include <utility>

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
        if (!src.empty()) p.back->blt_fast(0, 0, p.picture.get(), &src, pf::DDBLTFAST_WAIT);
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
    if (!dialog) return;
    if (wp == pf::SIZE_MINIMIZED && !pf::is_iconic(dialog)) pf::show_window(dialog, pf::SW_MINIMIZE);
    if (wp == pf::SIZE_RESTORED && pf::is_iconic(dialog)) pf::show_window(dialog, pf::SW_RESTORE);
}

bool picwnd_order_band(std::int32_t& left, std::int32_t& top, std::int32_t& right, std::int32_t& bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return left < right && top < bottom;
}
