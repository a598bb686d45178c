#include "platform/dlg.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "platform/ctl.h"
#include "platform/wnd.h"
#include "platform/wnd_internal.h"

namespace pf {
namespace {

struct DialogRec {
    DlgProc proc = nullptr;
    std::intptr_t result = 0;
    bool ended = false;
    bool modal = false;
    int def_id = IDOK;
    Hwnd saved_focus = kNoWindow;
    int font_size = 0;
    std::string font_face;
};

std::unordered_map<Hwnd, DialogRec>& dialogs() {
    static std::unordered_map<Hwnd, DialogRec> d;
    return d;
}

}  // namespace

void dlg_forget_all() { dialogs().clear(); }

namespace {

DialogRec* find_dialog(Hwnd h) {
    auto it = dialogs().find(h);
    return it == dialogs().end() ? nullptr : &it->second;
}

bool is_inside(Hwnd h, Hwnd ancestor) {
    while (h) {
        if (h == ancestor) return true;
        h = get_parent(h);
    }
    return false;
}

Hwnd first_tab_control(Hwnd dlg) {
    Hwnd fallback = kNoWindow;
    for (Hwnd c : get_children(dlg)) {
        if (!is_window_visible(c) || !is_window_enabled(c)) continue;
        if (get_style(c) & WS_TABSTOP) return c;
        CtlKind k = ctl_kind(c);
        if (!fallback && k != CtlKind::static_text && k != CtlKind::group_box && k != CtlKind::picture) fallback = c;
    }
    return fallback;
}

Hwnd next_tab_control(Hwnd dlg, Hwnd from, bool backwards) {
    std::vector<Hwnd> tabs;
    for (Hwnd c : get_children(dlg))
        if (is_window_visible(c) && is_window_enabled(c) && (get_style(c) & WS_TABSTOP)) tabs.push_back(c);
    if (tabs.empty()) return kNoWindow;
    auto it = std::find(tabs.begin(), tabs.end(), from);
    if (it == tabs.end()) return tabs.front();
    std::ptrdiff_t i = it - tabs.begin();
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(tabs.size());
    return tabs[static_cast<std::size_t>(((backwards ? i - 1 : i + 1) % n + n) % n)];
}

// The dialog moves the focus to a control, as by Tab or when it opens: an edit line
// then has its whole text selected, so that typing replaces it.
void focus_control(Hwnd c) {
    set_focus(c);
    if (!is_window(c) || get_focus() != c) return;
    const CtlKind k = ctl_kind(c);
    if (k == CtlKind::edit) send_message(c, EM_SETSEL, 0, -1);
    if (k == CtlKind::combo_box && (get_style(c) & CBS_TYPEMASK) != CBS_DROPDOWNLIST)
        send_message(c, CB_SETEDITSEL, 0, make_lparam(0, -1));
}

// Where the focus goes when the dialog gets it back: the control that had it (as it was),
// else the first control (its text selected).
void restore_focus(const DialogRec* d, Hwnd dlg) {
    if (d && is_window(d->saved_focus) && is_inside(d->saved_focus, dlg)) set_focus(d->saved_focus);
    else if (Hwnd first = first_tab_control(dlg)) focus_control(first);
}

void press_command(Hwnd dlg, int id) {
    Hwnd ctl = get_dlg_item(dlg, id);
    if (ctl && !is_window_enabled(ctl)) {
        message_beep(0xFFFFFFFFu);
        return;
    }
    send_message(dlg, WM_COMMAND, make_wparam(static_cast<std::uint32_t>(id), BN_CLICKED), static_cast<Lparam>(ctl));
}

Lresult default_dialog(Hwnd h, std::uint32_t msg, Wparam wp, Lparam lp) {
    DialogRec* d = find_dialog(h);
    switch (msg) {
    case WM_CLOSE:
        // The close box is the cancel button; the procedure decides what that does.
        press_command(h, IDCANCEL);
        return 0;
    case WM_SETFOCUS:
        restore_focus(d, h);
        return 0;
    case WM_ACTIVATE:
        if (!d) return 0;
        if (wp == WA_INACTIVE) {
            if (is_inside(get_focus(), h)) d->saved_focus = get_focus();
        } else if (!is_inside(get_focus(), h) || get_focus() == h) {
            restore_focus(d, h);
        }
        return 0;
    case DM_GETDEFID:
        return d ? static_cast<Lresult>(make_lparam(d->def_id, DC_HASDEFID) & 0xFFFFFFFF) : 0;
    case DM_SETDEFID:
        if (d) d->def_id = static_cast<int>(wp);
        return 1;
    default:
        return def_window_proc(h, msg, wp, lp);
    }
}

Lresult dialog_window_proc(Hwnd h, std::uint32_t msg, Wparam wp, Lparam lp) {
    DialogRec* d = find_dialog(h);
    if (!d) return default_dialog(h, msg, wp, lp);
    DlgProc proc = d->proc;
    std::intptr_t r = proc ? proc(h, msg, wp, lp) : 0;
    if (msg == WM_DESTROY) {
        DialogRec* still = find_dialog(h);
        if (still && !still->modal) dialogs().erase(h);
        return 0;
    }
    if (msg == WM_INITDIALOG || r) return r;
    if (!is_window(h)) return 0;  // the procedure destroyed its dialog
    return default_dialog(h, msg, wp, lp);
}

void ensure_dialog_class() {
    if (!class_exists(kClassDialog)) register_class(WndClass{kClassDialog, &dialog_window_proc, 0, 0});
}

const char* class_for(const std::string& kind) {
    if (kind == "static" || kind == "picture") return kClassStatic;
    if (kind == "edit") return kClassEdit;
    if (kind == "listbox") return kClassListBox;
    if (kind == "combo") return kClassComboBox;
    if (kind == "scrollbar") return kClassScrollBar;
    if (kind == "slider") return kClassSlider;
    if (kind == "updown") return kClassUpDown;
    return kClassButton;
}

bool make_controls(Hwnd dlg, const DialogTemplate& t) {
    DialogRec* d = find_dialog(dlg);
    for (const CtlTemplate& c : t.controls) {
        Rect r = res_to_pixels(t, c.rect);
        Hwnd h = kNoWindow;
        if (c.kind == "status") {
            h = create_status_bar(dlg, c.style, c.text, c.id);
        } else if (c.kind == "toolbar") {
            const ToolbarTemplate* tb = res_toolbar(c.toolbar);
            if (!tb) return false;
            h = create_toolbar(dlg, c.style, c.id, tb->bitmap, tb->buttons, tb->image_w, tb->image_h);
        } else {
            h = create_window(c.ex_style, class_for(c.kind), c.text, c.style, r, dlg, c.id);
        }
        if (!h) return false;
        if (c.limit >= 0) send_message(h, c.kind == "combo" ? CB_LIMITTEXT : EM_LIMITTEXT, static_cast<Wparam>(c.limit), 0);
        if (c.bitmap) send_message(h, 0x0172 /* STM_SETIMAGE */, 0, c.bitmap);
        if (d && c.kind == "defbutton") d->def_id = c.id;
    }
    for (const CtlTemplate& c : t.controls)
        if (c.kind == "updown" && c.buddy)
            send_message(get_dlg_item(dlg, c.id), UDM_SETBUDDY, static_cast<Wparam>(get_dlg_item(dlg, c.buddy)), 0);
    return true;
}

Hwnd build_dialog(const DialogTemplate& t, Hwnd parent, bool child, DlgProc proc, Lparam init_param, bool modal) {
    ensure_dialog_class();
    std::uint32_t style = t.style;
    if (child) style = (style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU)) | WS_CHILD;
    const Rect client = res_to_pixels(t, Rect{0, 0, t.width, t.height});
    const Rect f = frame_metrics(style, t.ex_style, false, !child);
    const int ww = client.width() + f.left + f.right, wh = client.height() + f.top + f.bottom;
    Point at{0, 0};
    if (t.has_pos) {
        Rect p = res_to_pixels(t, Rect{t.x, t.y, t.x, t.y});
        at = {p.left, p.top};
    } else if (!child) {
        Point s = screen_size();
        at = {std::max((s.x - ww) / 2, 0), std::max((s.y - wh) / 2, 0)};
    }
    Hwnd h = create_window(t.ex_style, kClassDialog, t.caption, style & ~WS_VISIBLE, Rect{at.x, at.y, at.x + ww, at.y + wh},
                           parent, 0);
    if (!h) return kNoWindow;
    DialogRec rec;
    rec.proc = proc;
    rec.modal = modal;
    rec.font_size = t.font_size;
    rec.font_face = t.font_face;
    dialogs()[h] = rec;
    if (!make_controls(h, t)) {
        if (DialogRec* d = find_dialog(h)) d->modal = false;
        destroy_window(h);
        dialogs().erase(h);
        return kNoWindow;
    }
    Hwnd first = first_tab_control(h);
    std::intptr_t focus_first = send_message(h, WM_INITDIALOG, static_cast<Wparam>(first), init_param);
    if (!is_window(h)) return kNoWindow;  // the procedure ended it during its set-up
    DialogRec* d = find_dialog(h);
    if (d && d->ended && !modal) return kNoWindow;
    if (modal || (t.style & WS_VISIBLE) || child) show_window(h, child ? SW_SHOWNA : SW_SHOW);
    if (focus_first && first && is_window(first)) focus_control(first);
    return h;
}

std::intptr_t run_modal(Hwnd h) {
    Hwnd owner = get_owner(h);
    const bool owner_was_enabled = owner && is_window_enabled(owner);
    if (owner_was_enabled) enable_window(owner, false);
    std::intptr_t result = 0;
    while (true) {
        DialogRec* d = find_dialog(h);
        if (!d || d->ended || !is_window(h)) break;
        Msg m;
        if (!get_message(&m)) {
            post_quit(static_cast<int>(m.wparam));  // the outer loops end too
            break;
        }
        if (!is_dialog_message(h, m)) {
            translate_message(m);
            dispatch_message(m);
        }
    }
    if (DialogRec* d = find_dialog(h); d && d->ended) result = d->result;
    if (owner_was_enabled && is_window(owner)) enable_window(owner, true);
    if (is_window(h)) destroy_window(h);
    dialogs().erase(h);
    if (owner && is_window(owner) && get_active_window() == kNoWindow) set_active_window(owner);
    return result;
}

}  // namespace

std::intptr_t dialog_box_from(const DialogTemplate& t, Hwnd owner, DlgProc proc, Lparam init_param) {
    Hwnd h = build_dialog(t, owner, false, proc, init_param, true);
    if (!h) {
        // The procedure may have ended the dialog inside WM_INITDIALOG; that is no failure.
        return -1;
    }
    return run_modal(h);
}

std::intptr_t dialog_box(int template_id, Hwnd owner, DlgProc proc, Lparam init_param) {
    const DialogTemplate* t = res_dialog(template_id);
    if (!t) return -1;
    return dialog_box_from(*t, owner, proc, init_param);
}

Hwnd create_dialog_from(const DialogTemplate& t, Hwnd owner, DlgProc proc, Lparam init_param) {
    return build_dialog(t, owner, false, proc, init_param, false);
}

Hwnd create_dialog(int template_id, Hwnd owner, DlgProc proc, Lparam init_param) {
    const DialogTemplate* t = res_dialog(template_id);
    return t ? create_dialog_from(*t, owner, proc, init_param) : kNoWindow;
}

Hwnd create_child_dialog(const DialogTemplate& t, Hwnd parent, DlgProc proc, Lparam init_param) {
    if (!is_window(parent)) return kNoWindow;
    return build_dialog(t, parent, true, proc, init_param, false);
}

bool end_dialog(Hwnd dlg, std::intptr_t result) {
    DialogRec* d = find_dialog(dlg);
    if (!d) return false;
    d->result = result;
    d->ended = true;
    if (d->modal) {
        post_message(dlg, WM_NULL, 0, 0);  // wakes the loop should it be waiting
    } else {
        destroy_window(dlg);
    }
    return true;
}

bool dialog_is_modal(Hwnd dlg) {
    DialogRec* d = find_dialog(dlg);
    return d && d->modal && !d->ended;
}

bool is_dialog_message(Hwnd dlg, const Msg& m) {
    if (!find_dialog(dlg) || !m.hwnd || !is_inside(m.hwnd, dlg)) return false;
    Hwnd focus = get_focus();
    const bool edit_wants_return =
        ctl_kind(focus) == CtlKind::edit && (get_style(focus) & ES_MULTILINE) && (get_style(focus) & ES_WANTRETURN);
    // An open drop-down list takes Enter (its choice) and Esc (closing it) itself.
    const bool list_open = ctl_kind(focus) == CtlKind::combo_box && combo_dropped(focus);
    const bool list_key = list_open && (m.wparam == VK_RETURN || m.wparam == VK_ESCAPE);
    if (m.message == WM_KEYDOWN && !list_key) {
        switch (m.wparam) {
        case VK_RETURN:
            if (edit_wants_return) break;
            if (ctl_kind(focus) == CtlKind::push_button && is_inside(focus, dlg)) {
                press_command(dlg, get_control_id(focus));
            } else {
                Lresult def = send_message(dlg, DM_GETDEFID, 0, 0);
                press_command(dlg, hiword(static_cast<std::uintptr_t>(def)) == DC_HASDEFID ? loword(static_cast<std::uintptr_t>(def)) : IDOK);
            }
            return true;
        case VK_ESCAPE:
            press_command(dlg, IDCANCEL);
            return true;
        case VK_TAB:
            if (Hwnd next = next_tab_control(dlg, focus, wm().keys[VK_SHIFT])) focus_control(next);
            return true;
        default:
            break;
        }
    }
    if (m.message == WM_CHAR && (m.wparam == '\t' || m.wparam == 27 || (m.wparam == '\r' && !edit_wants_return)))
        return true;
    translate_message(m);
    dispatch_message(m);
    return true;
}

int dialog_font_size(Hwnd dlg) {
    DialogRec* d = find_dialog(dlg);
    return d ? d->font_size : 0;
}

std::string dialog_font_face(Hwnd dlg) {
    DialogRec* d = find_dialog(dlg);
    return d ? d->font_face : std::string{};
}

// ---- controls by id ---------------------------------------------------------------
Hwnd get_dlg_item(Hwnd dlg, int id) { return get_child_by_id(dlg, id); }

bool set_dlg_item_int(Hwnd dlg, int id, int value, bool is_signed) {
    std::string t = is_signed ? std::to_string(value) : std::to_string(static_cast<unsigned>(value));
    return set_dlg_item_text(dlg, id, t);
}

int get_dlg_item_int(Hwnd dlg, int id, bool* ok, bool is_signed) {
    if (ok) *ok = false;
    Hwnd h = get_dlg_item(dlg, id);
    if (!h) return 0;
    std::string t = get_window_text(h);
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    bool negative = false;
    if (is_signed && i < t.size() && t[i] == '-') {
        negative = true;
        ++i;
    }
    const std::size_t digits_from = i;
    long long v = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        v = v * 10 + (t[i] - '0');
        if (v > 0xFFFFFFFFLL) return 0;
        ++i;
    }
    if (i == digits_from) return 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    if (i != t.size()) return 0;
    if (negative) v = -v;
    if (is_signed ? (v < INT_MIN || v > INT_MAX) : v > 0xFFFFFFFFLL) return 0;
    if (ok) *ok = true;
    return static_cast<int>(static_cast<std::int64_t>(v));
}

bool set_dlg_item_text(Hwnd dlg, int id, const std::string& text) {
    Hwnd h = get_dlg_item(dlg, id);
    return h && set_window_text(h, text);
}

int get_dlg_item_text(Hwnd dlg, int id, char* buf, int capacity) {
    Hwnd h = get_dlg_item(dlg, id);
    if (!h) {
        if (buf && capacity > 0) buf[0] = 0;
        return 0;
    }
    return get_window_text(h, buf, capacity);
}

std::string get_dlg_item_text(Hwnd dlg, int id) {
    Hwnd h = get_dlg_item(dlg, id);
    return h ? get_window_text(h) : std::string{};
}

bool check_dlg_button(Hwnd dlg, int id, int state) {
    Hwnd h = get_dlg_item(dlg, id);
    if (!h) return false;
    send_message(h, BM_SETCHECK, static_cast<Wparam>(state), 0);
    return true;
}

int is_dlg_button_checked(Hwnd dlg, int id) {
    Hwnd h = get_dlg_item(dlg, id);
    return h ? static_cast<int>(send_message(h, BM_GETCHECK, 0, 0)) : 0;
}

bool check_radio_button(Hwnd dlg, int first, int last, int check) {
    bool any = false;
    for (Hwnd c : get_children(dlg)) {
        int id = get_control_id(c);
        if (id < first || id > last || ctl_kind(c) != CtlKind::radio_button) continue;
        send_message(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
        any = true;
    }
    return any;
}

Lresult send_dlg_item_message(Hwnd dlg, int id, std::uint32_t msg, Wparam wp, Lparam lp) {
    Hwnd h = get_dlg_item(dlg, id);
    return h ? send_message(h, msg, wp, lp) : 0;
}

bool act_click_id(Hwnd dlg, int id) {
    Hwnd h = get_dlg_item(dlg, id);
    return h && act_click(h);
}

}  // namespace pf
