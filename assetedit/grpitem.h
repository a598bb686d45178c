// The group item dialog (213 "그룹 아이템 만들기"): a list of up to 100 item files, ten
// lines at a time, that a store sells, saved as an item group file (.STM). Lines are
// numbered 1..100; the top line shown is 1..91.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

constexpr int kGrpitemDialogId = 213;
constexpr int kGrpitemRows = 10;
constexpr int kGrpitemTopLast = 91;
constexpr int kGrpitemScrollBar = 1777, kGrpitemPathEdit = 1788, kGrpitemSave = 1753, kGrpitemOk = 1754,
              kGrpitemNew = 1775, kGrpitemLoad = 1776;
constexpr int kGrpitemToolbarButton = 40198;
inline constexpr const char* kGrpitemPlacementFile = "storeitem.ret";
inline constexpr const char* kGrpitemStmFolderFile = "stitem.ret";

// The controls of visible line k (0..9): number button, path edit, "아이템선택", "X".
int grpitem_number_id(int k);
int grpitem_path_id(int k);
int grpitem_pick_id(int k);
int grpitem_clear_id(int k);

// Runs the dialog modal without owner unless it is open; returns when it closes.
void grpitem_open();
// Posts WM_CLOSE to the open dialog.
void grpitem_close();
// The open dialog's window, 0 while it is closed.
pf::Hwnd grpitem_get_hwnd();
// The dialog's 100 lines (empty = no item), for its tests.
const std::vector<std::string>& grpitem_lines();
