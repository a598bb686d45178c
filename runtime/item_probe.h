// One shared scratch item through which the battle items of characters outside the party
// are inspected: each load replaces the one before.
#pragma once
#include <cstdint>

struct ItemRecord;

// Loads the item file into the probe (item_load, with its boxes for a missing or wrong
// file); 1 loaded, 0 not (the probe then counts as not loaded). A null name returns 0 and
// leaves the probe as it was.
int item_probe_load(const char* item_file);
// The probe's record (read-only), null when nothing is loaded.
const ItemRecord* item_probe_record();
// 1 when loaded and a consumable (wear position 0).
int item_probe_is_consumable();
// The has-effect flag; 0 when not loaded.
int item_probe_has_effect();
// Sets kind to -1, then for a loaded consumable with an effect: its kind and value and 1;
// else 0.
int item_probe_get_effect(std::int32_t* kind, std::int32_t* value);
// The effect kind when the probe has an effect, else -1.
std::int32_t item_probe_effect_kind();
// 1 when loaded, not a sale item, and unrestricted or listing the instance's personal
// name among its allowed names (empty ones skipped).
int item_probe_allowed_for(int instance);
// 1 when loaded, not a sale item, a consumable, and unrestricted or listing the name.
int item_probe_usable_consumable(const char* person_name);
// 1 when loaded, without an effect, and one of its four ability names is exactly "체    력".
int item_probe_is_hp_item();
// The four modifier rows on the instance through ability_apply_four_only.
void item_probe_apply(int instance);
// The same with every percent and amount negated.
void item_probe_remove(int instance);
// The item class when loaded, not a sale item and wearable; else -1.
std::int32_t item_probe_worn_class();
// Lets the probe's item go (not loaded afterwards).
void item_probe_free();
