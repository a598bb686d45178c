#include "platform/dinput.h"

#include <vector>

#include "platform/clock.h"
#include "platform/thread.h"
#include "tests/testkit/testkit.h"

namespace {

class InputTest : public testkit::HostTest {
protected:
    // A keyboard set up as the game sets it up: non-exclusive, foreground, 1024 events.
    std::unique_ptr<pf::KeyboardDevice> game_keyboard() {
        auto k = std::make_unique<pf::KeyboardDevice>();
        EXPECT_EQ(k->set_cooperative_level(7, pf::INPUT_COOP_NONEXCLUSIVE | pf::INPUT_COOP_FOREGROUND), pf::INPUT_OK);
        EXPECT_EQ(k->set_buffer_size(1024), pf::INPUT_OK);
        EXPECT_EQ(k->acquire(), pf::INPUT_OK);
        return k;
    }
};

TEST_F(InputTest, keyboard_buffer_keeps_events_in_order_with_time_and_sequence) {
    auto k = game_keyboard();
    pf::input_key(pf::SC_A, true);
    advance(15);
    pf::input_key(pf::SC_UP, true);
    pf::input_key(pf::SC_A, false);
    std::array<pf::KeyEvent, 8> got{};
    std::uint32_t n = 2;
    ASSERT_EQ(k->get_data(got.data(), &n, true), pf::INPUT_OK);
    EXPECT_EQ(n, 2u);
    n = static_cast<std::uint32_t>(got.size());
    ASSERT_EQ(k->get_data(got.data(), &n), pf::INPUT_OK);
    ASSERT_EQ(n, 3u);
    EXPECT_EQ(got[0].scan_code, pf::SC_A);
    EXPECT_EQ(got[0].data, pf::INPUT_DOWN);
    EXPECT_EQ(got[0].time_ms, 0u);
    EXPECT_EQ(got[1].scan_code, 0xC8u);
    EXPECT_EQ(got[1].time_ms, 15u);
    EXPECT_EQ(got[2].scan_code, pf::SC_A);
    EXPECT_EQ(got[2].data, 0u);
    EXPECT_EQ(got[1].sequence, got[0].sequence + 1);
    EXPECT_EQ(got[2].sequence, got[1].sequence + 1);
    std::array<std::uint8_t, 256> keys{};
    ASSERT_EQ(k->get_state(&keys), pf::INPUT_OK);
    EXPECT_EQ(keys[pf::SC_UP], pf::INPUT_DOWN);
    EXPECT_EQ(keys[pf::SC_A], 0);
    n = 8;
    EXPECT_EQ(k->get_data(got.data(), &n), pf::INPUT_OK);
    EXPECT_EQ(n, 0u);
}

TEST_F(InputTest, a_full_keyboard_buffer_keeps_the_oldest_and_reports_overflow_once) {
    auto k = game_keyboard();
    for (int i = 0; i < 1030; ++i) pf::input_key(static_cast<std::uint8_t>(pf::SC_1 + i % 10), i % 2 == 0);
    std::vector<pf::KeyEvent> got(2000);
    std::uint32_t n = 2000;
    EXPECT_EQ(k->get_data(got.data(), &n), pf::INPUT_BUFFER_OVERFLOW);
    ASSERT_EQ(n, 1024u);
    EXPECT_EQ(got[0].scan_code, pf::SC_1);
    EXPECT_EQ(got[1023].scan_code, pf::SC_1 + 1023 % 10);
    pf::input_key(pf::SC_Z, true);
    n = 2000;
    EXPECT_EQ(k->get_data(got.data(), &n), pf::INPUT_OK);
    EXPECT_EQ(n, 1u);
}

TEST_F(InputTest, reads_fail_clearly_when_not_acquired_or_lost) {
    auto k = game_keyboard();
    pf::input_key(pf::SC_B, true);
    pf::input_lose_focus();
    std::array<pf::KeyEvent, 4> got{};
    std::uint32_t n = 4;
    EXPECT_EQ(k->get_data(got.data(), &n), pf::DIERR_INPUTLOST);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(k->acquire(), pf::INPUT_OK);
    n = 4;
    EXPECT_EQ(k->get_data(got.data(), &n), pf::INPUT_OK);
    EXPECT_EQ(n, 0u);  // what came before the loss is gone
    EXPECT_EQ(k->set_buffer_size(16), pf::INPUT_ERR_ACQUIRED);
    k->unacquire();
    n = 4;
    EXPECT_EQ(k->get_data(got.data(), &n), pf::INPUT_ERR_NOT_ACQUIRED);
    pf::input_key(pf::SC_C, true);  // not acquired: not buffered
    k->acquire();
    n = 4;
    EXPECT_EQ(k->get_data(got.data(), &n), pf::INPUT_OK);
    EXPECT_EQ(n, 0u);

    pf::KeyboardDevice unbuffered;
    unbuffered.acquire();
    n = 4;
    EXPECT_EQ(unbuffered.get_data(got.data(), &n), pf::INPUT_ERR_NOT_BUFFERED);
    EXPECT_EQ(unbuffered.set_cooperative_level(7, pf::INPUT_COOP_EXCLUSIVE | pf::INPUT_COOP_NONEXCLUSIVE |
                                                      pf::INPUT_COOP_FOREGROUND),
              pf::INPUT_ERR_INVALID_PARAM);
}

TEST_F(InputTest, mouse_reports_motion_since_the_last_read_and_notifies_every_change) {
    pf::MouseDevice mouse;
    int notified = 0;
    ASSERT_EQ(mouse.set_cooperative_level(7, pf::INPUT_COOP_EXCLUSIVE | pf::INPUT_COOP_FOREGROUND), pf::INPUT_OK);
    EXPECT_EQ(mouse.cooperative_flags(), pf::INPUT_COOP_EXCLUSIVE | pf::INPUT_COOP_FOREGROUND);
    ASSERT_EQ(mouse.set_event_notification([&] { ++notified; }), pf::INPUT_OK);
    pf::input_mouse_move(5, 5);  // not acquired yet: nobody hears it
    EXPECT_EQ(notified, 0);
    ASSERT_EQ(mouse.acquire(), pf::INPUT_OK);
    EXPECT_EQ(mouse.set_event_notification(nullptr), pf::INPUT_ERR_ACQUIRED);
    pf::input_mouse_move(3, -2);
    pf::input_mouse_move(4, 1);
    pf::input_mouse_wheel(120);
    pf::input_mouse_button(0, true);
    pf::input_mouse_move(0, 0);  // no change, no notification
    EXPECT_EQ(notified, 4);
    pf::MouseState s;
    ASSERT_EQ(mouse.get_state(&s), pf::INPUT_OK);
    EXPECT_EQ(s.dx, 7);
    EXPECT_EQ(s.dy, -1);
    EXPECT_EQ(s.dz, 120);
    EXPECT_EQ(s.buttons[0], pf::INPUT_DOWN);
    EXPECT_EQ(s.buttons[1], 0);
    ASSERT_EQ(mouse.get_state(&s), pf::INPUT_OK);
    EXPECT_EQ(s.dx, 0);
    EXPECT_EQ(s.buttons[0], pf::INPUT_DOWN);  // still held
    pf::input_lose_focus();
    EXPECT_EQ(mouse.get_state(&s), pf::DIERR_INPUTLOST);
    EXPECT_EQ(s.buttons[0], 0);
}

// A host delivers a quick click's press and release together, before the mouse's reader
// wakes: each state still reaches the reader, one a read, and the device notifies again
// while a state waits, since the reader reads only after a notification.
TEST_F(InputTest, mouse_buttons_changed_between_reads_come_one_state_a_read) {
    pf::MouseDevice mouse;
    int notified = 0;
    ASSERT_EQ(mouse.set_event_notification([&] { ++notified; }), pf::INPUT_OK);
    ASSERT_EQ(mouse.acquire(), pf::INPUT_OK);
    struct Step {
        int button;
        bool down;
    };
    struct Case {
        std::vector<Step> steps;
        std::vector<std::uint8_t> reads;  // the button's state read after read, then held
    };
    const Case cases[] = {
        {{{0, true}, {0, false}}, {pf::INPUT_DOWN, 0, 0}},
        {{{1, true}, {1, false}, {1, true}, {1, false}}, {pf::INPUT_DOWN, 0, pf::INPUT_DOWN, 0, 0}},
        {{{0, true}, {0, true}, {0, false}}, {pf::INPUT_DOWN, 0, 0}},  // a repeated press is no change
        {{{2, true}}, {pf::INPUT_DOWN, pf::INPUT_DOWN}},
    };
    for (const Case& c : cases) {
        for (const Step& st : c.steps) pf::input_mouse_button(st.button, st.down);
        notified = 0;
        for (std::size_t i = 0; i < c.reads.size(); ++i) {
            pf::MouseState s;
            ASSERT_EQ(mouse.get_state(&s), pf::INPUT_OK);
            EXPECT_EQ(s.buttons[static_cast<std::size_t>(c.steps[0].button)], c.reads[i]) << c.steps.size() << " " << i;
        }
        // Every read but the last two (the final state, then it again) leaves one waiting.
        EXPECT_EQ(notified, static_cast<int>(c.reads.size()) - 2) << c.steps.size();
        pf::input_mouse_button(c.steps[0].button, false);
        pf::MouseState flush;
        mouse.get_state(&flush);
    }
    // A lost focus lets go of everything, the states not read included.
    pf::input_mouse_button(0, true);
    pf::input_mouse_button(0, false);
    pf::input_lose_focus();
    ASSERT_EQ(mouse.acquire(), pf::INPUT_OK);
    pf::MouseState s;
    ASSERT_EQ(mouse.get_state(&s), pf::INPUT_OK);
    EXPECT_EQ(s.buttons[0], 0);
}

TEST_F(InputTest, mouse_sets_its_auto_reset_event_on_change) {
    pf::MouseDevice mouse;
    pf::Event changed(false);
    ASSERT_EQ(mouse.set_event_notification(&changed), pf::INPUT_OK);
    mouse.acquire();
    EXPECT_FALSE(changed.wait(0));
    pf::input_mouse_button(1, true);
    EXPECT_TRUE(changed.wait(0));
    EXPECT_FALSE(changed.wait(0));  // auto-reset: one change, one wake
    mouse.unacquire();
    ASSERT_EQ(mouse.set_event_notification(nullptr), pf::INPUT_OK);
    mouse.acquire();
    pf::input_mouse_move(1, 1);
    EXPECT_FALSE(changed.wait(0));
}

TEST_F(InputTest, usb_key_usages_turn_into_set1_scan_codes) {
    struct Case {
        int usage;
        std::uint8_t code;
    };
    for (const Case& c : {Case{4, pf::SC_A}, Case{29, pf::SC_Z}, Case{30, pf::SC_1}, Case{39, pf::SC_0},
                          Case{40, pf::SC_RETURN}, Case{58, pf::SC_F1}, Case{69, pf::SC_F12}, Case{82, pf::SC_UP},
                          Case{228, pf::SC_RCONTROL}, Case{0, 0}, Case{500, 0}})
        EXPECT_EQ(pf::input_scan_code_from_hid(c.usage), c.code) << c.usage;
}

}  // namespace
