// The mouse of a test play and the in-game screens: an absolute pointer in the 640 x 480
// game screen made from the device's relative motion, button events with double clicks in
// a ring of 2048, and a thread that reads the mouse whenever the device signals a change
// and moves the pointer picture between frames. pointer_lock guards every piece of mouse
// state both threads touch (and the presenter's present_busy flag).
#pragma once
#include <array>
#include <cstdint>

#include "platform/thread.h"
#include "platform/types.h"

constexpr int MOUSE_RING = 2048;               // ring records; at most 2047 events wait
constexpr std::uint32_t MOUSE_DOUBLE_MS = 280; // a second press within this is a double
constexpr int MOUSE_SCREEN_W = 640;
constexpr int MOUSE_SCREEN_H = 480;

// Event codes of the ring.
constexpr std::uint8_t MOUSE_LEFT_DOWN = 1, MOUSE_LEFT_UP = 2, MOUSE_LEFT_DOUBLE = 3, MOUSE_RIGHT_DOWN = 4,
                       MOUSE_RIGHT_UP = 5, MOUSE_RIGHT_DOUBLE = 6;

// One queued button event with the pointer position when it was queued.
struct MouseEvent {
    std::uint8_t code = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The one lock of the mouse state (recursive: a reader may call mouse_poll under it).
extern pf::CriticalSection pointer_lock;
// Raised by the presenter under pointer_lock while it draws the pointer into a frame and
// shows it; the mouse thread does not draw while it is raised.
extern std::int32_t present_busy;

// Calls of later subsystems the mouse makes; each starts on a default that does what the
// program does without that subsystem.
struct MouseHooks {
    // Dispatches the waiting window messages (default: kbd_pump_default).
    void (*app_pump_messages)();
    // Lets go of a pressed bottom-panel button (default: nothing, there is no panel).
    void (*panel_release_button)();
    // Tells the click effect that the left button is up (default: nothing).
    void (*maineff_arm_click)();
    // Moves the pointer picture to (x, y) on the picture last shown; called on the mouse
    // thread under pointer_lock (default: nothing, there is no pointer picture).
    void (*pointer_update_from_thread)(std::int32_t x, std::int32_t y);
};
extern MouseHooks mouse_hooks;

// Makes and acquires the mouse for the window (exclusive, foreground) and starts the mouse
// thread; 1, or 0 (everything made is released) when the device cannot be had. Both
// buttons start released with no press remembered (the next press is single); the
// pointer position stays.
int mouse_init(pf::Hwnd window);
// Stops the thread (joined first), then releases the event and the device.
void mouse_shutdown();
// Creates the notification event and the mouse thread and binds the event to the device; 1
// (also at once when they exist), 0 without a device or on a failure (a message shown).
int mouse_handle();
// Unbinds the event and stops the thread (joined before the event goes); the device stays.
void mouse_handle_stop();
// mouse_handle for a non-zero flag, else mouse_handle_stop.
void mouse_handle_enable(int flag);
// 1 while the notification event exists.
int mouse_handle_active();
// One read of the device: moves the pointer, queues button events; *moved 1 when the
// position changed. Takes pointer_lock (callers may hold it). moved may be null.
void mouse_poll(std::int32_t* moved);
// Cursor drawing off / on: while off the thread reads nothing and the interface thread
// reads the mouse itself.
void mouse_cursor_off();
void mouse_cursor_on();
// The cursor-drawing flag; 0 when not initialised.
int mouse_cursor_is_on();
// The pointer position in game-screen pixels.
void mouse_get_pos(pf::Point* out);
// Sets the pointer position (clamped to the screen); nothing when not initialised.
void mouse_set_pos(pf::Point p);
// 1 once after the pointer moved (the flag is cleared).
int mouse_moved();
// Takes one event: *code 0 when none waits; the held flags; the point (see
// mouse_use_event_pos).
void mouse_get_event(pf::Point* point, std::int32_t* code, std::int32_t* left_held, std::int32_t* right_held);
// Takes one event split by button: *left_event 1..3 or 0, *right_event 4..6 or 0.
void mouse_get_state(pf::Point* point, std::int32_t* left_event, std::int32_t* right_event,
                     std::int32_t* left_held, std::int32_t* right_held);
// Takes one event reduced to clicks: *left 1 (press) or 2 (release), *right 2 (press); other
// codes give 0 and 0. The point is always the current position.
void mouse_get_clicks(pf::Point* point, std::int32_t* left, std::int32_t* right);
// Queues an event with the current position; with the ring full it is dropped.
void mouse_queue_push(std::uint8_t code);
// Queues a left press at the current position.
void mouse_push_left_down();
// The ring emptied (records 0, both indexes 0).
void mouse_queue_clear();
// One mouse_poll, then the ring emptied.
void mouse_read_clear();
// Polls and pumps messages while a button is held, then mouse_read_clear.
void mouse_wait_release();
// mouse_read_clear, mouse_wait_release, then the panel button let go.
void mouse_reset();
// The speed 0..100.
std::int32_t mouse_get_speed();
// The default speed, 100.
std::int32_t mouse_default_speed();
// Sets the speed (clamped to 0..100) and its factor speed * 90 / 100.
void mouse_set_speed(std::int32_t speed);
// The event-position option: 1 reports an event's recorded position, 0 the current one.
int mouse_uses_event_pos();
void mouse_use_event_pos(int option);
// 1 while the mouse thread runs (for tests).
int mouse_thread_running();
// The mouse thread's body: on each notification one read and a pointer move, under
// pointer_lock; ends when stop is signalled (stop wins over a notification) or a wait fails.
void mouse_thread_proc(pf::Event* notify, pf::Event* stop);
