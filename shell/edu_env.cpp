#include "shell/edu_env.h"

#include "media/dd.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "shell/app_dispatch.h"
#include "shell/mainwnd.h"
#include "shell/ret.h"
#include "shell/toolbar.h"

namespace {

pf::Hwnd env_dialog = pf::kNoWindow;

}  // namespace

void edu_show_env_dialog(pf::Hwnd) {
    if (env_dialog) return;
    pf::dialog_box(kEnvDialogId, pf::kNoWindow, edu_env_dialog_proc);
}

pf::Hwnd edu_get_env_dialog() { return env_dialog; }

void edu_close_env_dialog() {
    if (env_dialog) pf::post_message(env_dialog, pf::WM_CLOSE, 0, 0);
}

std::intptr_t edu_env_dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: {
            toolbar_check_bar3(1, kBtnEditorEnv);
            env_dialog = dlg;
            const pf::Point kept_screen = mainwnd_screen_size();
            pf::set_dlg_item_int(dlg, kEnvWidthEdit, kept_screen.x);
            pf::set_dlg_item_int(dlg, kEnvHeightEdit, kept_screen.y);
            pf::set_dlg_item_int(dlg, kEnvFormatEdit, display_pixel_format);
            ret_load(dlg, kEnvPlacementFile, nullptr);
            return 1;
        }
        case pf::WM_COMMAND:
            if (pf::loword(wp) == kEnvOkButton) pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
            return 1;
        case pf::WM_CLOSE:
            toolbar_check_bar3(0, kBtnEditorEnv);
            ret_save(dlg, kEnvPlacementFile, nullptr);
            env_dialog = pf::kNoWindow;
            pf::end_dialog(dlg, 1);
            return 1;
        default:
            return 0;
    }
}
