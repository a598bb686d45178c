// Magic: six attributes (elements) of at most 50 spells each, kept in mabep.mab in the
// project folder, and the effect sprite of every spell, kept in m_sprite.dat. This module
// holds the run-time magic table that test play loads and the battle, the field
// characters and the character editor look spells up in, and the readers and writers of
// both files that the magic dialogs use on tables of their own.
//
// mabep.mab (no magic), little-endian:
//   int32 attribute count (6), int32 offset[6] (file offset of each attribute's count
//   field; written, never read); then for attributes 0..5: int32 count (0..50) and per
//   spell: int32 name length (0..99) and the name's bytes; int32 MP cost, enemy, one
//   target, all targets, AP cost; four times int32 amount, int32 stat name length (0..99)
//   and its bytes. A spell's index is its position in its attribute (the writer packs).
// m_sprite.dat (no magic): exactly 300 entries, attribute 0's 50 first; each an int32
//   length (0..299) and that many bytes of a project-relative sprite path (0: none).
//
// Every lookup compares names exactly, byte by byte with case, and skips free slots.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "runtime/regfile.h"

constexpr int MAGIC_ATTR_COUNT = 6;       // attributes that hold spells, 0..5
constexpr int MAGIC_ATTR_NONE = 6;        // "무속성", the attribute of no attribute
constexpr int MAGIC_PER_ATTR = 50;        // spells of one attribute
constexpr int MAGIC_NAME_MAX = 99;        // bytes of a spell or stat name
constexpr int MAGIC_EFFECTS = 4;          // amounts of one spell
constexpr int MAGIC_SPRITE_PATH_MAX = 299;  // bytes of an effect sprite path
constexpr int MAGIC_AP_COST_DEFAULT = 50;
constexpr int MAGIC_FILE_HEADER = 28;     // bytes before attribute 0's count
constexpr int MAGIC_BUILTIN_COUNT = 12, MAGIC_BASE_POWER_COUNT = 43;
inline constexpr const char* kMagicFileName = "mabep.mab";
inline constexpr const char* kMagicSpriteFileName = "m_sprite.dat";

// One spell. An empty name marks a free slot.
struct MagicDef {
    std::string name;
    std::int32_t mpCost = 0;
    std::int32_t enemy = 1;       // 1 the enemy side ("적군"), 0 the own side ("아군")
    std::int32_t oneTarget = 1;   // 1 one target ("1인"), 0 the whole side ("전부")
    std::int32_t allTargets = 0;  // 1 everyone ("전부 적용"); enemy and oneTarget then do not apply
    std::int32_t apCost = MAGIC_AP_COST_DEFAULT;
    std::array<std::int32_t, MAGIC_EFFECTS> amount{};
    std::array<std::string, MAGIC_EFFECTS> statName;  // ability names of charsin.sin
    std::array<std::int32_t, MAGIC_EFFECTS> statIndex{};  // run time only: sinreg_find of statName, -1 none
    friend bool operator==(const MagicDef&, const MagicDef&) = default;
};

// A whole magic table: 6 x 50 spells and the count of each attribute.
struct MagicBook {
    std::array<std::array<MagicDef, MAGIC_PER_ATTR>, MAGIC_ATTR_COUNT> spells{};
    std::array<std::int32_t, MAGIC_ATTR_COUNT> count{};
};

// The effect sprite path of every spell, by attribute and slot (empty: none).
using MagicSpriteTable = std::array<std::array<std::string, MAGIC_PER_ATTR>, MAGIC_ATTR_COUNT>;

// The seven attribute names, indexed by attribute (6 "무속성"), and the opposing pairs.
extern const std::array<const char*, MAGIC_ATTR_COUNT + 1> MAGIC_ATTR_NAMES;
extern const std::array<std::array<int, 2>, 3> MAGIC_OPPOSED_PAIRS;
// The spells the battle handles with their own code.
extern const std::array<const char*, MAGIC_BUILTIN_COUNT> MAGIC_BUILTIN_NAMES;
// The base power of the known spells, for the magic power formula.
struct MagicBasePower {
    const char* name;
    std::int32_t basePower;
};
extern const std::array<MagicBasePower, MAGIC_BASE_POWER_COUNT> MAGIC_BASE_POWER;

// What mabep_power asks of the battle. Default: no battle, so nobody is halved.
struct MabepHooks {
    std::int32_t (*battle_get_halve_flag)(int instance) = nullptr;  // not 0 while halved
};
MabepHooks& mabep_hooks();
void mabep_hooks_reset();

// ---- mabep.mab ------------------------------------------------------------------------
// Reads mabep.mab (current folder) into book. ok: book is a fresh table holding the file;
// missing: book is a fresh table; refused (short file, a count outside 0..50, a name or
// stat name length outside 0..99 or past the end): book is left as it was. statIndex stays 0.
RegRead mabep_read_file(MagicBook* book);
// The bytes mabep_save_file writes: each attribute's named slots, packed in slot order.
std::string mabep_file_bytes(const MagicBook& book);
// Writes mabep.mab through a temporary file; false (the old file kept) when it could not.
bool mabep_save_file(const MagicBook& book);

// ---- the run-time table ---------------------------------------------------------------
// Empties the table and reads mabep.mab into it, turning every stat name into its ability
// index (sinreg_find). Returns how the read went: after anything but ok the table is
// empty and not loaded.
RegRead mabep_load();
// Empties the table (every slot free with its defaults, counts 0) and clears the loaded flag.
void mabep_free();
// 1 between a successful mabep_load and mabep_free.
int mabep_is_loaded();
// The spells of an attribute; -1 while the table is not loaded or for an attribute outside 0..5.
int mabep_count(int attribute);
// The name of spell index of attribute; null when index is not below the attribute's count.
const char* mabep_get_name(int attribute, int index);
// The attribute (0..5) of the first counted spell of that name; -1 when none.
int mabep_attr_of(const char* name);
// Searches attributes 0..5, slots 0..49: on a hit sets *attribute and *index and returns
// the attribute; without one returns 6 and leaves both unchanged.
int mabep_find(const char* name, int* attribute, int* index);
// The spell of that name in the run-time table; null when none.
const MagicDef* mabep_get(const char* name);
// MP cost; -1 when no spell has that name.
std::int32_t mabep_get_cost(const char* name);
// AP cost; 0 when no spell has that name.
std::int32_t mabep_get_ap_cost(const char* name);
// 0 all enemies, 1 one enemy, 2 all of the own side, 3 one of the own side, 4 everyone;
// -1 when no spell has that name.
int mabep_get_target(const char* name);
// Copies the four stat names and amounts; 0 (the outs untouched) when no spell has that name.
int mabep_get_effects(const char* name, std::array<std::string, MAGIC_EFFECTS>* stat_names,
                      std::array<std::int32_t, MAGIC_EFFECTS>* amounts);
// The spell's effect sprite path in the sprite table (empty when none is set); null when
// no spell has that name.
const char* mabep_get_sprite(const char* name);
// The name of attribute 0..6; null otherwise.
const char* mabep_attr_name(int attribute);
// The attribute of a name of MAGIC_ATTR_NAMES, 0..6; -1 for a null, empty or unlisted name.
int mabep_attr_index(const char* name);
// 1 when the two attributes differ and form one of the opposing pairs (either order).
int mabep_attrs_opposed(int a, int b);
// mabep_attrs_opposed of the two field characters' attributes (fchar_get_element).
int mabep_chars_opposed(int instance_a, int instance_b);
// 1 when the name is one of MAGIC_BUILTIN_NAMES; 0 otherwise and for null.
int mabep_is_builtin(const char* name);
// The base power of a name of MAGIC_BASE_POWER; -1 for any other name.
std::int32_t mabep_base_power(const char* name);
// The magic power formula: base (shifted right by one when halved) plus
// ability5 x 100 / max_stat / 5, integer division left to right; a max_stat of 0 or less
// adds nothing. Saturates at the int32 range.
std::int32_t mabep_power_of(std::int32_t base, bool halved, std::int32_t ability5, std::int32_t max_stat);
// The power of the spell cast by a field character: mabep_power_of with the name's base
// power, the battle's halving flag, the character's ability 5 and the maximum stat.
std::int32_t mabep_power(int instance, const char* name);

// ---- m_sprite.dat ---------------------------------------------------------------------
// The run-time sprite table (the magic effect sprite dialog edits it in place).
MagicSpriteTable& msprite_table();
// Empties the sprite table.
void msprite_clear();
// Reads m_sprite.dat into the sprite table, over what is there. missing: the table as it
// was; refused (short file, a length outside 0..299): the table as it was.
RegRead msprite_load();
// The bytes msprite_save writes: all 300 entries.
std::string msprite_file_bytes(const MagicSpriteTable& table);
// Writes m_sprite.dat through a temporary file; 1 when written, 0 (the old file kept) when not.
int msprite_save();
