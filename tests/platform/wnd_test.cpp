#include "platform/wnd.h"

#include <gtest/gtest-spi.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/ctl.h"
#include "platform/msg.h"
#include "platform/window_target.h"
#include "tests/testkit/testkit.h"

namespace {

using WndTest = testkit::HostTest;

// Every message a "rec" window receives, as "hwnd:message".
std::vector<std::pair<pf::Hwnd, std::uint32_t>> g_log;

pf::Lresult recording_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    g_log.emplace_back(h, msg);
    return pf::def_window_proc(h, msg, wp, lp);
}

void register_rec() { pf::register_class({"rec", &recording_proc}); }

std::vector<std::uint32_t> messages_of(pf::Hwnd h, std::initializer_list<std::uint32_t> only) {
    std::vector<std::uint32_t> out;
    for (auto& [w, m] : g_log)
        if (w == h && std::find(only.begin(), only.end(), m) != only.end()) out.push_back(m);
    return out;
}

TEST_F(WndTest, frame_offsets_are_fixed_per_style) {
    struct Case {
        std::uint32_t style, ex;
        bool menu;
        pf::Rect frame;
    } cases[] = {
        {pf::WS_OVERLAPPEDWINDOW, pf::WS_EX_OVERLAPPEDWINDOW, true, {6, 44, 6, 6}},
        {pf::WS_CAPTION | pf::WS_SYSMENU | pf::WS_MINIMIZEBOX, pf::WS_EX_OVERLAPPEDWINDOW, true, {6, 44, 6, 6}},
        {pf::WS_OVERLAPPEDWINDOW, pf::WS_EX_OVERLAPPEDWINDOW, false, {6, 25, 6, 6}},
        {pf::WS_POPUP | pf::WS_CAPTION, 0, false, {3, 22, 3, 3}},
        {pf::WS_POPUP, 0, false, {0, 0, 0, 0}},
        {pf::WS_POPUP | pf::WS_BORDER, pf::WS_EX_CLIENTEDGE, false, {3, 3, 3, 3}},
    };
    for (auto& c : cases) EXPECT_EQ(pf::frame_metrics(c.style, c.ex, c.menu, true), c.frame) << std::hex << c.style;

    register_rec();
    pf::Hwnd w = pf::create_window(pf::WS_EX_OVERLAPPEDWINDOW, "rec", "w", pf::WS_OVERLAPPEDWINDOW | pf::WS_VSCROLL | pf::WS_HSCROLL,
                                   {100, 50, 420, 350}, 0);
    EXPECT_EQ(pf::client_to_screen(w, {0, 0}), (pf::Point{106, 75}));
    EXPECT_EQ(pf::get_client_rect(w), (pf::Rect{0, 0, 320 - 12 - 16, 300 - 25 - 6 - 16}));
    pf::set_scroll_range(w, pf::SB_VERT, 0, 0, false);  // an empty range hides the bar
    EXPECT_EQ(pf::get_client_rect(w).width(), 320 - 12);
}

TEST_F(WndTest, destroy_takes_owned_windows_and_children_with_it) {
    register_rec();
    pf::Hwnd owner = pf::create_window(0, "rec", "owner", pf::WS_POPUP | pf::WS_VISIBLE, {0, 0, 100, 100}, 0);
    pf::Hwnd owned = pf::create_window(0, "rec", "owned", pf::WS_POPUP | pf::WS_VISIBLE, {10, 10, 50, 50}, owner);
    pf::Hwnd child = pf::create_window(0, "rec", "", pf::WS_CHILD | pf::WS_VISIBLE, {0, 0, 10, 10}, owner, 7);
    EXPECT_EQ(pf::get_owner(owned), owner);
    EXPECT_EQ(pf::get_parent(child), owner);
    EXPECT_EQ(pf::get_child_by_id(owner, 7), child);
    g_log.clear();
    pf::destroy_window(owner);
    std::vector<pf::Hwnd> destroyed;
    for (auto& [h, m] : g_log)
        if (m == pf::WM_DESTROY) destroyed.push_back(h);
    EXPECT_EQ(destroyed, (std::vector<pf::Hwnd>{owned, owner, child}));
    for (pf::Hwnd h : {owner, owned, child}) EXPECT_FALSE(pf::is_window(h));
    EXPECT_EQ(pf::send_message(owner, pf::WM_USER, 0, 0), 0);  // a stale handle names nothing
}

pf::WndProc g_old_proc;
pf::Lresult doubling_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    pf::Lresult r = pf::call_window_proc(g_old_proc, h, msg, wp, lp);
    return msg == pf::WM_USER ? r + 1000 : r;
}
pf::Lresult answering_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    if (msg == pf::WM_USER) return static_cast<pf::Lresult>(wp) * 2;
    return pf::def_window_proc(h, msg, wp, lp);
}

TEST_F(WndTest, a_replaced_procedure_can_call_the_old_one) {
    pf::register_class({"ans", &answering_proc});
    pf::Hwnd w = pf::create_window(0, "ans", "", pf::WS_POPUP, {0, 0, 10, 10}, 0);
    g_old_proc = pf::set_window_proc(w, &doubling_proc);
    EXPECT_EQ(g_old_proc, &answering_proc);
    EXPECT_EQ(pf::send_message(w, pf::WM_USER, 21, 0), 1042);
}

TEST_F(WndTest, queue_keeps_order_and_quit_comes_last) {
    register_rec();
    pf::Hwnd w = pf::create_window(0, "rec", "", pf::WS_POPUP, {0, 0, 10, 10}, 0);
    pf::Msg m;
    while (pf::peek_message(&m, pf::PM_REMOVE)) {}
    pf::post_quit(3);
    pf::post_message(w, pf::WM_USER + 1, 0, 0);
    pf::post_message(w, pf::WM_USER + 2, 0, 0);
    ASSERT_TRUE(pf::peek_message(&m, pf::PM_NOREMOVE));
    EXPECT_EQ(m.message, pf::WM_USER + 1);
    EXPECT_EQ(pf::queue_length(), 2);
    g_log.clear();
    while (pf::get_message(&m)) pf::dispatch_message(m);
    EXPECT_EQ(m.wparam, 3u);
    EXPECT_EQ(messages_of(w, {pf::WM_USER + 1, pf::WM_USER + 2}),
              (std::vector<std::uint32_t>{pf::WM_USER + 1, pf::WM_USER + 2}));
}

TEST_F(WndTest, get_waits_in_virtual_time_for_the_next_timer) {
    register_rec();
    pf::Hwnd w = pf::create_window(0, "rec", "", pf::WS_POPUP, {0, 0, 10, 10}, 0);
    pf::Msg m;
    while (pf::peek_message(&m, pf::PM_REMOVE)) {}
    pf::set_timer(w, 5, 250);
    ASSERT_TRUE(pf::get_message(&m));
    EXPECT_EQ(m.message, pf::WM_TIMER);
    EXPECT_EQ(m.wparam, 5u);
    EXPECT_EQ(pf::clock_now_ms(), 250u);
    ASSERT_TRUE(pf::get_message(&m));
    EXPECT_EQ(pf::clock_now_ms(), 500u);
    pf::kill_timer(w, 5);
    EXPECT_FALSE(pf::peek_message(&m, pf::PM_REMOVE));
}

TEST_F(WndTest, paint_request_is_a_message_with_its_parameter) {
    register_rec();
    pf::Hwnd w = pf::create_window(0, "rec", "", pf::WS_POPUP | pf::WS_VISIBLE, {0, 0, 10, 10}, 0);
    pf::Msg m;
    ASSERT_TRUE(pf::peek_message(&m, pf::PM_REMOVE));  // the paint after showing
    EXPECT_EQ(m.message, pf::WM_PAINT);
    pf::dispatch_message(m);
    EXPECT_FALSE(pf::peek_message(&m, pf::PM_REMOVE));  // taken once, not again and again
    g_log.clear();
    pf::send_message(w, pf::WM_PAINT, 100, 0);
    EXPECT_EQ(messages_of(w, {pf::WM_PAINT}).size(), 1u);
}

TEST_F(WndTest, another_thread_posts_and_sends_through_the_owner) {
    pf::register_class({"ans", &answering_proc});
    pf::Hwnd w = pf::create_window(0, "ans", "", pf::WS_POPUP, {0, 0, 10, 10}, 0);
    std::atomic<pf::Lresult> sent = 0;
    // Joined on every way out, so a failed check ends the test instead of the process.
    std::jthread other([&] {
        pf::post_message(w, pf::WM_USER + 5, 0, 0);
        sent = pf::send_message(w, pf::WM_USER, 4, 0);
    });
    pf::Msg m;
    bool got_post = false;
    while (!got_post) {
        ASSERT_TRUE(pf::get_message(&m));
        got_post = m.message == pf::WM_USER + 5;
    }
    // The sent message is answered inside a later wait of the owning thread.
    while (sent == 0) pf::peek_message(&m, pf::PM_NOREMOVE);
    other.join();
    EXPECT_EQ(sent.load(), 8);
}

TEST_F(WndTest, find_by_title_walks_from_the_foreground_never_comparing_it) {
    register_rec();
    auto make = [](const std::string& t) {
        return pf::create_window(0, "rec", t, pf::WS_POPUP | pf::WS_VISIBLE, {0, 0, 10, 10}, 0);
    };
    pf::Hwnd a = make("alpha");
    pf::Hwnd b = make("beta");
    pf::Hwnd c = make("gamma");  // shown last: foreground, z-order c, b, a
    EXPECT_EQ(pf::get_foreground_window(), c);
    EXPECT_EQ(pf::find_window_by_title("alpha"), a);
    EXPECT_EQ(pf::find_window_by_title("gamma"), pf::kNoWindow);  // the foreground itself
    pf::set_foreground_window(a);                                 // z-order a, c, b
    EXPECT_EQ(pf::find_window_by_title("beta"), b);
    EXPECT_EQ(pf::find_window_by_title("Beta"), pf::kNoWindow);
    EXPECT_EQ(pf::find_window_by_title("bet"), pf::kNoWindow);
    std::string long_title(320, 'x');
    pf::Hwnd d = make(long_title);
    pf::set_foreground_window(a);
    EXPECT_EQ(pf::find_window_by_title(std::string(299, 'x')), d);  // only 299 bytes are compared
}

TEST_F(WndTest, backing_store_hooks_and_composited_screen) {
    register_rec();
    pf::set_screen_size(200, 100);
    pf::Hwnd back = pf::create_window(0, "rec", "", pf::WS_POPUP | pf::WS_VISIBLE, {0, 0, 100, 100}, 0);
    pf::Hwnd front = pf::create_window(0, "rec", "", pf::WS_POPUP | pf::WS_VISIBLE | pf::WS_BORDER, {50, 0, 150, 50}, 0);
    pf::Hwnd pic = pf::create_window(0, "rec", "", pf::WS_CHILD | pf::WS_VISIBLE, {10, 10, 30, 30}, back, 1);
    auto& hooks = pf::window_target_hooks();
    ASSERT_NE(hooks.client_store, nullptr);
    pf::ClientStore s;
    ASSERT_TRUE(hooks.client_store(pic, &s));
    EXPECT_EQ(s.client_on_screen, (pf::Rect{10, 10, 30, 30}));
    EXPECT_EQ(s.pitch_pixels, 100);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) s.pixels[y * s.pitch_pixels + x] = 0x1234;
    ASSERT_TRUE(hooks.client_store(front, &s));
    s.pixels[0] = 0x7777;
    EXPECT_EQ(hooks.window_at({60, 20}), front);
    EXPECT_EQ(hooks.window_at({20, 80}), back);
    auto screen = pf::read_screen();
    EXPECT_EQ(screen[10 * 200 + 10], 0x1234);
    EXPECT_EQ(screen[0 * 200 + 50], pf::kFramePixel);  // the front window's border wins
    EXPECT_EQ(screen[1 * 200 + 51], 0x7777);
    EXPECT_EQ(screen[60 * 200 + 160], 0);  // desktop
    EXPECT_TRUE(pf::save_screen_png("screen.png"));
    EXPECT_GT(std::filesystem::file_size(project() / "screen.png"), 0u);
}

TEST_F(WndTest, activation_focus_and_minimise) {
    register_rec();
    pf::Hwnd a = pf::create_window(pf::WS_EX_CLIENTEDGE, "rec", "", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE, {0, 0, 200, 200}, 0);
    pf::Hwnd b = pf::create_window(0, "rec", "", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE, {0, 0, 200, 200}, 0);
    pf::Hwnd kid = pf::create_window(0, "rec", "", pf::WS_CHILD | pf::WS_VISIBLE, {0, 0, 10, 10}, a, 3);
    EXPECT_EQ(pf::get_active_window(), b);
    g_log.clear();
    pf::set_focus(kid);
    EXPECT_EQ(pf::get_active_window(), a);
    EXPECT_EQ(pf::get_focus(), kid);
    EXPECT_EQ(messages_of(kid, {pf::WM_SETFOCUS}).size(), 1u);
    pf::show_window(a, pf::SW_MINIMIZE);
    EXPECT_TRUE(pf::is_iconic(a));
    EXPECT_TRUE(pf::get_client_rect(a).empty());
    pf::show_window(a, pf::SW_RESTORE);
    EXPECT_EQ(pf::get_client_rect(a).width(), 200 - 12);
    pf::destroy_window(a);
    EXPECT_EQ(pf::get_active_window(), b);
    EXPECT_EQ(pf::get_focus(), b);
}

}  // namespace

namespace {

bool g_got = true;
TEST_F(WndTest, a_wait_that_nothing_can_end_fails_instead_of_hanging) {
    pf::Msg m;
    EXPECT_NONFATAL_FAILURE(g_got = pf::get_message(&m), "waits for a message that nothing will send");
    EXPECT_FALSE(g_got);  // ended by the quit it was given
}

}  // namespace

namespace {

TEST_F(WndTest, owned_windows_stay_above_their_owner) {
    register_rec();
    pf::Hwnd owner = pf::create_window(0, "rec", "", pf::WS_POPUP | pf::WS_VISIBLE, {0, 0, 100, 100}, 0);
    pf::Hwnd owned = pf::create_window(0, "rec", "", pf::WS_POPUP | pf::WS_VISIBLE, {0, 0, 50, 50}, owner);
    pf::Hwnd other = pf::create_window(0, "rec", "", pf::WS_POPUP | pf::WS_VISIBLE, {0, 0, 100, 100}, 0);
    pf::set_active_window(owner);
    EXPECT_EQ(pf::get_children(pf::kNoWindow), (std::vector<pf::Hwnd>{owned, owner, other}));
    EXPECT_EQ(pf::window_from_point({10, 10}), owned);
}

TEST_F(WndTest, window_scroll_bars_clamp_and_requests_reach_the_window) {
    register_rec();
    pf::Hwnd w = pf::create_window(0, "rec", "", pf::WS_OVERLAPPEDWINDOW | pf::WS_VSCROLL | pf::WS_VISIBLE, {0, 0, 200, 200}, 0);
    pf::set_scroll_range(w, pf::SB_VERT, 0, 1000, false);
    pf::set_scroll_page(w, pf::SB_VERT, 100, true);
    EXPECT_EQ(pf::set_scroll_pos(w, pf::SB_VERT, 5000, true), 0);
    EXPECT_EQ(pf::get_scroll_pos(w, pf::SB_VERT), 901);  // max - (page - 1)
    g_log.clear();
    EXPECT_TRUE(pf::act_scroll(w, pf::SB_BOTTOM, 0, pf::SB_VERT));
    EXPECT_EQ(messages_of(w, {pf::WM_VSCROLL}).size(), 1u);
    EXPECT_FALSE(pf::act_scroll(w, pf::SB_LINEDOWN, 0, pf::SB_HORZ));  // it has no horizontal bar
}

}  // namespace
