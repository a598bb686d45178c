// The layer's clock: the millisecond tick count, sleeping, and (in the headless host)
// virtual time that moves only when code waits or a test advances it.
#pragma once
#include <cstdint>
#include <functional>

namespace pf {

// Milliseconds since the clock started; wraps like a 32-bit tick count.
std::uint32_t tick_count();

// The same clock without wrapping, in milliseconds.
std::uint64_t clock_now_ms();

// Sleeps for ms milliseconds. In virtual time this advances the clock by ms (running
// every listener that falls due on the way) and returns at once.
void sleep_ms(std::uint32_t ms);

// True while the clock runs on virtual time (the headless host); false on real time.
bool clock_is_virtual();

// Switches the clock to virtual time starting at start_ms, or back to real time.
// Listeners stay registered.
void clock_set_virtual(bool on, std::uint64_t start_ms = 0);

// True when the calling thread drives virtual time: the thread that last switched the
// clock to virtual (the interface thread that installed the headless host). Waits on
// that thread advance the clock themselves; waits on other threads wait for it.
bool clock_drives_time();

// Virtual time only: moves the clock forward by ms, stepping to each moment a listener
// asks for and firing it there. On real time it sleeps for ms instead.
void clock_advance(std::uint64_t ms);

// Something that must run as time passes (multimedia timers, the sound mixer in the
// headless host). next_due returns the first moment (ms) at or after now at which
// fire must be called, or UINT64_MAX for never; fire is called with the moment reached.
// Listeners are fired only by clock_advance and sleep_ms in virtual time.
struct ClockListener {
    std::function<std::uint64_t(std::uint64_t now)> next_due;
    std::function<void(std::uint64_t now)> fire;
};

// Registers a listener; returns its id (never 0).
int clock_add_listener(ClockListener listener);

// Removes a listener by id; waits until it is not being fired on another thread.
void clock_remove_listener(int id);

}  // namespace pf
