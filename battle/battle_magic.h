// Magic cast in battle: the twelve built-in spells with their own effects, the registry's
// magics through their four ability changes, the magic hit roll with its undead rules, the
// attribute bonus between opposed characters, the resistance cut, the sacrifice that kills
// its caster on the next frame, and the poison of the skill "독시".
#pragma once
#include <cstdint>

std::int32_t battle_cast_magic(int caster, const char* magic, int target);
// The hit chance before the roll (the attribute bonus taken off between opposed characters).
std::int32_t battle_magic_hit_chance(int caster, int target, const char* magic);
int battle_magic_hits(int caster, int target, const char* magic);
// The undead rules (no effect, no mark), then the roll; a miss marks the target.
int battle_magic_check_hit(int caster, int target, const char* magic);
void battle_magic_apply(int caster, int target, const char* magic);
std::int32_t battle_attr_bonus(std::int32_t amount, int caster, int target);
std::int32_t battle_resist_cut(std::int32_t amount, int caster, int target);
// Every unit marked by a sacrifice falls (once a frame).
void battle_apply_sacrifices();
void battle_poison_by_skill(int target, const char* skill);
// The cast framed by the snapshot and the comparison of the units.
void battle_do_magic(int side, int slot, int target_side, const char* name, int target_slot);
// An item's magic: the magic's effect sprite on the unit of the instance, then the cast by
// the pending action's actor.
void battle_cast_on(int instance, const char* magic);
