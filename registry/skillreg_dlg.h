// The skill registry (dialog 261 "기술등록") and the skill picker (dialog 262 "기술선택").
// The registry edits its own table of 100 skills, three to a page, storing every change at
// once, and writes artdata on "Save" (closing saves nothing). It opens locked: naming,
// renaming and removing skills wait for the developer code
// (registry_settings().skill_magic_code) typed into its "Password" edit. The picker offers
// the skills of artdata whose weapon kind is one of the names in its weapon filter.
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr int kSkillregDialogId = 261, kSkillPickerDialogId = 262;
constexpr int kSkillregRows = 3;
constexpr int kSkillregScrollLast = 97;  // positions 0..97: row r shows skill p + r
constexpr int kSkillregOkButton = 1087, kSkillregSaveButton = 1088, kSkillregCountText = 1089,
              kSkillregCodeEdit = 1016, kSkillScrollBar = 1014;
constexpr int kSkillregToolbarButton = 40180;
inline constexpr const char* kSkillregPlacementFile = "artdd.ret";
constexpr int kSkillPickerRows = 10;
constexpr int kSkillListScrollLast = 90;  // the picker's and the sprite dialog's positions 0..90
constexpr int kSkillPickerOkButton = 1101;
constexpr int kSkillFilterSlots = 50;

// The target boxes of a row, in this order.
enum class SkillTargetBox { enemy, one, whole, everyone };

// The registry's controls of row r (0..2) and its effect line e (0..3).
int skillreg_number_id(int r);
int skillreg_name_id(int r);
int skillreg_ki_id(int r);
int skillreg_ap_id(int r);
int skillreg_weapon_id(int r);
int skillreg_weapon_pick_id(int r);
int skillreg_remove_id(int r);
int skillreg_target_id(int r, SkillTargetBox box);
int skillreg_amount_id(int r, int e);
int skillreg_ability_id(int r, int e);
int skillreg_ability_pick_id(int r, int e);
int skillreg_ability_clear_id(int r, int e);
// The number button of line k (0..9) of the picker and of the skill effect sprite dialog,
// and the picker's name of line k.
int skill_list_number_id(int k);
int skillreg_pick_name_id(int k);

// The name picker a dialog runs over its window, and what it picked (null: nothing).
using RegPickOp = void (*)(pf::Hwnd owner);
using RegPickedOp = const char* (*)();

// Runs the registry modal without owner with the pickers it uses for the ability names
// and the weapon kind; nothing while it is open.
void skillreg_open(pf::Hwnd owner, std::uintptr_t instance, RegPickOp pick_ability, RegPickedOp picked_ability,
                   RegPickOp pick_kind, RegPickedOp picked_kind);
// Posts WM_CLOSE to the registry when it is open.
void skillreg_close();
// The registry's window, 0 while it is closed.
pf::Hwnd skillreg_get_hwnd();
// Packs the registry's table (named rows to the front, every row after them all zero)
// and writes it to file; 1 when written, 0 when it could not be.
int skillreg_save(const char* file);
// Reads file over the front of the registry's table; 1 when read, 0 for a missing or
// refused file.
int skillreg_load(const char* file);

// Runs the picker modal over owner on the skills whose weapon kind the battle's weapon
// list holds; the chosen row's name (empty for a row without a skill), or null when the
// picker closed without a choice. Valid until the picker runs again.
const char* skillreg_pick_skill(pf::Hwnd owner, std::uintptr_t instance);
// Empties the picker's 50 weapon filter slots.
void skillreg_filter_clear();
// Copies the name (at most 99 bytes) into the first free filter slot; nothing for a null
// or empty name or when all 50 are taken.
void skillreg_filter_add_weapon(const char* name);
