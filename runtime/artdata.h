// The skill file "artdata" in the project folder: the skills a designer defined, read by
// the battle's skill catalogue at test-play start and read and written by the skill
// registry and its picker and effect-sprite dialogs, all through this one module.
//
// artdata: uint16 version, uint16 count, then count records in table order. Version
// 0x593F records have 636 bytes; the older 0x593E records have 632 (no AP cost, which
// reads as 0). Record: name char[100] at 0; int32 Ki cost at 100; int32 amount[4] at 104;
// ability name char[4][100] at 120; weapon kind char[100] at 520; int32 one-target flag
// at 620, enemy flag at 624, everyone flag at 628; int32 AP cost at 632. Texts end at
// their first zero byte (a field without one keeps its first 99 bytes).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/regfile.h"

constexpr int ARTDATA_MAX = 100;                   // skills in the table
constexpr int ARTDATA_TEXT_BYTES = 100;            // bytes of every text field
constexpr int ARTDATA_TEXT_MAX = 99;               // bytes kept of a text
constexpr std::uint16_t ARTDATA_VERSION = 0x593F;  // written; 636-byte records
constexpr std::uint16_t ARTDATA_VERSION_OLD = 0x593E;  // 632-byte records, no AP cost
constexpr std::size_t ARTDATA_RECORD = 636;
constexpr std::size_t ARTDATA_RECORD_OLD = 632;
constexpr const char* kArtdataFileName = "artdata";

// One skill. An empty name marks a free row; a new row aims at one enemy.
struct SkillDef {
    std::string name;
    std::int32_t kiCost = 0;
    std::array<std::int32_t, 4> amount{};
    std::array<std::string, 4> abilityName;
    std::string weapon;
    std::int32_t oneTarget = 1;  // 1 one target, 0 the whole side
    std::int32_t enemy = 1;      // 1 the enemy side, 0 the own side
    std::int32_t allTargets = 0; // 1 everyone on both sides (the other two then do not apply)
    std::int32_t apCost = 0;
    friend bool operator==(const SkillDef&, const SkillDef&) = default;
};

// A row as the writer leaves the rows after the named ones: every field zero.
SkillDef artdata_zero_row();

// Reads an artdata file (stored form, relative to the current folder) into rows (cleared
// first) and its version word into *version (may be null): ok; missing; refused (rows
// empty) for a short header or record, or a version that is neither 0x593F nor 0x593E.
// A count above 100 reads the first 100 records.
RegRead artdata_read(std::string_view path, std::vector<SkillDef>* rows, std::uint16_t* version = nullptr);

// The rows packed as the writer stores them: only rows with a name, in order.
std::vector<SkillDef> artdata_pack(const std::vector<SkillDef>& rows);

// The bytes of an artdata file for rows: version 0x593F, the named rows packed to the
// front (at most 100), 636 bytes each; texts cut to 99 bytes.
std::string artdata_bytes(const std::vector<SkillDef>& rows);

// Writes artdata_bytes(rows) to path through a temporary file; true when written, false
// (the old file kept) when it could not be.
bool artdata_write(std::string_view path, const std::vector<SkillDef>& rows);

// The skill effect sprites file "artspr.dat": uint16 version 0x593E, uint16 count, count
// paths of 100 bytes (the sprite of skill i of artdata), then the basic attack's path.
constexpr std::uint16_t ARTSPR_VERSION = 0x593E;
constexpr const char* kArtsprFileName = "artspr.dat";

struct SkillSprites {
    std::array<std::string, ARTDATA_MAX> skill;  // by artdata index; empty = no sprite
    std::string basic;                           // the basic attack's sprite
    friend bool operator==(const SkillSprites&, const SkillSprites&) = default;
};

// Reads artspr.dat over *sprites (rows it does not hold stay as they were): ok; missing;
// refused (sprites untouched) for another version or a short file. Rows past 100 are
// skipped; the basic attack path is the one after all count rows.
RegRead artspr_read(std::string_view path, SkillSprites* sprites);

// The bytes of artspr.dat holding the first count (0..100) skill rows and the basic attack.
std::string artspr_bytes(const SkillSprites& sprites, int count);

// Writes artspr_bytes through a temporary file; true when written.
bool artspr_write(std::string_view path, const SkillSprites& sprites, int count);

// The skill effect sprites of the running program: empty at start, filled by test play's
// start (artspr_load) and by the skill effect sprite dialog, read by the battle.
SkillSprites& skill_sprite_table();
// Reads the file over skill_sprite_table() (not emptied first): 1 when read, 0 for a
// missing or refused file (the table as it was).
int artspr_load(const char* path);
