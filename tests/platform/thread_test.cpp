#include "platform/thread.h"

#include <array>
#include <atomic>

#include "platform/clock.h"
#include "tests/testkit/testkit.h"

namespace {

using ThreadTest = testkit::HostTest;

TEST_F(ThreadTest, unsignalled_wait_ends_in_virtual_time_on_the_interface_thread) {
    pf::Event ev(true);
    EXPECT_FALSE(ev.wait(0));
    EXPECT_EQ(pf::clock_now_ms(), 0u);
    EXPECT_FALSE(ev.wait(500));
    EXPECT_EQ(pf::clock_now_ms(), 500u);
}

TEST_F(ThreadTest, auto_reset_releases_once_and_manual_reset_stays_set) {
    for (bool manual : {false, true}) {
        pf::Event ev(manual, true);
        EXPECT_TRUE(ev.wait(0));
        EXPECT_EQ(ev.is_set(), manual) << "manual=" << manual;
        EXPECT_EQ(ev.wait(10), manual) << "manual=" << manual;
        ev.reset();
        EXPECT_FALSE(ev.wait(0));
    }
}

TEST_F(ThreadTest, a_timer_setting_the_event_ends_the_wait_at_its_moment) {
    pf::Event ev(false);
    bool armed = true;
    const int id = pf::clock_add_listener({[&](std::uint64_t) { return armed ? std::uint64_t{120} : UINT64_MAX; },
                                           [&](std::uint64_t) {
                                               armed = false;
                                               ev.set();
                                           }});
    EXPECT_TRUE(ev.wait(1000));
    EXPECT_EQ(pf::clock_now_ms(), 120u);
    pf::clock_remove_listener(id);
}

TEST_F(ThreadTest, a_thread_is_woken_by_an_event_set_from_another) {
    pf::Event go(false), done(false);
    std::atomic<int> seen{0};
    pf::Thread worker([&] {
        go.wait(pf::kWaitInfinite);
        seen = 7;
        done.set();
    });
    go.set();
    EXPECT_TRUE(done.wait(pf::kWaitInfinite));
    EXPECT_EQ(seen.load(), 7);
    worker.join();
    EXPECT_FALSE(worker.joinable());
}

TEST_F(ThreadTest, wait_on_another_thread_ends_when_virtual_time_reaches_its_deadline) {
    pf::Event never(true);
    std::atomic<bool> result{true};
    std::atomic<std::uint64_t> woke_at{0};
    pf::Thread worker([&] {
        result = never.wait(300);
        woke_at = pf::clock_now_ms();
    });
    for (int i = 0; i < 1000 && !worker.wait(0); ++i) advance(100);
    worker.join();
    EXPECT_FALSE(result.load());
    EXPECT_GE(woke_at.load(), 300u);
}

TEST_F(ThreadTest, wait_any_returns_the_lowest_signalled_or_minus_one) {
    pf::Event a(false), b(true), c(false);
    std::array<pf::Event*, 3> all{&a, &b, &c};
    EXPECT_EQ(pf::wait_any(all, 50), -1);
    EXPECT_EQ(pf::clock_now_ms(), 50u);
    c.set();
    b.set();
    EXPECT_EQ(pf::wait_any(all, 0), 1);
    EXPECT_EQ(pf::wait_any(all, 0), 1);  // manual-reset stays set
    b.reset();
    EXPECT_EQ(pf::wait_any(all, 0), 2);
    EXPECT_EQ(pf::wait_any(all, 0), -1);  // auto-reset was consumed
}

TEST_F(ThreadTest, a_loop_sleeping_on_virtual_time_can_be_joined) {
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    pf::Thread worker([&] {
        while (!stop) {
            pf::thread_sleep_ms(10);
            ++rounds;
        }
    });
    advance(35);
    stop = true;
    worker.join();
    EXPECT_FALSE(worker.joinable());
}

TEST_F(ThreadTest, critical_section_can_be_entered_again_by_its_owner) {
    pf::CriticalSection cs;
    std::lock_guard outer(cs);
    EXPECT_TRUE(cs.try_enter());
    cs.leave();
    std::atomic<bool> other_got_it{true};
    pf::Thread t([&] { other_got_it = cs.try_enter(); });
    t.join();
    EXPECT_FALSE(other_got_it.load());
}

}  // namespace
