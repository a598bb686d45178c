// Input as a person gives it: keys to the focused window, mouse moves and clicks to the
// window under a screen point (or the capture), window commands, and the input method's
// composition. Everything is posted, so it arrives through the message loop in order. The
// headless tests call these; a real host may too.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace pf {

// A key goes down or up (virtual key): WM_KEYDOWN / WM_KEYUP (WM_SYSKEYDOWN / UP while Alt
// is held) to the focused window, else the active one. Ctrl, Shift and Alt are tracked for
// accelerators and typed letters. False when no window takes keys (the key is still
// tracked).
bool inject_key(std::uint16_t vk, bool down);
// Down then up.
bool inject_key_press(std::uint16_t vk);
// Whether a key is held, as of the key message being handled.
bool key_is_down(std::uint16_t vk);
// Typed bytes (CP949) as WM_CHAR, one message a byte, to the focused window.
bool inject_chars(const std::string& bytes);

// The mouse moves to a screen point: WM_MOUSEMOVE to the window there (or the capture).
bool inject_mouse_move(Point screen);
// A button (0 left, 1 right) goes down or up at a screen point. A press on a window of
// an inactive top-level window activates it first; a press on a disabled window (an owner
// behind a modal dialog) only beeps. False when no window takes it.
bool inject_mouse_button(Point screen, int button, bool down);
// Move, press and release.
bool inject_click(Point screen, int button = 0);
// Two clicks with WM_LBUTTONDBLCLK in place of the second press.
bool inject_double_click(Point screen);
// The mouse position on the screen.
Point cursor_pos();

// Window commands: the close box (WM_CLOSE to the top-level window) and activation.
bool inject_close(Hwnd hwnd);
bool inject_activate(Hwnd hwnd);

// ---- input method --------------------------------------------------------------------
constexpr std::uint32_t GCS_COMPSTR = 0x0008;
constexpr std::uint32_t GCS_RESULTSTR = 0x0800;

// Whether the input method is open (Hangul mode) for a window; one state for all.
bool ime_is_open(Hwnd hwnd);
void ime_set_open(bool open);
// Composition begins: WM_IME_STARTCOMPOSITION to the focused window.
bool ime_start_composition();
// The character being composed (its two CP949 bytes, lead first): WM_IME_COMPOSITION with
// wParam lead << 8 | trail and GCS_COMPSTR. False when the text is not one 2-byte character.
bool ime_update_composition(const std::string& two_bytes);
// Composition ends (also when it is cancelled): WM_IME_ENDCOMPOSITION.
bool ime_end_composition();
// Committed text: for each character a WM_IME_COMPOSITION with GCS_RESULTSTR (wParam the
// character), then its bytes as WM_CHAR one by one, as a program of this code page
// receives them.
bool ime_commit(const std::string& text);

}  // namespace pf
