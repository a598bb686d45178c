// The party inventory of a test play: 1000 slots of ItemRecord, one a distinct item file,
// keyed by the lower-cased item file name, each with a carried count (units in the bag)
// and a worn count (units worn; the characters' worn slots hold the slot index). A slot
// is released (texts dropped, record zeroed) when both counts have reached 0, by the
// operations that say so; a free slot has used 0.
//
// Display-name lookups compare the name exactly and an empty name matches nothing. The
// battle lookups (inv_get_target_class, inv_is_not_revive_item, the group use) compare
// only as many bytes as the slot's name has, so a longer text that begins with it matches.
//
// Save-game block, little-endian, a text being an int32 length and its bytes (0 for an
// empty text): per slot 0..999 an int32 present word (1 or 0) and, when 1, the record:
// used, file, carried, worn, name, ability name 1, fixed value, the eight row numbers,
// picture width and height, ability names 2..4, wear (a byte and three zeros),
// description, price, class (a byte and three zeros), restricted, allowed count, all 50
// allowed names, sale, weapon kind, hands, armour weight, cursed, granted magic, magic
// attribute, has effect, effect sprite, display mode, effect kind, effect value, effect
// parameter.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "media/le_bytes.h"
#include "platform/ddraw.h"
#include "runtime/ability.h"
#include "runtime/item.h"

constexpr int INV_SLOTS = 1000;
// Added by the equipment screen to a worn slot's value to mark it.
constexpr std::int32_t EQUIP_MARK = 9999999;
// The box of a full table.
constexpr const char* kInvFullText = "아이템을 더이상 등록할수 없읍니다";
// The message-log colour of gained items.
constexpr std::uint32_t kInvGainColour = 0xFFFF;

// What the inventory asks of the in-game interface. Default: no message log (the line
// is dropped).
struct InvHooks {
    void (*msglog_add)(const char* text, std::uint32_t colour) = nullptr;
};
InvHooks& inv_hooks();

// The table. Index it only with 0..999 (inv_is_used tests the range).
extern std::array<ItemRecord, INV_SLOTS> inv_table;

// ---- table and lookups -------------------------------------------------------------------
// Empties every slot and gives the starting items (baseitem_give_all, one unit each).
void inv_reset();
// Empties every slot (test-play end, game reset, save-game load).
void inv_free_all();
// Empties the slot (nothing outside 0..999).
void inv_free_slot(int slot);
void inv_zero_slot(int slot);
// Used 0 and every text empty; the counts and numbers stay (nothing outside 0..999).
void inv_clear_slot_ptrs(int slot);
// The first free slot; -1 when all 1000 are used.
int inv_find_free();
// 1 when 0 <= slot < 1000 and the slot is used.
int inv_is_used(int slot);
// The first used slot whose file name equals a lower-cased copy of file; -1 when none
// or for a null name. The caller's text is never changed.
int inv_find_file(const char* file);
// The same without lower-casing.
int inv_find_file_exact(const char* file);
// 1 when a used slot holds the file (compared lower-cased).
int inv_has_item(const char* file);
// The display name of the LAST used slot holding the file; null when none or unnamed.
const char* inv_get_display_name(const char* file);
// The first used slot with that display name and something carried; -1 when none.
int inv_find_by_name(const char* name);
// That slot's carried count; -1 when none.
int inv_count_by_name(const char* name);
// That slot's cursed flag; 1 when none (a store buys nothing it cannot find).
int inv_is_cursed_by_name(const char* name);
// Used slots with something carried.
int inv_count_kinds();
// The file name of the n-th (from 0, slot order) used slot with something carried; null
// past the end.
const char* inv_get_nth_file(int n);
// Reads the slot item's picture into surface (item_load_image); 1, or 0 for a free slot,
// one without file name or a file that cannot be read.
int inv_draw_item_image(int slot, pf::DdSurface* surface);

// ---- adding --------------------------------------------------------------------------------
// One carried unit of the item file (name lower-cased): an existing slot's new carried
// count, or inv_load_new_item's result; 0 for a null or empty name.
int inv_add_item(const char* file);
// Loads the (lower-cased) file into the first free slot: 1; 0 when it cannot be loaded
// (item_load's box) or the table is full (kInvFullText box).
int inv_load_new_item(const char* file);
// One unit with a message-log line: the display name and "(을)를 획득 하였습니다." for a new
// item, "(을)를 추가획득 하였습니다." for one already held. Nothing for a null or empty name or
// a file whose name cannot be read.
void inv_gain_item(const char* file);
// One WORN unit: an absent item is loaded with carried 0 and worn 1. The slot; -1 for an
// empty name, a full table (with its box) or a file that cannot be loaded.
int inv_add_worn_item(const char* file);

// ---- counts ----------------------------------------------------------------------------------
// Moves a unit from carried to worn; 1, or 0 for a free slot or nothing carried.
int inv_wear_one(int slot);
// Moves a unit from worn to carried; 1, or 0 for a free slot or nothing worn.
int inv_unwear_one(int slot);
// Removes a worn unit; releases the slot when that was the last unit of any kind.
void inv_release_worn_one(int slot);
// For a used slot with a worn unit: the file name into out, one worn unit removed, the
// slot released when nothing is left. Otherwise nothing (out untouched).
void inv_take_one(int slot, std::string* out);
// Carried - 1 (not below 0); 1 when the slot was released because nothing is left.
int inv_consume_one(int slot);
// Sells one unit of the first slot carrying that display name: refused (0) for a cursed
// or absent item; the party gold grows by the price for a sale item, else by
// price x 40 / 100; the slot is released when nothing is left. 1 sold.
int inv_sell_one(const char* name);

// ---- equipment checks and flags ------------------------------------------------------------
// The sale flag; 0 for a free slot.
int inv_is_sale_item(int slot);
// 1 when the instance's job may use the item: 0 without a job; weapons by their weapon
// kind (0 without one), armour by its weight; other classes 1.
int inv_job_can_use(int slot, int instance);
// 1 when the slot is used, not a sale item, the job may use it and it is not restricted
// or lists the instance's personal name among its allowed names.
int inv_can_equip(int slot, int instance);
// 1 for a used weapon or armour with hands 2.
int inv_is_two_handed(int slot);
// The wear position; 0 for a free slot.
int inv_get_wear_position(int slot);
// 1 for a used wearable weapon (class 0) / armour (class 1).
int inv_is_worn_weapon(int slot);
int inv_is_worn_armour(int slot);
// A worn-slot value (marked with EQUIP_MARK or not): mugi_default_no of the weapon kind
// of a used wearable weapon; -1 otherwise.
int inv_get_weapon_builtin_no(std::int32_t value);
// A worn-slot value without the equipment screen's mark.
std::int32_t inv_unmark(std::int32_t value);

// ---- equipment bonuses (the ability arithmetic is ability_apply_four / ability_remove_four) ----
// The item's four rows as the ability arithmetic takes them (an empty name is null);
// percent and amount negated when negate is true.
AbilityRows inv_item_rows(const ItemRecord& item, bool negate = false);
// Equips one unit for a character's own items: needs a used slot with something carried
// and inv_can_equip; a unit moves to worn and the rows apply with the equipped flag = the
// wear position; a consumable whose carried count reached 0 releases its slot. 1 done.
// The worn slot itself is the caller's.
int inv_equip_on_fchar(int instance, int slot);
// For a used slot with a carried unit: a wearable moves one unit to worn, a consumable
// loses one; then the rows apply with the equipped flag = the wear position.
void inv_apply_one(int instance, int slot);
// For a used consumable with a carried unit: the rows apply, no count changes.
void inv_apply_bonus_only(int instance, int slot);
// For a used slot with a worn unit: it goes back to the bag and the rows are taken back.
void inv_unequip_bonus(int instance, int slot);
// The equipment screen's throw-away: a worn unit removed (not back to the bag), the rows
// taken back; 1 when the slot was released because nothing is left.
int inv_take_off(int instance, int slot);

// ---- curses ----------------------------------------------------------------------------------
// One entry of the curse-lifting list.
struct InvCursedEntry {
    std::string name;  // display name
    int slot = -1;
};
// The cursed flag; 0 for a free slot.
int inv_is_cursed(int slot);
// Clears the flag; 1 for a used slot.
int inv_lift_curse(int slot);
// 1 when the item has an effect of kind 16 (lifts curses).
int inv_is_curse_lifter(int slot);
// 1 when any used slot is cursed.
int inv_has_cursed_item();
// Fills out with {name, slot} of the used cursed slots in slot order, at most capacity
// of them (out is cleared first); returns how many were put in.
int inv_list_cursed_items(std::vector<InvCursedEntry>* out, int capacity);
// Clears the flag of every used cursed slot with that display name.
void inv_lift_curse_by_name(const char* name);

// ---- battle lists ----------------------------------------------------------------------------
// Chooses a wear position and restarts the walk.
void inv_iter_category_begin(int wear);
// The display name of the next used slot with that wear position and its carried count
// in count; null after the last (count untouched). An unnamed slot gives "".
const char* inv_iter_category_next(std::int32_t* count);
// Used slots with the chosen wear position.
int inv_count_category();
// The first used slot whose (non-empty) name begins text; -1 when none.
int inv_find_by_name_prefix(const char* text);
// For that slot with an effect of kind 0: value 1, 2, 3 give 0 (all enemies), 1 (all
// allies), 2 (all characters); anything else, a missing item included, gives 3 (one
// chosen character).
int inv_get_target_class(const char* text);
// 0 when that slot's effect is of kind 5 (revive); 1 otherwise, also when none matches.
int inv_is_not_revive_item(const char* text);

// ---- save game -------------------------------------------------------------------------------
// Appends the inventory block (1000 present words, each followed by its record).
void inv_save(media::ByteWriter& out);
// Reads an inventory block into the table (emptied first): 1 read; 0 (the table left
// empty) for a short or corrupt block (a text past its capacity, a count outside 0..50).
int inv_load(media::ByteReader& in);
// Reads an inventory block as inv_load does without changing the table: 1 when it reads
// whole (the reader then stands after it), 0 as inv_load refuses it.
int inv_check(media::ByteReader& in);
