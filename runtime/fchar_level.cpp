#include "runtime/fchar_level.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/fchar_battle.h"
#include "runtime/fchar_bitem.h"
#include "runtime/inv.h"
#include "runtime/party_gold.h"

namespace {

FcharLevelHooks g_hooks;

constexpr int kLevelUpEffect = 8;

// The used instance with a used type, or null.
Fchar* with_type(int instance, const CharType** type) {
    Fchar* c = fchar_at(instance);
    if (!c || !c->used || c->type < 0 || c->type >= CHARTYPE_MAX || !chartype_table[c->type].used) return nullptr;
    *type = &chartype_table[c->type];
    return c;
}

bool level_ok(int level_index) { return level_index >= 0 && level_index < kFcharLevels; }

// The start row of a type: start level - 1, at least 0; -1 past the table.
int start_row(const CharType& t) {
    const int row = t.start_level - 1 < 0 ? 0 : t.start_level - 1;
    return level_ok(row) ? row : -1;
}

void point_maxima(Fchar& c, const CharType& t, int row) {
    for (int a = 0; a < kFcharAbilities; ++a) c.max[a] = &t.abilities[row][a];
}

std::int32_t max_of(const Fchar& c, int ability) { return c.max[ability] ? *c.max[ability] : 0; }

// Enables every slot whose name equals the text; nothing for an empty text.
void enable_named(FcharSlot* slots, int count, const std::string& name) {
    if (name.empty()) return;
    for (int i = 0; i < count; ++i)
        if (slots[i].name && name == slots[i].name) slots[i].enabled = 1;
}

bool named(const FcharSlot& s) { return s.name && s.name[0]; }

// The type's 18 item names are carried, one unit each; the first 8 are worn in their
// slots when the inventory holds exactly that file. A slot points only at a unit the
// character really wears: an item it may not wear stays in the bag, one that cannot load
// or is used up by wearing (a consumable) leaves the slot empty, so that no slot points at
// another member's unit or at a released inventory slot.
void give_start_items(int instance, Fchar& c, const CharType& t) {
    for (const std::string& item : t.equipment)
        if (!item.empty()) inv_add_item(item.c_str());
    c.worn.fill(-1);
    for (int slot = 0; slot < kFcharWornSlots; ++slot) {
        const std::string& item = t.equipment[slot];
        if (item.empty()) continue;
        const int inv = inv_find_file_exact(item.c_str());
        if (inv >= 0 && inv_equip_on_fchar(instance, inv) && inv_is_used(inv) && inv_get_wear_position(inv) != kWearNone)
            c.worn[slot] = inv;
    }
}

// Level values, gold to the party, carried and worn items, and stats ready.
int give_start_values(int instance) {
    if (!fchar_init_level_stats(instance)) return 0;
    Fchar& c = fchar_table[instance];
    party_gold_add(c.ability[kAbilityGold]);
    give_start_items(instance, c, chartype_table[c.type]);
    c.stats_ready = 1;
    return 1;
}

std::int32_t ability_of(int instance, int ability) {
    const Fchar* c = fchar_at(instance);
    return c && ability >= 0 && ability < kFcharAbilities ? c->ability[ability] : 0;
}

}  // namespace

FcharLevelHooks& fchar_level_hooks() { return g_hooks; }

void fchar_level_hooks_reset() { g_hooks = FcharLevelHooks{}; }

int fchar_init_level_stats(int instance) {
    const CharType* t = nullptr;
    Fchar* c = with_type(instance, &t);
    if (!c) return 0;
    const int row = start_row(*t);
    if (row < 0) return 0;
    c->level_index = row;
    point_maxima(*c, *t, row);
    for (int a = 0; a < kFcharAbilities; ++a) c->ability[a] = t->abilities[row][a];
    return 1;
}

int fchar_init_stats(int instance) { return give_start_values(instance); }

void fchar_clear_stats_flags() {
    for (Fchar& c : fchar_table) c.stats_ready = 0;
}

void fchar_init_party_stats() {
    party_gold_reset();
    fchar_clear_stats_flags();
    fchar_fill_element_magic_all();
    fchar_fill_job_skills_all();
    fchar_reset_magic_skill_slots_all();
    fchar_enable_base_magic_skills_all();
    for (int i = 0; i < kFcharCount; ++i) {
        const Fchar& c = fchar_table[i];
        if (!c.used || c.replaced || !(c.party_member || c.former_party_member)) continue;
        if (!give_start_values(i)) continue;
        for (int level = 0; level <= c.level_index; ++level) fchar_learn_level(i, level);
    }
}

void fchar_learn_level(int instance, int level_index) {
    const CharType* t = nullptr;
    Fchar* c = with_type(instance, &t);
    if (!c || !level_ok(level_index)) return;
    enable_named(c->magic.data(), kFcharMagicSlots, t->gain_magic[level_index]);
    enable_named(c->skill.data(), kFcharSkillSlots, t->gain_skills[level_index]);
}

int fchar_set_level(int instance, int level_index) {
    const CharType* t = nullptr;
    Fchar* c = with_type(instance, &t);
    if (!c || !level_ok(level_index) || c->level_index >= level_index) return 0;
    for (int a = 0; a < kFcharAbilities; ++a) {
        if (a == kAbilityExp) continue;
        const std::int64_t old_max = max_of(*c, a);
        const std::int64_t new_max = t->abilities[level_index][a];
        const std::int64_t current = c->ability[a];
        c->max[a] = &t->abilities[level_index][a];
        const std::int64_t value = current - old_max < 1 ? new_max : current + new_max - old_max;
        c->ability[a] = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    }
    c->level_index = level_index;
    for (int a : {kAbilityHp, kAbilityMp, kAbilityKi})
        if (c->ability[a] > max_of(*c, a)) c->ability[a] = max_of(*c, a);
    fchar_learn_level(instance, level_index);
    if (g_hooks.maineff_play) g_hooks.maineff_play(kLevelUpEffect);
    return 1;
}

std::int32_t fchar_get_ability(int instance, int ability) { return ability_of(instance, ability); }
std::int32_t fchar_get_hp(int instance) { return ability_of(instance, kAbilityHp); }
std::int32_t fchar_get_mp(int instance) { return ability_of(instance, kAbilityMp); }
std::int32_t fchar_get_ki(int instance) { return ability_of(instance, kAbilityKi); }
std::int32_t fchar_get_attack(int instance) { return ability_of(instance, kAbilityAttack); }
std::int32_t fchar_get_defence(int instance) { return ability_of(instance, kAbilityDefence); }
std::int32_t fchar_get_ability5(int instance) { return ability_of(instance, kAbility5); }
std::int32_t fchar_get_exp(int instance) { return ability_of(instance, kAbilityExp); }
std::int32_t fchar_get_ability8(int instance) { return ability_of(instance, kAbility8); }

std::int32_t fchar_get_attack_eff(int instance) {
    const Fchar* c = fchar_at(instance);
    if (!c) return 0;
    const std::int32_t attack = c->ability[kAbilityAttack];
    return c->ailments.excited ? static_cast<std::int32_t>(static_cast<std::uint32_t>(attack) << 1) : attack;
}

std::int32_t fchar_get_defence_eff(int instance) {
    const Fchar* c = fchar_at(instance);
    if (!c) return 0;
    const std::int32_t defence = c->ability[kAbilityDefence];
    return c->ailments.excited ? defence >> 1 : defence;
}

std::int32_t fchar_get_level(int instance) {
    const Fchar* c = fchar_at(instance);
    return c ? c->level_index + 1 : 0;
}

std::int32_t fchar_get_max_hp(int instance) {
    const CharType* t = nullptr;
    const Fchar* c = with_type(instance, &t);
    if (!c) return -1;
    return level_ok(c->level_index) ? t->abilities[c->level_index][kAbilityHp] : -1;
}

std::int32_t* fchar_hp_ptr(int instance) {
    Fchar* c = fchar_at(instance);
    return c ? &c->ability[kAbilityHp] : nullptr;
}
std::int32_t* fchar_mp_ptr(int instance) {
    Fchar* c = fchar_at(instance);
    return c ? &c->ability[kAbilityMp] : nullptr;
}
std::int32_t* fchar_ki_ptr(int instance) {
    Fchar* c = fchar_at(instance);
    return c ? &c->ability[kAbilityKi] : nullptr;
}

int fchar_get_status_block(int instance, FcharStatus& out) {
    const Fchar* c = fchar_at(instance);
    if (!c) return 0;
    out.level = c->level_index + 1;
    for (int a = 0; a < 9; ++a) {
        out.current[a] = c->ability[a];
        out.maximum[a] = max_of(*c, a);
    }
    return 1;
}

int fchar_count_magic(int instance) {
    const Fchar* c = fchar_at(instance);
    int n = 0;
    if (c)
        for (const FcharSlot& s : c->magic) n += named(s) ? 1 : 0;
    return n;
}

int fchar_count_skills(int instance) {
    const Fchar* c = fchar_at(instance);
    int n = 0;
    if (c)
        for (const FcharSlot& s : c->skill) n += named(s) ? 1 : 0;
    return n;
}

void fchar_namelist_fill(int instance, MagicSkillList& list) {
    list.magic_names.clear();
    list.magic_slots.clear();
    list.skill_names.clear();
    list.skill_slots.clear();
    const Fchar* c = fchar_at(instance);
    if (c) {
        for (int i = 0; i < kFcharMagicSlots; ++i)
            if (named(c->magic[i])) {
                list.magic_names.emplace_back(c->magic[i].name);
                list.magic_slots.push_back(i);
            }
        for (int i = 0; i < kFcharSkillSlots; ++i)
            if (named(c->skill[i])) {
                list.skill_names.emplace_back(c->skill[i].name);
                list.skill_slots.push_back(i);
            }
    }
    list.magic_count = static_cast<std::int32_t>(list.magic_names.size());
    list.skill_count = static_cast<std::int32_t>(list.skill_names.size());
}

int fchar_has_magic(int instance, const char* magic) {
    const Fchar* c = fchar_at(instance);
    if (!c || !c->used || !magic) return 0;
    for (const FcharSlot& s : c->magic)
        if (s.name && std::strcmp(s.name, magic) == 0) return s.enabled;
    return 0;
}

int fchar_has_weapon_group(int instance, int group) {
    const Fchar* c = fchar_at(instance);
    if (!c || !c->used || group < 0) return 0;
    for (std::int32_t slot : c->worn) {
        if (slot == -1) continue;
        const int kind = g_hooks.worn_weapon_kind ? g_hooks.worn_weapon_kind(slot) : inv_get_weapon_builtin_no(slot);
        if (kind == group) return 1;
    }
    // A character outside the party has no inventory: it wears its type's worn entries.
    if (!c->party_member && fchar_type_has_weapon_group(instance, group)) return 1;
    return 0;
}

int fchar_can_use_skill(int instance, const char* skill) {
    const Fchar* c = fchar_at(instance);
    if (!c || !c->used || !skill) return 0;
    for (const FcharSlot& s : c->skill) {
        if (!s.name || std::strcmp(s.name, skill) != 0) continue;
        if (!s.enabled) return 0;
        const int group = g_hooks.skill_weapon_group ? g_hooks.skill_weapon_group(skill) : -1;
        return fchar_has_weapon_group(instance, group);
    }
    return 0;
}

namespace {

std::int32_t percent_of(int instance, int ability) {
    const Fchar* c = fchar_at(instance);
    if (!c || !c->used || !c->max[ability] || *c->max[ability] <= 0) return 0;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(c->ability[ability]) * 100 / *c->max[ability]);
}

void heal(Fchar& c, int ability, std::int32_t amount) {
    const std::int32_t top = max_of(c, ability);
    std::int64_t v = amount == 0 ? top : static_cast<std::int64_t>(c.ability[ability]) + amount;
    if (amount != 0 && v > top) v = top;
    if (v < 0) v = 0;
    c.ability[ability] = static_cast<std::int32_t>(v);
}

void heal_party(std::int32_t amount, bool all) {
    for (Fchar& c : fchar_table) {
        if (!c.used || !c.party_member) continue;
        heal(c, kAbilityHp, amount);
        if (!all) continue;
        heal(c, kAbilityMp, amount);
        heal(c, kAbilityKi, amount);
    }
}

}  // namespace

std::int32_t fchar_hp_percent(int instance) { return percent_of(instance, kAbilityHp); }
std::int32_t fchar_mp_percent(int instance) { return percent_of(instance, kAbilityMp); }
std::int32_t fchar_ki_percent(int instance) { return percent_of(instance, kAbilityKi); }

void fchar_party_heal_hp(std::int32_t amount) { heal_party(amount, false); }

void fchar_party_heal_all(std::int32_t amount) { heal_party(amount, true); }
