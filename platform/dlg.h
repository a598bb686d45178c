// Dialogs from templates: modal runs (a nested message loop that ends with a code, with
// or without owner, nested as deep as callers go), modeless dialogs, the dialog procedure
// (init, command, notify, scroll, timer, paint, close...), the default button, Enter,
// Esc and Tab, and the control helpers callers use by dialog and control id.
#pragma once
#include <cstdint>
#include <string>

#include "platform/msg.h"
#include "platform/restpl.h"
#include "platform/types.h"

namespace pf {

// A dialog procedure: non-zero when it handled the message. For WM_INITDIALOG non-zero
// means "give the focus to the first control".
using DlgProc = std::intptr_t (*)(Hwnd, std::uint32_t msg, Wparam, Lparam);

inline constexpr const char* kClassDialog = "#dialog";
constexpr std::uint32_t DM_GETDEFID = WM_USER + 0, DM_SETDEFID = WM_USER + 1;
constexpr int DC_HASDEFID = 0x534B;

// Runs dialog template_id modally over owner (0: no owner; the owner is disabled while it
// runs): WM_INITDIALOG with init_param, then its own message loop until end_dialog.
// Returns the code given to end_dialog; -1 when the template is missing (res_last_error
// says which) or the dialog could not be made; 0 when WM_QUIT ended the loop (the quit is
// posted again for the outer loops).
std::intptr_t dialog_box(int template_id, Hwnd owner, DlgProc proc, Lparam init_param = 0);
std::intptr_t dialog_box_from(const DialogTemplate& t, Hwnd owner, DlgProc proc, Lparam init_param = 0);

// Creates dialog template_id modeless (shown when its style is visible); 0 when the
// template is missing or the dialog could not be made.
Hwnd create_dialog(int template_id, Hwnd owner, DlgProc proc, Lparam init_param = 0);
Hwnd create_dialog_from(const DialogTemplate& t, Hwnd owner, DlgProc proc, Lparam init_param = 0);
// A dialog as a child of parent (as a file box places its caller's template); 0 on failure.
Hwnd create_child_dialog(const DialogTemplate& t, Hwnd parent, DlgProc proc, Lparam init_param = 0);

// Ends a dialog with a code: a modal one's loop returns it after the current message
// (the dialog is destroyed then); a modeless one is destroyed now. False when dlg is no
// dialog.
bool end_dialog(Hwnd dlg, std::intptr_t result);
// True while dlg is a dialog whose modal loop runs.
bool dialog_is_modal(Hwnd dlg);

// Handles m when it is for dlg or one of its controls (Enter presses the default button,
// Esc sends IDCANCEL, Tab moves the focus; other messages are translated and dispatched).
// Returns false when m is not for dlg, so the caller's loop handles it.
bool is_dialog_message(Hwnd dlg, const Msg& m);

// The font a dialog's template asks for (size in points, face); 0 and empty when none.
int dialog_font_size(Hwnd dlg);
std::string dialog_font_face(Hwnd dlg);

// ---- controls by id -------------------------------------------------------------
Hwnd get_dlg_item(Hwnd dlg, int id);  // 0 when there is no such control
// Sets the control's text to the number (signed or not).
bool set_dlg_item_int(Hwnd dlg, int id, int value, bool is_signed = true);
// The control's text as a number: leading blanks, an optional '-' (signed), digits, and
// nothing after them. 0 with *ok false when it is no number (or out of range).
int get_dlg_item_int(Hwnd dlg, int id, bool* ok = nullptr, bool is_signed = true);
bool set_dlg_item_text(Hwnd dlg, int id, const std::string& text);
// Copies the text into buf (capacity bytes with the terminator; never half a character);
// returns the bytes copied.
int get_dlg_item_text(Hwnd dlg, int id, char* buf, int capacity);
std::string get_dlg_item_text(Hwnd dlg, int id);
// Sets a check box's or radio button's state (BST_...).
bool check_dlg_button(Hwnd dlg, int id, int state);
// The state (BST_...) of a check box or radio button; 0 when there is none.
int is_dlg_button_checked(Hwnd dlg, int id);
// Checks button check and clears the other radio buttons with ids first..last.
bool check_radio_button(Hwnd dlg, int first, int last, int check);
Lresult send_dlg_item_message(Hwnd dlg, int id, std::uint32_t msg, Wparam wp, Lparam lp);
// Clicks the control id of dlg (act_click); false when there is none or it is disabled.
bool act_click_id(Hwnd dlg, int id);

}  // namespace pf
