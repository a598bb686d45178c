#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace pf {
namespace {

struct ClockState {
    std::mutex mutex;                 // guards everything below
    std::condition_variable changed;  // signalled when virtual time moves or firing ends
    bool is_virtual = false;
    std::uint64_t virtual_now = 0;
    std::chrono::steady_clock::time_point real_start = std::chrono::steady_clock::now();
    std::map<int, ClockListener> listeners;
    int next_id = 1;
    int firing_id = 0;                        // listener being fired, 0 for none
    std::thread::id advancing_thread{};       // the thread inside clock_advance, if any
    std::thread::id driver_thread{};          // the thread that switched to virtual time
};

ClockState& state() {
    // Never destroyed: timers and sound buffers of other static objects ask it at exit.
    static ClockState* s = new ClockState;
    return *s;
}

std::uint64_t real_now(ClockState& s) {
    auto d = std::chrono::steady_clock::now() - s.real_start;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

// Moves virtual time to target, firing listeners at each due moment. A listener that
// itself sleeps (or a nested advance on the advancing thread) only moves the clock on;
// another thread that advances meanwhile waits for the first advance to finish, so
// listeners never run twice at once.
void advance_virtual(ClockState& s, std::uint64_t ms) {
    std::unique_lock lock(s.mutex);
    const auto me = std::this_thread::get_id();
    if (s.advancing_thread == me) {
        s.virtual_now += ms;
        s.changed.notify_all();
        return;
    }
    s.changed.wait(lock, [&] { return s.advancing_thread == std::thread::id{}; });
    s.advancing_thread = me;
    const std::uint64_t target = s.virtual_now + ms;
    while (true) {
        std::uint64_t due = UINT64_MAX;
        int due_id = 0;
        for (auto& [id, l] : s.listeners) {
            std::uint64_t d = l.next_due ? l.next_due(s.virtual_now) : UINT64_MAX;
            if (d < due) {
                due = d;
                due_id = id;
            }
        }
        if (due_id == 0 || due > target) break;
        s.virtual_now = std::max(s.virtual_now, due);
        auto fire = s.listeners[due_id].fire;
        s.firing_id = due_id;
        lock.unlock();
        if (fire) fire(due);
        lock.lock();
        s.firing_id = 0;
        s.changed.notify_all();
    }
    s.virtual_now = std::max(s.virtual_now, target);
    s.advancing_thread = std::thread::id{};
    s.changed.notify_all();
}

}  // namespace

std::uint64_t clock_now_ms() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.is_virtual ? s.virtual_now : real_now(s);
}

std::uint32_t tick_count() { return static_cast<std::uint32_t>(clock_now_ms()); }

bool clock_is_virtual() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.is_virtual;
}

void clock_set_virtual(bool on, std::uint64_t start_ms) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.is_virtual = on;
    s.virtual_now = start_ms;
    if (on) s.driver_thread = std::this_thread::get_id();
    s.changed.notify_all();
}

bool clock_drives_time() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.driver_thread == std::this_thread::get_id();
}

void clock_advance(std::uint64_t ms) {
    auto& s = state();
    if (clock_is_virtual()) {
        advance_virtual(s, ms);
    } else if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

void sleep_ms(std::uint32_t ms) { clock_advance(ms); }

int clock_add_listener(ClockListener listener) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.next_id++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void clock_remove_listener(int id) {
    auto& s = state();
    std::unique_lock lock(s.mutex);
    if (s.advancing_thread != std::this_thread::get_id())
        s.changed.wait(lock, [&] { return s.firing_id != id; });
    s.listeners.erase(id);
}

}  // namespace pf
