#include "shell/runhelp.h"

#include "platform/dlg.h"
#include "platform/msg.h"

namespace {
constexpr int kOkButton = 2313;
}

std::intptr_t runhelp_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
    case pf::WM_INITDIALOG: return 1;
    case pf::WM_COMMAND:
        if (pf::loword(wp) == kOkButton) pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
        return 1;
    case pf::WM_CLOSE: pf::end_dialog(dlg, 1); return 1;
    default: return 0;
    }
}

std::intptr_t runhelp_open(pf::Hwnd owner) { return pf::dialog_box(kRunHelpDialog, owner, &runhelp_proc); }
