#include "runtime/objpanel.h"

#include "media/msg.h"
#include "runtime/field.h"

ObjPanelTable objpanel_table;

namespace {

bool in_panel(int page, int slot) { return page >= 0 && page < kPanelPages && slot >= 0 && slot < kPanelSlots; }

void free_slot(ObjPanelSlot& s) { s = ObjPanelSlot{}; }

}  // namespace

void objpanel_clear_table(ObjPanelTable& table) {
    for (auto& page : table)
        for (ObjPanelSlot& s : page) free_slot(s);
}

void objpanel_clear() {
    objpanel_clear_table(objpanel_table);
    // The editor's current entry named a slot of the old table; it must not pick up
    // whatever object the next field puts there.
    if (field_hooks().objpanel_cleared) field_hooks().objpanel_cleared();
}

void objpanel_replace(ObjPanelTable& staged) {
    objpanel_clear();
    for (int page = 0; page < kPanelPages; ++page)
        for (int slot = 0; slot < kPanelSlots; ++slot) {
            objpanel_table[page][slot] = std::move(staged[page][slot]);
            free_slot(staged[page][slot]);
        }
}

void objpanel_load_into(ObjPanelSlot& s, const char* path) {
    free_slot(s);
    s.used = 1;
    s.path = path ? path : "";
    s.def.reset(osc_load(field_get_ddraw(), s.path.c_str()));
    if (!s.def) msg_beep();
}

int objpanel_set(int page, int slot, const char* path) {
    if (!in_panel(page, slot)) return 0;
    objpanel_load_into(objpanel_table[page][slot], path);
    return 1;
}

OscObject* objpanel_get_object(int page, int slot) {
    return in_panel(page, slot) ? objpanel_table[page][slot].def.get() : nullptr;
}

void objpanel_load_sounds() {
    for (auto& page : objpanel_table)
        for (ObjPanelSlot& s : page)
            if (s.used && s.def) osc_load_sounds(s.def.get());
}

int objpanel_object_movable(const OscObject* def) {
    return def && def->moving ? 1 : 0;
}
