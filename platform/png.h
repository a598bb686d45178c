// PNG pictures of 16-bit pixels: for tests that look at frames and for people who look at
// them. Files are written beside their final name and renamed into place.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ddraw.h"

namespace pf {

// Writes width x height 16-bit pixels (pitch in pixels between rows) in the given layout as
// an 8-bit RGB PNG. True on success; false (no file left behind) when the path cannot be
// written or the size is empty.
bool png_save_pixels16(const std::string& path, const std::uint16_t* pixels, std::int32_t width,
                       std::int32_t height, std::int32_t pitch_pixels, PixelLayout layout);
// Writes a surface's pixels (read under a read-only lock). False when the lock fails.
bool png_save_surface(const std::string& path, DdSurface& surface);
// Writes a presented frame. False for an empty frame.
bool png_save_frame(const std::string& path, const DdFrame& frame);
// Reads a PNG as 8-bit RGB triples, rows top to bottom. False for a missing or broken file.
bool png_load_rgb(const std::string& path, std::int32_t* width, std::int32_t* height,
                  std::vector<std::uint8_t>* rgb);

}  // namespace pf
