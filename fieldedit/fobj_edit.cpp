#include "fieldedit/fobj_edit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "fieldedit/maded.h"
#include "fieldedit/maded_hooks.h"
#include "fieldedit/objpanel_dlg.h"
#include "media/msg.h"
#include "media/surf.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/field.h"
#include "runtime/fobj.h"
#include "runtime/maded_grid.h"
#include "runtime/objpanel.h"
#include "runtime/osc.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"

namespace {

constexpr const char* kItemFilter = "Item화일 *.ITM\0*.itm\0\0";
constexpr const char* kItemTitle = "Item화일 선택";
constexpr const char* kScriptFilter = "스크립터 화일 *.SCR\0*.scr\0\0";
constexpr const char* kScriptTitle = "스크립터 화일 로드";
constexpr const char* kTalkFilter = "VTK/VTT화일 *.VTT;*.VTK\0*.vtt;*.vtk\0\0";
constexpr const char* kTalkTitle = "VTK/VTT화일 로드";
constexpr const char* kItemDirFile = "oe_path.dir";
constexpr const char* kTalkDirFile = "oe_vtk.dir";
constexpr const char* kScriptRetFile = "script.ret";
constexpr int kEventStatKind = 3;
// The longest text a placement keeps from an edit (bytes).
constexpr int kTextMax = kPathBufSize - 1;

bool valid(int index) { return index >= 0 && index < kFobjCount; }
FieldObject* used_at(int index) { return valid(index) && fobj_table[index].used ? &fobj_table[index] : nullptr; }
FieldObject* shown_at(int index) {
    FieldObject* o = used_at(index);
    return o && !o->editor_hidden ? o : nullptr;
}

void field_pixels(int* w, int* h) {
    std::int32_t cw = 0, ch = 0;
    fsize_get(cw, ch);
    *w = cw * MAP_CELL_W;
    *h = ch * MAP_CELL_H;
}

bool reaches_past_field(int x, int y, int width, int height) {
    int w = 0, h = 0;
    field_pixels(&w, &h);
    return x + width > w || y + height > h;
}

// A record taken for a new placement of the panel entry: the defaults, then the entry.
void take_record(int index, int x, int y, int page, int slot, OscObject* def) {
    fobj_reset_one(index);
    FieldObject& o = fobj_table[index];
    o.used = 1;
    o.x = x;
    o.y = y;
    o.panel_page = page;
    o.panel_slot = slot;
    o.def = def;
}

// ---- dialog 200 ------------------------------------------------------------------------

int move_index = -1;

std::int32_t* move_value(int id) {
    FieldObject* o = used_at(move_index);
    if (!o) return nullptr;
    switch (id) {
        case kMoveStartX: return &o->start_x;
        case kMoveStartY: return &o->start_y;
        case kMoveStepX: return &o->step_x;
        case kMoveStepY: return &o->step_y;
        default: return nullptr;
    }
}

// ---- dialog 207 ------------------------------------------------------------------------

int event_index = -1;
char item_folder[kPathBufSize] = {};
char talk_folder[kPathBufSize] = {};
char script_folder[kPathBufSize] = {};

FieldObject* event_object() { return used_at(event_index); }

int radio_of(std::int8_t kind) {
    switch (kind) {
        case kFobjEventNone: return kEventNone;
        case kFobjEventDoor: return kEventDoor;
        case kFobjEventItem: return kEventItem;
        case kFobjEventStat: return kEventStat;
        default: return 0;
    }
}

void fill_kind(pf::Hwnd d, const FieldObject& o) {
    for (const int id : {kEventNone, kEventDoor, kEventItem, kEventStat}) edu_check_dlg(d, id, 0);
    if (const int id = radio_of(o.event_kind)) edu_check_dlg(d, id, 1);
    edu_enable_dlg_item(d, kEventStatAmount, o.event_kind == kEventStatKind ? 1 : 0);
}

void fill_event(pf::Hwnd d, const FieldObject& o) {
    fill_kind(d, o);
    edu_set_dlg_text(d, kEventItemFile, o.item_file.c_str());
    edu_check_dlg(d, kEventVanish, o.vanish_after_item);
    edu_set_dlg_text(d, kEventScript, o.item_script.c_str());
    edu_set_dlg_text(d, kEventAction, o.action_keyword.c_str());
    edu_set_dlg_text(d, kEventKeyword, o.keyword.c_str());
    edu_check_dlg(d, kEventHidden, o.play_hidden);
    edu_set_dlg_text(d, kEventPreObject, o.cond_keyword.c_str());
    edu_set_dlg_text(d, kEventPreTalk, o.cond_talk.c_str());
    edu_set_dlg_text(d, kEventPreItem, o.cond_item.c_str());
}

std::string dlg_text(pf::Hwnd d, int id) {
    char text[kTextMax + 1] = {};
    edu_get_dlg_text(d, id, text, sizeof text);
    return text;
}

// A chosen file as the placement stores it (project-relative, at most kTextMax bytes);
// empty, after a beep, for one outside the project or too long.
std::string stored_file(const char* chosen) {
    char relative[kFileNameBufSize * 2] = {};
    if (!edu_make_relative_path(chosen, relative, sizeof relative) ||
        std::strlen(relative) > static_cast<std::size_t>(kTextMax)) {
        msg_beep();
        return {};
    }
    return relative;
}

// A file picked in the preview box into a text of the placement and its edit.
void pick_into(pf::Hwnd d, std::string& field, int edit, const char* filter, const char* title, const char* ext,
               char* folder, int type) {
    char chosen[kFileNameBufSize] = {};
    if (!pbox_open(d, chosen, filter, title, ext, folder, type)) return;
    const std::string path = stored_file(chosen);
    if (path.empty()) return;
    field = path;
    edu_set_dlg_text(d, edit, path.c_str());
}

void pick_script(pf::Hwnd d) {
    char chosen[kFileNameBufSize] = {};
    if (!edu_choose_open_file(d, chosen, kScriptFilter, kScriptTitle, "SCR", 0, script_folder)) return;
    const std::string path = stored_file(chosen);
    if (!path.empty()) edu_set_dlg_text(d, kEventScript, path.c_str());
}

void pick_action(pf::Hwnd d, FieldObject& o) {
    const MadedHooks& h = maded_hooks();
    const char* keyword = h.ckey_pick ? h.ckey_pick() : nullptr;
    if (!h.ckey_pick) msg_beep();
    if (!keyword || !keyword[0]) return;
    o.action_keyword = std::string(keyword).substr(0, kTextMax);
    edu_set_dlg_text(d, kEventAction, o.action_keyword.c_str());
}

void close_event_dialog(pf::Hwnd d) {
    ret_save(pf::kNoWindow, kScriptRetFile, script_folder);
    if (FieldObject* o = event_object()) {
        o->vanish_after_item = edu_is_dlg_checked(d, kEventVanish);
        o->play_hidden = edu_is_dlg_checked(d, kEventHidden);
        o->keyword = dlg_text(d, kEventKeyword);
        o->cond_keyword = dlg_text(d, kEventPreObject);
        o->item_script = dlg_text(d, kEventScript);
    }
    edu_save_dir(item_folder, kItemDirFile);
    edu_save_dir(talk_folder, kTalkDirFile);
    pf::end_dialog(d, 0);
}

void event_command(pf::Hwnd d, int id) {
    FieldObject* o = event_object();
    if (!o) return;
    switch (id) {
        case kEventNone: o->event_kind = kFobjEventNone; fill_kind(d, *o); break;
        case kEventDoor: o->event_kind = kFobjEventDoor; fill_kind(d, *o); break;
        case kEventItem: o->event_kind = kFobjEventItem; fill_kind(d, *o); break;
        case kEventStat: o->event_kind = kFobjEventStat; fill_kind(d, *o); break;
        case kEventItemChoose:
            pick_into(d, o->item_file, kEventItemFile, kItemFilter, kItemTitle, "ITM", item_folder, kPreviewItm);
            break;
        case kEventItemClear:
            o->item_file.clear();
            edu_set_dlg_text(d, kEventItemFile, "");
            break;
        case kEventScriptChoose: pick_script(d); break;
        case kEventScriptClear: edu_set_dlg_text(d, kEventScript, ""); break;
        case kEventActionChoose: pick_action(d, *o); break;
        case kEventActionClear:
            o->action_keyword.clear();
            edu_set_dlg_text(d, kEventAction, "");
            break;
        case kEventKeywordClear: edu_set_dlg_text(d, kEventKeyword, ""); break;
        case kEventPreObjectClear: edu_set_dlg_text(d, kEventPreObject, ""); break;
        case kEventPreTalkChoose:
            pick_into(d, o->cond_talk, kEventPreTalk, kTalkFilter, kTalkTitle, "VTK", talk_folder, kPreviewVtk);
            break;
        case kEventPreTalkClear:
            o->cond_talk.clear();
            edu_set_dlg_text(d, kEventPreTalk, "");
            break;
        case kEventPreItemChoose:
            pick_into(d, o->cond_item, kEventPreItem, kItemFilter, kItemTitle, "ITM", item_folder, kPreviewItm);
            break;
        case kEventPreItemClear:
            o->cond_item.clear();
            edu_set_dlg_text(d, kEventPreItem, "");
            break;
        case kEventOk:
        case pf::IDCANCEL: close_event_dialog(d); break;
        default: break;
    }
}

// ---- the map tools' hooks -----------------------------------------------------------------

void repaint(pf::Hwnd window) {
    if (window) pf::send_message(window, pf::WM_PAINT, 100, 0);
}

void redraw_minimap() {
    field_draw_minimap();
    if (maded_hooks().toolbox_paint_minimap) maded_hooks().toolbox_paint_minimap();
}

// The placement under the pointer's cell becomes the hovered one; the view repaints when
// it changed.
void hover(pf::Hwnd window, int (*pick)(int, int, pf::Rect*)) {
    int x = 0, y = 0;
    field_cursor_cell(window, &x, &y);
    pf::Rect box;
    const int index = pick(x, y, &box);
    const int before = maded.hovered;
    const pf::Rect before_box = maded.hovered_box;
    maded.hovered = index;
    maded.hovered_box = index >= 0 ? box : pf::Rect{};
    if (before != index || !(before_box == maded.hovered_box)) repaint(window);
}

int place_at_cursor(pf::Hwnd window) {
    int x = 0, y = 0;
    field_cursor_cell(window, &x, &y);
    if (!fobj_place_at_click(window, x, y)) return 0;
    maded_set_dirty(1);
    redraw_minimap();
    repaint(window);
    return 1;
}

}  // namespace

int fobj_find_free() {
    for (int i = 0; i < kFobjCount; ++i)
        if (!fobj_table[i].used) return i;
    return -1;
}

int fobj_place_at_click(pf::Hwnd, int x, int y) {
    int w = 0, h = 0;
    field_pixels(&w, &h);
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    const int index = fobj_find_free();
    if (index < 0) {
        msg_beep();
        return 0;
    }
    int page = 0, slot = 0, width = 0, height = 0;
    OscObject* def = objpanel_get_current_size(&page, &slot, &width, &height);
    if (!def || reaches_past_field(x, y, width, height)) return 0;
    take_record(index, x, y, page, slot, def);
    if (objpanel_object_movable(def)) {
        FieldObject& o = fobj_table[index];
        o.start_x = def->start_x;
        o.start_y = def->start_y;
        o.step_x = def->step_x;
        o.step_y = def->step_y;
    }
    return 1;
}

int fobj_place_pasted(int x, int y, int page, int slot, OscObject* def, int source) {
    if (!def || !used_at(source)) return 0;
    const int index = fobj_find_free();
    if (index < 0) {
        msg_beep();
        return 0;
    }
    take_record(index, x, y, page, slot, def);
    return 1;
}

void fobj_delete(int index) { fobj_reset_one(index); }

int fobj_delete_ask(pf::Hwnd owner, int index) {
    if (!shown_at(index)) return 0;
    if (pf::message_box(owner, kFobjDeleteQuestion, kFobjDeleteCaption, pf::MB_YESNO) != pf::IDYES) return 0;
    fobj_delete(index);
    return 1;
}

int fobj_delete_in_rect(const pf::Rect& area) {
    int deleted = 0;
    for (int i = 0; i < kFobjCount; ++i) {
        pf::Rect box;
        if (!fobj_get_box(i, &box) || !edu_rects_overlap(&box, &area)) continue;
        fobj_delete(i);
        ++deleted;
    }
    return deleted;
}

void fobj_drop_outside() {
    for (int i = 0; i < kFobjCount; ++i) {
        const FieldObject& o = fobj_table[i];
        int width = 0, height = 0;
        if (!o.used || !objpanel_get_size(o.panel_page, o.panel_slot, &width, &height)) continue;
        if (reaches_past_field(o.x, o.y, width, height)) fobj_delete(i);
    }
}

int fobj_hit_test(int x, int y, int* index, pf::Rect* box) {
    const bool all = field_tool_is_object_show() != 0;
    int hits = 0;
    for (int i = 0; i < kFobjCount; ++i) {
        const FieldObject& o = fobj_table[i];
        if (!o.used || !o.def || (o.editor_hidden && !all)) continue;
        const pf::Rect b{o.x, o.y, o.x + o.def->header.width, o.y + o.def->header.height};
        if (!edu_rect_has_point(&b, x, y)) continue;
        ++hits;
        if (index) *index = i;
        if (box) *box = b;
    }
    return hits;
}

int fobj_pick_at(int x, int y, pf::Rect* box) {
    int index = -1;
    return fobj_hit_test(x + MAP_CELL_W / 2, y + MAP_CELL_H / 2, &index, box) > 0 ? index : -1;
}

int fobj_pick_event_at(int x, int y, pf::Rect* box) {
    const int index = fobj_pick_at(x, y, box);
    if (index < 0) return -1;
    FieldObject& o = fobj_table[index];
    o.anim_mode = o.def->header.anim_mode;
    return o.anim_mode == kOscEventMode ? index : -1;
}

int fobj_is_pickable(int index) {
    const FieldObject* o = used_at(index);
    return o && (!o->editor_hidden || field_tool_is_object_show()) ? 1 : 0;
}

int fobj_get_pos(int index, int* x, int* y) {
    const FieldObject* o = used_at(index);
    if (!o) return 0;
    if (x) *x = o->x;
    if (y) *y = o->y;
    return o->editor_hidden ? 0 : 1;
}

int fobj_set_pos(int index, int x, int y) {
    FieldObject* o = used_at(index);
    if (!o) return 0;
    o->x = x;
    o->y = y;
    return 1;
}

int fobj_get_box(int index, pf::Rect* box) {
    const FieldObject* o = used_at(index);
    if (!o || !o->def) return 0;
    if (box) *box = {o->x, o->y, o->x + o->def->header.width - 1, o->y + o->def->header.height - 1};
    return 1;
}

int fobj_match_box(const pf::Rect& area, pf::Rect* box, int index, OscObject** def, int* page, int* slot) {
    if (!valid(index)) return -1;
    pf::Rect b;
    const FieldObject* o = shown_at(index);
    if (!o || !fobj_get_box(index, &b) || !edu_rect_contains(&area, &b)) return 0;
    if (box) *box = b;
    if (def) *def = o->def;
    if (page) *page = o->panel_page;
    if (slot) *slot = o->panel_slot;
    return 1;
}

int fobj_get_panel_entry(int index, int* page, int* slot) {
    const FieldObject* o = shown_at(index);
    if (!o) return 0;
    if (page) *page = o->panel_page;
    if (slot) *slot = o->panel_slot;
    return 1;
}

int fobj_hide(int index) {
    FieldObject* o = used_at(index);
    if (!o) return 0;
    o->editor_hidden = 1;
    return 1;
}

int fobj_show(int index) {
    FieldObject* o = used_at(index);
    if (!o) return 0;
    o->editor_hidden = 0;
    return 1;
}

void fobj_hide_all() {
    for (int i = 0; i < kFobjCount; ++i) fobj_hide(i);
}

void fobj_show_all() {
    for (int i = 0; i < kFobjCount; ++i) fobj_show(i);
}

const char* fobj_get_object_path(int index) {
    const FieldObject* o = used_at(index);
    return o ? objpanel_get_path(o->panel_page, o->panel_slot) : nullptr;
}

void fobj_plot_minimap() {
    pf::DdSurface* minimap = field_hooks().minimap_surface ? field_hooks().minimap_surface() : nullptr;
    if (!minimap) return;
    SurfLock lock(minimap);
    if (!lock.ok()) return;
    const Pixels16& view = lock.view();
    std::int32_t fw = 0, fh = 0;
    fsize_get(fw, fh);
    // The field is centred on the minimap as the cells are (field_draw_minimap).
    const int left = (view.width - fw) / 2, top = (view.height - fh) / 2;
    for (const FieldObject& o : fobj_table) {
        if (!o.used || !o.def || o.def->frames.empty()) continue;
        const int frame = std::clamp(o.frame, 0, static_cast<int>(o.def->frames.size()) - 1);
        const OscFrame& f = o.def->frames[static_cast<std::size_t>(frame)];
        const int bottom = o.y + (f.rows - 1) * MAP_CELL_H + (o.def->header.kind == kOscAnimation ? f.y_offset : 0);
        for (int i = 0; i < f.rows; ++i)
            for (int j = 0; j < f.cols; ++j) {
                const std::size_t k = static_cast<std::size_t>(i * f.cols + j);
                if (k >= f.cells.size() || f.cells[k].centre_colour == 0) continue;
                const int x = left + (o.x + j * MAP_CELL_W) / MAP_CELL_W;
                const int y = top + (bottom - i * MAP_CELL_H) / MAP_CELL_H;
                if (x >= 0 && y >= 0 && x < view.width && y < view.height) view.row(y)[x] = f.cells[k].centre_colour;
            }
    }
}

// ---- dialog 200 ----------------------------------------------------------------------------

int fobj_move_values_open(pf::Hwnd owner, int index) {
    const FieldObject* o = used_at(index);
    if (!o || !objpanel_object_movable(o->def)) {
        msg_show(kFobjNotMovable);
        return 0;
    }
    move_index = index;
    pf::dialog_box(kMoveValuesDialogId, owner, fobj_move_values_proc);
    move_index = -1;
    return 0;
}

std::intptr_t fobj_move_values_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: {
            edu_set_dlg_int(d, kMoveIndex, move_index);
            for (const int id : {kMoveStartX, kMoveStartY, kMoveStepX, kMoveStepY})
                if (const std::int32_t* v = move_value(id)) edu_set_dlg_int(d, id, *v);
            return 1;
        }
        case pf::WM_COMMAND: {
            const int id = pf::loword(wp);
            if (std::int32_t* v = move_value(id)) {
                *v = edu_get_dlg_int(d, id);
                maded_set_dirty(1);
            } else if (id == kMoveOk || id == pf::IDCANCEL) {
                pf::end_dialog(d, 0);
            }
            return 1;
        }
        case pf::WM_CLOSE: pf::end_dialog(d, 0); return 1;
        default: return 0;
    }
}

// ---- dialog 207 ----------------------------------------------------------------------------

void fobj_event_dialog_open(pf::Hwnd owner, int index) {
    FieldObject* o = used_at(index);
    // The event class follows the object as the event tool sets it.
    if (o && o->def) o->anim_mode = o->def->header.anim_mode;
    if (!o || !o->def || o->anim_mode != kOscEventMode) {
        msg_show(kFobjNotEvent);
        return;
    }
    event_index = index;
    pf::dialog_box(kObjectEventDialogId, owner, fobj_event_dialog_proc);
    event_index = -1;
    maded_set_dirty(1);
}

std::intptr_t fobj_event_dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            edu_load_dir(item_folder, kItemDirFile);
            edu_load_dir(talk_folder, kTalkDirFile);
            if (const FieldObject* o = event_object()) fill_event(d, *o);
            ret_load(pf::kNoWindow, kScriptRetFile, script_folder);
            return 1;
        case pf::WM_COMMAND:
            if (pf::hiword(wp) == 0) event_command(d, pf::loword(wp));
            return 1;
        case pf::WM_CLOSE: close_event_dialog(d); return 1;
        default: return 0;
    }
}

void fobj_edit_install() {
    MadedHooks& h = maded_hooks();
    h.fobj_hide_all = fobj_hide_all;
    h.fobj_show_all = fobj_show_all;
    h.fobj_is_pickable = fobj_is_pickable;
    h.fobj_drop_outside = fobj_drop_outside;
    h.hover_object = [](pf::Hwnd window) { hover(window, fobj_pick_at); };
    h.hover_event_object = [](pf::Hwnd window) { hover(window, fobj_pick_event_at); };
    h.fobj_delete_in_rect = fobj_delete_in_rect;
    h.object_copy_at_cursor = place_at_cursor;
    h.fobj_delete_ask = fobj_delete_ask;
    h.fobj_move_values_open = [](pf::Hwnd window, int index) { fobj_move_values_open(window, index); };
    h.fobj_event_dialog_open = fobj_event_dialog_open;
    h.edited_object_path = [] {
        maded.edited_object_path = fobj_get_object_path(maded.hovered);
        return maded.edited_object_path;
    };
    field_hooks().minimap_objects = fobj_plot_minimap;
}
