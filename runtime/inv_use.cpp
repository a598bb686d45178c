#include "runtime/inv_use.h"

#include "runtime/ability.h"
#include "runtime/fchar.h"
#include "runtime/fchar_ailment.h"
#include "runtime/fchar_battle.h"
#include "runtime/fchar_equip.h"
#include "runtime/fchar_level.h"
#include "runtime/inv.h"
#include "runtime/sinreg.h"

namespace {

// The slot's item when it has an effect of that kind; null otherwise.
const ItemRecord* effect_of(int slot, std::int32_t kind) {
    if (!inv_is_used(slot)) return nullptr;
    const ItemRecord& r = inv_table[static_cast<std::size_t>(slot)];
    return r.has_effect && r.effect_kind == kind ? &r : nullptr;
}

const char* param_of(const ItemRecord& r) { return r.effect_param.empty() ? nullptr : r.effect_param.c_str(); }

using EffectFn = void (*)(int instance, int slot);
constexpr EffectFn kEffects[ITEM_EFFECT_KINDS] = {
    inv_effect_attack,       inv_effect_stat_limit, inv_effect_battle_stat_limit, inv_effect_sleep,
    inv_effect_wake,         inv_effect_revive,     inv_effect_poison,            inv_effect_antidote,
    inv_effect_paralyse,     inv_effect_unparalyse, inv_effect_magic_resist,      inv_effect_restore_all,
    inv_effect_magic,        inv_effect_excite,     inv_effect_calm,              inv_effect_good_mood,
    inv_effect_lift_curse,
};

// Carries out the slot's effect on the instance; false for a kind outside 0..16.
bool apply_effect(int instance, int slot) {
    const std::int32_t kind = inv_table[static_cast<std::size_t>(slot)].effect_kind;
    if (kind < 0 || kind >= ITEM_EFFECT_KINDS) return false;
    kEffects[kind](instance, slot);
    return true;
}

void show_effect(int instance, const ItemRecord& r, bool harmful) {
    if (inv_use_hooks().battle_show_effect)
        inv_use_hooks().battle_show_effect(instance, r.effect_sprite.c_str(), harmful ? 1 : 0);
}

bool harmful_kind(const ItemRecord& r, bool excitement_counts) {
    if (!r.has_effect) return false;
    switch (r.effect_kind) {
    case kEffectAttack:
    case kEffectSleep:
    case kEffectPoison:
    case kEffectParalyse:
        return true;
    case kEffectExcite:
        return excitement_counts;
    default:
        return false;
    }
}

// Walks one side, using the item on every unit whose HP is above 0.
void use_on_side(int slot, void (*rewind)(), int (*next)()) {
    if (!rewind || !next) return;
    rewind();
    for (int instance = next(); instance >= 0; instance = next()) {
        if (fchar_get_hp(instance) > 0) inv_use_item_battle(instance, slot);
        if (!inv_is_used(slot)) return;
    }
}

enum class Side { enemies, allies };

void use_on(int slot, Side side) {
    const InvUseHooks& h = inv_use_hooks();
    if (side == Side::enemies)
        use_on_side(slot, h.battle_enemies_rewind, h.battle_enemies_next);
    else
        use_on_side(slot, h.battle_allies_rewind, h.battle_allies_next);
}

int group_use(int target, const char* item_name, Side first, Side second) {
    const int slot = inv_find_by_name_prefix(item_name);
    if (slot < 0) return 0;
    if (target >= 0) return inv_use_item_on_one(target, slot);
    switch (target) {
    case kInvTargetFirstSide:
        use_on(slot, first);
        break;
    case kInvTargetSecondSide:
        use_on(slot, second);
        break;
    case kInvTargetEveryone:
        use_on(slot, Side::enemies);
        use_on(slot, Side::allies);
        break;
    default:
        return 0;
    }
    // One unit for the whole use, whatever the number of targets.
    if (inv_is_used(slot)) {
        ItemRecord& r = inv_table[static_cast<std::size_t>(slot)];
        --r.carried;
        if (r.carried < 1 && r.worn < 1) inv_free_slot(slot);
    }
    return 0;
}

}  // namespace

InvUseHooks& inv_use_hooks() {
    static InvUseHooks hooks;
    return hooks;
}

// ---- the effect kinds --------------------------------------------------------------------------

void inv_effect_attack(int instance, int slot) {
    if (!inv_is_used(slot)) return;
    ability_apply_four_only(instance, inv_item_rows(inv_table[static_cast<std::size_t>(slot)], true));
}

void inv_effect_stat_limit(int instance, int slot) {
    if (const ItemRecord* r = effect_of(slot, kEffectStatLimit)) fchar_add_stat_limit(instance, param_of(*r), r->effect_value);
}

void inv_effect_battle_stat_limit(int instance, int slot) {
    if (const ItemRecord* r = effect_of(slot, kEffectBattleStatLimit))
        fchar_add_battle_stat_limit(instance, param_of(*r), r->effect_value);
}

void inv_effect_sleep(int instance, int slot) {
    if (const ItemRecord* r = effect_of(slot, kEffectSleep)) fchar_set_sleep(instance, r->effect_value);
}

void inv_effect_wake(int instance, int slot) {
    if (effect_of(slot, kEffectWake)) fchar_wake(instance);
}

std::int32_t inv_revive_hp(int slot) {
    std::int32_t hp = 1;
    if (!inv_is_used(slot)) return hp;
    const ItemRecord& r = inv_table[static_cast<std::size_t>(slot)];
    for (std::size_t i = 0; i < r.rows.size(); ++i)
        if (!r.ability[i].empty() && sinreg_find(r.ability[i].c_str()) == kAbilityHp && r.rows[i].amount > 0)
            hp = r.rows[i].amount;
    return hp;
}

void inv_effect_revive(int instance, int slot) {
    if (!effect_of(slot, kEffectRevive)) return;
    if (inv_use_hooks().battle_revive) inv_use_hooks().battle_revive(instance, inv_revive_hp(slot));
}

void inv_effect_poison(int instance, int slot) {
    if (const ItemRecord* r = effect_of(slot, kEffectPoison)) fchar_set_poison(instance, param_of(*r), r->effect_value);
}

void inv_effect_antidote(int instance, int slot) {
    if (effect_of(slot, kEffectAntidote)) fchar_cure_poison(instance);
}

void inv_effect_paralyse(int instance, int slot) {
    if (effect_of(slot, kEffectParalyse)) fchar_set_paralysis(instance);
}

void inv_effect_unparalyse(int instance, int slot) {
    if (effect_of(slot, kEffectUnparalyse)) fchar_cure_paralysis(instance);
}

void inv_effect_magic_resist(int instance, int slot) {
    if (const ItemRecord* r = effect_of(slot, kEffectMagicResist))
        fchar_add_magic_resist(instance, param_of(*r), r->effect_value);
}

void inv_effect_restore_all(int instance, int slot) {
    if (effect_of(slot, kEffectRestoreAll)) fchar_restore_all(instance);
}

void inv_effect_magic(int instance, int slot) {
    if (const ItemRecord* r = effect_of(slot, kEffectMagic); r && !r->effect_param.empty())
        fchar_apply_item_magic(instance, r->effect_param.c_str());
}

void inv_effect_excite(int instance, int slot) {
    if (effect_of(slot, kEffectExcite)) fchar_set_excitement(instance);
}

void inv_effect_calm(int instance, int slot) {
    if (effect_of(slot, kEffectCalm)) fchar_cure_excitement(instance);
}

void inv_effect_good_mood(int instance, int slot) {
    if (const ItemRecord* r = effect_of(slot, kEffectGoodMood)) fchar_set_good_mood(instance, r->effect_value);
}


void inv_effect_lift_curse(int instance, int slot) {
    if (effect_of(slot, kEffectLiftCurse)) fchar_lift_curse_equipped(instance);
}

// ---- uses ------------------------------------------------------------------------------------

int inv_use_or_equip(int instance, int slot) {
    if (!inv_is_used(slot) || inv_is_sale_item(slot)) return 0;
    ItemRecord& r = inv_table[static_cast<std::size_t>(slot)];
    if (r.carried < 1) return 0;
    if (r.wear == kWearNone) {
        inv_apply_one(instance, slot);
        if (inv_is_used(slot) && r.carried < 1 && r.worn < 1) inv_free_slot(slot);
        return 1;
    }
    if (!inv_can_equip(slot, instance)) return 0;
    const int worn_slot = inv_use_hooks().status_get_equip_slot ? inv_use_hooks().status_get_equip_slot() : -1;
    if (worn_slot < 0 || worn_slot >= kFcharWornSlots) return 0;
    return inv_equip_slot(instance, slot, worn_slot);
}

int inv_usable_in_battle_by(int instance, int slot) {
    if (!inv_is_used(slot)) return 0;
    const ItemRecord& r = inv_table[static_cast<std::size_t>(slot)];
    if (r.carried < 1 || r.sale) return 0;
    if (!r.restricted) return 1;
    const char* person = fchar_get_person_name(instance);
    if (!person || !*person) return 0;
    for (int i = 0; i < r.allowed_count; ++i) {
        const std::string& allowed = r.allowed[static_cast<std::size_t>(i)];
        if (!allowed.empty() && allowed == person) return 1;
    }
    return 0;
}

int inv_use_item_on_one(int instance, int slot) {
    if (!inv_is_used(slot)) return 0;
    ItemRecord& r = inv_table[static_cast<std::size_t>(slot)];
    show_effect(instance, r, harmful_kind(r, false));
    if (r.has_effect) {
        if (!apply_effect(instance, slot)) return 0;
        if (inv_is_used(slot)) inv_consume_one(slot);
        return 1;
    }
    if (r.wear != kWearNone) return 0;
    inv_apply_one(instance, slot);
    if (inv_is_used(slot) && r.carried < 1 && r.worn < 1) inv_free_slot(slot);
    return 1;
}

int inv_use_item_battle(int instance, int slot) {
    if (!inv_usable_in_battle_by(instance, slot)) return 0;
    ItemRecord& r = inv_table[static_cast<std::size_t>(slot)];
    show_effect(instance, r, harmful_kind(r, true));
    if (r.has_effect) return apply_effect(instance, slot) ? 1 : 0;
    if (r.wear != kWearNone) return 0;
    inv_apply_bonus_only(instance, slot);
    return 1;
}

int inv_use_item_on_group(int target, const char* item_name) {
    return group_use(target, item_name, Side::enemies, Side::allies);
}

int inv_use_item_on_group_ai(int target, const char* item_name) {
    return group_use(target, item_name, Side::allies, Side::enemies);
}
