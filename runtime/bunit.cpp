#include "runtime/bunit.h"

#include <algorithm>
#include <cstdint>

#include "runtime/ability.h"
#include "runtime/fchar_level.h"

namespace {

Fchar* stat_of(int instance, int ability) {
    Fchar* c = fchar_at(instance);
    if (!c || !c->used || ability < 0 || ability >= kFcharAbilities) return nullptr;
    return c;
}

void clamp_both(int instance) {
    ability_clamp_nonneg(instance);
    ability_clamp_max(instance);
}

}  // namespace

void bunit_add_stat(int instance, int ability, std::int32_t delta) {
    Fchar* c = stat_of(instance, ability);
    if (!c) return;
    const std::int64_t sum = static_cast<std::int64_t>(c->ability[ability]) + delta;
    c->ability[ability] = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    clamp_both(instance);
}

void bunit_set_stat(int instance, int ability, std::int32_t value) {
    Fchar* c = stat_of(instance, ability);
    if (!c) return;
    c->ability[ability] = value;
    clamp_both(instance);
}

void bunit_restore_stat(int instance, int ability) {
    Fchar* c = stat_of(instance, ability);
    if (!c) return;
    c->ability[ability] = c->max[ability] ? *c->max[ability] : 0;
    clamp_both(instance);
}

void bunit_get_stats(int instance, std::array<std::int32_t, kFcharAbilities>& out) {
    if (const Fchar* c = stat_of(instance, 0)) out = c->ability;
}

std::int32_t bunit_hp_percent(int instance) { return fchar_hp_percent(instance); }
