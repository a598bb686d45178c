// Windows BMP pictures with an 8-bit palette or 24-bit colour, read into 565 pixels.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "media/picture565.h"
#include "platform/ddraw.h"

struct BmpInfo {
    std::int32_t bits = 0;    // bits per pixel: 8 or 24
    std::int32_t width = 0;   // pixels
    std::int32_t height = 0;  // pixels (rows are stored bottom row first)
};

enum class BmpStatus {
    ok,
    unknown_format,  // not "BM", information header not 40 bytes, compressed, or cut short
    unsupported_depth,  // neither 8 nor 24 bits per pixel
    bad_size,  // zero or negative width or height (top-down pictures are not read)
};

// Checks the 14-byte and 40-byte headers at the start of bytes and fills info.
BmpStatus bmp_parse_info(std::span<const std::uint8_t> bytes, BmpInfo& info);

// Decodes the whole picture into out, rows from the top, each row_stride pixels wide
// (0 = the width); pixels past the width are 0. A file too short for its rows is
// refused as unknown_format. out is untouched unless ok.
BmpStatus bmp_decode(std::span<const std::uint8_t> bytes, media::Picture565& out,
                     std::int32_t row_stride = 0);

// Shows the message that goes with a refusal (nothing for ok or bad_size).
void bmp_show_refusal(BmpStatus status);

// Reads the headers of the file at path: 1 with depth and size filled, 0 when the file
// is missing (silently), unsupported (with its message) or of zero or negative size.
int bmp_read_info(const char* path, std::int32_t* bits, std::int32_t* width, std::int32_t* height);

// The picture at path as height rows of ((width + 3) AND NOT 3) 565 pixels, of which the
// first width hold the picture; empty when the file is missing or refused (with its
// message). The size comes from bmp_read_info.
std::vector<std::uint16_t> bmp_load_pixels(const char* path);

// Loads the picture at path into out (rows of exactly width pixels); 1, or 0 as for
// bmp_load_pixels.
int bmp_load_picture(const char* path, media::Picture565& out);

// Reads the BMP at path into a new surface of its size made by dd_create_offscreen_cb
// (system memory, cleared, colour key 0); null when the file is missing or refused (with
// its message) or the surface cannot be made or locked. The editors' main picture loader.
pf::SurfaceRef bmp_load_surface(pf::DdDisplay* dd, const char* path);
