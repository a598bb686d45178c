#include "registry/sndreg_dlg.h"

#include <array>
#include <string>

#include "media/dlgi.h"
#include "media/msg.h"
#include "media/snd.h"
#include "media/wavbox.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "runtime/maineff.h"
#include "shell/app_state.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

struct State {
    pf::Hwnd window = pf::kNoWindow;
    MainEffectNames slots;
    bool read_refused = false;
};
State st;

void show_rows(pf::Hwnd dlg) { regdlg_show_rows(dlg, kSndregFirstPathEdit, kSndregRows, st.slots.data()); }

// The rows' fields back into their slots.
void take_rows(pf::Hwnd dlg) {
    std::array<char, kPathBufSize> text{};
    for (int i = 0; i < kSndregRows; ++i) {
        dlgi_get_text(dlg, kSndregFirstPathEdit + i, text.data(), static_cast<int>(text.size()));
        st.slots[static_cast<std::size_t>(i)] = text.data();
    }
}

void on_init(pf::Hwnd dlg) {
    toolbar_check_bar2(1, kSndregToolbarButton);
    st = State{};
    if (!snd_start(dlg, 0, 0, 0, 0)) {
        msg_show("다이렉트 사운드 초기화 실패");
        toolbar_check_bar2(0, kSndregToolbarButton);
        pf::end_dialog(dlg, 0);
        return;
    }
    st.window = dlg;
    st.read_refused = maineff_read_file(&st.slots) == RegRead::refused;
    ret_load(dlg, kSndregPlacementFile, nullptr);
    show_rows(dlg);
    if (st.read_refused) regdlg_say_unreadable(kMainEffectFileName);
}

void pick(pf::Hwnd dlg, int row) {
    std::array<char, kFileNameBufSize> chosen{};
    if (!wavbox_open_ex(dlg, chosen.data(), start_folder, 0, kSndregWavTemplate, kSndregListenCheck)) return;
    std::string stored;
    if (!regdlg_project_path(chosen.data(), &stored)) return;
    dlgi_set_text(dlg, kSndregFirstPathEdit + row, stored.c_str());
    take_rows(dlg);
}

// Writes maineff.eff and closes; a refused read or a failed write says so and keeps the
// dialog open with its changes.
void save(pf::Hwnd dlg) {
    if (regdlg_write_unless_refused(st.read_refused, kMainEffectFileName, [] { return maineff_write_file(st.slots); }))
        pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
}

void on_close(pf::Hwnd dlg) {
    if (!st.window) return;  // closing already
    toolbar_check_bar2(0, kSndregToolbarButton);
    snd_stop();
    ret_save(dlg, kSndregPlacementFile, nullptr);
    st.window = pf::kNoWindow;
    pf::end_dialog(dlg, 1);
}

void on_command(pf::Hwnd dlg, int id) {
    auto row_of = [id](int first) { return id >= first && id < first + kSndregRows ? id - first : -1; };
    if (const int row = row_of(kSndregFirstPickButton); row >= 0) {
        pick(dlg, row);
    } else if (const int row = row_of(kSndregFirstClearButton); row >= 0) {
        st.slots[static_cast<std::size_t>(row)].clear();
        show_rows(dlg);
    } else if (const int row = row_of(kSndregFirstPlayButton); row >= 0) {
        const std::string& path = st.slots[static_cast<std::size_t>(row)];
        if (!path.empty()) snd_preview_play(path.c_str());
    } else if (id == kSndregResetButton) {
        if (msg_ask("등록된 효과음을 전부 지울까요?")) {
            st.slots = MainEffectNames{};
            show_rows(dlg);
        }
    } else if (id == kSndregSaveButton) {
        save(dlg);
    } else if (id == kSndregCancelButton) {
        pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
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

void sndreg_open(pf::Hwnd) {
    if (st.window) return;
    pf::dialog_box(kSndregDialogId, pf::kNoWindow, proc);
}

void sndreg_close() {
    if (st.window) pf::post_message(st.window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd sndreg_get_hwnd() { return st.window; }
