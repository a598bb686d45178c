// Using an inventory item: from the status screen outside battle, by a character in battle
// on one chosen character, and in battle on a whole side. A special item carries one of
// the 17 effect kinds (ItemEffectKind), carried out through the ailment and ability
// operations of the field characters; a plain consumable applies its four modifier rows.
//
// Effect kinds: 0 attack (the rows negated, upper clamp only), 1 / 2 raise an ability's
// limit for good / for the battle, 3 sleep for value turns, 4 wake, 5 revive with the HP
// of the last row naming HP with an amount above 0 (1 without one), 6 poison (the named
// ability changes by value every turn), 7 antidote, 8 paralyse, 9 cure paralysis, 10
// magic resistance of an attribute by value percent, 11 restore everything, 12 cast the
// named magic, 13 excite, 14 calm, 15 good mood of value percent, 16 lift the curse of
// the first cursed worn item of a party member.
#pragma once
#include <cstdint>

// What item use asks of the battle and the status screen. Defaults: no battle (no unit to
// show an effect on or revive, both sides empty) and no equipment button under the
// pointer (-1).
struct InvUseHooks {
    // Plays the sprite on the instance's battle unit; a harmful use also shows its hit pose.
    void (*battle_show_effect)(int instance, const char* sprite, int harmful) = nullptr;
    // Every fallen unit of the instance gets HP = hp and stands again.
    void (*battle_revive)(int instance, std::int32_t hp) = nullptr;
    // Restart / step the walk over a side: next -> the unit's instance, -1 after the last.
    void (*battle_enemies_rewind)() = nullptr;
    int (*battle_enemies_next)() = nullptr;
    void (*battle_allies_rewind)() = nullptr;
    int (*battle_allies_next)() = nullptr;
    // The worn slot 0..7 of the status screen's equipment button under the pointer, -1 none.
    int (*status_get_equip_slot)() = nullptr;
};
InvUseHooks& inv_use_hooks();

// Group target codes of the battle (0 or more is one field character instance).
constexpr int kInvTargetFirstSide = -1;   // the party user's enemies (the other side's allies)
constexpr int kInvTargetSecondSide = -2;  // the party user's allies (the other side's enemies)
constexpr int kInvTargetEveryone = -3;    // every enemy, then every ally

// ---- the effect kinds: each acts on the instance when the slot's item has an effect of
// its kind (inv_effect_attack whenever it is called); nothing otherwise ----------------------
void inv_effect_attack(int instance, int slot);
void inv_effect_stat_limit(int instance, int slot);
void inv_effect_battle_stat_limit(int instance, int slot);
void inv_effect_sleep(int instance, int slot);
void inv_effect_wake(int instance, int slot);
void inv_effect_revive(int instance, int slot);
void inv_effect_poison(int instance, int slot);
void inv_effect_antidote(int instance, int slot);
void inv_effect_paralyse(int instance, int slot);
void inv_effect_unparalyse(int instance, int slot);
void inv_effect_magic_resist(int instance, int slot);
void inv_effect_restore_all(int instance, int slot);
void inv_effect_magic(int instance, int slot);
void inv_effect_excite(int instance, int slot);
void inv_effect_calm(int instance, int slot);
void inv_effect_good_mood(int instance, int slot);
void inv_effect_lift_curse(int instance, int slot);
// The HP a revive item gives: the amount of the last row naming ability 0 (HP) with an
// amount above 0; 1 when no row does. 1 for a free slot.
std::int32_t inv_revive_hp(int slot);

// ---- uses ------------------------------------------------------------------------------------
// The status screen's use: 1 done, 0 refused (a free slot, a sale item, nothing carried).
// A consumable loses a unit and applies its rows (the slot released when nothing is left);
// a wearable the instance may wear goes into the worn slot under the pointer
// (status_get_equip_slot; refused when it is -1) with the two-hand rule.
int inv_use_or_equip(int instance, int slot);
// 1 when the slot is used, something is carried, it is not a sale item, and it is not
// restricted or lists the instance's personal name (empty entries skipped).
int inv_usable_in_battle_by(int instance, int slot);
// Use on one chosen character: the effect sprite, then the kind (a kind outside 0..16
// gives 0 and consumes nothing) and one unit used; without effect a wearable gives 0
// and a consumable applies its rows with one unit. 1 used.
int inv_use_item_on_one(int instance, int slot);
// Use on one member of a side: inv_usable_in_battle_by must pass; the sprite, then the
// kind or (consumables) the rows; no count changes. 1 used, 0 not (a wearable without
// effect, a kind outside 0..16).
int inv_use_item_battle(int instance, int slot);
// A party character's battle use of the item the battle lists by name (its text begins
// with the slot's name): a code of 0 or more -> inv_use_item_on_one on that instance;
// -1 every living enemy, -2 every living ally, -3 both, each through inv_use_item_battle,
// then one unit used whatever the number of targets (result 0). 0 when no slot matches
// or for any other code.
int inv_use_item_on_group(int target, const char* item_name);
// The same for a user of the other side: -1 every living ally, -2 every living enemy.
int inv_use_item_on_group_ai(int target, const char* item_name);
