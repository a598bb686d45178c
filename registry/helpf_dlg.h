// The help-file list dialog (203 "도움말화일(.16i)"): ten rows of .16i pictures that the
// in-game help shows, each picked by its number button and emptied by its "X". Every
// close writes hfile.set (runtime/hfile) with the filled rows in row order.
#pragma once
#include "platform/types.h"

constexpr int kHelpfDialogId = 203;
constexpr int kHelpfRows = 10;
// Row i's controls are these ids + i.
constexpr int kHelpfFirstPickButton = 2030, kHelpfFirstPathEdit = 2040, kHelpfFirstClearButton = 2050;
constexpr int kHelpfToolbarButton = 40190;
inline constexpr const char* kHelpfPlacementFile = "hlpdd.ret";

// Runs the dialog modal without owner; nothing while it is open.
void helpf_open(pf::Hwnd owner);
// Posts WM_CLOSE to the dialog when it is open.
void helpf_close();
// The dialog's window, 0 while it is closed.
pf::Hwnd helpf_get_hwnd();
