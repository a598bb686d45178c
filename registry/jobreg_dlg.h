// The job registry (dialog 258 "직업종류 등록") and the job picker (260). The registry
// edits its own copy of the jobs of jigup.dat: the selected job is shown with its weapon
// kinds and its armour box, and what the controls hold is stored into that job's row when
// another job is selected, before a job is added and before saving. Closing with unsaved
// changes asks first.
#pragma once
#include "platform/types.h"

constexpr int kJobregDialogId = 258, kJobregPickerDialogId = 260;
constexpr int kJobregOkButton = 2149, kJobregList = 2150, kJobregDeleteButton = 2151, kJobregAddButton = 2152,
              kJobregNameEdit = 2153, kJobregSaveButton = 2154, kJobregWeaponButton = 2156,
              kJobregWeaponList = 2165, kJobregWeaponDelete = 2166;
// The armour boxes: none, light, heavy, both (armour classes -1, 0, 1, 2).
constexpr int kJobregArmourNone = 2034, kJobregArmourLight = 2162, kJobregArmourHeavy = 2163,
              kJobregArmourBoth = 2164;
constexpr int kJobregPickButton = 2159, kJobregPickerOk = 2160;
constexpr int kJobregNameMax = 49;  // bytes of a job name the registry enters
constexpr int kJobregToolbarButton = 40189;
inline constexpr const char* kJobregPlacementFile = "jiddd.ret";

// Runs the registry modal without owner; nothing while it is open.
void jobreg_open(pf::Hwnd owner);
// Posts WM_CLOSE to the registry when it is open.
void jobreg_close();
// The registry's window, 0 while it is closed.
pf::Hwnd jobreg_get_hwnd();

// Runs the job picker modal over owner.
void jobreg_pick_job(pf::Hwnd owner);
// The job picked last, null when the last picker closed without a pick.
const char* jobreg_get_picked_job();
