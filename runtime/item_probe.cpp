#include "runtime/item_probe.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "runtime/ability.h"
#include "runtime/fchar.h"
#include "runtime/item.h"

namespace {

struct Probe {
    ItemRecord record;
    int loaded = 0;
};
Probe g_probe;

constexpr const char* kHpAbility = "체    력";

bool listed(const ItemRecord& r, const char* name) {
    if (!name) return false;
    const int count = std::min<int>(r.allowed_count, ITEM_MAX_ALLOWED);
    for (int i = 0; i < count; ++i)
        if (!r.allowed[i].empty() && r.allowed[i] == name) return true;
    return false;
}

bool open_to(const ItemRecord& r, const char* name) { return !r.restricted || listed(r, name); }

// v with the sign (-1 or +1), kept inside the int32 range.
std::int32_t signed_value(std::int32_t v, int sign) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(v) * sign, INT32_MIN, INT32_MAX));
}

AbilityRows rows_of(const ItemRecord& r, int sign) {
    AbilityRows rows;
    for (int i = 0; i < ITEM_MODIFIER_ROWS; ++i) {
        rows.name[i] = r.ability[i].empty() ? nullptr : r.ability[i].c_str();
        rows.percent[i] = signed_value(r.rows[i].percent, sign);
        rows.amount[i] = signed_value(r.rows[i].amount, sign);
    }
    return rows;
}

}  // namespace

int item_probe_load(const char* item_file) {
    if (!item_file) return 0;
    item_record_free(g_probe.record);
    g_probe.loaded = item_load(item_file, g_probe.record) ? 1 : 0;
    return g_probe.loaded;
}

const ItemRecord* item_probe_record() { return g_probe.loaded ? &g_probe.record : nullptr; }

int item_probe_is_consumable() { return g_probe.loaded && g_probe.record.wear == kWearNone ? 1 : 0; }

int item_probe_has_effect() { return g_probe.loaded ? g_probe.record.has_effect : 0; }

int item_probe_get_effect(std::int32_t* kind, std::int32_t* value) {
    if (kind) *kind = -1;
    if (!item_probe_is_consumable() || !g_probe.record.has_effect) return 0;
    if (kind) *kind = g_probe.record.effect_kind;
    if (value) *value = g_probe.record.effect_value;
    return 1;
}

std::int32_t item_probe_effect_kind() { return item_probe_has_effect() ? g_probe.record.effect_kind : -1; }

int item_probe_allowed_for(int instance) {
    if (!g_probe.loaded || g_probe.record.sale) return 0;
    return open_to(g_probe.record, fchar_get_person_name(instance)) ? 1 : 0;
}

int item_probe_usable_consumable(const char* person_name) {
    if (!item_probe_is_consumable() || g_probe.record.sale) return 0;
    return open_to(g_probe.record, person_name) ? 1 : 0;
}

int item_probe_is_hp_item() {
    if (!g_probe.loaded || g_probe.record.has_effect) return 0;
    for (const std::string& a : g_probe.record.ability)
        if (a == kHpAbility) return 1;
    return 0;
}

void item_probe_apply(int instance) {
    if (g_probe.loaded) ability_apply_four_only(instance, rows_of(g_probe.record, +1));
}

void item_probe_remove(int instance) {
    if (g_probe.loaded) ability_apply_four_only(instance, rows_of(g_probe.record, -1));
}

std::int32_t item_probe_worn_class() {
    if (!g_probe.loaded || g_probe.record.sale || g_probe.record.wear == kWearNone) return -1;
    return g_probe.record.item_class;
}

void item_probe_free() {
    item_record_free(g_probe.record);
    g_probe.loaded = 0;
}
