// Pixel helpers of the sdl host: the display's 16-bit layouts turned into the 565 layout
// of the host's textures or into a window's 32-bit pixels, scaled, and the placement of a
// scaled frame in the window.
#pragma once
#include <cstdint>

#include "platform/types.h"

namespace pf {

// Copies a rows x width block of 16-bit pixels from src (pitch in pixels) to dst (pitch
// in pixels), turning 555 pixels into 565 when from_555 (green's low bit copies its top
// bit, so white stays white); pixels already 565 are copied as they are.
void sdlpix_copy_to_565(const std::uint16_t* src, std::int32_t src_pitch, std::uint16_t* dst,
                        std::int32_t dst_pitch, std::int32_t width, std::int32_t rows, bool from_555);

// The 32-bit window pixel (0xFFRRGGBB; the top byte is opaque alpha or unused) of a 565
// pixel: each channel widened to 8 bits as v * 255 / max, rounded, so that black and
// white stay black and white and the steps are even.
std::uint32_t sdlpix_xrgb_of_565(std::uint16_t p);

// Scales a src_w x src_h block of 16-bit pixels (565, or 555 when from_555, pitch in
// pixels) to dst_w x dst_h 32-bit window pixels (pitch in pixels), each window pixel
// taking the colour of the frame pixel under its top-left corner (nearest, no blending:
// at twice the size every frame pixel becomes a 2 x 2 block). Does nothing when a size
// is not positive.
void sdlpix_scale_to_xrgb(const std::uint16_t* src, std::int32_t src_pitch, std::int32_t src_w, std::int32_t src_h,
                          bool from_555, std::uint32_t* dst, std::int32_t dst_pitch, std::int32_t dst_w,
                          std::int32_t dst_h);

// The largest rectangle of the frame's aspect (frame_w x frame_h) centred in an area of
// area_w x area_h pixels, in area pixels; empty when either size is not positive.
Rect sdlpix_fit(std::int32_t frame_w, std::int32_t frame_h, std::int32_t area_w, std::int32_t area_h);

}  // namespace pf
