// The sample's test play through the platform's mouse and keyboard: the bottom panel's
// status button opens the status screen, the helmet is dragged onto the head cell, Esc
// closes the screen, and the hero wears the helmet; the panel's pause total holds the time
// the screen was open.
#include <gtest/gtest.h>

#include <string>

#include "gameui/gameui_hooks.h"
#include "gameui/itemwnd.h"
#include "gameui/panel.h"
#include "gameui/status.h"
#include "media/kbd.h"
#include "media/spr.h"
#include "media/mouse.h"
#include "platform/clock.h"
#include "platform/dinput.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/fchar_equip.h"
#include "runtime/field.h"
#include "runtime/fmove.h"
#include "runtime/game.h"
#include "runtime/inv.h"
#include "runtime/inv_use.h"
#include "runtime/mad.h"
#include "runtime/sinreg.h"
#include "tests/testkit/sample_play.h"
#include "tests/testkit/ui.h"

#ifdef QV_MAKE_SAMPLE_PROGRAM
namespace {

constexpr const char* kHelmet = "item\\helmet.itm";
const pf::Point kStatusButton{440, 384 + 68};  // the sample panel's status button

struct Seen {
    int opened_frame = -1;  // the play's frame in which the screen ran
    int screen_frames = 0;
    std::uint32_t first_tick = 0, last_tick = 0;
    std::int32_t head = -2, helmet = -1;
    std::uint32_t pause_total = 0;
    int sprite_frames = -1;
};
Seen seen;

void button(pf::Point at, int which, bool down) {
    mouse_set_pos(at);
    pf::input_mouse_button(which, down);
    mouse_poll(nullptr);
}

pf::Point centre(int frame) {
    const pf::Rect r = status_frame_rect(frame);
    return pf::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Inside the screen: the head cell right-clicked (category 1), the helmet's cell dragged
// onto the head cell (late enough that the press is no double click with the panel's),
// then Esc.
void screen_frame(int frame) {
    if (seen.screen_frames++ == 0) {
        seen.first_tick = pf::tick_count();
        seen.sprite_frames = spr_obj_frame_count(spr_find_by_name(kStatusSpritePath));
    }
    seen.last_tick = pf::tick_count();
    if (frame == 2) button(centre(13), 1, true);
    if (frame == 3) button(centre(13), 1, false);
    if (frame == 60) {
        const int cell = itemwnd_find_slot(1, inv_find_file(kHelmet)) - itemwnd_top(1);
        button(centre(21 + cell), 0, true);
    }
    if (frame == 62) {
        mouse_set_pos(centre(13));
        mouse_poll(nullptr);
    }
    if (frame == 64) button(centre(13), 0, false);
    if (frame == 66) {
        pf::input_key(pf::SC_ESCAPE, true);
        pf::input_key(pf::SC_ESCAPE, false);
    }
}

void play_frame(int frame) {
    if (frame == 3) button(kStatusButton, 0, true);
    if (frame == 4) button(kStatusButton, 0, false);
    if (seen.screen_frames > 0 && seen.opened_frame < 0) {
        seen.opened_frame = frame;
        seen.pause_total = panel_get_pause_total();
        seen.head = fchar_get_equip_slot(field_get_player(), 0);
        seen.helmet = inv_find_file(kHelmet);
    }
    if (seen.opened_frame >= 0 || frame == 100) game_request_quit();
}

class SampleStatusTest : public testkit::SamplePlayTest {
protected:
    void SetUp() override {
        SamplePlayTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(open_sample());
        gameui_install_hooks();
        seen = Seen{};
    }
    void TearDown() override {
        status_hooks() = StatusHooks{};
        panel_hooks() = PanelHooks{};
        fchar_equip_hooks_reset();
        inv_use_hooks() = InvUseHooks{};
        inv_hooks() = InvHooks{};
        move_hooks_reset();
        SamplePlayTest::TearDown();
    }
};

TEST_F(SampleStatusTest, status_button_then_helmet_onto_the_head_then_esc_wears_the_helmet) {
    status_hooks().frame_drawn = screen_frame;
    game_hooks().after_frame = play_frame;
    ASSERT_EQ(game_run_test_play(window), 1);
    ASSERT_GE(seen.opened_frame, 0) << "the status screen never opened";
    EXPECT_GE(seen.screen_frames, 66);
    EXPECT_EQ(seen.sprite_frames, 73);
    ASSERT_GE(seen.helmet, 0);
    EXPECT_EQ(seen.head, seen.helmet);
    // The frame that ran the screen carries its whole time in the pause total.
    EXPECT_GE(seen.pause_total, seen.last_tick - seen.first_tick);
    EXPECT_GT(seen.pause_total, 0u);
}

}  // namespace
#endif
