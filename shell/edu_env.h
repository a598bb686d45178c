// The editor-environment dialog 243 "에디터환경": the screen size taken when the main
// strip was made and the display's pixel format, read-only; its placement is kept in
// "edwhndd.ret". Modal and without owner, so the main strip stays usable meanwhile.
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr int kEnvDialogId = 243;
constexpr int kEnvOkButton = 2051, kEnvWidthEdit = 2052, kEnvHeightEdit = 2053, kEnvFormatEdit = 2054;
inline constexpr const char* kEnvPlacementFile = "edwhndd.ret";

// Runs the dialog (nothing while it is open already); owner is not used.
void edu_show_env_dialog(pf::Hwnd owner);
// The dialog while it is open, else 0.
pf::Hwnd edu_get_env_dialog();
// Posts WM_CLOSE to the dialog when it is open.
void edu_close_env_dialog();
// The dialog's procedure.
std::intptr_t edu_env_dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
