#include "media/dlgi.h"

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/wnd.h"

namespace {

pf::Lresult send_combo(pf::Hwnd dlg, int id, std::uint32_t msg, pf::Wparam wp = 0, pf::Lparam lp = 0) {
    return pf::send_dlg_item_message(dlg, id, msg, wp, lp);
}

pf::Lparam text_param(const char* text) { return reinterpret_cast<pf::Lparam>(text ? text : ""); }

// The first entry that begins with the text, searched the combo box's own way from the
// entry after entry 0, wrapping to entry 0; CB_ERR when none.
pf::Lresult find_prefix(const char* text, pf::Hwnd dlg, int id) {
    return send_combo(dlg, id, pf::CB_FINDSTRING, 0, text_param(text));
}

}  // namespace

void dlgi_set_int(pf::Hwnd dlg, int id, std::int32_t value) { pf::set_dlg_item_int(dlg, id, value, true); }

std::int32_t dlgi_get_int(pf::Hwnd dlg, int id) { return pf::get_dlg_item_int(dlg, id, nullptr, true); }

void dlgi_set_text(pf::Hwnd dlg, int id, const char* text) { pf::set_dlg_item_text(dlg, id, text ? text : ""); }

int dlgi_get_text(pf::Hwnd dlg, int id, char* buffer, int capacity) {
    if (!buffer || capacity <= 0) return 0;
    return pf::get_dlg_item_text(dlg, id, buffer, capacity);
}

pf::Hwnd dlgi_item(pf::Hwnd dlg, int id) { return pf::get_dlg_item(dlg, id); }

void dlgi_set_check(pf::Hwnd dlg, int id, int flag) {
    pf::check_dlg_button(dlg, id, flag ? pf::BST_CHECKED : pf::BST_UNCHECKED);
}

int dlgi_is_checked(pf::Hwnd dlg, int id) { return pf::is_dlg_button_checked(dlg, id) == pf::BST_CHECKED ? 1 : 0; }

void dlgi_show(pf::Hwnd dlg, int id, int flag) { pf::show_window(pf::get_dlg_item(dlg, id), flag ? pf::SW_SHOW : pf::SW_HIDE); }

void dlgi_enable(pf::Hwnd dlg, int id, int flag) { pf::enable_window(pf::get_dlg_item(dlg, id), flag != 0); }

void dlgi_combo_add(pf::Hwnd dlg, int id, const char* text) { send_combo(dlg, id, pf::CB_ADDSTRING, 0, text_param(text)); }

int dlgi_combo_count(pf::Hwnd dlg, int id) {
    if (!pf::get_dlg_item(dlg, id)) return -1;
    return static_cast<int>(send_combo(dlg, id, pf::CB_GETCOUNT));
}

int dlgi_combo_has(const char* text, pf::Hwnd dlg, int id) { return find_prefix(text, dlg, id) != pf::CB_ERR ? 1 : 0; }

int dlgi_combo_select_text(const char* text, pf::Hwnd dlg, int id) {
    const pf::Lresult found = find_prefix(text, dlg, id);
    if (found == pf::CB_ERR) return 0;
    send_combo(dlg, id, pf::CB_SETCURSEL, static_cast<pf::Wparam>(found));
    return 1;
}

void dlgi_combo_select(pf::Hwnd dlg, int id, int index) {
    send_combo(dlg, id, pf::CB_SETCURSEL, static_cast<pf::Wparam>(static_cast<std::intptr_t>(index)));
}

void dlgi_combo_select_last(pf::Hwnd dlg, int id) {
    dlgi_combo_select(dlg, id, static_cast<int>(send_combo(dlg, id, pf::CB_GETCOUNT)) - 1);
}

void dlgi_combo_delete(pf::Hwnd dlg, int id, int index) {
    send_combo(dlg, id, pf::CB_DELETESTRING, static_cast<pf::Wparam>(static_cast<std::intptr_t>(index)));
}

int dlgi_combo_get_sel(pf::Hwnd dlg, int id) { return static_cast<int>(send_combo(dlg, id, pf::CB_GETCURSEL)); }

void dlgi_combo_delete_sel(pf::Hwnd dlg, int id) {
    const int sel = dlgi_combo_get_sel(dlg, id);
    if (sel >= 0) dlgi_combo_delete(dlg, id, sel);
}

void dlgi_combo_reset(pf::Hwnd dlg, int id) { send_combo(dlg, id, pf::CB_RESETCONTENT); }

int dlgi_combo_get_text(pf::Hwnd dlg, int id, int index, char* buffer, int capacity) {
    if (!buffer || capacity <= 0) return -1;
    buffer[0] = 0;
    // The entry's length is asked first so that a long entry never runs past the buffer.
    const auto wp = static_cast<pf::Wparam>(static_cast<std::intptr_t>(index));
    const pf::Lresult length = send_combo(dlg, id, pf::CB_GETLBTEXTLEN, wp);
    if (length == pf::CB_ERR || length < 0 || length >= capacity) return -1;
    const pf::Lresult copied = send_combo(dlg, id, pf::CB_GETLBTEXT, wp, reinterpret_cast<pf::Lparam>(buffer));
    return copied == pf::CB_ERR ? -1 : static_cast<int>(copied);
}
