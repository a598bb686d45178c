#include "registry/baseitem_dlg.h"

#include <array>
#include <string>
#include <vector>

#include "media/dlgi.h"
#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "runtime/baseitem.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

constexpr char kFilter[] = "Item화일 *.ITM\0*.itm\0\0";
constexpr const char* kBoxTitle = "Item화일 선택";
constexpr const char* kSavedText = "기본 아이템을 저장하였읍니다.";

struct State {
    pf::Hwnd window = pf::kNoWindow;
    std::array<char, kPathBufSize> folder{};
    std::vector<std::string> saved;  // what baseitem.dat holds now
    bool read_refused = false;
};
State st;

bool ask(pf::Hwnd dlg, const char* text, const char* caption) {
    return pf::message_box(dlg, text, caption, pf::MB_YESNO) == pf::IDYES;
}

void on_init(pf::Hwnd dlg) {
    toolbar_check_bar2(1, kBaseitemToolbarButton);
    st = State{};
    edu_get_current_dir(st.folder.data());
    st.read_refused = baseitem_read_file(&st.saved) == RegRead::refused;
    for (const std::string& p : st.saved) dlgi_combo_add(dlg, kBaseitemList, p.c_str());
    st.window = dlg;
    ret_load(dlg, kBaseitemPlacementFile, nullptr);
    if (st.read_refused) regdlg_say_unreadable(kBaseItemFileName);
}

void add_item(pf::Hwnd dlg) {
    std::array<char, kFileNameBufSize> chosen{};
    if (!pbox_open(dlg, chosen.data(), kFilter, kBoxTitle, "ITM", st.folder.data(), kPreviewItm)) return;
    std::array<char, kPathBufSize> relative{};
    if (!edu_make_relative_path(chosen.data(), relative.data(), static_cast<int>(relative.size()))) return;
    if (dlgi_combo_has(relative.data(), dlg, kBaseitemList) &&
        !ask(dlg, "이미존재합니다. 그래도 등록할까요?", "기본아이템등록"))
        return;
    dlgi_combo_add(dlg, kBaseitemList, relative.data());
}

// Writes the list; true when baseitem.dat now holds it.
bool save(pf::Hwnd dlg) {
    if (st.read_refused) {
        regdlg_say_kept(kBaseItemFileName);
        return false;
    }
    const std::vector<std::string> items = regdlg_combo_items(dlg, kBaseitemList);
    if (!baseitem_save(items)) {
        regdlg_say_not_written(kBaseItemFileName);
        return false;
    }
    st.saved = items;
    msg_show(kSavedText);
    return true;
}

void on_close(pf::Hwnd dlg) {
    if (!st.window) return;  // closing already
    if (regdlg_combo_items(dlg, kBaseitemList) != st.saved && !st.read_refused && regdlg_ask_save() && !save(dlg))
        return;  // the edits stay on screen when they could not be kept
    toolbar_check_bar2(0, kBaseitemToolbarButton);
    ret_save(dlg, kBaseitemPlacementFile, nullptr);
    st.window = pf::kNoWindow;
    pf::end_dialog(dlg, 1);
}

std::intptr_t proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_COMMAND:
            switch (pf::loword(wp)) {
                case kBaseitemAddButton: add_item(dlg); break;
                case kBaseitemDeleteButton: regdlg_combo_delete_keep_place(dlg, kBaseitemList, false); break;
                case kBaseitemResetButton:
                    if (ask(dlg, "모든아이템을 지울까요?", "아이템삭제")) dlgi_combo_reset(dlg, kBaseitemList);
                    break;
                case kBaseitemSaveButton: save(dlg); break;
                case kBaseitemOkButton: pf::send_message(dlg, pf::WM_CLOSE, 0, 0); break;
                default: break;
            }
            return 1;
        case pf::WM_CLOSE: on_close(dlg); return 1;
        default: return 0;
    }
}

}  // namespace

void baseitem_open(pf::Hwnd) {
    if (st.window) return;
    pf::dialog_box(kBaseitemDialogId, pf::kNoWindow, proc);
}

void baseitem_close() {
    if (st.window) pf::post_message(st.window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd baseitem_get_hwnd() { return st.window; }
