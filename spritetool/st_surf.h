// The sprite tool's surfaces and colours. Every picture and work surface of the tool holds
// 565 values whatever the display uses, colour 0 being transparent; only the copy to a 555
// screen converts. Also the tool's rectangle records, lines and outlines, and text.
#pragma once
#include <array>
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"

// The display's 16-bit layout as st_probe_display_format last found it: 565 or 555.
extern std::int32_t st_display_format;

// The tool's standard colours, always 565 (also on a 555 display).
enum StStdColour : int {
    kStWhite = 0,  // the cross
    kStRed,        // hit boxes
    kStBlack,
    kStGreen,
    kStYellow,     // collision boxes
    kStBlue,
    kStGrey,       // the fine grid (100, 100, 100)
    kStStdColourCount
};
// (r >> 3) << 11 | (g >> 2) << 5 | b >> 3, channels 0..255.
constexpr std::uint16_t st_rgb565(int r, int g, int b) {
    return static_cast<std::uint16_t>((((r & 0xFF) >> 3) << 11) | (((g & 0xFF) >> 2) << 5) | ((b & 0xFF) >> 3));
}
inline constexpr std::array<std::uint16_t, kStStdColourCount> st_std_colours = {
    st_rgb565(255, 255, 255), st_rgb565(255, 0, 0), st_rgb565(0, 0, 0),       st_rgb565(0, 255, 0),
    st_rgb565(255, 255, 0),   st_rgb565(0, 0, 255), st_rgb565(100, 100, 100),
};

// Surfaces. Null on failure; the caller releases them.
// An off-screen surface in video memory, else system memory, cleared to 0 and keyed with
// colour 0 ("not keycolor" shown, surface still returned, when the key cannot be set).
pf::SurfaceRef st_create_surface(pf::DdDisplay* dd, int width, int height);
// The same in system memory only (tried twice); the pictures read from files live there.
pf::SurfaceRef st_create_surface_sys(pf::DdDisplay* dd, int width, int height);
// The surface's size in pixels: 1, or 0 for a null surface.
int st_surface_size(pf::DdSurface* surface, std::int32_t& width, std::int32_t& height);
// Bits per pixel of the surface (16), -1 when it cannot be locked.
int st_surface_bits(pf::DdSurface* surface);
// The 16-bit value at (x, y); 0 outside the surface or when the lock fails.
std::uint16_t st_get_pixel(pf::DdSurface* surface, int x, int y);

// Display format.
// Bits per pixel of the display as a 10 x 10 surface of a temporary display object shows
// it; 0 when the display object or its primary cannot be made.
int st_display_depth(pf::Hwnd window);
// Writes white at (0, 0) through the surface's drawing context, reads the word back and
// restores the pixel: st_display_format becomes 565 when bit 15 is set, else 555.
// Returns the format found (unchanged when the surface cannot be probed).
int st_probe_display_format(pf::DdSurface* surface);
// With st_display_format 555, every non-zero value v of the surface becomes
// ((v >> 1) & 0x7FE0) | (v & 0x1F) in place; nothing with 565. 1/0 (lock failed).
int st_convert_555(pf::DdSurface* surface);
// st_convert_555 on the source, then a waiting blit of the whole source into dest_rect
// (null: whole destination); a failed blit restores the destination and tries once more. 1/0.
int st_blit_555(pf::DdSurface* dest, const pf::Rect* dest_rect, pf::DdSurface* source);
// The same with a source rectangle (null: whole source).
int st_blit_555_rect(pf::DdSurface* dest, const pf::Rect* dest_rect, pf::DdSurface* source,
                     const pf::Rect* source_rect);

// Colours.
// A Windows colour (0x00BBGGRR) as 565: red >> 3 at bits 11-15, green >> 2, blue >> 3.
std::uint16_t st_colorref_to_565(pf::ColorRef c);
// The 565 form of c as 8-bit channels: R * 8, G * 4, B * 8.
void st_colorref_channels(pf::ColorRef c, int& r, int& g, int& b);
// The channels of a 565 value on the 8-bit scale: R * 8, G * 4, B * 8.
void st_split_565(std::uint16_t v, int& r, int& g, int& b);
// 256 red, green, blue triples (768 bytes) to 256 565 values.
void st_palette_to_565(const std::uint8_t* triples, std::uint16_t* out256);

// Text through the surface's drawing context; nothing when the context cannot be had.
// CP949 text in the colour with a transparent background, cell's top-left at (x, y).
void st_text(pf::DdSurface* surface, int x, int y, const char* text, pf::ColorRef colour);
// Text in the context's default colour on the background colour.
void st_text_opaque(pf::DdSurface* surface, int x, int y, const char* text, pf::ColorRef background);

// Rectangle records {left, top, right, bottom}.
// All four edges 0.
void st_rect_clear(pf::Rect& r);
// dst becomes src.
void st_rect_copy(pf::Rect& dst, const pf::Rect& src);
// 1 when (x, y) lies inside r, edges included, else 0.
int st_rect_contains(const pf::Rect& r, int x, int y);
// Swaps edges so that left <= right and top <= bottom.
void st_rect_normalise(pf::Rect& r);

// Lines with both ends included, ends in any order, clipped to the surface (a line wholly
// outside draws nothing); the colour is written as given.
// Row y from x1 to x2.
void st_hline(pf::DdSurface* surface, int y, int x1, int x2, std::uint16_t colour);
// Column x from y1 to y2.
void st_vline(pf::DdSurface* surface, int x, int y1, int y2, std::uint16_t colour);
// The outline whose corners are (left, top) and (right, bottom), edges included.
void st_frame_rect(pf::DdSurface* surface, int left, int top, int right, int bottom, std::uint16_t colour);
