// The battle's plain accessors of a field character's abilities (the battle fights with
// the field characters themselves). Each works on a used instance with an index 0..99 and
// an ability index 0..49 and does nothing otherwise.
#pragma once
#include <array>
#include <cstdint>

#include "runtime/fchar.h"

// The ability + delta, then both clamps (ability_clamp_nonneg, ability_clamp_max).
void bunit_add_stat(int instance, int ability, std::int32_t delta);
// The ability = value, then both clamps.
void bunit_set_stat(int instance, int ability, std::int32_t value);
// The ability = its maximum (0 without one), then both clamps.
void bunit_restore_stat(int instance, int ability);
// Copies the 50 current values into out; out untouched for a free record or bad index.
void bunit_get_stats(int instance, std::array<std::int32_t, kFcharAbilities>& out);
// Current HP x 100 / maximum HP; 0 for a bad index, a free record or a maximum not above 0.
std::int32_t bunit_hp_percent(int instance);
