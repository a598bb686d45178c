// Scroll-bar controls, sliders, up-down controls, status bars and toolbars.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/ctl_internal.h"

namespace pf {
namespace {

int clamp_pos(const ControlState& c, int pos) {
    int lo = std::min(c.range_min, c.range_max), hi = std::max(c.range_min, c.range_max);
    return std::clamp(pos, lo, hi);
}

std::uint32_t scroll_message_for(Hwnd h, bool vertical) {
    (void)h;
    return vertical ? WM_VSCROLL : WM_HSCROLL;
}

// ---- status bar geometry ----
void status_fit(Hwnd h) {
    Hwnd parent = get_parent(h);
    if (!parent) return;
    Rect pc = get_client_rect(parent);
    set_window_pos(h, HWND_TOP, 0, pc.height() - kStatusBarHeight, pc.width(), kStatusBarHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- toolbar geometry ----
constexpr int kSeparatorWidth = 8;
constexpr int kToolbarPad = 2;

std::vector<Rect> layout_buttons(Hwnd h, const ControlState& c, int client_w, int* rows_out) {
    std::vector<Rect> rects;
    const int bw = c.button_w + 7, bh = c.button_h + 6;
    const bool wrap = (get_style(h) & TBSTYLE_WRAPABLE) != 0;
    int x = 0, row = 0;
    for (auto& b : c.buttons) {
        if (b.state & TBSTATE_HIDDEN) {
            rects.push_back(Rect{});
            continue;
        }
        const int w = (b.style & TBSTYLE_SEP) ? kSeparatorWidth : bw;
        if (wrap && x > 0 && x + w > client_w) {
            x = 0;
            ++row;
        }
        const int top = kToolbarPad + row * bh;
        rects.push_back(Rect{x, top, x + w, top + bh});
        x += w;
    }
    if (rows_out) *rows_out = row + 1;
    return rects;
}

void toolbar_fit(Hwnd h) {
    Hwnd parent = get_parent(h);
    ControlState* c = ctl_state(h);
    if (!parent || !c) return;
    const int width = get_client_rect(parent).width();
    const Rect f = frame_metrics(get_style(h), get_ex_style(h), false, false);
    int rows = 1;
    layout_buttons(h, *c, width - f.left - f.right, &rows);
    const int height = rows * (c->button_h + 6) + 2 * kToolbarPad + f.top + f.bottom;
    const bool bottom = (get_style(h) & CCS_BOTTOM) == CCS_BOTTOM;
    const int y = bottom ? get_client_rect(parent).height() - height : 0;
    set_window_pos(h, HWND_TOP, 0, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

ToolButtonState* button_by_command(ControlState& c, int command) {
    for (auto& b : c.buttons)
        if (!(b.style & TBSTYLE_SEP) && b.command == command) return &b;
    return nullptr;
}

}  // namespace

// ---- scroll-bar control ------------------------------------------------------------
Lresult ctl_scroll_proc(Hwnd h, std::uint32_t msg, Wparam wp, Lparam lp) {
    switch (msg) {
    case WM_CREATE: {
        ControlState& c = ctl_ensure(h);
        c.range_min = c.range_max = 0;
        return 0;
    }
    case SBM_SETRANGE: set_scroll_range(h, SB_CTL, static_cast<int>(wp), static_cast<int>(lp), false); return 0;
    case SBM_GETRANGE: {
        ControlState& c = ctl_ensure(h);
        if (wp) *reinterpret_cast<int*>(wp) = c.range_min;
        if (lp) *reinterpret_cast<int*>(lp) = c.range_max;
        return 0;
    }
    case SBM_SETPOS: return set_scroll_pos(h, SB_CTL, static_cast<int>(wp), lp != 0);
    case SBM_GETPOS: return get_scroll_pos(h, SB_CTL);
    default: return def_window_proc(h, msg, wp, lp);
    }
}

bool act_scroll(Hwnd h, int code, int thumb_pos, int bar) {
    const Wparam wp = make_wparam(static_cast<std::uint32_t>(code), static_cast<std::uint32_t>(thumb_pos));
    if (bar == SB_CTL) {
        if (!ctl_can_act(h) || ctl_kind(h) != CtlKind::scroll_bar) return false;
        send_message(get_parent(h), scroll_message_for(h, (get_style(h) & SBS_VERT) != 0), wp, static_cast<Lparam>(h));
        return true;
    }
    if (!is_window(h) || !is_window_enabled(h) || !get_scroll_info(h, bar).visible) return false;
    send_message(h, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, wp, 0);
    return true;
}

// ---- slider ---------------------------------------------------------------------
Lresult ctl_slider_proc(Hwnd h, std::uint32_t msg, Wparam wp, Lparam lp) {
    if (msg == WM_CREATE) {
        ctl_ensure(h);
        return 0;
    }
    ControlState* cp = ctl_state(h);
    if (!cp) return def_window_proc(h, msg, wp, lp);
    ControlState& c = *cp;
    switch (msg) {
    case TBM_GETPOS: return c.pos;
    case TBM_SETPOS: c.pos = clamp_pos(c, static_cast<int>(lp)); invalidate_window(h); return 0;
    case TBM_SETRANGE:
        c.range_min = static_cast<std::int16_t>(lp & 0xFFFF);
        c.range_max = static_cast<std::int16_t>((lp >> 16) & 0xFFFF);
        c.pos = clamp_pos(c, c.pos);
        return 0;
    case TBM_SETRANGEMIN: c.range_min = static_cast<int>(lp); c.pos = clamp_pos(c, c.pos); return 0;
    case TBM_SETRANGEMAX: c.range_max = static_cast<int>(lp); c.pos = clamp_pos(c, c.pos); return 0;
    case TBM_GETRANGEMIN: return c.range_min;
    case TBM_GETRANGEMAX: return c.range_max;
    default: return def_window_proc(h, msg, wp, lp);
    }
}

bool act_slide(Hwnd h, int pos) {
    if (!ctl_can_act(h) || ctl_kind(h) != CtlKind::slider) return false;
    ControlState& c = ctl_ensure(h);
    c.pos = clamp_pos(c, pos);
    const int now = c.pos;
    invalidate_window(h);
    const std::uint32_t msg = (get_style(h) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    Hwnd parent = get_parent(h);
    send_message(parent, msg, make_wparam(TB_THUMBPOSITION, static_cast<std::uint32_t>(now)), static_cast<Lparam>(h));
    send_message(parent, msg, make_wparam(TB_ENDTRACK, 0), static_cast<Lparam>(h));
    return true;
}

// ---- up-down --------------------------------------------------------------------
Lresult ctl_updown_proc(Hwnd h, std::uint32_t msg, Wparam wp, Lparam lp) {
    if (msg == WM_CREATE) {
        ControlState& c = ctl_ensure(h);
        c.range_min = 0;
        c.range_max = 100;
        if (get_style(h) & UDS_AUTOBUDDY) {
            // The buddy is the control made just before the up-down.
            Hwnd prev = get_window(h, GW_HWNDPREV);
            c.buddy = prev;
        }
        return 0;
    }
    ControlState* cp = ctl_state(h);
    if (!cp) return def_window_proc(h, msg, wp, lp);
    ControlState& c = *cp;
    switch (msg) {
    case UDM_SETRANGE:  // low word the upper end, high word the lower end
        c.range_max = static_cast<std::int16_t>(lp & 0xFFFF);
        c.range_min = static_cast<std::int16_t>((lp >> 16) & 0xFFFF);
        c.pos = clamp_pos(c, c.pos);
        return 0;
    case UDM_GETRANGE: return static_cast<Lresult>(make_lparam(c.range_max, c.range_min) & 0xFFFFFFFF);
    case UDM_SETPOS: {
        int old = c.pos;
        c.pos = clamp_pos(c, static_cast<std::int16_t>(lp & 0xFFFF));
        if ((get_style(h) & UDS_SETBUDDYINT) && c.buddy) set_window_text(c.buddy, std::to_string(c.pos));
        return old;
    }
    case UDM_GETPOS: return c.pos;
    case UDM_SETBUDDY: {
        Hwnd old = c.buddy;
        c.buddy = static_cast<Hwnd>(wp);
        return static_cast<Lresult>(old);
    }
    case UDM_GETBUDDY: return static_cast<Lresult>(c.buddy);
    default: return def_window_proc(h, msg, wp, lp);
    }
}

bool act_spin(Hwnd h, int delta) {
    if (!ctl_can_act(h) || ctl_kind(h) != CtlKind::up_down) return false;
    ControlState& c = ctl_ensure(h);
    const bool buddy_int = (get_style(h) & UDS_SETBUDDYINT) && is_window(c.buddy);
    if (buddy_int) {
        // What the person typed into the buddy counts as the position.
        std::string t = get_window_text(c.buddy);
        char* end = nullptr;
        long v = std::strtol(t.c_str(), &end, 10);
        if (!t.empty() && end && *end == 0) c.pos = clamp_pos(c, static_cast<int>(v));
    }
    UpDownNotify n;
    n.hdr = NmHdr{h, static_cast<std::uintptr_t>(get_control_id(h)), UDN_DELTAPOS};
    n.pos = c.pos;
    n.delta = delta;
    Hwnd parent = get_parent(h);
    if (send_message(parent, WM_NOTIFY, static_cast<Wparam>(get_control_id(h)), reinterpret_cast<Lparam>(&n)) != 0)
        return true;  // the parent refused the move
    ControlState* again = ctl_state(h);
    if (!again) return false;
    const int lo = std::min(again->range_min, again->range_max), hi = std::max(again->range_min, again->range_max);
    const int step = again->range_min <= again->range_max ? n.delta : -n.delta;
    int next = again->pos + step;
    if (get_style(h) & UDS_WRAP) {
        if (next > hi) next = lo;
        if (next < lo) next = hi;
    }
    again->pos = std::clamp(next, lo, hi);
    const int now = again->pos;
    const Hwnd buddy = again->buddy;
    if (buddy_int) set_window_text(buddy, std::to_string(now));
    send_message(parent, (get_style(h) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                 make_wparam(SB_THUMBPOSITION, static_cast<std::uint32_t>(now)), static_cast<Lparam>(h));
    return true;
}

// ---- status bar -----------------------------------------------------------------
Hwnd create_status_bar(Hwnd parent, std::uint32_t style, const std::string& text, int id) {
    if (!is_window(parent)) return kNoWindow;
    Hwnd h = create_window(0, kClassStatusBar, text, style | WS_CHILD, Rect{}, parent, id);
    if (h) status_fit(h);
    return h;
}

Lresult ctl_status_proc(Hwnd h, std::uint32_t msg, Wparam wp, Lparam lp) {
    if (msg == WM_CREATE) {
        ControlState& c = ctl_ensure(h);
        c.parts = {StatusPart{-1, get_window_text(h)}};
        status_fit(h);
        return 0;
    }
    ControlState* cp = ctl_state(h);
    if (!cp) return def_window_proc(h, msg, wp, lp);
    ControlState& c = *cp;
    const int part = static_cast<int>(wp & 0xFF);
    switch (msg) {
    case SB_SETPARTS: {
        const int n = std::clamp(static_cast<int>(wp), 1, 256);
        const int* rights = reinterpret_cast<const int*>(lp);
        c.parts.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) c.parts[static_cast<std::size_t>(i)].right = rights ? rights[i] : -1;
        invalidate_window(h);
        return 1;
    }
    case SB_GETPARTS: {
        int* out = reinterpret_cast<int*>(lp);
        for (int i = 0; out && i < std::min(static_cast<int>(wp), static_cast<int>(c.parts.size())); ++i)
            out[i] = c.parts[static_cast<std::size_t>(i)].right;
        return static_cast<Lresult>(c.parts.size());
    }
    case SB_SETTEXTA:
        if (part >= static_cast<int>(c.parts.size())) return 0;
        c.parts[static_cast<std::size_t>(part)].text = lp ? reinterpret_cast<const char*>(lp) : "";
        invalidate_window(h);
        return 1;
    case SB_GETTEXTA: {
        if (part >= static_cast<int>(c.parts.size())) return 0;
        const std::string& t = c.parts[static_cast<std::size_t>(part)].text;
        if (lp) std::memcpy(reinterpret_cast<char*>(lp), t.c_str(), t.size() + 1);
        return static_cast<Lresult>(t.size());
    }
    case SB_GETTEXTLENGTHA:
        return part < static_cast<int>(c.parts.size()) ? static_cast<Lresult>(c.parts[static_cast<std::size_t>(part)].text.size()) : 0;
    case SB_GETRECT: {
        auto parts = status_parts(h);
        if (part >= static_cast<int>(parts.size()) || !lp) return 0;
        *reinterpret_cast<Rect*>(lp) = parts[static_cast<std::size_t>(part)].rect;
        return 1;
    }
    case WM_SETTEXT:
        if (!c.parts.empty()) c.parts[0].text = lp ? reinterpret_cast<const char*>(lp) : "";
        return def_window_proc(h, msg, wp, lp);
    case WM_SIZE: {
        // The owner passes its own WM_SIZE on; the bar then takes the bottom edge again.
        Rect before = get_window_rect(h);
        status_fit(h);
        (void)before;
        return 0;
    }
    default: return def_window_proc(h, msg, wp, lp);
    }
}

std::vector<StatusPartInfo> status_parts(Hwnd h) {
    std::vector<StatusPartInfo> out;
    ControlState* c = ctl_state(h);
    if (!c || ctl_kind(h) != CtlKind::status_bar) return out;
    Rect cr = get_client_rect(h);
    int left = 0;
    for (auto& p : c->parts) {
        int right = p.right < 0 ? cr.right : std::min(p.right, cr.right);
        out.push_back(StatusPartInfo{Rect{left, 0, std::max(right, left), cr.bottom}, p.text});
        left = std::max(right, left);
    }
    return out;
}

// ---- toolbar ---------------------------------------------------------------------
Hwnd create_toolbar(Hwnd parent, std::uint32_t style, int id, int bitmap_id, const std::vector<ToolButton>& buttons,
                    int image_w, int image_h) {
    if (!is_window(parent)) return kNoWindow;
    Hwnd h = create_window(0, kClassToolbar, "", (style | WS_CHILD) & ~WS_VISIBLE, Rect{}, parent, id);
    if (!h) return kNoWindow;
    ControlState& c = ctl_ensure(h);
    c.bitmap_id = bitmap_id;
    c.button_w = std::max(image_w, 1);
    c.button_h = std::max(image_h, 1);
    for (auto& b : buttons) c.buttons.push_back(ToolButtonState{b.image, b.command, b.state, b.style});
    toolbar_fit(h);
    if (style & WS_VISIBLE) show_window(h, SW_SHOWNA);
    return h;
}

Lresult ctl_toolbar_proc(Hwnd h, std::uint32_t msg, Wparam wp, Lparam lp) {
    if (msg == WM_CREATE) {
        ctl_ensure(h);
        return 0;
    }
    ControlState* cp = ctl_state(h);
    if (!cp) return def_window_proc(h, msg, wp, lp);
    ControlState& c = *cp;
    const int command = static_cast<int>(wp);
    ToolButtonState* b = (msg >= WM_USER && msg <= WM_USER + 20) ? button_by_command(c, command) : nullptr;
    auto set_bit = [&](std::uint8_t bit, bool on) {
        if (!b) return Lresult{0};
        b->state = on ? (b->state | bit) : (b->state & ~bit);
        invalidate_window(h);
        return Lresult{1};
    };
    switch (msg) {
    case TB_SETSTATE:
        if (!b) return 0;
        b->state = static_cast<std::uint8_t>(lp & 0xFF);
        invalidate_window(h);
        return 1;
    case TB_GETSTATE: return b ? b->state : -1;
    case TB_CHECKBUTTON: return set_bit(TBSTATE_CHECKED, lp != 0);
    case TB_ENABLEBUTTON: return set_bit(TBSTATE_ENABLED, lp != 0);
    case TB_PRESSBUTTON: return set_bit(TBSTATE_PRESSED, lp != 0);
    case TB_HIDEBUTTON: {
        Lresult r = set_bit(TBSTATE_HIDDEN, lp != 0);
        toolbar_fit(h);
        return r;
    }
    case TB_ISBUTTONCHECKED: return b ? ((b->state & TBSTATE_CHECKED) ? 1 : 0) : -1;
    case TB_ISBUTTONENABLED: return b ? ((b->state & TBSTATE_ENABLED) ? 1 : 0) : -1;
    case TB_ISBUTTONPRESSED: return b ? ((b->state & TBSTATE_PRESSED) ? 1 : 0) : -1;
    case TB_BUTTONCOUNT: return static_cast<Lresult>(c.buttons.size());
    case TB_AUTOSIZE: toolbar_fit(h); return 0;
    case WM_SIZE: return 0;
    case WM_NOTIFY: {
        // Tooltip requests go on to the owner of the toolbar, as the system's do.
        Hwnd parent = get_parent(h);
        return parent ? send_message(parent, WM_NOTIFY, wp, lp) : 0;
    }
    case WM_LBUTTONUP: {
        auto infos = toolbar_buttons(h);
        Point p{lparam_x(lp), lparam_y(lp)};
        for (auto& i : infos)
            if (!(i.button.style & TBSTYLE_SEP) && i.rect.contains(p)) {
                act_toolbar_click(h, i.button.command);
                break;
            }
        return 0;
    }
    default: return def_window_proc(h, msg, wp, lp);
    }
}

std::vector<ToolButtonInfo> toolbar_buttons(Hwnd h) {
    std::vector<ToolButtonInfo> out;
    ControlState* c = ctl_state(h);
    if (!c || ctl_kind(h) != CtlKind::toolbar) return out;
    auto rects = layout_buttons(h, *c, get_client_rect(h).width(), nullptr);
    for (std::size_t i = 0; i < c->buttons.size(); ++i) {
        const auto& b = c->buttons[i];
        out.push_back(ToolButtonInfo{ToolButton{b.image, b.command, b.state, b.style}, rects[i]});
    }
    return out;
}

bool act_toolbar_click(Hwnd toolbar, int command) {
    if (!ctl_can_act(toolbar) || ctl_kind(toolbar) != CtlKind::toolbar) return false;
    ControlState& c = ctl_ensure(toolbar);
    auto it = std::find_if(c.buttons.begin(), c.buttons.end(),
                           [&](const ToolButtonState& b) { return !(b.style & TBSTYLE_SEP) && b.command == command; });
    if (it == c.buttons.end() || !(it->state & TBSTATE_ENABLED) || (it->state & TBSTATE_HIDDEN)) return false;
    if ((it->style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) {
        // The group is the run of check-group buttons around this one.
        auto first = it, last = it;
        while (first != c.buttons.begin() && ((first - 1)->style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) --first;
        while (last + 1 != c.buttons.end() && ((last + 1)->style & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP) ++last;
        for (auto g = first; g <= last; ++g) g->state = static_cast<std::uint8_t>(g->state & ~TBSTATE_CHECKED);
        it->state |= TBSTATE_CHECKED;
    } else if (it->style & TBSTYLE_CHECK) {
        it->state ^= TBSTATE_CHECKED;
    }
    invalidate_window(toolbar);
    send_message(get_parent(toolbar), WM_COMMAND, make_wparam(static_cast<std::uint32_t>(command), BN_CLICKED),
                 static_cast<Lparam>(toolbar));
    return true;
}

std::string toolbar_tooltip(Hwnd toolbar, int command) {
    if (ctl_kind(toolbar) != CtlKind::toolbar) return {};
    TooltipRequest r;
    r.hdr = NmHdr{toolbar, static_cast<std::uintptr_t>(command), TTN_NEEDTEXTA};
    send_message(toolbar, WM_NOTIFY, static_cast<Wparam>(command), reinterpret_cast<Lparam>(&r));
    r.buffer[sizeof(r.buffer) - 1] = 0;
    return r.text ? std::string(r.text) : std::string(r.buffer);
}

}  // namespace pf
