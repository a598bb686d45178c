#include "platform/wnd.h"

#include <algorithm>
#include <cstring>

#include "platform/host.h"
#include "platform/png.h"
#include "platform/window_target.h"
#include "platform/wnd_internal.h"

namespace pf {
namespace {

bool hook_client_store(Hwnd h, ClientStore* out) { return get_client_store(h, out); }

Hwnd hook_window_at(Point p) {
    auto& m = wm();
    std::lock_guard lock(m.lock);
    for (Hwnd h : m.z_order) {
        WindowRec* w = wnd_find(h);
        if (w && (w->style & WS_VISIBLE) && !w->minimized && w->rect.contains(p)) return h;
    }
    return kNoWindow;
}

bool is_top_level(const WindowRec& w) { return !(w.style & WS_CHILD) || w.parent == kNoWindow; }

Rect frame_of(const WindowRec& w) {
    return frame_metrics(w.style, w.ex_style, w.menu != 0, is_top_level(w));
}

// Client size of a window from its rectangle, frame and visible scroll bars.
Point client_size(const WindowRec& w) {
    if (w.minimized) return {0, 0};
    Rect f = frame_of(w);
    int cw = w.rect.width() - f.left - f.right;
    int ch = w.rect.height() - f.top - f.bottom;
    if ((w.style & WS_VSCROLL) && w.bars[SB_VERT].visible) cw -= kScrollBarSize;
    if ((w.style & WS_HSCROLL) && w.bars[SB_HORZ].visible) ch -= kScrollBarSize;
    return {std::max(cw, 0), std::max(ch, 0)};
}

// Screen position of the client origin.
Point client_origin(const WindowRec& w) {
    Rect f = frame_of(w);
    Point p{w.rect.left + f.left, w.rect.top + f.top};
    if (!is_top_level(w)) {
        if (WindowRec* parent = wnd_find(w.parent)) {
            Point po = client_origin(*parent);
            p.x += po.x;
            p.y += po.y;
        }
    }
    return p;
}

Lparam size_lparam(const WindowRec& w) {
    Point cs = client_size(w);
    return make_lparam(cs.x, cs.y);
}

void remove_from_z(Hwnd h) {
    auto& z = wm().z_order;
    z.erase(std::remove(z.begin(), z.end(), h), z.end());
}

// Puts a top-level window at the top of its band (topmost windows stay above the rest).
void raise_in_z(Hwnd h) {
    WindowRec* w = wnd_find(h);
    if (!w) return;
    auto& z = wm().z_order;
    remove_from_z(h);
    auto pos = z.begin();
    if (!(w->ex_style & WS_EX_TOPMOST)) {
        while (pos != z.end()) {
            WindowRec* o = wnd_find(*pos);
            if (!o || !(o->ex_style & WS_EX_TOPMOST)) break;
            ++pos;
        }
    }
    z.insert(pos, h);
    // Owned windows stay above their owner, in the order they had.
    std::vector<Hwnd> owned;
    for (Hwnd o : z)
        if (WindowRec* ow = wnd_find(o); ow && ow->owner == h) owned.push_back(o);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) raise_in_z(*it);
}

bool is_descendant_or_self(Hwnd h, Hwnd ancestor) {
    while (h) {
        if (h == ancestor) return true;
        WindowRec* w = wnd_find(h);
        if (!w) return false;
        h = is_top_level(*w) ? kNoWindow : w->parent;
    }
    return false;
}

// The next window to activate when `leaving` goes: its owner, else the topmost visible
// enabled top-level window.
Hwnd pick_next_active(Hwnd leaving) {
    WindowRec* w = wnd_find(leaving);
    if (w && w->owner) {
        WindowRec* o = wnd_find(w->owner);
        if (o && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) return w->owner;
    }
    for (Hwnd h : wm().z_order) {
        if (h == leaving) continue;
        WindowRec* o = wnd_find(h);
        if (o && !o->destroying && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) return h;
    }
    return kNoWindow;
}

bool transparent_to_mouse(const WindowRec& w) {
    if (!w.ctl) return false;
    return w.class_name == "STATIC" || w.class_name == "#picture" ||
           (w.class_name == "BUTTON" && (w.style & 0x0F) == 7 /* group box */);
}

Hwnd child_at(Hwnd parent, Point screen) {
    WindowRec* p = wnd_find(parent);
    if (!p) return kNoWindow;
    // Later children lie above earlier ones.
    for (auto it = p->children.rbegin(); it != p->children.rend(); ++it) {
        WindowRec* c = wnd_find(*it);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        Rect r = get_window_rect(*it);
        if (!r.contains(screen)) continue;
        if (transparent_to_mouse(*c)) continue;
        if (c->style & WS_DISABLED) return kNoWindow;  // a disabled child swallows the point
        Hwnd deeper = child_at(*it, screen);
        return deeper ? deeper : *it;
    }
    return kNoWindow;
}

}  // namespace

WindowModel& wm() {
    static WindowModel* model = [] {
        auto* m = new WindowModel;  // lives for the whole program, as the windows do
        window_target_hooks().client_store = &hook_client_store;
        window_target_hooks().window_at = &hook_window_at;
        return m;
    }();
    return *model;
}

WindowRec* wnd_find(Hwnd hwnd) {
    if (hwnd == kNoWindow) return nullptr;
    auto& m = wm();
    std::lock_guard lock(m.lock);
    auto it = m.windows.find(hwnd);
    return it == m.windows.end() ? nullptr : it->second.get();
}

bool model_is_headless() { return host().is_headless(); }

void wnd_resize_store(WindowRec& w) {
    // A minimised window keeps its picture for the restore (its client size reads 0 meanwhile).
    if (!is_top_level(w) || w.minimized) return;
    Point cs = client_size(w);
    if (cs.x == w.store_w && cs.y == w.store_h) return;
    std::vector<std::uint16_t> fresh(static_cast<std::size_t>(cs.x) * static_cast<std::size_t>(cs.y), 0);
    // Keep what overlaps, so a resize does not blank a picture that is not redrawn.
    for (int y = 0; y < std::min(cs.y, w.store_h); ++y)
        std::memcpy(fresh.data() + static_cast<std::size_t>(y) * cs.x,
                    w.store.data() + static_cast<std::size_t>(y) * w.store_w,
                    sizeof(std::uint16_t) * static_cast<std::size_t>(std::min(cs.x, w.store_w)));
    w.store = std::move(fresh);
    w.store_w = cs.x;
    w.store_h = cs.y;
}

Rect frame_metrics(std::uint32_t style, std::uint32_t ex_style, bool has_menu, bool top_level) {
    const bool caption = (style & WS_CAPTION) == WS_CAPTION;
    if (top_level && caption && has_menu) return Rect{6, 44, 6, 6};
    int edge = 0;
    if (style & WS_THICKFRAME)
        edge = 4;
    else if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME))
        edge = 3;
    else if (style & WS_BORDER)
        edge = 1;
    if (ex_style & WS_EX_CLIENTEDGE) edge += 2;
    int top = edge + (caption ? kCaptionHeight : 0) + (top_level && has_menu ? kMenuBarHeight : 0);
    return Rect{edge, top, edge, edge};
}

// ---- classes --------------------------------------------------------------------
std::uint16_t register_class(const WndClass& c) {
    auto& m = wm();
    ctl_register_builtin_classes();
    std::lock_guard lock(m.lock);
    if (!c.proc || c.name.empty() || m.classes.count(c.name)) return 0;
    m.classes[c.name] = c;
    return static_cast<std::uint16_t>(0xC000 + m.classes.size());
}

bool class_exists(const std::string& name) {
    auto& m = wm();
    ctl_register_builtin_classes();
    std::lock_guard lock(m.lock);
    return m.classes.count(name) != 0;
}

// ---- creation and destruction ---------------------------------------------------
Hwnd create_window(std::uint32_t ex_style, const std::string& class_name, const std::string& title,
                   std::uint32_t style, Rect rect, Hwnd parent, int id, Lparam create_param) {
    auto& m = wm();
    ctl_register_builtin_classes();
    WndClass cls;
    {
        std::lock_guard lock(m.lock);
        auto it = m.classes.find(class_name);
        if (it == m.classes.end()) return kNoWindow;
        cls = it->second;
    }
    const bool child = (style & WS_CHILD) && parent != kNoWindow;
    if (child && !wnd_find(parent)) return kNoWindow;
    auto rec = std::make_unique<WindowRec>();
    rec->class_name = class_name;
    rec->proc = cls.proc;
    rec->thread = std::this_thread::get_id();
    rec->style = style;
    rec->ex_style = ex_style;
    rec->rect = rect;
    rec->text = title;
    rec->ctl_id = child ? id : 0;
    if (child)
        rec->parent = parent;
    else
        rec->owner = parent ? get_top_level(parent) : kNoWindow;
    for (auto& b : rec->bars) {
        b.max = 100;
        b.visible = false;
    }
    rec->bars[SB_VERT].visible = (style & WS_VSCROLL) != 0;
    rec->bars[SB_HORZ].visible = (style & WS_HSCROLL) != 0;
    const bool visible = (style & WS_VISIBLE) != 0;
    rec->style &= ~WS_VISIBLE;  // shown below, after WM_CREATE, as the system does
    Hwnd h;
    {
        std::lock_guard lock(m.lock);
        h = m.next_handle++;
        rec->id = h;
        m.windows.emplace(h, std::move(rec));
        if (child)
            m.windows[parent]->children.push_back(h);
        else
            m.z_order.push_back(h);  // created below the others until shown
    }
    if (!child && cls.menu_id) {
        if (WindowRec* w = wnd_find(h)) w->menu = wmi_menu_for_class(cls.menu_id);
    }
    if (WindowRec* w = wnd_find(h)) wnd_resize_store(*w);
    if (send_message(h, WM_CREATE, 0, create_param) == -1) {
        destroy_window(h);
        return kNoWindow;
    }
    WindowRec* w = wnd_find(h);
    if (!w) return kNoWindow;
    send_message(h, WM_MOVE, 0, make_lparam(w->rect.left, w->rect.top));
    if ((w = wnd_find(h))) send_message(h, WM_SIZE, SIZE_RESTORED, size_lparam(*w));
    if (visible && is_window(h)) show_window(h, SW_SHOW);
    if (!child) wmi_titles_changed();
    return is_window(h) ? h : kNoWindow;
}

bool destroy_window(Hwnd hwnd) {
    auto& m = wm();
    WindowRec* w = wnd_find(hwnd);
    if (!w || w->destroying) return w != nullptr;
    w->destroying = true;
    const bool top = is_top_level(*w);
    // Owned windows go first, then the window itself hears WM_DESTROY, then its children.
    if (top) {
        std::vector<Hwnd> owned;
        for (Hwnd z : m.z_order)
            if (WindowRec* o = wnd_find(z); o && o->owner == hwnd) owned.push_back(z);
        for (Hwnd o : owned) destroy_window(o);
    }
    if (m.capture && is_descendant_or_self(m.capture, hwnd)) m.capture = kNoWindow;
    const bool had_focus = m.focus && is_descendant_or_self(m.focus, hwnd);
    if (had_focus) m.focus = kNoWindow;
    if (WindowRec* cur = wnd_find(hwnd)) cur->style &= ~WS_VISIBLE;
    if (top && m.active == hwnd) {
        m.active = kNoWindow;
        Hwnd next = pick_next_active(hwnd);
        if (next) set_active_window(next);
    }
    send_message(hwnd, WM_DESTROY, 0, 0);
    if (WindowRec* cur = wnd_find(hwnd)) {
        std::vector<Hwnd> kids = cur->children;
        for (Hwnd k : kids) destroy_window(k);
    }
    msgq_forget_window(hwnd);
    {
        std::lock_guard lock(m.lock);
        auto it = m.windows.find(hwnd);
        if (it != m.windows.end()) {
            Hwnd parent = it->second->parent;
            if (parent) {
                auto pit = m.windows.find(parent);
                if (pit != m.windows.end()) {
                    auto& kids = pit->second->children;
                    kids.erase(std::remove(kids.begin(), kids.end(), hwnd), kids.end());
                }
            }
            m.windows.erase(it);
        }
        remove_from_z(hwnd);
    }
    if (top) wmi_titles_changed();
    return true;
}

Hwnd wmi_create_detached(const std::string& class_name, const std::string& title) {
    auto& m = wm();
    ctl_register_builtin_classes();
    std::lock_guard lock(m.lock);
    auto it = m.classes.find(class_name);
    if (it == m.classes.end()) return kNoWindow;
    auto rec = std::make_unique<WindowRec>();
    rec->class_name = class_name;
    rec->proc = it->second.proc;
    rec->thread = std::this_thread::get_id();
    rec->style = WS_POPUP;
    rec->text = title;
    Hwnd h = m.next_handle++;
    rec->id = h;
    m.windows.emplace(h, std::move(rec));
    return h;
}

bool is_window(Hwnd hwnd) { return wnd_find(hwnd) != nullptr; }

WndProc get_window_proc(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    return w ? w->proc : nullptr;
}

WndProc set_window_proc(Hwnd hwnd, WndProc proc) {
    WindowRec* w = wnd_find(hwnd);
    if (!w || !proc) return nullptr;
    WndProc old = w->proc;
    w->proc = proc;
    return old;
}

Lresult call_window_proc(WndProc proc, Hwnd hwnd, std::uint32_t msg, Wparam wp, Lparam lp) {
    return proc ? proc(hwnd, msg, wp, lp) : 0;
}

Lresult def_window_proc(Hwnd hwnd, std::uint32_t msg, Wparam wp, Lparam lp) {
    WindowRec* w = wnd_find(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_CLOSE:
        destroy_window(hwnd);
        return 0;
    case WM_SETTEXT:
        w->text = lp ? reinterpret_cast<const char*>(lp) : "";
        if (is_top_level(*w)) wmi_titles_changed();
        return 1;
    case WM_GETTEXT: {
        char* buf = reinterpret_cast<char*>(lp);
        int cap = static_cast<int>(wp);
        if (!buf || cap <= 0) return 0;
        std::size_t n = wmi_cut(w->text, static_cast<std::size_t>(cap - 1));
        std::memcpy(buf, w->text.data(), n);
        buf[n] = 0;
        return static_cast<Lresult>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<Lresult>(w->text.size());
    case WM_PAINT:
        w->needs_paint = false;
        return 0;
    case WM_NOTIFY:
    case WM_COMMAND:
        return 0;
    default:
        return 0;
    }
}

std::intptr_t get_window_user(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    return w ? w->user : 0;
}

std::intptr_t set_window_user(Hwnd hwnd, std::intptr_t value) {
    WindowRec* w = wnd_find(hwnd);
    if (!w) return 0;
    std::intptr_t old = w->user;
    w->user = value;
    return old;
}

// ---- relations ------------------------------------------------------------------
Hwnd get_parent(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    return w && !is_top_level(*w) ? w->parent : kNoWindow;
}

Hwnd get_owner(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    return w ? w->owner : kNoWindow;
}

Hwnd get_top_level(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    while (w && !is_top_level(*w)) w = wnd_find(w->parent);
    return w ? w->id : kNoWindow;
}

Hwnd get_window(Hwnd hwnd, int relation) {
    auto& m = wm();
    WindowRec* w = wnd_find(hwnd);
    if (!w) return kNoWindow;
    if (relation == GW_OWNER) return w->owner;
    if (relation == GW_CHILD) return w->children.empty() ? kNoWindow : w->children.front();
    std::vector<Hwnd> siblings;
    if (is_top_level(*w)) {
        std::lock_guard lock(m.lock);
        siblings = m.z_order;
    } else if (WindowRec* p = wnd_find(w->parent)) {
        siblings = p->children;
    }
    if (siblings.empty()) return kNoWindow;
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return (it == siblings.end() || it + 1 == siblings.end()) ? kNoWindow : *(it + 1);
    case GW_HWNDPREV: return (it == siblings.end() || it == siblings.begin()) ? kNoWindow : *(it - 1);
    default: return kNoWindow;
    }
}

std::vector<Hwnd> get_children(Hwnd hwnd) {
    if (hwnd == kNoWindow) {
        std::lock_guard lock(wm().lock);
        return wm().z_order;
    }
    WindowRec* w = wnd_find(hwnd);
    return w ? w->children : std::vector<Hwnd>{};
}

std::string get_class_name(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    return w ? w->class_name : std::string{};
}

int get_control_id(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    return w ? w->ctl_id : 0;
}

Hwnd get_child_by_id(Hwnd parent, int id) {
    WindowRec* p = wnd_find(parent);
    if (!p) return kNoWindow;
    for (Hwnd c : p->children)
        if (WindowRec* w = wnd_find(c); w && w->ctl_id == id) return c;
    return kNoWindow;
}

// ---- styles and text ------------------------------------------------------------
std::uint32_t get_style(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    return w ? w->style : 0;
}

std::uint32_t get_ex_style(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    return w ? w->ex_style : 0;
}

std::uint32_t set_style(Hwnd hwnd, std::uint32_t style) {
    WindowRec* w = wnd_find(hwnd);
    if (!w) return 0;
    std::uint32_t old = w->style;
    w->style = (style & ~(WS_VISIBLE | WS_DISABLED)) | (old & (WS_VISIBLE | WS_DISABLED));
    wnd_resize_store(*w);
    return old;
}

std::uint32_t set_ex_style(Hwnd hwnd, std::uint32_t ex_style) {
    WindowRec* w = wnd_find(hwnd);
    if (!w) return 0;
    std::uint32_t old = w->ex_style;
    w->ex_style = ex_style;
    wnd_resize_store(*w);
    return old;
}

bool set_window_text(Hwnd hwnd, const std::string& text) {
    if (!is_window(hwnd)) return false;
    send_message(hwnd, WM_SETTEXT, 0, reinterpret_cast<Lparam>(text.c_str()));
    return true;
}

std::string get_window_text(Hwnd hwnd) {
    if (!is_window(hwnd)) return {};
    Lresult len = send_message(hwnd, WM_GETTEXTLENGTH, 0, 0);
    if (len <= 0) return {};
    std::string buf(static_cast<std::size_t>(len) + 1, '\0');
    Lresult got = send_message(hwnd, WM_GETTEXT, buf.size(), reinterpret_cast<Lparam>(buf.data()));
    buf.resize(static_cast<std::size_t>(std::clamp<Lresult>(got, 0, len)));
    return buf;
}

int get_window_text(Hwnd hwnd, char* buf, int capacity) {
    if (!buf || capacity <= 0) return 0;
    buf[0] = 0;
    if (!is_window(hwnd)) return 0;
    return static_cast<int>(send_message(hwnd, WM_GETTEXT, static_cast<Wparam>(capacity), reinterpret_cast<Lparam>(buf)));
}

int get_window_text_length(Hwnd hwnd) {
    return is_window(hwnd) ? static_cast<int>(send_message(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

// ---- showing, enabling, placing -------------------------------------------------
bool show_window(Hwnd hwnd, int cmd) {
    WindowRec* w = wnd_find(hwnd);
    if (!w) return false;
    const bool was_visible = (w->style & WS_VISIBLE) != 0;
    const bool top = is_top_level(*w);
    if (cmd == SW_HIDE) {
        if (!was_visible) return false;
        w->style &= ~WS_VISIBLE;
        send_message(hwnd, WM_SHOWWINDOW, 0, 0);
        auto& m = wm();
        if (m.focus && is_descendant_or_self(m.focus, hwnd)) m.focus = kNoWindow;
        if (top && m.active == hwnd) {
            m.active = kNoWindow;
            if (Hwnd next = pick_next_active(hwnd)) set_active_window(next);
        }
        if (!top) invalidate_window(get_parent(hwnd));
        return true;
    }
    if (cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED) {
        w->style |= WS_VISIBLE;
        if (!w->minimized) {
            w->minimized = true;
            w->style |= WS_MINIMIZE;
            send_message(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        }
        return was_visible;
    }
    const bool restoring = w->minimized && (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL || cmd == SW_SHOW);
    w->style |= WS_VISIBLE;
    if (restoring) {
        w->minimized = false;
        w->style &= ~WS_MINIMIZE;
        wnd_resize_store(*w);
        send_message(hwnd, WM_SIZE, SIZE_RESTORED, size_lparam(*w));
    }
    if (!was_visible) send_message(hwnd, WM_SHOWWINDOW, 1, 0);
    if (is_window(hwnd)) {
        invalidate_window(hwnd);
        if (top && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE) set_active_window(hwnd);
    }
    return was_visible;
}

bool is_window_visible(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    while (w) {
        if (!(w->style & WS_VISIBLE)) return false;
        if (is_top_level(*w)) return true;
        w = wnd_find(w->parent);
    }
    return false;
}

bool is_iconic(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    return w && w->minimized;
}

bool enable_window(Hwnd hwnd, bool enable) {
    WindowRec* w = wnd_find(hwnd);
    if (!w) return false;
    const bool was_disabled = (w->style & WS_DISABLED) != 0;
    if (was_disabled == !enable) return was_disabled;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    auto& m = wm();
    if (!enable && m.focus && is_descendant_or_self(m.focus, hwnd)) set_focus(kNoWindow);
    send_message(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    return was_disabled;
}

bool is_window_enabled(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    return w && !(w->style & WS_DISABLED);
}

bool move_window(Hwnd hwnd, int x, int y, int width, int height, bool repaint) {
    return set_window_pos(hwnd, HWND_TOP, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE) &&
           (!repaint || invalidate_window(hwnd));
}

bool set_window_pos(Hwnd hwnd, Hwnd insert_after, int x, int y, int width, int height, std::uint32_t flags) {
    WindowRec* w = wnd_find(hwnd);
    if (!w) return false;
    Rect r = w->rect;
    if (!(flags & SWP_NOMOVE)) {
        r.right = x + r.width();
        r.bottom = y + r.height();
        r.left = x;
        r.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + std::max(width, 0);
        r.bottom = r.top + std::max(height, 0);
    }
    const bool moved = r.left != w->rect.left || r.top != w->rect.top;
    const bool sized = r.width() != w->rect.width() || r.height() != w->rect.height();
    w->rect = r;
    if (!(flags & SWP_NOZORDER) && is_top_level(*w)) {
        if (insert_after == HWND_TOPMOST) w->ex_style |= WS_EX_TOPMOST;
        if (insert_after == HWND_NOTOPMOST) w->ex_style &= ~WS_EX_TOPMOST;
        if (insert_after == HWND_BOTTOM) {
            std::lock_guard lock(wm().lock);
            remove_from_z(hwnd);
            wm().z_order.push_back(hwnd);
        } else {
            raise_in_z(hwnd);
        }
    }
    if (sized) wnd_resize_store(*w);
    if (moved) send_message(hwnd, WM_MOVE, 0, make_lparam(r.left, r.top));
    if (sized) {
        if ((w = wnd_find(hwnd)) && !w->minimized) send_message(hwnd, WM_SIZE, SIZE_RESTORED, size_lparam(*w));
    }
    if (flags & SWP_SHOWWINDOW) show_window(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) show_window(hwnd, SW_HIDE);
    return is_window(hwnd);
}

Rect get_window_rect(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    if (!w) return {};
    if (is_top_level(*w)) return w->rect;
    WindowRec* p = wnd_find(w->parent);
    if (!p) return w->rect;
    Point o = client_origin(*p);
    return Rect{w->rect.left + o.x, w->rect.top + o.y, w->rect.right + o.x, w->rect.bottom + o.y};
}

Rect get_client_rect(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    if (!w) return {};
    Point cs = client_size(*w);
    return Rect{0, 0, cs.x, cs.y};
}

Point client_to_screen(Hwnd hwnd, Point p) {
    WindowRec* w = wnd_find(hwnd);
    if (!w) return p;
    Point o = client_origin(*w);
    return {p.x + o.x, p.y + o.y};
}

Point screen_to_client(Hwnd hwnd, Point p) {
    WindowRec* w = wnd_find(hwnd);
    if (!w) return p;
    Point o = client_origin(*w);
    return {p.x - o.x, p.y - o.y};
}

// ---- activation, focus, capture -------------------------------------------------
Hwnd set_active_window(Hwnd hwnd) {
    auto& m = wm();
    if (wmi_activate_remote(hwnd)) return m.active;
    Hwnd top = get_top_level(hwnd);
    Hwnd old = m.active;
    if (hwnd != kNoWindow && top == kNoWindow) return old;
    if (top == old) {
        if (top) raise_in_z(top);
        return old;
    }
    m.active = top;
    if (top) {
        std::lock_guard lock(m.lock);
        raise_in_z(top);
    }
    if (old && is_window(old)) send_message(old, WM_ACTIVATE, WA_INACTIVE, static_cast<Lparam>(top));
    if (top && is_window(top)) {
        send_message(top, WM_ACTIVATE, WA_ACTIVE, static_cast<Lparam>(old));
        if (m.active == top && !(m.focus && is_descendant_or_self(m.focus, top))) set_focus(top);
    }
    return old;
}

Hwnd get_active_window() { return wm().active; }

bool set_foreground_window(Hwnd hwnd) {
    if (!is_window(hwnd)) return false;
    set_active_window(hwnd);
    return true;
}

Hwnd get_foreground_window() { return wm().active; }

Hwnd set_focus(Hwnd hwnd) {
    auto& m = wm();
    Hwnd old = m.focus;
    if (hwnd != kNoWindow && !is_window(hwnd)) return old;
    if (hwnd == old) return old;
    if (hwnd) {
        Hwnd top = get_top_level(hwnd);
        if (top != m.active) {
            m.focus = hwnd;  // so activation does not move the focus elsewhere first
            set_active_window(top);
            m.focus = old;
        }
    }
    m.focus = hwnd;
    if (old && is_window(old)) send_message(old, WM_KILLFOCUS, static_cast<Wparam>(hwnd), 0);
    if (hwnd && is_window(hwnd) && m.focus == hwnd) send_message(hwnd, WM_SETFOCUS, static_cast<Wparam>(old), 0);
    return old;
}

Hwnd get_focus() { return wm().focus; }

Hwnd set_capture(Hwnd hwnd) {
    Hwnd old = wm().capture;
    wm().capture = is_window(hwnd) ? hwnd : kNoWindow;
    return old;
}

bool release_capture() {
    wm().capture = kNoWindow;
    return true;
}

Hwnd get_capture() { return wm().capture; }

bool bring_window_to_top(Hwnd hwnd) {
    Hwnd top = get_top_level(hwnd);
    if (!top) return false;
    std::lock_guard lock(wm().lock);
    raise_in_z(top);
    return true;
}

// ---- painting ---------------------------------------------------------------------
bool invalidate_window(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    if (!w) return false;
    w->needs_paint = true;
    return true;
}

bool update_window(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    if (!w) return false;
    if (w->needs_paint && is_window_visible(hwnd)) {
        w->needs_paint = false;
        send_message(hwnd, WM_PAINT, 0, 0);
    }
    return true;
}

bool validate_window(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    if (!w) return false;
    w->needs_paint = false;
    return true;
}

// ---- scroll bars ------------------------------------------------------------------
namespace {

ScrollInfo* bar_of(Hwnd hwnd, int bar) {
    WindowRec* w = wnd_find(hwnd);
    if (!w) return nullptr;
    if (bar == SB_CTL) return nullptr;  // controls keep their state in ControlState
    if (bar != SB_HORZ && bar != SB_VERT) return nullptr;
    return &w->bars[static_cast<std::size_t>(bar)];
}

int max_pos(const ScrollInfo& s) { return std::max(s.min, s.max - std::max(s.page - 1, 0)); }

// A scroll bar shown or hidden changes the client area; a minimised window has none, so it
// hears of the change when it is restored.
void refit(Hwnd hwnd) {
    if (WindowRec* w = wnd_find(hwnd); w && !w->minimized) {
        Point before{w->store_w, w->store_h};
        wnd_resize_store(*w);
        if (before.x != w->store_w || before.y != w->store_h)
            send_message(hwnd, WM_SIZE, SIZE_RESTORED, size_lparam(*w));
    }
}

ControlState* scroll_control(Hwnd hwnd) {
    WindowRec* w = wnd_find(hwnd);
    return w && w->ctl ? w->ctl.get() : nullptr;
}

}  // namespace

bool set_scroll_range(Hwnd hwnd, int bar, int min, int max, bool) {
    if (bar == SB_CTL) {
        ControlState* c = scroll_control(hwnd);
        if (!c) return false;
        c->range_min = min;
        c->range_max = max;
        c->pos = std::clamp(c->pos, min, std::max(min, max));
        return true;
    }
    ScrollInfo* s = bar_of(hwnd, bar);
    if (!s) return false;
    s->min = min;
    s->max = max;
    s->pos = std::clamp(s->pos, s->min, max_pos(*s));
    s->visible = max > min;
    refit(hwnd);
    return true;
}

bool set_scroll_page(Hwnd hwnd, int bar, int page, bool) {
    if (bar == SB_CTL) {
        ControlState* c = scroll_control(hwnd);
        if (!c) return false;
        c->page = std::max(page, 0);
        return true;
    }
    ScrollInfo* s = bar_of(hwnd, bar);
    if (!s) return false;
    s->page = std::clamp(page, 0, std::max(s->max - s->min + 1, 0));
    s->pos = std::clamp(s->pos, s->min, max_pos(*s));
    return true;
}

int set_scroll_pos(Hwnd hwnd, int bar, int pos, bool) {
    if (bar == SB_CTL) {
        ControlState* c = scroll_control(hwnd);
        if (!c) return 0;
        int old = c->pos;
        int hi = std::max(c->range_min, c->range_max - std::max(c->page - 1, 0));
        c->pos = std::clamp(pos, c->range_min, hi);
        return old;
    }
    ScrollInfo* s = bar_of(hwnd, bar);
    if (!s) return 0;
    int old = s->pos;
    s->pos = std::clamp(pos, s->min, max_pos(*s));
    return old;
}

int get_scroll_pos(Hwnd hwnd, int bar) {
    if (bar == SB_CTL) {
        ControlState* c = scroll_control(hwnd);
        return c ? c->pos : 0;
    }
    ScrollInfo* s = bar_of(hwnd, bar);
    return s ? s->pos : 0;
}

ScrollInfo get_scroll_info(Hwnd hwnd, int bar) {
    if (bar == SB_CTL) {
        ControlState* c = scroll_control(hwnd);
        if (!c) return {};
        return ScrollInfo{c->range_min, c->range_max, c->page, c->pos, is_window_visible(hwnd)};
    }
    ScrollInfo* s = bar_of(hwnd, bar);
    return s ? *s : ScrollInfo{};
}

bool show_scroll_bar(Hwnd hwnd, int bar, bool show) {
    ScrollInfo* s = bar_of(hwnd, bar);
    if (!s) return false;
    s->visible = show;
    refit(hwnd);
    return true;
}

// ---- lookup ---------------------------------------------------------------------
Hwnd window_from_point(Point screen) {
    std::vector<Hwnd> z;
    {
        std::lock_guard lock(wm().lock);
        z = wm().z_order;
    }
    for (Hwnd h : z) {
        WindowRec* w = wnd_find(h);
        if (!w || !(w->style & WS_VISIBLE) || w->minimized || !w->rect.contains(screen)) continue;
        Hwnd c = child_at(h, screen);
        return c ? c : h;
    }
    return kNoWindow;
}

Hwnd find_window_by_title(const std::string& title) {
    auto matches = [&](Hwnd h) {
        WindowRec* w = wnd_find(h);
        if (!w) return false;
        return w->text.substr(0, 299) == title;
    };
    Hwnd fg = get_foreground_window();
    if (!fg || !is_window(fg)) {
        for (Hwnd h : get_children(kNoWindow))
            if (matches(h)) return h;
        return wmi_find_remote(title);
    }
    for (Hwnd h = get_window(fg, GW_HWNDNEXT); h; h = get_window(h, GW_HWNDNEXT))
        if (matches(h)) return h;
    for (Hwnd h = get_window(fg, GW_HWNDPREV); h; h = get_window(h, GW_HWNDPREV))
        if (matches(h)) return h;
    return wmi_find_remote(title);
}

// ---- pointer look -------------------------------------------------------------------
int set_cursor_shape(int id) {
    int old = wm().cursor_shape;
    wm().cursor_shape = id;
    return old;
}

int cursor_shape() { return wm().cursor_shape; }

int show_cursor(bool show) { return wm().cursor_count += show ? 1 : -1; }

int cursor_show_count() { return wm().cursor_count; }

// ---- beeps and screen -------------------------------------------------------------
void message_beep(std::uint32_t kind) {
    wm().beeps.push_back(kind);
    host().beep(kind);
}

const std::vector<std::uint32_t>& beep_log() { return wm().beeps; }

Point screen_size() { return wm().screen; }

void set_screen_size(int width, int height) { wm().screen = Point{std::max(width, 1), std::max(height, 1)}; }

std::vector<std::uint16_t> read_screen() {
    auto& m = wm();
    const int sw = m.screen.x, sh = m.screen.y;
    std::vector<std::uint16_t> out(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh), 0);
    const Rect screen{0, 0, sw, sh};
    std::vector<Hwnd> z;
    {
        std::lock_guard lock(m.lock);
        z = m.z_order;
    }
    for (auto it = z.rbegin(); it != z.rend(); ++it) {
        WindowRec* w = wnd_find(*it);
        if (!w || !(w->style & WS_VISIBLE) || w->minimized) continue;
        Rect fr = rect_intersect(w->rect, screen);
        for (int y = fr.top; y < fr.bottom; ++y)
            std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(y) * sw + fr.left, fr.width(), kFramePixel);
        Point o = client_origin(*w);
        Rect cr{o.x, o.y, o.x + w->store_w, o.y + w->store_h};
        Rect vis = rect_intersect(cr, screen);
        for (int y = vis.top; y < vis.bottom; ++y)
            std::memcpy(out.data() + static_cast<std::size_t>(y) * sw + vis.left,
                        w->store.data() + static_cast<std::size_t>(y - o.y) * w->store_w + (vis.left - o.x),
                        sizeof(std::uint16_t) * static_cast<std::size_t>(vis.width()));
    }
    return out;
}

bool save_screen_png(const std::string& path) {
    std::vector<std::uint16_t> px = read_screen();
    Point s = screen_size();
    return png_save_pixels16(path, px.data(), s.x, s.y, s.x, PixelLayout::rgb565);
}

bool get_client_store(Hwnd hwnd, ClientStore* out) {
    WindowRec* w = wnd_find(hwnd);
    if (!w || !out) return false;
    Hwnd top_h = get_top_level(hwnd);
    WindowRec* top = wnd_find(top_h);
    if (!top || top->store.empty()) return false;
    Point to = client_origin(*top);
    Rect top_client{to.x, to.y, to.x + top->store_w, to.y + top->store_h};
    Point o = client_origin(*w);
    Point cs = client_size(*w);
    Rect mine = rect_intersect(Rect{o.x, o.y, o.x + cs.x, o.y + cs.y}, top_client);
    if (mine.empty()) return false;
    out->pixels = top->store.data() + static_cast<std::size_t>(mine.top - to.y) * top->store_w + (mine.left - to.x);
    out->pitch_pixels = top->store_w;
    out->client_on_screen = mine;
    return true;
}

void wnd_reset_all() {
    for (Hwnd h : get_children(kNoWindow)) destroy_window(h);
    std::vector<Hwnd> left;  // stand-ins for other programs' windows, outside the z-order
    {
        std::lock_guard lock(wm().lock);
        for (const auto& [h, rec] : wm().windows)
            if (!rec->parent) left.push_back(h);
    }
    for (Hwnd h : left) destroy_window(h);
    wmi_share_reset();
    dlg_forget_all();
    menu_forget_all();
    msgq_clear_mine();
    auto& m = wm();
    std::lock_guard lock(m.lock);
    m.active = m.focus = m.capture = kNoWindow;
    m.timers.clear();
    m.beeps.clear();
    m.classes.clear();
    m.builtin_classes = false;
    m.keys = {};
    m.screen = Point{1024, 768};
    m.cursor = Point{0, 0};
    m.cursor_shape = IDC_ARROW;
    m.cursor_count = 0;
    window_target_hooks().client_store = &hook_client_store;
    window_target_hooks().window_at = &hook_window_at;
}

}  // namespace pf
