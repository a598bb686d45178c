// What the battle fights with: the field characters' magic and skill slots, their pose
// sprites and name lists for the battle's menus, the ability limits items raise (for good
// or for one battle), and the snapshots that keep the edited characters' ability tables
// unchanged by a test play.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/ddraw.h"
#include "runtime/mabep.h"

class ProgressRecord;

// What these operations ask of the battle runtime and the magic table. Each battle default
// does what the system does without a battle: nothing to hand anything to, no skill
// catalogue (no names, costs unknown); the magic defaults are the run-time magic table's
// lookups (no names, costs unknown while it is not loaded).
struct FcharBattleHooks {
    void (*battle_add_ally)(const char* name) = nullptr;
    void (*battle_keep_sprite)(std::int32_t sprite) = nullptr;
    void (*battle_menu_add_ally_magic)(const char* magic) = nullptr;
    void (*battle_menu_add_enemy_magic)(const char* magic) = nullptr;
    void (*battle_menu_add_skill)(const char* skill) = nullptr;
    void (*skill_weapons_clear)() = nullptr;
    void (*skill_usable_build)() = nullptr;
    const char* (*skill_usable_get)(int index) = nullptr;      // null past the list
    std::int32_t (*skill_get_ki_cost)(const char* skill) = nullptr;  // -1 unknown
    // The run-time magic table answers these unless a test stands in for it.
    const char* (*mabep_get_name)(int element, int index) = ::mabep_get_name;  // null past the list
    std::int32_t (*mabep_get_cost)(const char* magic) = ::mabep_get_cost;      // -1 unknown
};
FcharBattleHooks& fchar_battle_hooks();
void fchar_battle_hooks_reset();

// ---- script character groups and battle set-up ---------------------------------------
// Adds the .CHR clip under "SCRIP_CHAR_ANIM" to the named instance's type (the name is
// matched without letter case) and puts the instance in out; the new clip, -1 for a
// null argument, an absent name or a clip that did not load.
int fchar_add_script_anim(const char* name, const char* chr_path, int* out_instance);
// The instance's current clip and frame, for the character group that plays them; both
// null for an index outside 0..99.
struct FcharFrameRef {
    std::int32_t* clip = nullptr;
    std::int32_t* frame = nullptr;
};
FcharFrameRef fchar_frame_ptr(int instance);
// Sets the one-shot clip flag of a used instance outside the party.
void fchar_mark_group_actor(int instance);
// Hands the battle the name of every used party instance, in instance order.
void fchar_add_party_to_battle();
// After a field is read: every used instance the record hides everywhere loses its shown
// and following flags.
void fchar_hide_listed_on_load(const ProgressRecord& progress);
// Loads the type's battle pose sprite 0..8 (sysmem surfaces) and hands it to the battle
// to free afterwards; the sprite, -1 for a free instance, a pose outside 0..8, a pose
// without a file or a sprite that did not load.
std::int32_t fchar_load_pose_sprite(pf::DdDisplay* display, int instance, int pose);
// Every named magic slot of a used instance to the battle's ally / enemy magic menu, and
// every named skill slot to its skill menu, in slot order (enabled or not).
void fchar_export_magic_to_ally_unit(int instance);
void fchar_export_magic_to_enemy_unit(int instance);
void fchar_export_skills_to_battle_unit(int instance);
// 1 for a negative index, a free record or one not shown.
int fchar_is_not_shown(int instance);
// 1 when the instance is used and its type's kind is undead.
int fchar_is_undead(int instance);

// ---- magic and skill slots -----------------------------------------------------------
// The type's skill slot names, from slot 0 on, from its job's usable skills as the battle
// lists them (at most 100; later slots keep their names). For every used type with a job
// / the instance's type (nothing for a type without a job). The instances of the type are
// bound to the new names.
void fchar_fill_job_skills_all();
void fchar_fill_job_skills(int instance);
// The type's magic slot names, from slot 0 on, from its element's magic list (at most 50;
// later slots keep their names). For every used type with an element / the instance's
// type. The instances of the type are bound to the new names.
void fchar_fill_element_magic_all();
void fchar_fill_element_magic(int instance);
// Every slot points at the type's slot of its number and is disabled (every used
// instance / one); the rebind form keeps the enabled flags.
void fchar_reset_magic_skill_slots_all();
void fchar_reset_magic_skill_slots(int instance);
void fchar_rebind_magic_skill_slots(int instance);
// Enables the first slot of exactly that name; nothing when none.
void fchar_enable_magic(int instance, const char* magic);
void fchar_enable_skill(int instance, const char* skill);
// Enables the type's ten base magic and ten base skills (every used instance / one).
void fchar_enable_base_magic_skills_all();
void fchar_enable_base_magic_skills(int instance);
// The sprite of the first skill slot of that name when it is enabled, has a sprite and
// the current Ki covers the skill's cost; null otherwise.
const char* fchar_get_usable_skill(int instance, const char* skill);
// The same for magic, with the current MP and the magic's cost.
const char* fchar_get_usable_magic(int instance, const char* magic);
// For every used instance outside the party: element magic, job skills, slots reset,
// base magic and skills enabled, and its start level's values.
void fchar_init_npc_abilities();

// ---- ability limits and battle deltas -------------------------------------------------
// Adds amount to the named ability in all 99 rows of the instance's type (every level's
// maximum at once). Nothing for an empty name, amount 0, a free instance or an unknown
// ability name.
void fchar_add_stat_limit(int instance, const char* ability, std::int32_t amount);
// The same, also kept in the type's battle delta table to be taken back at battle end.
void fchar_add_battle_stat_limit(int instance, const char* ability, std::int32_t amount);
// Battle start: every used type's delta table cleared, every used instance awake.
void fchar_battle_clear_deltas();
// Battle end: every used type's rows lose their delta table cell by cell; every used
// instance's HP, MP and Ki are cut to the restored maxima and it wakes. The delta table
// is cleared at the next battle start.
void fchar_battle_revert_deltas();

// ---- snapshots -----------------------------------------------------------------------
constexpr int kSnapshotRows = 100;
constexpr int kSnapshotNameMax = 299;  // bytes of a row's name
struct SnapshotRow {
    std::string name;  // the type's name key; empty = free row
    std::int32_t start_level = 0;
    std::int32_t start_level_copy = 0;
    std::array<std::array<std::int32_t, 50>, 99> abilities{};
};
struct PartySnapshot {
    std::array<SnapshotRow, kSnapshotRows> rows;
};
// The table (one for the program's run).
PartySnapshot& fchar_snapshots();
// The first free row, -1 when full.
int fchar_snapshot_find_free();
// The row holding the instance's name, -1 when absent or the instance has no name.
int fchar_snapshot_find(int instance);
// Stores the type's start levels and ability table under the instance's name unless a
// row has it already; nothing when the table is full or the instance is free.
void fchar_snapshot_store(int instance);
// Copies the stored row back into the instance's type; nothing without a row.
void fchar_snapshot_restore(int instance);
// Test-play start: every row emptied, then every used party instance stored.
void fchar_snapshot_store_party();
// Test-play end: every used party instance restored.
void fchar_snapshot_restore_party();
