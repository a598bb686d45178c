#include "runtime/fchar_bitem.h"

#include <string>

#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/inv.h"
#include "runtime/inv_use.h"
#include "runtime/item.h"
#include "runtime/item_probe.h"
#include "runtime/mugi.h"

namespace {

constexpr int kCarriedFirst = kBitemWornEntries;

CharType* type_of(int instance) {
    const Fchar* c = fchar_at(instance);
    if (!c || !c->used || c->type < 0 || c->type >= CHARTYPE_MAX || !chartype_table[c->type].used) return nullptr;
    return &chartype_table[c->type];
}

std::int32_t& value(CharType& t, int field, int entry) { return t.battle_items[field][entry]; }

bool available(CharType& t, int e) {
    return value(t, kBitemPresent, e) && value(t, kBitemUsable, e) && !value(t, kBitemUsed, e);
}

bool cures(std::int32_t kind) {
    switch (kind) {
        case kEffectWake: case kEffectRevive: case kEffectAntidote: case kEffectUnparalyse: case kEffectCalm:
        case kEffectLiftCurse: return true;
        default: return false;
    }
}

// The first available carried entry that passes test, -1 none.
template <class Test>
int first_available(CharType& t, Test&& test) {
    for (int e = kCarriedFirst; e < CHAR_EQUIP_SLOTS; ++e)
        if (available(t, e) && test(e)) return e;
    return -1;
}

const char* file_of(const CharType& t, int e) { return e >= 0 ? t.equipment[e].c_str() : nullptr; }

const char* first_of_kind(int instance, std::int32_t kind) {
    CharType* t = type_of(instance);
    if (!t) return nullptr;
    return file_of(*t, first_available(*t, [&](int e) { return value(*t, kBitemEffectKind, e) == kind; }));
}

}  // namespace

void fchar_load_battle_items(int instance) {
    CharType* t = type_of(instance);
    if (!t) return;
    for (int e = 0; e < CHAR_EQUIP_SLOTS; ++e) {
        const std::string& file = t->equipment[e];
        value(*t, kBitemPresent, e) =
            !file.empty() && item_probe_load(file.c_str()) && item_probe_allowed_for(instance) ? 1 : 0;
    }
    for (int e = 0; e < kBitemWornEntries; ++e) {
        value(*t, kBitemWornClass, e) = -1;
        value(*t, kBitemWeaponKind, e) = -1;
        if (!value(*t, kBitemPresent, e) || !item_probe_load(t->equipment[e].c_str())) continue;
        if (!item_probe_allowed_for(instance)) continue;
        item_probe_apply(instance);
        value(*t, kBitemWornClass, e) = item_probe_worn_class();
        // Kept now, so the skill checks of every turn need not read the file again.
        if (value(*t, kBitemWornClass, e) == kClassWeapon)
            value(*t, kBitemWeaponKind, e) = mugi_default_no(item_probe_record()->weapon_kind.c_str());
    }
    for (int e = 0; e < CHAR_EQUIP_SLOTS; ++e) {
        value(*t, kBitemUsed, e) = 0;
        value(*t, kBitemHpItem, e) = 0;
        value(*t, kBitemUsable, e) = 0;
        value(*t, kBitemEffectKind, e) = -1;
        if (!value(*t, kBitemPresent, e) || !item_probe_load(t->equipment[e].c_str())) continue;
        value(*t, kBitemUsable, e) = item_probe_usable_consumable(t->person_name.c_str());
        value(*t, kBitemHpItem, e) = item_probe_is_hp_item();
        value(*t, kBitemEffectKind, e) = item_probe_effect_kind();
    }
}

int fchar_has_battle_item(int instance) {
    CharType* t = type_of(instance);
    return t && first_available(*t, [](int) { return true; }) >= 0 ? 1 : 0;
}

const char* fchar_get_unkinded_battle_item(int instance) {
    CharType* t = type_of(instance);
    if (!t) return nullptr;
    return file_of(*t, first_available(*t, [&](int e) {
        return value(*t, kBitemHpItem, e) && value(*t, kBitemEffectKind, e) < 0;
    }));
}

int fchar_has_unkinded_battle_item(int instance) { return fchar_get_unkinded_battle_item(instance) ? 1 : 0; }

const char* fchar_get_attack_item(int instance) {
    CharType* t = type_of(instance);
    if (!t) return nullptr;
    return file_of(*t, first_available(*t, [&](int e) {
        return !value(*t, kBitemHpItem, e) && !cures(value(*t, kBitemEffectKind, e));
    }));
}

int fchar_has_attack_item(int instance) {
    CharType* t = type_of(instance);
    if (!t) return 0;
    const int e = first_available(*t, [&](int e) { return !value(*t, kBitemHpItem, e); });
    return e >= 0 && !cures(value(*t, kBitemEffectKind, e)) ? 1 : 0;
}

const char* fchar_get_revive_item(int instance) { return first_of_kind(instance, kEffectRevive); }
const char* fchar_get_wake_item(int instance) { return first_of_kind(instance, kEffectWake); }
const char* fchar_get_antidote_item(int instance) { return first_of_kind(instance, kEffectAntidote); }
const char* fchar_get_unparalyse_item(int instance) { return first_of_kind(instance, kEffectUnparalyse); }
const char* fchar_get_calm_item(int instance) { return first_of_kind(instance, kEffectCalm); }

int fchar_classify_item(const char* item_file, std::int32_t* kind) {
    if (kind) *kind = -1;
    if (!item_probe_load(item_file)) return -2;
    std::int32_t k = -1, v = 0;
    const bool consumable = item_probe_is_consumable() != 0;
    if (consumable && !item_probe_has_effect()) return 2;
    if (!item_probe_get_effect(&k, &v)) return -2;
    if (kind) *kind = k;
    switch (k) {
        case kEffectAttack: return v == 0 ? 3 : -1;
        case kEffectSleep: case kEffectPoison: case kEffectParalyse: case kEffectMagic: case kEffectExcite: return 3;
        case kEffectStatLimit: case kEffectBattleStatLimit: case kEffectMagicResist: case kEffectRestoreAll:
        case kEffectGoodMood: return 0;
        default: return cures(k) ? 2 : -2;
    }
}

void fchar_use_battle_item(int instance, const char* item_file, int target) {
    CharType* t = type_of(instance);
    if (!t || !item_file) return;
    const int e = first_available(*t, [&](int e) { return t->equipment[e] == item_file; });
    if (e < 0) return;
    inv_add_item(item_file);
    const char* name = inv_get_display_name(item_file);
    const std::string shown = name ? name : "";
    int code = target;
    switch (inv_get_target_class(shown.c_str())) {
        case 0: code = -1; break;
        case 1: code = -2; break;
        case 2: code = -3; break;
        default: break;
    }
    inv_use_item_on_group_ai(code, shown.c_str());
    value(*t, kBitemUsed, e) = 1;
}

void fchar_unequip_type_item(int instance, int kind) {
    CharType* t = type_of(instance);
    if (!t) return;
    for (int e = 0; e < kBitemWornEntries; ++e) {
        const std::int32_t cls = value(*t, kBitemWornClass, e);
        const bool hit = (kind == 0 && cls == 0) || (kind == 1 && cls == 1) || (kind == 2 && (cls == 0 || cls == 1));
        if (!hit) continue;
        if (item_probe_load(t->equipment[e].c_str())) item_probe_remove(instance);
        value(*t, kBitemWornClass, e) = -1;
        value(*t, kBitemWeaponKind, e) = -1;
        return;
    }
}

int fchar_type_has_weapon_group(int instance, int group) {
    CharType* t = type_of(instance);
    if (!t || group < 0) return 0;
    // Present is 0 in a list never loaded, whose other rows read as zeros.
    for (int e = 0; e < kBitemWornEntries; ++e)
        if (value(*t, kBitemPresent, e) && value(*t, kBitemWornClass, e) == kClassWeapon &&
            value(*t, kBitemWeaponKind, e) == group)
            return 1;
    return 0;
}
