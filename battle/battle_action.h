// What a battle unit does once its command is chosen: the damage, guard and hit rules of
// the basic attack and the skills, the comparison of abilities before and after an action
// that gives the damage numbers and hit poses, the lookups of units by field character,
// the battle's side of item use (walking a side, effects, reviving) and the enemy AI's
// search for a cure item.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// Miss and guard marks of a slot.
constexpr std::int32_t kMarkSkillMissed = -1;
constexpr std::int32_t kMarkMagicMissed = -2;
constexpr std::int32_t kMarkGuard = -3;

// ---- damage parts ---------------------------------------------------------------------
// v x 100 / maximum stat (a maximum of 0 counts as 1).
std::int32_t battle_stat_percent(std::int32_t v);
// Attack x 10 / 100.
std::int32_t battle_attack_base(int instance);
// The attacker's bonus on an amount: its level, attack and agility.
std::int32_t battle_attack_bonus(int instance, std::int32_t amount);
// The part of an amount that the defender's defence and agility take away.
std::int32_t battle_defence_cut(int instance, std::int32_t amount);

// ---- skills ---------------------------------------------------------------------------
// The basic attack and every skill (the skill catalogue's battle attack).
std::int32_t battle_skill_attack(int user, const char* skill, int target, int target_class);
// 1 when the skill took effect; 0 when it was guarded or is not in the catalogue.
int battle_skill_apply(int user, int target, const char* skill);
// The target may raise its guard (one more guard) before being attacked.
void battle_guard_chance(int instance);
// The hit chance of a skill (before the roll) and the roll; the check sets the target's
// mark to "missed" on a miss.
std::int32_t battle_skill_hit_chance(int user, int target, const char* skill);
int battle_skill_hits(int user, int target, const char* skill);
int battle_skill_check_hit(int user, int target, const char* skill);
// 1 when both are on the same side, or both outside the battle.
int battle_same_side(int a, int b);
int battle_effect_playing();

// The skill's four changes as ability indices and amounts; 0 when it is not in the catalogue.
struct SkillChanges {
    std::array<int, 4> index{-1, -1, -1, -1};
    std::array<std::int32_t, 4> amount{};
};
int battle_skill_changes(const char* skill, SkillChanges* out);

// ---- one action -------------------------------------------------------------------------
void battle_snapshot_units();
void battle_compare_units();
void battle_do_skill(int side, int slot, int target_side, const char* name, int target_slot);
// The pending action runs on its pose's event frame; dropped when the pose ends before it.
void battle_run_action();

// ---- units by field character (an instance in no side is ignored) --------------------------
// 1 ally, 2 enemy, -1 none (allies searched first).
int battle_find_unit(int instance, int* slot);
int battle_unit_side(int instance);
void battle_add_gauge(int instance, std::int32_t delta);
void battle_set_mark(int side, int slot, std::int32_t value);
void battle_set_guard_mark(int side, int slot);
void battle_clear_unit_marks(int side, int slot);
int battle_has_guard(int instance);
void battle_use_guard(int instance);
// The slot whose character's person name equals name (allies when the flag is not 0);
// -1 none.
int battle_find_by_name(int allies, const char* name);

// ---- the item code's entry points -------------------------------------------------------
void battle_enemies_rewind();
int battle_enemies_next();
void battle_allies_rewind();
int battle_allies_next();
void battle_show_effect(int instance, const char* sprite, int hit);
// Every fallen unit of the instance stands again with hp (kept within its maximum HP).
void battle_revive(int instance, std::int32_t hp);

// ---- battle start and the enemy AI's cures ---------------------------------------------
// At battle start: the enemies lose poison and paralysis, and every character wakes.
void battle_clear_enemy_ailments();
struct BattleCureChoice {
    std::int32_t chosen = 0;
    std::int32_t target_slot = -1;
    std::string item;
};
BattleCureChoice& battle_cure_choice();
int battle_pick_enemy_cure(int enemy_slot);

// Fills the skill catalogue's and the item code's battle hooks.
void battle_action_install_hooks();
