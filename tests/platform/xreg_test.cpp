#include "platform/xreg.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/process.h"
#include "tests/testkit/testkit.h"

namespace {

namespace fs = std::filesystem;

class XregTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        folder_ = (registry_.path() / "reg").string();
        ASSERT_TRUE(pf::xreg_set_folder(folder_));
    }
    void TearDown() override {
        pf::xreg_withdraw();
        HostTest::TearDown();
    }
    // Serves our own requests until done() says so; a real-time bound keeps a broken
    // peer from hanging the test.
    template <typename Done>
    void poll_until(Done done) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < give_up) {
            pf::xreg_poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    testkit::TempFolder registry_;
    std::string folder_;
};

TEST_F(XregTest, another_process_window_is_found_by_title_and_closed_on_request) {
    pf::process_set_really_start(true);
    const std::string peer = pf::process_find_beside_self("xreg_peer");
    ASSERT_FALSE(peer.empty());
    auto started = pf::process_start(peer, {"xreg_peer", "serve", folder_, "스프라이트에디터"}, "");
    ASSERT_TRUE(started.started) << started.error;
    std::optional<pf::RemoteWindow> found;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(found = pf::xreg_find("스프라이트에디터")) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->pid, started.pid);
    EXPECT_FALSE(pf::xreg_find("스프라이트"));  // titles match exactly
    EXPECT_TRUE(pf::xreg_request_activate(*found));
    EXPECT_TRUE(pf::xreg_request_close(*found));
    EXPECT_EQ(pf::process_wait(started.pid), 0);
    EXPECT_FALSE(pf::xreg_find("스프라이트에디터"));
}

TEST_F(XregTest, requests_run_the_handler_on_the_polling_thread_for_our_titles_only) {
    ASSERT_TRUE(pf::xreg_publish({"Image-Clip for sprite edit"}));
    std::vector<std::pair<pf::XregRequest, std::string>> seen;
    const auto me = std::this_thread::get_id();
    bool on_poller = true;
    pf::xreg_set_handler([&](pf::XregRequest r, const std::string& t) {
        on_poller = on_poller && std::this_thread::get_id() == me;
        seen.emplace_back(r, t);
        return true;
    });
    std::atomic<int> results{-1};
    std::thread client([&] {
        const int pid = ::getpid();
        int bits = 0;
        bits |= pf::xreg_request_activate({pid, "Image-Clip for sprite edit"}) ? 1 : 0;
        bits |= pf::xreg_request_close({pid, "not ours"}) ? 2 : 0;
        bits |= pf::xreg_request_close({pid, "Image-Clip for sprite edit"}) ? 4 : 0;
        results = bits;
    });
    poll_until([&] { return results.load() >= 0; });
    client.join();
    EXPECT_EQ(results.load(), 1 | 4);
    EXPECT_TRUE(on_poller);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, pf::XregRequest::activate);
    EXPECT_EQ(seen[1].first, pf::XregRequest::close);
}

TEST_F(XregTest, entries_of_ended_processes_are_ignored_and_removed) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const fs::path entry = fs::path(folder_) / (std::to_string(child) + ".win");
    std::ofstream(entry) << "QVWIN1\nghost\n";
    EXPECT_FALSE(pf::xreg_find("ghost"));
    EXPECT_FALSE(fs::exists(entry));
}

TEST_F(XregTest, a_peer_of_another_user_is_refused) {
    EXPECT_TRUE(pf::xreg_peer_allowed(::geteuid()));
    EXPECT_FALSE(pf::xreg_peer_allowed(::geteuid() + 1));
    EXPECT_FALSE(pf::xreg_peer_allowed(65534 == ::geteuid() ? 0 : 65534));
    if (::geteuid() != 0) GTEST_SKIP() << "running the peer as another user needs root";

    ASSERT_TRUE(pf::xreg_publish({"target"}));
    int handled = 0;
    pf::xreg_set_handler([&](pf::XregRequest, const std::string&) { return ++handled, true; });
    // Open the way to the socket so that only the credential check stands between.
    const std::string sock = folder_ + "/" + std::to_string(::getpid()) + ".sock";
    ASSERT_EQ(::chmod(registry_.path().c_str(), 0711), 0);
    ASSERT_EQ(::chmod(folder_.c_str(), 0711), 0);
    ASSERT_EQ(::chmod(sock.c_str(), 0666), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, sock.c_str(), sizeof addr.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ::_exit(11);
        const char req[] = "C target\n";
        if (::send(fd, req, sizeof req - 1, MSG_NOSIGNAL) < 0) ::_exit(0);
        char reply[8] = {};
        const ssize_t n = ::recv(fd, reply, sizeof reply, 0);
        ::_exit(n > 0 && std::strncmp(reply, "OK", 2) == 0 ? 1 : 0);
    }
    ASSERT_GT(child, 0);
    int status = -1;
    poll_until([&] { return ::waitpid(child, &status, WNOHANG) == child; });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);  // connected, then refused unanswered
    EXPECT_EQ(handled, 0);
}

TEST_F(XregTest, refuses_a_registry_folder_that_others_can_reach_or_a_link) {
    const fs::path link = registry_.path() / "link";
    fs::create_directory_symlink("/tmp", link);
    EXPECT_FALSE(pf::xreg_set_folder(link.string()));
    EXPECT_FALSE(pf::xreg_publish({"x"}));
    EXPECT_FALSE(pf::xreg_set_folder("/proc/no-such/folder"));
    const fs::path wide = registry_.path() / "wide";
    fs::create_directory(wide);
    fs::permissions(wide, fs::perms::all);
    ASSERT_TRUE(pf::xreg_set_folder(wide.string()));  // ours: narrowed to 0700
    EXPECT_EQ(fs::status(wide).permissions() & fs::perms::all, fs::perms::owner_all);
}

}  // namespace

namespace {

using XregHeadlessTest = testkit::HostTest;

TEST_F(XregHeadlessTest, registry_stays_off_in_the_headless_host_until_a_folder_is_named) {
    EXPECT_EQ(pf::xreg_folder(), "");
    EXPECT_FALSE(pf::xreg_publish({"스프라이트에디터"}));
    EXPECT_FALSE(pf::xreg_find("스프라이트에디터"));
    EXPECT_EQ(pf::xreg_poll(), 0);
}

}  // namespace
