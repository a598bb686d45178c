#include "runtime/ability.h"

#include <algorithm>
#include <limits>

#include "media/msg.h"
#include "runtime/fchar.h"
#include "runtime/fchar_script.h"
#include "runtime/party_gold.h"
#include "runtime/sinreg.h"

namespace {

AbilityHooks g_hooks;

constexpr int kClampedAbilities = 9;  // abilities 0..8 never stay below 0

std::int32_t to_int32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool ability_ok(int ability) { return ability >= 0 && ability < kFcharAbilities; }

Fchar* used_at(int instance) {
    Fchar* c = fchar_at(instance);
    return c && c->used ? c : nullptr;
}

// The registry index of a row's name, or -1 after the operation's message. A null name
// gives -1 without a message.
int row_ability(const char* name, const char* message) {
    if (!name) return -1;
    const int a = sinreg_find(name);
    if (a < 0 || !ability_ok(a)) {
        msg_show(message);
        return -1;
    }
    return a;
}

void grow(Fchar& c, int ability, std::int32_t by) {
    c.ability[ability] = to_int32(static_cast<std::int64_t>(c.ability[ability]) + by);
}

// Adds a row to an instance: +1 or -1 in sign; returns 1 when applied.
int apply_row(int instance, const char* name, std::int32_t percent, std::int32_t amount, int sign,
              const char* message, bool gauges, bool lower, bool upper) {
    if (!name) return 0;
    Fchar* c = fchar_at(instance);
    const int a = row_ability(name, message);
    if (a < 0 || !c) return 0;
    if (gauges) status_gauges_reset();
    const std::int32_t by = ability_percent(c->ability[a], percent, amount);
    grow(*c, a, sign > 0 ? by : to_int32(-static_cast<std::int64_t>(by)));
    if (lower) ability_clamp_nonneg(instance);
    if (upper) ability_clamp_max(instance);
    return 1;
}

void both_clamps(int instance) {
    ability_clamp_nonneg(instance);
    ability_clamp_max(instance);
}

}  // namespace

AbilityHooks& ability_hooks() { return g_hooks; }

void ability_hooks_reset() { g_hooks = AbilityHooks{}; }

void status_gauges_reset() {
    if (g_hooks.status_gauges_reset) g_hooks.status_gauges_reset();
}

std::int32_t ability_percent(std::int32_t value, std::int32_t percent, std::int32_t amount) {
    if (percent == 0) return amount;
    return to_int32(static_cast<std::int64_t>(value) * percent / 100);
}

void ability_tname_nonjangbi(int instance, const char* name, std::int32_t percent, std::int32_t amount) {
    apply_row(instance, name, percent, amount, +1, "...ability_tname_nonjangbi", true, true, true);
}

int ability_tname_jangbi(int instance, const char* name, std::int32_t percent, std::int32_t amount) {
    return apply_row(instance, name, percent, amount, +1, "...ability_tname_jangbi", true, true, true);
}

int ability_tname_jangbi_sub(int instance, const char* name, std::int32_t percent, std::int32_t amount) {
    return apply_row(instance, name, percent, amount, -1, "...ability_tname_jangbi", true, true, false);
}

int ability_only(int instance, const char* name, std::int32_t percent, std::int32_t amount) {
    return apply_row(instance, name, percent, amount, +1, "...ability_only error", false, false, true);
}

void ability_apply_four(int instance, int equipped, const AbilityRows& rows) {
    for (int i = 0; i < 4; ++i) {
        if (equipped)
            ability_tname_jangbi(instance, rows.name[i], rows.percent[i], rows.amount[i]);
        else
            ability_tname_nonjangbi(instance, rows.name[i], rows.percent[i], rows.amount[i]);
    }
}

void ability_apply_four_only(int instance, const AbilityRows& rows) {
    for (int i = 0; i < 4; ++i) ability_only(instance, rows.name[i], rows.percent[i], rows.amount[i]);
}

void ability_remove_four(int instance, const AbilityRows& rows) {
    for (int i = 0; i < 4; ++i) ability_tname_jangbi_sub(instance, rows.name[i], rows.percent[i], rows.amount[i]);
}

void ability_clamp_nonneg(int instance) {
    Fchar* c = fchar_at(instance);
    if (!c) return;
    for (int a = 0; a < kClampedAbilities; ++a) c->ability[a] = std::max(c->ability[a], 0);
}

void ability_clamp_max(int instance) {
    Fchar* c = fchar_at(instance);
    if (!c) return;
    for (int a : {kAbilityHp, kAbilityMp, kAbilityKi})
        if (c->max[a] && c->ability[a] > *c->max[a]) c->ability[a] = *c->max[a];
}

void ability_add(int instance, int ability, std::int32_t delta) {
    Fchar* c = used_at(instance);
    if (!c || !ability_ok(ability)) return;
    grow(*c, ability, delta);
    both_clamps(instance);
    if (ability == kAbilityExp) fchar_level_up_by_exp(instance);
}

namespace {

// The by-name forms: value is added (set = false) or stored (set = true); the party gold
// grows by value for a party member's gold either way.
int change_by_name(char* name, int ability, std::int32_t value, bool set) {
    const int i = fchar_find_by_name(name);
    if (i < 0) return -1;
    if (!ability_ok(ability)) return i;
    Fchar& c = fchar_table[i];
    if (set)
        c.ability[ability] = value;
    else
        grow(c, ability, value);
    both_clamps(i);
    if (c.party_member && ability == kAbilityGold) party_gold_add(value);
    return i;
}

}  // namespace

int ability_add_by_name(char* name, int ability, std::int32_t delta) {
    return change_by_name(name, ability, delta, false);
}

int ability_set_by_name(char* name, int ability, std::int32_t value) {
    return change_by_name(name, ability, value, true);
}
