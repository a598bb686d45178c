// The keyboard: key states and typed keys from the device's events, the ring's limit, the
// key names and the key-setting controls.
#include <string>
#include <vector>

#include "media/kbd.h"
#include "platform/ctl.h"
#include "platform/dinput.h"
#include "platform/wnd.h"
#include "tests/testkit/testkit.h"

namespace {

class KbdTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_EQ(kbd_init(0), 1);
    }
    void TearDown() override {
        kbd_shutdown();
        HostTest::TearDown();
    }
};

TEST_F(KbdTest, typed_keys_come_out_in_order_and_states_follow_the_keys) {
    pf::input_key(pf::SC_A, true);
    pf::input_key(pf::SC_A, false);
    pf::input_key(pf::SC_UP, true);
    EXPECT_EQ(kbd_pop(), 0);  // nothing until polled
    kbd_poll();
    EXPECT_EQ(kbd_is_down(pf::SC_A), 0);
    EXPECT_EQ(kbd_is_down(pf::SC_UP), 1);
    EXPECT_EQ(kbd_pop(), pf::SC_A);
    EXPECT_EQ(kbd_pop(), pf::SC_UP);
    EXPECT_EQ(kbd_pop(), 0);
    EXPECT_EQ(kbd_is_down(300), 0);
}

TEST_F(KbdTest, full_ring_keeps_the_waiting_keys_and_drops_the_newest) {
    std::vector<int> typed;
    for (int batch = 0; batch < 3; ++batch) {  // 1500 presses, read in three polls
        for (int i = 0; i < 500; ++i) {
            const auto code = static_cast<std::uint8_t>(1 + (batch * 500 + i) % 200);
            pf::input_key(code, true);
            pf::input_key(code, false);
            typed.push_back(code);
        }
        kbd_poll();
    }
    for (int i = 0; i < KBD_RING - 1; ++i) ASSERT_EQ(kbd_pop(), typed[static_cast<std::size_t>(i)]) << "key " << i;
    EXPECT_EQ(kbd_pop(), 0);
    pf::input_key(pf::SC_Z, true);
    kbd_poll();
    EXPECT_EQ(kbd_pop(), pf::SC_Z);
}

TEST_F(KbdTest, a_lost_keyboard_is_acquired_again_at_the_next_poll) {
    pf::input_lose_focus();
    kbd_poll();
    pf::input_key(pf::SC_ESCAPE, true);
    kbd_poll();
    EXPECT_EQ(kbd_pop(), pf::SC_ESCAPE);
}

TEST_F(KbdTest, flush_empties_ring_and_states) {
    pf::input_key(pf::SC_SPACE, true);
    pf::input_key(pf::SC_X, true);
    kbd_flush();
    EXPECT_EQ(kbd_pop(), 0);
    EXPECT_EQ(kbd_is_down(pf::SC_SPACE), 0);
}

TEST_F(KbdTest, codes_by_exact_name) {
    const std::pair<const char*, int> cases[] = {
        {"LEFT-Ctrl", 0x1D}, {"left-ctrl", 0}, {"NULL", 0}, {"RIGHT_Shift", 0x36}, {"RIGHT-Shift", 0},
        {"MOUSE-CURSOR", 0xDD}, {"Num Lock(Pause)", 0x45}, {"ESC", 1}, {"", 0}, {nullptr, 0},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(kbd_code_by_name(name), code) << (name ? name : "null");
    int null_rows = 0;
    for (const KeyNameRow& row : key_name_table) null_rows += std::string(row.data()) == "NULL";
    EXPECT_EQ(null_rows, 153);
}

TEST_F(KbdTest, combo_lists_every_name_and_a_control_shows_one) {
    const pf::Hwnd dialog = pf::create_window(0, pf::kClassStatic, "", pf::WS_POPUP, {0, 0, 300, 200}, 0);
    ASSERT_NE(dialog, 0u);
    const pf::Hwnd combo = pf::create_window(0, pf::kClassComboBox, "", pf::WS_CHILD, {0, 0, 100, 20}, dialog, 7);
    const pf::Hwnd label = pf::create_window(0, pf::kClassStatic, "", pf::WS_CHILD, {0, 30, 100, 20}, dialog, 8);
    ASSERT_NE(combo, 0u);
    kbd_fill_combo(dialog, 7);
    const auto items = pf::ctl_items(combo);
    ASSERT_EQ(items.size(), 256u);
    EXPECT_EQ(items[0], "NULL");
    EXPECT_EQ(items[0x1D], "LEFT-Ctrl");
    EXPECT_EQ(items[0xDD], "MOUSE-CURSOR");
    kbd_set_item_name(dialog, 8, 0xC8);
    EXPECT_EQ(pf::get_window_text(label), "UP");
    kbd_set_item_name(dialog, 8, 999);
    EXPECT_EQ(pf::get_window_text(label), "NULL");
}

}  // namespace
