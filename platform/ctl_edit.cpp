// Edits: single and multi line, read-only, numbers only, a text limit in CP949 bytes,
// the selection and its replacement. Also the edit line of combo boxes.
#include <algorithm>
#include <cstring>

#include "platform/ctl_internal.h"

namespace pf {
namespace {

constexpr std::uint32_t kVkBack = 0x08;

std::string& text_of(Hwnd h) { return wnd_find(h)->text; }

// The start of the character that holds byte pos (pos itself when it starts one).
int char_start_at_or_before(const std::string& t, int pos) {
    int i = 0, last = 0;
    while (i < pos && i < static_cast<int>(t.size())) {
        last = i;
        i += wmi_lead_byte(static_cast<unsigned char>(t[static_cast<std::size_t>(i)])) ? 2 : 1;
    }
    return i == pos ? pos : last;
}

int clamp_to_char(const std::string& t, int pos) {
    pos = std::clamp(pos, 0, static_cast<int>(t.size()));
    return char_start_at_or_before(t, pos);
}

void normalise_selection(const std::string& t, ControlState& c) {
    c.sel_start = clamp_to_char(t, c.sel_start);
    c.sel_end = clamp_to_char(t, c.sel_end);
    if (c.sel_start > c.sel_end) std::swap(c.sel_start, c.sel_end);
}

bool all_digits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

bool is_edit_line(Hwnd h) {
    CtlKind k = ctl_kind(h);
    if (k == CtlKind::edit) return true;
    return k == CtlKind::combo_box && (get_style(h) & CBS_TYPEMASK) != CBS_DROPDOWNLIST;
}

void notify_typed(Hwnd h) {
    if (ctl_kind(h) == CtlKind::combo_box) {
        ctl_notify(h, CBN_EDITUPDATE);
        ctl_notify(h, CBN_EDITCHANGE);
    } else {
        ctl_notify(h, EN_UPDATE);
        ctl_notify(h, EN_CHANGE);
    }
}

}  // namespace

void edit_set_text_cut(Hwnd h, ControlState& c, const std::string& text) {
    std::string& t = text_of(h);
    t = text.substr(0, wmi_cut(text, static_cast<std::size_t>(std::max(c.limit, 0))));
    c.sel_start = c.sel_end = 0;
    c.pending_lead = -1;
}

bool edit_insert(Hwnd h, ControlState& c, const std::string& typed, bool check_digits) {
    std::string& t = text_of(h);
    normalise_selection(t, c);
    if (typed == "\b") {
        if (c.sel_start == c.sel_end) {
            if (c.sel_start == 0) return false;
            c.sel_start = char_start_at_or_before(t, c.sel_start - 1);
        }
        t.erase(static_cast<std::size_t>(c.sel_start), static_cast<std::size_t>(c.sel_end - c.sel_start));
        c.sel_end = c.sel_start;
        return true;
    }
    if (check_digits && !all_digits(typed)) {
        message_beep(0xFFFFFFFFu);
        return false;
    }
    const int kept = static_cast<int>(t.size()) - (c.sel_end - c.sel_start);
    const int room = std::max(c.limit - kept, 0);
    const std::size_t n = wmi_cut(typed, static_cast<std::size_t>(room));
    const bool cut = n < typed.size();
    if (n == 0 && c.sel_start == c.sel_end) {
        if (cut && ctl_kind(h) == CtlKind::edit) ctl_notify(h, EN_MAXTEXT);
        return false;
    }
    t.replace(static_cast<std::size_t>(c.sel_start), static_cast<std::size_t>(c.sel_end - c.sel_start), typed, 0, n);
    c.sel_start = c.sel_end = c.sel_start + static_cast<int>(n);
    if (cut && ctl_kind(h) == CtlKind::edit) ctl_notify(h, EN_MAXTEXT);
    return true;
}

Lresult ctl_edit_proc(Hwnd h, std::uint32_t msg, Wparam wp, Lparam lp) {
    switch (msg) {
    case WM_CREATE: {
        ControlState& c = ctl_ensure(h);
        edit_set_text_cut(h, c, text_of(h));
        return 0;
    }
    case WM_SETTEXT: {
        ControlState& c = ctl_ensure(h);
        edit_set_text_cut(h, c, lp ? reinterpret_cast<const char*>(lp) : "");
        invalidate_window(h);
        ctl_notify(h, EN_CHANGE);  // at once, as callers that store every change expect
        return 1;
    }
    case EM_GETSEL: {
        ControlState& c = ctl_ensure(h);
        if (wp) *reinterpret_cast<std::uint32_t*>(wp) = static_cast<std::uint32_t>(c.sel_start);
        if (lp) *reinterpret_cast<std::uint32_t*>(lp) = static_cast<std::uint32_t>(c.sel_end);
        return static_cast<Lresult>(make_lparam(c.sel_start, c.sel_end) & 0xFFFFFFFF);
    }
    case EM_SETSEL: {
        ControlState& c = ctl_ensure(h);
        const std::string& t = text_of(h);
        const int start = static_cast<int>(static_cast<std::intptr_t>(wp));
        const int end = static_cast<int>(lp);
        if (start == -1) {
            c.sel_start = c.sel_end;  // no selection; the caret stays
        } else {
            c.sel_start = start;
            c.sel_end = end < 0 ? static_cast<int>(t.size()) : end;
        }
        normalise_selection(t, c);
        return 1;
    }
    case EM_REPLACESEL: {
        ControlState& c = ctl_ensure(h);
        if (edit_insert(h, c, lp ? reinterpret_cast<const char*>(lp) : "", false)) {
            invalidate_window(h);
            ctl_notify(h, EN_UPDATE);
            ctl_notify(h, EN_CHANGE);
        }
        return 0;
    }
    case EM_LIMITTEXT:
        ctl_ensure(h).limit = wp == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<Wparam>(wp, 0x7FFFFFFE));
        return 0;
    case EM_GETLIMITTEXT:
        return ctl_ensure(h).limit;
    case EM_SETREADONLY: {
        std::uint32_t s = get_style(h);
        set_style(h, wp ? (s | ES_READONLY) : (s & ~ES_READONLY));
        return 1;
    }
    case EM_GETLINECOUNT: {
        const std::string& t = text_of(h);
        return 1 + std::count(t.begin(), t.end(), '\n');
    }
    case WM_CHAR: {
        ControlState& c = ctl_ensure(h);
        const auto ch = static_cast<unsigned>(wp & 0xFF);
        if (c.pending_lead >= 0) {
            std::string two{static_cast<char>(c.pending_lead), static_cast<char>(ch)};
            c.pending_lead = -1;
            act_type(h, two);
            return 0;
        }
        if (wmi_lead_byte(static_cast<unsigned char>(ch))) {
            c.pending_lead = static_cast<int>(ch);  // wait for the trail byte
            return 0;
        }
        if (ch == kVkBack) {
            act_type(h, "\b");
        } else if (ch == '\r') {
            if ((get_style(h) & ES_MULTILINE) && (get_style(h) & ES_WANTRETURN)) act_type(h, "\r\n");
        } else if (ch >= 0x20) {
            act_type(h, std::string(1, static_cast<char>(ch)));
        }
        return 0;
    }
    case WM_SETFOCUS:
        ctl_notify(h, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        ctl_notify(h, EN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
        set_focus(h);
        return 0;
    default:
        return def_window_proc(h, msg, wp, lp);
    }
}

bool act_type(Hwnd h, const std::string& text) {
    if (!ctl_can_act(h) || !is_edit_line(h)) return false;
    if (ctl_kind(h) == CtlKind::edit && (get_style(h) & ES_READONLY)) return false;
    ControlState& c = ctl_ensure(h);
    const bool digits = ctl_kind(h) == CtlKind::edit && (get_style(h) & ES_NUMBER);
    bool changed = false;
    // Backspaces act one by one; the runs of text between them are typed whole.
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\b') {
            changed |= edit_insert(h, c, "\b", false);
            ++i;
            continue;
        }
        std::size_t j = text.find('\b', i);
        if (j == std::string::npos) j = text.size();
        changed |= edit_insert(h, c, text.substr(i, j - i), digits);
        i = j;
    }
    if (!changed) return false;
    invalidate_window(h);
    notify_typed(h);
    return true;
}

}  // namespace pf
