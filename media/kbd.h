// The keyboard of a test play and the in-game screens: buffered key events read on demand
// into 256 key states and a ring of typed keys; and the names of the keys by scan code,
// which the key-setting dialogs show and store. Interface thread only.
#pragma once
#include <array>
#include <cstdint>

#include "platform/types.h"

constexpr int KBD_RING = 1024;       // ring entries; at most 1023 keys wait
constexpr int KBD_KEYS = 256;        // key states, by scan code
constexpr int KBD_NAME_BYTES = 20;   // a key name row, terminator included

// The key names by scan code ("NULL" for a code without a key), used exactly as listed.
using KeyNameRow = std::array<char, KBD_NAME_BYTES>;
extern const std::array<KeyNameRow, KBD_KEYS> key_name_table;

// Calls of later subsystems the keyboard makes; each starts on a default that does what the
// program does without that subsystem.
struct KbdHooks {
    // Dispatches the waiting window messages without waiting (default: the layer's own
    // message pump, which re-posts a WM_QUIT it meets).
    void (*app_pump_messages)();
};
extern KbdHooks kbd_hooks;
// The hooks' default pump: dispatches what waits in the thread's queue; a WM_QUIT met is
// posted again so that the main loop still ends the program.
void kbd_pump_default();

// Empties the ring, makes the keyboard device for the window (non-exclusive, foreground, a
// buffer of 1024 events), acquires it and clears the key states; 1, or 0 at the first
// failing step.
int kbd_init(pf::Hwnd window);
// Unacquires and releases the device.
void kbd_shutdown();
// Reads the buffered events into the key states and the ring; nothing without a device or
// when the read fails (a lost device is acquired again and read once more). A key typed
// into a full ring is dropped; the keys waiting stay.
void kbd_poll();
// The oldest typed key's scan code, taken from the ring; 0 when none waits.
int kbd_pop();
// 1 while the key (scan code 0..255) is held; 0 for other codes.
int kbd_is_down(int scan_code);
// All key states 0.
void kbd_clear_states();
// The ring emptied (entries 0, both indexes 0).
void kbd_ring_clear();
// Pumps messages and polls while keys still come out of the ring, then clears the states
// and the ring.
void kbd_flush();
// The first scan code whose name equals name exactly; 0 for "NULL", null and unknown names.
int kbd_code_by_name(const char* name);
// Adds the 256 names, "NULL" rows included, in scan-code order to the dialog's combo box.
void kbd_fill_combo(pf::Hwnd dialog, int control_id);
// Sets the control's text to the key's name ("NULL" for a code outside 0..255).
void kbd_set_item_name(pf::Hwnd dialog, int control_id, int scan_code);
// 1 while the device exists.
int kbd_active();
