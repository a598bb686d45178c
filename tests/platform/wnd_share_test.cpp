// Finding a window of another of our programs by title, and asking it to close.
#include <chrono>
#include <thread>

#include "platform/msg.h"
#include "platform/process.h"
#include "platform/wnd.h"
#include "platform/xreg.h"
#include "tests/testkit/testkit.h"

namespace {

class WndShareTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_TRUE(pf::xreg_set_folder((registry_.path() / "reg").string()));
        pf::wnd_share_titles(true);
    }
    void TearDown() override {
        pf::wnd_share_titles(false);
        HostTest::TearDown();
    }
    testkit::TempFolder registry_;
};

TEST_F(WndShareTest, another_programs_window_is_found_by_title_and_closed_through_its_stand_in) {
    pf::process_set_really_start(true);
    const std::string peer = pf::process_find_beside_self("xreg_peer");
    ASSERT_FALSE(peer.empty());
    auto started = pf::process_start(peer, {"xreg_peer", "serve", (registry_.path() / "reg").string(), "스프라이트에디터"}, "");
    ASSERT_TRUE(started.started) << started.error;
    pf::Hwnd found = pf::kNoWindow;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(found = pf::find_window_by_title("스프라이트에디터")) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_NE(found, pf::kNoWindow);
    EXPECT_TRUE(pf::is_remote_window(found));
    EXPECT_EQ(pf::find_window_by_title("스프라이트에디터"), found);  // the same stand-in again
    EXPECT_TRUE(pf::get_children(pf::kNoWindow).empty());          // never one of ours
    pf::post_message(found, pf::WM_CLOSE, 0, 0);
    pf::Msg m;
    while (pf::peek_message(&m, pf::PM_REMOVE)) pf::dispatch_message(m);
    EXPECT_EQ(pf::process_wait(started.pid), 0);  // it closed on our request
}

}  // namespace
