// The battle file (.JEN): what one battle is fought with. Read by the battle's set-up,
// written by the battle editor and the sample maker, through this one module.
//
// Every string is an int32 length and that many bytes without terminator (0 or less: an
// empty string): background .JBP name; 10 x {enemy package name; ally package name}; HP-end
// character name; int32 HP-end percent; 10 x reward item file; int32 allies-from-party
// flag; battle music file; int32 gold (0 when the file ends before it).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/regfile.h"

constexpr int kJenPairs = 10;
constexpr int kJenRewards = 10;
constexpr int kJenNameMax = 199;   // bytes kept of a package, HP-end or item name
constexpr int kJenFileMax = 299;   // bytes kept of the background and music names

struct JenFile {
    std::string background;
    std::array<std::string, kJenPairs> enemy;
    std::array<std::string, kJenPairs> ally;
    std::string hp_end_name;
    std::int32_t hp_end_percent = 0;
    std::array<std::string, kJenRewards> rewards;
    std::int32_t allies_from_party = 0;
    std::string music;
    std::int32_t gold = 0;
    friend bool operator==(const JenFile&, const JenFile&) = default;
};

// Reads a .JEN into *jen (emptied first): ok; missing; refused for a file that ends
// before the music name or holds a length that runs past its end. Names longer than their
// fields are cut to them (whole characters).
RegRead jen_read(std::string_view path, JenFile* jen);

// The bytes of a .JEN for jen (names cut to their fields).
std::string jen_bytes(const JenFile& jen);

// Writes jen_bytes through a temporary file; true when written.
bool jen_write(std::string_view path, const JenFile& jen);
