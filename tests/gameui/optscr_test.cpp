// The option screen: its missing sprite, the sliders' ends and the volume sample while the
// effects knob moves, the talk box and member buttons applied only on closing, and the
// event-position switch that follows the option.
#include "gameui/optscr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "media/mouse.h"
#include "media/snd.h"
#include "platform/file.h"
#include "runtime/field.h"
#include "runtime/maineff.h"
#include "runtime/talk_wait.h"
#include "runtime/tbox.h"
#include "tests/gameui/gameui_fixture.h"
#include "tests/runtime/talk_fixture.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/ui.h"

namespace {

// A layer of w x h at (x, y) of the screen (frame 0's top-left is (0, 0)).
constexpr auto part = testkit::sprite_part;

// A 400 x 300 screen (so placed at (120, 90)): buttons 1..7 of 30 x 20 in a row, knobs of
// 10 x 20 on tracks of 110 x 10 (a travel of 100), the name boxes, the switch 29 and 31
// side by side.
std::string option_sprite() {
    testkit::SprFileLayout l;
    l.frames.push_back(part(400, 300, 0, 0, 1));
    for (int b = 1; b <= 7; ++b) l.frames.push_back(part(30, 20, 10 + (b - 1) * 40, 10, 100));
    l.frames.push_back(part(10, 10, 300, 40, 200));  // 8 music on
    l.frames.push_back(part(10, 10, 320, 40, 200));  // 9 effects on
    l.frames.push_back(part(10, 10, 0, 40, 200));    // 10
    for (int k = 0; k < 5; ++k) l.frames.push_back(part(10, 20, 0, 0, 300));  // 11..15, fitted at load
    for (int k = 0; k < 5; ++k) l.frames.push_back(part(10, 20, 0, 0, 400));  // 16..20
    for (int k = 0; k < 5; ++k) l.frames.push_back(part(110, 10, 100, 70 + 30 * k, 500));  // 21..25
    l.frames.push_back(part(100, 16, 10, 230, 600));  // 26 member
    l.frames.push_back(part(100, 16, 10, 250, 600));  // 27 talk box
    l.frames.push_back(part(2, 2, 200, 230, 600));    // 28 play time
    l.frames.push_back(part(30, 20, 300, 250, 700));  // 29 switch, option off
    l.frames.push_back(part(30, 20, 300, 250, 800));  // 30
    l.frames.push_back(part(30, 20, 340, 250, 900));  // 31 switch, option on
    return testkit::sprite_file_bytes(l);
}

pf::Point centre(int frame) {
    const pf::Rect r = optscr_frame_rect(frame);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

int voices_of(const char* file) {
    for (const SoundNameRow& row : snd_names)
        if (std::strcmp(row.name.data(), file) == 0) return snd_voices_playing(row.buffer_index);
    return -1;
}

class OptscrTest : public talktest::TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        pf::file_create_folder("sprite");
        ASSERT_TRUE(pf::file_write_replace(kOptscrSprite, option_sprite()));
        tbox_unload_runtime();
        mouse_use_event_pos(0);
        target = surf_create_cleared(dd.get(), 640, 480);
        backdrop = surf_create_cleared(dd.get(), 640, 480);
    }
    void TearDown() override {
        optscr_unload();
        tbox_unload_runtime();
        mouse_use_event_pos(0);
        maineff_free();
        TalkFixture::TearDown();
    }
    int step(pf::Point p, int code, int left) {
        return optscr_step(target.get(), backdrop.get(), 0, MouseInput{p.x, p.y, code, left, 0});
    }
    // A press and a release on the frame's centre.
    void click(int frame) {
        step(centre(frame), MOUSE_LEFT_DOWN, 1);
        step(centre(frame), MOUSE_LEFT_UP, 0);
    }
    pf::SurfaceRef target, backdrop;
};

TEST_F(OptscrTest, without_its_sprite_shows_its_message_and_does_not_open) {
    pf::file_delete(kOptscrSprite);
    testkit::answer_message(pf::IDOK);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(option_screen_run(dd.get(), primary.get(), backdrop.get()), 0);
    ASSERT_EQ(testkit::boxes().size(), 2u);  // the sprite loader's own, then the screen's
    EXPECT_EQ(testkit::boxes().back().text, kOptscrMissing);
    EXPECT_EQ(optscr_loaded(), 0);
}

TEST_F(OptscrTest, frames_sit_around_the_centred_background_and_knobs_on_their_tracks) {
    ASSERT_EQ(optscr_load(dd.get()), 1);
    EXPECT_EQ(optscr_frame_rect(0).left, 120);
    EXPECT_EQ(optscr_frame_rect(0).top, 90);
    EXPECT_EQ(optscr_frame_rect(2).left, 120 + 50);
    const pf::Rect track = optscr_frame_rect(21), knob = optscr_frame_rect(11);
    EXPECT_EQ(knob.left, track.left);
    EXPECT_EQ(knob.top, track.top + 5 - 10);
    EXPECT_EQ(knob.right - knob.left, 10);
}

TEST_F(OptscrTest, talk_wait_knob_far_right_is_1_ms_and_far_left_15000_ms) {
    talk_wait_set(50);
    ASSERT_EQ(optscr_load(dd.get()), 1);
    step({0, 0}, 0, 0);  // the knob drawn from its value
    const pf::Point grip = centre(11);
    EXPECT_EQ(optscr_frame_rect(11).left, optscr_frame_rect(21).left + 50);
    step(grip, MOUSE_LEFT_DOWN, 1);
    EXPECT_EQ(optscr_dragged(), 11);
    step({grip.x + 500, grip.y}, 0, 1);
    EXPECT_EQ(talk_wait_get(), 100);
    EXPECT_EQ(talk_wait_ms(), 1);
    step({grip.x - 500, grip.y}, 0, 1);
    EXPECT_EQ(talk_wait_get(), 0);
    EXPECT_EQ(talk_wait_ms(), 15000);
    step({grip.x - 500, grip.y}, MOUSE_LEFT_UP, 0);
    EXPECT_EQ(optscr_dragged(), -1);
    EXPECT_EQ(optscr_frame_rect(11).left, optscr_frame_rect(21).left);
}

TEST_F(OptscrTest, effects_knob_plays_the_volume_sample_only_on_frames_it_moves) {
    ASSERT_TRUE(pf::file_write_replace("volume.wav", uitest::silent_wav(5000)));
    MainEffectNames names;
    names[kEffVolume] = "volume.wav";
    ASSERT_TRUE(maineff_write_file(names));
    ASSERT_EQ(snd_start(0, 320, 240, 300, 640), 1);
    maineff_reset();
    ASSERT_EQ(maineff_load(), 1);
    snd_set_volume(100);
    ASSERT_EQ(optscr_load(dd.get()), 1);
    step({0, 0}, 0, 0);
    const pf::Point grip = centre(15);
    step(grip, MOUSE_LEFT_DOWN, 1);  // taken where it is: no move
    EXPECT_EQ(voices_of("volume.wav"), 0);
    step({grip.x - 10, grip.y}, 0, 1);
    EXPECT_EQ(voices_of("volume.wav"), 1);
    EXPECT_EQ(snd_get_volume(), 90);
    step({grip.x - 10, grip.y}, 0, 1);  // held still
    EXPECT_EQ(voices_of("volume.wav"), 1);
    step({grip.x - 30, grip.y}, 0, 1);
    EXPECT_EQ(voices_of("volume.wav"), 2);
    EXPECT_EQ(snd_get_volume(), 70);
}

TEST_F(OptscrTest, talk_box_buttons_skip_to_no_unused_box_forward_but_step_back_onto_one) {
    for (int b : {0, 1, 3}) {
        tbox_table[static_cast<std::size_t>(b)].used = 1;
        tbox_table[static_cast<std::size_t>(b)].name = "상자" + std::to_string(b);
    }
    tbox_set_current(1);
    ASSERT_EQ(optscr_load(dd.get()), 1);
    click(4);  // next from 1: box 2 has no name
    EXPECT_EQ(optscr_talk_box(), 1);
    optscr_unload();
    tbox_set_current(3);
    ASSERT_EQ(optscr_load(dd.get()), 1);
    click(3);  // previous from 3
    EXPECT_EQ(optscr_talk_box(), 2);
    EXPECT_EQ(tbox_get_current(), 3);  // not before closing
    optscr_close(dd.get());
    EXPECT_EQ(tbox_get_current(), 2);
}

TEST_F(OptscrTest, the_member_chosen_takes_control_only_when_the_screen_closes) {
    const int a = talktest::add_char("a.chp", "가람");
    const int nameless = talktest::add_char("n.chp", "");
    const int b = talktest::add_char("b.chp", "나래");
    for (int i : {a, nameless, b}) chartype_table[static_cast<std::size_t>(fchar_table[static_cast<std::size_t>(i)].type)].run_kind = kCharKindPlayer;
    ASSERT_EQ(field_set_player(a), 1);
    testkit::answer_message(pf::IDOK);
    ASSERT_EQ(optscr_load(dd.get()), 1);
    ASSERT_EQ(testkit::boxes().size(), 1u);
    EXPECT_EQ(testkit::boxes()[0].text, kOptscrNoName);
    ASSERT_EQ(optscr_member_count(), 2);
    EXPECT_EQ(optscr_member_instance(1), b);
    click(2);
    click(2);  // the last stays
    EXPECT_EQ(optscr_member_position(), 1);
    EXPECT_EQ(field_get_player(), a);
    step(centre(7), MOUSE_LEFT_DOWN, 1);
    EXPECT_EQ(step(centre(7), MOUSE_LEFT_UP, 0), 0);  // the close button leaves
    optscr_close(dd.get());
    EXPECT_EQ(field_get_player(), b);
}

TEST_F(OptscrTest, only_the_switch_of_the_options_state_reacts) {
    mouse_use_event_pos(1);
    ASSERT_EQ(optscr_load(dd.get()), 1);
    step(centre(kOptscrSwitchOff), MOUSE_LEFT_DOWN, 1);
    EXPECT_EQ(optscr_held(), -1);
    step(centre(kOptscrSwitchOff), MOUSE_LEFT_UP, 0);
    EXPECT_EQ(mouse_uses_event_pos(), 1);
    step(centre(kOptscrSwitchOn), MOUSE_LEFT_DOWN, 1);
    EXPECT_EQ(optscr_held(), kOptscrSwitchOn);
    step(centre(kOptscrSwitchOn), MOUSE_LEFT_UP, 0);
    EXPECT_EQ(mouse_uses_event_pos(), 0);
    step(centre(kOptscrSwitchOn), MOUSE_LEFT_DOWN, 1);  // now off: 31 is no switch
    EXPECT_EQ(optscr_held(), -1);
    click(kOptscrSwitchOff);
    EXPECT_EQ(mouse_uses_event_pos(), 1);
}

}  // namespace
