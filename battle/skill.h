// The run-time skill catalogue: the battle's copy of "artdata" (loaded at test-play start,
// freed at its end), its lookups by name, the usable-skill list built from a character's
// weapon kinds, and two built-in tables no file changes: the 18 special skills with an
// extra effect chosen by name and the 37 weapon skills with their base power and weapon
// group. Names are compared exactly, byte for byte.
#pragma once
#include <cstdint>

#include "runtime/artdata.h"

constexpr int kSkillUsableMax = 50;   // names of the usable list
constexpr int kWeaponSkillRows = 37;
constexpr const char* kSkillExportFile = "art_ap.dat";

// Target classes, seen from the skill's user.
enum SkillTarget : int { kTargetAllEnemies = 0, kTargetOneEnemy = 1, kTargetAllAllies = 2, kTargetOneAlly = 3,
                         kTargetEveryone = 4 };

// What the catalogue's battle entry asks of the battle's actions. Default: nothing.
struct SkillHooks {
    void (*skill_attack)(int user, const char* skill, int target, int target_class) = nullptr;
    void (*poison_by_skill)(int user, const char* skill, int target) = nullptr;
};
SkillHooks& skill_hooks();
void skill_hooks_reset();

// ---- life cycle ----------------------------------------------------------------------
// Reads an artdata file into the catalogue (replacing it), which then counts as loaded:
// 1, or 0 (the catalogue as it was) for a missing, short or foreign file.
int skill_read_file(const char* path);
// Reads "artdata" of the current folder unless loaded; loaded even when it is missing.
void skill_load();
// Frees every entry and clears the loaded flag.
void skill_free();
// Entries in the catalogue.
int skill_count();
// Loads, counts and frees again (unloaded afterwards even when it was loaded before).
int skill_count_in_file();
// 1 while loaded.
int skill_is_loaded();

// ---- lookups by name -------------------------------------------------------------------
// Index of the skill, loading the catalogue first; -1 for a null, empty or absent name.
int skill_get_index(const char* name);
// The skill's weapon kind, loading first; null for a null, empty or absent name or a
// skill without one.
const char* skill_get_weapon(const char* name);
// Ki cost; -1 for a null, empty or absent name.
std::int32_t skill_get_ki_cost(const char* name);
// AP cost; 0 for an absent name.
std::int32_t skill_get_ap_cost(const char* name);
// Target class 0..4; -1 for an absent name.
int skill_get_target(const char* name);
// For each of the four changes the ability index (-1 not a registered ability) and the
// amount: 1, or 0 for an absent name (outputs untouched).
int skill_get_effects(const char* name, int* index0, std::int32_t* amount0, int* index1, std::int32_t* amount1,
                      int* index2, std::int32_t* amount2, int* index3, std::int32_t* amount3);
// The effect sprite path: the basic attack's sprite for "기본공격" (null when it has
// none); a catalogue skill's path by its index (possibly empty); null for a null, empty or
// absent name.
const char* skill_get_effect_sprite(const char* name);
// Name of entry index; null when index is not below the count.
const char* skill_get_name(int index);
// Name and Ki cost of entry index; null (ki untouched) when index is not below the count.
const char* skill_get_name_cost(int index, std::int32_t* ki_cost);

// ---- usable skills -----------------------------------------------------------------------
// Hands every non-empty weapon slot, in order, to the skill picker's weapon filter.
void skill_weapons_to_filter(void (*filter_add)(const char* weapon));
// The usable list: every catalogue entry whose weapon kind is in the weapon list, in
// index order, at most 50.
void skill_usable_build();
// 1 when the name is in the usable list.
int skill_usable_has(const char* name);
// The i-th usable name; null when i is not below the usable count.
const char* skill_usable_get(int i);
// Names in the usable list.
int skill_usable_count();

// Writes "art_ap.dat" in the current folder: each named entry's name on a line. 1 written.
int skill_export_names();

// ---- special skills and the battle -----------------------------------------------------
// 1 for one of the 18 special skills.
int skill_is_special(const char* name);
// Arms the special effect and runs the battle's skill attack with the skill's target class.
void skill_use_in_battle(int user, const char* skill, int target);
// After a hit: the special skill's extra effect on the target, and once per use on the user.
void skill_special_effect(int user, const char* skill, int target);
// 1 while the user's part of a special skill has not run since the last use.
int skill_special_armed();
// Takes off the first worn weapon (kind 0), armour (1) or either (2) of a used instance:
// back to the party inventory for a party member, else out of its type's equipment.
void fchar_unequip_kind(int instance, int kind);

// ---- weapon skills -------------------------------------------------------------------------
// Each row's group = the built-in weapon kind number of the catalogue's weapon kind for
// it, -1 when absent or not a built-in kind.
void wskill_init_groups();
// Base power / group of the row of that name; -1 when none.
std::int32_t wskill_get_power(const char* name);
int wskill_get_group(const char* name);
// Skill power: base power (-1 outside the rows; halved, arithmetic shift, while the
// instance's halve flag is set) + (attack x 100 / max stat) / 10 + (ability 5 x 100 /
// max stat) / 5.
std::int32_t wskill_calc_power(int instance, const char* name);
// The row's name (row 0..36), null outside.
const char* wskill_get_name(int row);
