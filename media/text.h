// Text on 16-bit surfaces through the surface's drawing context, in the loaded game font
// (font_load) or, without one, the context's own. Texts are zero-terminated CP949; (x, y)
// is the top-left corner of the text cell in the surface's pixels. A null surface or
// text, or a surface whose context cannot be had (lost or locked), draws nothing.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"

// The colour text_out_shadow draws its shadow in: red, green and blue 20.
inline constexpr pf::ColorRef kTextShadowColour = pf::rgb(20, 20, 20);

// Black text on an opaque white cell (the context's own colours).
void text_out(pf::DdSurface* surface, std::int32_t x, std::int32_t y, const char* text);
// Black text on an opaque cell of the given colour.
void text_out_bk(pf::DdSurface* surface, std::int32_t x, std::int32_t y, const char* text, pf::ColorRef back);
// Text in the given colour with a transparent background.
void text_out_trans(pf::DdSurface* surface, std::int32_t x, std::int32_t y, const char* text,
                    pf::ColorRef colour);
// A shadow in kTextShadowColour at (x + 1, y + 1), then the text in the colour at (x, y),
// both with a transparent background.
void text_out_shadow(pf::DdSurface* surface, std::int32_t x, std::int32_t y, const char* text,
                     pf::ColorRef colour);
