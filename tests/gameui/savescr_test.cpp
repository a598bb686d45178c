// The save/load screen run on a sprite made in code: its missing sprite, a typed new name
// appended, selected and last visible with nothing written until the save button, deleting
// the only save, a quick click and a held scroll button (300 ms, then every 50 ms), the
// knob dragged to the bottom with seven names, and a file of another program never armed.
#include "gameui/savescr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gameui/save.h"
#include "gameui/textin.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "platform/clock.h"
#include "platform/dinput.h"
#include "platform/file.h"
#include "platform/inject.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "runtime/field.h"
#include "tests/runtime/talk_fixture.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/ui.h"

namespace {

// A layer of w x h at (x, y) of the screen.
constexpr auto part = testkit::sprite_part;

// A 400 x 300 screen (placed at (120, 90)): mode buttons 1..5 in a row at the bottom, the
// scroll buttons above and below a 16 x 100 track, a 10 x 20 knob (a travel of 80), the
// entry's place and the first list line.
std::string screen_sprite() {
    testkit::SprFileLayout l;
    l.frames.push_back(part(400, 300, 0, 0, 1));
    for (int b = 1; b <= 5; ++b) l.frames.push_back(part(40, 20, 10 + (b - 1) * 50, 260, 100));
    l.frames.push_back(part(16, 16, 300, 40, 200));   // 6 up
    l.frames.push_back(part(16, 16, 300, 160, 200));  // 7 down
    for (int b = 1; b <= 5; ++b) l.frames.push_back(part(40, 20, 10 + (b - 1) * 50, 260, 300));  // 8..12
    l.frames.push_back(part(10, 20, 0, 0, 400));     // 13 knob
    l.frames.push_back(part(16, 100, 300, 58, 500));  // 14 track
    l.frames.push_back(part(2, 2, 20, 230, 600));     // 15 entry
    l.frames.push_back(part(200, 2, 20, 40, 600));    // 16 first line
    l.frames.push_back(part(1, 1, 0, 0, 600));        // 17
    l.frames.push_back(part(10, 20, 0, 0, 700));      // 18 dragged knob
    return testkit::sprite_file_bytes(l);
}

pf::Point centre(int frame) {
    const pf::Rect r = savescr_frame_rect(frame);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The left button through the device, as a player's hand moves it; a press comes a second
// after the last event, so that it is never taken for a double click.
void button(pf::Point at, bool down) {
    if (down) pf::clock_advance(1000);
    mouse_set_pos(at);
    pf::input_mouse_button(0, down);
    mouse_poll(nullptr);
}

void key(std::uint8_t scan) {
    pf::input_key(scan, true);
    pf::input_key(scan, false);
}

// What each frame of the running screen does (frame number -> step); Esc after the last.
std::vector<std::function<void(int)>> steps;
int last_frame = 0;

void run_steps(int frame) {
    last_frame = frame;
    for (auto& s : steps) s(frame);
    if (frame > 300) key(pf::SC_ESCAPE);
}

void type_when_entry_opens(const std::string& text) {
    testkit::at_next_wait([text] {
        if (textin_is_active()) pf::inject_chars(text);
        else type_when_entry_opens(text);
    });
}

class SavescrTest : public talktest::TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        pf::file_create_folder("sprite");
        pf::file_create_folder(kSaveFolder);
        ASSERT_TRUE(pf::file_write_replace(kSaveScreenSprite, screen_sprite()));
        pf::register_class(pf::WndClass{"qv-savescr-test", textin_wndproc});
        window = pf::create_window(0, "qv-savescr-test", "게임", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                   pf::Rect{0, 0, 640, 480}, 0);
        pf::set_focus(window);
        ASSERT_EQ(kbd_init(0), 1);
        ASSERT_EQ(mouse_init(0), 1);
        mouse_handle_stop();  // the test feeds the device's reads itself
        // The clock starts again with each test while the mouse remembers its last click:
        // each test starts later than the one before, so its first press is no double click.
        static int tests_run = 0;
        pf::clock_advance(100000u * static_cast<unsigned>(++tests_run));
        backdrop = surf_create_cleared(dd.get(), 640, 480);
        savescr_reset();
        steps.clear();
        savescr_hooks().frame_drawn = run_steps;
    }
    void TearDown() override {
        savescr_hooks() = SaveScreenHooks{};
        savescr_reset();
        save_clear_pending();
        field_set_path(nullptr);
        textin_clear();
        textin_start_caret(0);
        mouse_shutdown();
        kbd_shutdown();
        TalkFixture::TearDown();
    }
    void saves(const std::vector<std::string>& names) {
        for (const std::string& n : names) ASSERT_TRUE(pf::file_write_replace(save_make_path(n.c_str()), kSaveMagic));
    }
    int run(int mode) { return save_screen_run(dd.get(), primary.get(), backdrop.get(), mode); }
    pf::Hwnd window = 0;
    pf::SurfaceRef backdrop;
};

TEST_F(SavescrTest, without_its_sprite_shows_its_message_and_does_not_open) {
    pf::file_delete(kSaveScreenSprite);
    testkit::answer_message(pf::IDOK);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(run(0), 0);
    EXPECT_EQ(testkit::boxes().back().text, kSaveScreenMissingText);
}

TEST_F(SavescrTest, a_new_name_is_appended_selected_and_last_visible_and_written_only_when_saved) {
    saves({"a", "b", "c", "d", "e", "f"});
    field_set_path("field1.mad");  // the play's field has its file: the save may be made
    struct Seen {
        std::vector<std::string> names;
        int selected = -1, top = -1;
        bool file_before_save = true, file_after_save = false;
    };
    static Seen seen;
    seen = Seen{};
    steps.push_back([](int f) {
        if (f == 0) button(centre(4), true);
        if (f == 1) {
            type_when_entry_opens("zed\r");
            button(centre(4), false);
        }
        if (f == 3) {
            seen.names = savescr_names();
            seen.selected = savescr_selected();
            seen.top = savescr_top();
            seen.file_before_save = pf::file_exists("saveload\\zed.sav");
            // No player in this field: the save says so and goes on without a leader name.
            testkit::answer_message(pf::IDOK);
            button(centre(1), true);
        }
        if (f == 4) button(centre(1), false);
        if (f == 6) {
            seen.file_after_save = pf::file_exists("saveload\\zed.sav");
            key(pf::SC_ESCAPE);
        }
    });
    EXPECT_EQ(run(0), 0);
    EXPECT_EQ(seen.names, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "zed"}));
    EXPECT_EQ(seen.selected, 6);
    EXPECT_EQ(seen.top, 2);  // lines 2..6 shown: the new name last
    EXPECT_FALSE(seen.file_before_save);
    EXPECT_TRUE(seen.file_after_save);
    EXPECT_EQ(save_check_magic("zed"), 1);
    EXPECT_EQ(savescr_mode(), kSaveModeSave);
}

TEST_F(SavescrTest, deleting_the_only_save_leaves_line_0_selected) {
    saves({"only"});
    static std::size_t names_after = 99;
    steps.push_back([](int f) {
        if (f == 0) button(centre(3), true);
        if (f == 1) button(centre(3), false);
        if (f == 3) {
            names_after = savescr_names().size();
            key(pf::SC_ESCAPE);
        }
    });
    run(0);
    EXPECT_EQ(names_after, 0u);
    EXPECT_EQ(savescr_selected(), 0);
    EXPECT_FALSE(pf::file_exists("saveload\\only.sav"));
    EXPECT_EQ(savescr_mode(), kSaveModeDelete);  // kept for the next opening
}

TEST_F(SavescrTest, scroll_down_once_on_a_quick_click_then_every_50_ms_after_300_ms_held) {
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i) many.push_back("n" + std::to_string(100 + i));
    saves(many);
    struct Sample {
        std::uint32_t tick;
        int top;
    };
    static std::vector<Sample> held;
    static int after_click = -1, after_release = -1;
    static std::uint32_t pressed_at = 0;
    held.clear();
    steps.push_back([](int f) {
        if (f == 0) button(centre(7), true);
        if (f == 1) button(centre(7), false);  // quick: one line on the release
        if (f == 3) {
            after_click = savescr_top();
            pressed_at = pf::tick_count();
            button(centre(7), true);
        }
        if (f > 3 && f < 80) {
            pf::clock_advance(7);
            held.push_back({pf::tick_count(), savescr_top()});
        }
        if (f == 80) button(centre(7), false);
        if (f == 82) {
            after_release = savescr_top();
            key(pf::SC_ESCAPE);
        }
    });
    run(1);
    EXPECT_EQ(after_click, 1);
    ASSERT_FALSE(held.empty());
    std::uint32_t last_step = 0;
    int steps_seen = 0;
    for (std::size_t i = 1; i < held.size(); ++i) {
        if (held[i].top == held[i - 1].top) continue;
        EXPECT_EQ(held[i].top, held[i - 1].top + 1);
        EXPECT_GT(held[i].tick - pressed_at, 300u);  // nothing in the first 300 ms
        if (steps_seen++ > 0) {
            EXPECT_GT(held[i].tick - last_step, 50u);
        }
        last_step = held[i].tick;
    }
    EXPECT_EQ(held.front().top, 1);
    EXPECT_GE(steps_seen, 3);
    EXPECT_EQ(after_release, held.back().top + 1);  // the release adds its own line
}

TEST_F(SavescrTest, with_seven_names_the_knob_at_the_bottom_shows_names_2_to_6) {
    saves({"s0", "s1", "s2", "s3", "s4", "s5", "s6"});
    static int top_dragged = -1, knob = -1, track_bottom = -1, top_after = -1;
    steps.push_back([](int f) {
        const pf::Rect track = savescr_frame_rect(14);
        if (f == 1) button(pf::Point{(track.left + track.right) / 2, track.top + 5}, true);
        if (f == 2) button(pf::Point{(track.left + track.right) / 2, track.bottom + 200}, true);
        if (f == 4) {
            top_dragged = savescr_top();
            knob = savescr_knob_top();
            track_bottom = track.top + (track.bottom - track.top) - 20;
            button(pf::Point{(track.left + track.right) / 2, track.bottom + 200}, false);
        }
        if (f == 6) {
            top_after = savescr_top();
            key(pf::SC_ESCAPE);
        }
    });
    run(1);
    EXPECT_EQ(top_dragged, 2);
    EXPECT_EQ(knob, track_bottom);  // track top + travel
    EXPECT_EQ(top_after, 2);
}

TEST_F(SavescrTest, enter_in_load_mode_arms_a_save_and_never_one_of_another_program) {
    ASSERT_TRUE(pf::file_write_replace("saveload\\other.sav", std::string(100, 'x')));
    saves({"good"});
    static int pending_on_other = -1;
    // The list is "good", "other": the foreign file is chosen first, then the save.
    steps.push_back([](int f) {
        const pf::Rect line1 = savescr_line_rect(1);
        if (f == 0) button(pf::Point{line1.left + 5, line1.top + 3}, true);
        if (f == 1) {
            button(pf::Point{line1.left + 5, line1.top + 3}, false);
            key(pf::SC_RETURN);
        }
        if (f == 3) {
            pending_on_other = save_load_pending();
            const pf::Rect line0 = savescr_line_rect(0);
            button(pf::Point{line0.left + 5, line0.top + 3}, true);
        }
        if (f == 4) {
            const pf::Rect line0 = savescr_line_rect(0);
            button(pf::Point{line0.left + 5, line0.top + 3}, false);
            key(pf::SC_RETURN);
        }
    });
    EXPECT_EQ(run(1), 1);
    EXPECT_EQ(pending_on_other, 0);
    EXPECT_EQ(save_load_pending(), 1);
    EXPECT_STREQ(save_pending_path(), "saveload\\good.sav");
    EXPECT_LT(last_frame, 10);  // the screen closed once the load was armed
}

}  // namespace
