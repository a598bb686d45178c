// The editor DirectDraw layer: each editor picture window and preview box owns a display
// object, a primary with a clipper and system-memory work surfaces whose pixel memory the
// editors read and write directly. Also the start-up display check, the standard colours
// and test play's exclusive full-screen display object.
#pragma once
#include <array>
#include <cstdint>

#include "media/pixels16.h"
#include "media/surf.h"
#include "platform/ddraw.h"

// The display's own pixel layout, 565 or 555, as the start-up check found it (565 before).
extern std::int32_t display_pixel_format;

// Indexes of std_colours.
enum StdColour : int {
    kStdWhite = 0,
    kStdRed,
    kStdBlack,  // equals the transparent colour 0
    kStdGreen,
    kStdYellow,
    kStdBlue,
    kStdGrey100,
    kStdGrey150,
    kStdColourCount
};
// The editors' drawing colours, set by dd_check_display16 (all 0 before it).
extern std::array<std::uint16_t, kStdColourCount> std_colours;

// A 565 colour from 8-bit channels (0..255 each).
std::uint16_t dd_rgb16(int r, int g, int b);
// 256 palette entries of 3 bytes (R, G, B) to 565 colours.
void dd_palette_to_565(const std::uint8_t* palette768, std::uint16_t* out256);

// Lines on pixel memory with a row stride of pitch_px pixels and height rows; ends may
// come in either order.
// Row y from x1 to x2, cut to columns 0..pitch_px-1 (nothing for a row outside).
void dd_buf_hline(std::uint16_t* bits, int pitch_px, int height, int y, int x1, int x2, std::uint16_t colour);
// Column x from y1 to y2, cut to rows 0..height-1 (nothing for a column outside the stride).
void dd_buf_vline(std::uint16_t* bits, int pitch_px, int height, int x, int y1, int y2, std::uint16_t colour);

// The layer's driver table, refilled by every dd_enum_drivers.
extern DriverTable dd_drivers;

// Display objects and surfaces (null on failure; release surfaces before their display).
// Refills dd_drivers: the devices reported, then the emulation-only pseudo device. 1.
int dd_enum_drivers();
// Stores one device in dd_drivers; 1, or 0 when 15 are held.
int dd_enum_driver_cb(pf::DdDevice device, const pf::DdGuid* guid, const char* description, const char* name);
// A display on the last enumerated device (the default device when that fails), at the
// normal level for the window.
pf::DisplayRef dd_create(pf::Hwnd window);
// The display's primary surface; the _fs name serves the full-screen display.
pf::SurfaceRef dd_create_primary(pf::DdDisplay* dd);
// dd_create_primary for the full-screen display.
pf::SurfaceRef dd_create_primary_fs(pf::DdDisplay* dd);
// A clipper bound to the window and attached to the primary.
pf::ClipperRef dd_create_clipper(pf::Hwnd window, pf::DdDisplay* dd, pf::DdSurface* primary);
// A system-memory surface (tried twice), cleared to 0 and keyed with 0; when the key cannot
// be set "not keycolor" is shown and the surface still returned. The _cb name is the
// CreateSurfaceFn of the loaders, the _rt name makes test play's back buffers.
pf::SurfaceRef dd_create_offscreen(pf::DdDisplay* dd, int width, int height);
// dd_create_offscreen under the loaders' CreateSurfaceFn name.
pf::SurfaceRef dd_create_offscreen_cb(pf::DdDisplay* dd, int width, int height);
// dd_create_offscreen for test play's back buffers.
pf::SurfaceRef dd_create_offscreen_rt(pf::DdDisplay* dd, int width, int height);
// The exclusive full-screen display at width x height x bits for the window; null (and,
// for a mode the card lacks, a message on the window) on failure, the mode unchanged.
pf::DisplayRef dd_create_fullscreen(pf::Hwnd window, int width, int height, int bits);

// Fills are colour-fill blits without restore: a lost surface is simply left as it is.
// Fills the whole surface with 0.
void dd_clear(pf::DdSurface* surface);
// Fills the whole surface with dd_rgb16(r, g, b) (channels 0..255).
void dd_fill_rgb(pf::DdSurface* surface, int r, int g, int b);
// Fills the rectangle (pixels, exclusive right and bottom, inside the surface) with 0.
void dd_clear_rect(pf::DdSurface* surface, const pf::Rect& rect);
// Fills with 0 the screen rectangle of the window's client size whose top-left is the
// window rectangle's top-left moved by (6, 44) (on the window's primary).
void dd_clear_window(pf::Hwnd window, pf::DdSurface* primary);
// Writes the colour into every pixel through the pixel memory.
void dd_fill_pixels(pf::DdSurface* surface, std::uint16_t colour);
// Every pixel equal to from becomes to, under a lock.
void dd_replace_colour(pf::DdSurface* surface, std::uint16_t from, std::uint16_t to);

// The display check.
// Draws the colour at (0, 0), returns the raw word read back and restores the pixel; 0
// when the lock fails.
std::uint16_t dd_probe_pixel(pf::DdSurface* surface, pf::ColorRef colour);
// Probes a 50 x 50 surface of a new display for the window: display_pixel_format becomes
// 565 or 555.
// 1, or 0 when a creation fails (display_pixel_format unchanged).
int dd_probe_format(pf::Hwnd window);
// The desktop's bits per pixel; at 16 also probes display_pixel_format, sets the masks and
// std_colours. Callers refuse to run unless it is 16.
int dd_check_display16(pf::Hwnd window);

// Pixel access: a lock taken and released inside each call; the memory stays in place
// for the surface's life. Pitches in bytes. Null / 0 when the lock fails.
// The first pixel of the top row; null when the lock fails.
std::uint16_t* dd_surface_bits(pf::DdSurface* surface);
// The size in pixels; 1/0.
int dd_surface_size(pf::DdSurface* surface, std::int32_t& width, std::int32_t& height);
// The first pixel and the size in pixels; null when the lock fails.
std::uint16_t* dd_surface_bits_size(pf::DdSurface* surface, std::int32_t& width, std::int32_t& height);
// The first pixel, the size in pixels and the pitch in bytes; null when the lock fails.
std::uint16_t* dd_surface_bits_layout(pf::DdSurface* surface, std::int32_t& width, std::int32_t& height,
                                      std::int32_t& pitch);
// The first pixel and the pitch in bytes; null when the lock fails.
std::uint16_t* dd_surface_bits_pitch(pf::DdSurface* surface, std::int32_t& pitch);
// The same as a pixel view; 1/0.
int dd_surface_view(pf::DdSurface* surface, Pixels16& view);
// The pixel at (0, 0); 0 when the lock fails.
std::uint16_t dd_first_pixel(pf::DdSurface* surface);
// The pixel at column x, row y; 0 for a point outside the surface or a failed lock.
std::uint16_t dd_get_pixel(pf::DdSurface* surface, int x, int y);
// The pixel at (width / 2, height / 2); 0 when the lock fails.
std::uint16_t dd_get_center_pixel(pf::DdSurface* surface);

// Lines and outlines on a surface, under one lock; ends in either order, the colour
// written unchanged.
// Row y from x1 to x2, cut to the surface's width; nothing for a row outside.
void dd_hline(pf::DdSurface* surface, int y, int x1, int x2, std::uint16_t colour);
// Column x from y1 to y2, cut to the surface's height; nothing for a column outside.
void dd_vline(pf::DdSurface* surface, int x, int y1, int y2, std::uint16_t colour);
// The outline with corners (x1, y1), (x2, y2), each edge cut on its own to the row
// stride and the height.
void dd_draw_rect(pf::DdSurface* surface, int x1, int y1, int x2, int y2, std::uint16_t colour);
