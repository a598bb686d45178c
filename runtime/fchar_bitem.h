// Battle items of characters outside the party: the 18 item files of a character type
// (0..7 worn, 8..17 carried), loaded once per character at battle set-up, the worn ones'
// bonuses applied, and the battle's questions answered from the type's list (which all
// characters of the type share). A carried entry is available when it is present, usable
// and not used yet in this battle. Searches walk the carried entries 8..17 in order.
#pragma once
#include <cstdint>

// Values of one entry (rows of CharType::battle_items).
enum BattleItemField : int {
    kBitemWornClass = 0,  // the class of a wearable item the character may wear, -1 otherwise
    kBitemPresent = 1,    // named, loads and the character may use it
    kBitemUsable = 2,     // a carried consumable the character may use
    kBitemUsed = 3,       // used up in this battle
    kBitemHpItem = 4,     // an HP item without effect
    kBitemEffectKind = 5, // -1 none
    kBitemWeaponKind = 6, // a worn weapon's built-in weapon kind number, -1 otherwise
};
constexpr int kBitemWornEntries = 8;

// Fills the instance's type's list and puts its worn items' bonuses on the instance.
void fchar_load_battle_items(int instance);
// 1 when a carried entry is available.
int fchar_has_battle_item(int instance);
// 1 / the file of the first available HP item without effect kind; 0 / null when none.
int fchar_has_unkinded_battle_item(int instance);
const char* fchar_get_unkinded_battle_item(int instance);
// The file of the first available item that is not an HP item and does not cure (kind -1
// or none of 4, 5, 7, 9, 14, 16); null when none.
const char* fchar_get_attack_item(int instance);
// 1 when the first available item that is not an HP item is such an attack item; 0 when
// it cures or there is none.
int fchar_has_attack_item(int instance);
// The file of the first available item of effect kind 5 / 4 / 7 / 9 / 14; null when none.
const char* fchar_get_revive_item(int instance);
const char* fchar_get_wake_item(int instance);
const char* fchar_get_antidote_item(int instance);
const char* fchar_get_unparalyse_item(int instance);
const char* fchar_get_calm_item(int instance);
// How to aim the item: -2 not usable (does not load, not a consumable with an effect, an
// unknown kind), 2 a plain consumable or a cure, 3 at one opponent, -1 at a group, 0 at
// oneself or an ally; kind receives the effect kind (-1 none).
int fchar_classify_item(const char* item_file, std::int32_t* kind);
// The instance uses one of its carried items on the target (the party inventory's group
// use, through which it passes); the entry is used up. Nothing when no available entry
// has that file.
void fchar_use_battle_item(int instance, const char* item_file, int target);
// A weapon- (0), armour- (1) or either-breaking (2) skill on a character outside the
// party: the first worn entry of that class loses its bonus and its class.
void fchar_unequip_type_item(int instance, int kind);
// 1 when one of the type's worn entries is, since the last fchar_load_battle_items, a
// worn weapon of that built-in weapon kind (not thrown or broken since); 0 otherwise, for
// a negative kind and before the list was ever loaded.
int fchar_type_has_weapon_group(int instance, int group);
