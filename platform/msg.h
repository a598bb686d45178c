// Window messages: their numbers, the message record, and the per-thread queue with post,
// send, get, peek, translate, dispatch, the quit code and window timers.
//
// Every thread that creates windows has its own queue. post_message puts a message on the
// queue of the thread that owns the window; send_message calls the window's procedure at
// once when the caller owns the window and otherwise waits until the owning thread takes
// the message in its own get or peek. get_message blocks: it pumps the host while nothing
// is queued, and in the headless host it lets virtual time run to the next timer.
#pragma once
#include <cstdint>

#include "platform/types.h"

namespace pf {

// ---- message numbers ----------------------------------------------------------------
constexpr std::uint32_t WM_NULL = 0x0000;
constexpr std::uint32_t WM_CREATE = 0x0001;
constexpr std::uint32_t WM_DESTROY = 0x0002;
constexpr std::uint32_t WM_MOVE = 0x0003;
constexpr std::uint32_t WM_SIZE = 0x0005;
constexpr std::uint32_t WM_ACTIVATE = 0x0006;
constexpr std::uint32_t WM_SETFOCUS = 0x0007;
constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
constexpr std::uint32_t WM_ENABLE = 0x000A;
constexpr std::uint32_t WM_SETTEXT = 0x000C;
constexpr std::uint32_t WM_GETTEXT = 0x000D;
constexpr std::uint32_t WM_GETTEXTLENGTH = 0x000E;
constexpr std::uint32_t WM_PAINT = 0x000F;
constexpr std::uint32_t WM_CLOSE = 0x0010;
constexpr std::uint32_t WM_QUIT = 0x0012;
constexpr std::uint32_t WM_SHOWWINDOW = 0x0018;
constexpr std::uint32_t WM_NOTIFY = 0x004E;
constexpr std::uint32_t WM_KEYDOWN = 0x0100;
constexpr std::uint32_t WM_KEYUP = 0x0101;
constexpr std::uint32_t WM_CHAR = 0x0102;
constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
constexpr std::uint32_t WM_IME_STARTCOMPOSITION = 0x010D;
constexpr std::uint32_t WM_IME_ENDCOMPOSITION = 0x010E;
constexpr std::uint32_t WM_IME_COMPOSITION = 0x010F;
constexpr std::uint32_t WM_INITDIALOG = 0x0110;
constexpr std::uint32_t WM_COMMAND = 0x0111;
constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
constexpr std::uint32_t WM_TIMER = 0x0113;
constexpr std::uint32_t WM_HSCROLL = 0x0114;
constexpr std::uint32_t WM_VSCROLL = 0x0115;
constexpr std::uint32_t WM_INITMENUPOPUP = 0x0117;
constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr std::uint32_t WM_IME_CHAR = 0x0286;
constexpr std::uint32_t WM_USER = 0x0400;

// wParam of WM_SIZE.
constexpr Wparam SIZE_RESTORED = 0;
constexpr Wparam SIZE_MINIMIZED = 1;
constexpr Wparam SIZE_MAXIMIZED = 2;
// wParam of WM_ACTIVATE.
constexpr Wparam WA_INACTIVE = 0;
constexpr Wparam WA_ACTIVE = 1;
constexpr Wparam WA_CLICKACTIVE = 2;
// Mouse-message wParam flags.
constexpr Wparam MK_LBUTTON = 0x0001;
constexpr Wparam MK_RBUTTON = 0x0002;
constexpr Wparam MK_SHIFT = 0x0004;
constexpr Wparam MK_CONTROL = 0x0008;

// Packing helpers of the usual message parameters.
constexpr std::uint16_t loword(std::uintptr_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
constexpr std::uint16_t hiword(std::uintptr_t v) { return static_cast<std::uint16_t>((v >> 16) & 0xFFFF); }
constexpr Wparam make_wparam(std::uint32_t lo, std::uint32_t hi) {
    return static_cast<Wparam>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}
constexpr Lparam make_lparam(std::int32_t lo, std::int32_t hi) {
    return static_cast<Lparam>(static_cast<std::uint32_t>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)));
}
// Signed x and y of a mouse message's lParam (client pixels).
constexpr std::int32_t lparam_x(Lparam lp) { return static_cast<std::int16_t>(lp & 0xFFFF); }
constexpr std::int32_t lparam_y(Lparam lp) { return static_cast<std::int16_t>((lp >> 16) & 0xFFFF); }

// A window procedure: the answer to one message.
using WndProc = Lresult (*)(Hwnd, std::uint32_t msg, Wparam, Lparam);

// One queued message.
struct Msg {
    Hwnd hwnd = kNoWindow;      // target window, 0 for a thread message (WM_QUIT)
    std::uint32_t message = 0;  // WM_...
    Wparam wparam = 0;
    Lparam lparam = 0;
    std::uint32_t time = 0;     // tick count when it was queued
    Point pt;                   // mouse position on the screen when it was queued
};

// ---- the queue ----------------------------------------------------------------------
// PM_ flags of peek_message.
constexpr std::uint32_t PM_NOREMOVE = 0;
constexpr std::uint32_t PM_REMOVE = 1;

// Queues a message for the thread that owns hwnd (hwnd 0: the calling thread). Returns
// false when hwnd names no window.
bool post_message(Hwnd hwnd, std::uint32_t msg, Wparam wp, Lparam lp);

// Calls hwnd's procedure with the message and returns its answer; 0 when hwnd names no
// window. From a thread that does not own hwnd it waits until the owner takes it.
Lresult send_message(Hwnd hwnd, std::uint32_t msg, Wparam wp, Lparam lp);

// Takes the next message of the calling thread's queue into *out, waiting for one.
// False when the message is WM_QUIT (its wParam is the exit code), true otherwise.
bool get_message(Msg* out);

// Looks at the next message without waiting. With PM_REMOVE it is taken off the queue.
// Returns false when nothing is waiting. WM_QUIT is returned like any other message.
bool peek_message(Msg* out, std::uint32_t remove_flags);

// Makes WM_CHAR messages from a key-down of a key that types a character (posted after
// it). Returns true when a character was posted.
bool translate_message(const Msg& m);

// Calls the procedure of m.hwnd with the message; 0 for a thread message or a window
// that no longer exists. A WM_TIMER with a callback in lParam calls the callback instead.
Lresult dispatch_message(const Msg& m);

// Posts WM_QUIT with the exit code to the calling thread's queue. It is delivered after
// every other posted message.
void post_quit(int exit_code);

// Number of messages waiting in the calling thread's queue (posted only), for tests.
int queue_length();

// ---- timers ---------------------------------------------------------------------
// A timer callback, called by dispatch_message in place of the window procedure.
using TimerProc = void (*)(Hwnd, std::uint32_t msg, std::uintptr_t id, std::uint32_t time);

// Starts (or restarts) timer id of hwnd: a WM_TIMER with wParam id every interval_ms,
// delivered when the queue is otherwise empty (one at a time, never piled up). Returns id,
// or 0 when hwnd names no window.
std::uintptr_t set_timer(Hwnd hwnd, std::uintptr_t id, std::uint32_t interval_ms, TimerProc proc = nullptr);

// Stops timer id of hwnd; false when there was none.
bool kill_timer(Hwnd hwnd, std::uintptr_t id);

}  // namespace pf
