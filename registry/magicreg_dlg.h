// The magic registry (dialog 217 "마법등록") and the magic picker (dialog 264 "마법종류
// 선택"). The registry edits the spells of one attribute at a time, three to a page, on a
// table of its own, and writes all six attributes to mabep.mab on "저장" (closing saves
// nothing). It opens locked: naming, renaming and removing spells wait for the developer
// code (registry_settings().skill_magic_code) typed into its "Password" edit; the values
// of existing spells can be changed without it.
#pragma once
#include <string>

#include "platform/types.h"

constexpr int kMagicregDialogId = 217, kMagicPickerDialogId = 264;
constexpr int kMagicregRows = 3;
constexpr int kMagicregScrollMax = 48;  // positions 1..48: row r shows spell p - 1 + r
constexpr int kMagicPickerRows = 10;
constexpr int kMagicPickerScrollMax = 41;
constexpr int kMagicAttrList = 2122, kMagicScrollBar = 1863, kMagicOkButton = 1864, kMagicSaveButton = 1875,
              kMagicCodeEdit = 2138;
constexpr int kMagicregToolbarButton = 40178;
inline constexpr const char* kMagicregPlacementFile = "mabep_de.ret";

// The target boxes of a row, in this order.
enum class MagicTargetBox { enemy, one, whole, everyone };

// The registry's controls of row r (0..2) and its effect line e (0..3).
int magicreg_number_id(int r);
int magicreg_name_id(int r);
int magicreg_mp_id(int r);
int magicreg_ap_id(int r);
int magicreg_remove_id(int r);
int magicreg_target_id(int r, MagicTargetBox box);
int magicreg_amount_id(int r, int e);
int magicreg_stat_id(int r, int e);
int magicreg_stat_clear_id(int r, int e);
int magicreg_stat_pick_id(int r, int e);
// The controls of line k (0..9) of the picker and of the magic effect sprite dialog:
// number button and spell name.
int magic_list_number_id(int k);
int magic_list_name_id(int k);
// Fills a dialog's attribute list with the six attribute names and selects attribute 0.
void magic_fill_attribute_list(pf::Hwnd dlg);

// Runs the registry modal without owner; nothing while it is open.
void magicreg_open(pf::Hwnd owner);
// Posts WM_CLOSE to the registry when it is open.
void magicreg_close();
// The registry's window, 0 while it is closed.
pf::Hwnd magicreg_get_hwnd();

// Runs the magic picker modal over owner; the chosen spell's name (at most 299 bytes),
// empty when the picker closed without a choice.
std::string magicreg_pick_magic(pf::Hwnd owner);
