// The field's object panel: 9 pages of 17 object files that placements refer to by page
// and slot. The panel owns the objects it loads (on the field's display) and keeps them
// while the field stays.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "runtime/osc.h"

constexpr int kPanelPages = 9;
constexpr int kPanelSlots = 17;

struct ObjPanelSlot {
    std::int32_t used = 0;
    std::string path;          // .OSC, relative to the project folder
    OscObjectRef def;          // null when the file did not load
};

using ObjPanelTable = std::array<std::array<ObjPanelSlot, kPanelSlots>, kPanelPages>;
extern ObjPanelTable objpanel_table;

// Frees every slot's object and empties all 9 x 17 slots; the field editor forgets its
// current entry (field_hooks().objpanel_cleared).
void objpanel_clear();
// The same for another table (one being filled before it replaces the panel's).
void objpanel_clear_table(ObjPanelTable& table);
// Frees the panel's objects and takes over the other table's; that one is left empty.
void objpanel_replace(ObjPanelTable& staged);
// Makes a slot of any table used with the path and loads its object (a beep when it does
// not load), freeing what the slot held.
void objpanel_load_into(ObjPanelSlot& slot, const char* path);
// Makes the slot used with the path and loads its object (a beep when it does not load).
// 1, or 0 for a page or slot outside the panel.
int objpanel_set(int page, int slot, const char* path);
// The object in the slot; null when the slot is free, outside the panel or not loaded.
OscObject* objpanel_get_object(int page, int slot);
// Registers the cell sounds of every used slot's object again (test play's start, once
// the sound table has been cleared), so each cell plays its own WAV.
void objpanel_load_sounds();
// 1 when the object moves (its movement block has a step); 0 for null.
int objpanel_object_movable(const OscObject* def);
