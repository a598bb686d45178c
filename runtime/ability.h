// Ability arithmetic of the field characters: what items, scripts, talks and the battle
// apply to an instance's current ability values (Fchar::ability), with the clamps that
// keep them in range. Ability names are looked up in the ability registry (sinreg).
//
// A modifier row is an ability name with a percent and an amount: a percent that is not 0
// takes that share of the current value, a percent of 0 takes the amount.
#pragma once
#include <array>
#include <cstdint>

// What the arithmetic asks of the in-game interface. Each default does nothing.
struct AbilityHooks {
    // The status screen counts its gauges up to the values again.
    void (*status_gauges_reset)() = nullptr;
};
AbilityHooks& ability_hooks();
void ability_hooks_reset();

// Calls the status screen's gauge reset (nothing without one).
void status_gauges_reset();

// value x percent / 100 (rounded toward zero, cut to the int32 range) when percent is not
// 0, else amount.
std::int32_t ability_percent(std::int32_t value, std::int32_t percent, std::int32_t amount);

// A consumable's row: the named ability grows by ability_percent of its current value,
// then both clamps and the gauge reset. A null name does nothing; a name the registry
// does not know shows its message and changes nothing; so does an index outside 0..99.
void ability_tname_nonjangbi(int instance, const char* name, std::int32_t percent, std::int32_t amount);
// The same for a worn item's row; 1 when applied, 0 otherwise.
int ability_tname_jangbi(int instance, const char* name, std::int32_t percent, std::int32_t amount);
// Takes a worn item's row back: the value falls by ability_percent of its current value,
// then only the lower clamp. 1 when applied, 0 otherwise.
int ability_tname_jangbi_sub(int instance, const char* name, std::int32_t percent, std::int32_t amount);
// A probe's row: grows, then only the upper clamp (no lower clamp, no gauge reset). 1/0.
int ability_only(int instance, const char* name, std::int32_t percent, std::int32_t amount);

// Four modifier rows, taken in order 1 to 4 (a null name is skipped quietly).
struct AbilityRows {
    std::array<const char*, 4> name{};
    std::array<std::int32_t, 4> percent{};
    std::array<std::int32_t, 4> amount{};
};
// The four rows through ability_tname_jangbi when equipped is not 0, else through
// ability_tname_nonjangbi.
void ability_apply_four(int instance, int equipped, const AbilityRows& rows);
// The four rows through ability_only.
void ability_apply_four_only(int instance, const AbilityRows& rows);
// The four rows through ability_tname_jangbi_sub.
void ability_remove_four(int instance, const AbilityRows& rows);

// Current abilities 0..8 below 0 become 0. Nothing for an index outside 0..99.
void ability_clamp_nonneg(int instance);
// Current HP, MP and Ki above their maxima become the maxima (an ability without a
// maximum is left alone).
void ability_clamp_max(int instance);

// A used instance's ability (0..49) + delta, both clamps; for experience the level then
// rises as far as it reaches. Nothing for a free record or an index outside.
void ability_add(int instance, int ability, std::int32_t delta);
// Lower-cases name in place and finds the instance: its ability grows by delta, both
// clamps; for a party member and gold the party gold grows by delta too. The instance,
// -1 when no used instance has the name (nothing changes then, nor for an ability
// outside 0..49).
int ability_add_by_name(char* name, int ability, std::int32_t delta);
// The same, but the ability is set to value (both clamps); for a party member and gold
// the party gold grows by value.
int ability_set_by_name(char* name, int ability, std::int32_t value);
