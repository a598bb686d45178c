#include "registry/sprreg_dlg.h"

#include <array>
#include <cstdio>
#include <string>

#include "media/sprbox.h"
#include "media/sprite.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "runtime/mainspr.h"
#include "runtime/pointer.h"
#include "shell/app_state.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

constexpr int kPointerRows = 2;  // slots 0 and 1 are mouse pointers, bounded in size

struct State {
    pf::Hwnd window = pf::kNoWindow;
    MainSprNames slots;
    bool read_refused = false;
};
State st;

void show_rows(pf::Hwnd dlg) { regdlg_show_rows(dlg, kSprregFirstPathEdit, kSprregRows, st.slots.data()); }

void on_init(pf::Hwnd dlg) {
    toolbar_check_bar2(1, kSprregToolbarButton);
    st = State{};
    st.read_refused = mainspr_read_file(&st.slots) == RegRead::refused;
    show_rows(dlg);
    st.window = dlg;
    ret_load(dlg, kSprregPlacementFile, nullptr);
    if (st.read_refused) regdlg_say_unreadable(kMainSprFileName);
}

// A mouse pointer must be a sprite whose first frame fits the pointer's save-under; a
// file that is no sprite is refused too (the sprite library beeps for it).
bool pointer_sprite_fits(const char* path) {
    std::int32_t w = 0, h = 0;
    if (!spr_first_frame_size(&w, &h, path)) return false;
    std::int32_t max_w = 0, max_h = 0;
    pointer_default_size(&max_w, &max_h);
    if (w < max_w && h < max_h) return true;
    std::array<char, 160> text{};
    std::snprintf(text.data(), text.size(), "마우스 스프라이트는 %dX%d 이상의 크기는 사용할수 없읍니다.", max_w, max_h);
    pf::message_box(pf::get_active_window(), text.data(), "마우스 스프라이트 에러", pf::MB_OK);
    return false;
}

void pick(pf::Hwnd dlg, int row) {
    std::array<char, kFileNameBufSize> chosen{};
    if (!sprbox_open(dlg, chosen.data(), nullptr, 0, kSprregBoxTemplate)) return;
    if (row < kPointerRows && !pointer_sprite_fits(chosen.data())) return;
    if (!regdlg_project_path(chosen.data(), &st.slots[static_cast<std::size_t>(row)])) return;
    show_rows(dlg);
}

// Writes main_spr.dat and closes; a refused read or a failed write says so and keeps the
// dialog open with its changes.
void save(pf::Hwnd dlg) {
    if (regdlg_write_unless_refused(st.read_refused, kMainSprFileName, [] { return mainspr_write_file(st.slots); }))
        pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
}

void on_close(pf::Hwnd dlg) {
    if (!st.window) return;  // closing already
    toolbar_check_bar2(0, kSprregToolbarButton);
    ret_save(dlg, kSprregPlacementFile, nullptr);
    st.window = pf::kNoWindow;
    pf::end_dialog(dlg, 1);
}

void on_command(pf::Hwnd dlg, int id) {
    auto row_of = [id](int first) { return id >= first && id < first + kSprregRows ? id - first : -1; };
    if (const int row = row_of(kSprregFirstPickButton); row >= 0) {
        pick(dlg, row);
    } else if (const int row = row_of(kSprregFirstClearButton); row >= 0) {
        sprreg_clear_slot(row);
        show_rows(dlg);
    } else if (id == kSprregResetButton) {
        sprreg_clear();
        show_rows(dlg);
    } else if (id == kSprregSaveButton) {
        save(dlg);
    } else if (id == kSprregCancelButton) {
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

void sprreg_open(pf::Hwnd) {
    if (st.window) return;
    pf::dialog_box(kSprregDialogId, pf::kNoWindow, proc);
}

void sprreg_close() {
    if (st.window) pf::post_message(st.window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd sprreg_get_hwnd() { return st.window; }

void sprreg_clear() { st.slots = MainSprNames{}; }

void sprreg_clear_slot(int slot) {
    if (slot >= 0 && slot < kMainSprSlots) st.slots[static_cast<std::size_t>(slot)].clear();
}
