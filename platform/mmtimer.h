// Multimedia timers: a callback every period milliseconds (or once) on the layer's timer
// thread. In virtual time the timers fire as the clock passes their moments: the thread that
// advances the clock hands each tick to the timer thread and waits for it, so the order of
// ticks and of what the test does in between is fixed.
#pragma once
#include <cstdint>
#include <functional>

namespace pf {

constexpr unsigned MMTIMER_ONESHOT = 0;
constexpr unsigned MMTIMER_PERIODIC = 1;

constexpr int MMTIMER_OK = 0;
constexpr int MMTIMERR_NOCANDO = -1;  // no such timer, or a period outside 1..1000000 ms

// A timer callback; it gets the timer's id.
using MmTimerProc = std::function<void(unsigned id)>;

// Starts a timer that calls proc on the timer thread after delay_ms and then, for
// MMTIMER_PERIODIC, every delay_ms. resolution_ms is recorded only. Returns the timer's id
// (never 0), or 0 when delay_ms is outside 1..1000000 or proc is empty. In virtual time the
// clock waits for each callback, so a callback must not wait for time to pass (no sleeps).
unsigned mmtimer_set_event(std::uint32_t delay_ms, std::uint32_t resolution_ms, MmTimerProc proc, unsigned kind);

// Stops a timer. When its callback is running on the timer thread, waits until it has
// returned (unless called from that callback). MMTIMER_OK, or MMTIMERR_NOCANDO for an id
// that is not running (a one-shot timer that has fired is gone).
int mmtimer_kill(unsigned id);

// Asks for a timer resolution of ms milliseconds until the matching end (recorded only);
// MMTIMER_OK, or MMTIMERR_NOCANDO outside 1..1000000.
int mmtimer_begin_period(std::uint32_t ms);
// Ends one begin_period for ms; MMTIMER_OK, or MMTIMERR_NOCANDO without a matching begin.
int mmtimer_end_period(std::uint32_t ms);

// The number of begin_period calls for ms not yet ended (for tests).
int mmtimer_period_count(std::uint32_t ms);

// The number of timers running.
int mmtimer_count();

}  // namespace pf
