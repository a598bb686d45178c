// The list selection: during a talk the player picks one cursed item of the party
// inventory from the list screen "jselect.dlg" (gmf_data) shown centred over the darkened
// last frame. The talk arms it and runs it; the presenter also runs it whenever it finds
// it armed.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "gameui/gscreen.h"
#include "runtime/inv.h"

inline constexpr const char* kJselectScreen = "jselect.dlg";
inline constexpr const char* kJselectFolder = "gmf_data";
inline constexpr const char* kJselectMissing = "저주 GMF화일이 없읍니다.";
inline constexpr const char* kJselectList = "ID_JEJU_COMBO";
inline constexpr const char* kJselectSelect = "ID_JEJU_SELECT";
inline constexpr const char* kJselectExit = "ID_JEJU_EXIT";
inline constexpr int kJselectItems = 100;         // cursed items listed at most
inline constexpr std::size_t kJselectResult = 300;  // bytes of the chosen name with its NUL
inline constexpr pf::ColorRef kJselectLineColour = 0xB4B4B4;
inline constexpr pf::ColorRef kJselectSelectColour = 0xFFFFFF;

// Arms the list selection.
void jselect_arm();
// 1 while armed.
int jselect_armed();
// When armed: runs the list screen until Esc, a double click on a line, "ID_JEJU_SELECT"
// (the selected line) or "ID_JEJU_EXIT", disarms, and returns the chosen display name (a
// buffer of this module, valid until the next run) or null for nothing chosen. Null at
// once when not armed; null after "저주 GMF화일이 없읍니다." without its screen file, and
// at once without a presenter to draw into.
const char* jselect_run();

// ---- the steps of a run ----
// Makes and loads the screen, places it centred and fills its list. 1/0 (the message shown).
int jselect_open();
// One frame: routes the mouse, copies a chosen line to out (300 bytes), draws the screen
// onto the target. 1 when the screen is finished.
int jselect_step(pf::DdSurface* target, const MouseInput& mouse, char* out);
// Empties the list and deletes the screen.
void jselect_close();
// The cursed items listed (at most 100).
void jselect_fill_list();
void jselect_clear_list();
const std::vector<InvCursedEntry>& jselect_list();
// The open screen (null when none), for the owners' tests and shots.
GameScreen* jselect_screen();

// Calls made for tests and screenshots; each default does nothing.
struct JselectHooks {
    // After each frame is drawn (before it is presented), with its number.
    void (*frame_drawn)(int frame) = nullptr;
};
JselectHooks& jselect_hooks();
