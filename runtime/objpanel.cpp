#include "runtime/objpanel.h"

#include "media/msg.h"

ObjPanelTable objpanel_table;

namespace {

ObjPanelHooks g_hooks;

bool in_panel(int page, int slot) { return page >= 0 && page < kPanelPages && slot >= 0 && slot < kPanelSlots; }

void free_slot(ObjPanelSlot& s) {
    if (s.def && g_hooks.free) g_hooks.free(s.def);
    s = ObjPanelSlot{};
}

}  // namespace

ObjPanelHooks& objpanel_hooks() { return g_hooks; }

void objpanel_hooks_reset() { g_hooks = ObjPanelHooks{}; }

void objpanel_clear_table(ObjPanelTable& table) {
    for (auto& page : table)
        for (ObjPanelSlot& s : page) free_slot(s);
}

void objpanel_clear() { objpanel_clear_table(objpanel_table); }

void objpanel_replace(ObjPanelTable& staged) {
    objpanel_clear();
    for (int page = 0; page < kPanelPages; ++page)
        for (int slot = 0; slot < kPanelSlots; ++slot) {
            objpanel_table[page][slot] = std::move(staged[page][slot]);
            staged[page][slot] = ObjPanelSlot{};
        }
}

void objpanel_load_into(ObjPanelSlot& s, const char* path) {
    free_slot(s);
    s.used = 1;
    s.path = path ? path : "";
    s.def = g_hooks.load ? g_hooks.load(s.path.c_str()) : nullptr;
    if (!s.def) msg_beep();
}

int objpanel_set(int page, int slot, const char* path) {
    if (!in_panel(page, slot)) return 0;
    objpanel_load_into(objpanel_table[page][slot], path);
    return 1;
}

OscObject* objpanel_get_object(int page, int slot) {
    return in_panel(page, slot) ? objpanel_table[page][slot].def : nullptr;
}

int objpanel_object_movable(const OscObject* def) {
    return def && g_hooks.movable ? (g_hooks.movable(def) ? 1 : 0) : 0;
}
