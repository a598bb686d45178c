#include "platform/clock.h"

#include <vector>

#include "tests/testkit/testkit.h"

namespace {

using ClockTest = testkit::HostTest;

TEST_F(ClockTest, virtual_time_moves_only_when_advanced_or_slept) {
    EXPECT_EQ(pf::tick_count(), 0u);
    pf::sleep_ms(250);
    EXPECT_EQ(pf::tick_count(), 250u);
    advance(750);
    EXPECT_EQ(pf::clock_now_ms(), 1000u);
}

TEST_F(ClockTest, listeners_fire_at_each_due_moment_in_order) {
    std::vector<std::uint64_t> fired;
    std::uint64_t next = 80;
    int id = pf::clock_add_listener({[&](std::uint64_t) { return next; },
                                     [&](std::uint64_t now) {
                                         fired.push_back(now);
                                         next += 80;
                                     }});
    advance(250);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{80, 160, 240}));
    EXPECT_EQ(pf::clock_now_ms(), 250u);
    pf::clock_remove_listener(id);
    advance(100);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(ClockTest, a_listener_that_sleeps_only_moves_the_clock_on) {
    int calls = 0;
    bool armed = true;
    const int id = pf::clock_add_listener({[&](std::uint64_t) { return armed ? std::uint64_t{10} : UINT64_MAX; },
                            [&](std::uint64_t) {
                                armed = false;
                                ++calls;
                                pf::sleep_ms(5);
                            }});
    advance(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pf::clock_now_ms(), 100u);
    pf::clock_remove_listener(id);
}

}  // namespace
