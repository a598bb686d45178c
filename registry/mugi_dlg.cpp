#include "registry/mugi_dlg.h"

#include <array>
#include <string>
#include <vector>

#include "media/dlgi.h"
#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "runtime/mugi.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

struct State {
    pf::Hwnd window = pf::kNoWindow;
    std::vector<std::string> saved;  // what mugi.dat holds now (empty while it is missing)
    bool file_there = false;
    bool read_refused = false;
};
State st;

std::string picked_kind;
bool picked = false;

// The kinds of mugi.dat, or the ten defaults when it is missing or unreadable.
std::vector<std::string> shown_kinds(RegRead* got, std::vector<std::string>* from_file) {
    std::vector<std::string> names;
    *got = mugi_read_file(&names);
    if (from_file) *from_file = names;
    return *got == RegRead::ok ? names : mugi_default_list();
}

void on_init(pf::Hwnd dlg) {
    toolbar_check_bar2(1, kMugiToolbarButton);
    st = State{};
    st.window = dlg;
    RegRead got;
    regdlg_combo_fill(dlg, kMugiList, shown_kinds(&got, &st.saved));
    st.file_there = got == RegRead::ok;
    st.read_refused = got == RegRead::refused;
    ret_load(dlg, kMugiPlacementFile, nullptr);
    if (st.read_refused) regdlg_say_unreadable(kWeaponKindFileName);
}

void add_kind(pf::Hwnd dlg) {
    std::array<char, MUGI_NAME_MAX + 1> name{};
    dlgi_get_text(dlg, kMugiNameEdit, name.data(), static_cast<int>(name.size()));
    if (!name[0]) return;
    if (dlgi_combo_has(name.data(), dlg, kMugiList)) {
        msg_show("같은 이름이 존재합니다.");
        return;
    }
    if (dlgi_combo_count(dlg, kMugiList) >= MUGI_MAX) {
        msg_show("무기종류를 더이상 등록할수 없읍니다");
        return;
    }
    dlgi_combo_add(dlg, kMugiList, name.data());
    dlgi_combo_select_last(dlg, kMugiList);
}

// Writes the list; true when mugi.dat now holds it.
bool save(pf::Hwnd dlg) {
    if (st.read_refused) {
        regdlg_say_kept(kWeaponKindFileName);
        return false;
    }
    const std::vector<std::string> kinds = regdlg_combo_items(dlg, kMugiList);
    if (!mugi_save(kinds)) {
        regdlg_say_not_written(kWeaponKindFileName);
        return false;
    }
    st.saved = kinds;
    st.file_there = true;
    msg_show("Save OK!");
    return true;
}

// Unsaved: the list differs from the file, or the defaults were never written.
bool changed(pf::Hwnd dlg) {
    const std::vector<std::string> kinds = regdlg_combo_items(dlg, kMugiList);
    return st.file_there ? kinds != st.saved : kinds != mugi_default_list();
}

void on_close(pf::Hwnd dlg) {
    if (!st.window) return;  // closing already
    if (!st.read_refused && changed(dlg) && regdlg_ask_save() && !save(dlg)) return;
    toolbar_check_bar2(0, kMugiToolbarButton);
    ret_save(dlg, kMugiPlacementFile, nullptr);
    st.window = pf::kNoWindow;
    pf::end_dialog(dlg, 1);
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_COMMAND:
            switch (pf::loword(wp)) {
                case kMugiAddButton: add_kind(dlg); break;
                case kMugiDeleteButton: regdlg_combo_delete_keep_place(dlg, kMugiList); break;
                case kMugiResetButton: regdlg_combo_fill(dlg, kMugiList, mugi_default_list()); break;
                case kMugiSaveButton: save(dlg); break;
                case kMugiOkButton: pf::send_message(dlg, pf::WM_CLOSE, 0, 0); break;
                default: break;
            }
            return 1;
        case pf::WM_CLOSE: on_close(dlg); return 1;
        default: return 0;
    }
}

std::intptr_t picker_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: {
            RegRead got;
            regdlg_combo_fill(dlg, kMugiList, shown_kinds(&got, nullptr));
            return 1;
        }
        case pf::WM_COMMAND:
            regdlg_list_picker_command(dlg, pf::loword(wp), kMugiList, kMugiPickButton, kMugiOkButton, &picked_kind,
                                       &picked);
            return 1;
        case pf::WM_CLOSE: pf::end_dialog(dlg, 1); return 1;
        default: return 0;
    }
}

}  // namespace

void mugi_open(pf::Hwnd) {
    if (st.window) return;
    pf::dialog_box(kMugiDialogId, pf::kNoWindow, dialog_proc);
}

void mugi_close() {
    if (st.window) pf::post_message(st.window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd mugi_get_hwnd() { return st.window; }

void mugi_pick_kind(pf::Hwnd owner) {
    picked = false;
    picked_kind.clear();
    pf::dialog_box(kMugiPickerDialogId, owner, picker_proc);
}

const char* mugi_get_picked_kind() { return picked ? picked_kind.c_str() : nullptr; }
