#include "spritetool/st_surf.h"

#include <algorithm>
#include <utility>

#include "media/msg.h"
#include "media/surf.h"
#include "platform/gdi.h"

std::int32_t st_display_format = 565;


namespace {

pf::SurfaceRef create_offscreen(pf::DdDisplay* dd, int width, int height, std::uint32_t memory) {
    pf::SurfaceDesc desc;
    desc.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT;
    desc.caps = pf::DDSCAPS_OFFSCREENPLAIN | memory;
    desc.width = width;
    desc.height = height;
    pf::SurfaceRef s;
    if (dd->create_surface(desc, &s) == pf::DD_OK && s) return s;
    return nullptr;
}

// Clears a new surface and gives it the transparent key 0.
pf::SurfaceRef prepare(pf::SurfaceRef s) {
    if (!s) return nullptr;
    surf_clear(s.get());
    const pf::ColorKey key{0, 0};
    if (s->set_color_key(pf::DDCKEY_SRCBLT, &key) != pf::DD_OK) msg_show("not keycolor");
    return s;
}

// Tries the blit, and once more after restoring the destination.
int blit_with_restore(pf::DdSurface* dest, const pf::Rect* dest_rect, pf::DdSurface* source,
                      const pf::Rect* source_rect) {
    if (dest->blt(dest_rect, source, source_rect, pf::DDBLT_WAIT, nullptr) == pf::DD_OK) return 1;
    dest->restore();
    return dest->blt(dest_rect, source, source_rect, pf::DDBLT_WAIT, nullptr) == pf::DD_OK ? 1 : 0;
}

}  // namespace

pf::SurfaceRef st_create_surface(pf::DdDisplay* dd, int width, int height) {
    if (!dd) return nullptr;
    pf::SurfaceRef s = create_offscreen(dd, width, height, pf::DDSCAPS_VIDEOMEMORY);
    if (!s) s = create_offscreen(dd, width, height, pf::DDSCAPS_SYSTEMMEMORY);
    return prepare(std::move(s));
}

pf::SurfaceRef st_create_surface_sys(pf::DdDisplay* dd, int width, int height) {
    if (!dd) return nullptr;
    pf::SurfaceRef s = create_offscreen(dd, width, height, pf::DDSCAPS_SYSTEMMEMORY);
    if (!s) s = create_offscreen(dd, width, height, pf::DDSCAPS_SYSTEMMEMORY);
    return prepare(std::move(s));
}

int st_surface_size(pf::DdSurface* surface, std::int32_t& width, std::int32_t& height) {
    if (!surface) return 0;
    width = surface->width();
    height = surface->height();
    return 1;
}

int st_surface_bits(pf::DdSurface* surface) {
    SurfLock lock(surface);
    return lock.ok() ? 16 : -1;
}

std::uint16_t st_get_pixel(pf::DdSurface* surface, int x, int y) {
    if (!surface || x < 0 || y < 0 || x >= surface->width() || y >= surface->height()) return 0;
    SurfLock lock(surface);
    return lock.ok() ? lock.view().row(y)[x] : 0;
}

int st_display_depth(pf::Hwnd window) {
    pf::DisplayRef dd = surf_create_dd_last(window);
    if (!dd) return 0;
    pf::SurfaceRef primary = surf_create_primary(dd.get());
    if (!primary) return 0;
    // A surface made without a format takes the screen's depth; our surfaces are always
    // 16-bit, so the probe stands for the check and the screen's mode gives the depth.
    pf::SurfaceRef probe = create_offscreen(dd.get(), 10, 10, 0);
    if (!probe) return 0;
    return dd->display_mode().bits;
}

int st_probe_display_format(pf::DdSurface* surface) {
    if (!surface) return st_display_format;
    pf::DcRef dc;
    if (pf::dd_get_dc(*surface, &dc) != pf::DD_OK || !dc) return st_display_format;
    const pf::ColorRef old = dc->get_pixel(0, 0);
    dc->set_pixel(0, 0, pf::rgb(255, 255, 255));
    pf::dd_release_dc(*surface, dc);
    std::uint16_t word = 0;
    bool read = false;
    {
        SurfLock lock(surface);
        if (lock.ok()) {
            word = lock.view().row(0)[0];
            read = true;
        }
    }
    if (pf::dd_get_dc(*surface, &dc) == pf::DD_OK && dc) {
        dc->set_pixel(0, 0, old);
        pf::dd_release_dc(*surface, dc);
    }
    if (read) st_display_format = (word & 0x8000) ? 565 : 555;
    return st_display_format;
}

int st_convert_555(pf::DdSurface* surface) {
    if (st_display_format != 555) return 1;
    SurfLock lock(surface);
    if (!lock.ok()) return 0;
    const Pixels16& v = lock.view();
    for (int y = 0; y < v.height; ++y) {
        std::uint16_t* row = v.row(y);
        for (int x = 0; x < v.width; ++x)
            if (row[x] != 0) row[x] = static_cast<std::uint16_t>(((row[x] >> 1) & 0x7FE0) | (row[x] & 0x1F));
    }
    return 1;
}

int st_blit_555(pf::DdSurface* dest, const pf::Rect* dest_rect, pf::DdSurface* source) {
    return st_blit_555_rect(dest, dest_rect, source, nullptr);
}

int st_blit_555_rect(pf::DdSurface* dest, const pf::Rect* dest_rect, pf::DdSurface* source,
                     const pf::Rect* source_rect) {
    if (!dest || !source) return 0;
    st_convert_555(source);
    return blit_with_restore(dest, dest_rect, source, source_rect);
}

std::uint16_t st_colorref_to_565(pf::ColorRef c) {
    return st_rgb565(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

void st_colorref_channels(pf::ColorRef c, int& r, int& g, int& b) { st_split_565(st_colorref_to_565(c), r, g, b); }

void st_split_565(std::uint16_t v, int& r, int& g, int& b) {
    r = (v >> 11) * 8;
    g = ((v >> 5) & 63) * 4;
    b = (v & 31) * 8;
}

void st_palette_to_565(const std::uint8_t* triples, std::uint16_t* out256) {
    if (!triples || !out256) return;
    for (int i = 0; i < 256; ++i) out256[i] = st_rgb565(triples[3 * i], triples[3 * i + 1], triples[3 * i + 2]);
}

namespace {

// Draws text with a context set up by setup; nothing when the context cannot be had.
template <class Setup>
void draw_text(pf::DdSurface* surface, int x, int y, const char* text, Setup setup) {
    if (!surface || !text) return;
    pf::DcRef dc;
    if (pf::dd_get_dc(*surface, &dc) != pf::DD_OK || !dc) return;
    setup(*dc);
    dc->text_out(x, y, text);
    pf::dd_release_dc(*surface, dc);
}

}  // namespace

void st_text(pf::DdSurface* surface, int x, int y, const char* text, pf::ColorRef colour) {
    draw_text(surface, x, y, text, [colour](pf::Dc& dc) {
        dc.set_text_color(colour);
        dc.set_bk_mode(pf::TRANSPARENT);
    });
}

void st_text_opaque(pf::DdSurface* surface, int x, int y, const char* text, pf::ColorRef background) {
    draw_text(surface, x, y, text, [background](pf::Dc& dc) {
        dc.set_bk_color(background);
        dc.set_bk_mode(pf::OPAQUE);
    });
}

void st_rect_clear(pf::Rect& r) { r = pf::Rect{0, 0, 0, 0}; }
void st_rect_copy(pf::Rect& dst, const pf::Rect& src) { dst = src; }
int st_rect_contains(const pf::Rect& r, int x, int y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom ? 1 : 0;
}
void st_rect_normalise(pf::Rect& r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
}

void st_hline(pf::DdSurface* surface, int y, int x1, int x2, std::uint16_t colour) {
    SurfLock lock(surface);
    if (!lock.ok()) return;
    const Pixels16& v = lock.view();
    if (y < 0 || y >= v.height) return;
    const int x0 = std::max(std::min(x1, x2), 0), xe = std::min(std::max(x1, x2), v.width - 1);
    for (int x = x0; x <= xe; ++x) v.row(y)[x] = colour;
}

void st_vline(pf::DdSurface* surface, int x, int y1, int y2, std::uint16_t colour) {
    SurfLock lock(surface);
    if (!lock.ok()) return;
    const Pixels16& v = lock.view();
    if (x < 0 || x >= v.width) return;
    const int y0 = std::max(std::min(y1, y2), 0), ye = std::min(std::max(y1, y2), v.height - 1);
    for (int y = y0; y <= ye; ++y) v.row(y)[x] = colour;
}

void st_frame_rect(pf::DdSurface* surface, int left, int top, int right, int bottom, std::uint16_t colour) {
    st_hline(surface, top, left, right, colour);
    st_hline(surface, bottom, left, right, colour);
    st_vline(surface, left, top, bottom, colour);
    st_vline(surface, right, top, bottom, colour);
}
