// Talk picture files (.TIM, "TIM1.0"): up to 50 pictures of a character, each placed in a
// 640 x 320 composition area, with a playback speed. The reader checks the whole file
// before anything is handed out; the writer works out each picture's offset from the
// first and writes through a temporary file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ddraw.h"
#include "runtime/regfile.h"

inline constexpr const char* kTimMagic = "TIM1.0";
constexpr int kTimMaxPictures = 50;
constexpr int kTimMaxW = 640, kTimMaxH = 320;
// A picture's top-left corner lies in the composition area or at most the area's width
// or height off it: x in -640..640, y in -320..320 (a drag in the editor, grabbed and let
// go inside the area, keeps it there). The reader refuses a corner further off.
constexpr int kTimCornerMaxX = kTimMaxW, kTimCornerMaxY = kTimMaxH;
constexpr bool timfile_corner_fits(std::int32_t x, std::int32_t y) {
    return x >= -kTimCornerMaxX && x <= kTimCornerMaxX && y >= -kTimCornerMaxY && y <= kTimCornerMaxY;
}

struct TimPicture {
    std::int32_t x = 0, y = 0;    // top-left corner in the composition area
    std::int32_t dx = 0, dy = 0;  // x and y minus those of the first picture
    std::int32_t width = 0, height = 0;
    std::vector<std::uint16_t> pixels;  // width x height, rows from the top, 565, 0 transparent
    friend bool operator==(const TimPicture&, const TimPicture&) = default;
};

struct TimFile {
    std::int32_t speed = 0;  // pictures per second, 0 or less: no wait
    std::vector<TimPicture> pictures;
};

// The file's bytes; dx and dy are worked out from the first picture (the stored ones are
// ignored). Empty when there is no picture or a picture's pixels do not match its size.
std::string timfile_bytes(const TimFile& tim);
// Parses a .TIM: refused for another magic, a count outside 1..50, a corner that does not
// fit, a size outside 1..640 x 1..320 or data past the end; *out is set only when the whole
// file reads.
RegRead timfile_parse(const std::string& bytes, TimFile* out);
// Reads path into *out (unchanged unless ok).
RegRead timfile_read(const char* path, TimFile* out);
// Writes path; false when there is no picture or the file cannot be written.
bool timfile_write(const char* path, const TimFile& tim);
// A picture on a new surface of dd; null when the surface cannot be made or filled.
pf::SurfaceRef tim_picture_surface(pf::DdDisplay* dd, const TimPicture& p);
// The first picture of a .TIM on a new surface of dd (the file box's preview); null when
// the file does not read or the surface cannot be made.
pf::SurfaceRef tim_load_preview(pf::DdDisplay* dd, const char* path);
