#include "platform/mmtimer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/clock.h"

namespace pf {
namespace {

constexpr std::uint32_t kMaxPeriodMs = 1000000;
constexpr auto kIdlePoll = std::chrono::milliseconds(50);

struct Timer {
    std::uint32_t period = 0;
    bool periodic = false;
    std::shared_ptr<MmTimerProc> proc;
    std::uint64_t due = 0;  // the clock's milliseconds
};

// The timers and the thread that runs their callbacks. The clock's mutex may be held when
// next_due runs, so nothing here calls the clock while holding mutex_.
class TimerService {
public:
    TimerService() {
        clock_now_ms();  // the clock must outlive this service, so it is made first
        listener_ = clock_add_listener({[this](std::uint64_t now) { return next_due(now); },
                                        [this](std::uint64_t now) { fire_virtual(now); }});
        thread_ = std::thread([this] { run(); });
    }

    ~TimerService() {
        clock_remove_listener(listener_);
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    unsigned add(std::uint32_t delay, MmTimerProc proc, bool periodic) {
        const std::uint64_t now = clock_now_ms();
        std::lock_guard lock(mutex_);
        const unsigned id = next_id_++;
        timers_[id] = Timer{delay, periodic, std::make_shared<MmTimerProc>(std::move(proc)), now + delay};
        ++generation_;
        changed_.notify_all();
        return id;
    }

    int kill(unsigned id) {
        std::unique_lock lock(mutex_);
        if (timers_.erase(id) == 0) return MMTIMERR_NOCANDO;
        if (handed_over_ == id) hand_over_cancelled_ = true;
        ++generation_;
        changed_.notify_all();
        if (std::this_thread::get_id() != thread_.get_id())
            changed_.wait(lock, [&] { return running_ != id; });
        return MMTIMER_OK;
    }

    int begin_period(std::uint32_t ms) {
        if (ms < 1 || ms > kMaxPeriodMs) return MMTIMERR_NOCANDO;
        std::lock_guard lock(mutex_);
        ++periods_[ms];
        return MMTIMER_OK;
    }

    int end_period(std::uint32_t ms) {
        std::lock_guard lock(mutex_);
        auto it = periods_.find(ms);
        if (it == periods_.end()) return MMTIMERR_NOCANDO;
        if (--it->second == 0) periods_.erase(it);
        return MMTIMER_OK;
    }

    int period_count(std::uint32_t ms) {
        std::lock_guard lock(mutex_);
        auto it = periods_.find(ms);
        return it == periods_.end() ? 0 : it->second;
    }

    int count() {
        std::lock_guard lock(mutex_);
        return static_cast<int>(timers_.size());
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<unsigned, Timer> timers_;
    std::map<std::uint32_t, int> periods_;
    unsigned next_id_ = 1;
    unsigned running_ = 0;         // the timer whose callback runs now, 0 for none
    unsigned handed_over_ = 0;     // a tick handed to the thread by the clock, 0 for none
    std::shared_ptr<MmTimerProc> pending_proc_;  // the callback of that tick
    bool hand_over_done_ = false;
    bool hand_over_cancelled_ = false;  // the handed-over timer was killed before it ran
    std::uint64_t generation_ = 0;  // changes whenever the set of timers changes
    bool stop_ = false;
    int listener_ = 0;
    std::thread thread_;

    std::uint64_t next_due(std::uint64_t) {
        std::lock_guard lock(mutex_);
        std::uint64_t due = UINT64_MAX;
        for (const auto& [id, t] : timers_) due = std::min(due, t.due);
        return due;
    }

    // The timer that is due first at now, 0 when none; moves its next moment on (or removes
    // a one-shot timer) and returns its callback in proc.
    unsigned take_due(std::uint64_t now, std::shared_ptr<MmTimerProc>* proc) {
        unsigned first = 0;
        for (const auto& [id, t] : timers_)
            if (t.due <= now && (first == 0 || t.due < timers_[first].due)) first = id;
        if (first == 0) return 0;
        Timer& t = timers_[first];
        *proc = t.proc;
        if (!t.periodic) {
            t.due = UINT64_MAX;  // removed once its callback has run, so a kill can wait for it
        } else {
            t.due += t.period;
            if (t.due <= now) t.due = now + t.period;  // moments skipped while nobody looked
        }
        return first;
    }

    // Runs one callback on the timer thread; the lock is released meanwhile.
    void run_callback(std::unique_lock<std::mutex>& lock, unsigned id, const std::shared_ptr<MmTimerProc>& proc) {
        running_ = id;
        lock.unlock();
        (*proc)(id);
        lock.lock();
        running_ = 0;
        auto it = timers_.find(id);
        if (it != timers_.end() && !it->second.periodic) timers_.erase(it);
        changed_.notify_all();
    }

    // Called by the clock as virtual time reaches a timer's moment: each due tick goes to
    // the timer thread, one after another, and this waits for each to finish.
    void fire_virtual(std::uint64_t now) {
        std::unique_lock lock(mutex_);
        std::shared_ptr<MmTimerProc> proc;
        while (unsigned id = take_due(now, &proc)) {
            pending_proc_ = proc;
            handed_over_ = id;
            hand_over_cancelled_ = false;
            hand_over_done_ = false;
            changed_.notify_all();
            changed_.wait(lock, [&] { return hand_over_done_ || stop_; });
            if (stop_) return;
        }
    }

    // The timer thread: runs handed-over ticks, and on real time the timers that fall due.
    void run() {
        while (true) {
            const bool is_virtual = clock_is_virtual();
            const std::uint64_t now = clock_now_ms();
            std::unique_lock lock(mutex_);
            if (stop_) return;
            if (handed_over_ != 0) {
                const unsigned id = handed_over_;
                auto proc = std::move(pending_proc_);
                handed_over_ = 0;
                // A timer killed between the hand-over and now does not run.
                if (!hand_over_cancelled_) run_callback(lock, id, proc);
                hand_over_done_ = true;
                changed_.notify_all();
                continue;
            }
            auto wait = kIdlePoll;
            if (!is_virtual) {
                std::shared_ptr<MmTimerProc> proc;
                if (unsigned id = take_due(now, &proc)) {
                    run_callback(lock, id, proc);
                    continue;
                }
                for (const auto& [id, t] : timers_)
                    if (t.due - now < static_cast<std::uint64_t>(wait.count()))
                        wait = std::chrono::milliseconds(static_cast<long long>(t.due - now));
            }
            const std::uint64_t seen = generation_;
            changed_.wait_for(lock, wait, [&] { return stop_ || handed_over_ != 0 || generation_ != seen; });
        }
    }
};

TimerService& service() {
    static TimerService s;
    return s;
}

}  // namespace

unsigned mmtimer_set_event(std::uint32_t delay_ms, std::uint32_t, MmTimerProc proc, unsigned kind) {
    if (delay_ms < 1 || delay_ms > kMaxPeriodMs || !proc) return 0;
    return service().add(delay_ms, std::move(proc), kind == MMTIMER_PERIODIC);
}

int mmtimer_kill(unsigned id) { return service().kill(id); }
int mmtimer_begin_period(std::uint32_t ms) { return service().begin_period(ms); }
int mmtimer_end_period(std::uint32_t ms) { return service().end_period(ms); }
int mmtimer_period_count(std::uint32_t ms) { return service().period_count(ms); }
int mmtimer_count() { return service().count(); }

}  // namespace pf
