// Private to the controls: their window procedures and shared helpers.
#pragma once
#include "platform/ctl.h"
#include "platform/wnd_internal.h"

namespace pf {

Lresult ctl_static_proc(Hwnd, std::uint32_t, Wparam, Lparam);
Lresult ctl_button_proc(Hwnd, std::uint32_t, Wparam, Lparam);
Lresult ctl_edit_proc(Hwnd, std::uint32_t, Wparam, Lparam);
Lresult ctl_list_proc(Hwnd, std::uint32_t, Wparam, Lparam);
Lresult ctl_combo_proc(Hwnd, std::uint32_t, Wparam, Lparam);
Lresult ctl_scroll_proc(Hwnd, std::uint32_t, Wparam, Lparam);
Lresult ctl_slider_proc(Hwnd, std::uint32_t, Wparam, Lparam);
Lresult ctl_updown_proc(Hwnd, std::uint32_t, Wparam, Lparam);
Lresult ctl_status_proc(Hwnd, std::uint32_t, Wparam, Lparam);
Lresult ctl_toolbar_proc(Hwnd, std::uint32_t, Wparam, Lparam);

// The state of a control, made on first use (the window must exist).
ControlState& ctl_ensure(Hwnd hwnd);
// True when a person could act on the control: it exists, is enabled and shown.
bool ctl_can_act(Hwnd h);
// Edit-line operations shared by edits and the edit line of combo boxes. Each works on
// the window's text and the state's selection; false when nothing changed.
bool edit_insert(Hwnd h, ControlState& c, const std::string& typed, bool check_digits);
void edit_set_text_cut(Hwnd h, ControlState& c, const std::string& text);
// A key on an edit line: the caret keys (with Shift the selection, with Ctrl by words)
// and Delete. False when the key is none of them.
bool edit_key(Hwnd h, ControlState& c, std::uint32_t vk);
// Finds the first line that begins with text (exact: equals it), without regard to case,
// from the line after start, wrapping to line 0; -1 when none.
int list_find(const ControlState& c, int start, const std::string& text, bool exact);

}  // namespace pf
