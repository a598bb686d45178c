// The field characters' equipment: eight worn slots holding party inventory slots (-1
// empty), the rules of which item fits which slot and of two-handed items, the equipment
// screen's take-off forms, equipment by names for scripts, the worn names a replaced
// character keeps, and items given in talks (to the party's inventory, or to the record of
// items given to characters outside the party).
//
// Worn slots: 0 head, 1 head area, 2 left hand, 3 left hand area, 4 right hand, 5 right
// hand area, 6 body, 7 foot. The equipment screen marks a slot by adding EQUIP_MARK to its
// value; only fchar_get_equip_slot(_raw), fchar_get_equip_item and fchar_equip_unmark
// take a marked value.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// What the equipment asks of the in-game interface. Default: no item window to rebuild
// (0 is returned in its place).
struct FcharEquipHooks {
    int (*itemwnd_rebuild)(int wear) = nullptr;
};
FcharEquipHooks& fchar_equip_hooks();
void fchar_equip_hooks_reset();

// ---- worn slots --------------------------------------------------------------------------
// The stored value of a worn slot, mark included; -1 for a slot outside 0..7 or an index
// outside 0..99.
std::int32_t fchar_get_equip_slot(int instance, int slot);
std::int32_t fchar_get_equip_slot_raw(int instance, int slot);
// The inventory slot worn there without the mark; -1 for a bad slot or index.
std::int32_t fchar_get_equip_item(int instance, int slot);
// Marks an unmarked index (0..9999998) / takes the mark off a marked value.
void fchar_equip_mark(int instance, int slot);
void fchar_equip_unmark(int instance, int slot);
// Wears one unit of the inventory slot with its bonus (inv_apply_one) and records it in
// the worn slot 0..7.
void fchar_equip_set(int instance, int inventory_slot, int slot);
// Takes the item in the worn slot back to the bag with its bonus taken back, curse or not;
// the slot becomes -1. Returns the slot (-1 outside 0..7).
int fchar_unequip_slot(int instance, int slot);
// The equipment screen's take-off: as fchar_unequip_slot, but a cursed item stays worn.
void fchar_unequip(int instance, int slot);
// The equipment screen's throw-away: the worn unit is removed (not returned to the bag)
// with its bonus taken back and the slot emptied. When that released the inventory slot,
// the item window of its wear position is rebuilt and its result returned; 0 otherwise,
// and for a bad or empty slot.
int fchar_unequip_discard(int instance, int slot);
// Every worn unit released without taking its bonus back; all slots -1 (a killed
// character).
void fchar_unequip_all_release(int instance);
// 1 when the item in slot 2 (or in slot 4 when 2 is empty) is two-handed; 0 when both are
// empty.
int fchar_hand_item_test(int instance);
// Wears the inventory slot's item in the worn slot with the two-hand rule: 1 worn; 0
// refused for a free slot, a sale item, a consumable, nothing carried, an item the
// instance may not wear, a worn slot outside 0..7 or a free instance.
int inv_equip_slot(int instance, int inventory_slot, int slot);
// The worn slot of a slot name ("머리" 0 .. "발" 7); -1 for any other name.
int fchar_equip_slot_by_name(const char* name);
// A script's equipping: the named character (letter case aside) wears the held item file
// in the named slot when the item's wear position fits it. 1 worn, 0 otherwise.
int fchar_equip_by_names(const char* character, const char* slot_name, const char* item_file);
// Lifts the curse of the first cursed item a party member wears (nothing otherwise).
void fchar_lift_curse_equipped(int instance);
// 1 when the item in that worn slot was cursed and its curse is lifted.
int fchar_lift_curse_slot(int instance, int slot);
// A weapon- or armour-breaking skill on a party member: the first worn slot holding a
// weapon (kind 0), an armour (1) or either (2) is taken off and that unit destroyed.
void fchar_unequip_party_item(int instance, int kind);

// ---- a replaced character's equipment ----------------------------------------------------
// For a party member: each worn unit goes back out of the inventory and its file name is
// kept in the slot's worn name; the slots become -1; the bonuses stay.
void fchar_park_equipment(int instance);
// For a party member: each kept worn name becomes a worn unit again (its slot -1 when the
// item cannot be loaded), without a bonus; the names are dropped.
void fchar_unpark_equipment(int instance);

// ---- items given in talks ----------------------------------------------------------------
constexpr int kNpcItemMax = 100;
struct NpcItem {
    std::string item_file;  // empty = free entry
    std::string character;
    std::string field_path;
};
struct NpcItemList {
    std::array<NpcItem, kNpcItemMax> entries;
    std::int32_t last = -1;  // the instance recorded last
};
// The record (it lasts for the program's run).
NpcItemList& npc_items();
// The first free entry, -1 when all 100 are used.
int npc_item_find_free();
// Records the item as given to the instance, with its name and the current field path;
// "NPC item을 더이상 등록할 수 없읍니다." when the record is full.
void npc_item_add(int instance, const char* item_file);
// A talk gives the item: "<file>화일 존재하지 않읍니다." when the file cannot be opened;
// to the inventory (with its log line) for an active party member, else to the record.
void fchar_give_item(int instance, const char* item_file);
