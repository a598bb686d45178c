// The game's text font: chosen once by the designer and kept in the project folder as
// "font.dat" (one 60-byte font record), loaded when a test play starts and freed at its
// end. Outside test play no font is loaded and texts use the drawing context's own font.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/gdi.h"
#include "platform/types.h"

// The file the choice is kept in, in the working folder (the project folder).
inline constexpr const char* kFontFileName = "font.dat";

// Opens the font box over owner (0: none) with no initial choice; on OK writes the choice
// to "font.dat" (the old file stays when the write fails). Returns at once, doing nothing,
// while a font box of ours is already open.
void font_choose(pf::Hwnd owner);
// Reads "font.dat" and makes the font from it, then measures the line height on the
// surface's drawing context. A missing or short file, a failed creation or a surface
// without a context leaves no font or no height (-1); texts still draw.
void font_load(pf::DdSurface* surface);
// The line height measured by the last font_load in pixels (cell height plus the font's
// external leading); -1 when none was measured.
std::int32_t font_line_height();
// Deletes the loaded font and forgets it: 1 when one was loaded, 0 when none.
int font_free();
// The loaded font; null when none (the context's own font is used then).
pf::FontRef font_current();
