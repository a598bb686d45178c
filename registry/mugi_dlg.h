// The weapon kind dialog (256 "무기종류등록") and the weapon kind picker (259). Both show
// the weapon kinds of mugi.dat, or the ten default kinds while that file is missing. The
// dialog edits the list: "<==" adds the name typed beside it, "삭제" removes the selected
// kind, "Reset" puts back the ten defaults and "저장" writes mugi.dat; closing with
// unsaved changes asks first.
#pragma once
#include "platform/types.h"

constexpr int kMugiDialogId = 256, kMugiPickerDialogId = 259;
constexpr int kMugiOkButton = 2142, kMugiSaveButton = 2143, kMugiResetButton = 2144, kMugiDeleteButton = 2145,
              kMugiList = 2146, kMugiAddButton = 2147, kMugiNameEdit = 2148, kMugiPickButton = 2157;
constexpr int kMugiToolbarButton = 40188;
inline constexpr const char* kMugiPlacementFile = "muddd.ret";

// Runs the dialog modal without owner; nothing while it is open.
void mugi_open(pf::Hwnd owner);
// Posts WM_CLOSE to the dialog when it is open.
void mugi_close();
// The dialog's window, 0 while it is closed.
pf::Hwnd mugi_get_hwnd();

// Runs the weapon kind picker modal over owner.
void mugi_pick_kind(pf::Hwnd owner);
// The kind picked last (at most 99 bytes), null when the last picker closed without a pick.
const char* mugi_get_picked_kind();
