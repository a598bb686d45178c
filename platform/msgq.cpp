// The per-thread message queues, timers and the blocking wait.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/clock.h"
#include "platform/headless/responder.h"
#include "platform/host.h"
#include "platform/msg.h"
#include "platform/wnd_internal.h"

namespace pf {
namespace {

// A message sent from another thread, waiting for the owner's answer.
struct SentMessage {
    Msg msg;
    Lresult result = 0;
    bool done = false;
};

struct ThreadQueue {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Msg> posted;
    std::deque<std::shared_ptr<SentMessage>> sent;
    bool quit = false;
    int quit_code = 0;
    std::uint64_t idle_since = 0;  // virtual ms at which the current idle stretch began
    bool idle = false;
};

struct Queues {
    std::mutex lock;
    std::map<std::thread::id, std::shared_ptr<ThreadQueue>> by_thread;
};

Queues& queues() {
    static Queues* q = new Queues;  // outlives every thread that may still post
    return *q;
}

std::shared_ptr<ThreadQueue> queue_of(std::thread::id t) {
    auto& q = queues();
    std::lock_guard lock(q.lock);
    auto& p = q.by_thread[t];
    if (!p) p = std::make_shared<ThreadQueue>();
    return p;
}

ThreadQueue& my_queue() {
    thread_local std::shared_ptr<ThreadQueue> mine = queue_of(std::this_thread::get_id());
    return *mine;
}

std::condition_variable g_sent_done;
std::mutex g_sent_lock;

// Answers every message other threads sent to this thread's windows.
void answer_sent_messages(ThreadQueue& q) {
    while (true) {
        std::shared_ptr<SentMessage> s;
        {
            std::lock_guard lock(q.lock);
            if (q.sent.empty()) return;
            s = q.sent.front();
            q.sent.pop_front();
        }
        Lresult r = 0;
        if (WndProc p = get_window_proc(s->msg.hwnd)) r = p(s->msg.hwnd, s->msg.message, s->msg.wparam, s->msg.lparam);
        {
            std::lock_guard lock(g_sent_lock);
            s->result = r;
            s->done = true;
        }
        g_sent_done.notify_all();
    }
}

// The earliest due time of this thread's timers, UINT64_MAX when none.
std::uint64_t next_timer_due() {
    auto& m = wm();
    std::lock_guard lock(m.lock);
    const auto me = std::this_thread::get_id();
    std::uint64_t due = UINT64_MAX;
    for (auto& t : m.timers) {
        WindowRec* w = wnd_find(t.hwnd);
        if (w && w->thread == me) due = std::min(due, t.due);
    }
    return due;
}

bool take_timer(Msg* out, bool remove) {
    auto& m = wm();
    std::lock_guard lock(m.lock);
    const auto me = std::this_thread::get_id();
    const std::uint64_t now = clock_now_ms();
    for (auto& t : m.timers) {
        WindowRec* w = wnd_find(t.hwnd);
        if (!w || w->thread != me || t.due > now) continue;
        *out = Msg{t.hwnd, WM_TIMER, t.id, reinterpret_cast<Lparam>(t.proc), static_cast<std::uint32_t>(now), m.cursor};
        if (remove) t.due = now + std::max<std::uint32_t>(t.interval, 1);
        return true;
    }
    return false;
}

// Takes the next message in the system's order: posted, quit, paint, timer.
bool take_next(ThreadQueue& q, Msg* out, bool remove) {
    answer_sent_messages(q);
    {
        std::lock_guard lock(q.lock);
        if (!q.posted.empty()) {
            *out = q.posted.front();
            if (remove) {
                q.posted.pop_front();
                // Held keys follow the messages as they are taken, so a key's state is the
                // one of the moment its message is handled.
                const std::uint32_t k = out->message;
                if (k == WM_KEYDOWN || k == WM_SYSKEYDOWN || k == WM_KEYUP || k == WM_SYSKEYUP)
                    wm().keys[out->wparam & 0xFF] = (k == WM_KEYDOWN || k == WM_SYSKEYDOWN);
            }
            return true;
        }
        if (q.quit) {
            *out = Msg{kNoWindow, WM_QUIT, static_cast<Wparam>(q.quit_code), 0, tick_count(), wm().cursor};
            if (remove) q.quit = false;
            return true;
        }
    }
    if (msgq_deliver_paint(out, remove)) return true;
    return take_timer(out, remove);
}

// Whether anything waits for this thread; the caller holds the queue's lock.
bool has_input(const ThreadQueue& q) { return !q.posted.empty() || !q.sent.empty() || q.quit; }

// Virtual time runs far ahead of the real one: the stall bound is reached in a few real
// milliseconds, when another thread that will post or send may simply not have been
// scheduled yet. It gets this much real time before the wait counts as stuck.
constexpr auto kLateSenderGrace = std::chrono::seconds(2);

bool input_arrives_in_real_time(ThreadQueue& q) {
    std::unique_lock lock(q.lock);
    return q.changed.wait_for(lock, kLateSenderGrace, [&] { return has_input(q); });
}

// One stretch of waiting with nothing queued. In the headless host: a scripted step, or
// virtual time moves on to the next timer (or by a short tick); a wait that can never end
// is reported and ended with WM_QUIT. In a real host: the host pumps and the thread sleeps
// until something is posted or a timer falls due.
void wait_a_little(ThreadQueue& q) {
    host().pump();
    wmi_poll_shared();
    {
        std::lock_guard lock(q.lock);
        if (has_input(q)) return;
    }
    const std::uint64_t now = clock_now_ms();
    const std::uint64_t due = next_timer_due();
    if (clock_is_virtual()) {
        if (!q.idle) {
            q.idle = true;
            q.idle_since = now;
        }
        const StepResult step = headless_run_step();
        if (step == StepResult::done) {
            q.idle_since = clock_now_ms();
            return;
        }
        // A step still waiting for its moment lets time run on like an empty wait, so a
        // step that never finds what it waits for is reported as stuck too.
        if (due != UINT64_MAX && step == StepResult::none) {
            clock_advance(due > now ? due - now : 0);
            q.idle_since = clock_now_ms();
            return;
        }
        if (clock_now_ms() - q.idle_since >= kHeadlessStallMs) {
            if (input_arrives_in_real_time(q)) return;
            headless_report_failure("the interface thread waits for a message that nothing will send");
            post_quit(-1);
            q.idle_since = clock_now_ms();
            return;
        }
        clock_advance(10);
        return;
    }
    std::unique_lock lock(q.lock);
    const std::uint64_t slice = host().wait_slice_ms();
    const std::uint64_t wait_ms = due == UINT64_MAX ? slice : std::min<std::uint64_t>(due > now ? due - now : 0, slice);
    q.changed.wait_for(lock, std::chrono::milliseconds(wait_ms),
                       [&] { return has_input(q); });
}

}  // namespace

bool post_message(Hwnd hwnd, std::uint32_t msg, Wparam wp, Lparam lp) {
    std::shared_ptr<ThreadQueue> q;
    Point cursor;
    if (hwnd == kNoWindow) {
        q = queue_of(std::this_thread::get_id());
        std::lock_guard lock(wm().lock);
        cursor = wm().cursor;
    } else {
        std::thread::id t;
        {
            std::lock_guard lock(wm().lock);
            WindowRec* w = wnd_find(hwnd);
            if (!w) return false;
            t = w->thread;
            cursor = wm().cursor;
        }
        q = queue_of(t);
    }
    {
        std::lock_guard lock(q->lock);
        q->posted.push_back(Msg{hwnd, msg, wp, lp, tick_count(), cursor});
        q->idle = false;
    }
    q->changed.notify_all();
    return true;
}

Lresult send_message(Hwnd hwnd, std::uint32_t msg, Wparam wp, Lparam lp) {
    std::thread::id t;
    WndProc proc;
    {
        std::lock_guard lock(wm().lock);
        WindowRec* w = wnd_find(hwnd);
        if (!w) return 0;
        t = w->thread;
        proc = w->proc;
    }
    if (t == std::this_thread::get_id()) return proc ? proc(hwnd, msg, wp, lp) : 0;
    auto s = std::make_shared<SentMessage>();
    s->msg = Msg{hwnd, msg, wp, lp, tick_count(), {}};
    auto q = queue_of(t);
    {
        std::lock_guard lock(q->lock);
        q->sent.push_back(s);
    }
    q->changed.notify_all();
    // Bounded: a window whose thread no longer takes messages answers 0 after a while.
    std::unique_lock lock(g_sent_lock);
    g_sent_done.wait_for(lock, std::chrono::seconds(5), [&] { return s->done; });
    return s->result;
}

bool get_message(Msg* out) {
    ThreadQueue& q = my_queue();
    Msg m;
    while (!take_next(q, &m, true)) wait_a_little(q);
    q.idle = false;
    if (out) *out = m;
    return m.message != WM_QUIT;
}

bool peek_message(Msg* out, std::uint32_t remove_flags) {
    ThreadQueue& q = my_queue();
    Msg m;
    bool got = take_next(q, &m, (remove_flags & PM_REMOVE) != 0);
    if (!got) {
        // Nothing waiting: let the host draw and a test's step act, without moving time.
        host().pump();
        wmi_poll_shared();
        if (clock_is_virtual() && headless_run_step() != StepResult::none)
            got = take_next(q, &m, (remove_flags & PM_REMOVE) != 0);
    }
    if (got && out) *out = m;
    return got;
}

Lresult dispatch_message(const Msg& m) {
    if (m.message == WM_TIMER && m.lparam != 0) {
        auto proc = reinterpret_cast<TimerProc>(m.lparam);
        proc(m.hwnd, WM_TIMER, m.wparam, m.time);
        return 0;
    }
    if (m.hwnd == kNoWindow) return 0;
    WndProc p = get_window_proc(m.hwnd);
    return p ? p(m.hwnd, m.message, m.wparam, m.lparam) : 0;
}

void post_quit(int exit_code) {
    ThreadQueue& q = my_queue();
    {
        std::lock_guard lock(q.lock);
        q.quit = true;
        q.quit_code = exit_code;
    }
    q.changed.notify_all();
}

int queue_length() {
    ThreadQueue& q = my_queue();
    std::lock_guard lock(q.lock);
    return static_cast<int>(q.posted.size());
}

std::uintptr_t set_timer(Hwnd hwnd, std::uintptr_t id, std::uint32_t interval_ms, TimerProc proc) {
    auto& m = wm();
    std::lock_guard lock(m.lock);
    if (!wnd_find(hwnd)) return 0;
    const std::uint64_t due = clock_now_ms() + std::max<std::uint32_t>(interval_ms, 1);
    for (auto& t : m.timers)
        if (t.hwnd == hwnd && t.id == id) {
            t.interval = interval_ms;
            t.due = due;
            t.proc = proc;
            return id;
        }
    m.timers.push_back(TimerRec{hwnd, id, interval_ms, due, proc});
    return id;
}

bool kill_timer(Hwnd hwnd, std::uintptr_t id) {
    auto& m = wm();
    std::lock_guard lock(m.lock);
    auto it = std::find_if(m.timers.begin(), m.timers.end(), [&](const TimerRec& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == m.timers.end()) return false;
    m.timers.erase(it);
    return true;
}

void msgq_clear_mine() {
    ThreadQueue& q = my_queue();
    std::lock_guard lock(q.lock);
    q.posted.clear();
    q.quit = false;
    q.quit_code = 0;
    q.idle = false;
    q.idle_since = 0;
}

void msgq_forget_window(Hwnd hwnd) {
    auto& m = wm();
    std::lock_guard lock(m.lock);
    m.timers.erase(std::remove_if(m.timers.begin(), m.timers.end(), [&](const TimerRec& t) { return t.hwnd == hwnd; }),
                   m.timers.end());
}

bool msgq_deliver_paint(Msg* out, bool remove) {
    auto& m = wm();
    const auto me = std::this_thread::get_id();
    std::lock_guard lock(m.lock);
    for (auto& [h, w] : m.windows) {
        if (!w->needs_paint || w->thread != me || w->destroying) continue;
        if (!is_window_visible(h)) continue;
        *out = Msg{h, WM_PAINT, 0, 0, tick_count(), m.cursor};
        // Taking the paint validates the window, so a procedure that answers WM_PAINT without
        // validating does not receive it again and again.
        if (remove) w->needs_paint = false;
        return true;
    }
    return false;
}

bool translate_message(const Msg& m) {
    if (m.message != WM_KEYDOWN || host().types_characters()) return false;
    const auto vk = static_cast<unsigned>(m.wparam & 0xFF);
    const bool shift = wm().keys[0x10];
    int ch = -1;
    if (vk >= 'A' && vk <= 'Z')
        ch = shift ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
    else if (vk >= '0' && vk <= '9')
        ch = static_cast<int>(vk);
    else if (vk == 0x20 || vk == 0x0D || vk == 0x1B || vk == 0x08 || vk == 0x09)
        ch = static_cast<int>(vk);
    if (ch < 0 || !is_window(m.hwnd)) return false;
    // The character comes next, before the key's release already queued behind it.
    ThreadQueue& q = my_queue();
    {
        std::lock_guard lock(q.lock);
        q.posted.push_front(Msg{m.hwnd, WM_CHAR, static_cast<Wparam>(ch), m.lparam, tick_count(), wm().cursor});
    }
    return true;
}

}  // namespace pf
