// The ability list: at most 50 abilities, each a name and a stat type, kept in
// charsin.sin in the project folder. An ability's index is its position in the list; it
// is the ability index of every character stat row and of the stat names in skills,
// magic and items. The run-time list lives for the whole program run; the registry
// dialog reads and writes the file through the same functions on rows of its own.
//
// charsin.sin: int32 count (0..50); per entry int32 length (1..299), the name's bytes,
// int32 stat type (-1 none, 0..11).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/regfile.h"

constexpr int SINREG_MAX = 50;           // abilities in the list
constexpr int SINREG_NAME_MAX = 299;     // bytes of a stored name
constexpr int STAT_TYPE_COUNT = 12;      // stat types 0..11
constexpr const char* kAbilityFileName = "charsin.sin";

// One ability. An empty name is a free entry.
struct AbilityDef {
    std::string name;
    std::int32_t statType = -1;  // -1 none, 0..11 an index into STAT_TYPE_NAMES
    friend bool operator==(const AbilityDef&, const AbilityDef&) = default;
};

// The twelve stat type names ("체력" .. "ACTIVE POINT"), indexed by stat type.
extern const std::array<const char*, STAT_TYPE_COUNT> STAT_TYPE_NAMES;

// ---- the file -------------------------------------------------------------------------
// Where charsin.sin lives: always start_folder + "\charsin.sin", whatever the current folder.
std::string sinreg_file_path();
// Reads charsin.sin into rows (cleared first; on anything but ok they stay empty):
// missing, or refused for a count past 50, a name of 0 or more than 299 bytes or a short
// file.
RegRead sinreg_read_file(std::vector<AbilityDef>* rows);
// Writes charsin.sin packed: only rows with a name, in order, so a row left without a
// name moves every later ability one index down. True when written; false (the old file
// kept) when it could not be.
bool sinreg_save(const std::vector<AbilityDef>& rows);
// The bytes sinreg_save writes for rows.
std::string sinreg_file_bytes(const std::vector<AbilityDef>& rows);

// ---- the run-time list -------------------------------------------------------------------
// Empties the list (names empty, types -1, count 0).
void sinreg_clear();
// Empties the list, then reads charsin.sin into it; a missing or refused file leaves it
// empty. Returns how the read went (callers may ignore it).
RegRead sinreg_load();
// Empties the list (the same as sinreg_clear; kept for the callers that free).
void sinreg_free();
// The index (0..count-1) of the first ability whose name equals name byte for byte, with
// case; -1 for a null or empty name or when none matches.
int sinreg_find(const char* name);
// Abilities in the list.
int sinreg_count();
// The name of ability index; null when index is not below the count.
const char* sinreg_get_name(int index);
// The stat type of ability index; -1 when index is not below the count.
int sinreg_get_type(int index);
// The name of a stat type; null for a type outside 0..11.
const char* sinreg_stat_type_name(int type);
