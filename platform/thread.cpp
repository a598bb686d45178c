#include "platform/thread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>

#include "platform/clock.h"

namespace pf {
namespace {

// All events share one lock and one condition: waits on several events at once need
// no per-event bookkeeping, and the system has only a handful of events.
struct EventHub {
    std::mutex mutex;
    std::condition_variable changed;
};

EventHub& hub() {
    static EventHub h;
    return h;
}

// The real moment the interface thread gives other threads per virtual step.
constexpr auto kStepGrace = std::chrono::microseconds(50);
constexpr std::uint64_t kStepMs = 1;

using Signalled = std::function<int()>;  // index of a signalled event, or -1

// Wakes the hub's waiters when virtual time reaches deadline; removed with the object.
class DeadlineWake {
public:
    explicit DeadlineWake(std::uint64_t deadline) {
        auto fired = fired_;
        id_ = clock_add_listener(
            {[fired, deadline](std::uint64_t) { return fired->load() ? UINT64_MAX : deadline; },
             [fired](std::uint64_t) {
                 fired->store(true);
                 std::lock_guard lock(hub().mutex);
                 hub().changed.notify_all();
             }});
    }
    ~DeadlineWake() { clock_remove_listener(id_); }
    DeadlineWake(const DeadlineWake&) = delete;
    DeadlineWake& operator=(const DeadlineWake&) = delete;

private:
    std::shared_ptr<std::atomic<bool>> fired_ = std::make_shared<std::atomic<bool>>(false);
    int id_ = 0;
};

// The interface thread on virtual time: move the clock ourselves until signalled.
int wait_driving_time(std::unique_lock<std::mutex>& lock, const Signalled& signalled,
                      std::uint32_t timeout_ms) {
    const std::uint64_t deadline = clock_now_ms() + timeout_ms;
    while (true) {
        if (int i = signalled(); i >= 0) return i;
        const std::uint64_t now = clock_now_ms();
        if (now >= deadline) return -1;
        lock.unlock();
        clock_advance(std::min(kStepMs, deadline - now));
        lock.lock();
        if (int i = signalled(); i >= 0) return i;
        // The predicate takes an auto-reset signal, so its answer is the result.
        int result = -1;
        if (hub().changed.wait_for(lock, kStepGrace, [&] { return (result = signalled()) >= 0; })) return result;
    }
}

// Another thread on virtual time: wait for a signal or for time to reach the deadline.
int wait_for_virtual_deadline(std::unique_lock<std::mutex>& lock, const Signalled& signalled,
                              std::uint32_t timeout_ms) {
    const std::uint64_t deadline = clock_now_ms() + timeout_ms;
    lock.unlock();
    DeadlineWake wake(deadline);  // registered before the check, so no wake-up is lost
    lock.lock();
    int result = -1;
    hub().changed.wait(lock, [&] {
        result = signalled();
        return result >= 0 || clock_now_ms() >= deadline || !clock_is_virtual();
    });
    lock.unlock();  // the wake's listener takes the hub lock when it fires
    return result;
}

int wait_core(const Signalled& signalled, std::uint32_t timeout_ms) {
    std::unique_lock lock(hub().mutex);
    if (int i = signalled(); i >= 0 || timeout_ms == 0) return i;
    if (timeout_ms == kWaitInfinite) {
        int result = -1;
        hub().changed.wait(lock, [&] { return (result = signalled()) >= 0; });
        return result;
    }
    if (!clock_is_virtual()) {
        int result = -1;
        hub().changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                               [&] { return (result = signalled()) >= 0; });
        return result;
    }
    if (clock_drives_time()) return wait_driving_time(lock, signalled, timeout_ms);
    return wait_for_virtual_deadline(lock, signalled, timeout_ms);
}

}  // namespace

Event::Event(bool manual_reset, bool initially_set) : manual_(manual_reset), signalled_(initially_set) {}

void Event::set() {
    std::lock_guard lock(hub().mutex);
    signalled_ = true;
    hub().changed.notify_all();
}

void Event::reset() {
    std::lock_guard lock(hub().mutex);
    signalled_ = false;
}

bool Event::is_set() const {
    std::lock_guard lock(hub().mutex);
    return signalled_;
}

bool Event::wait(std::uint32_t timeout_ms) {
    Event* self = this;
    return wait_any(std::span<Event* const>(&self, 1), timeout_ms) == 0;
}

int wait_any(std::span<Event* const> events, std::uint32_t timeout_ms) {
    if (events.empty()) return -1;
    // Runs with the hub lock held: takes the lowest signalled event.
    auto take_signalled = [events]() -> int {
        for (std::size_t i = 0; i < events.size(); ++i) {
            Event* e = events[i];
            if (e && e->signalled_) {
                if (!e->manual_) e->signalled_ = false;
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    return wait_core(take_signalled, timeout_ms);
}

void thread_sleep_ms(std::uint32_t ms) {
    if (!clock_is_virtual() || clock_drives_time()) {
        sleep_ms(ms);
        return;
    }
    Event never(true);
    never.wait(ms);
}

Thread::Thread(std::function<void()> body) : finished_(std::make_unique<Event>(true)) {
    Event* done = finished_.get();
    thread_ = std::thread([body = std::move(body), done] {
        body();
        done->set();
    });
}

Thread& Thread::operator=(Thread&& other) noexcept {
    if (this != &other) {
        if (joinable()) join();
        finished_ = std::move(other.finished_);
        thread_ = std::move(other.thread_);
    }
    return *this;
}

Thread::~Thread() {
    if (joinable()) join();
}

bool Thread::wait(std::uint32_t timeout_ms) {
    if (!finished_) return true;
    return finished_->wait(timeout_ms);
}

void Thread::join() {
    if (!joinable()) return;
    if (clock_is_virtual() && clock_drives_time()) {
        // Give the body real time first; move the clock only while it is still asleep on it.
        while (!finished_->is_set()) {
            std::unique_lock lock(hub().mutex);
            bool done = hub().changed.wait_for(lock, std::chrono::milliseconds(2),
                                               [&] { return finished_->signalled_; });
            lock.unlock();
            if (!done) clock_advance(kStepMs);
        }
    }
    thread_.join();
}

}  // namespace pf
