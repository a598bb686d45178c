#include "fieldedit/area_edit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "fieldedit/maded.h"
#include "fieldedit/maded_hooks.h"
#include "fieldedit/objpanel_dlg.h"
#include "media/dd.h"
#include "media/msg.h"
#include "media/text.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/field.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/pbox.h"

namespace {

constexpr const char* kScriptFilter = "스크립터 화일 *.SCR\0*.scr\0\0";
constexpr const char* kScriptTitle = "스크립터 화일 로드";
constexpr const char* kConditionTitle = "스크립터 화일 선택";
constexpr const char* kObjectFilter = "오브젝트 화일 *.OSC\0*.osc\0\0";
constexpr const char* kObjectTitle = "오브젝트 화일 선택";
constexpr int kTextMax = kFieldPathSize - 1;

AreaEditState& S() { return area_state(); }
char script_folder[kPathBufSize] = {};
char condition_folder[kPathBufSize] = {};
int filling = 0;  // the dialog is filling its own controls

ScriptArea* editing() {
    const int i = S().editing;
    return i >= 0 && i < kFieldAreas ? &field_model.areas[static_cast<std::size_t>(i)] : nullptr;
}

void repaint(pf::Hwnd window) {
    if (window) pf::send_message(window, pf::WM_PAINT, 100, 0);
}

// The chosen file relative to the project, at most kTextMax bytes; empty after a beep.
std::string relative_of(const char* chosen) {
    char relative[kFileNameBufSize * 2] = {};
    if (!edu_make_relative_path(chosen, relative, sizeof relative) || std::strlen(relative) > kTextMax) {
        msg_beep();
        return {};
    }
    return relative;
}

std::string choose_script(pf::Hwnd d, const char* title, char* folder) {
    char chosen[kFileNameBufSize] = {};
    if (!folder[0]) edu_get_current_dir(folder);
    if (!edu_choose_open_file(d, chosen, kScriptFilter, title, "SCR", 0, folder)) return {};
    return relative_of(chosen);
}

}  // namespace

int area_pick_object_file(pf::Hwnd d) {
    char chosen[kFileNameBufSize] = {};
    char* folder = objpanel_object_folder();
    if (!folder[0]) edu_get_current_dir(folder);
    if (!pbox_open(d, chosen, kObjectFilter, kObjectTitle, "OSC", folder, kPreviewOsc)) return 0;
    const std::string relative = relative_of(chosen);
    if (relative.empty()) return 0;
    edu_set_dlg_text(d, kAreaObject, relative.c_str());
    return 1;
}

namespace {

void enable_conditions(pf::Hwnd d, int mode) {
    if (mode < 0 || mode > 2) return;
    for (const int id : {kAreaObjectClear, kAreaObject, kAreaCondChoose, kAreaCondClear, kAreaCond})
        edu_enable_dlg_item(d, id, mode != 0);
}

void fill(pf::Hwnd d) {
    const ScriptArea* a = editing();
    if (!a) return;
    filling = 1;
    edu_set_dlg_text(d, kAreaScript, a->script.c_str());
    edu_set_dlg_int(d, kAreaOrder, a->sequence);
    for (const int id : {kAreaModeNone, kAreaModeOnce, kAreaModeAlways}) edu_check_dlg(d, id, 0);
    if (a->mode >= 0 && a->mode <= 2) edu_check_dlg(d, kAreaModeNone + a->mode, 1);
    enable_conditions(d, a->mode);
    edu_set_dlg_text(d, kAreaObject, a->keyword_condition.c_str());
    edu_set_dlg_text(d, kAreaCond, a->script_condition.c_str());
    filling = 0;
}

std::string edit_text(pf::Hwnd d, int id) { return pf::get_dlg_item_text(d, id).substr(0, kTextMax); }

void close_dialog(pf::Hwnd d) {
    edu_save_dir(script_folder, kAreaDirFile);
    if (ScriptArea* a = editing(); a && a->used) {
        a->keyword_condition = edit_text(d, kAreaObject);
        a->script_condition = edit_text(d, kAreaCond);
    }
    pf::end_dialog(d, 0);
}

void on_command(pf::Hwnd d, int id, int code) {
    ScriptArea* a = editing();
    if (!a) {
        if (id == kAreaOk || id == pf::IDCANCEL) pf::end_dialog(d, 0);
        return;
    }
    switch (id) {
        case kAreaChooseScript:
            if (const std::string path = choose_script(d, kScriptTitle, script_folder); !path.empty()) {
                a->script = path;
                fill(d);
            }
            break;
        case kAreaOrder:
            if (code == pf::EN_CHANGE && !filling)
                a->sequence = static_cast<std::uint8_t>(edu_get_dlg_int(d, kAreaOrder) & 0xFF);
            break;
        case kAreaModeNone:
        case kAreaModeOnce:
        case kAreaModeAlways:
            a->mode = id - kAreaModeNone;
            enable_conditions(d, a->mode);
            break;
        case kAreaObjectClear: edu_set_dlg_text(d, kAreaObject, ""); break;
        case kAreaCondClear: edu_set_dlg_text(d, kAreaCond, ""); break;
        case kAreaCondChoose:
            if (const std::string path = choose_script(d, kConditionTitle, condition_folder); !path.empty())
                edu_set_dlg_text(d, kAreaCond, path.c_str());
            break;
        case kAreaDelete:
            if (pf::message_box(d, kAreaDeleteQuestion, "Script Del", pf::MB_YESNO) != pf::IDNO) {
                area_remove(S().editing);
                field_repaint();
            }
            close_dialog(d);
            break;
        case kAreaOk:
            if (a->script.empty()) area_remove(S().editing);
            close_dialog(d);
            break;
        case pf::IDCANCEL: close_dialog(d); break;
        default: break;
    }
}

void draw_box(pf::DdSurface* view, const FieldRect& r, int sx, int sy, const char* label) {
    dd_draw_rect(view, r.left - sx, r.top - sy, r.right - sx, r.bottom - sy, maded.select_colour);
    text_out_trans(view, r.left - sx, r.top - sy - 16, label, pf::rgb(255, 255, 0));
}

}  // namespace

AreaEditState& area_state() {
    static AreaEditState s;
    return s;
}

void area_free() {
    field_model.areas = {};
    S().editing = -1;
    S().dragging = 0;
}

int area_find_free() {
    for (int i = 0; i < kFieldAreas; ++i)
        if (!field_model.areas[static_cast<std::size_t>(i)].used) return i;
    msg_show(kAreasFull);
    return -1;
}

void area_remove(int index) {
    if (index >= 0 && index < kFieldAreas) field_model.areas[static_cast<std::size_t>(index)] = ScriptArea{};
}

int area_at(int x, int y) {
    for (int i = 0; i < kFieldAreas; ++i) {
        const ScriptArea& a = field_model.areas[static_cast<std::size_t>(i)];
        if (a.used && x >= a.rect.left && x <= a.rect.right && y >= a.rect.top && y <= a.rect.bottom) return i;
    }
    return -1;
}

void area_mousemove(pf::Hwnd window) {
    if (!S().dragging) return;
    field_cursor_pixel(&S().end);
    repaint(window);
}

void area_lbutton(pf::Hwnd window, std::uint32_t msg) {
    AreaEditState& s = S();
    pf::Point p;
    field_cursor_pixel(&p);
    if (msg == pf::WM_LBUTTONDOWN && !s.dragging) {
        const int i = area_find_free();
        if (i < 0) {
            msg_beep();
            msg_show_owned(window, kAreasFullOwned);
            return;
        }
        s.editing = i;
        s.dragging = 1;
        s.start = s.end = p;
    } else if (msg == pf::WM_LBUTTONUP && s.dragging) {
        s.dragging = 0;
        s.end = p;
        const FieldRect box{std::min(s.start.x, p.x), std::min(s.start.y, p.y), std::max(s.start.x, p.x),
                            std::max(s.start.y, p.y)};
        if (box.left != box.right && box.top != box.bottom && editing()) {
            // A new area starts from the reset values, not from what a removed one left.
            ScriptArea& a = *editing();
            a = ScriptArea{};
            a.used = 1;
            a.rect = box;
            maded_set_dirty(1);
            area_dialog_open(window);
        }
        repaint(window);
    }
}

void area_rbutton(pf::Hwnd window) {
    pf::Point p;
    field_cursor_pixel(&p);
    const int i = area_at(p.x, p.y);
    if (i < 0) return;
    S().editing = i;
    area_dialog_open(window);
    maded_set_dirty(1);
    repaint(window);
}

void area_draw(pf::DdSurface* view, int scroll_x, int scroll_y) {
    if (!view) return;
    for (int i = 0; i < kFieldAreas; ++i) {
        const ScriptArea& a = field_model.areas[static_cast<std::size_t>(i)];
        if (!a.used) continue;
        char label[16];
        std::snprintf(label, sizeof label, "스크%d", i);
        draw_box(view, a.rect, scroll_x, scroll_y, label);
    }
    const AreaEditState& s = S();
    if (s.dragging)
        draw_box(view, {s.start.x, s.start.y, s.end.x, s.end.y}, scroll_x, scroll_y, "스크립영역");
}

void area_dialog_open(pf::Hwnd owner) { pf::dialog_box(kAreaDialogId, owner, area_dialog_proc); }

std::intptr_t area_dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            edu_load_dir(script_folder, kAreaDirFile);
            fill(d);
            return 1;
        case pf::WM_COMMAND: on_command(d, pf::loword(wp), pf::hiword(wp)); return 1;
        case pf::WM_CLOSE: close_dialog(d); return 1;
        default: return 0;
    }
}

void area_edit_install() {
    MadedHooks& h = maded_hooks();
    h.area_mousemove = area_mousemove;
    h.area_lbutton = area_lbutton;
    h.area_rbutton = area_rbutton;
    h.area_draw = area_draw;
}
