// main_spr.dat, the pointer sprites of a play: exactly 20 stored texts (int32 length, then
// the bytes), no count, each the project-relative path of an "SPR1.00" sprite or empty.
// Slot 0 is the default pointer, 1 the second pointer (both smaller than the pointer's
// 100 x 100 save-under), 2..6 the sleep, poison, paralysis, excitement and cheerful status
// icons, 7..9 pointers 8 to 10, 10 the mark where the map is clicked; 11..19 have no role
// but are kept. This module is the file's one reader and writer: the pointer sprite
// registry and the pointer of test play use it.
#pragma once
#include <array>
#include <string>

#include "runtime/regfile.h"

constexpr int kMainSprSlots = 20;
constexpr int kMainSprPathMax = 299;  // bytes of one path
inline constexpr const char* kMainSprFileName = "main_spr.dat";
using MainSprNames = std::array<std::string, kMainSprSlots>;

// Reads main_spr.dat from the current folder: ok with the 20 paths; missing; refused
// (names untouched) for a length outside 0..299 or a file shorter than its 20 entries.
RegRead mainspr_read_file(MainSprNames* names);
// Writes the 20 entries through a temporary file; true when the file now holds them,
// false (the file as it was) when a path is longer than 299 bytes or the write failed.
bool mainspr_write_file(const MainSprNames& names);
