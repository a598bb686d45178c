// What every control shares: the built-in classes, the state record, notifications and
// the getters a host draws from.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/ctl.h"
#include "platform/ctl_internal.h"
#include "platform/wnd_internal.h"

namespace pf {

void ctl_register_builtin_classes() {
    auto& m = wm();
    std::lock_guard lock(m.lock);
    if (m.builtin_classes) return;
    m.builtin_classes = true;
    {
        auto add = [&](const char* name, WndProc proc) { m.classes[name] = WndClass{name, proc, 0, 0}; };
        add(kClassStatic, &ctl_static_proc);
        add(kClassPicture, &ctl_static_proc);
        add(kClassButton, &ctl_button_proc);
        add(kClassEdit, &ctl_edit_proc);
        add(kClassListBox, &ctl_list_proc);
        add(kClassComboBox, &ctl_combo_proc);
        add(kClassScrollBar, &ctl_scroll_proc);
        add(kClassSlider, &ctl_slider_proc);
        add(kClassUpDown, &ctl_updown_proc);
        add(kClassStatusBar, &ctl_status_proc);
        add(kClassToolbar, &ctl_toolbar_proc);
    }
}

ControlState* ctl_state(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    return w && w->ctl ? w->ctl.get() : nullptr;
}

ControlState& ctl_ensure(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    if (!w->ctl) w->ctl = std::make_unique<ControlState>();
    return *w->ctl;
}

bool ctl_can_act(Hwnd h) { return ctl_state(h) && is_window_enabled(h) && is_window_visible(h); }

void ctl_notify(Hwnd ctl, int notification) {
    WindowRec* w = wnd_find(ctl);
    if (!w || !w->parent) return;
    ControlState* c = w->ctl.get();
    if (c && c->notify_depth > 8) return;  // a handler writing back again and again
    Hwnd parent = w->parent;
    const int id = w->ctl_id;
    if (c) ++c->notify_depth;
    send_message(parent, WM_COMMAND, make_wparam(static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(notification)),
                 static_cast<Lparam>(ctl));
    if (ControlState* again = ctl_state(ctl)) --again->notify_depth;
}

CtlKind ctl_kind(Hwnd h) {
    WindowRec* w = wnd_find(h);
    if (!w || !w->ctl) return CtlKind::none;
    const std::string& c = w->class_name;
    if (c == kClassStatic) return (w->style & 0x1F) == SS_BITMAP ? CtlKind::picture : CtlKind::static_text;
    if (c == kClassPicture) return CtlKind::picture;
    if (c == kClassButton) {
        switch (w->style & BS_TYPEMASK) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: return CtlKind::check_box;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return CtlKind::radio_button;
        case BS_GROUPBOX: return CtlKind::group_box;
        default: return CtlKind::push_button;
        }
    }
    if (c == kClassEdit) return CtlKind::edit;
    if (c == kClassListBox) return CtlKind::list_box;
    if (c == kClassComboBox) return CtlKind::combo_box;
    if (c == kClassScrollBar) return CtlKind::scroll_bar;
    if (c == kClassSlider) return CtlKind::slider;
    if (c == kClassUpDown) return CtlKind::up_down;
    if (c == kClassStatusBar) return CtlKind::status_bar;
    if (c == kClassToolbar) return CtlKind::toolbar;
    return CtlKind::none;
}

int button_check(Hwnd h) {
    ControlState* c = ctl_state(h);
    return c ? c->check : 0;
}

bool button_pushed(Hwnd h) {
    ControlState* c = ctl_state(h);
    return c && c->pushed;
}

bool button_is_auto(Hwnd h) {
    std::uint32_t t = get_style(h) & BS_TYPEMASK;
    return t == BS_AUTOCHECKBOX || t == BS_AUTO3STATE || t == BS_AUTORADIOBUTTON;
}

std::vector<std::string> ctl_items(Hwnd h) {
    std::vector<std::string> out;
    if (ControlState* c = ctl_state(h))
        for (auto& e : c->items) out.push_back(e.text);
    return out;
}

int list_get_text(Hwnd h, int index, char* buf, int capacity) {
    ControlState* c = ctl_state(h);
    if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return -1;
    if (!buf || capacity <= 0) return 0;
    const std::string& t = c->items[static_cast<std::size_t>(index)].text;
    const std::size_t n = wmi_cut(t, static_cast<std::size_t>(capacity - 1));
    std::memcpy(buf, t.data(), n);
    buf[n] = 0;
    return static_cast<int>(n);
}

int ctl_cur_sel(Hwnd h) {
    ControlState* c = ctl_state(h);
    return c ? c->cur_sel : -1;
}

std::vector<int> list_selected(Hwnd h) {
    std::vector<int> out;
    if (ControlState* c = ctl_state(h))
        for (std::size_t i = 0; i < c->items.size(); ++i)
            if (c->items[i].selected) out.push_back(static_cast<int>(i));
    return out;
}

int list_top_index(Hwnd h) {
    ControlState* c = ctl_state(h);
    return c ? c->top_index : 0;
}

bool combo_dropped(Hwnd h) {
    ControlState* c = ctl_state(h);
    return c && c->dropped;
}

int combo_hot_line(Hwnd h) {
    ControlState* c = ctl_state(h);
    return c && c->dropped ? c->hot : -1;
}

std::pair<int, int> edit_selection(Hwnd h) {
    ControlState* c = ctl_state(h);
    return c ? std::pair{c->sel_start, c->sel_end} : std::pair{0, 0};
}

int edit_limit(Hwnd h) {
    ControlState* c = ctl_state(h);
    return c ? c->limit : 0;
}

RangeState ctl_range(Hwnd h) {
    ControlState* c = ctl_state(h);
    return c ? RangeState{c->range_min, c->range_max, c->pos, c->page} : RangeState{};
}

Hwnd updown_buddy(Hwnd h) {
    ControlState* c = ctl_state(h);
    return c ? c->buddy : kNoWindow;
}

int toolbar_bitmap(Hwnd h) {
    ControlState* c = ctl_state(h);
    return c ? c->bitmap_id : 0;
}

int picture_bitmap(Hwnd h) {
    ControlState* c = ctl_state(h);
    return c ? c->bitmap : 0;
}

}  // namespace pf
