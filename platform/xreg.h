// The registry of our programs' top-level windows, shared between processes of the same
// user: each process that publishes titles keeps one entry ("<pid>.win", its titles) and
// a local socket ("<pid>.sock") in a folder only the user can open, so one program can
// find the other's window by title, bring it forward or ask it to close.
//
// Requests arrive on the socket and are answered only inside xreg_poll(), which the
// interface thread's message pump calls; the handler therefore runs on that thread.
// Both ends check the peer's credentials: a process of another user is refused.
#pragma once
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

// What another program asks of one of our windows.
enum class XregRequest { activate, close };

// A window of another process, found by title.
struct RemoteWindow {
    int pid = 0;
    std::string title;  // CP949
};

// The folder of the registry (host path), made and checked on first use: a folder of
// our own under XDG_RUNTIME_DIR, or /tmp/qv-windows-<uid>, one a display. Empty when no safe folder can
// be had (then publishing and finding do nothing). In the headless host the registry is
// off until xreg_set_folder names a folder, so tests running side by side never see
// each other's windows.
std::string xreg_folder();

// Uses another folder (tests); it is made 0700 and checked like the default. True when
// the folder is safe to use.
bool xreg_set_folder(std::string_view host_path);

// Withdraws this process's entry and forgets the folder and handler, as at start (tests).
void xreg_reset();

// Publishes this process's top-level titles (CP949; newlines are dropped), replacing the
// earlier list, and opens the socket on first use. False when the registry is unusable.
bool xreg_publish(const std::vector<std::string>& titles);

// Removes this process's entry and closes its socket.
void xreg_withdraw();

// Called for each request that names one of our titles; returns true when done.
using XregHandler = std::function<bool(XregRequest request, const std::string& title)>;

// Sets the handler (null: every request is refused).
void xreg_set_handler(XregHandler handler);

// Serves waiting requests (never blocks): accepts connections, refuses other users,
// runs the handler. Returns the number of requests handled.
int xreg_poll();

// Finds a window of another live process of ours with exactly this title; entries of
// processes that have ended are removed on the way. nullopt when none.
std::optional<RemoteWindow> xreg_find(std::string_view title);

// Asks the window's process to close it (activate it); waits at most timeout_ms real
// milliseconds for the answer. True when the other side did it.
bool xreg_request_close(const RemoteWindow& window, unsigned timeout_ms = 2000);
bool xreg_request_activate(const RemoteWindow& window, unsigned timeout_ms = 2000);

// True when a peer with this user id may talk to us: only our own user.
bool xreg_peer_allowed(uid_t peer_uid);

}  // namespace pf
