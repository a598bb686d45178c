// The ability registry (dialog 180 "캐릭터 능력등록") and the two pickers of dialog 182:
// the stat type picker and the ability picker. The registry shows ten rows of its own copy
// of the 50 abilities and opens locked: the rows stay disabled until the developer code
// (registry_settings().ability_code) is typed into its "Password" edit. Closing writes
// charsin.sin packed and reloads the run-time list.
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr int kSinregDialogId = 180, kSinregPickerDialogId = 182;
constexpr int kSinregRows = 10;            // rows shown at once
constexpr int kSinregScrollMax = 41;       // scroll positions 1..41
constexpr int kSinregPickedNameMax = 99;   // bytes of a picked ability name
constexpr int kSinregScrollBar = 1404, kSinregCodeEdit = 2065;
constexpr int kSinregToolbarButton = 40176;
inline constexpr const char* kSinregPlacementFile = "charsin.ret";

// The controls of row k (0..9): number button, name edit, stat type button.
int sinreg_row_number_id(int k);
int sinreg_row_name_id(int k);
int sinreg_row_type_id(int k);
// The picker's controls of line k (0..11): number button, text.
int sinreg_pick_number_id(int k);
int sinreg_pick_text_id(int k);

// Runs the registry modal without owner; nothing while it is open.
void sinreg_open(pf::Hwnd owner);
// Posts WM_CLOSE to the registry when it is open.
void sinreg_close();
// The registry's window, 0 while it is closed.
pf::Hwnd sinreg_get_hwnd();

// Runs the ability picker modal over owner: the first twelve abilities, chosen by number.
void sinreg_pick_ability(pf::Hwnd owner);
// The ability picked last, null when the last picker closed without a pick.
const char* sinreg_get_picked_ability();
// The stat type of the ability picked last; -1 when nothing was picked.
extern int sinreg_picked_ability_type;

// Runs the stat type picker modal over owner.
void sinreg_pick_stat_type(pf::Hwnd owner);
// The stat type chosen (0..11); -1 when the picker closed without a choice.
int sinreg_get_picked_stat_type();
