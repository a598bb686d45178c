// The media library's surface layer: display objects and 16-bit surfaces, the library's
// pixel format, colour conversions (COLORREF <-> 16-bit, 565 -> 555), blits and locks that
// restore lost surfaces and retry, and clipped rectangle outlines.
#pragma once
#include <array>
#include <cstdint>

#include "media/pixels16.h"
#include "platform/types.h"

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
