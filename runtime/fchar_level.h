// Levels, abilities, magic and skills of the field characters. An instance's level is a
// row index into its type's ability table (level number = index + 1, rows 0..98); its
// maxima point into the row of its level and its current values are its own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int kFcharLevels = 99;  // rows of a type's ability table

// What the level code asks of modules that are not here yet. Each default does what the
// system does without them.
struct FcharLevelHooks {
    void (*maineff_play)(int effect) = nullptr;          // effect 8: level up. Default: silence
    // -1 none. Default: the inventory's built-in weapon kind number of the worn item
    int (*worn_weapon_kind)(int inventory_slot) = nullptr;
    int (*skill_weapon_group)(const char* skill) = nullptr; // -1 none. Default: -1
};
FcharLevelHooks& fchar_level_hooks();
void fchar_level_hooks_reset();

// A character's level and its current and maximum abilities 0..8, as the in-game menus
// read them; the two leading words are the caller's.
struct FcharStatus {
    std::int32_t reserved[2];
    std::int32_t level;
    std::int32_t current[9];
    std::int32_t maximum[9];
};

// The named magic slots and then the named skill slots of a character, with their slot
// numbers; the two tops are the menus' scroll positions.
struct MagicSkillList {
    std::int32_t magic_count = 0;
    std::int32_t magic_top = 0;
    std::vector<std::string> magic_names;
    std::vector<std::int32_t> magic_slots;
    std::int32_t skill_count = 0;
    std::int32_t skill_top = 0;
    std::vector<std::string> skill_names;
    std::vector<std::int32_t> skill_slots;
};

// Gives a used instance the values of its type's start level: level index = start level
// - 1 (at least 0), every maximum on that row and every current value at its maximum.
// 1; 0 (nothing changed) for a free record, an index outside 0..99, or a start level
// above 99, which the table has no row for.
int fchar_init_level_stats(int instance);
// fchar_init_level_stats for a party member given by a character change, its gold added
// to the party's, its type's 18 items carried and the first 8 worn; stats ready
// afterwards. 1/0 as above.
int fchar_init_stats(int instance);
// Clears every instance's stats-ready flag.
void fchar_clear_stats_flags();
// At test-play start: the party gold from 0, the types' element magic and job skills,
// every instance's slots reset with its base magic and skills enabled; then every used,
// not replaced party member (or former one) gets its start values as fchar_init_stats
// gives them and the magic and skills of every level up to its own.
void fchar_init_party_stats();
// Enables the magic and skill slots named by the type's level gains of that row.
// Nothing for an index outside 0..98 or a free record.
void fchar_learn_level(int instance, int level_index);
// Raises the instance to the level index: every ability but experience moves its maximum
// to the new row; a value at or below its old maximum is refilled to the new maximum, one
// above it rises by the maxima's difference; HP, MP and Ki are then cut to their maxima, that row's magic and skill are
// learnt and the level-up effect plays. 1; 0 (nothing changed) when the instance is
// already at that level or above, the index is outside 0..98 or the record is free.
int fchar_set_level(int instance, int level_index);

// Abilities (no range test of the ability beyond 0..49: 0 outside).
std::int32_t fchar_get_ability(int instance, int ability);
std::int32_t fchar_get_hp(int instance);
std::int32_t fchar_get_mp(int instance);
std::int32_t fchar_get_ki(int instance);
std::int32_t fchar_get_attack(int instance);
std::int32_t fchar_get_defence(int instance);
// Attack doubled while excited; defence halved (shifted) while excited.
std::int32_t fchar_get_attack_eff(int instance);
std::int32_t fchar_get_defence_eff(int instance);
std::int32_t fchar_get_ability5(int instance);
std::int32_t fchar_get_exp(int instance);
std::int32_t fchar_get_ability8(int instance);
// The level number (index + 1); 0 for an index outside.
std::int32_t fchar_get_level(int instance);
// The type's HP at the instance's level; -1 for a free record or an index outside.
std::int32_t fchar_get_max_hp(int instance);
// The current HP / MP / Ki, changed in place by the battle; null for an index outside.
std::int32_t* fchar_hp_ptr(int instance);
std::int32_t* fchar_mp_ptr(int instance);
std::int32_t* fchar_ki_ptr(int instance);
// Fills the status block (not its two leading words); 1, or 0 for an index outside.
int fchar_get_status_block(int instance, FcharStatus& out);

// Magic and skills.
// The number of magic (of 50) / skill (of 100) slots with a name; 0 outside.
int fchar_count_magic(int instance);
int fchar_count_skills(int instance);
// The named magic slots in order with their slot numbers, then the named skill slots.
void fchar_namelist_fill(int instance, MagicSkillList& list);
// The enabled flag of the first magic slot of that name; 0 none, free or outside.
int fchar_has_magic(int instance, const char* magic);
// 1 when the first skill slot of that name is enabled and a worn item has the weapon
// kind the skill needs.
int fchar_can_use_skill(int instance, const char* skill);
// 1 when a worn item has that weapon kind (the inventory's worn slots; for a character
// outside the party also its type's worn entries as the battle loaded them); 0 for a
// negative kind, an index outside or a free record.
int fchar_has_weapon_group(int instance, int group);

// Gauges and healing.
// Current x 100 / maximum of HP, MP or Ki; 0 when the maximum is not above 0, for a free
// record or an index outside.
std::int32_t fchar_hp_percent(int instance);
std::int32_t fchar_mp_percent(int instance);
std::int32_t fchar_ki_percent(int instance);
// Every used party member's HP: amount not 0 adds it, kept within 0 and the maximum;
// amount 0 fills it to the maximum (at least 0).
void fchar_party_heal_hp(std::int32_t amount);
// The same for HP, MP and Ki.
void fchar_party_heal_all(std::int32_t amount);
