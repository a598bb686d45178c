// The maximum stats dialog (253 "캐릭터 능력치 최대값"): the maximum level and the maximum
// ability value, written to maxval.dat with their limits applied whenever it closes.
#pragma once
#include "platform/types.h"

constexpr int kMaxvalDialogId = 253;
constexpr int kMaxvalOkButton = 2093, kMaxvalLevelEdit = 2094, kMaxvalStatEdit = 2095;
constexpr int kMaxvalToolbarButton = 40187;
inline constexpr const char* kMaxvalPlacementFile = "csmfdd.ret";

// Runs the dialog modal without owner; nothing while it is open.
void maxval_open(pf::Hwnd owner);
// Posts WM_CLOSE to the dialog when it is open.
void maxval_close();
// The dialog's window, 0 while it is closed.
pf::Hwnd maxval_get_hwnd();
