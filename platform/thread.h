// Threads, critical sections and events, on the layer's clock.
//
// How a wait with a time-out ends:
//  - On real time (the sdl host) it ends when signalled or when the time-out passes.
//  - On virtual time (the headless host), on the thread that drives time (the interface
//    thread, the one that installed the host): the wait itself advances the clock in
//    1 ms steps, firing timers and the mixer on the way, until the event is signalled or
//    the time-out has passed in virtual time. Between steps it gives other threads a
//    brief real moment to signal.
//  - On virtual time, on any other thread: the wait blocks until signalled or until
//    virtual time (moved by the interface thread or a test) reaches the deadline. If
//    nobody moves time, only a signal ends it.
//  - kWaitInfinite blocks for real until signalled, on every thread and clock.
//  - A time-out of 0 only tests the state.
// An event must outlive every wait on it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

namespace pf {

// A time-out that never passes.
inline constexpr std::uint32_t kWaitInfinite = 0xFFFFFFFFu;

// An event: manual-reset stays signalled until reset; auto-reset releases one waiter
// and clears itself.
class Event {
public:
    explicit Event(bool manual_reset, bool initially_set = false);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Signals the event, waking waiters (one of them for auto-reset).
    void set();
    // Clears the event.
    void reset();
    // True while signalled; does not consume an auto-reset signal.
    bool is_set() const;
    // Waits up to timeout_ms milliseconds (see the top of this file); true when
    // signalled (an auto-reset event is then cleared), false on time-out.
    bool wait(std::uint32_t timeout_ms);

private:
    friend int wait_any(std::span<Event* const> events, std::uint32_t timeout_ms);
    friend class Thread;
    bool manual_;
    bool signalled_;
};

// Waits until any of events is signalled or timeout_ms passes; returns the index of the
// lowest signalled event (consuming it if auto-reset), or -1 on time-out or when the
// list is empty.
int wait_any(std::span<Event* const> events, std::uint32_t timeout_ms);

// Sleeps ms milliseconds from a thread's point of view: on the thread that drives time (or
// on real time) this is pf::sleep_ms; on another thread in virtual time it waits until
// the clock has moved ms on, so background loops do not push time themselves.
void thread_sleep_ms(std::uint32_t ms);

// A critical section: a lock the owning thread may enter again (recursive). Usable with
// std::lock_guard / std::unique_lock.
class CriticalSection {
public:
    CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    // Blocks until this thread holds the section.
    void enter() { m_.lock(); }
    // Releases one level of holding.
    void leave() { m_.unlock(); }
    // True when entered without waiting.
    bool try_enter() { return m_.try_lock(); }
    void lock() { enter(); }
    void unlock() { leave(); }
    bool try_lock() { return try_enter(); }

private:
    std::recursive_mutex m_;
};

// A joinable thread running a function; joined when the object goes.
class Thread {
public:
    Thread() = default;
    // Starts body on a new thread at once.
    explicit Thread(std::function<void()> body);
    Thread(Thread&&) noexcept = default;
    Thread& operator=(Thread&& other) noexcept;
    ~Thread();

    // True while started and not yet joined.
    bool joinable() const { return thread_.joinable(); }
    // Waits up to timeout_ms for the body to return; true when it has.
    bool wait(std::uint32_t timeout_ms);
    // Waits until the body has returned, then joins. On virtual time on the thread that
    // drives time, the clock moves on in 1 ms steps while the body is still sleeping on
    // it, so a loop that sleeps until told to stop can always be joined.
    void join();

private:
    std::unique_ptr<Event> finished_;
    std::thread thread_;
};

}  // namespace pf
