// The sprite tool's picture readers: its packed 16-bit ".16i" pictures ("I1.1"), BMP with
// an 8-bit palette or 24-bit colour, and PCX with an 8-bit palette or three 8-bit planes.
// Every reader gives a new system-memory surface of 565 pixels keyed with colour 0, or
// null (nothing left behind) when the file is missing, refused, damaged, or the surface
// cannot be made or locked. None of them reports anything.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "platform/ddraw.h"

// Picture file types by the last four characters of a path, without regard to case.
enum StFileType : int {
    ST_TYPE_NONE = -1,
    ST_TYPE_PCX = 0,
    ST_TYPE_BMP = 1,
    ST_TYPE_16I = 2,
    ST_TYPE_GCU = 3,
    ST_TYPE_MNE = 4,
    ST_TYPE_MNU = 5,
    ST_TYPE_SPR = 6,
};
// 0 ".PCX" .. 6 ".SPR", or -1 for another ending, a null path or one under four characters.
int st_file_type(const char* path);

// An "I1.1" file: 256-byte header with the u16 width at 12 and height at 14, then the u32
// packed length and the LZSS data of rows of the width rounded up to 4 pixels.
pf::SurfaceRef st_read_16i(pf::DdDisplay* dd, const char* path);
// An uncompressed BMP of 8 or 24 bits, rows bottom-up; the rows are taken from the end of
// the colour table (8-bit) or of the information header (24-bit). Colour count 0 means 256;
// entries of a larger table past 256 are skipped, never stored.
pf::SurfaceRef st_read_bmp(pf::DdDisplay* dd, const char* path);
// A PCX of one 8-bit plane (palette in the last 768 bytes) or three 8-bit planes.
pf::SurfaceRef st_read_pcx(pf::DdDisplay* dd, const char* path);
// The picture of a PCX, BMP or .16i path by st_file_type; null for any other type.
pf::SurfaceRef st_load_image(pf::DdDisplay* dd, const char* path);

// The fields of a PCX header the tool uses.
struct StPcxHeader {
    std::int32_t bits = 0;            // bits per pixel of a plane
    std::int32_t planes = 0;
    std::int32_t bytes_per_line = 0;  // of one plane's scanline
    std::int32_t width = 0;           // Xmax - Xmin + 1
    std::int32_t height = 0;          // Ymax - Ymin + 1
};
// Reads the 128-byte header at the start of bytes: 1, or 0 when it is short, neither one
// nor three planes of 8 bits, of no positive size, or its scanlines are narrower than the
// width.
int st_pcx_header(std::span<const std::uint8_t> bytes, StPcxHeader& out);
// The last 768 bytes of the file as 256 565 colours: 1, or 0 when the file holds no
// header and palette.
int st_pcx_palette(std::span<const std::uint8_t> bytes, std::array<std::uint16_t, 256>& out);
// Decodes runs from body into out: a byte of 192 or more repeats the next byte (byte & 63)
// times, any other byte stands for itself; a run stops at the end of a scanline of
// scanline bytes and at the end of out. Returns the bytes written; the rest of out is
// left as it was.
std::size_t st_pcx_unpack(std::span<const std::uint8_t> body, std::span<std::uint8_t> out, std::size_t scanline);
