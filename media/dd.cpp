#include "media/dd.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "media/fx16.h"
#include "media/msg.h"
#include "platform/gdi.h"
#include "platform/wnd.h"

std::int32_t display_pixel_format = 565;
std::array<std::uint16_t, kStdColourCount> std_colours{};

std::uint16_t dd_rgb16(int r, int g, int b) {
    const auto& s = colour_scale;
    const int cr = (r & 0xFF) >> s.reduce[0], cg = (g & 0xFF) >> s.reduce[1], cb = (b & 0xFF) >> s.reduce[2];
    return static_cast<std::uint16_t>((cr << colour_masks.red_shift) | (cg << colour_masks.green_shift) | cb);
}

void dd_palette_to_565(const std::uint8_t* palette768, std::uint16_t* out256) {
    if (!palette768 || !out256) return;
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* p = palette768 + 3 * i;
        out256[i] = static_cast<std::uint16_t>(((p[1] >> 2) << 5) | (p[2] >> 3) | ((p[0] >> 3) << 11));
    }
}

void dd_buf_hline(std::uint16_t* bits, int pitch_px, int height, int y, int x1, int x2, std::uint16_t colour) {
    if (!bits || y < 0 || y >= height) return;
    const int x0 = std::max(std::min(x1, x2), 0), xe = std::min(std::max(x1, x2), pitch_px - 1);
    std::uint16_t* row = bits + static_cast<std::ptrdiff_t>(y) * pitch_px;
    for (int x = x0; x <= xe; ++x) row[x] = colour;
}

void dd_buf_vline(std::uint16_t* bits, int pitch_px, int height, int x, int y1, int y2, std::uint16_t colour) {
    if (!bits || x < 0 || x >= pitch_px) return;
    const int y0 = std::max(std::min(y1, y2), 0), ye = std::min(std::max(y1, y2), height - 1);
    for (int y = y0; y <= ye; ++y) bits[static_cast<std::ptrdiff_t>(y) * pitch_px + x] = colour;
}

// ---- drivers and display objects

DriverTable dd_drivers;

int dd_enum_driver_cb(pf::DdDevice device, const pf::DdGuid* guid, const char* description, const char* name) {
    return driver_table_add(dd_drivers, device, guid, description, name);
}

int dd_enum_drivers() {
    driver_table_fill(dd_drivers, dd_enum_driver_cb);
    return 1;
}

namespace {

// A display on the last enumerated device, or on the default device when that fails.
pf::DisplayRef create_on_last_device() {
    dd_enum_drivers();
    pf::DisplayRef dd;
    if (dd_drivers.count > 0) {
        const DriverInfo& last = dd_drivers.records[dd_drivers.count - 1];
        const pf::DdGuid* guid = last.device == pf::DdDevice::by_guid ? &last.guid : nullptr;
        if (pf::dd_create(last.device, guid, &dd) == pf::DD_OK && dd) return dd;
    }
    if (pf::dd_create(pf::DdDevice::default_device, nullptr, &dd) == pf::DD_OK && dd) return dd;
    return nullptr;
}

// keyed: made with the source key 0 (the same as setting it afterwards, in one step).
pf::SurfaceRef create_sysmem_surface(pf::DdDisplay* dd, int width, int height, bool keyed = false) {
    pf::SurfaceDesc desc;
    desc.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT | (keyed ? pf::DDSD_CKSRCBLT : 0u);
    desc.src_key = pf::ColorKey{0, 0};
    desc.caps = pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_SYSTEMMEMORY;
    desc.width = width;
    desc.height = height;
    pf::SurfaceRef s;
    if (dd->create_surface(desc, &s) == pf::DD_OK && s) return s;
    return nullptr;
}

void colour_fill(pf::DdSurface* surface, const pf::Rect* rect, std::uint16_t colour) {
    if (!surface) return;
    pf::DdBltFx fx;
    fx.fill_color = colour;
    surface->blt(rect, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx);
}

// The editor layer locks once, with the wait flag, and never retries.
bool lock_once(pf::DdSurface* surface, Pixels16& view) {
    if (!surface) return false;
    pf::LockedRect lr;
    if (surface->lock(nullptr, pf::DDLOCK_WAIT, &lr) != pf::DD_OK) return false;
    view = Pixels16{lr.pixels, lr.pitch, lr.width, lr.height};
    return true;
}

// Holds the editor layer's single lock for a scope.
class OneLock {
public:
    explicit OneLock(pf::DdSurface* s) : s_(s), ok_(lock_once(s, view_)) {}
    ~OneLock() {
        if (ok_) s_->unlock();
    }
    OneLock(const OneLock&) = delete;
    OneLock& operator=(const OneLock&) = delete;
    bool ok() const { return ok_; }
    const Pixels16& view() const { return view_; }

private:
    pf::DdSurface* s_;
    Pixels16 view_;
    bool ok_;
};

}  // namespace

pf::DisplayRef dd_create(pf::Hwnd window) {
    pf::DisplayRef dd = create_on_last_device();
    if (!dd || dd->set_cooperative_level(window, pf::DDSCL_NORMAL) != pf::DD_OK) return nullptr;
    return dd;
}

pf::SurfaceRef dd_create_primary(pf::DdDisplay* dd) { return surf_create_primary(dd); }
pf::SurfaceRef dd_create_primary_fs(pf::DdDisplay* dd) { return surf_create_primary(dd); }

pf::ClipperRef dd_create_clipper(pf::Hwnd window, pf::DdDisplay* dd, pf::DdSurface* primary) {
    return surf_create_clipper(window, dd, primary);
}

pf::SurfaceRef dd_create_offscreen(pf::DdDisplay* dd, int width, int height) {
    if (!dd) return nullptr;
    // Made keyed with 0 (loads make thousands of these: one trip through the display model
    // each). A new surface's pixels are 0 already (the platform's promise): no clearing blit.
    pf::SurfaceRef s = create_sysmem_surface(dd, width, height, true);
    if (!s) s = create_sysmem_surface(dd, width, height, true);
    return s;
}

pf::SurfaceRef dd_create_offscreen_cb(pf::DdDisplay* dd, int width, int height) {
    return dd_create_offscreen(dd, width, height);
}

pf::SurfaceRef dd_create_offscreen_rt(pf::DdDisplay* dd, int width, int height) {
    return dd_create_offscreen(dd, width, height);
}

pf::DisplayRef dd_create_fullscreen(pf::Hwnd window, int width, int height, int bits) {
    pf::DisplayRef dd = create_on_last_device();
    if (!dd) return nullptr;
    if (dd->set_cooperative_level(window, pf::DDSCL_EXCLUSIVE | pf::DDSCL_FULLSCREEN) != pf::DD_OK) return nullptr;
    if (dd->set_display_mode(width, height, bits) != pf::DD_OK) {
        dd.reset();  // the display goes before the message, so the screen is as it was
        char text[160];
        std::snprintf(text, sizeof text, "이컴퓨터의 그래픽카드는 %d*%d %dBit 를 지원하지않읍니다", width, height,
                      bits);
        msg_show_owned(window, text);
        return nullptr;
    }
    return dd;
}

// ---- fills and colour edits

void dd_clear(pf::DdSurface* surface) { colour_fill(surface, nullptr, 0); }

void dd_fill_rgb(pf::DdSurface* surface, int r, int g, int b) { colour_fill(surface, nullptr, dd_rgb16(r, g, b)); }

void dd_clear_rect(pf::DdSurface* surface, const pf::Rect& rect) { colour_fill(surface, &rect, 0); }

void dd_clear_window(pf::Hwnd window, pf::DdSurface* primary) {
    if (!primary || !pf::is_window(window)) return;
    // The editors' picture windows all have caption and menu, whose client area starts at
    // this fixed offset; the editors count on it rather than asking.
    const pf::Rect frame = pf::get_window_rect(window);
    const pf::Rect client = pf::get_client_rect(window);
    const pf::Rect area{frame.left + 6, frame.top + 44, frame.left + 6 + client.width(), frame.top + 44 + client.height()};
    colour_fill(primary, &area, 0);
}

void dd_fill_pixels(pf::DdSurface* surface, std::uint16_t colour) {
    Pixels16 v;
    if (!dd_surface_view(surface, v)) return;
    for (int y = 0; y < v.height; ++y) std::fill_n(v.row(y), v.width, colour);
}

void dd_replace_colour(pf::DdSurface* surface, std::uint16_t from, std::uint16_t to) {
    OneLock lock(surface);
    if (!lock.ok()) return;
    const Pixels16& v = lock.view();
    for (int y = 0; y < v.height; ++y) std::replace(v.row(y), v.row(y) + v.width, from, to);
}

// ---- the display check

std::uint16_t dd_probe_pixel(pf::DdSurface* surface, pf::ColorRef colour) {
    if (!surface) return 0;
    pf::DcRef dc;
    if (pf::dd_get_dc(*surface, &dc) != pf::DD_OK || !dc) return 0;
    const pf::ColorRef old = dc->get_pixel(0, 0);
    dc->set_pixel(0, 0, colour);
    pf::dd_release_dc(*surface, dc);
    std::uint16_t word = 0;
    {
        OneLock lock(surface);
        if (!lock.ok()) return 0;
        word = lock.view().row(0)[0];
    }
    if (pf::dd_get_dc(*surface, &dc) == pf::DD_OK && dc) {
        dc->set_pixel(0, 0, old);
        pf::dd_release_dc(*surface, dc);
    }
    return word;
}

int dd_probe_format(pf::Hwnd window) {
    pf::DisplayRef dd = dd_create(window);
    if (!dd) return 0;
    pf::SurfaceRef probe = dd_create_offscreen(dd.get(), 50, 50);
    if (!probe) return 0;
    display_pixel_format = (dd_probe_pixel(probe.get(), pf::rgb(255, 255, 255)) & 0x8000) ? 565 : 555;
    return 1;
}

int dd_check_display16(pf::Hwnd window) {
    const int bits = pf::gdi_desktop_caps(pf::BITSPIXEL) * pf::gdi_desktop_caps(pf::PLANES);
    if (bits != 16) return bits;
    dd_probe_format(window);
    fx16_set_masks565();
    std_colours = {dd_rgb16(255, 255, 255), dd_rgb16(255, 0, 0),     dd_rgb16(0, 0, 0),
                   dd_rgb16(0, 255, 0),     dd_rgb16(255, 255, 0),   dd_rgb16(0, 0, 255),
                   dd_rgb16(100, 100, 100), dd_rgb16(150, 150, 150)};
    return 16;
}

// ---- pixel access

int dd_surface_view(pf::DdSurface* surface, Pixels16& view) {
    Pixels16 v;
    if (!lock_once(surface, v)) return 0;
    surface->unlock();
    view = v;
    return 1;
}

std::uint16_t* dd_surface_bits(pf::DdSurface* surface) {
    Pixels16 v;
    return dd_surface_view(surface, v) ? v.bits : nullptr;
}

int dd_surface_size(pf::DdSurface* surface, std::int32_t& width, std::int32_t& height) {
    Pixels16 v;
    if (!dd_surface_view(surface, v)) return 0;
    width = v.width;
    height = v.height;
    return 1;
}

std::uint16_t* dd_surface_bits_size(pf::DdSurface* surface, std::int32_t& width, std::int32_t& height) {
    Pixels16 v;
    if (!dd_surface_view(surface, v)) return nullptr;
    width = v.width;
    height = v.height;
    return v.bits;
}

std::uint16_t* dd_surface_bits_layout(pf::DdSurface* surface, std::int32_t& width, std::int32_t& height,
                                      std::int32_t& pitch) {
    Pixels16 v;
    if (!dd_surface_view(surface, v)) return nullptr;
    width = v.width;
    height = v.height;
    pitch = v.pitch;
    return v.bits;
}

std::uint16_t* dd_surface_bits_pitch(pf::DdSurface* surface, std::int32_t& pitch) {
    Pixels16 v;
    if (!dd_surface_view(surface, v)) return nullptr;
    pitch = v.pitch;
    return v.bits;
}

std::uint16_t dd_first_pixel(pf::DdSurface* surface) { return dd_get_pixel(surface, 0, 0); }

std::uint16_t dd_get_pixel(pf::DdSurface* surface, int x, int y) {
    OneLock lock(surface);
    if (!lock.ok()) return 0;
    const Pixels16& v = lock.view();
    if (x < 0 || y < 0 || x >= v.width || y >= v.height) return 0;
    return v.row(y)[x];
}

std::uint16_t dd_get_center_pixel(pf::DdSurface* surface) {
    std::int32_t w = 0, h = 0;
    if (!dd_surface_size(surface, w, h)) return 0;
    return dd_get_pixel(surface, w / 2, h / 2);
}

// ---- lines

void dd_hline(pf::DdSurface* surface, int y, int x1, int x2, std::uint16_t colour) {
    OneLock lock(surface);
    if (!lock.ok()) return;
    const Pixels16& v = lock.view();
    // Cut to the surface's width (not the stride), unlike the buffer form.
    if (y < 0 || y >= v.height) return;
    const int x0 = std::max(std::min(x1, x2), 0), xe = std::min(std::max(x1, x2), v.width - 1);
    for (int x = x0; x <= xe; ++x) v.row(y)[x] = colour;
}

void dd_vline(pf::DdSurface* surface, int x, int y1, int y2, std::uint16_t colour) {
    OneLock lock(surface);
    if (!lock.ok()) return;
    const Pixels16& v = lock.view();
    if (x < 0 || x >= v.width) return;
    const int y0 = std::max(std::min(y1, y2), 0), ye = std::min(std::max(y1, y2), v.height - 1);
    for (int y = y0; y <= ye; ++y) v.row(y)[x] = colour;
}

void dd_draw_rect(pf::DdSurface* surface, int x1, int y1, int x2, int y2, std::uint16_t colour) {
    OneLock lock(surface);
    if (!lock.ok()) return;
    const Pixels16& v = lock.view();
    dd_buf_hline(v.bits, v.stride(), v.height, y1, x1, x2, colour);
    dd_buf_hline(v.bits, v.stride(), v.height, y2, x1, x2, colour);
    dd_buf_vline(v.bits, v.stride(), v.height, x1, y1, y2, colour);
    dd_buf_vline(v.bits, v.stride(), v.height, x2, y1, y2, colour);
}
