// What the registry dialogs share: the texts by which they refuse to overwrite a file
// they could not read, report a failed write and ask before dropping edits, and the list
// operations on their combo boxes.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

// Says that file could not be read and that the dialog will not write over it.
void regdlg_say_unreadable(const char* file);
// Says that file could not be written (the file on disk is as it was).
void regdlg_say_not_written(const char* file);
// Says that file is kept as it was because its read was refused.
void regdlg_say_kept(const char* file);
// Writes file through write unless its read was refused: true when written; otherwise
// false after saying the file was kept (refused read) or not written (write failed).
bool regdlg_write_unless_refused(bool read_refused, const char* file, const std::function<bool()>& write);
// Asks whether to save the changes before they are dropped; 1 for yes.
int regdlg_ask_save();
// A path chosen in a file box as the project stores it (relative to the project folder)
// into *stored: true; a path outside the project folder is refused with a beep (false,
// *stored untouched).
bool regdlg_project_path(const char* chosen, std::string* stored);
// Shows texts[0..rows-1] in the controls first_id .. first_id + rows - 1, one a row.
void regdlg_show_rows(pf::Hwnd dlg, int first_id, int rows, const std::string* texts);
// The entries of a combo box, in order.
std::vector<std::string> regdlg_combo_items(pf::Hwnd dlg, int id);
// Empties a combo box and adds the texts in order; selects the first when any.
void regdlg_combo_fill(pf::Hwnd dlg, int id, const std::vector<std::string>& texts);
// Deletes the selected entry and selects the entry now at its place; after the last one,
// the new last one when to_last is set, else none. Returns the deleted index, -1 when
// nothing was selected.
int regdlg_combo_delete_keep_place(pf::Hwnd dlg, int id, bool to_last = true);
// The command of a list picker: pick_id takes the list's selected entry, when there is
// one and it is not empty, into *picked, sets *was_picked and closes the picker; close_id
// closes it without a pick; other commands do nothing.
void regdlg_list_picker_command(pf::Hwnd dlg, int command, int list_id, int pick_id, int close_id,
                                std::string* picked, bool* was_picked);
// The position a list dialog's scroll bar asks for with a WM_VSCROLL request: a line step
// moves by 1, a page step by page, top and bottom go to low and high, a thumb position
// (and thumb tracking, when track is set) to the position it carries; clamped to
// low..high. -1 for a request that moves nothing (the end of a scroll, tracking without track).
int regdlg_scroll_target(pf::Wparam wp, int position, int low, int high, int page, bool track);
// Runs the sprite file box over owner in the current folder; true with the chosen file's
// path relative to the project folder (at most max_bytes) in *path; false, *path
// untouched, when the box was cancelled or the file lies outside the project folder.
bool regdlg_choose_sprite(pf::Hwnd owner, std::string* path, int max_bytes);
