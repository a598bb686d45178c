// Edits: single and multi line, read-only, numbers only, a text limit in CP949 bytes,
// the selection and its replacement. Also the edit line of combo boxes.
#include <algorithm>
#include <cstring>

#include "platform/ctl_internal.h"
#include "platform/inject.h"
#include "platform/restpl.h"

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
    if (c.sel_start > c.sel_end) {
        std::swap(c.sel_start, c.sel_end);
        c.caret_at_start = !c.caret_at_start;
    }
}

// ---- the caret ------------------------------------------------------------------------
// The selection runs from its anchor (where it began) to the caret (where the keys and the
// pointer move); either may be the smaller. Positions are bytes at character starts, and a
// line break "\r\n" counts as one character.

int caret_of(const ControlState& c) { return c.caret_at_start ? c.sel_start : c.sel_end; }
int anchor_of(const ControlState& c) { return c.caret_at_start ? c.sel_end : c.sel_start; }

void place_selection(const std::string& t, ControlState& c, int anchor, int caret) {
    anchor = clamp_to_char(t, anchor);
    caret = clamp_to_char(t, caret);
    c.caret_at_start = caret < anchor;
    c.sel_start = std::min(anchor, caret);
    c.sel_end = std::max(anchor, caret);
}

int text_size(const std::string& t) { return static_cast<int>(t.size()); }
char byte_at(const std::string& t, int pos) { return t[static_cast<std::size_t>(pos)]; }

int next_char(const std::string& t, int pos) {
    if (pos >= text_size(t)) return text_size(t);
    if (byte_at(t, pos) == '\r' && pos + 1 < text_size(t) && byte_at(t, pos + 1) == '\n') return pos + 2;
    const int step = wmi_lead_byte(static_cast<unsigned char>(byte_at(t, pos))) ? 2 : 1;
    return std::min(pos + step, text_size(t));
}

int prev_char(const std::string& t, int pos) {
    if (pos <= 0) return 0;
    const int at = char_start_at_or_before(t, pos - 1);
    return (at > 0 && byte_at(t, at) == '\n' && byte_at(t, at - 1) == '\r') ? at - 1 : at;
}

// Trail bytes of CP949 never take the values of '\n' or '\r', so a byte search finds breaks.
int line_start(const std::string& t, int pos) {
    const std::size_t nl = pos > 0 ? t.rfind('\n', static_cast<std::size_t>(pos - 1)) : std::string::npos;
    return nl == std::string::npos ? 0 : static_cast<int>(nl) + 1;
}

int line_end(const std::string& t, int pos) {
    const std::size_t nl = t.find('\n', static_cast<std::size_t>(pos));
    if (nl == std::string::npos) return text_size(t);
    const int end = static_cast<int>(nl);
    return (end > 0 && byte_at(t, end - 1) == '\r') ? end - 1 : end;
}

int chars_between(const std::string& t, int from, int to) {
    int n = 0;
    for (int p = from; p < to; p = next_char(t, p)) ++n;
    return n;
}

// The place n characters into the line that starts at start, or the line's end.
int column_in_line(const std::string& t, int start, int n) {
    const int end = line_end(t, start);
    int p = start;
    for (; n > 0 && p < end; --n) p = next_char(t, p);
    return p;
}

// The place on the line above (dir -1) or below (dir 1) in the same column; the text's
// first or last place when there is no such line.
int vertical_move(const std::string& t, int pos, int dir) {
    const int start = line_start(t, pos);
    const int column = chars_between(t, start, pos);
    if (dir < 0) return start == 0 ? 0 : column_in_line(t, line_start(t, prev_char(t, start)), column);
    const int end = line_end(t, pos);
    return end >= text_size(t) ? text_size(t) : column_in_line(t, next_char(t, end), column);
}

bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// Ctrl with an arrow: to the start of the word before, or of the word after.
int word_left(const std::string& t, int pos) {
    while (pos > 0 && is_blank(byte_at(t, prev_char(t, pos)))) pos = prev_char(t, pos);
    while (pos > 0 && !is_blank(byte_at(t, prev_char(t, pos)))) pos = prev_char(t, pos);
    return pos;
}

int word_right(const std::string& t, int pos) {
    while (pos < text_size(t) && !is_blank(byte_at(t, pos))) pos = next_char(t, pos);
    while (pos < text_size(t) && is_blank(byte_at(t, pos))) pos = next_char(t, pos);
    return pos;
}

// The run of word characters (or of blanks) that holds the character at pos; at the end
// of the text, the run before it.
std::pair<int, int> word_at(const std::string& t, int pos) {
    pos = clamp_to_char(t, pos);
    if (t.empty()) return {0, 0};
    if (pos >= text_size(t)) pos = prev_char(t, pos);
    const bool blank = is_blank(byte_at(t, pos));
    int from = pos, to = pos;
    while (from > 0 && is_blank(byte_at(t, prev_char(t, from))) == blank) from = prev_char(t, from);
    while (to < text_size(t) && is_blank(byte_at(t, to)) == blank) to = next_char(t, to);
    return {from, to};
}

// Where a caret key takes the caret; -1 for a key that moves nothing.
int caret_key_target(const std::string& t, int caret, std::uint32_t vk, bool ctrl, bool multiline) {
    switch (vk) {
    case VK_LEFT: return ctrl ? word_left(t, caret) : prev_char(t, caret);
    case VK_RIGHT: return ctrl ? word_right(t, caret) : next_char(t, caret);
    case VK_HOME: return (ctrl || !multiline) ? 0 : line_start(t, caret);
    case VK_END: return (ctrl || !multiline) ? text_size(t) : line_end(t, caret);
    case VK_UP: return multiline ? vertical_move(t, caret, -1) : -1;
    case VK_DOWN: return multiline ? vertical_move(t, caret, 1) : -1;
    default: return -1;
    }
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
    c.caret_at_start = false;
    c.pending_lead = -1;
}

bool edit_insert(Hwnd h, ControlState& c, const std::string& typed, bool check_digits) {
    std::string& t = text_of(h);
    normalise_selection(t, c);
    if (typed == "\b") {
        if (c.sel_start == c.sel_end) {
            if (c.sel_start == 0) return false;
            c.sel_start = prev_char(t, c.sel_start);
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
    c.caret_at_start = false;
    if (cut && ctl_kind(h) == CtlKind::edit) ctl_notify(h, EN_MAXTEXT);
    return true;
}

bool edit_key(Hwnd h, ControlState& c, std::uint32_t vk) {
    std::string& t = text_of(h);
    normalise_selection(t, c);
    const bool multiline = ctl_kind(h) == CtlKind::edit && (get_style(h) & ES_MULTILINE);
    if (vk == VK_DELETE) {
        if (ctl_kind(h) == CtlKind::edit && (get_style(h) & ES_READONLY)) return true;
        const int from = c.sel_start;
        const int to = c.sel_start == c.sel_end ? next_char(t, c.sel_start) : c.sel_end;
        if (to > from) {
            t.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
            place_selection(t, c, from, from);
            invalidate_window(h);
            notify_typed(h);
        }
        return true;
    }
    const bool shift = key_is_down(VK_SHIFT);
    const bool ctrl = key_is_down(VK_CONTROL);
    const int caret = caret_of(c);
    int to = caret_key_target(t, caret, vk, ctrl, multiline);
    if (to < 0) return false;
    // An arrow without Shift ends a selection at its side first, as desktop fields do.
    if (!shift && c.sel_start != c.sel_end && !ctrl && (vk == VK_LEFT || vk == VK_RIGHT))
        to = vk == VK_LEFT ? c.sel_start : c.sel_end;
    place_selection(t, c, shift ? anchor_of(c) : to, to);
    invalidate_window(h);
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
            c.sel_start = c.sel_end = caret_of(c);  // no selection; the caret stays
        } else {
            c.sel_start = start;
            c.sel_end = end < 0 ? static_cast<int>(t.size()) : end;
        }
        c.caret_at_start = false;  // the caret stands at the end given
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
    case WM_KEYDOWN:
        edit_key(h, ctl_ensure(h), static_cast<std::uint32_t>(wp));
        return 0;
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

namespace {

// The edit line a person points at: focused first, then its selection set by place.
template <typename Place>
bool point_at(Hwnd h, Place place) {
    if (!ctl_can_act(h) || !is_edit_line(h)) return false;
    if (get_focus() != h) set_focus(h);
    if (!is_window(h)) return false;
    ControlState& c = ctl_ensure(h);
    const std::string& t = text_of(h);
    normalise_selection(t, c);
    place(t, c);
    invalidate_window(h);
    return true;
}

}  // namespace

bool act_edit_click(Hwnd h, int pos, bool extend) {
    return point_at(h, [pos, extend](const std::string& t, ControlState& c) {
        place_selection(t, c, extend ? anchor_of(c) : pos, pos);
    });
}

bool act_edit_drag(Hwnd h, int pos) {
    return point_at(h, [pos](const std::string& t, ControlState& c) { place_selection(t, c, anchor_of(c), pos); });
}

bool act_edit_select_word(Hwnd h, int pos) {
    return point_at(h, [pos](const std::string& t, ControlState& c) {
        const auto [from, to] = word_at(t, pos);
        place_selection(t, c, from, to);
    });
}

int edit_caret(Hwnd h) {
    const ControlState* c = ctl_state(h);
    return c ? caret_of(*c) : 0;
}

}  // namespace pf
