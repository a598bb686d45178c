#include "registry/helpf_dlg.h"

#include <array>
#include <string>
#include <vector>

#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "registry/gameenv_dlg.h"
#include "registry/regdlg.h"
#include "runtime/hfile.h"
#include "shell/app_state.h"
#include "shell/pbox.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

constexpr const char* kFilter = ".16i 화일 *.16i\0*.16i\0\0";
constexpr const char* kBoxTitle = ".16i 화일 선택";

struct State {
    pf::Hwnd window = pf::kNoWindow;
    std::array<std::string, kHelpfRows> rows;
    bool read_refused = false;
};
State st;

void show_rows(pf::Hwnd dlg) { regdlg_show_rows(dlg, kHelpfFirstPathEdit, kHelpfRows, st.rows.data()); }

void on_init(pf::Hwnd dlg) {
    toolbar_check_bar2(1, kHelpfToolbarButton);
    st = State{};
    std::vector<std::string> names;
    st.read_refused = hfile_read(&names) == RegRead::refused;
    for (std::size_t i = 0; i < names.size() && i < st.rows.size(); ++i) st.rows[i] = names[i];
    show_rows(dlg);
    st.window = dlg;
    ret_load(dlg, kHelpfPlacementFile, nullptr);
    if (st.read_refused) regdlg_say_unreadable(kHelpFileName);
}

void pick(pf::Hwnd dlg, int row) {
    std::array<char, kFileNameBufSize> chosen{};
    if (!pbox_open(dlg, chosen.data(), kFilter, kBoxTitle, "16i", gameenv_help_folder(), kPreview16i)) return;
    if (!regdlg_project_path(chosen.data(), &st.rows[static_cast<std::size_t>(row)])) return;
    show_rows(dlg);
}

void on_close(pf::Hwnd dlg) {
    if (!st.window) return;  // closing already
    toolbar_check_bar2(0, kHelpfToolbarButton);
    ret_save(dlg, kHelpfPlacementFile, nullptr);
    regdlg_write_unless_refused(st.read_refused, kHelpFileName, [] { return hfile_write({st.rows.begin(), st.rows.end()}); });
    st.window = pf::kNoWindow;
    pf::end_dialog(dlg, 1);
}

void on_command(pf::Hwnd dlg, int id) {
    if (id >= kHelpfFirstPickButton && id < kHelpfFirstPickButton + kHelpfRows) {
        pick(dlg, id - kHelpfFirstPickButton);
    } else if (id >= kHelpfFirstClearButton && id < kHelpfFirstClearButton + kHelpfRows) {
        st.rows[static_cast<std::size_t>(id - kHelpfFirstClearButton)].clear();
        show_rows(dlg);
    }
}

std::intptr_t proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_COMMAND: on_command(dlg, pf::loword(wp)); return 1;
        case pf::WM_CLOSE: on_close(dlg); return 1;
        default: return 0;
    }
}

}  // namespace

void helpf_open(pf::Hwnd) {
    if (st.window) return;
    pf::dialog_box(kHelpfDialogId, pf::kNoWindow, proc);
}

void helpf_close() {
    if (st.window) pf::post_message(st.window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd helpf_get_hwnd() { return st.window; }
