// A timed wait on the thread that drives virtual time, ended by a signal from another
// thread: the signal must not be lost between the steps of the wait.
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "platform/thread.h"
#include "tests/testkit/testkit.h"

namespace {

using ThreadSignalTest = testkit::HostTest;

TEST_F(ThreadSignalTest, timed_wait_sees_an_auto_reset_signal_from_another_thread) {
    pf::Event ev(false);
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ev.set();
    });
    EXPECT_TRUE(ev.wait(60000));
    EXPECT_LT(pf::clock_now_ms(), 60000u);
    EXPECT_FALSE(ev.is_set());  // taken by the wait
    other.join();
}

}  // namespace
