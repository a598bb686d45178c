#include "assetedit/grpitem.h"

#include <algorithm>
#include <array>

#include "media/dlgi.h"
#include "media/msg.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "runtime/store.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

constexpr const char* kItemFilter = "Item화일 *.ITM\0*.itm\0\0";
constexpr const char* kStmFilter = "상점용 Item화일 *.STM\0*.stm\0\0";
constexpr const char* kStmTitle = "상점용 Item화일";
constexpr int kPageStep = 10;

// The open dialog: its window, the 100 lines, the top line and the files' folders.
struct Dialog {
    pf::Hwnd window = pf::kNoWindow;
    std::vector<std::string> lines = std::vector<std::string>(kStmEditorLines);
    int top = 1;
    std::string stm_path;  // the current .STM, relative to the project folder; empty for a new list
    std::array<char, kPathBufSize> item_folder{};
    std::array<char, kPathBufSize> stm_folder{};
};
Dialog st;

std::string& line_of(int k) { return st.lines[static_cast<std::size_t>(st.top - 1 + k)]; }

bool all_empty() {
    return std::all_of(st.lines.begin(), st.lines.end(), [](const std::string& l) { return l.empty(); });
}

void show_page(pf::Hwnd dlg) {
    dlgi_set_text(dlg, kGrpitemPathEdit, st.stm_path.c_str());
    for (int k = 0; k < kGrpitemRows; ++k) {
        dlgi_set_int(dlg, grpitem_number_id(k), st.top + k);
        dlgi_set_text(dlg, grpitem_path_id(k), line_of(k).c_str());
    }
    pf::set_scroll_pos(pf::get_dlg_item(dlg, kGrpitemScrollBar), pf::SB_CTL, st.top, true);
}

// A chosen file as the project stores it: relative to the project folder when it lies
// below it, else as chosen.
std::string stored_form(const char* chosen) {
    std::array<char, kPathBufSize> relative{};
    edu_strip_start_folder(chosen, relative.data());
    return relative[0] ? std::string(relative.data()) : std::string(chosen);
}

void on_init(pf::Hwnd dlg) {
    st = Dialog{};
    st.window = dlg;
    const pf::Hwnd bar = pf::get_dlg_item(dlg, kGrpitemScrollBar);
    pf::set_scroll_range(bar, pf::SB_CTL, 1, kGrpitemTopLast, false);
    pf::set_scroll_pos(bar, pf::SB_CTL, 1, true);
    ret_load(dlg, kGrpitemPlacementFile, st.item_folder.data());
    edu_load_dir(st.stm_folder.data(), kGrpitemStmFolderFile);
    toolbar_check_bar3(1, kGrpitemToolbarButton);
    show_page(dlg);
}

void pick_item(pf::Hwnd dlg, int k) {
    std::array<char, kFileNameBufSize> chosen{};
    if (!pbox_open(dlg, chosen.data(), kItemFilter, "Item화일 로드", "ITM", st.item_folder.data(), kPreviewItm)) return;
    const std::string path = stored_form(chosen.data());
    if (path.size() > static_cast<std::size_t>(kStmPathMax)) {
        msg_beep();
        return;
    }
    line_of(k) = path;
    dlgi_set_text(dlg, grpitem_path_id(k), path.c_str());
}

void save_list(pf::Hwnd dlg) {
    if (all_empty()) return;
    std::array<char, kFileNameBufSize> chosen{};
    edu_get_file_stem(st.stm_path.c_str(), chosen.data());
    if (!edu_choose_save_file(dlg, chosen.data(), kStmFilter, kStmTitle, "STM", st.stm_folder.data())) return;
    st.stm_path = stored_form(chosen.data());
    if (!stm_write(st.stm_path.c_str(), st.lines)) regdlg_say_not_written(st.stm_path.c_str());
    show_page(dlg);
}

void load_list(pf::Hwnd dlg) {
    std::array<char, kFileNameBufSize> chosen{};
    if (!edu_choose_open_file(dlg, chosen.data(), kStmFilter, kStmTitle, "STM", 0, st.stm_folder.data())) return;
    st.stm_path = stored_form(chosen.data());
    std::vector<std::string> read;
    const RegRead got = stm_read_file(st.stm_path.c_str(), kStmEditorLines, kStmPathMax, &read);
    if (got == RegRead::ok) {
        st.lines.assign(kStmEditorLines, std::string());
        std::copy(read.begin(), read.end(), st.lines.begin());
    } else if (got == RegRead::refused) {
        msg_show((st.stm_path + " 화일을 읽을 수 없읍니다.").c_str());
    }
    show_page(dlg);
}

void new_list(pf::Hwnd dlg) {
    if (all_empty()) return;
    if (pf::message_box(dlg, "새로할까요?", "새로하기", pf::MB_YESNO) != pf::IDYES) return;
    st.lines.assign(kStmEditorLines, std::string());
    st.stm_path.clear();
    show_page(dlg);
}

void on_close(pf::Hwnd dlg) {
    if (!st.window) return;
    toolbar_check_bar3(0, kGrpitemToolbarButton);
    ret_save(dlg, kGrpitemPlacementFile, st.item_folder.data());
    edu_save_dir(st.stm_folder.data(), kGrpitemStmFolderFile);
    st = Dialog{};
    pf::end_dialog(dlg, 1);
}

void on_command(pf::Hwnd dlg, int id) {
    switch (id) {
        case kGrpitemSave: save_list(dlg); return;
        case kGrpitemLoad: load_list(dlg); return;
        case kGrpitemNew: new_list(dlg); return;
        case kGrpitemOk: on_close(dlg); return;
        default: break;
    }
    for (int k = 0; k < kGrpitemRows; ++k) {
        if (id == grpitem_pick_id(k)) pick_item(dlg, k);
        if (id == grpitem_clear_id(k)) {
            line_of(k).clear();
            dlgi_set_text(dlg, grpitem_path_id(k), "");
        }
    }
}

std::intptr_t dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_VSCROLL:
            if (st.window) {
                const int p = regdlg_scroll_target(wp, st.top, 1, kGrpitemTopLast, kPageStep, true);
                if (p > 0) st.top = p;
                show_page(dlg);
            }
            return 1;
        case pf::WM_COMMAND:
            if (st.window && pf::hiword(wp) == pf::BN_CLICKED) on_command(dlg, pf::loword(wp));
            return 1;
        case pf::WM_CLOSE: on_close(dlg); return 1;
        default: return 0;
    }
}

}  // namespace

int grpitem_number_id(int k) { return k >= 0 && k < kGrpitemRows ? 1778 + k : 0; }
int grpitem_path_id(int k) { return k >= 0 && k < kGrpitemRows ? 1756 + 2 * k : 0; }
int grpitem_pick_id(int k) { return k >= 0 && k < kGrpitemRows ? 1755 + 2 * k : 0; }
int grpitem_clear_id(int k) { return k >= 0 && k < kGrpitemRows ? 1552 + k : 0; }

void grpitem_open() {
    if (st.window) return;
    pf::dialog_box(kGrpitemDialogId, pf::kNoWindow, dialog_proc);
}

void grpitem_close() {
    if (st.window) pf::post_message(st.window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd grpitem_get_hwnd() { return st.window; }

const std::vector<std::string>& grpitem_lines() { return st.lines; }
