#include "platform/mmtimer.h"

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "tests/testkit/testkit.h"

namespace {

using MmTimerTest = testkit::HostTest;

TEST_F(MmTimerTest, periodic_timers_fire_at_their_period_on_the_timer_thread) {
    std::vector<std::uint64_t> at;
    std::vector<std::thread::id> on;
    const unsigned id = pf::mmtimer_set_event(80, 10, [&](unsigned) {
        at.push_back(pf::clock_now_ms());
        on.push_back(std::this_thread::get_id());
    }, pf::MMTIMER_PERIODIC);
    ASSERT_NE(id, 0u);
    advance(79);
    EXPECT_TRUE(at.empty());
    advance(171);
    EXPECT_EQ(at, (std::vector<std::uint64_t>{80, 160, 240}));
    ASSERT_FALSE(on.empty());
    EXPECT_NE(on[0], std::this_thread::get_id());
    EXPECT_EQ(pf::mmtimer_kill(id), pf::MMTIMER_OK);
    advance(200);
    EXPECT_EQ(at.size(), 3u);
    EXPECT_EQ(pf::mmtimer_kill(id), pf::MMTIMERR_NOCANDO);
}

TEST_F(MmTimerTest, one_shot_timers_fire_once_and_are_gone) {
    int calls = 0;
    const unsigned id = pf::mmtimer_set_event(30, 0, [&](unsigned) { ++calls; }, pf::MMTIMER_ONESHOT);
    advance(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pf::mmtimer_kill(id), pf::MMTIMERR_NOCANDO);
    EXPECT_EQ(pf::mmtimer_count(), 0);
}

TEST_F(MmTimerTest, two_timers_keep_their_order_in_virtual_time) {
    std::vector<int> order;
    const unsigned a = pf::mmtimer_set_event(30, 0, [&](unsigned) { order.push_back(30); }, pf::MMTIMER_PERIODIC);
    const unsigned b = pf::mmtimer_set_event(50, 0, [&](unsigned) { order.push_back(50); }, pf::MMTIMER_PERIODIC);
    advance(100);
    EXPECT_EQ(order, (std::vector<int>{30, 50, 30, 30, 50}));
    pf::mmtimer_kill(a);
    pf::mmtimer_kill(b);
}

TEST_F(MmTimerTest, kill_waits_for_a_running_callback) {
    std::promise<void> entered, release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> callback_done{false};
    const unsigned id = pf::mmtimer_set_event(10, 0, [&](unsigned) {
        entered.set_value();
        released.wait();
        callback_done = true;
    }, pf::MMTIMER_ONESHOT);
    std::thread clock_mover([&] { pf::clock_advance(10); });
    entered.get_future().wait();
    std::atomic<bool> kill_returned{false};
    bool done_when_kill_returned = false;
    std::thread killer([&] {
        pf::mmtimer_kill(id);
        done_when_kill_returned = callback_done.load();
        kill_returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // give kill a chance to return early
    EXPECT_FALSE(kill_returned.load());
    release.set_value();
    killer.join();
    clock_mover.join();
    EXPECT_TRUE(done_when_kill_returned);
}

TEST_F(MmTimerTest, refuses_bad_periods_and_unbalanced_period_ends) {
    EXPECT_EQ(pf::mmtimer_set_event(0, 0, [](unsigned) {}, pf::MMTIMER_PERIODIC), 0u);
    EXPECT_EQ(pf::mmtimer_set_event(1000001, 0, [](unsigned) {}, pf::MMTIMER_PERIODIC), 0u);
    EXPECT_EQ(pf::mmtimer_set_event(10, 0, nullptr, pf::MMTIMER_PERIODIC), 0u);
    EXPECT_EQ(pf::mmtimer_begin_period(80), pf::MMTIMER_OK);
    EXPECT_EQ(pf::mmtimer_period_count(80), 1);
    EXPECT_EQ(pf::mmtimer_end_period(80), pf::MMTIMER_OK);
    EXPECT_EQ(pf::mmtimer_end_period(80), pf::MMTIMERR_NOCANDO);
    EXPECT_EQ(pf::mmtimer_begin_period(0), pf::MMTIMERR_NOCANDO);
}

TEST_F(MmTimerTest, a_callback_may_kill_its_own_timer) {
    int calls = 0;
    pf::mmtimer_set_event(20, 0, [&](unsigned self) {
        ++calls;
        pf::mmtimer_kill(self);
    }, pf::MMTIMER_PERIODIC);
    advance(100);
    EXPECT_EQ(calls, 1);
}

}  // namespace
