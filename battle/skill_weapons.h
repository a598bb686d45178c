// The weapon-kind list that filters the usable skills: ten slots of 100 bytes, filled
// from a character's job before the usable-skill list is built.
#pragma once

constexpr int SKILL_WEAPON_SLOTS = 10;
constexpr int SKILL_WEAPON_NAME_MAX = 99;  // bytes kept of a name

// Empties the ten slots.
void skill_weapons_clear();
// Copies the name (cut to 99 bytes, whole characters) into the first empty slot; nothing
// when all ten are taken or the name is null or empty.
void skill_weapons_add(const char* name);
// 1 when the name equals one of the ten slots, else 0 (0 for a null or empty name).
int skill_weapons_has(const char* name);
// The name in slot (0..9), empty for an empty slot; null outside 0..9.
const char* skill_weapons_get(int slot);
