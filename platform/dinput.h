// Input devices: a keyboard with a buffer of key events and a mouse with its immediate state
// and a notification on every change, both acquired and released by their users. The host
// (or a test) injects what a person does with input_key, input_mouse_move and the like;
// each acquired device sees it. Every call is safe from any thread.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/types.h"

namespace pf {

class Event;

// Results: 0 and 1 are success.
constexpr int INPUT_OK = 0;
constexpr int INPUT_BUFFER_OVERFLOW = 1;       // the events are good, but later ones were dropped
constexpr int DIERR_INPUTLOST = -1;            // acquisition was lost; acquire again
constexpr int INPUT_ERR_NOT_ACQUIRED = -2;     // the device is not acquired
constexpr int INPUT_ERR_INVALID_PARAM = -3;
constexpr int INPUT_ERR_ACQUIRED = -4;         // not allowed while acquired
constexpr int INPUT_ERR_NOT_BUFFERED = -5;     // no buffer size was set

// Cooperative flags: one of exclusive / non-exclusive and one of foreground / background.
constexpr unsigned INPUT_COOP_EXCLUSIVE = 0x1;
constexpr unsigned INPUT_COOP_NONEXCLUSIVE = 0x2;
constexpr unsigned INPUT_COOP_FOREGROUND = 0x4;
constexpr unsigned INPUT_COOP_BACKGROUND = 0x8;

// The down flag of a key event's data and of a state byte.
constexpr std::uint8_t INPUT_DOWN = 0x80;

// One buffered key event.
struct KeyEvent {
    std::uint32_t scan_code = 0;  // set-1 scan code (SC_*), extended keys with 0x80 added
    std::uint32_t data = 0;       // INPUT_DOWN when pressed, 0 when released
    std::uint32_t time_ms = 0;    // tick_count when it happened
    std::uint32_t sequence = 0;   // increases by one for every event of every device
};

// The mouse's immediate state: motion since the previous read and the buttons held.
struct MouseState {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t dz = 0;                 // wheel
    std::array<std::uint8_t, 4> buttons{};  // INPUT_DOWN while held: left, right, middle, fourth
    // Where the desktop's pointer stands now, in the full-screen window's own pixels, when
    // the host knows it (placed): a reader that keeps an absolute pointer puts it there, so
    // that it stands under the desktop's pointer, instead of moving it by dx, dy.
    bool placed = false;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct InputDeviceState;

// What the keyboard and the mouse have in common.
class InputDevice {
public:
    virtual ~InputDevice();
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    // Records the flags for the window; INPUT_OK, or INPUT_ERR_INVALID_PARAM unless exactly one
    // of each pair is given.
    int set_cooperative_level(Hwnd window, unsigned flags);
    // The flags recorded, 0 before any.
    unsigned cooperative_flags() const;
    // The window given with the flags, 0 before any.
    Hwnd cooperative_window() const;
    // Starts receiving input; INPUT_OK (also when acquired already).
    int acquire();
    // Stops receiving input and drops what was not read; INPUT_OK.
    int unacquire();
    // True while acquired (false again after a loss of focus).
    bool acquired() const;

protected:
    explicit InputDevice(bool keyboard);
    std::unique_ptr<InputDeviceState> state_;
};

class KeyboardDevice : public InputDevice {
public:
    // A keyboard, not acquired, without a buffer.
    KeyboardDevice();
    // Sets how many events the buffer holds (1024 for the system); INPUT_OK, or
    // INPUT_ERR_ACQUIRED while acquired.
    int set_buffer_size(std::uint32_t events);
    // The buffer size in events, 0 (unbuffered) until set.
    std::uint32_t buffer_size() const;
    // Takes up to *count buffered events, oldest first, into out (null: they are dropped);
    // *count becomes the number taken. With peek they stay in the buffer. INPUT_OK,
    // INPUT_BUFFER_OVERFLOW (events were dropped since the last read because the buffer was
    // full), DIERR_INPUTLOST, INPUT_ERR_NOT_ACQUIRED or INPUT_ERR_NOT_BUFFERED (*count is then 0).
    int get_data(KeyEvent* out, std::uint32_t* count, bool peek = false);
    // The 256 key states, INPUT_DOWN for held keys; results as get_data.
    int get_state(std::array<std::uint8_t, 256>* keys);
};

class MouseDevice : public InputDevice {
public:
    // A mouse, not acquired, without a notification.
    MouseDevice();
    // The motion since the previous read and the buttons; INPUT_OK, DIERR_INPUTLOST or
    // INPUT_ERR_NOT_ACQUIRED (the state is then all zero). The buttons are the oldest
    // state not read yet: a press and its release between two reads come as two reads,
    // pressed then released, and the notification is given again while states wait.
    int get_state(MouseState* out);
    // Calls notify (on the injecting thread, with nothing held) after every change while
    // acquired; an empty function removes it. Set an auto-reset event there. INPUT_OK, or
    // INPUT_ERR_ACQUIRED while acquired.
    int set_event_notification(std::function<void()> notify);
    // The same with an event (auto-reset, as the mouse thread waits on it) that is set on
    // every change; null removes it. The event must outlive the binding.
    int set_event_notification(Event* event);
    // Removes the notification; results as above.
    int set_event_notification(std::nullptr_t) { return set_event_notification(std::function<void()>{}); }
};

// Injection by the host or by tests. Each acquired device gets the change; a key press also
// goes into each acquired keyboard's buffer.
void input_key(std::uint8_t scan_code, bool down);
void input_mouse_move(int dx, int dy);
// The same motion, and the pointer's place (x, y) that the host knows it reached, in the
// full-screen window's pixels (see MouseState::placed); one change, one notification.
void input_mouse_move_to(int x, int y, int dx, int dy);
void input_mouse_wheel(int dz);
// button 0 left, 1 right, 2 middle, 3 fourth; others are ignored.
void input_mouse_button(int button, bool down);
// Whether a mouse button (0 left, 1 right, 2 middle, 3 fourth) is held now, wherever the
// pointer is: the asynchronous state the host keeps from every button it sees; false for
// other buttons.
bool input_button_is_down(int button);
// Every acquired device loses its acquisition (the window lost the focus): the next read
// reports DIERR_INPUTLOST until the device is acquired again. Keys and buttons held are let go.
void input_lose_focus();
// The window got the focus back: each lost mouse's notification event is set, so that a
// reader that waits for it reads, sees DIERR_INPUTLOST and acquires it again.
void input_regain_focus();

// Set-1 scan codes as the devices report them (extended keys have 0x80 added).
constexpr std::uint8_t SC_ESCAPE = 0x01, SC_1 = 0x02, SC_2 = 0x03, SC_3 = 0x04, SC_4 = 0x05, SC_5 = 0x06,
                       SC_6 = 0x07, SC_7 = 0x08, SC_8 = 0x09, SC_9 = 0x0A, SC_0 = 0x0B, SC_MINUS = 0x0C,
                       SC_EQUALS = 0x0D, SC_BACKSPACE = 0x0E, SC_TAB = 0x0F;
constexpr std::uint8_t SC_Q = 0x10, SC_W = 0x11, SC_E = 0x12, SC_R = 0x13, SC_T = 0x14, SC_Y = 0x15, SC_U = 0x16,
                       SC_I = 0x17, SC_O = 0x18, SC_P = 0x19, SC_LBRACKET = 0x1A, SC_RBRACKET = 0x1B,
                       SC_RETURN = 0x1C, SC_LCONTROL = 0x1D;
constexpr std::uint8_t SC_A = 0x1E, SC_S = 0x1F, SC_D = 0x20, SC_F = 0x21, SC_G = 0x22, SC_H = 0x23, SC_J = 0x24,
                       SC_K = 0x25, SC_L = 0x26, SC_SEMICOLON = 0x27, SC_APOSTROPHE = 0x28, SC_GRAVE = 0x29,
                       SC_LSHIFT = 0x2A, SC_BACKSLASH = 0x2B;
constexpr std::uint8_t SC_Z = 0x2C, SC_X = 0x2D, SC_C = 0x2E, SC_V = 0x2F, SC_B = 0x30, SC_N = 0x31, SC_M = 0x32,
                       SC_COMMA = 0x33, SC_PERIOD = 0x34, SC_SLASH = 0x35, SC_RSHIFT = 0x36, SC_MULTIPLY = 0x37,
                       SC_LALT = 0x38, SC_SPACE = 0x39, SC_CAPSLOCK = 0x3A;
constexpr std::uint8_t SC_F1 = 0x3B, SC_F2 = 0x3C, SC_F3 = 0x3D, SC_F4 = 0x3E, SC_F5 = 0x3F, SC_F6 = 0x40,
                       SC_F7 = 0x41, SC_F8 = 0x42, SC_F9 = 0x43, SC_F10 = 0x44, SC_NUMLOCK = 0x45,
                       SC_SCROLLLOCK = 0x46;
constexpr std::uint8_t SC_NUMPAD7 = 0x47, SC_NUMPAD8 = 0x48, SC_NUMPAD9 = 0x49, SC_SUBTRACT = 0x4A,
                       SC_NUMPAD4 = 0x4B, SC_NUMPAD5 = 0x4C, SC_NUMPAD6 = 0x4D, SC_ADD = 0x4E, SC_NUMPAD1 = 0x4F,
                       SC_NUMPAD2 = 0x50, SC_NUMPAD3 = 0x51, SC_NUMPAD0 = 0x52, SC_DECIMAL = 0x53;
constexpr std::uint8_t SC_F11 = 0x57, SC_F12 = 0x58;
constexpr std::uint8_t SC_NUMPADENTER = 0x9C, SC_RCONTROL = 0x9D, SC_DIVIDE = 0xB5, SC_PRINTSCREEN = 0xB7,
                       SC_RALT = 0xB8, SC_PAUSE = 0xC5, SC_HOME = 0xC7, SC_UP = 0xC8, SC_PAGEUP = 0xC9,
                       SC_LEFT = 0xCB, SC_RIGHT = 0xCD, SC_END = 0xCF, SC_DOWN = 0xD0, SC_PAGEDOWN = 0xD1,
                       SC_INSERT = 0xD2, SC_DELETE = 0xD3, SC_LWIN = 0xDB, SC_RWIN = 0xDC, SC_APPS = 0xDD;

// The set-1 scan code of a USB HID keyboard usage (as SDL's scan codes number keys), 0 for
// a key without one.
std::uint8_t input_scan_code_from_hid(int usage);

}  // namespace pf
