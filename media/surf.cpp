#include "media/surf.h"

#include <algorithm>
#include <cstddef>

#include "platform/clock.h"
#include "platform/gdi.h"

#include "media/fx16.h"

std::int32_t surf_format = 565;
std::array<std::uint16_t, 65536> surf_555_table;

namespace {

constexpr std::uint16_t to555(std::uint16_t p) { return static_cast<std::uint16_t>(((p >> 1) & 0x7FE0) | (p & 0x001F)); }

// The table is ready before any other code runs, as the pointer drawing on the mouse
// thread reads it without a lock.
struct Build555AtStart {
    Build555AtStart() { surf_build_555_table(); }
} build_555_at_start;

}  // namespace

void surf_build_555_table() {
    for (int c = 0; c < 65536; ++c) {
        const std::uint16_t v = to555(static_cast<std::uint16_t>(c));
        surf_555_table[c] = (v == 0 && c != 0) ? 1 : v;
    }
}

std::uint16_t surf_rgb16(pf::ColorRef colour) {
    const int r = pf::colorref_r(colour), g = pf::colorref_g(colour), b = pf::colorref_b(colour);
    if (surf_format == 555) return static_cast<std::uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

void surf_split_rgb(std::uint16_t colour, std::int32_t& r, std::int32_t& g, std::int32_t& b) {
    const auto& s = fx16_split[colour];
    r = s[0] << 3;
    g = s[1] << (surf_format == 555 ? 3 : 2);
    b = s[2] << 3;
}

void surf_split_colorref(pf::ColorRef colour, std::uint16_t& r, std::uint16_t& g, std::uint16_t& b) {
    std::int32_t sr = 0, sg = 0, sb = 0;
    surf_split_rgb(surf_rgb16(colour), sr, sg, sb);
    r = static_cast<std::uint16_t>(sr);
    g = static_cast<std::uint16_t>(sg);
    b = static_cast<std::uint16_t>(sb);
}

void surf_buf_to555(Pixels16 buf) {
    for (int y = 0; y < buf.height; ++y) {
        std::uint16_t* row = buf.row(y);
        for (int x = 0; x < buf.width; ++x)
            if (row[x] != 0) row[x] = to555(row[x]);
    }
}

void surf_buf_blt_to555(Pixels16 dst, int x, int y, Pixels16 src, const pf::Rect* src_rect) {
    pf::Rect from = src_rect ? *src_rect : pf::Rect{0, 0, src.width, src.height};
    // Cut the source rectangle to the source, moving the place it lands with it.
    const pf::Rect inside = pf::rect_intersect(from, pf::Rect{0, 0, src.width, src.height});
    if (inside.empty()) return;
    const std::int64_t px = static_cast<std::int64_t>(x) + (inside.left - from.left);
    const std::int64_t py = static_cast<std::int64_t>(y) + (inside.top - from.top);
    const std::int64_t x0 = std::max<std::int64_t>(px, 0), x1 = std::min<std::int64_t>(px + inside.width(), dst.width);
    const std::int64_t y0 = std::max<std::int64_t>(py, 0), y1 = std::min<std::int64_t>(py + inside.height(), dst.height);
    for (std::int64_t dy = y0; dy < y1; ++dy) {
        std::uint16_t* d = dst.row(static_cast<int>(dy));
        const std::uint16_t* s = src.row(static_cast<int>(inside.top + dy - py)) + (inside.left - px);
        for (std::int64_t dx = x0; dx < x1; ++dx) d[dx] = surf_555_table[s[dx]];
    }
}

namespace {

void buf_row_span(Pixels16 buf, int y, int xa, int xb, std::uint16_t colour) {
    if (y < 0 || y >= buf.height) return;
    const int x0 = std::max(std::min(xa, xb), 0), x1 = std::min(std::max(xa, xb), buf.stride() - 1);
    std::uint16_t* row = buf.row(y);
    for (int x = x0; x <= x1; ++x) row[x] = colour;
}

void buf_column_span(Pixels16 buf, int x, int ya, int yb, std::uint16_t colour) {
    if (x < 0 || x >= buf.stride()) return;
    const int y0 = std::max(std::min(ya, yb), 0), y1 = std::min(std::max(ya, yb), buf.height - 1);
    for (int y = y0; y <= y1; ++y) buf.row(y)[x] = colour;
}

}  // namespace

void surf_buf_draw_rect(Pixels16 buf, int x1, int y1, int x2, int y2, std::uint16_t colour) {
    if (!buf.valid()) return;
    buf_row_span(buf, y1, x1, x2, colour);
    buf_row_span(buf, y2, x1, x2, colour);
    buf_column_span(buf, x1, y1, y2, colour);
    buf_column_span(buf, x2, y1, y2, colour);
}

// ---- drivers

DriverTable surf_drivers;

namespace {

void copy_cut(std::array<char, 128>& to, const char* from) {
    to.fill(0);
    if (!from) return;
    for (std::size_t i = 0; i + 1 < to.size() && from[i]; ++i) to[i] = from[i];
}

}  // namespace

int driver_table_add(DriverTable& table, pf::DdDevice device, const pf::DdGuid* guid, const char* description,
                     const char* name) {
    if (table.count < 0 || table.count >= kDriverTableSize) return 0;
    DriverInfo& d = table.records[table.count];
    d = DriverInfo{};
    d.device = device;
    if (guid) d.guid = *guid;
    // A device with an identifier is reached through that identifier; without one it is
    // the default device (the pseudo device keeps its own kind).
    if (device == pf::DdDevice::by_guid && !guid) d.device = pf::DdDevice::default_device;
    copy_cut(d.description, description);
    copy_cut(d.name, name);
    ++table.count;
    return 1;
}

void driver_table_fill(DriverTable& table, int (*add)(pf::DdDevice, const pf::DdGuid*, const char*, const char*)) {
    table.count = 0;
    pf::dd_enumerate([add](const pf::DdGuid* guid, const char* description, const char* name) {
        add(guid ? pf::DdDevice::by_guid : pf::DdDevice::default_device, guid, description, name);
        return true;  // a full table refuses the record but the enumeration goes on
    });
    add(pf::DdDevice::emulation_only, nullptr, "Hardware Emulation Layer", "");
}

int surf_enum_driver_cb(pf::DdDevice device, const pf::DdGuid* guid, const char* description, const char* name) {
    return driver_table_add(surf_drivers, device, guid, description, name);
}

int surf_enum_drivers() {
    driver_table_fill(surf_drivers, surf_enum_driver_cb);
    return 1;
}

// ---- display objects and surfaces

namespace {

pf::DisplayRef create_display(pf::DdDevice device, const pf::DdGuid* guid, pf::Hwnd window) {
    pf::DisplayRef dd;
    if (pf::dd_create(device, device == pf::DdDevice::by_guid ? guid : nullptr, &dd) != pf::DD_OK || !dd) return nullptr;
    if (dd->set_cooperative_level(window, pf::DDSCL_NORMAL) != pf::DD_OK) return nullptr;
    return dd;
}

pf::SurfaceRef create_plain(pf::DdDisplay* dd, int width, int height, std::uint32_t memory) {
    if (!dd) return nullptr;
    pf::SurfaceDesc desc;
    desc.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT;
    desc.caps = pf::DDSCAPS_OFFSCREENPLAIN | memory;
    desc.width = width;
    desc.height = height;
    pf::SurfaceRef s;
    if (dd->create_surface(desc, &s) != pf::DD_OK) return nullptr;
    return s;
}

bool set_key_zero(pf::DdSurface* s) {
    const pf::ColorKey key{0, 0};
    return s->set_color_key(pf::DDCKEY_SRCBLT, &key) == pf::DD_OK;
}

}  // namespace

pf::DisplayRef surf_create_dd(pf::Hwnd window) { return create_display(pf::DdDevice::default_device, nullptr, window); }

pf::DisplayRef surf_create_dd_last(pf::Hwnd window) {
    surf_enum_drivers();
    if (surf_drivers.count <= 0) return nullptr;
    const DriverInfo& last = surf_drivers.records[surf_drivers.count - 1];
    return create_display(last.device, &last.guid, window);
}

pf::SurfaceRef surf_create_primary(pf::DdDisplay* dd) {
    if (!dd) return nullptr;
    pf::SurfaceDesc desc;
    desc.flags = pf::DDSD_CAPS;
    desc.caps = pf::DDSCAPS_PRIMARYSURFACE;
    pf::SurfaceRef s;
    if (dd->create_surface(desc, &s) != pf::DD_OK) return nullptr;
    return s;
}

pf::ClipperRef surf_create_clipper(pf::Hwnd window, pf::DdDisplay* dd, pf::DdSurface* primary) {
    if (!dd || !primary) return nullptr;
    pf::ClipperRef c;
    if (dd->create_clipper(&c) != pf::DD_OK || !c) return nullptr;
    if (c->set_hwnd(window) != pf::DD_OK) return nullptr;
    if (primary->set_clipper(c) != pf::DD_OK) return nullptr;
    return c;
}

pf::SurfaceRef surf_create_offscreen(pf::DdDisplay* dd, int width, int height) {
    pf::SurfaceRef s = create_plain(dd, width, height, pf::DDSCAPS_VIDEOMEMORY);
    if (!s) s = create_plain(dd, width, height, pf::DDSCAPS_SYSTEMMEMORY);
    if (s) set_key_zero(s.get());
    return s;
}

pf::SurfaceRef surf_create_sysmem(pf::DdDisplay* dd, int width, int height) {
    pf::SurfaceRef s = create_plain(dd, width, height, pf::DDSCAPS_SYSTEMMEMORY);
    if (s) set_key_zero(s.get());  // a surface without its key still serves unkeyed copies
    return s;
}

pf::SurfaceRef surf_create_cleared(pf::DdDisplay* dd, int width, int height) {
    // A new surface's pixels are 0 already (the platform's promise): no clearing blit.
    return surf_create_sysmem(dd, width, height);
}

pf::DdResult surf_clear(pf::DdSurface* surface) {
    if (!surface) return pf::DDERR_INVALIDPARAMS;
    pf::DdBltFx fx;
    fx.fill_color = 0;
    return surface->blt(nullptr, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx);
}

// ---- locks and blits

namespace {

// Measures the retry window on the layer's clock.
// The window opens at the first failed try, so a lock or blit that succeeds at once never
// reads the clock.
class RetryWindow {
public:
    // False once more than kSurfRetryMs have passed since the first call; otherwise pauses
    // and returns true.
    bool again() {
        const std::uint32_t now = pf::tick_count();
        if (!started_) {
            start_ = now;
            started_ = true;
        }
        if (static_cast<std::uint32_t>(now - start_) > kSurfRetryMs) return false;
        pf::sleep_ms(kSurfRetryPauseMs);
        return true;
    }

private:
    bool started_ = false;
    std::uint32_t start_ = 0;
};

int lock_with_retry(pf::DdSurface* surface, pf::LockedRect& out) {
    if (!surface) return 0;
    RetryWindow window;
    for (;;) {
        const pf::DdResult r = surface->lock(nullptr, pf::DDLOCK_WAIT, &out);
        if (r == pf::DD_OK) return 1;
        if (r == pf::DDERR_OUTOFMEMORY || r == pf::DDERR_INVALIDPARAMS || r == pf::DDERR_INVALIDOBJECT) return 0;
        if (r == pf::DDERR_SURFACELOST) surface->restore();
        if (!window.again()) return 0;
    }
}

bool blit_gives_up(pf::DdResult r) {
    switch (r) {
    case pf::DDERR_UNSUPPORTED:
    case pf::DDERR_GENERIC:
    case pf::DDERR_INVALIDPARAMS:
    case pf::DDERR_EXCEPTION:
    case pf::DDERR_INVALIDOBJECT:
    case pf::DDERR_INVALIDRECT:
    case pf::DDERR_NOBLTHW:
        return true;
    default:
        return false;
    }
}

// Repeats a blit while the surfaces are busy or lost (restoring them) or another error
// passes, for at most kSurfRetryMs; 1 on success.
template <class Blit>
int blit_with_retry(pf::DdSurface* dst, pf::DdSurface* src, Blit blit) {
    if (!dst) return 0;
    RetryWindow window;
    for (;;) {
        const pf::DdResult r = blit();
        if (r == pf::DD_OK) return 1;
        if (blit_gives_up(r)) return 0;
        if (r == pf::DDERR_SURFACEBUSY || r == pf::DDERR_SURFACELOST || r == pf::DDERR_WASSTILLDRAWING) {
            dst->restore();
            if (src) src->restore();
        }
        if (!window.again()) return 0;
    }
}

}  // namespace

int surf_bltfast(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, std::uint32_t flags) {
    return blit_with_retry(dst, src, [&] { return dst->blt_fast(x, y, src, src_rect, flags | pf::DDBLTFAST_WAIT); });
}

int surf_blt(pf::DdSurface* dst, const pf::Rect* dst_rect, pf::DdSurface* src, const pf::Rect* src_rect,
             std::uint32_t flags) {
    return blit_with_retry(dst, src,
                           [&] { return dst->blt(dst_rect, src, src_rect, flags | pf::DDBLT_WAIT, nullptr); });
}

int surf_lock_view(pf::DdSurface* surface, Pixels16& view) {
    pf::LockedRect lr;
    if (!lock_with_retry(surface, lr)) return 0;
    view = Pixels16{lr.pixels, lr.pitch, lr.width, lr.height};
    return 1;
}

int surf_lock_bits(pf::DdSurface* surface, std::uint16_t*& bits, std::int32_t& pitch) {
    Pixels16 v;
    if (!surf_lock_view(surface, v)) return 0;
    bits = v.bits;
    pitch = v.pitch;
    return 1;
}

int surf_lock(pf::DdSurface* surface, std::uint16_t*& bits, std::int32_t& pitch, std::int32_t& width,
              std::int32_t& height) {
    Pixels16 v;
    if (!surf_lock_view(surface, v)) return 0;
    bits = v.bits;
    pitch = v.pitch;
    width = v.width;
    height = v.height;
    return 1;
}

std::uint16_t* surf_lock_ptr(pf::DdSurface* surface) {
    Pixels16 v;
    return surf_lock_view(surface, v) ? v.bits : nullptr;
}

int surf_lock_size(pf::DdSurface* surface, std::int32_t& width, std::int32_t& height) {
    Pixels16 v;
    if (!surf_lock_view(surface, v)) return 0;
    width = v.width;
    height = v.height;
    return 1;
}

pf::DdResult surf_unlock(pf::DdSurface* surface) {
    if (!surface) return pf::DDERR_INVALIDPARAMS;
    pf::DdResult r = pf::DDERR_GENERIC;
    for (int i = 0; i < kSurfUnlockTries; ++i) {
        r = surface->unlock();
        switch (r) {
        case pf::DD_OK:
        case pf::DDERR_GENERIC:
        case pf::DDERR_INVALIDPARAMS:
        case pf::DDERR_INVALIDOBJECT:
        case pf::DDERR_INVALIDRECT:
        case pf::DDERR_NOTLOCKED:
            return r;
        case pf::DDERR_SURFACELOST:
            surface->restore();
            break;
        default:
            break;
        }
    }
    return r;
}

SurfLock::SurfLock(pf::DdSurface* surface) : surface_(surface) { ok_ = surf_lock_view(surface, view_) != 0; }

SurfLock::~SurfLock() {
    if (ok_) surf_unlock(surface_);
}

// ---- pixel format and the 555 conversions

void surf_init_format(pf::DdSurface*) { surf_format = 565; }

namespace {

// Draws the colour at (0, 0) through a drawing context, as the surface shows it.
bool draw_probe_pixel(pf::DdSurface* surface, pf::ColorRef colour) {
    pf::DcRef dc;
    if (pf::dd_get_dc(*surface, &dc) != pf::DD_OK || !dc) return false;
    dc->set_pixel(0, 0, colour);
    pf::dd_release_dc(*surface, dc);
    return true;
}

}  // namespace

std::uint16_t surf_probe_pixel(pf::DdSurface* surface, pf::ColorRef colour) {
    if (!surface) return 0;
    std::uint16_t old = 0;
    {
        SurfLock lock(surface);
        if (!lock.ok() || lock.view().width < 1 || lock.view().height < 1) return 0;
        old = lock.view().row(0)[0];
    }
    if (!draw_probe_pixel(surface, colour)) return 0;
    SurfLock lock(surface);
    if (!lock.ok()) return 0;
    const std::uint16_t word = lock.view().row(0)[0];
    lock.view().row(0)[0] = old;  // the raw word goes back, exactly as it was
    return word;
}

int surf_pixel_format(pf::DdSurface* surface) {
    return (surf_probe_pixel(surface, pf::rgb(255, 255, 255)) & 0x8000) ? 565 : 555;
}

int surf_to555(pf::DdSurface* surface) {
    SurfLock lock(surface);
    if (!lock.ok()) return 0;
    surf_buf_to555(lock.view());
    return 1;
}

int surf_blt_to555(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect) {
    if (!dst || !src) return 0;
    SurfLock d(dst);
    if (!d.ok()) return 0;
    if (src == dst) {
        surf_buf_blt_to555(d.view(), x, y, d.view(), src_rect);
        return 1;
    }
    SurfLock s(src);
    if (!s.ok()) return 0;
    surf_buf_blt_to555(d.view(), x, y, s.view(), src_rect);
    return 1;
}

int surf_draw_rect(pf::DdSurface* surface, int x1, int y1, int x2, int y2, std::uint16_t colour) {
    SurfLock lock(surface);
    if (!lock.ok()) return 0;
    surf_buf_draw_rect(lock.view(), x1, y1, x2, y2, colour);
    return 1;
}

int surf_draw_rect_r(pf::DdSurface* surface, const pf::Rect& rect, std::uint16_t colour) {
    return surf_draw_rect(surface, rect.left, rect.top, rect.right, rect.bottom, colour);
}
