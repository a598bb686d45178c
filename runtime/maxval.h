// The two limits of a game: the maximum level and the maximum ability value, kept in
// maxval.dat in the project folder (opened by its relative name, so the current folder,
// which is the project folder). Test play and the character editor load them; the
// battle's power formulas divide by the maximum ability value.
//
// maxval.dat, 8 bytes: int32 maximum ability value, int32 maximum level.
#pragma once
#include <cstdint>

#include "runtime/regfile.h"

constexpr const char* kMaxValFileName = "maxval.dat";
constexpr std::int32_t kMaxStatDefault = 9999;
constexpr std::int32_t kMaxLevelDefault = 50;
constexpr std::int32_t kMaxLevelLow = 10, kMaxLevelHigh = 99;  // the level's range
constexpr std::int32_t kMaxStatLow = 100;                      // the ability value's floor

struct MaxValues {
    std::int32_t maxStat = kMaxStatDefault;
    std::int32_t maxLevel = kMaxLevelDefault;
    friend bool operator==(const MaxValues&, const MaxValues&) = default;
};

// The values with the limits applied: a level below 10 becomes 10, above 99 becomes 99;
// an ability value below 100 becomes 100 (no upper bound).
MaxValues maxval_clamp(MaxValues v);
// Reads maxval.dat into *out as stored (untouched unless ok); refused when shorter than 8
// bytes.
RegRead maxval_read_file(MaxValues* out);
// Writes maxval.dat as given (ability value first, then level); true when written, false
// (the old file kept) when it could not be.
bool maxval_write_file(MaxValues v);

// Reads maxval.dat into the run-time values with the limits applied; 9999 and 50 when the
// file is missing or refused. Returns how the read went.
RegRead maxval_load();
// The run-time values: maximum level and maximum ability value.
void maxval_get(std::int32_t* max_level, std::int32_t* max_stat);
// The run-time maximum level.
std::int32_t maxval_get_level();
// The run-time maximum ability value (never below 100 once loaded; 9999 before).
std::int32_t maxval_get_stat();
