#include "fieldedit/objpanel_dlg.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "fieldedit/fobj_edit.h"
#include "fieldedit/maded.h"
#include "fieldedit/maded_hooks.h"
#include "media/dd.h"
#include "media/msg.h"
#include "media/surf.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/field.h"
#include "runtime/fobj.h"
#include "runtime/objpanel.h"
#include "runtime/osc.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/pbox.h"

namespace {

constexpr const char* kObjectFilter = "오브젝트 화일 *.OSC\0*.osc\0\0";
constexpr const char* kObjectBoxTitle = "오브젝트 화일 로드";
constexpr int kNameSize = 100;

// What the editor keeps beside each entry of the runtime's table.
struct EntryExtra {
    pf::SurfaceRef thumbnail;  // 32 x 32; colour 0 while the entry is empty
    int changed = 0;           // the object editor saved its file again
};

// The dialog's own display set, alive while dialog 166 is open.
struct DialogSet {
    pf::Hwnd dialog = pf::kNoWindow;
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef preview;  // 132 x 120
    pf::SurfaceRef frame;    // 32 x 32: a yellow outline on colour 0
};

struct PanelEditor {
    std::array<std::array<EntryExtra, kPanelSlots>, kPanelPages> extra;
    int page = -1, slot = -1;  // the current entry
    std::array<char, kNameSize> name{};
    char folder[kPathBufSize] = {};
    DialogSet set;
};

PanelEditor& P() {
    static PanelEditor p;
    return p;
}

bool in_panel(int page, int slot) { return page >= 0 && page < kPanelPages && slot >= 0 && slot < kPanelSlots; }
ObjPanelSlot& entry(int page, int slot) { return objpanel_table[page][slot]; }
EntryExtra& extra(int page, int slot) { return P().extra[page][slot]; }

template <typename Fn>
void for_each_entry(Fn fn) {
    for (int page = 0; page < kPanelPages; ++page)
        for (int slot = 0; slot < kPanelSlots; ++slot) fn(page, slot);
}

void clear_surface(pf::DdSurface* s) {
    if (s) surf_clear(s);
}

// Draws a picture stretched over the whole target.
void draw_into(pf::DdSurface* target, pf::DdSurface* picture) {
    if (!target || !picture) return;
    surf_blt(target, nullptr, picture, nullptr, pf::DDBLT_WAIT);
    edu_fix_surface_555(target);
}

// Draws the object file's first frame over the target; false when the picture cannot be
// read (the target keeps what it had).
bool draw_picture(pf::DdSurface* target, const char* path) {
    if (!target || !path || !path[0]) return false;
    pf::SurfaceRef picture = osc_load_image(field_get_ddraw(), path);
    draw_into(target, picture.get());
    return picture != nullptr;
}

void redraw_thumbnail(int page, int slot) { draw_picture(extra(page, slot).thumbnail.get(), entry(page, slot).path.c_str()); }

// The file name part of a path: after its last backslash, the whole path without one.
void take_name(const std::string& path) {
    const std::size_t cut = path.rfind('\\');
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    std::snprintf(P().name.data(), P().name.size(), "%s", name.c_str());
}

// The placements of an entry let go of its object before it is freed; a relink or a
// reassignment gives them the next one.
void unlink_placements(int page, int slot) {
    for (FieldObject& o : fobj_table)
        if (o.used && o.panel_page == page && o.panel_slot == slot) o.def = nullptr;
}

// Empties an entry: object freed, path zeroed, thumbnail cleared.
void empty_entry(int page, int slot) {
    unlink_placements(page, slot);
    entry(page, slot) = ObjPanelSlot{};
    extra(page, slot).changed = 0;
    clear_surface(extra(page, slot).thumbnail.get());
}

// Loads the entry's object again from its own path (a beep when it does not load; the
// entry stays used).
void reload_entry(int page, int slot) {
    const std::string path = entry(page, slot).path;
    unlink_placements(page, slot);
    objpanel_load_into(entry(page, slot), path.c_str());
}

// Makes a used entry of the path with its object and thumbnail.
void fill_entry(int page, int slot, const std::string& path) {
    unlink_placements(page, slot);
    objpanel_load_into(entry(page, slot), path.c_str());
    clear_surface(extra(page, slot).thumbnail.get());
    redraw_thumbnail(page, slot);
}

void forget_current() {
    P().page = P().slot = -1;
    P().name.fill(0);
}

// The runtime emptied the table (a new field, a load, a clear, a field change in a play):
// no entry is current and every thumbnail shows colour 0 until it is drawn again.
void on_panel_cleared() {
    forget_current();
    for_each_entry([](int page, int slot) {
        extra(page, slot).changed = 0;
        clear_surface(extra(page, slot).thumbnail.get());
    });
}

void make_current(int page, int slot) {
    P().page = page;
    P().slot = slot;
    take_name(entry(page, slot).path);
}

// The chosen file as an entry stores it: relative to the project folder, at most
// kObjPanelPathMax bytes; empty (after a beep) for one outside the project or too long.
std::string relative_path_of(const char* chosen) {
    char relative[kFileNameBufSize * 2] = {};
    if (!chosen || !chosen[0] || !edu_make_relative_path(chosen, relative, sizeof relative) ||
        std::strlen(relative) > static_cast<std::size_t>(kObjPanelPathMax)) {
        msg_beep();
        return {};
    }
    return relative;
}

// The used entry holding exactly the path, skipping one entry; false when none.
bool find_path(const std::string& path, int skip_page, int skip_slot, int* page, int* slot) {
    for (int p = 0; p < kPanelPages; ++p)
        for (int s = 0; s < kPanelSlots; ++s) {
            if (p == skip_page && s == skip_slot) continue;
            if (entry(p, s).used && entry(p, s).path == path) {
                *page = p;
                *slot = s;
                return true;
            }
        }
    return false;
}

// ---- the dialog's drawing --------------------------------------------------------------

void repaint_dialog() {
    if (P().set.dialog) pf::send_message(P().set.dialog, pf::WM_PAINT, 0, 0);
}

void repaint_all() {
    repaint_dialog();
    field_repaint();
}

void preview_clear() { clear_surface(P().set.preview.get()); }

// The current entry's picture into the preview; false when it cannot be read.
bool preview_current() {
    if (!objpanel_has_current()) {
        preview_clear();
        return true;
    }
    return draw_picture(P().set.preview.get(), entry(P().page, P().slot).path.c_str());
}

void blit_at(pf::DdSurface* source, int x, int y, int w, int h, std::uint32_t flags) {
    DialogSet& d = P().set;
    if (!d.primary || !source) return;
    const pf::Rect win = pf::get_window_rect(d.dialog);
    const pf::Rect to{win.left + x, win.top + y, win.left + x + w, win.top + y + h};
    if (!surf_blt(d.primary.get(), &to, source, nullptr, flags)) {
        d.primary->restore();
        surf_blt(d.primary.get(), &to, source, nullptr, flags);
    }
}

void paint_information() {
    if (!objpanel_has_current()) return;
    const pf::Hwnd d = P().set.dialog;
    const ObjPanelSlot& e = entry(P().page, P().slot);
    take_name(e.path);
    edu_set_dlg_text(d, kObjPanelName, P().name.data());
    if (const OscObject* o = e.def.get()) {
        edu_check_dlg(d, kObjPanelAnimation, o->header.kind == kOscAnimation ? 1 : 0);
        const std::int32_t effect = o->frames.empty() ? 0 : o->frames[0].effect;
        if (const char* label = objpanel_effect_label(static_cast<int>(static_cast<std::uint32_t>(effect) >> 16)))
            edu_set_dlg_text(d, kObjPanelEffectLabel, label);
        edu_set_dlg_int(d, kObjPanelAmount, effect & 0xFFFF);
    }
    const int x = kObjPanelGridX + kObjPanelCell * P().slot, y = kObjPanelGridY + kObjPanelCell * P().page;
    blit_at(P().set.frame.get(), x, y, kObjPanelThumb, kObjPanelThumb, pf::DDBLT_WAIT | pf::DDBLT_KEYSRC);
}

void paint_dialog() {
    DialogSet& d = P().set;
    if (!d.dialog) return;
    pf::show_cursor(false);
    blit_at(d.preview.get(), kObjPanelPreviewX, kObjPanelPreviewY, kObjPanelPreviewW, kObjPanelPreviewH,
            pf::DDBLT_WAIT);
    for_each_entry([](int page, int slot) {
        blit_at(extra(page, slot).thumbnail.get(), kObjPanelGridX + kObjPanelCell * slot,
                kObjPanelGridY + kObjPanelCell * page, kObjPanelThumb, kObjPanelThumb, pf::DDBLT_WAIT);
    });
    paint_information();
    pf::show_cursor(true);
}

// ---- the dialog's commands ----------------------------------------------------------------

// The object box; the chosen path, empty when cancelled.
std::string choose_object(pf::Hwnd owner) {
    char chosen[kFileNameBufSize] = {};
    if (!P().folder[0]) edu_get_current_dir(P().folder);
    if (!pbox_open(owner, chosen, kObjectFilter, kObjectBoxTitle, "OSC", P().folder, kPreviewOsc)) return {};
    return chosen;
}

void delete_unused_asked(pf::Hwnd d) {
    if (pf::message_box(d, kObjPanelUnusedQuestion, kObjPanelUnusedCaption, pf::MB_YESNO) != pf::IDYES) return;
    if (objpanel_delete_unused() == 0) return;
    fobj_relink_definitions();
    // The preview shows the cleared thumbnail, even while a kept entry stays current.
    preview_clear();
    maded_set_dirty(1);
    repaint_all();
}

void redraw_command() {
    objpanel_reload_all();
    preview_current();
    repaint_all();
}

void left_press(pf::Point at) {
    int page = 0, slot = 0;
    if (!objpanel_cell_at(at.x, at.y, &page, &slot) || !entry(page, slot).used) return;
    if (page == P().page && slot == P().slot) return;
    make_current(page, slot);
    if (!preview_current()) {
        msg_beep();
        return;
    }
    repaint_dialog();
}

void right_press(pf::Hwnd d, pf::Point at) {
    int page = 0, slot = 0;
    if (!objpanel_cell_at(at.x, at.y, &page, &slot) || !entry(page, slot).used) return;
    make_current(page, slot);
    if (!preview_current()) {
        msg_beep();
        return;
    }
    repaint_dialog();
    const std::string chosen = choose_object(d);
    if (!chosen.empty()) objpanel_exchange(d, chosen.c_str());
}

// The point of a mouse message, from the dialog window's corner.
pf::Point window_point(pf::Hwnd d, pf::Lparam lp) {
    const pf::Point s = pf::client_to_screen(d, {pf::lparam_x(lp), pf::lparam_y(lp)});
    const pf::Rect w = pf::get_window_rect(d);
    return {s.x - w.left, s.y - w.top};
}

void open_set(pf::Hwnd d) {
    DialogSet& s = P().set;
    s.dialog = d;
    s.dd = dd_create(d);
    s.primary = s.dd ? dd_create_primary(s.dd.get()) : nullptr;
    s.clipper = s.primary ? dd_create_clipper(d, s.dd.get(), s.primary.get()) : nullptr;
    if (!s.clipper) return;
    s.preview = dd_create_offscreen(s.dd.get(), kObjPanelPreviewW, kObjPanelPreviewH);
    s.frame = dd_create_offscreen(s.dd.get(), kObjPanelThumb, kObjPanelThumb);
    if (s.frame) dd_draw_rect(s.frame.get(), 0, 0, kObjPanelThumb - 1, kObjPanelThumb - 1, dd_rgb16(255, 255, 0));
}

void close_dialog(pf::Hwnd d) {
    P().set = DialogSet{};
    edu_save_dir(P().folder, kObjPanelDirFile);
    pf::end_dialog(d, 0);
}

void on_command(pf::Hwnd d, int id) {
    switch (id) {
        case kObjPanelRegister: {
            const std::string chosen = choose_object(d);
            if (!chosen.empty()) objpanel_register(d, chosen.c_str());
            break;
        }
        case kObjPanelRedraw: redraw_command(); break;
        case kObjPanelDelete: objpanel_delete_current(d); break;
        case kObjPanelDeleteUnused: delete_unused_asked(d); break;
        case kObjPanelClose:
        case pf::IDCANCEL: close_dialog(d); break;
        default: break;
    }
}

}  // namespace

// ---- the table's life ----------------------------------------------------------------------

void objpanel_init(pf::DdDisplay* dd) {
    objpanel_clear();
    for_each_entry([&](int page, int slot) {
        extra(page, slot) = EntryExtra{};
        extra(page, slot).thumbnail = dd ? dd_create_offscreen(dd, kObjPanelThumb, kObjPanelThumb) : nullptr;
    });
    forget_current();
}

void objpanel_free() {
    objpanel_clear();
    for_each_entry([](int page, int slot) { extra(page, slot) = EntryExtra{}; });
    forget_current();
}

// ---- queries ------------------------------------------------------------------------------------

int objpanel_is_used(int page, int slot) { return in_panel(page, slot) ? entry(page, slot).used : 0; }

char* objpanel_object_folder() { return P().folder; }

const char* objpanel_get_path(int page, int slot) {
    return objpanel_is_used(page, slot) ? entry(page, slot).path.c_str() : nullptr;
}

int objpanel_get_size(int page, int slot, int* width, int* height) {
    const OscObject* o = objpanel_is_used(page, slot) ? entry(page, slot).def.get() : nullptr;
    if (!o) return 0;
    if (width) *width = o->header.width;
    if (height) *height = o->header.height;
    return 1;
}

OscObject* objpanel_get_current(int* page, int* slot) {
    if (!objpanel_has_current()) return nullptr;
    OscObject* o = entry(P().page, P().slot).def.get();
    if (!o) return nullptr;
    if (page) *page = P().page;
    if (slot) *slot = P().slot;
    return o;
}

OscObject* objpanel_get_current_size(int* page, int* slot, int* width, int* height) {
    OscObject* o = objpanel_get_current(page, slot);
    if (!o) return nullptr;
    if (width) *width = o->header.width;
    if (height) *height = o->header.height;
    return o;
}

int objpanel_current_size(int* width, int* height) {
    return objpanel_get_current_size(nullptr, nullptr, width, height) ? 1 : 0;
}

int objpanel_has_current() { return objpanel_is_used(P().page, P().slot) ? 1 : 0; }

const char* objpanel_current_name() { return P().name.data(); }

void objpanel_select(int page, int slot) {
    if (objpanel_is_used(page, slot)) make_current(page, slot);
}

pf::DdSurface* objpanel_thumbnail(int page, int slot) {
    return in_panel(page, slot) ? extra(page, slot).thumbnail.get() : nullptr;
}

int objpanel_cell_at(int x, int y, int* page, int* slot) {
    const int dx = x - kObjPanelGridX, dy = y - kObjPanelGridY;
    if (dx < 0 || dy < 0) return 0;
    const int s = dx / kObjPanelCell, p = dy / kObjPanelCell;
    if (s >= kPanelSlots || p >= kPanelPages) return 0;
    *page = p;
    *slot = s;
    return 1;
}

const char* objpanel_effect_label(int kind) {
    switch (kind) {
        case 0: return "투  명  도 :";
        case 1: return "Darkness   :";
        case 2: return "Brightness :";
        default: return nullptr;
    }
}

// ---- editing ----------------------------------------------------------------------------------

int objpanel_register(pf::Hwnd owner, const char* chosen) {
    const std::string path = relative_path_of(chosen);
    if (path.empty()) return 0;
    pf::SurfaceRef picture = osc_load_image(field_get_ddraw(), path.c_str());
    if (!picture) return 0;
    draw_into(P().set.preview.get(), picture.get());
    int page = 0, slot = 0;
    if (find_path(path, -1, -1, &page, &slot)) {
        msg_beep();
        if (pf::message_box(owner, kObjPanelSameName, kObjPanelCaption, pf::MB_YESNO) != pf::IDYES) return 0;
        entry(page, slot).used = 1;
        entry(page, slot).path = path;
        redraw_thumbnail(page, slot);
        make_current(page, slot);
    } else {
        bool found = false;
        for (int p = 0; p < kPanelPages && !found; ++p)
            for (int s = 0; s < kPanelSlots && !found; ++s)
                if (!entry(p, s).used) {
                    page = p;
                    slot = s;
                    found = true;
                }
        if (!found) {
            msg_beep();
            msg_show_owned(owner, kObjPanelFull);
            return 0;
        }
        fill_entry(page, slot, path);
        make_current(page, slot);
    }
    maded_set_dirty(1);
    repaint_dialog();
    return 1;
}

int objpanel_exchange(pf::Hwnd owner, const char* chosen) {
    if (!objpanel_has_current()) return 0;
    const int page = P().page, slot = P().slot;
    const std::string path = relative_path_of(chosen);
    if (path.empty()) return 0;
    int other_page = 0, other_slot = 0;
    if (find_path(path, page, slot, &other_page, &other_slot)) {
        pf::message_box(owner, kObjPanelSameNameOnly, kObjPanelCaption, pf::MB_OK);
        return 0;
    }
    if (pf::message_box(owner, kObjPanelExchangeQuestion, kObjPanelExchangeCaption, pf::MB_YESNO) != pf::IDYES)
        return 0;
    pf::SurfaceRef picture = osc_load_image(field_get_ddraw(), path.c_str());
    if (!picture) return 0;
    empty_entry(page, slot);
    preview_clear();
    fobj_mark_panel_object(page, slot);
    maded_set_dirty(1);
    repaint_all();
    draw_into(P().set.preview.get(), picture.get());
    fill_entry(page, slot, path);
    make_current(page, slot);
    fobj_reassign_marked(page, slot);
    fobj_drop_outside();
    maded_set_dirty(1);
    repaint_all();
    return 1;
}

int objpanel_delete_current(pf::Hwnd owner) {
    if (!objpanel_has_current()) return 0;
    if (pf::message_box(owner, kObjPanelDeleteQuestion, kObjPanelDeleteCaption, pf::MB_YESNO) != pf::IDYES) return 0;
    empty_entry(P().page, P().slot);
    preview_clear();
    P().page = P().slot = -1;
    fobj_relink_definitions();
    maded_set_dirty(1);
    repaint_all();
    return 1;
}

int objpanel_delete_unused() {
    int emptied = 0;
    for_each_entry([&](int page, int slot) {
        if (!entry(page, slot).used || fobj_uses_panel_object(page, slot)) return;
        empty_entry(page, slot);
        ++emptied;
    });
    return emptied;
}

void objpanel_replace(int page, int slot, const char* path) {
    if (!objpanel_is_used(page, slot) || !path || std::strlen(path) > static_cast<std::size_t>(kObjPanelPathMax))
        return;
    const std::string new_path = path;
    empty_entry(page, slot);
    fobj_mark_panel_object(page, slot);
    fill_entry(page, slot, new_path);
    fobj_reassign_marked(page, slot);
}

void objpanel_delete(int page, int slot) {
    if (in_panel(page, slot)) empty_entry(page, slot);
}

int objpanel_mark_changed(const char* path) {
    if (!path) return 0;
    int matched = 0;
    for_each_entry([&](int page, int slot) {
        if (entry(page, slot).used && entry(page, slot).path == path) {
            extra(page, slot).changed = 1;
            matched = 1;
        }
    });
    return matched;
}

void objpanel_reload_changed() {
    for_each_entry([](int page, int slot) {
        if (!entry(page, slot).used || !extra(page, slot).changed) return;
        extra(page, slot).changed = 0;
        reload_entry(page, slot);
        redraw_thumbnail(page, slot);
    });
    fobj_relink_definitions();
}

void objpanel_reload_all() {
    for_each_entry([](int page, int slot) {
        extra(page, slot).changed = 0;
        if (!entry(page, slot).used) {
            clear_surface(extra(page, slot).thumbnail.get());
            return;
        }
        reload_entry(page, slot);
        redraw_thumbnail(page, slot);
    });
    fobj_relink_definitions();
}

void objpanel_on_object_saved(const char* saved_path) {
    char relative[kFileNameBufSize * 2] = {};
    if (!saved_path || !edu_make_relative_path(saved_path, relative, sizeof relative)) return;
    if (P().set.dialog) {
        if (objpanel_mark_changed(relative)) pf::send_message(P().set.dialog, pf::WM_COMMAND, kObjPanelRedraw, 0);
        return;
    }
    if (!field_get_editor_hwnd() || !objpanel_mark_changed(relative)) return;
    objpanel_reload_changed();
    field_repaint();
}

// ---- placements of panel entries ------------------------------------------------------------

int fobj_uses_panel_object(int page, int slot) {
    for (const FieldObject& o : fobj_table)
        if (o.used && o.panel_page == page && o.panel_slot == slot) return 1;
    return 0;
}

int fobj_panel_object_unused(int page, int slot) { return fobj_uses_panel_object(page, slot) ? 0 : 1; }

void fobj_relink_definitions() {
    for (int i = 0; i < kFobjCount; ++i) {
        FieldObject& o = fobj_table[i];
        if (!o.used) continue;
        if (!objpanel_is_used(o.panel_page, o.panel_slot)) fobj_reset_one(i);
        else o.def = objpanel_get_object(o.panel_page, o.panel_slot);
    }
}

void fobj_mark_panel_object(int page, int slot) {
    for (FieldObject& o : fobj_table)
        if (o.used && o.panel_page == page && o.panel_slot == slot) o.used = kFobjMarked;
}

void fobj_reassign_marked(int page, int slot) {
    for (FieldObject& o : fobj_table) {
        if (o.used != kFobjMarked) continue;
        o.used = 1;
        o.panel_page = page;
        o.panel_slot = slot;
        o.def = objpanel_get_object(page, slot);
    }
}

// ---- dialog 166 --------------------------------------------------------------------------------

void objpanel_dialog_open(pf::Hwnd owner) {
    if (P().set.dialog) {
        msg_beep();
        return;
    }
    pf::dialog_box(kObjPanelDialogId, owner, objpanel_dialog_proc);
}

int objpanel_dialog_is_open() { return P().set.dialog ? 1 : 0; }

pf::Hwnd objpanel_dialog_window() { return P().set.dialog; }

pf::DdSurface* objpanel_dialog_preview() { return P().set.preview.get(); }

std::intptr_t objpanel_dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            edu_clear_path(P().folder);
            edu_load_dir(P().folder, kObjPanelDirFile);
            open_set(d);
            preview_current();
            pf::send_message(d, pf::WM_COMMAND, kObjPanelRedraw, 0);
            return 1;
        case pf::WM_PAINT:
            if (P().set.dialog == d) paint_dialog();
            pf::validate_window(d);
            return 1;
        case pf::WM_COMMAND: on_command(d, pf::loword(wp)); return 1;
        case pf::WM_LBUTTONDOWN: left_press(window_point(d, lp)); return 1;
        case pf::WM_RBUTTONDOWN: right_press(d, window_point(d, lp)); return 1;
        case pf::WM_CLOSE: close_dialog(d); return 1;
        case pf::WM_DESTROY:
            if (P().set.dialog == d) P().set = DialogSet{};
            return 0;
        default: return 0;
    }
}

void objpanel_install() {
    field_hooks().objpanel_cleared = on_panel_cleared;
    MadedHooks& h = maded_hooks();
    h.objpanel_init = objpanel_init;
    h.objpanel_free = objpanel_free;
    h.objpanel_current_name = [] { return objpanel_has_current() ? objpanel_current_name() : nullptr; };
    h.objpanel_current_size = objpanel_current_size;
    h.objpanel_dialog_is_open = objpanel_dialog_is_open;
    h.objpanel_dialog_open = objpanel_dialog_open;
    h.objpanel_delete_unused = [] { objpanel_delete_unused(); };
    h.objpanel_select_placement = [](int placement) {
        int page = 0, slot = 0;
        if (fobj_get_panel_entry(placement, &page, &slot)) objpanel_select(page, slot);
    };
}
