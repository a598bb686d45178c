// Static text, picture areas, push buttons, check boxes, radio buttons and group boxes.
#include <algorithm>

#include "platform/ctl_internal.h"

namespace pf {
namespace {

constexpr std::uint32_t STM_SETIMAGE = 0x0172;
constexpr std::uint32_t STM_GETIMAGE = 0x0173;

// The radio buttons of h's group: siblings from the last WS_GROUP at or before h up to the
// next WS_GROUP after it, in creation order.
std::vector<Hwnd> radio_group_of(Hwnd h) {
    std::vector<Hwnd> sib = get_children(get_parent(h));
    auto me = std::find(sib.begin(), sib.end(), h);
    if (me == sib.end()) return {h};
    auto first = me;
    while (first != sib.begin() && !(get_style(*first) & WS_GROUP)) --first;
    auto last = me + 1;
    while (last != sib.end() && !(get_style(*last) & WS_GROUP)) ++last;
    std::vector<Hwnd> out;
    for (auto it = first; it != last; ++it)
        if (ctl_kind(*it) == CtlKind::radio_button) out.push_back(*it);
    return out;
}

}  // namespace

Lresult ctl_static_proc(Hwnd h, std::uint32_t msg, Wparam wp, Lparam lp) {
    switch (msg) {
    case WM_CREATE:
        ctl_ensure(h);
        return 0;
    case STM_SETIMAGE: {
        ControlState& c = ctl_ensure(h);
        int old = c.bitmap;
        c.bitmap = static_cast<int>(lp);
        invalidate_window(h);
        return old;
    }
    case STM_GETIMAGE:
        return ctl_ensure(h).bitmap;
    case WM_SETTEXT:
        invalidate_window(h);
        return def_window_proc(h, msg, wp, lp);
    default:
        return def_window_proc(h, msg, wp, lp);
    }
}

Lresult ctl_button_proc(Hwnd h, std::uint32_t msg, Wparam wp, Lparam lp) {
    switch (msg) {
    case WM_CREATE:
        ctl_ensure(h);
        return 0;
    case BM_GETCHECK:
        return ctl_ensure(h).check;
    case BM_SETCHECK: {
        ControlState& c = ctl_ensure(h);
        const std::uint32_t type = get_style(h) & BS_TYPEMASK;
        const bool three = type == BS_3STATE || type == BS_AUTO3STATE;
        c.check = static_cast<int>(wp) == BST_INDETERMINATE && !three ? BST_CHECKED : static_cast<int>(wp) & 3;
        invalidate_window(h);
        return 0;
    }
    case BM_GETSTATE: {
        ControlState& c = ctl_ensure(h);
        return c.check | (c.pushed ? BST_PUSHED : 0) | (get_focus() == h ? BST_FOCUS : 0);
    }
    case BM_SETSTATE:
        ctl_ensure(h).pushed = wp != 0;
        invalidate_window(h);
        return 0;
    case BM_CLICK:
        act_click(h);
        return 0;
    case WM_LBUTTONDOWN: {
        ControlState& c = ctl_ensure(h);
        if (ctl_kind(h) == CtlKind::group_box) return 0;
        set_focus(h);
        c.mouse_down = true;
        c.pushed = true;
        set_capture(h);
        return 0;
    }
    case WM_LBUTTONUP: {
        ControlState& c = ctl_ensure(h);
        if (!c.mouse_down) return 0;
        c.mouse_down = false;
        c.pushed = false;
        release_capture();
        if (get_client_rect(h).contains({lparam_x(lp), lparam_y(lp)})) act_click(h);
        return 0;
    }
    case WM_CHAR:
        if (wp == ' ') act_click(h);
        return 0;
    default:
        return def_window_proc(h, msg, wp, lp);
    }
}

bool act_click(Hwnd h) {
    if (!ctl_can_act(h)) return false;
    ControlState& c = ctl_ensure(h);
    const std::uint32_t type = get_style(h) & BS_TYPEMASK;
    switch (ctl_kind(h)) {
    case CtlKind::push_button:
        break;
    case CtlKind::check_box:
        if (type == BS_AUTOCHECKBOX) c.check = c.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        if (type == BS_AUTO3STATE) c.check = (c.check + 1) % 3;
        break;
    case CtlKind::radio_button:
        if (type == BS_AUTORADIOBUTTON) {
            for (Hwnd r : radio_group_of(h))
                if (ControlState* rc = ctl_state(r)) rc->check = r == h ? BST_CHECKED : BST_UNCHECKED;
        }
        break;
    default:
        return false;
    }
    invalidate_window(h);
    ctl_notify(h, BN_CLICKED);
    return true;
}

}  // namespace pf
