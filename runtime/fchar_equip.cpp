#include "runtime/fchar_equip.h"

#include <cstring>
#include <string>

#include "media/msg.h"
#include "platform/file.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/inv.h"
#include "runtime/item.h"

namespace {

FcharEquipHooks g_hooks;
NpcItemList g_npc_items;

constexpr int kHandLeft = 2, kHandRight = 4;

bool slot_ok(int slot) { return slot >= 0 && slot < kFcharWornSlots; }

Fchar* used_at(int instance) {
    Fchar* c = fchar_at(instance);
    return c && c->used ? c : nullptr;
}

bool marked(std::int32_t v) { return v >= EQUIP_MARK; }

// The inventory slot a worn value holds, -1 for an empty slot.
std::int32_t held(const Fchar& c, int slot) {
    const std::int32_t v = c.worn[slot];
    if (v < 0) return -1;
    return marked(v) ? v - EQUIP_MARK : v;
}

struct SlotName {
    const char* name;
    int slot;
};
constexpr SlotName kSlotNames[] = {{"머리", 0}, {"머리장식", 1}, {"왼손", 2}, {"왼손장식", 3},
                                   {"오른손", 4}, {"오른손장식", 5}, {"몸", 6}, {"발", 7}};

// 1 when an item of the wear position fits the worn slot.
bool fits(int wear, int slot) {
    switch (wear) {
        case kWearHead: return slot == 0;
        case kWearHeadArea: return slot == 1;
        case kWearHand: return slot == kHandLeft || slot == kHandRight;
        case kWearHandArea: return slot == 3 || slot == 5;
        case kWearTorso: return slot == 6;
        case kWearFoot: return slot == 7;
        default: return false;
    }
}

bool is_person(const Fchar& c) { return c.used && c.party_member; }

}  // namespace

FcharEquipHooks& fchar_equip_hooks() { return g_hooks; }

void fchar_equip_hooks_reset() { g_hooks = FcharEquipHooks{}; }

// ---- worn slots --------------------------------------------------------------------------

std::int32_t fchar_get_equip_slot(int instance, int slot) {
    const Fchar* c = fchar_at(instance);
    return c && slot_ok(slot) ? c->worn[slot] : -1;
}

std::int32_t fchar_get_equip_slot_raw(int instance, int slot) { return fchar_get_equip_slot(instance, slot); }

std::int32_t fchar_get_equip_item(int instance, int slot) {
    const Fchar* c = fchar_at(instance);
    return c && slot_ok(slot) ? held(*c, slot) : -1;
}

void fchar_equip_mark(int instance, int slot) {
    Fchar* c = fchar_at(instance);
    if (c && slot_ok(slot) && c->worn[slot] >= 0 && !marked(c->worn[slot])) c->worn[slot] += EQUIP_MARK;
}

void fchar_equip_unmark(int instance, int slot) {
    Fchar* c = fchar_at(instance);
    if (c && slot_ok(slot) && marked(c->worn[slot])) c->worn[slot] -= EQUIP_MARK;
}

void fchar_equip_set(int instance, int inventory_slot, int slot) {
    Fchar* c = used_at(instance);
    if (!c || !slot_ok(slot) || !inv_is_used(inventory_slot)) return;
    inv_apply_one(instance, inventory_slot);
    c->worn[slot] = inventory_slot;
}

int fchar_unequip_slot(int instance, int slot) {
    Fchar* c = fchar_at(instance);
    if (!c || !slot_ok(slot)) return -1;
    const std::int32_t item = held(*c, slot);
    if (item >= 0) inv_unequip_bonus(instance, item);
    c->worn[slot] = -1;
    return slot;
}

void fchar_unequip(int instance, int slot) {
    Fchar* c = fchar_at(instance);
    if (!c || !slot_ok(slot)) return;
    const std::int32_t item = held(*c, slot);
    if (item >= 0 && inv_is_cursed(item)) return;
    fchar_unequip_slot(instance, slot);
}

int fchar_unequip_discard(int instance, int slot) {
    Fchar* c = fchar_at(instance);
    if (!c || !slot_ok(slot)) return 0;
    const std::int32_t item = held(*c, slot);
    if (item < 0) return 0;
    const int wear = inv_get_wear_position(item);
    const int released = inv_take_off(instance, item);
    c->worn[slot] = -1;
    if (!released) return 0;
    return g_hooks.itemwnd_rebuild ? g_hooks.itemwnd_rebuild(wear) : 0;
}

void fchar_unequip_all_release(int instance) {
    Fchar* c = fchar_at(instance);
    if (!c) return;
    for (int s = 0; s < kFcharWornSlots; ++s) {
        const std::int32_t item = held(*c, s);
        if (item >= 0) inv_release_worn_one(item);
        c->worn[s] = -1;
    }
}

int fchar_hand_item_test(int instance) {
    const Fchar* c = fchar_at(instance);
    if (!c) return 0;
    std::int32_t item = held(*c, kHandLeft);
    if (item < 0) item = held(*c, kHandRight);
    return item >= 0 ? inv_is_two_handed(item) : 0;
}

int inv_equip_slot(int instance, int inventory_slot, int slot) {
    if (!used_at(instance) || !slot_ok(slot) || !inv_is_used(inventory_slot)) return 0;
    const ItemRecord& item = inv_table[inventory_slot];
    if (item.sale || item.wear == kWearNone || item.carried < 1 || !inv_can_equip(inventory_slot, instance)) return 0;
    fchar_unequip_slot(instance, slot);
    if (item.item_class == kClassWeapon || item.item_class == kClassArmour) {
        const bool one_hand_against_two = item.hands == 1 && fchar_hand_item_test(instance);
        if (one_hand_against_two || item.hands == 2) {
            fchar_unequip_slot(instance, kHandLeft);
            fchar_unequip_slot(instance, kHandRight);
        }
    }
    fchar_equip_set(instance, inventory_slot, slot);
    return 1;
}

int fchar_equip_slot_by_name(const char* name) {
    if (!name) return -1;
    for (const SlotName& s : kSlotNames)
        if (!std::strcmp(s.name, name)) return s.slot;
    return -1;
}

int fchar_equip_by_names(const char* character, const char* slot_name, const char* item_file) {
    if (!character || !item_file) return 0;
    std::string name = character;
    const int instance = fchar_find_by_name(name.data());
    if (instance < 0 || !inv_has_item(item_file)) return 0;
    const int slot = fchar_equip_slot_by_name(slot_name);
    const int inventory_slot = inv_find_file(item_file);
    if (slot < 0 || inventory_slot < 0 || !fits(inv_get_wear_position(inventory_slot), slot)) return 0;
    return inv_equip_slot(instance, inventory_slot, slot);
}

int fchar_lift_curse_slot(int instance, int slot) {
    const Fchar* c = fchar_at(instance);
    if (!c || !slot_ok(slot)) return 0;
    const std::int32_t item = held(*c, slot);
    if (item < 0 || !inv_is_cursed(item)) return 0;
    return inv_lift_curse(item);
}

void fchar_lift_curse_equipped(int instance) {
    const Fchar* c = fchar_at(instance);
    if (!c || !is_person(*c)) return;
    for (int s = 0; s < kFcharWornSlots; ++s)
        if (fchar_lift_curse_slot(instance, s)) return;
}

void fchar_unequip_party_item(int instance, int kind) {
    const Fchar* c = used_at(instance);
    if (!c) return;
    for (int s = 0; s < kFcharWornSlots; ++s) {
        const std::int32_t item = held(*c, s);
        if (item < 0) continue;
        const bool weapon = inv_is_worn_weapon(item) != 0;
        const bool armour = inv_is_worn_armour(item) != 0;
        const bool hit = (kind == 0 && weapon) || (kind == 1 && armour) || (kind == 2 && (weapon || armour));
        if (!hit) continue;
        fchar_unequip_slot(instance, s);
        inv_consume_one(item);
        return;
    }
}

// ---- a replaced character's equipment ----------------------------------------------------

void fchar_park_equipment(int instance) {
    Fchar* c = fchar_at(instance);
    if (!c || !is_person(*c)) return;
    for (int s = 0; s < kFcharWornSlots; ++s) {
        c->worn_names[s].clear();
        const std::int32_t item = held(*c, s);
        std::string file;
        if (item >= 0) inv_take_one(item, &file);
        if (!file.empty()) c->worn_names[s] = file;
        c->worn[s] = -1;
    }
}

void fchar_unpark_equipment(int instance) {
    Fchar* c = fchar_at(instance);
    if (!c || !is_person(*c)) return;
    for (int s = 0; s < kFcharWornSlots; ++s) {
        if (c->worn_names[s].empty()) continue;
        c->worn[s] = inv_add_worn_item(c->worn_names[s].c_str());
        c->worn_names[s].clear();
    }
}

// ---- items given in talks ----------------------------------------------------------------

NpcItemList& npc_items() { return g_npc_items; }

int npc_item_find_free() {
    for (int i = 0; i < kNpcItemMax; ++i)
        if (g_npc_items.entries[i].item_file.empty()) return i;
    return -1;
}

void npc_item_add(int instance, const char* item_file) {
    const Fchar* c = fchar_at(instance);
    if (!c || !item_file || !item_file[0]) return;
    const int e = npc_item_find_free();
    if (e < 0) {
        msg_show("NPC item을 더이상 등록할 수 없읍니다.");
        return;
    }
    NpcItem& entry = g_npc_items.entries[e];
    entry.item_file = item_file;
    entry.character = c->name ? c->name : "";
    const char* path = mad_get_path();
    entry.field_path = path ? path : "";
    g_npc_items.last = instance;
}

void fchar_give_item(int instance, const char* item_file) {
    if (!item_file || !item_file[0] || !fchar_at(instance)) return;
    if (!pf::file_exists(item_file)) {
        msg_show((std::string(item_file) + "화일 존재하지 않읍니다.").c_str());
        return;
    }
    if (fchar_is_active_member(instance))
        inv_gain_item(item_file);
    else
        npc_item_add(instance, item_file);
}
