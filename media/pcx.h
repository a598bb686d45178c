// 8-bit PCX pictures: the 128-byte header, the run-length body and the 768-byte palette
// at the end of the file. The map source editor and the picture preview put them together
// (header, palette, body, then each index through the palette).
#pragma once
#include <cstdint>
#include <cstdio>
#include <span>

#include "media/picture565.h"

constexpr int PCX_HEADER_BYTES = 128;
constexpr int PCX_PALETTE_BYTES = 768;

// Reads the 128-byte header at the file's current position (its start): 1 with the size
// (xmax - xmin + 1 by ymax - ymin + 1 pixels); 0 when it is cut short, is not one plane of
// 8 bits per pixel (24-bit files are three planes of 8 bits), or its size is not positive.
int pcx_read_header(std::FILE* file, std::int32_t* width, std::int32_t* height);

// Reads the last 768 bytes of the file (256 x red, green, blue) into palette and puts the
// file position back; 1, or 0 when the file is shorter than a palette.
int pcx_read_palette(std::FILE* file, std::uint8_t* palette);

// Decodes the body (from byte 128 to 768 bytes before the end) into width x height
// palette indices; pixels the body does not reach keep their old values. 1, or 0 when
// the file is too short to hold a header and a palette or cannot be read.
int pcx_decode(std::FILE* file, std::uint8_t* out, std::int32_t width, std::int32_t height);

// The run-length decoding itself over body bytes held in memory (see pcx_decode). Runs
// that cross the end of a row are cut there.
void pcx_decode_body(std::span<const std::uint8_t> body, std::uint8_t* out, std::int32_t width,
                     std::int32_t height);

// Each of 256 R, G, B triples as the 565 colour of its top bits.
void pcx_palette_to_565(const std::uint8_t* palette, std::uint16_t* colours);

// Reads a whole PCX file into out (header, palette and body put together): 1, or 0 when
// it is missing, not an 8-bit one-plane picture, or claims more pixels than its body can
// hold (at most 63 a run of two bytes).
int pcx_load_picture(const char* path, media::Picture565& out);
