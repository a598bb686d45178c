#include "runtime/fchar_ailment.h"

#include <algorithm>
#include <cstdint>

#include "runtime/fchar.h"
#include "runtime/sinreg.h"

namespace {

FcharAilmentHooks g_hooks;

constexpr std::array<int, 3> kMoodAbilities = {kAbilityAttack, kAbilityDefence, kAbility5};

// Any record at a valid index (the readers), or a used one (the setters).
Fchar* any_at(int instance) { return fchar_at(instance); }

Fchar* used_at(int instance) {
    Fchar* c = fchar_at(instance);
    return c && c->used ? c : nullptr;
}

FcharAilments* ailments_of(int instance) {
    Fchar* c = used_at(instance);
    return c ? &c->ailments : nullptr;
}

template <class F>
void for_each_used(F&& f) {
    for (Fchar& c : fchar_table)
        if (c.used) f(c);
}

void cure_poison(FcharAilments& a) {
    a.poison = 0;
    a.poison_ability = -1;
    a.poison_amount = 0;
}

void clear_mood(FcharAilments& a) {
    a.good_mood = 0;
    a.mood_saved.fill(0);
}

std::int32_t saturate(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

FcharAilmentHooks& fchar_ailment_hooks() { return g_hooks; }

void fchar_ailment_hooks_reset() { g_hooks = FcharAilmentHooks{}; }

// ---- sleep ---------------------------------------------------------------------------

void fchar_set_sleep(int instance, std::int32_t turns) {
    if (FcharAilments* a = ailments_of(instance)) a->sleep_turns = turns;
}

void fchar_wake(int instance) { fchar_set_sleep(instance, 0); }

int fchar_is_asleep(int instance) {
    const Fchar* c = any_at(instance);
    return c && c->ailments.sleep_turns > 0 ? 1 : 0;
}

void fchar_add_sleep_turns(int instance, std::int32_t turns) {
    if (FcharAilments* a = ailments_of(instance)) a->sleep_turns = saturate(static_cast<std::int64_t>(a->sleep_turns) + turns);
}

// ---- poison --------------------------------------------------------------------------

void fchar_cure_poison_all() {
    for_each_used([](Fchar& c) { cure_poison(c.ailments); });
}

void fchar_clear_poison(int instance) {
    if (FcharAilments* a = ailments_of(instance)) cure_poison(*a);
}

void fchar_cure_poison(int instance) { fchar_clear_poison(instance); }

void fchar_set_poison(int instance, const char* ability, std::int32_t amount) {
    const int index = sinreg_find(ability);
    if (index < 0) return;
    fchar_set_poison_by_index(instance, index, amount);
}

void fchar_set_poison_by_index(int instance, int ability, std::int32_t amount) {
    FcharAilments* a = ailments_of(instance);
    if (!a || ability < 0 || ability >= kFcharAbilities) return;
    a->poison = 1;
    a->poison_ability = ability;
    a->poison_amount = amount;
}

int fchar_is_poisoned(int instance) {
    const Fchar* c = any_at(instance);
    return c ? c->ailments.poison : 0;
}

void fchar_apply_poison_tick(int instance) {
    Fchar* c = used_at(instance);
    if (!c || !c->ailments.poison) return;
    const int ability = c->ailments.poison_ability;
    if (ability < 0 || ability >= kFcharAbilities) return;
    c->ability[ability] = saturate(static_cast<std::int64_t>(c->ability[ability]) + c->ailments.poison_amount);
}

// ---- paralysis -----------------------------------------------------------------------

void fchar_set_paralysis(int instance) {
    if (FcharAilments* a = ailments_of(instance)) a->paralysed = 1;
}

void fchar_cure_paralysis(int instance) {
    if (FcharAilments* a = ailments_of(instance)) a->paralysed = 0;
}

void fchar_clear_paralysis(int instance) { fchar_cure_paralysis(instance); }

int fchar_is_paralysed(int instance) {
    const FcharAilments* a = ailments_of(instance);
    return a ? a->paralysed : 0;
}

void fchar_clear_paralysis_all() {
    for_each_used([](Fchar& c) { c.ailments.paralysed = 0; });
}

// ---- magic resistance ----------------------------------------------------------------

void fchar_reset_magic_resist_all() {
    for_each_used([](Fchar& c) {
        c.ailments.resist_element = -1;
        c.ailments.resist_amount = 0;
    });
}

void fchar_add_magic_resist(int instance, const char* attribute, std::int32_t amount) {
    FcharAilments* a = ailments_of(instance);
    if (!a || !g_hooks.mabep_attr_index) return;
    const int element = g_hooks.mabep_attr_index(attribute);
    if (element < 0) return;
    a->resist_element = element;
    a->resist_amount = saturate(static_cast<std::int64_t>(a->resist_amount) + amount);
}

int fchar_get_resist_element(int instance) {
    const FcharAilments* a = ailments_of(instance);
    return a ? a->resist_element : -1;
}

std::int32_t fchar_get_resist_amount(int instance) {
    const FcharAilments* a = ailments_of(instance);
    return a ? a->resist_amount : 0;
}

// ---- excitement ----------------------------------------------------------------------

void fchar_clear_excitement_all() {
    for_each_used([](Fchar& c) { c.ailments.excited = 0; });
}

void fchar_set_excitement(int instance) {
    if (FcharAilments* a = ailments_of(instance)) a->excited = 1;
}

void fchar_cure_excitement(int instance) {
    if (FcharAilments* a = ailments_of(instance)) a->excited = 0;
}

int fchar_is_excited(int instance) {
    const FcharAilments* a = ailments_of(instance);
    return a ? a->excited : 0;
}

// ---- good mood -----------------------------------------------------------------------

void fchar_clear_mood_all() {
    for_each_used([](Fchar& c) { clear_mood(c.ailments); });
}

void fchar_set_good_mood(int instance, std::int32_t percent) {
    Fchar* c = used_at(instance);
    if (!c || c->ailments.good_mood) return;
    c->ailments.good_mood = 1;
    for (std::size_t i = 0; i < kMoodAbilities.size(); ++i) {
        const int ability = kMoodAbilities[i];
        c->ailments.mood_saved[i] = c->ability[ability];
        const std::int64_t top = c->max[ability] ? *c->max[ability] : 0;
        c->ability[ability] = saturate(c->ability[ability] + static_cast<std::int64_t>(percent) * top / 100);
    }
}

void fchar_end_mood(int instance) {
    Fchar* c = used_at(instance);
    if (!c || !c->ailments.good_mood) return;
    for (std::size_t i = 0; i < kMoodAbilities.size(); ++i) c->ability[kMoodAbilities[i]] = c->ailments.mood_saved[i];
    c->ailments.good_mood = 0;
}

void fchar_end_mood_all() {
    for (int i = 0; i < kFcharCount; ++i) fchar_end_mood(i);
}

int fchar_is_in_good_mood(int instance) {
    const FcharAilments* a = ailments_of(instance);
    return a ? a->good_mood : 0;
}

// ---- together ------------------------------------------------------------------------

void fchar_restore_all(int instance) {
    if (!fchar_at(instance)) return;
    fchar_reset_magic_resist_all();
    fchar_wake(instance);
    fchar_cure_poison(instance);
    fchar_cure_paralysis(instance);
    fchar_cure_excitement(instance);
    fchar_end_mood(instance);
    Fchar* c = used_at(instance);
    if (!c) return;
    for (int ability : {kAbilityHp, kAbilityMp, kAbilityKi})
        if (c->max[ability]) c->ability[ability] = *c->max[ability];
}

void fchar_restore_party() {
    for (int i = 0; i < kFcharCount; ++i)
        if (fchar_table[i].used && fchar_table[i].party_member) fchar_restore_all(i);
}

void fchar_apply_item_magic(int instance, const char* magic) {
    if (!used_at(instance) || !magic || !magic[0] || !g_hooks.battle_cast_on) return;
    g_hooks.battle_cast_on(instance, magic);
}
