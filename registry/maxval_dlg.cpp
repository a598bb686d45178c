#include "registry/maxval_dlg.h"

#include "media/dlgi.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "runtime/maxval.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

pf::Hwnd window = pf::kNoWindow;
bool read_refused = false;

void on_init(pf::Hwnd dlg) {
    toolbar_check_bar2(1, kMaxvalToolbarButton);
    MaxValues v;
    read_refused = maxval_read_file(&v) == RegRead::refused;
    dlgi_set_int(dlg, kMaxvalLevelEdit, v.maxLevel);
    dlgi_set_int(dlg, kMaxvalStatEdit, v.maxStat);
    window = dlg;
    ret_load(dlg, kMaxvalPlacementFile, nullptr);
    if (read_refused) regdlg_say_unreadable(kMaxValFileName);
}

void on_close(pf::Hwnd dlg) {
    if (!window) return;  // closing already
    toolbar_check_bar2(0, kMaxvalToolbarButton);
    ret_save(dlg, kMaxvalPlacementFile, nullptr);
    window = pf::kNoWindow;
    MaxValues v;
    v.maxLevel = dlgi_get_int(dlg, kMaxvalLevelEdit);
    v.maxStat = dlgi_get_int(dlg, kMaxvalStatEdit);
    if (read_refused) regdlg_say_kept(kMaxValFileName);
    else if (!maxval_write_file(maxval_clamp(v))) regdlg_say_not_written(kMaxValFileName);
    pf::end_dialog(dlg, 1);
}

std::intptr_t proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_COMMAND:
            if (pf::loword(wp) == kMaxvalOkButton) pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
            return 1;
        case pf::WM_CLOSE: on_close(dlg); return 1;
        default: return 0;
    }
}

}  // namespace

void maxval_open(pf::Hwnd) {
    if (window) return;
    pf::dialog_box(kMaxvalDialogId, pf::kNoWindow, proc);
}

void maxval_close() {
    if (window) pf::post_message(window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd maxval_get_hwnd() { return window; }
