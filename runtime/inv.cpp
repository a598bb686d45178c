#include "runtime/inv.h"

#include <cstring>
#include <memory>

#include "media/msg.h"
#include "platform/cp949.h"
#include "runtime/ability.h"
#include "runtime/baseitem.h"
#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/jobreg.h"
#include "runtime/mugi.h"
#include "runtime/party_gold.h"

std::array<ItemRecord, INV_SLOTS> inv_table;

namespace {

constexpr const char* kGainedText = "(을)를 획득 하였습니다.";
constexpr const char* kGainedMoreText = "(을)를 추가획득 하였습니다.";
constexpr int kFileMax = 299;  // bytes of a stored item file path

struct IterState {
    int wear = 0;
    int next = 0;
};
IterState iter;

ItemRecord* used_slot(int slot) { return inv_is_used(slot) ? &inv_table[static_cast<std::size_t>(slot)] : nullptr; }

bool texts_equal(const std::string& slot_text, const char* text) { return text && slot_text == text; }

// Whether a named slot's name begins text.
bool name_begins(const std::string& slot_name, const char* text) {
    if (slot_name.empty() || !text) return false;
    return std::strncmp(text, slot_name.c_str(), slot_name.size()) == 0;
}

std::string lowered(const char* text) { return pf::cp949_lower(text ? text : ""); }

void release(int slot) { inv_table[static_cast<std::size_t>(slot)] = ItemRecord{}; }

void release_when_empty(int slot) {
    const ItemRecord& r = inv_table[static_cast<std::size_t>(slot)];
    if (r.carried < 1 && r.worn < 1) release(slot);
}

void log_line(const std::string& text) {
    if (inv_hooks().msglog_add) inv_hooks().msglog_add(text.c_str(), kInvGainColour);
}

// Loads the lower-cased file into the first free slot with the given counts; the slot or
// -1 (after the full-table box, or item_load's box).
int load_into_free_slot(const std::string& file, std::int32_t carried, std::int32_t worn) {
    const int slot = inv_find_free();
    if (slot < 0) {
        msg_show(kInvFullText);
        return -1;
    }
    ItemRecord& r = inv_table[static_cast<std::size_t>(slot)];
    if (!item_load(file.c_str(), r)) {
        release(slot);
        return -1;
    }
    r.carried = carried;
    r.worn = worn;
    return slot;
}

// ---- the save block ---------------------------------------------------------------------

void put_byte_word(media::ByteWriter& w, std::uint8_t b) {
    w.u8(b);
    w.u8(0);
    w.u8(0);
    w.u8(0);
}

void put_record(media::ByteWriter& w, const ItemRecord& r) {
    w.i32(r.used);
    item_put_text(w, r.file);
    w.i32(r.carried);
    w.i32(r.worn);
    item_put_text(w, r.name);
    item_put_text(w, r.ability[0]);
    w.i32(r.fixed_value);
    for (const ItemModifier& m : r.rows) {
        w.i32(m.percent);
        w.i32(m.amount);
    }
    w.i32(r.picture_w);
    w.i32(r.picture_h);
    for (int i = 1; i < ITEM_MODIFIER_ROWS; ++i) item_put_text(w, r.ability[static_cast<std::size_t>(i)]);
    put_byte_word(w, r.wear);
    item_put_text(w, r.description);
    w.i32(r.price);
    put_byte_word(w, r.item_class);
    w.i32(r.restricted);
    w.i32(r.allowed_count);
    for (const std::string& a : r.allowed) item_put_text(w, a);
    w.i32(r.sale);
    item_put_text(w, r.weapon_kind);
    w.i32(r.hands);
    w.i32(r.armour_weight);
    w.i32(r.cursed);
    item_put_text(w, r.granted_magic);
    item_put_text(w, r.magic_attr);
    w.i32(r.has_effect);
    item_put_text(w, r.effect_sprite);
    w.i32(r.display_mode);
    w.i32(r.effect_kind);
    w.i32(r.effect_value);
    item_put_text(w, r.effect_param);
}

std::uint8_t get_byte_word(media::ByteReader& r) {
    const std::uint8_t b = r.u8();
    r.skip(3);
    return b;
}

bool get_record(media::ByteReader& in, ItemRecord& r) {
    r.used = in.i32();
    if (!item_read_text(in, kFileMax, &r.file)) return false;
    r.carried = in.i32();
    r.worn = in.i32();
    if (!item_read_text(in, ITEM_NAME_MAX, &r.name) || !item_read_text(in, ITEM_TEXT_MAX, &r.ability[0])) return false;
    r.fixed_value = in.i32();
    for (ItemModifier& m : r.rows) {
        m.percent = in.i32();
        m.amount = in.i32();
    }
    r.picture_w = in.i32();
    r.picture_h = in.i32();
    for (int i = 1; i < ITEM_MODIFIER_ROWS; ++i)
        if (!item_read_text(in, ITEM_TEXT_MAX, &r.ability[static_cast<std::size_t>(i)])) return false;
    r.wear = get_byte_word(in);
    if (!item_read_text(in, ITEM_TEXT_MAX, &r.description)) return false;
    r.price = in.i32();
    r.item_class = get_byte_word(in);
    r.restricted = in.i32();
    r.allowed_count = in.i32();
    if (!in.ok() || r.allowed_count < 0 || r.allowed_count > ITEM_MAX_ALLOWED) return false;
    for (std::string& a : r.allowed)
        if (!item_read_text(in, ITEM_TEXT_MAX, &a)) return false;
    r.sale = in.i32();
    if (!item_read_text(in, ITEM_KIND_NAME_MAX, &r.weapon_kind)) return false;
    r.hands = in.i32();
    r.armour_weight = in.i32();
    r.cursed = in.i32();
    if (!item_read_text(in, ITEM_TEXT_MAX, &r.granted_magic) || !item_read_text(in, ITEM_TEXT_MAX, &r.magic_attr)) return false;
    r.has_effect = in.i32();
    if (!item_read_text(in, ITEM_TEXT_MAX, &r.effect_sprite)) return false;
    r.display_mode = in.i32();
    r.effect_kind = in.i32();
    r.effect_value = in.i32();
    return item_read_text(in, ITEM_TEXT_MAX, &r.effect_param) && in.ok();
}

}  // namespace

InvHooks& inv_hooks() {
    static InvHooks hooks;
    return hooks;
}

// ---- table and lookups -------------------------------------------------------------------

void inv_reset() {
    inv_free_all();
    iter = IterState{};
    baseitem_hooks().inv_add_item = [](const char* path) { inv_add_item(path); };
    baseitem_give_all();
}

void inv_free_all() {
    for (ItemRecord& r : inv_table) r = ItemRecord{};
}

void inv_free_slot(int slot) {
    if (slot >= 0 && slot < INV_SLOTS) release(slot);
}

void inv_zero_slot(int slot) { inv_free_slot(slot); }

void inv_clear_slot_ptrs(int slot) {
    if (slot >= 0 && slot < INV_SLOTS) item_record_clear_ptrs(inv_table[static_cast<std::size_t>(slot)]);
}

int inv_find_free() {
    for (int i = 0; i < INV_SLOTS; ++i)
        if (!inv_table[static_cast<std::size_t>(i)].used) return i;
    return -1;
}

int inv_is_used(int slot) { return slot >= 0 && slot < INV_SLOTS && inv_table[static_cast<std::size_t>(slot)].used ? 1 : 0; }

int inv_find_file_exact(const char* file) {
    if (!file) return -1;
    for (int i = 0; i < INV_SLOTS; ++i) {
        const ItemRecord& r = inv_table[static_cast<std::size_t>(i)];
        if (r.used && r.file == file) return i;
    }
    return -1;
}

int inv_find_file(const char* file) {
    if (!file) return -1;
    return inv_find_file_exact(lowered(file).c_str());
}

int inv_has_item(const char* file) { return inv_find_file(file) >= 0 ? 1 : 0; }

const char* inv_get_display_name(const char* file) {
    if (!file) return nullptr;
    const std::string key = lowered(file);
    const char* found = nullptr;
    for (const ItemRecord& r : inv_table)
        if (r.used && r.file == key) found = r.name.empty() ? nullptr : r.name.c_str();
    return found;
}

int inv_find_by_name(const char* name) {
    if (!name || !*name) return -1;
    for (int i = 0; i < INV_SLOTS; ++i) {
        const ItemRecord& r = inv_table[static_cast<std::size_t>(i)];
        if (r.used && r.carried > 0 && texts_equal(r.name, name)) return i;
    }
    return -1;
}

int inv_count_by_name(const char* name) {
    const int slot = inv_find_by_name(name);
    return slot < 0 ? -1 : inv_table[static_cast<std::size_t>(slot)].carried;
}

int inv_is_cursed_by_name(const char* name) {
    const int slot = inv_find_by_name(name);
    return slot < 0 ? 1 : inv_table[static_cast<std::size_t>(slot)].cursed;
}

int inv_count_kinds() {
    int n = 0;
    for (const ItemRecord& r : inv_table)
        if (r.used && r.carried > 0) ++n;
    return n;
}

const char* inv_get_nth_file(int n) {
    if (n < 0) return nullptr;
    for (const ItemRecord& r : inv_table)
        if (r.used && r.carried > 0 && n-- == 0) return r.file.c_str();
    return nullptr;
}

int inv_draw_item_image(int slot, pf::DdSurface* surface) {
    const ItemRecord* r = used_slot(slot);
    if (!r || r->file.empty()) return 0;
    return item_load_image(nullptr, surface, r->file.c_str());
}

// ---- adding --------------------------------------------------------------------------------

int inv_add_item(const char* file) {
    if (!file || !*file) return 0;
    const int slot = inv_find_file(file);
    if (slot >= 0) return ++inv_table[static_cast<std::size_t>(slot)].carried;
    return inv_load_new_item(file);
}

int inv_load_new_item(const char* file) {
    if (!file || !*file) return 0;
    return load_into_free_slot(lowered(file), 1, 0) >= 0 ? 1 : 0;
}

void inv_gain_item(const char* file) {
    if (!file || !*file) return;
    std::string name;
    if (!item_read_name(file, &name)) return;
    const int slot = inv_find_file(file);
    if (slot >= 0) {
        ++inv_table[static_cast<std::size_t>(slot)].carried;
        log_line(name + kGainedMoreText);
        return;
    }
    inv_load_new_item(file);
    log_line(name + kGainedText);
}

int inv_add_worn_item(const char* file) {
    if (!file || !*file) return -1;
    const int slot = inv_find_file(file);
    if (slot >= 0) {
        ++inv_table[static_cast<std::size_t>(slot)].worn;
        return slot;
    }
    return load_into_free_slot(lowered(file), 0, 1);
}

// ---- counts ----------------------------------------------------------------------------------

int inv_wear_one(int slot) {
    ItemRecord* r = used_slot(slot);
    if (!r || r->carried < 1) return 0;
    --r->carried;
    ++r->worn;
    return 1;
}

int inv_unwear_one(int slot) {
    ItemRecord* r = used_slot(slot);
    if (!r || r->worn < 1) return 0;
    --r->worn;
    ++r->carried;
    return 1;
}

void inv_release_worn_one(int slot) {
    ItemRecord* r = used_slot(slot);
    if (!r || r->worn < 1) return;
    --r->worn;
    release_when_empty(slot);
}

void inv_take_one(int slot, std::string* out) {
    ItemRecord* r = used_slot(slot);
    if (!r || r->worn < 1) return;
    if (out) *out = r->file;
    --r->worn;
    if (r->carried + r->worn == 0) release(slot);
}

int inv_consume_one(int slot) {
    ItemRecord* r = used_slot(slot);
    if (!r) return 0;
    if (r->carried > 0) --r->carried;
    if (r->carried < 1 && r->worn < 1) {
        release(slot);
        return 1;
    }
    return 0;
}

int inv_sell_one(const char* name) {
    const int slot = inv_find_by_name(name);
    if (slot < 0) return 0;
    ItemRecord& r = inv_table[static_cast<std::size_t>(slot)];
    if (r.cursed) return 0;
    --r.carried;
    const std::int64_t gain = r.sale ? r.price : static_cast<std::int64_t>(r.price) * 40 / 100;
    party_gold_add(static_cast<std::int32_t>(gain));
    if (r.carried + r.worn < 1) release(slot);
    return 1;
}

// ---- equipment checks and flags ------------------------------------------------------------

int inv_is_sale_item(int slot) {
    const ItemRecord* r = used_slot(slot);
    return r ? r->sale : 0;
}

int inv_job_can_use(int slot, int instance) {
    const ItemRecord* r = used_slot(slot);
    const Fchar* c = fchar_at(instance);
    const CharType* type = c ? fchar_type_of(*c) : nullptr;
    if (!r || !type || type->job_name.empty()) return 0;
    if (r->item_class == kClassWeapon)
        return r->weapon_kind.empty() ? 0 : jobreg_allows_weapon(type->job_name.c_str(), r->weapon_kind.c_str());
    if (r->item_class == kClassArmour) return jobreg_allows_armour(type->job_name.c_str(), r->armour_weight);
    return 1;
}

int inv_can_equip(int slot, int instance) {
    const ItemRecord* r = used_slot(slot);
    if (!r || r->sale || !inv_job_can_use(slot, instance)) return 0;
    if (!r->restricted) return 1;
    const char* person = fchar_get_person_name(instance);
    if (!person || !*person) return 0;
    for (int i = 0; i < r->allowed_count; ++i) {
        const std::string& allowed = r->allowed[static_cast<std::size_t>(i)];
        if (allowed.empty()) break;
        if (allowed == person) return 1;
    }
    return 0;
}

int inv_is_two_handed(int slot) {
    const ItemRecord* r = used_slot(slot);
    return r && (r->item_class == kClassWeapon || r->item_class == kClassArmour) && r->hands == 2 ? 1 : 0;
}

int inv_get_wear_position(int slot) {
    const ItemRecord* r = used_slot(slot);
    return r ? r->wear : 0;
}

int inv_is_worn_weapon(int slot) {
    const ItemRecord* r = used_slot(slot);
    return r && r->wear != kWearNone && r->item_class == kClassWeapon ? 1 : 0;
}

int inv_is_worn_armour(int slot) {
    const ItemRecord* r = used_slot(slot);
    return r && r->wear != kWearNone && r->item_class == kClassArmour ? 1 : 0;
}

std::int32_t inv_unmark(std::int32_t value) { return value >= EQUIP_MARK ? value - EQUIP_MARK : value; }

int inv_get_weapon_builtin_no(std::int32_t value) {
    const int slot = inv_unmark(value);
    if (!inv_is_worn_weapon(slot)) return -1;
    return mugi_default_no(inv_table[static_cast<std::size_t>(slot)].weapon_kind.c_str());
}

// ---- equipment bonuses ------------------------------------------------------------------------

AbilityRows inv_item_rows(const ItemRecord& item, bool negate) {
    AbilityRows rows;
    for (std::size_t i = 0; i < rows.name.size(); ++i) {
        rows.name[i] = item.ability[i].empty() ? nullptr : item.ability[i].c_str();
        rows.percent[i] = negate ? -item.rows[i].percent : item.rows[i].percent;
        rows.amount[i] = negate ? -item.rows[i].amount : item.rows[i].amount;
    }
    return rows;
}

int inv_equip_on_fchar(int instance, int slot) {
    ItemRecord* r = used_slot(slot);
    if (!r || r->carried < 1 || !inv_can_equip(slot, instance)) return 0;
    --r->carried;
    ++r->worn;
    ability_apply_four(instance, r->wear, inv_item_rows(*r));
    // A consumable is used up by being "worn": its slot goes with its last carried unit.
    if (r->wear == kWearNone && r->carried < 1) release(slot);
    return 1;
}

void inv_apply_one(int instance, int slot) {
    ItemRecord* r = used_slot(slot);
    if (!r || r->carried < 1) return;
    --r->carried;
    if (r->wear != kWearNone) ++r->worn;
    ability_apply_four(instance, r->wear, inv_item_rows(*r));
}

void inv_apply_bonus_only(int instance, int slot) {
    const ItemRecord* r = used_slot(slot);
    if (!r || r->carried < 1 || r->wear != kWearNone) return;
    ability_apply_four(instance, 0, inv_item_rows(*r));
}

void inv_unequip_bonus(int instance, int slot) {
    ItemRecord* r = used_slot(slot);
    if (!r || r->worn < 1) return;
    --r->worn;
    ++r->carried;
    ability_remove_four(instance, inv_item_rows(*r));
}

int inv_take_off(int instance, int slot) {
    ItemRecord* r = used_slot(slot);
    if (!r) return 0;
    if (r->worn > 0) --r->worn;
    ability_remove_four(instance, inv_item_rows(*r));
    if (r->worn < 1 && r->carried < 1) {
        release(slot);
        return 1;
    }
    return 0;
}

// ---- curses ----------------------------------------------------------------------------------

int inv_is_cursed(int slot) {
    const ItemRecord* r = used_slot(slot);
    return r ? r->cursed : 0;
}

int inv_lift_curse(int slot) {
    ItemRecord* r = used_slot(slot);
    if (!r) return 0;
    r->cursed = 0;
    return 1;
}

int inv_is_curse_lifter(int slot) {
    const ItemRecord* r = used_slot(slot);
    return r && r->has_effect && r->effect_kind == kEffectLiftCurse ? 1 : 0;
}

int inv_has_cursed_item() {
    for (const ItemRecord& r : inv_table)
        if (r.used && r.cursed) return 1;
    return 0;
}

int inv_list_cursed_items(std::vector<InvCursedEntry>* out, int capacity) {
    if (!out) return 0;
    out->clear();
    for (int i = 0; i < INV_SLOTS && static_cast<int>(out->size()) < capacity; ++i) {
        const ItemRecord& r = inv_table[static_cast<std::size_t>(i)];
        if (r.used && r.cursed) out->push_back({r.name, i});
    }
    return static_cast<int>(out->size());
}

void inv_lift_curse_by_name(const char* name) {
    if (!name || !*name) return;
    for (ItemRecord& r : inv_table)
        if (r.used && r.cursed && texts_equal(r.name, name)) r.cursed = 0;
}

// ---- battle lists ----------------------------------------------------------------------------

void inv_iter_category_begin(int wear) { iter = IterState{wear, 0}; }

const char* inv_iter_category_next(std::int32_t* count) {
    while (iter.next < INV_SLOTS) {
        const ItemRecord& r = inv_table[static_cast<std::size_t>(iter.next++)];
        if (r.used && r.wear == iter.wear) {
            if (count) *count = r.carried;
            return r.name.c_str();
        }
    }
    return nullptr;
}

int inv_count_category() {
    int n = 0;
    for (const ItemRecord& r : inv_table)
        if (r.used && r.wear == iter.wear) ++n;
    return n;
}

int inv_find_by_name_prefix(const char* text) {
    for (int i = 0; i < INV_SLOTS; ++i) {
        const ItemRecord& r = inv_table[static_cast<std::size_t>(i)];
        if (r.used && name_begins(r.name, text)) return i;
    }
    return -1;
}

int inv_get_target_class(const char* text) {
    const int slot = inv_find_by_name_prefix(text);
    if (slot < 0) return 3;
    const ItemRecord& r = inv_table[static_cast<std::size_t>(slot)];
    if (!r.has_effect || r.effect_kind != kEffectAttack) return 3;
    if (r.effect_value >= 1 && r.effect_value <= 3) return r.effect_value - 1;
    return 3;
}

int inv_is_not_revive_item(const char* text) {
    const int slot = inv_find_by_name_prefix(text);
    if (slot < 0) return 1;
    const ItemRecord& r = inv_table[static_cast<std::size_t>(slot)];
    return r.has_effect && r.effect_kind == kEffectRevive ? 0 : 1;
}

// ---- save game -------------------------------------------------------------------------------

void inv_save(media::ByteWriter& out) {
    for (const ItemRecord& r : inv_table) {
        out.i32(r.used ? 1 : 0);
        if (r.used) put_record(out, r);
    }
}

int inv_load(media::ByteReader& in) {
    inv_free_all();
    // Read into a table of its own first, so a corrupt block leaves no half-read slots.
    auto table = std::make_unique<std::array<ItemRecord, INV_SLOTS>>();
    for (ItemRecord& r : *table) {
        const std::int32_t present = in.i32();
        if (!in.ok()) return 0;
        if (present != 0 && !get_record(in, r)) return 0;
    }
    inv_table = *table;
    return 1;
}

int inv_check(media::ByteReader& in) {
    ItemRecord scratch;
    for (int slot = 0; slot < INV_SLOTS; ++slot) {
        const std::int32_t present = in.i32();
        if (!in.ok()) return 0;
        if (present != 0 && !get_record(in, scratch)) return 0;
    }
    return 1;
}
