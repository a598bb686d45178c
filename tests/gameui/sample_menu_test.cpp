// The sample's test play through the platform's mouse and keyboard: the second member joins
// in the upper left, the bottom panel's option button opens the option screen, "next" and the music button are clicked and Esc
// closes it, leaving the music switched and the second party member in control; and Esc
// in the play opens the exit menu, whose "끝내기" ends the play.
#include <gtest/gtest.h>

#include <string>

#include "gameui/gameui_hooks.h"
#include "gameui/gmenu.h"
#include "gameui/optscr.h"
#include "gameui/panel.h"
#include "media/mouse.h"
#include "platform/dinput.h"
#include "platform/wnd.h"
#include "runtime/fchar.h"
#include "runtime/fchar_change.h"
#include "runtime/fchar_script.h"
#include "runtime/field.h"
#include "runtime/fmove.h"
#include "runtime/game.h"
#include "runtime/inv.h"
#include "tests/testkit/sample_play.h"
#include "tests/testkit/ui.h"

#ifdef QV_MAKE_SAMPLE_PROGRAM
namespace {

const pf::Point kOptionButton{484, 384 + 68};  // the sample panel's option button

struct Seen {
    int option_frames = 0, exit_frames = 0;
    int members = -1;
    int music_before = -1, music_after = -1;
    std::string player_after;
    int last_play_frame = -1, joined_frame = -1;
};
Seen seen;

void button(pf::Point at, bool down) {
    mouse_set_pos(at);
    pf::input_mouse_button(0, down);
    mouse_poll(nullptr);
}

void tap(std::uint8_t key) {
    pf::input_key(key, true);
    pf::input_key(key, false);
}

pf::Point centre(int frame) {
    const pf::Rect r = optscr_frame_rect(frame);
    return pf::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::string player_name() {
    const char* n = fchar_get_person_name(field_get_player());
    return n ? n : "";
}

// Inside the option screen: "next member", then the music button, each pressed and
// released (late enough that no press makes a double click with the one before), then Esc.
void option_frame(int frame) {
    if (seen.option_frames++ == 0) {
        seen.members = optscr_member_count();
        seen.music_before = game_music_enabled();
    }
    if (frame == 40) button(centre(2), true);
    if (frame == 41) button(centre(2), false);
    if (frame == 80) button(centre(5), true);
    if (frame == 81) button(centre(5), false);
    if (frame == 84) tap(pf::SC_ESCAPE);
}

// The hero steps into the join area in the upper left; once the second member has joined,
// the option button is pressed and released.
void option_play_frame(int frame) {
    seen.last_play_frame = frame;
    if (frame == 1) {
        Fchar& hero = fchar_table[static_cast<std::size_t>(field_get_player())];
        hero.x = hero.placed_x = 70;
        hero.y = hero.placed_y = 130;
    }
    if (fchar_count_party() == 2 && seen.joined_frame < 0) seen.joined_frame = frame;
    if (seen.joined_frame >= 0 && frame == seen.joined_frame + 3) button(kOptionButton, true);
    if (seen.joined_frame >= 0 && frame == seen.joined_frame + 4) button(kOptionButton, false);
    if (seen.option_frames > 0 && seen.music_after < 0) {
        seen.music_after = game_music_enabled();
        seen.player_after = player_name();
        game_request_quit();
    }
    if (frame == 200) game_request_quit();
}

class SampleMenuTest : public testkit::SamplePlayTest {
protected:
    void SetUp() override {
        SamplePlayTest::SetUp();
        open_sample();
        gameui_install_hooks();
        seen = Seen{};
    }
    void TearDown() override {
        optscr_hooks() = OptscrHooks{};
        gmenu_hooks() = GmenuHooks{};
        panel_hooks() = PanelHooks{};
        inv_hooks() = InvHooks{};
        move_hooks_reset();
        SamplePlayTest::TearDown();
    }
};

TEST_F(SampleMenuTest, option_screen_hands_over_to_the_second_member_and_music_stays_switched_after_esc) {
    optscr_hooks().frame_drawn = option_frame;
    game_hooks().after_frame = option_play_frame;
    ASSERT_EQ(game_run_test_play(window), 1);
    ASSERT_GT(seen.option_frames, 84) << "the option screen never opened or closed early";
    EXPECT_EQ(seen.members, 2);
    EXPECT_EQ(seen.music_before, 1);
    EXPECT_EQ(seen.music_after, 0);  // the button's switch took effect; Esc did not undo it
    EXPECT_EQ(seen.player_after, "달래");
}

// The hero walks on the arrow keys, as a person walks it, up and then left into the join
// area; once she has joined, the panel's "next" arrow is pressed and released.
const pf::Point kNextButton{191, 384 + 80};  // the sample panel's "next member"
struct Walk {
    int held = 0;  // the arrow key held down
    int joined_frame = -1;
    int members_listed = -1;
    int player_before = -1;
    std::string player_after;
};
Walk walk;

void walk_frame(int frame) {
    const Fchar& hero = fchar_table[static_cast<std::size_t>(field_get_player())];
    if (frame == 1) {
        pf::input_key(pf::SC_UP, true);
        walk.held = pf::SC_UP;
    } else if (walk.held == pf::SC_UP && hero.y <= 130) {
        pf::input_key(pf::SC_UP, false);
        pf::input_key(pf::SC_LEFT, true);
        walk.held = pf::SC_LEFT;
    } else if (walk.held == pf::SC_LEFT && hero.x <= 80) {
        pf::input_key(pf::SC_LEFT, false);
        walk.held = 0;
    }
    if (fchar_count_party() == 2 && walk.joined_frame < 0) walk.joined_frame = frame;
    if (walk.joined_frame >= 0 && frame == walk.joined_frame + 3) {
        walk.members_listed = panel_member_count();
        walk.player_before = field_get_player();
        button(kNextButton, true);
    }
    if (walk.joined_frame >= 0 && frame == walk.joined_frame + 4) button(kNextButton, false);
    if (walk.joined_frame >= 0 && frame == walk.joined_frame + 6) {
        walk.player_after = player_name();
        game_request_quit();
    }
    if (frame == 600) game_request_quit();
}

TEST_F(SampleMenuTest, a_companion_who_joins_on_the_walk_is_listed_by_the_panel_whose_next_arrow_hands_her_control) {
    walk = Walk{};
    game_hooks().after_frame = walk_frame;
    ASSERT_EQ(game_run_test_play(window), 1);
    ASSERT_GE(walk.joined_frame, 0) << "the walk never brought her in";
    EXPECT_EQ(walk.members_listed, 2);
    EXPECT_EQ(walk.player_after, "달래");
    const int mate = fchar_find_by_name_exact("mate\\mate.chp");
    ASSERT_GE(mate, 0);
    EXPECT_EQ(fchar_table[static_cast<std::size_t>(mate)].shown, 1);
}

// The exit menu: "끝내기" is the left picture.
void exit_frame(int menu, int frame) {
    if (menu != 1) return;
    ++seen.exit_frames;
    if (frame == 1) tap(pf::SC_LEFT);
    if (frame == 3) tap(pf::SC_RETURN);
}

void exit_play_frame(int frame) {
    seen.last_play_frame = frame;
    if (frame == 3) tap(pf::SC_ESCAPE);
    if (frame == 200) game_request_quit();
}

TEST_F(SampleMenuTest, esc_opens_the_exit_menu_whose_end_ends_the_play) {
    gmenu_hooks().frame_drawn = exit_frame;
    game_hooks().after_frame = exit_play_frame;
    ASSERT_EQ(game_run_test_play(window), 1);
    EXPECT_EQ(seen.exit_frames, 5);  // the left arrow, Enter, and the frame that took it
    EXPECT_LT(seen.last_play_frame, 10);  // ended by the menu, not by the test's quit
}

}  // namespace
#endif
