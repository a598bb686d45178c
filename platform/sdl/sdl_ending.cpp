// How a program on the sdl host ends when its display goes away or a signal asks it to.
//
// Losing the X connection is fatal inside Xlib: its default handler calls exit(), whose
// handlers would tear SDL down over the dead connection and wait on it for ever. The
// host's own handler writes one line and leaves at once with _exit: no exit handler, no
// SDL or X call. Files the program writes are replaced whole (a temporary file renamed),
// so nothing is left half-written.
//
// SIGINT and SIGTERM only mark the signal; the next pump of the interface thread posts the
// quit to every loop, which ends the program through its own loops. A program that does
// not pump any more is ended by a watchdog a few seconds later.
#include <SDL.h>
#ifdef QV_HAVE_X11
#include <X11/Xlib.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/sdl/sdl_internal.h"

namespace pf {
namespace {

constexpr int kWatchdogMs = 3000;

volatile std::sig_atomic_t g_signal = 0;
struct sigaction g_old_int {};
struct sigaction g_old_term {};
struct sigaction g_old_pipe {};
int g_installs = 0;  // hosts alive that installed the handlers
char g_lost_line[160] = {};
std::size_t g_lost_len = 0;
#ifdef QV_HAVE_X11
XIOErrorHandler g_old_io = nullptr;
#endif
std::atomic<bool> g_watchdog_stop{false};
std::thread g_watchdog;

extern "C" void on_end_signal(int sig) { g_signal = sig; }

#ifdef QV_HAVE_X11
extern "C" int on_display_lost(Display*) {
    const ssize_t written = ::write(STDERR_FILENO, g_lost_line, g_lost_len);
    (void)written;
    ::_exit(kDisplayLostExitCode);
}
#endif

// Ends the process when a signal came and the program did not end by itself in time.
void watchdog() {
    int waited = 0;
    while (!g_watchdog_stop.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!g_signal) continue;
        waited += 100;
        if (waited < kWatchdogMs) continue;
        char line[160];
        const int n = std::snprintf(line, sizeof line, "%s: did not end after signal %d; ending now\n",
                                    program_invocation_short_name, static_cast<int>(g_signal));
        const ssize_t written = ::write(STDERR_FILENO, line, n > 0 ? static_cast<std::size_t>(n) : 0);
        (void)written;
        ::_exit(128 + g_signal);
    }
}

}  // namespace

void sdl_ending_install() {
    if (g_installs++ > 0) return;
    g_signal = 0;
    const int n = std::snprintf(g_lost_line, sizeof g_lost_line, "%s: the display went away; ending\n",
                                program_invocation_short_name);
    g_lost_len = n > 0 ? std::min(static_cast<std::size_t>(n), sizeof g_lost_line - 1) : 0;
    struct sigaction sa {};
    sa.sa_handler = on_end_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, &g_old_int);
    sigaction(SIGTERM, &sa, &g_old_term);
    // A write to a display whose server went away must fail with EPIPE and reach the
    // display-loss handler, not kill the program by SIGPIPE first.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &g_old_pipe);
    g_watchdog_stop = false;
    g_watchdog = std::thread(watchdog);
}

void sdl_ending_watch_display() {
#ifdef QV_HAVE_X11
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) g_old_io = XSetIOErrorHandler(on_display_lost);
#endif
}

void sdl_ending_remove() {
    if (g_installs == 0 || --g_installs > 0) return;
    g_watchdog_stop = true;
    if (g_watchdog.joinable()) g_watchdog.join();
    sigaction(SIGINT, &g_old_int, nullptr);
    sigaction(SIGTERM, &g_old_term, nullptr);
    sigaction(SIGPIPE, &g_old_pipe, nullptr);
#ifdef QV_HAVE_X11
    if (g_old_io) XSetIOErrorHandler(g_old_io);
    g_old_io = nullptr;
#endif
    g_signal = 0;
}

int sdl_ending_signal() { return g_signal; }

}  // namespace pf
