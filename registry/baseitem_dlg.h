// The starting items dialog (252 "기본적으로 가지고 시작하는 ITEM"): the item files the
// party owns when a play starts, picked through the item file box and kept in
// baseitem.dat. Closing with unsaved changes asks first.
#pragma once
#include "platform/types.h"

constexpr int kBaseitemDialogId = 252;
constexpr int kBaseitemOkButton = 2086, kBaseitemSaveButton = 2087, kBaseitemResetButton = 2088,
              kBaseitemAddButton = 2090, kBaseitemDeleteButton = 2091, kBaseitemList = 2092;
constexpr int kBaseitemToolbarButton = 40186;
inline constexpr const char* kBaseitemPlacementFile = "bidd.ret";

// Runs the dialog modal without owner; nothing while it is open.
void baseitem_open(pf::Hwnd owner);
// Posts WM_CLOSE to the dialog when it is open.
void baseitem_close();
// The dialog's window, 0 while it is closed.
pf::Hwnd baseitem_get_hwnd();
