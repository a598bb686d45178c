// The sample played with the game's own hooks and the character motion, the keys pressed
// through the platform model's keyboard: the hero walks into the guard and stops there,
// the event key starts the guard's talk, and its pages stay up for the sample's talk wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameui/gameui_hooks.h"
#include "gameui/panel.h"
#include "gameui/savescr.h"
#include "gameui/textin.h"
#include "platform/clock.h"
#include "platform/dinput.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/depth.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/fmove.h"
#include "runtime/game.h"
#include "runtime/game_motion.h"
#include "runtime/mad.h"
#include "runtime/sinreg.h"
#include "runtime/talk.h"
#include "tests/runtime/field_fixture.h"
#include "tests/runtime/sample_fixture.h"
#include "tests/testkit/ui.h"

#ifdef QV_MAKE_SAMPLE_PROGRAM
namespace {

// The hero walks left on the held arrow key until the guard stops him, then the event key
// (Space) is pressed and let go; the guard's page is left to its time-out, the hero's
// answer is ended with Enter.
struct TalkPlay {
    std::vector<std::int32_t> xs;
    std::vector<std::uint32_t> page_ticks;
    std::uint32_t talk_end_tick = 0;  // the first frame after the talk
    int guard = -1;
};
TalkPlay talk_play;
constexpr int kWalkUntil = 60;

void note_page(const std::vector<std::string>&, int, int) {
    talk_play.page_ticks.push_back(pf::tick_count());
    if (talk_play.page_ticks.size() == 2) {
        pf::input_key(pf::SC_RETURN, true);
        pf::input_key(pf::SC_RETURN, false);
    }
}

void walk_into_the_guard_and_press_space(int frame) {
    std::int32_t x = 0, y = 0;
    fchar_get_pos(field_get_player(), x, y);
    talk_play.xs.push_back(x);
    if (frame == 1) {
        char name[] = "npc\\guard.chp";
        talk_play.guard = fchar_find_by_name(name);
        pf::input_key(pf::SC_LEFT, true);
    }
    if (frame == kWalkUntil) pf::input_key(pf::SC_LEFT, false);
    if (frame == kWalkUntil + 5) pf::input_key(pf::SC_SPACE, true);
    if (frame == kWalkUntil + 6) pf::input_key(pf::SC_SPACE, false);
    if (talk_play.page_ticks.size() == 2 && talk_play.talk_end_tick == 0) talk_play.talk_end_tick = pf::tick_count();
    if (talk_play.talk_end_tick != 0 || frame == kWalkUntil + 60) game_request_quit();
}

pf::Lresult window_proc(pf::Hwnd w, std::uint32_t m, pf::Wparam wp, pf::Lparam lp) {
    return pf::def_window_proc(w, m, wp, lp);
}

class SampleTalkKeyTest : public rttest::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        std::string error;
        pf::res_clear();
        ASSERT_TRUE(pf::res_load_folder(QV_RESOURCE_DIR, &error)) << error;
        rttest::make_sample_project(project());
        game_hooks_reset();
        game_set_speed(100);
        chartype_table_init();
        clip_table_init();
        fchar_table_init();
        pf::register_class(pf::WndClass{"qv-talk-key", window_proc});
        window = pf::create_window(0, "qv-talk-key", "게임 마당", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                   pf::Rect{10, 20, 710, 520}, 0);
        pf::set_focus(window);
        talk_play = TalkPlay{};
    }
    void TearDown() override {
        talk_hooks_reset();
        textin_clear();
        panel_hooks() = PanelHooks{};
        savescr_reset();
        game_hooks_reset();
        move_hooks_reset();
        fchar_release_all();
        chartype_clear_all();
        clip_free_all();
        sinreg_clear();
        FieldTest::TearDown();
    }
    pf::Hwnd window = 0;
};

TEST_F(SampleTalkKeyTest, the_guard_stops_the_hero_and_space_opens_his_talk_whose_page_waits_for_the_player) {
    ASSERT_EQ(mad_load("field1.mad"), 1);
    ASSERT_EQ(game_place_env_player(), 1);
    fchar_table[static_cast<std::size_t>(field_get_player())].party_member = 1;
    gameui_install_hooks();
    game_motion_install();
    depth_install_game_hooks();
    talk_hooks().page_presented = note_page;
    game_hooks().after_frame = walk_into_the_guard_and_press_space;
    ASSERT_EQ(game_run_test_play(window), 1);

    ASSERT_GE(talk_play.guard, 0);
    std::int32_t guard_x = 0, guard_y = 0;
    fchar_get_pos(talk_play.guard, guard_x, guard_y);
    ASSERT_GE(talk_play.xs.size(), static_cast<std::size_t>(kWalkUntil));
    // The hero, 32 wide, stops beside the guard and never walks into him.
    const std::int32_t stopped = talk_play.xs[kWalkUntil - 1];
    EXPECT_GE(stopped, guard_x + 32);
    EXPECT_LE(stopped, guard_x + 40);
    for (const std::int32_t x : talk_play.xs) EXPECT_GE(x, stopped);
    // Space beside him opens his talk: his page, then the hero's answer.
    ASSERT_EQ(talk_play.page_ticks.size(), 2u);
    // Untouched, his page stays the full time-out of the sample's talk wait; the answer
    // ends at once on Enter.
    EXPECT_GE(talk_play.page_ticks[1] - talk_play.page_ticks[0], 15000u);
    ASSERT_NE(talk_play.talk_end_tick, 0u);
    EXPECT_LT(talk_play.talk_end_tick - talk_play.page_ticks[1], 1000u);
}

}  // namespace
#endif
