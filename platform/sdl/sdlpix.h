// Pixel helpers of the sdl host: the display's 16-bit layouts turned into the 565 layout
// of the host's textures, and the placement of a scaled frame in the window.
#pragma once
#include <cstdint>

#include "platform/types.h"

namespace pf {

// Copies a rows x width block of 16-bit pixels from src (pitch in pixels) to dst (pitch
// in pixels), turning 555 pixels into 565 when from_555 (green's low bit copies its top
// bit, so white stays white); pixels already 565 are copied as they are.
void sdlpix_copy_to_565(const std::uint16_t* src, std::int32_t src_pitch, std::uint16_t* dst,
                        std::int32_t dst_pitch, std::int32_t width, std::int32_t rows, bool from_555);

// The largest rectangle of the frame's aspect (frame_w x frame_h) centred in an area of
// area_w x area_h pixels, in area pixels; empty when either size is not positive.
Rect sdlpix_fit(std::int32_t frame_w, std::int32_t frame_h, std::int32_t area_w, std::int32_t area_h);

}  // namespace pf
