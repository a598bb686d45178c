// Test play: its refusals, the run options and frame pacing, and whole plays of the sample
// project: frames at a fixed virtual clock, a change to the linked field and back, the
// quit key, the window given back and the option files written; a presenter that cannot
// be set up ends the play with its message.
#include "runtime/game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "media/kbd.h"
#include "platform/clock.h"
#include "platform/ctl.h"
#include "platform/dinput.h"
#include "platform/menu.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/mad.h"
#include "runtime/npcev.h"
#include "shell/app_state.h"
#include "tests/runtime/field_fixture.h"
#include "tests/testkit/ui.h"

namespace {

pf::Lresult editor_proc(pf::Hwnd w, std::uint32_t m, pf::Wparam wp, pf::Lparam lp) {
    return pf::def_window_proc(w, m, wp, lp);
}

class GameTest : public rttest::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        game_hooks_reset();
        game_set_speed(100);
        chartype_table_init();
        clip_table_init();
        fchar_table_init();
        pf::register_class(pf::WndClass{"qv-field-test", editor_proc});
        window = pf::create_window(0, "qv-field-test", "게임 마당", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                   pf::Rect{10, 20, 710, 520}, 0);
        ASSERT_NE(window, 0u);
    }
    void TearDown() override {
        game_hooks_reset();
        fchar_release_all();
        chartype_clear_all();
        clip_free_all();
        FieldTest::TearDown();
    }
    // The sample project in the test's folder, with its first field loaded and the
    // hero placed as the player.
    void open_sample() {
        const std::string command =
            std::string("\"") + QV_MAKE_SAMPLE_PROGRAM + "\" \"" + project().string() + "\" >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        app_fill_start_folder();
        ASSERT_EQ(mad_load("field1.mad"), 1);
        ASSERT_EQ(game_place_env_player(), 1);
    }
    pf::Hwnd window = 0;
};

TEST_F(GameTest, refuses_an_empty_field_with_a_beep) {
    const std::size_t beeps = pf::beep_log().size();
    const std::uint32_t style = pf::get_style(window);
    EXPECT_EQ(game_run_test_play(window), 0);
    EXPECT_EQ(pf::beep_log().size(), beeps + 1);
    EXPECT_EQ(pf::get_style(window), style);
    EXPECT_TRUE(testkit::boxes().empty());
}

TEST_F(GameTest, refuses_a_field_without_a_player_with_its_message) {
    maded_put_tile(0, 0, rttest::tile_pixels(0x1234).data());
    testkit::answer_message(pf::IDOK);
    const std::uint32_t style = pf::get_style(window);
    EXPECT_EQ(game_run_test_play(window), 0);
    ASSERT_FALSE(testkit::boxes().empty());
    EXPECT_EQ(testkit::boxes().back().text, "진행 캐릭터를 선택하세요");
    EXPECT_EQ(testkit::boxes().back().owner, window);
    EXPECT_EQ(pf::get_style(window), style);
}

TEST_F(GameTest, speed_sets_the_frame_interval) {
    struct Case {
        int speed, stored, interval;
    };
    for (const Case c : {Case{100, 100, 10}, Case{0, 0, 1000}, Case{150, 100, 10}, Case{-5, 0, 1000}, Case{50, 50, 20},
                         Case{3, 3, 333}}) {
        game_set_speed(c.speed);
        EXPECT_EQ(game_get_speed(), c.stored) << c.speed;
        EXPECT_EQ(game_options().frame_interval_ms, c.interval) << c.speed;
    }
}

TEST_F(GameTest, frames_at_speed_100_end_10_ms_apart_in_virtual_time) {
    game_set_speed(100);
    game_wait_frame();
    std::vector<std::uint32_t> ends;
    for (int i = 0; i < 4; ++i) {
        game_wait_frame();
        ends.push_back(pf::tick_count());
    }
    for (std::size_t i = 1; i < ends.size(); ++i) EXPECT_EQ(ends[i] - ends[i - 1], 10u);
}

TEST_F(GameTest, camera_keeps_the_view_inside_the_field) {
    struct Case {
        int w, h, x, y, view_x, view_y;
    };
    for (const Case c : {Case{656, 480, 100, 100, 0, 0}, Case{1616, 960, 1000, 700, 680, 460},
                         Case{1616, 960, 1590, 950, 960, 480}, Case{1616, 960, 200, 100, 0, 0}}) {
        game_init_camera(c.w, c.h, c.x, c.y);
        EXPECT_EQ(game_camera().view_x, c.view_x) << c.x;
        EXPECT_EQ(game_camera().view_y, c.view_y) << c.y;
    }
}

// What the whole play saw, frame by frame.
struct PlayLog {
    int frames = 0;
    std::string field_after_right, field_after_left;
    std::int32_t x_after_right = -1, x_after_left = -1;
    int queued = 0, refused_51st = -1, outside_play = -1;
};
PlayLog play_log;

void drive_play(int frame) {
    play_log.frames = frame + 1;
    Fchar* hero = fchar_at(field_get_player());
    if (!hero) return;
    switch (frame) {
        case 0:
            for (int i = 0; i < 50; ++i) play_log.queued += game_queue_object_change(1, i, 0, 0, 0);
            play_log.refused_51st = game_queue_object_change(1, 50, 0, 0, 0);
            break;
        case 3: hero->x = 640; break;  // past the right edge
        case 5:
            play_log.field_after_right = mad_get_path();
            play_log.x_after_right = hero->x;
            hero->x = -1;  // past the left edge
            break;
        case 7:
            play_log.field_after_left = mad_get_path();
            play_log.x_after_left = hero->x;
            pf::input_key(pf::SC_ESCAPE, true);
            break;
        case 8: pf::input_key(pf::SC_ESCAPE, false); break;
        case 40: game_request_quit(); break;  // a play that never sees the key still ends
        default: break;
    }
}

TEST_F(GameTest, sample_play_changes_fields_through_its_links_and_ends_on_the_quit_key) {
    open_sample();
    play_log = PlayLog{};
    play_log.outside_play = game_queue_object_change(0, 1, 0, 0, 0);
    game_hooks().after_frame = drive_play;
    const pf::WndProc proc = pf::get_window_proc(window);
    const std::uint32_t style = pf::get_style(window);
    const pf::Hmenu menu = pf::get_menu(window);
    const pf::Rect rect = pf::get_window_rect(window);
    const std::uint32_t start = pf::tick_count();

    EXPECT_EQ(game_run_test_play(window), 1);

    EXPECT_TRUE(testkit::boxes().empty());  // nothing interrupted the play
    EXPECT_EQ(play_log.outside_play, 0);
    EXPECT_EQ(play_log.queued, 50);
    EXPECT_EQ(play_log.refused_51st, 0);
    EXPECT_EQ(play_log.field_after_right, "field2.mad");
    EXPECT_EQ(play_log.x_after_right, 16);           // half the hero's 32-pixel box
    EXPECT_EQ(play_log.field_after_left, "field1.mad");
    EXPECT_EQ(play_log.x_after_left, 640 - 16 - 16);
    EXPECT_GE(play_log.frames, 8);
    EXPECT_LE(play_log.frames, 12);
    EXPECT_GE(pf::tick_count() - start, static_cast<std::uint32_t>(10 * (play_log.frames - 1)));
    EXPECT_EQ(pf::get_window_proc(window), proc);
    EXPECT_EQ(pf::get_style(window), style);
    EXPECT_EQ(pf::get_menu(window), menu);
    EXPECT_EQ(pf::get_window_rect(window).left, rect.left);
    EXPECT_EQ(game_is_running(), 0);
    EXPECT_EQ(game_get_window(), 0u);
    EXPECT_TRUE(std::filesystem::exists(project() / "config.set"));
    EXPECT_TRUE(std::filesystem::exists(project() / "game.byu"));
    // The field the play ended on is not the file it was loaded from any more.
    EXPECT_STREQ(mad_get_path(), "");
}

TEST_F(GameTest, a_presenter_that_cannot_be_set_up_ends_the_play_with_its_message) {
    open_sample();
    const pf::WndProc proc = pf::get_window_proc(window);
    pf::dd_desktop().creation_fails = true;
    testkit::answer_message(pf::IDOK);
    play_log = PlayLog{};
    game_hooks().after_frame = [](int frame) { play_log.frames = frame + 1; };
    EXPECT_EQ(game_run_test_play(window), 1);
    pf::dd_desktop().creation_fails = false;
    ASSERT_FALSE(testkit::boxes().empty());
    EXPECT_EQ(testkit::boxes().back().text, "ERROR:game_page_flip_init");
    EXPECT_EQ(pf::get_window_proc(window), proc);
    EXPECT_EQ(play_log.frames, 0);
    EXPECT_STREQ(mad_get_path(), "field1.mad");  // no field change: the file stays the editor's
}

}  // namespace
