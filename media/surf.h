// The media library's surface layer: display objects and 16-bit surfaces, the library's
// pixel format, colour conversions (COLORREF <-> 16-bit, 565 -> 555), blits and locks that
// restore lost surfaces and retry, and clipped rectangle outlines.
#pragma once
#include <array>
#include <cstdint>

#include "media/pixels16.h"
#include "platform/ddraw.h"
#include "platform/types.h"

// One enumerated display (or sound) device. The library, the editor layer and the sound
// layer each keep a table of 15, filled afresh by each enumeration.
struct DriverInfo {
    // default_device for the default device, by_guid for this record's guid, emulation_only
    // for the "Hardware Emulation Layer" pseudo device.
    pf::DdDevice device = pf::DdDevice::default_device;
    pf::DdGuid guid;                           // the device's identifier when it has one
    std::array<char, 128> description{};      // cut to 127 bytes and a terminator
    std::array<char, 128> name{};
};
constexpr int kDriverTableSize = 15;
struct DriverTable {
    std::array<DriverInfo, kDriverTableSize> records;
    int count = 0;
};
// Stores one device in the table; returns 1, or 0 (refused, nothing stored) when full.
int driver_table_add(DriverTable& table, pf::DdDevice device, const pf::DdGuid* guid, const char* description,
                     const char* name);
// Empties the table, stores every device the display reports through add, then the
// emulation-only pseudo device "Hardware Emulation Layer" with an empty driver name.
void driver_table_fill(DriverTable& table,
                       int (*add)(pf::DdDevice, const pf::DdGuid*, const char*, const char*));

// The callback type the sprite loaders call for every picture they read: a new surface of
// width x height pixels on the display object, or null.
using CreateSurfaceFn = pf::SurfaceRef (*)(pf::DdDisplay* dd, int width, int height);

// How long locks and blits keep trying a lost or busy surface, in milliseconds of the
// layer's clock, and the pause between two tries (the pause lets virtual time move).
constexpr std::uint32_t kSurfRetryMs = 3000;
constexpr std::uint32_t kSurfRetryPauseMs = 1;
// How many times an unlock is repeated on a lost surface before it gives up.
constexpr int kSurfUnlockTries = 8;

// The library's pixel format: 565 (or 555). Starts as 565; surf_init_format sets 565 again.
extern std::int32_t surf_format;

// 565 colour -> 555 colour; a non-zero colour never becomes 0 (0x0020 maps to 1).
// Built before the program's entry runs; read-only afterwards.
extern std::array<std::uint16_t, 65536> surf_555_table;

// Fills surf_555_table (done once during static initialisation).
void surf_build_555_table();

// A COLORREF (0x00BBGGRR) as a 16-bit colour in surf_format's layout.
std::uint16_t surf_rgb16(pf::ColorRef colour);
// The channels of a 16-bit colour on the 8-bit scale with the low bits clear: red << 3,
// green << 2 (<< 3 in 555), blue << 3. Needs fx16_init's split table.
void surf_split_rgb(std::uint16_t colour, std::int32_t& r, std::int32_t& g, std::int32_t& b);
// surf_split_rgb of surf_rgb16: the COLORREF cut to the 16-bit grid (0..255 each).
void surf_split_colorref(pf::ColorRef colour, std::uint16_t& r, std::uint16_t& g, std::uint16_t& b);

// Pixel-memory forms of the conversions and outlines, for memory already in hand.
// Every non-zero pixel becomes ((p >> 1) & 0x7FE0) | (p & 0x1F) in place; 0 stays 0.
void surf_buf_to555(Pixels16 buf);
// Copies the source rectangle (whole source when null) to (x, y) of dst through
// surf_555_table, cut to the part inside both buffers.
void surf_buf_blt_to555(Pixels16 dst, int x, int y, Pixels16 src, const pf::Rect* src_rect);
// The outline with corners (x1, y1), (x2, y2) in either order, edges included; each edge
// is cut on its own to the buffer's rows and row stride (pitch / 2 pixels).
void surf_buf_draw_rect(Pixels16 buf, int x1, int y1, int x2, int y2, std::uint16_t colour);

// The library's driver table.
extern DriverTable surf_drivers;

// Display objects and surfaces. All return null on failure; the caller releases them.
// A display on the default device at the normal level for the window (0 allowed).
pf::DisplayRef surf_create_dd(pf::Hwnd window);
// Refills surf_drivers: the devices reported, then the emulation-only pseudo device. 1.
int surf_enum_drivers();
// Stores one device in surf_drivers; 1, or 0 when 15 are held (enumeration goes on).
int surf_enum_driver_cb(pf::DdDevice device, const pf::DdGuid* guid, const char* description, const char* name);
// surf_enum_drivers, then a display on the last record's device (normally emulation only).
pf::DisplayRef surf_create_dd_last(pf::Hwnd window);
// The display's primary surface.
pf::SurfaceRef surf_create_primary(pf::DdDisplay* dd);
// A clipper bound to the window and attached to the primary.
pf::ClipperRef surf_create_clipper(pf::Hwnd window, pf::DdDisplay* dd, pf::DdSurface* primary);
// An off-screen surface in video memory, else system memory, keyed with colour 0; not cleared.
pf::SurfaceRef surf_create_offscreen(pf::DdDisplay* dd, int width, int height);
// An off-screen surface in system memory, keyed with colour 0 when possible; not cleared.
pf::SurfaceRef surf_create_sysmem(pf::DdDisplay* dd, int width, int height);
// surf_create_sysmem: every pixel 0.
pf::SurfaceRef surf_create_cleared(pf::DdDisplay* dd, int width, int height);
// Fills the whole surface with colour 0; the display's result.
pf::DdResult surf_clear(pf::DdSurface* surface);

// Pixel format.
// Sets surf_format to 565 (the surface is only the occasion).
void surf_init_format(pf::DdSurface* surface);
// The surface's own layout as a white probe shows it: 565 or 555 (565 when it cannot be probed).
int surf_pixel_format(pf::DdSurface* surface);
// Draws the colour at (0, 0) as the surface's drawing would, returns the raw 16-bit word
// read back there and restores the old pixel; 0 when the surface cannot be locked.
std::uint16_t surf_probe_pixel(pf::DdSurface* surface, pf::ColorRef colour);
// Converts every non-zero pixel of the surface to 555 in place; 1/0 (lock failed).
int surf_to555(pf::DdSurface* surface);
// Copies the source rectangle (null: whole) to (x, y) through surf_555_table, cut to both
// surfaces; 1/0 (a lock failed; nothing left locked).
int surf_blt_to555(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect);

// Blits and locks that restore lost surfaces and retry (within kSurfRetryMs).
// BltFast with the caller's flags plus the wait flag; 1/0.
int surf_bltfast(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, std::uint32_t flags);
// Blt (stretching when the rectangles differ) with the caller's flags plus the wait flag; 1/0.
int surf_blt(pf::DdSurface* dst, const pf::Rect* dst_rect, pf::DdSurface* src, const pf::Rect* src_rect,
             std::uint32_t flags);
// Locks the whole surface; the pixels and the pitch in bytes. 1/0. The surface stays
// locked until surf_unlock.
int surf_lock_bits(pf::DdSurface* surface, std::uint16_t*& bits, std::int32_t& pitch);
// The same, with the size in pixels.
int surf_lock(pf::DdSurface* surface, std::uint16_t*& bits, std::int32_t& pitch, std::int32_t& width,
              std::int32_t& height);
// The same, pointer only; null when the lock fails.
std::uint16_t* surf_lock_ptr(pf::DdSurface* surface);
// The same, size only; 1/0.
int surf_lock_size(pf::DdSurface* surface, std::int32_t& width, std::int32_t& height);
// The same as a pixel view; 1/0.
int surf_lock_view(pf::DdSurface* surface, Pixels16& view);
// Ends a lock; restores and repeats on a lost surface (kSurfUnlockTries at most).
pf::DdResult surf_unlock(pf::DdSurface* surface);

// Drawing: the outline with corners (x1, y1), (x2, y2) in either order; 1/0 (lock failed).
int surf_draw_rect(pf::DdSurface* surface, int x1, int y1, int x2, int y2, std::uint16_t colour);
// surf_draw_rect with the rectangle's left, top, right and bottom.
int surf_draw_rect_r(pf::DdSurface* surface, const pf::Rect& rect, std::uint16_t colour);

// Holds a surface locked for a scope (surf_lock_view on entry, surf_unlock on exit).
class SurfLock {
public:
    explicit SurfLock(pf::DdSurface* surface);
    ~SurfLock();
    SurfLock(const SurfLock&) = delete;
    SurfLock& operator=(const SurfLock&) = delete;
    // True when the lock was had.
    bool ok() const { return ok_; }
    const Pixels16& view() const { return view_; }

private:
    pf::DdSurface* surface_;
    Pixels16 view_;
    bool ok_ = false;
};
