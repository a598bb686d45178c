// Our programs find each other's top-level windows by title through the window registry:
// this program publishes its titles and answers requests for its windows; a window of
// another program is found as a stand-in window whose WM_CLOSE and activation are asked
// of the other side.
#include <map>
#include <string>
#include <vector>

#include "platform/wnd.h"
#include "platform/wnd_internal.h"
#include "platform/xreg.h"

namespace pf {
namespace {

inline constexpr const char* kClassRemote = "#remote";

std::map<Hwnd, RemoteWindow>& remotes() {
    static std::map<Hwnd, RemoteWindow> r;
    return r;
}

Lresult remote_proc(Hwnd h, std::uint32_t msg, Wparam, Lparam) {
    auto it = remotes().find(h);
    if (it == remotes().end()) return 0;
    if (msg == WM_CLOSE) xreg_request_close(it->second);
    return 0;
}

Hwnd local_top_level_with_title(const std::string& title) {
    for (Hwnd h : get_children(kNoWindow))
        if (get_window_text(h) == title) return h;
    return kNoWindow;
}

// Another program asked something of one of our windows; runs inside our own pump.
bool answer_request(XregRequest request, const std::string& title) {
    Hwnd h = local_top_level_with_title(title);
    if (!h) return false;
    if (request == XregRequest::activate) {
        if (is_iconic(h)) show_window(h, SW_RESTORE);
        return set_foreground_window(h);
    }
    return post_message(h, WM_CLOSE, 0, 0);
}

bool g_explicit = false;   // a program said on or off
bool g_installed = false;  // the handler and the stand-in class are in place

// Shared when a program turned it on, or by default on a real host (the headless host
// keeps its registry off until a test names a folder anyway).
bool sharing() {
    const bool on = g_explicit ? wm().share_titles : !model_is_headless();
    if (on && !g_installed) {
        g_installed = true;
        register_class(WndClass{kClassRemote, &remote_proc, 0, 0});
        xreg_set_handler(&answer_request);
    }
    return on;
}

}  // namespace

void wmi_share_reset() {
    if (g_installed) {
        xreg_set_handler(nullptr);
        xreg_withdraw();
        g_installed = false;
    }
    g_explicit = false;
    wm().share_titles = false;
}

void wnd_share_titles(bool on) {
    g_explicit = true;
    wm().share_titles = on;
    if (sharing()) {
        wmi_titles_changed();
    } else if (g_installed) {
        xreg_set_handler(nullptr);
        xreg_withdraw();
        g_installed = false;
    }
}

bool is_remote_window(Hwnd hwnd) { return remotes().count(hwnd) != 0 && is_window(hwnd); }

void wmi_titles_changed() {
    if (!sharing()) return;
    std::vector<std::string> titles;
    for (Hwnd h : get_children(kNoWindow)) {
        std::string t = get_window_text(h);
        if (!t.empty()) titles.push_back(t);
    }
    xreg_publish(titles);
}

void wmi_poll_shared() {
    if (sharing()) xreg_poll();
}

Hwnd wmi_find_remote(const std::string& title) {
    if (!sharing()) return kNoWindow;
    auto found = xreg_find(title);
    if (!found) return kNoWindow;
    for (auto& [h, r] : remotes())
        if (r.pid == found->pid && r.title == found->title && is_window(h)) return h;
    Hwnd h = wmi_create_detached(kClassRemote, found->title);
    if (h) remotes()[h] = *found;
    return h;
}

bool wmi_activate_remote(Hwnd hwnd) {
    auto it = remotes().find(hwnd);
    if (it == remotes().end()) return false;
    xreg_request_activate(it->second);
    return true;
}

}  // namespace pf
