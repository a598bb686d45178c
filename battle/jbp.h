// The battle background (.JBP): a 640 x 480 picture with the standing points of the two
// sides. Read by the battle's set-up, written by the battle background composer and the
// sample maker, through this one module.
//
// Bytes 0..7 the magic "전배1.00"; 8..11 int32 file offset of the picture; 12..43 eight
// int32 of the composer (JbpValue); 44..107 8 x {int32 x, int32 y} enemy standing points;
// 108..171 the same for the allies; 172..191 reserved (zero, skipped by every reader); at
// the picture offset (192 as written) 480 rows of 640 565 pixels.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ddraw.h"
#include "platform/types.h"
#include "runtime/regfile.h"

constexpr int kJbpWidth = 640;
constexpr int kJbpHeight = 480;
constexpr int kJbpPoints = 8;
constexpr std::size_t kJbpHeaderBytes = 192;
constexpr std::size_t kJbpFileBytes = kJbpHeaderBytes + std::size_t{kJbpWidth} * kJbpHeight * 2;

// The composer's eight values at bytes 12..43, by index into JbpFile::composer.
enum JbpValue : int {
    kJbpValWidth, kJbpValHeight, kJbpValXStep, kJbpValYStep, kJbpValBaseLine, kJbpValLeftStart,
    kJbpValRightStart, kJbpValShowChars,
};
constexpr const char* kJbpMagic = "전배1.00";  // 8 bytes

struct JbpFile {
    // Kept for the composer (a new one's layout); the battle ignores them.
    std::array<std::int32_t, 8> composer{kJbpWidth, kJbpHeight, 10, 15, 480, 120, 520, 0};
    std::array<pf::Point, kJbpPoints> enemy_points{};
    std::array<pf::Point, kJbpPoints> ally_points{};
    std::vector<std::uint16_t> pixels;  // 640 x 480, rows from the top
};

// Reads a .JBP: ok; missing; refused for another magic, a short header, or a picture
// offset or rows that lie outside the file.
RegRead jbp_read(std::string_view path, JbpFile* jbp);

// The bytes of a .JBP with the picture right after the header; a picture of another
// size is written as black.
std::string jbp_bytes(const JbpFile& jbp);

// Writes jbp_bytes through a temporary file; true when written.
bool jbp_write(std::string_view path, const JbpFile& jbp);

// The battle's background: a cleared 640 x 480 surface of dd holding the file's picture,
// and the two sides' standing points; null (points untouched) when the file is missing or
// refused or the surface cannot be made.
pf::SurfaceRef jbped_load_for_battle(pf::DdDisplay* dd, const char* path, std::array<pf::Point, kJbpPoints>* enemy,
                                     std::array<pf::Point, kJbpPoints>* ally);
