#include "platform/inject.h"

#include "platform/ctl.h"
#include "platform/msg.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "platform/wnd_internal.h"

namespace pf {
namespace {

bool g_ime_open = false;
std::uint64_t g_last_buttons = 0;

Hwnd key_target() {
    Hwnd f = get_focus();
    return f ? f : get_active_window();
}

Lparam key_lparam(bool down) {
    return static_cast<Lparam>(down ? 1u : 0xC0000001u);
}

Wparam mouse_flags() {
    auto& k = wm().keys;
    Wparam f = 0;
    if (g_last_buttons & 1) f |= MK_LBUTTON;
    if (g_last_buttons & 2) f |= MK_RBUTTON;
    if (k[VK_SHIFT]) f |= MK_SHIFT;
    if (k[VK_CONTROL]) f |= MK_CONTROL;
    return f;
}

Hwnd mouse_target(Point screen) {
    if (Hwnd c = get_capture()) return c;
    return window_from_point(screen);
}

bool post_mouse(Hwnd h, std::uint32_t msg, Point screen) {
    Point c = screen_to_client(h, screen);
    return post_message(h, msg, mouse_flags(), make_lparam(c.x, c.y));
}

// A press may not reach a window whose top-level window is disabled (behind a modal
// dialog): the system beeps instead.
bool blocked(Hwnd h) {
    for (Hwnd w = h; w; w = get_parent(w))
        if (!is_window_enabled(w)) return true;
    return false;
}

}  // namespace

// Alt as the injected sequence left it, for choosing WM_SYSKEYDOWN.
static bool g_alt_injected = false;

bool inject_key(std::uint16_t vk, bool down) {
    if (vk == VK_MENU) g_alt_injected = down;
    Hwnd t = key_target();
    if (!t) {
        wm().keys[vk & 0xFF] = down;  // nobody takes it, but it is held all the same
        return false;
    }
    const bool alt = g_alt_injected;
    const std::uint32_t msg = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    return post_message(t, msg, vk, key_lparam(down));
}

bool inject_key_press(std::uint16_t vk) {
    bool a = inject_key(vk, true);
    bool b = inject_key(vk, false);
    return a && b;
}

bool key_is_down(std::uint16_t vk) { return wm().keys[vk & 0xFF]; }  // as of the message being handled

bool inject_chars(const std::string& bytes) {
    Hwnd t = key_target();
    if (!t) return false;
    for (unsigned char c : bytes) post_message(t, WM_CHAR, c, 1);
    return true;
}

static void remember_cursor(Point screen) {
    std::lock_guard lock(wm().lock);
    wm().cursor = screen;
}

bool inject_mouse_move(Point screen) {
    remember_cursor(screen);
    Hwnd h = mouse_target(screen);
    return h && post_mouse(h, WM_MOUSEMOVE, screen);
}

bool inject_mouse_button(Point screen, int button, bool down) {
    remember_cursor(screen);
    const std::uint64_t bit = button == 0 ? 1 : 2;
    g_last_buttons = down ? (g_last_buttons | bit) : (g_last_buttons & ~bit);
    Hwnd h = mouse_target(screen);
    if (!h) return false;
    if (down && blocked(h)) {
        message_beep(0xFFFFFFFFu);
        return false;
    }
    if (down && get_top_level(h) != get_active_window()) set_active_window(h);
    const std::uint32_t msg = button == 0 ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP) : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
    return post_mouse(h, msg, screen);
}

bool inject_click(Point screen, int button) {
    inject_mouse_move(screen);
    bool a = inject_mouse_button(screen, button, true);
    bool b = inject_mouse_button(screen, button, false);
    return a && b;
}

bool inject_double_click(Point screen) {
    if (!inject_click(screen, 0)) return false;
    Hwnd h = mouse_target(screen);
    if (!h || blocked(h)) return false;
    g_last_buttons |= 1;
    post_mouse(h, WM_LBUTTONDBLCLK, screen);
    return inject_mouse_button(screen, 0, false);
}

Point cursor_pos() {
    std::lock_guard lock(wm().lock);
    return wm().cursor;
}

bool inject_close(Hwnd hwnd) {
    Hwnd top = get_top_level(hwnd);
    return top && post_message(top, WM_CLOSE, 0, 0);
}

bool inject_activate(Hwnd hwnd) {
    if (!is_window(hwnd)) return false;
    set_active_window(hwnd);
    return true;
}

bool ime_is_open(Hwnd) { return g_ime_open; }
void ime_set_open(bool open) { g_ime_open = open; }

bool ime_start_composition() {
    Hwnd t = key_target();
    return t && post_message(t, WM_IME_STARTCOMPOSITION, 0, 0);
}

bool ime_update_composition(const std::string& two_bytes) {
    Hwnd t = key_target();
    if (!t || two_bytes.size() != 2 || !wmi_lead_byte(static_cast<unsigned char>(two_bytes[0]))) return false;
    const Wparam ch = (static_cast<Wparam>(static_cast<unsigned char>(two_bytes[0])) << 8) |
                      static_cast<unsigned char>(two_bytes[1]);
    return post_message(t, WM_IME_COMPOSITION, ch, GCS_COMPSTR);
}

bool ime_end_composition() {
    Hwnd t = key_target();
    return t && post_message(t, WM_IME_ENDCOMPOSITION, 0, 0);
}

bool ime_commit(const std::string& text) {
    Hwnd t = key_target();
    if (!t) return false;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const bool dbcs = wmi_lead_byte(lead) && i + 1 < text.size();
        const Wparam ch = dbcs ? (static_cast<Wparam>(lead) << 8) | static_cast<unsigned char>(text[i + 1]) : lead;
        post_message(t, WM_IME_COMPOSITION, ch, GCS_RESULTSTR);
        post_message(t, WM_CHAR, lead, 1);
        if (dbcs) post_message(t, WM_CHAR, static_cast<unsigned char>(text[i + 1]), 1);
        i += dbcs ? 2 : 1;
    }
    return true;
}

}  // namespace pf
