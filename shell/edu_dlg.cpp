// Dialog-control, menu, cursor and rectangle wrappers.
#include <string>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/menu.h"
#include "platform/wnd.h"
#include "shell/edu.h"

namespace {
int current_cursor = 0;     // the cursor in force (0 the arrow)
int remembered_cursor = 0;  // the one before the last edu_set_cursor
}  // namespace

void edu_check_dlg(pf::Hwnd dlg, int button, int flag) {
    pf::check_dlg_button(dlg, button, flag ? pf::BST_CHECKED : pf::BST_UNCHECKED);
}

int edu_is_dlg_checked(pf::Hwnd dlg, int button) {
    return pf::is_dlg_button_checked(dlg, button) == pf::BST_CHECKED ? 1 : 0;
}

void edu_set_dlg_int(pf::Hwnd dlg, int item, int value) { pf::set_dlg_item_int(dlg, item, value, true); }

int edu_get_dlg_int(pf::Hwnd dlg, int item) { return pf::get_dlg_item_int(dlg, item, nullptr, true); }

void edu_set_dlg_text(pf::Hwnd dlg, int item, const char* text) {
    pf::set_dlg_item_text(dlg, item, text ? text : "");
}

int edu_get_dlg_text(pf::Hwnd dlg, int item, char* buffer, int max_chars) {
    if (!buffer || max_chars <= 0) return 0;
    return pf::get_dlg_item_text(dlg, item, buffer, max_chars);
}

int edu_add_combo(pf::Hwnd dlg, int item, const char* text) {
    return static_cast<int>(
        pf::send_dlg_item_message(dlg, item, pf::CB_ADDSTRING, 0, reinterpret_cast<pf::Lparam>(text ? text : "")));
}

int edu_get_combo_sel(pf::Hwnd dlg, int item) {
    return static_cast<int>(pf::send_dlg_item_message(dlg, item, pf::CB_GETCURSEL, 0, 0));
}

int edu_set_combo_sel(pf::Hwnd dlg, int item, int index) {
    return static_cast<int>(
        pf::send_dlg_item_message(dlg, item, pf::CB_SETCURSEL, static_cast<pf::Wparam>(index), 0));
}

void edu_enable_dlg_item(pf::Hwnd dlg, int item, int flag) { pf::enable_window(pf::get_dlg_item(dlg, item), flag != 0); }

int edu_enable_menu_item(pf::Hwnd window, int command, int flag) {
    return pf::enable_menu_item(pf::get_menu(window), static_cast<std::uint32_t>(command),
                                pf::MF_BYCOMMAND | (flag ? pf::MF_ENABLED : pf::MF_GRAYED));
}

int edu_check_menu(pf::Hwnd window, int command) {
    return pf::check_menu_item(pf::get_menu(window), static_cast<std::uint32_t>(command),
                               pf::MF_BYCOMMAND | pf::MF_CHECKED);
}

int edu_uncheck_menu(pf::Hwnd window, int command) {
    return pf::check_menu_item(pf::get_menu(window), static_cast<std::uint32_t>(command),
                               pf::MF_BYCOMMAND | pf::MF_UNCHECKED);
}

void edu_send_paint(pf::Hwnd window) { pf::send_message(window, pf::WM_PAINT, 100, 0); }

void edu_size_with(pf::Hwnd companion, pf::Wparam size_type) {
    if (!companion || !pf::is_window(companion)) return;
    if (size_type == pf::SIZE_MINIMIZED && !pf::is_iconic(companion)) pf::show_window(companion, pf::SW_MINIMIZE);
    if (size_type == pf::SIZE_RESTORED && pf::is_iconic(companion)) pf::show_window(companion, pf::SW_RESTORE);
}

namespace {
// The pointer shape of a cursor id: 0 is the arrow.
int shape_of(int cursor_id) { return cursor_id ? cursor_id : pf::IDC_ARROW; }
}  // namespace

int edu_set_cursor(std::uintptr_t /*module*/, int cursor_id) {
    remembered_cursor = current_cursor;
    current_cursor = cursor_id;
    pf::set_cursor_shape(shape_of(cursor_id));
    return remembered_cursor;
}

void edu_restore_cursor(int cursor_id) {
    current_cursor = cursor_id ? cursor_id : remembered_cursor;
    pf::set_cursor_shape(shape_of(current_cursor));
}

int edu_current_cursor() { return current_cursor; }

pf::Rect* edu_set_rect(pf::Rect* r, int left, int top, int right, int bottom) {
    *r = pf::Rect{left, top, right, bottom};
    return r;
}

pf::Rect* edu_copy_rect(pf::Rect* dst, const pf::Rect* src) {
    *dst = *src;
    return dst;
}

void edu_clear_rect(pf::Rect* r) { *r = pf::Rect{}; }

int edu_rects_overlap(const pf::Rect* a, const pf::Rect* b) {
    return (a->right >= b->left && a->bottom >= b->top && b->right >= a->left && b->bottom >= a->top) ? 1 : 0;
}

int edu_box_has_point(int left, int top, int right, int bottom, int x, int y) {
    return (left <= x && x <= right && top <= y && y <= bottom) ? 1 : 0;
}

int edu_rect_has_point(const pf::Rect* r, int x, int y) {
    return edu_box_has_point(r->left, r->top, r->right, r->bottom, x, y);
}

int edu_rect_contains(const pf::Rect* outer, const pf::Rect* inner) {
    return (edu_rect_has_point(outer, inner->left, inner->top) && edu_rect_has_point(outer, inner->right, inner->bottom))
               ? 1
               : 0;
}
