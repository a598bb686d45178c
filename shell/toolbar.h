// The three toolbars of the main strip, the field editor's toolbar, their tooltips and
// the small operations by which editors press, release and test their buttons. The
// buttons send WM_COMMAND with their command to the toolbar's parent.
#pragma once
#include "platform/types.h"

// Bitmap resources of the toolbars' pictures (images 20 x 20, the field's 16 x 16).
constexpr int kBar1Bitmap = 311;
constexpr int kBar2Bitmap = 321;
constexpr int kBar3Bitmap = 332;
constexpr int kFieldBarBitmap = 272;

// Field toolbar commands the editors test and set.
constexpr int kCmdToolbox = 40138;
constexpr int kCmdGrid = 40151;
constexpr int kCmdGameView = 40152;
constexpr int kCmdToolMap = 40064;  // the first of the five tools

// Create toolbar 1, 2 or 3 on the main strip with its tooltips; the handle stays 0 when
// creation fails.
void toolbar_create_bar1(pf::Hwnd main_window);
void toolbar_create_bar2(pf::Hwnd main_window);
void toolbar_create_bar3(pf::Hwnd main_window);
// The main toolbars (0 until created).
pf::Hwnd toolbar_get_bar1();
pf::Hwnd toolbar_get_bar2();
pf::Hwnd toolbar_get_bar3();
// Presses (non-zero flag) or releases a button of that toolbar, when it exists.
void toolbar_check_bar1(int flag, int command);
void toolbar_check_bar2(int flag, int command);
void toolbar_check_bar3(int flag, int command);
// Hides every main toolbar that exists.
void toolbar_hide_bars();
// Shows that main toolbar when it exists.
void toolbar_show_bar1();
void toolbar_show_bar2();
void toolbar_show_bar3();

// Creates the field toolbar on the field editor's window with its tooltips, presses the
// tool box and grid buttons and the map tool. The toolbar's handle clears itself when the
// toolbar is destroyed with its window.
void toolbar_create_field(pf::Hwnd field_window);
// The field toolbar, 0 while the field editor is closed.
pf::Hwnd toolbar_get_field();
// Hides / shows the field toolbar when it exists.
void toolbar_hide_field();
void toolbar_show_field();
// Moves the field toolbar to (0, 0) of its parent, the parent's client width wide and its
// own height high.
void toolbar_fit_field(pf::Hwnd field_window);
// Presses (non-zero) or releases the field toolbar's tool box, grid or game-view button.
void toolbar_check_toolbox(int flag);
void toolbar_check_grid(int flag);
void toolbar_check_gameview(int flag);
// Presses (non-zero) or releases any field toolbar button.
void toolbar_check_field(int command, int flag);
// 1 when the grid / game-view button is pressed, else 0 (also without a toolbar).
int toolbar_is_grid();
int toolbar_is_gameview();
// 1 when that field toolbar button is pressed, else 0.
int toolbar_is_checked(int command);
// Releases the five tool buttons and presses command when it is one of them.
void toolbar_select_tool(int command);
// The tooltip a toolbar gives for a command (CP949); null when it has none. bar: 1, 2, 3
// for the main toolbars, 0 for the field toolbar.
const char* toolbar_tooltip_text(int bar, int command);
