// The editor DirectDraw layer: each editor picture window and preview box owns a display
// object, a primary with a clipper and system-memory work surfaces whose pixel memory the
// editors read and write directly. Also the start-up display check, the standard colours
// and test play's exclusive full-screen display object.
#pragma once
#include <array>
#include <cstdint>

#include "media/pixels16.h"

// The display's own pixel layout, 565 or 555, as the start-up check found it (565 before).
extern std::int32_t dd_format;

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

// Lines on pixel memory with a row stride of pitch_px pixels and height rows. Ends may come
// in either order; a line is cut to columns 0..pitch_px-1 (rows 0..height-1).
void dd_buf_hline(std::uint16_t* bits, int pitch_px, int height, int y, int x1, int x2, std::uint16_t colour);
void dd_buf_vline(std::uint16_t* bits, int pitch_px, int height, int x, int y1, int y2, std::uint16_t colour);
