// Positions read from files (clip frame offsets, move files, field characters and their
// paths) are held to the range a field and the screen can use, so that the sums,
// differences and squares the motion and drawing take of them stay inside 32 bits. A
// field is at most 120 cells of 16 pixels (1920) wide; the range leaves room on all sides.
#pragma once
#include <algorithm>
#include <cstdint>

constexpr std::int32_t kCoordLimit = 16384;

// The value held to -kCoordLimit..kCoordLimit.
constexpr std::int32_t coord_hold(std::int32_t v) { return std::clamp(v, -kCoordLimit, kCoordLimit); }
