// Selected sprite files (.SSP): the two pictures of one entry of the in-game main menu,
// the one shown normally and the one shown while the entry is selected. The selected
// sprite editor writes them; the editor, its file box preview and the in-game main menu
// read them here. The entry takes its size from the first picture; the two need not have
// the same size.
//
// Layout, little-endian: "SPR1.0" (6 bytes, no terminator, the same magic as the
// composer's SPR1.0 sprites, which the file boxes keep apart by the extension .spr), 20
// zero bytes, then for the normal and then the selected picture its int32 width and
// height and its rows of 565 pixels, top row first, width x 2 bytes a row.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/ddraw.h"

// Each picture is at least 2 x 2 pixels. The editor makes none larger than 320 x 200, but
// the readers take any larger size the file's bytes hold (a picture made elsewhere).
constexpr int SSP_MIN_SIDE = 2;
constexpr int SSP_MAX_W = 320;
constexpr int SSP_MAX_H = 200;

// One picture: width x height 565 values, rows from the top.
struct SspPicture {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint16_t> pixels;
};

struct SspFile {
    SspPicture normal;    // "원래 그림"
    SspPicture selected;  // "선택시 그림"
};

enum class SspError {
    none,
    missing,  // the file does not open
    foreign,  // it does not start with "SPR1.0"
    damaged,  // a side below 2 pixels, or pixels past the end of the file
};

// Takes the file's bytes apart (only the normal picture when first_only); out is
// untouched unless the result is none.
SspError sspfile_decode(std::span<const std::uint8_t> bytes, SspFile& out, bool first_only = false);
// The file's bytes; both pictures must hold width x height pixels.
std::vector<std::uint8_t> sspfile_encode(const SspFile& file);
// Reads the file at path (see sspfile_decode).
SspError sspfile_read(const char* path, SspFile& out, bool first_only = false);
// Writes the file through a temporary file beside it; 1, or 0 when it cannot be written
// (an old file then stays as it was).
int sspfile_write(const char* path, const SspFile& file);
// A new surface of the picture's size on dd holding its pixels (colour 0 transparent);
// null when the picture is empty or the surface cannot be made.
pf::SurfaceRef sspfile_surface(pf::DdDisplay* dd, const SspPicture& picture);
