// List boxes and combo boxes (drop-down list, drop-down with an edit line, simple).
//
// The rules callers rely on: find-string matches the first line that begins with the
// text, letters compared without regard to case (CP949-aware), searching from the line
// after the start and wrapping to line 0; a selection of -1 (or past the end) clears it;
// deleting the selected line leaves nothing selected, deleting a line above it moves the
// selection up with its line; inserting above it moves it down.
#include <algorithm>
#include <cstring>

#include "platform/ctl_internal.h"
#include "platform/restpl.h"

namespace pf {
namespace {

int count_of(const ControlState& c) { return static_cast<int>(c.items.size()); }

int add_line(Hwnd h, ControlState& c, const std::string& text, bool sorted) {
    int at = count_of(c);
    if (sorted) {
        auto it = std::upper_bound(c.items.begin(), c.items.end(), text,
                                   [](const std::string& t, const ListEntry& e) { return wmi_casecmp(t, e.text) < 0; });
        at = static_cast<int>(it - c.items.begin());
    }
    c.items.insert(c.items.begin() + at, ListEntry{text, 0, false});
    if (c.cur_sel >= at) ++c.cur_sel;
    invalidate_window(h);
    return at;
}

int insert_line(Hwnd h, ControlState& c, int index, const std::string& text) {
    if (index == -1) index = count_of(c);
    if (index < 0 || index > count_of(c)) return LB_ERR;
    c.items.insert(c.items.begin() + index, ListEntry{text, 0, false});
    if (c.cur_sel >= index) ++c.cur_sel;
    invalidate_window(h);
    return index;
}

int delete_line(Hwnd h, ControlState& c, int index) {
    if (index < 0 || index >= count_of(c)) return LB_ERR;
    c.items.erase(c.items.begin() + index);
    if (c.cur_sel == index)
        c.cur_sel = -1;
    else if (c.cur_sel > index)
        --c.cur_sel;
    c.top_index = std::clamp(c.top_index, 0, std::max(count_of(c) - 1, 0));
    invalidate_window(h);
    return count_of(c);
}

void reset_lines(Hwnd h, ControlState& c) {
    c.items.clear();
    c.cur_sel = -1;
    c.top_index = 0;
    invalidate_window(h);
}

// Sets the single selection; -1 or a line past the end clears it and answers LB_ERR.
int set_cur(Hwnd h, ControlState& c, int index) {
    for (auto& e : c.items) e.selected = false;
    invalidate_window(h);
    if (index < 0 || index >= count_of(c)) {
        c.cur_sel = -1;
        return LB_ERR;
    }
    c.cur_sel = index;
    c.items[static_cast<std::size_t>(index)].selected = true;
    if (index < c.top_index) c.top_index = index;
    return index;
}

// Copies a line into a caller's buffer that, as callers of the system assume, holds it
// whole (they ask for the length first).
Lresult copy_line(const ControlState& c, int index, Lparam buf) {
    if (index < 0 || index >= count_of(c) || !buf) return LB_ERR;
    const std::string& t = c.items[static_cast<std::size_t>(index)].text;
    std::memcpy(reinterpret_cast<char*>(buf), t.c_str(), t.size() + 1);
    return static_cast<Lresult>(t.size());
}

const char* text_arg(Lparam lp) { return lp ? reinterpret_cast<const char*>(lp) : ""; }

bool multi_select(Hwnd h) { return (get_style(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

int combo_type(Hwnd h) { return static_cast<int>(get_style(h) & CBS_TYPEMASK); }

// The combo's shown text follows its selection.
void combo_show_selection(Hwnd h, ControlState& c) {
    WindowRec* w = wnd_find(h);
    if (!w) return;
    w->text = c.cur_sel >= 0 ? c.items[static_cast<std::size_t>(c.cur_sel)].text : std::string{};
    c.sel_start = 0;
    c.sel_end = static_cast<int>(w->text.size());
}

int hit_line(Hwnd h, const ControlState& c, Lparam lp) {
    (void)h;
    int y = lparam_y(lp);
    if (y < 0) return -1;
    int idx = c.top_index + y / kListItemHeight;
    return idx < count_of(c) ? idx : -1;
}

// The line a key moves to from line at among n lines; -1 when the key moves nothing.
int line_key_target(std::uint32_t vk, int at, int n, bool list_keys) {
    if (n <= 0) return -1;
    switch (vk) {
    case VK_UP: return std::max(at - 1, 0);
    case VK_DOWN: return at < 0 ? 0 : std::min(at + 1, n - 1);
    case VK_LEFT: return list_keys ? std::max(at - 1, 0) : -1;
    case VK_RIGHT: return list_keys ? (at < 0 ? 0 : std::min(at + 1, n - 1)) : -1;
    case VK_HOME: return list_keys ? 0 : -1;
    case VK_END: return list_keys ? n - 1 : -1;
    default: return -1;
    }
}

// The open list ends by a key: the hot line is picked (Enter, F4, Alt with an arrow), or,
// with Esc, nothing is.
void close_list_by_key(Hwnd h, const ControlState& c, bool pick) {
    if (pick && c.hot >= 0 && c.hot < count_of(c)) {
        act_pick(h, c.hot);
        return;
    }
    if (!pick) ctl_notify(h, CBN_SELENDCANCEL);
    act_drop(h, false);
}

// Keys on a combo box, as desktop combo boxes take them. Closed, Up and Down pick the line
// before or after (a drop-down list also takes Left, Right, Home and End), and Alt with an
// arrow or F4 opens the list. Open, the keys move the hot line, and Enter picks it. True
// when the key was the combo's own; an edit line takes the rest.
bool combo_key(Hwnd h, ControlState& c, std::uint32_t vk, bool alt) {
    const int type = combo_type(h);
    const bool has_list = type != CBS_SIMPLE;
    const bool list_keys = type == CBS_DROPDOWNLIST;
    if (has_list && (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP)))) {
        if (c.dropped) close_list_by_key(h, c, true);
        else act_drop(h, true);
        return true;
    }
    if (has_list && c.dropped) {
        if (vk == VK_RETURN || vk == VK_ESCAPE) {
            close_list_by_key(h, c, vk == VK_RETURN);
            return true;
        }
        const int to = line_key_target(vk, c.hot, count_of(c), list_keys);
        if (to < 0) return false;
        c.hot = to;
        if (to < c.top_index) c.top_index = to;
        invalidate_window(h);
        return true;
    }
    if (alt) return false;
    const int to = line_key_target(vk, c.cur_sel, count_of(c), list_keys);
    if (to < 0) return false;
    if (to != c.cur_sel) act_pick(h, to);
    return true;
}

}  // namespace

int list_find(const ControlState& c, int start, const std::string& text, bool exact) {
    const int n = count_of(c);
    if (n == 0) return -1;
    int from = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        int i = (from + k) % n;
        const std::string& t = c.items[static_cast<std::size_t>(i)].text;
        if (exact ? wmi_casecmp(t, text) == 0 : wmi_casecmp_prefix(t, text) == 0) return i;
    }
    return -1;
}

Lresult ctl_list_proc(Hwnd h, std::uint32_t msg, Wparam wp, Lparam lp) {
    if (msg == WM_CREATE) {
        ctl_ensure(h);
        return 0;
    }
    ControlState* cp = ctl_state(h);
    if (!cp) return def_window_proc(h, msg, wp, lp);
    ControlState& c = *cp;
    const int index = static_cast<int>(static_cast<std::intptr_t>(wp));
    switch (msg) {
    case LB_ADDSTRING: return add_line(h, c, text_arg(lp), (get_style(h) & LBS_SORT) != 0);
    case LB_INSERTSTRING: return insert_line(h, c, index, text_arg(lp));
    case LB_DELETESTRING: return delete_line(h, c, index);
    case LB_RESETCONTENT: reset_lines(h, c); return 0;
    case LB_GETCOUNT: return count_of(c);
    case LB_SETCURSEL: return set_cur(h, c, index);
    case LB_GETCURSEL: return c.cur_sel;
    case LB_GETTEXT: return copy_line(c, index, lp);
    case LB_GETTEXTLEN:
        return index < 0 || index >= count_of(c) ? LB_ERR : static_cast<Lresult>(c.items[static_cast<std::size_t>(index)].text.size());
    case LB_FINDSTRING: return list_find(c, index, text_arg(lp), false);
    case LB_FINDSTRINGEXACT: return list_find(c, index, text_arg(lp), true);
    case LB_SELECTSTRING: {
        int found = list_find(c, index, text_arg(lp), false);
        if (found >= 0) set_cur(h, c, found);
        return found;
    }
    case LB_SETITEMDATA:
        if (index < 0 || index >= count_of(c)) return LB_ERR;
        c.items[static_cast<std::size_t>(index)].data = lp;
        return 1;
    case LB_GETITEMDATA:
        return index < 0 || index >= count_of(c) ? LB_ERR : c.items[static_cast<std::size_t>(index)].data;
    case LB_SETSEL: {
        const int line = static_cast<int>(lp);
        if (line == -1) {
            for (auto& e : c.items) e.selected = wp != 0;
        } else {
            if (line < 0 || line >= count_of(c)) return LB_ERR;
            c.items[static_cast<std::size_t>(line)].selected = wp != 0;
            c.cur_sel = line;
        }
        invalidate_window(h);
        return 0;
    }
    case LB_GETSEL:
        return index < 0 || index >= count_of(c) ? LB_ERR : (c.items[static_cast<std::size_t>(index)].selected ? 1 : 0);
    case LB_GETSELCOUNT:
        return std::count_if(c.items.begin(), c.items.end(), [](const ListEntry& e) { return e.selected; });
    case LB_GETSELITEMS: {
        int* out = reinterpret_cast<int*>(lp);
        int n = 0;
        for (int i = 0; i < count_of(c) && n < index; ++i)
            if (c.items[static_cast<std::size_t>(i)].selected && out) out[n++] = i;
        return n;
    }
    case LB_GETTOPINDEX: return c.top_index;
    case LB_SETTOPINDEX:
        if (index < 0 || index >= std::max(count_of(c), 1)) return LB_ERR;
        c.top_index = index;
        invalidate_window(h);
        return 0;
    case WM_LBUTTONDOWN: {
        set_focus(h);
        int line = hit_line(h, c, lp);
        if (line >= 0) act_pick(h, line);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        int line = hit_line(h, c, lp);
        if (line >= 0) act_double_click(h, line);
        return 0;
    }
    case WM_SETFOCUS: ctl_notify(h, LBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: ctl_notify(h, LBN_KILLFOCUS); return 0;
    default: return def_window_proc(h, msg, wp, lp);
    }
}

Lresult ctl_combo_proc(Hwnd h, std::uint32_t msg, Wparam wp, Lparam lp) {
    if (msg == WM_CREATE) {
        ControlState& c = ctl_ensure(h);
        if (WindowRec* w = wnd_find(h)) {
            if (combo_type(h) == CBS_DROPDOWNLIST) w->text.clear();
            c.dropped = combo_type(h) == CBS_SIMPLE;  // a simple combo shows its list always
        }
        return 0;
    }
    ControlState* cp = ctl_state(h);
    if (!cp) return def_window_proc(h, msg, wp, lp);
    ControlState& c = *cp;
    const int index = static_cast<int>(static_cast<std::intptr_t>(wp));
    switch (msg) {
    case CB_ADDSTRING: return add_line(h, c, text_arg(lp), (get_style(h) & CBS_SORT) != 0);
    case CB_INSERTSTRING: return insert_line(h, c, index, text_arg(lp));
    case CB_DELETESTRING: {
        const bool was_selected = index == c.cur_sel;
        Lresult r = delete_line(h, c, index);
        if (r != CB_ERR && was_selected && combo_type(h) == CBS_DROPDOWNLIST) combo_show_selection(h, c);
        return r;
    }
    case CB_RESETCONTENT:
        reset_lines(h, c);
        if (WindowRec* w = wnd_find(h)) w->text.clear();
        return 0;
    case CB_GETCOUNT: return count_of(c);
    case CB_SETCURSEL: {
        Lresult r = set_cur(h, c, index);
        combo_show_selection(h, c);
        return r;
    }
    case CB_GETCURSEL: return c.cur_sel;
    case CB_GETLBTEXT: return copy_line(c, index, lp);
    case CB_GETLBTEXTLEN:
        return index < 0 || index >= count_of(c) ? CB_ERR : static_cast<Lresult>(c.items[static_cast<std::size_t>(index)].text.size());
    case CB_FINDSTRING: return list_find(c, index, text_arg(lp), false);
    case CB_FINDSTRINGEXACT: return list_find(c, index, text_arg(lp), true);
    case CB_SELECTSTRING: {
        int found = list_find(c, index, text_arg(lp), false);
        if (found >= 0) {
            set_cur(h, c, found);
            combo_show_selection(h, c);
        }
        return found;
    }
    case CB_SETITEMDATA:
        if (index < 0 || index >= count_of(c)) return CB_ERR;
        c.items[static_cast<std::size_t>(index)].data = lp;
        return 1;
    case CB_GETITEMDATA:
        return index < 0 || index >= count_of(c) ? CB_ERR : c.items[static_cast<std::size_t>(index)].data;
    case CB_LIMITTEXT:
        c.limit = wp == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<Wparam>(wp, 0x7FFFFFFE));
        return 1;
    case CB_GETEDITSEL:
        if (wp) *reinterpret_cast<std::uint32_t*>(wp) = static_cast<std::uint32_t>(c.sel_start);
        if (lp) *reinterpret_cast<std::uint32_t*>(lp) = static_cast<std::uint32_t>(c.sel_end);
        return static_cast<Lresult>(make_lparam(c.sel_start, c.sel_end) & 0xFFFFFFFF);
    case CB_SETEDITSEL: {
        const int len = static_cast<int>(get_window_text_length(h));
        int s = lparam_x(lp), e = lparam_y(lp);
        c.sel_start = s < 0 ? len : std::min(s, len);
        c.sel_end = e < 0 ? len : std::min(e, len);
        c.caret_at_start = c.sel_start > c.sel_end;
        if (c.caret_at_start) std::swap(c.sel_start, c.sel_end);
        return 1;
    }
    case CB_SHOWDROPDOWN:
        if (combo_type(h) != CBS_SIMPLE) c.dropped = wp != 0;
        return 1;
    case CB_GETDROPPEDSTATE: return c.dropped ? 1 : 0;
    case WM_SETTEXT: {
        const std::string text = text_arg(lp);
        if (combo_type(h) == CBS_DROPDOWNLIST) {
            int found = list_find(c, -1, text, false);
            if (found < 0) return CB_ERR;
            set_cur(h, c, found);
            combo_show_selection(h, c);
            return 1;
        }
        edit_set_text_cut(h, c, text);
        invalidate_window(h);
        return 1;
    }
    case WM_CHAR:
        if (combo_type(h) != CBS_DROPDOWNLIST) {
            if (c.pending_lead >= 0) {
                std::string two{static_cast<char>(c.pending_lead), static_cast<char>(wp & 0xFF)};
                c.pending_lead = -1;
                act_type(h, two);
            } else if (wmi_lead_byte(static_cast<unsigned char>(wp & 0xFF))) {
                c.pending_lead = static_cast<int>(wp & 0xFF);
            } else if (wp == 8) {
                act_type(h, "\b");
            } else if (wp >= 0x20) {
                act_type(h, std::string(1, static_cast<char>(wp & 0xFF)));
            }
        }
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const bool alt = msg == WM_SYSKEYDOWN;
        if (combo_key(h, c, static_cast<std::uint32_t>(wp), alt)) return 0;
        if (ControlState* still = ctl_state(h); still && !alt && combo_type(h) != CBS_DROPDOWNLIST)
            edit_key(h, *still, static_cast<std::uint32_t>(wp));
        return alt ? def_window_proc(h, msg, wp, lp) : 0;
    }
    case WM_LBUTTONDOWN:
        set_focus(h);
        if (combo_type(h) != CBS_SIMPLE) act_drop(h, !c.dropped);
        return 0;
    case WM_SETFOCUS: ctl_notify(h, CBN_SETFOCUS); return 0;
    case WM_KILLFOCUS:
        if (c.dropped && combo_type(h) != CBS_SIMPLE) act_drop(h, false);
        ctl_notify(h, CBN_KILLFOCUS);
        return 0;
    default: return def_window_proc(h, msg, wp, lp);
    }
}

bool act_pick(Hwnd h, int index) {
    if (!ctl_can_act(h)) return false;
    ControlState& c = ctl_ensure(h);
    if (index < 0 || index >= count_of(c)) return false;
    if (ctl_kind(h) == CtlKind::list_box) {
        if (multi_select(h)) {
            auto& e = c.items[static_cast<std::size_t>(index)];
            e.selected = !e.selected;
            c.cur_sel = index;
            invalidate_window(h);
        } else {
            set_cur(h, c, index);
        }
        ctl_notify(h, LBN_SELCHANGE);
        return true;
    }
    if (ctl_kind(h) != CtlKind::combo_box) return false;
    const bool was_dropped = c.dropped && combo_type(h) != CBS_SIMPLE;
    set_cur(h, c, index);
    combo_show_selection(h, c);
    if (was_dropped) {
        c.dropped = false;
        ctl_notify(h, CBN_SELENDOK);
        ctl_notify(h, CBN_CLOSEUP);
    }
    ctl_notify(h, CBN_SELCHANGE);
    return true;
}

bool act_double_click(Hwnd h, int index) {
    if (!act_pick(h, index)) return false;
    ctl_notify(h, ctl_kind(h) == CtlKind::list_box ? LBN_DBLCLK : CBN_DBLCLK);
    return true;
}

bool act_drop(Hwnd h, bool open) {
    if (!ctl_can_act(h) || ctl_kind(h) != CtlKind::combo_box || combo_type(h) == CBS_SIMPLE) return false;
    ControlState& c = ctl_ensure(h);
    if (c.dropped == open) return true;
    if (open) {
        c.hot = c.cur_sel;
        ctl_notify(h, CBN_DROPDOWN);
        if (ControlState* again = ctl_state(h)) {
            again->dropped = true;
            again->hot = std::clamp(again->cur_sel, -1, count_of(*again) - 1);  // the handler may refill it
        }
    } else {
        c.dropped = false;
        ctl_notify(h, CBN_CLOSEUP);
    }
    invalidate_window(h);
    return true;
}

}  // namespace pf
