// Dialog-control and menu wrappers: each forwards to one call on the control with the
// given id in the dialog (or on the window's menu). Texts are CP949. The combo wrappers
// send combo-box messages, so they act on combo boxes.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Sets the control's text to the signed number.
void dlgi_set_int(pf::Hwnd dlg, int id, std::int32_t value);
// The control's text as a signed number; 0 when it is no number.
std::int32_t dlgi_get_int(pf::Hwnd dlg, int id);
// Sets the control's text.
void dlgi_set_text(pf::Hwnd dlg, int id, const char* text);
// Copies the control's text into buffer (capacity bytes, terminator included, never half
// a double-byte character); the bytes copied.
int dlgi_get_text(pf::Hwnd dlg, int id, char* buffer, int capacity);
// The control's window; 0 when the dialog has no such control.
pf::Hwnd dlgi_item(pf::Hwnd dlg, int id);
// Checks (flag non-zero) or clears a check box or radio button.
void dlgi_set_check(pf::Hwnd dlg, int id, int flag);
// 1 when the button is checked, else 0.
int dlgi_is_checked(pf::Hwnd dlg, int id);
// Checks the command on the window's menu (found through every popup).
void dlgi_menu_check(pf::Hwnd window, int command);
// Clears the command's check mark on the window's menu.
void dlgi_menu_uncheck(pf::Hwnd window, int command);
// Shows (flag non-zero) or hides the control.
void dlgi_show(pf::Hwnd dlg, int id, int flag);
// Enables (flag non-zero) or disables the control.
void dlgi_enable(pf::Hwnd dlg, int id, int flag);

// Combo boxes.
// Adds an entry (sorted in when the box sorts).
void dlgi_combo_add(pf::Hwnd dlg, int id, const char* text);
// The number of entries (-1 when there is no combo box).
int dlgi_combo_count(pf::Hwnd dlg, int id);
// 1 when an entry begins with the text (letters without regard to case). Text first.
int dlgi_combo_has(const char* text, pf::Hwnd dlg, int id);
// Selects the first entry that begins with the text; 1, or 0 and no change when none.
int dlgi_combo_select_text(const char* text, pf::Hwnd dlg, int id);
// Selects an entry by index (-1 clears the selection).
void dlgi_combo_select(pf::Hwnd dlg, int id, int index);
// Selects the last entry (clears the selection of an empty box).
void dlgi_combo_select_last(pf::Hwnd dlg, int id);
// Deletes an entry by index.
void dlgi_combo_delete(pf::Hwnd dlg, int id, int index);
// The selected index, or -1.
int dlgi_combo_get_sel(pf::Hwnd dlg, int id);
// Deletes the selected entry (nothing when none is selected).
void dlgi_combo_delete_sel(pf::Hwnd dlg, int id);
// Removes every entry.
void dlgi_combo_reset(pf::Hwnd dlg, int id);
// Copies entry index into buffer (capacity bytes, terminator included); its length, or
// -1 with buffer emptied when there is no such entry or it does not fit.
int dlgi_combo_get_text(pf::Hwnd dlg, int id, int index, char* buffer, int capacity);
