// The mouse: pointer motion with speed and clamping, button events with double clicks, the
// event ring's limit, the readers, and the mouse thread's start and stop.
#include <atomic>
#include <vector>

#include "media/mouse.h"
#include "platform/dinput.h"
#include "platform/thread.h"
#include "tests/testkit/testkit.h"

namespace {

class MouseTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        mouse_hooks = MouseHooks{};
        ASSERT_EQ(mouse_init(0), 1);
        mouse_set_pos({MOUSE_SCREEN_W / 2, MOUSE_SCREEN_H / 2});  // the pointer outlives a restart
    }
    void TearDown() override {
        mouse_shutdown();
        HostTest::TearDown();
    }
    // The interface thread reads the mouse itself from here on.
    static void without_thread() { mouse_handle_stop(); }
    static void button(int b, bool down) {
        pf::input_mouse_button(b, down);
        mouse_poll(nullptr);
    }
    static std::vector<int> drain() {
        std::vector<int> codes;
        while (true) {
            pf::Point p;
            std::int32_t code = 0, l = 0, r = 0;
            mouse_get_event(&p, &code, &l, &r);
            if (!code) return codes;
            codes.push_back(code);
        }
    }
};

TEST_F(MouseTest, second_press_is_a_double_at_280_ms_and_not_at_281) {
    without_thread();
    struct Case {
        unsigned gap;
        std::vector<int> codes;
    };
    const Case cases[] = {{280, {1, 2, 3, 2}}, {281, {1, 2, 1, 2}}};
    for (const Case& c : cases) {
        advance(1000);
        button(0, true);
        button(0, false);
        advance(c.gap);
        button(0, true);
        button(0, false);
        EXPECT_EQ(drain(), c.codes) << c.gap;
    }
}

TEST_F(MouseTest, quick_third_press_is_a_double_again_and_right_has_its_own_codes) {
    without_thread();
    // The very first press of a run is single even at tick 0.
    for (unsigned at : {0u, 100u, 100u}) {
        advance(at);
        button(0, true);
        button(0, false);
    }
    EXPECT_EQ(drain(), (std::vector<int>{1, 2, 3, 2, 3, 2}));
    advance(1000);
    button(1, true);
    button(1, false);
    advance(50);
    button(1, true);
    button(1, false);
    EXPECT_EQ(drain(), (std::vector<int>{4, 5, 6, 5}));
}

// A press before the mouse was started again (text entry, a movie, a new play) belongs to
// what came before: the first press after the start is single, for either button.
TEST_F(MouseTest, a_restart_forgets_the_last_press_so_the_next_is_single) {
    without_thread();
    for (int b : {0, 1}) {
        SCOPED_TRACE(b);
        advance(1000);
        button(b, true);
        button(b, false);
        mouse_shutdown();
        ASSERT_EQ(mouse_init(0), 1);
        without_thread();
        advance(100);
        button(b, true);
        button(b, false);
        EXPECT_EQ(drain(), b == 0 ? (std::vector<int>{1, 2, 1, 2}) : (std::vector<int>{4, 5, 4, 5}));
    }
}

TEST_F(MouseTest, motion_is_scaled_by_speed_and_clamped) {
    without_thread();
    struct Case {
        int speed;
        pf::Point start;
        int dx, dy;
        pf::Point end;
    };
    const Case cases[] = {
        {100, {0, 0}, 400, 0, {320, 0}},   {100, {600, 470}, 30, 30, {639, 479}},
        {100, {5, 5}, -30, -30, {0, 0}},   {0, {100, 100}, 10, -10, {110, 90}},
        {50, {100, 100}, 10, -10, {114, 86}}, {100, {320, 240}, 0, 1000, {320, 479}},
    };
    for (const Case& c : cases) {
        mouse_set_speed(c.speed);
        mouse_set_pos(c.start);
        mouse_poll(nullptr);
        pf::input_mouse_move(c.dx, c.dy);
        std::int32_t moved = 0;
        mouse_poll(&moved);
        pf::Point p;
        mouse_get_pos(&p);
        EXPECT_EQ(p, c.end) << c.speed << " " << c.dx << "," << c.dy;
        EXPECT_EQ(moved, !(p == c.start));
    }
    mouse_set_speed(-5);
    EXPECT_EQ(mouse_get_speed(), 0);
    mouse_set_speed(500);
    EXPECT_EQ(mouse_get_speed(), 100);
    EXPECT_EQ(mouse_moved(), 1);
    EXPECT_EQ(mouse_moved(), 0);
}

// A host that knows where the desktop's pointer stands places the pointer there (clamped
// to the screen), whatever the speed; the way that came with it is not added on top.
TEST_F(MouseTest, a_placed_pointer_stands_where_the_host_puts_it_whatever_the_speed) {
    without_thread();
    struct Case {
        std::int32_t speed;
        pf::Point place;
        pf::Point end;
    };
    const Case cases[] = {{100, {330, 250}, {330, 250}}, {50, {10, 470}, {10, 470}}, {100, {700, -5}, {639, 0}}};
    for (const Case& c : cases) {
        mouse_set_speed(c.speed);
        mouse_set_pos({320, 240});
        mouse_poll(nullptr);
        pf::input_mouse_move_to(c.place.x, c.place.y, c.place.x - 320, c.place.y - 240);
        mouse_poll(nullptr);
        pf::Point p;
        mouse_get_pos(&p);
        EXPECT_EQ(p, c.end) << c.speed;
    }
}

TEST_F(MouseTest, full_ring_keeps_the_waiting_events_and_drops_the_newest) {
    without_thread();
    for (int i = 0; i < 2100; ++i) mouse_queue_push(static_cast<std::uint8_t>(1 + i % 6));
    const auto codes = drain();
    ASSERT_EQ(codes.size(), static_cast<std::size_t>(MOUSE_RING - 1));
    for (std::size_t i = 0; i < codes.size(); ++i) ASSERT_EQ(codes[i], static_cast<int>(1 + i % 6)) << i;
    mouse_push_left_down();
    EXPECT_EQ(drain(), std::vector<int>{1});
}

TEST_F(MouseTest, readers_report_position_by_option_and_reduce_codes) {
    without_thread();
    mouse_set_pos({10, 20});
    mouse_queue_push(MOUSE_LEFT_DOWN);
    mouse_queue_push(MOUSE_RIGHT_DOUBLE);
    mouse_set_pos({100, 200});
    mouse_use_event_pos(1);
    pf::Point p;
    std::int32_t left = 0, right = 0, lh = 0, rh = 0, code = 0;
    mouse_get_state(&p, &left, &right, &lh, &rh);
    EXPECT_EQ(p, (pf::Point{10, 20}));
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);
    mouse_get_event(&p, &code, &lh, &rh);
    EXPECT_EQ(p, (pf::Point{10, 20}));
    EXPECT_EQ(code, 6);
    mouse_use_event_pos(0);

    struct Click {
        std::uint8_t code;
        int left, right;
    };
    const Click clicks[] = {{1, 1, 0}, {2, 2, 0}, {3, 0, 0}, {4, 0, 2}, {5, 0, 0}, {6, 0, 0}};
    for (const Click& c : clicks) mouse_queue_push(c.code);
    for (const Click& c : clicks) {
        mouse_get_clicks(&p, &left, &right);
        EXPECT_EQ(p, (pf::Point{100, 200}));
        EXPECT_EQ(left, c.left) << int(c.code);
        EXPECT_EQ(right, c.right) << int(c.code);
    }
    // An empty ring: zeros and the current position.
    button(0, true);
    mouse_queue_clear();
    mouse_get_state(&p, &left, &right, &lh, &rh);
    EXPECT_EQ(p, (pf::Point{100, 200}));
    EXPECT_EQ(left + right + lh + rh, 0);
    button(0, false);
}

std::atomic<int> draws{0};
std::atomic<int> reads{0};
pf::Event* read_done = nullptr;

// Waits until the thread has read the mouse and then until its whole step is over (it
// holds pointer_lock for the step, the read's hook included).
bool wait_step(pf::Event& done) {
    if (!done.wait(5000)) return false;
    std::lock_guard g(pointer_lock);
    return true;
}

TEST_F(MouseTest, thread_moves_the_pointer_and_stops_cleanly) {
    draws = 0;
    reads = 0;
    pf::Event done(false);
    read_done = &done;
    mouse_hooks.pointer_update_from_thread = [](std::int32_t, std::int32_t) { ++draws; };
    mouse_hooks.maineff_arm_click = [] {
        ++reads;
        read_done->set();
    };
    ASSERT_EQ(mouse_handle_active(), 1);
    ASSERT_EQ(mouse_thread_running(), 1);
    ASSERT_EQ(mouse_cursor_is_on(), 1);

    pf::input_mouse_move(5, 0);
    ASSERT_TRUE(wait_step(done));
    pf::Point p;
    mouse_get_pos(&p);
    EXPECT_EQ(p, (pf::Point{329, 240}));
    EXPECT_EQ(draws.load(), 1);

    {  // While the presenter shows a frame the thread reads but does not draw.
        std::lock_guard g(pointer_lock);
        present_busy = 1;
    }
    pf::input_mouse_move(0, 5);
    ASSERT_TRUE(wait_step(done));
    mouse_get_pos(&p);
    EXPECT_EQ(p, (pf::Point{329, 249}));
    EXPECT_EQ(draws.load(), 1);
    {
        std::lock_guard g(pointer_lock);
        present_busy = 0;
    }

    mouse_handle_stop();
    EXPECT_EQ(mouse_handle_active(), 0);
    EXPECT_EQ(mouse_thread_running(), 0);
    const int reads_before = reads.load();
    pf::input_mouse_move(10, 10);
    EXPECT_FALSE(done.wait(50));
    EXPECT_EQ(reads.load(), reads_before);
    mouse_get_pos(&p);
    EXPECT_EQ(p, (pf::Point{329, 249}));

    mouse_handle_enable(1);
    EXPECT_EQ(mouse_thread_running(), 1);
    EXPECT_EQ(mouse_handle_active(), 1);
    pf::input_mouse_move(1, 0);
    ASSERT_TRUE(wait_step(done));
    EXPECT_EQ(draws.load(), 2);

    mouse_shutdown();
    EXPECT_EQ(mouse_thread_running(), 0);
    EXPECT_EQ(mouse_cursor_is_on(), 0);
    pf::input_mouse_move(1, 0);  // nobody listens any more
    mouse_hooks.pointer_update_from_thread = nullptr;
    mouse_hooks.maineff_arm_click = nullptr;
}

// A click whose press and release both come before the thread reads (a host delivers a
// quick click in one pump; here the thread is kept out by the lock) is still a click.
TEST_F(MouseTest, thread_queues_a_click_released_before_it_read_the_press) {
    pf::Event done(false);
    read_done = &done;
    mouse_hooks.maineff_arm_click = [] { read_done->set(); };  // each read that finds the left button up
    {
        std::lock_guard g(pointer_lock);
        // One click read here, long enough before the thread's for that to be no double.
        for (bool down : {false, true, false}) {
            pf::input_mouse_button(0, down);
            mouse_poll(nullptr);
        }
        mouse_queue_clear();
        advance(1000);
        pf::input_mouse_button(0, true);
        pf::input_mouse_button(0, false);
    }
    std::vector<int> codes;
    for (int waits = 0; codes.size() < 2 && waits < 50; ++waits) {
        done.wait(100);
        std::lock_guard g(pointer_lock);
        for (int c : drain()) codes.push_back(c);
    }
    EXPECT_EQ(codes, (std::vector<int>{MOUSE_LEFT_DOWN, MOUSE_LEFT_UP}));
    mouse_handle_stop();
    mouse_hooks.maineff_arm_click = nullptr;
}

TEST_F(MouseTest, a_second_start_replaces_the_mouse_and_its_thread) {
    mouse_set_pos({100, 100});
    ASSERT_EQ(mouse_init(0), 1);
    EXPECT_EQ(mouse_thread_running(), 1);
    pf::Point p;
    mouse_get_pos(&p);
    EXPECT_EQ(p, (pf::Point{100, 100}));  // the position survives a restart
}

TEST_F(MouseTest, waiting_for_release_ends_when_the_device_is_gone) {
    without_thread();
    button(0, true);
    mouse_shutdown();
    mouse_wait_release();  // a held flag without a device can never be let go
    SUCCEED();
}

}  // namespace
