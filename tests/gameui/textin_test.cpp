// Text entry through the platform's input-method messages: a composed Hangul syllable
// shown once and kept, Backspace taking whole characters, the capacity, refused signs,
// Enter and Esc, the test-play keys, the caret's blink, and the help screen until Esc.
#include "gameui/textin.h"

#include <gtest/gtest.h>

#include <string>

#include "media/img16i.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "platform/dinput.h"
#include "platform/file.h"
#include "platform/inject.h"
#include "platform/wnd.h"
#include "runtime/game.h"
#include "runtime/hfile.h"
#include "tests/gameui/gameui_fixture.h"
#include "tests/testkit/ui.h"

namespace {

class TextinTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        pf::register_class(pf::WndClass{"qv-game-test", textin_wndproc});
        window = pf::create_window(0, "qv-game-test", "게임", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                   pf::Rect{0, 0, 640, 480}, 0);
        ASSERT_NE(window, 0u);
        pf::set_focus(window);
        textin_clear();
        textin_set_capacity(40);
        textin_set_active();
    }
    void TearDown() override {
        textin_clear_active();
        pf::ime_set_open(false);
        UiTest::TearDown();
    }
    void type(const std::string& bytes) {
        pf::inject_chars(bytes);
        testkit::pump();
    }
    std::string shown() { return textin_shown_text(nullptr, 600); }  // past the caret's half second
    pf::Hwnd window = 0;
};

TEST_F(TextinTest, composed_syllable_shows_once_and_backspace_takes_its_two_bytes) {
    pf::ime_set_open(true);
    type("a");
    pf::ime_start_composition();
    pf::ime_update_composition("한");
    testkit::pump();
    EXPECT_EQ(shown(), "a한");
    pf::ime_commit("한");
    pf::ime_end_composition();
    testkit::pump();
    EXPECT_STREQ(textin_get_text(), "a한");
    EXPECT_EQ(shown(), "a한");
    type("\b");
    EXPECT_STREQ(textin_get_text(), "a");
    // A character whose second byte lies in the ASCII range goes whole too.
    type(std::string("\x81\x41", 2));
    type("\b");
    EXPECT_STREQ(textin_get_text(), "a");
    type("\b\b");
    EXPECT_STREQ(textin_get_text(), "");
}

TEST_F(TextinTest, capacity_refused_signs_enter_and_esc) {
    textin_set_capacity(20);
    type("abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(shown(), "abcdefghijklmnopqrst");
    type("\r");
    EXPECT_EQ(textin_is_active(), 0);
    EXPECT_EQ(textin_entry.result, 1);
    textin_trim(textin_entry.line.data(), 20);
    EXPECT_EQ(std::string(textin_get_text()).size(), 20u);
    textin_clear();
    textin_set_active();
    type("%&'()");
    EXPECT_STREQ(textin_get_text(), ")");
    type("\x1b");
    EXPECT_EQ(textin_entry.result, 0);
    EXPECT_STREQ(textin_get_text(), ")");
    textin_set_capacity(1000);
    EXPECT_EQ(textin_entry.capacity, 299);
    // A cut never keeps half a character.
    char text[kTextinLineBytes] = "가나다";
    textin_trim(text, 3);
    EXPECT_STREQ(text, "가");
}

TEST_F(TextinTest, t_and_v_toggle_in_every_state_and_f2_only_while_playing) {
    for (int active : {1, 0}) {
        if (active) textin_set_active();
        else textin_clear_active();
        const int view = textin_view_flag(), timing = textin_timing_flag();
        pf::send_message(window, pf::WM_KEYUP, 0x56, 0);
        pf::send_message(window, pf::WM_KEYUP, 0x54, 0);
        EXPECT_EQ(textin_view_flag(), !view) << active;
        EXPECT_EQ(textin_timing_flag(), !timing) << active;
    }
    ASSERT_EQ(game_loop_is_active(), 0);
    const int music = game_music_enabled();
    pf::send_message(window, pf::WM_KEYUP, 0x71, 0);
    EXPECT_EQ(game_music_enabled(), music);
}

TEST_F(TextinTest, caret_shows_for_half_of_each_second) {
    textin_clear();
    textin_start_caret(1000);
    EXPECT_EQ(textin_shown_text("> ", 1000), "> _");
    EXPECT_EQ(textin_shown_text("> ", 1499), "> _");
    EXPECT_EQ(textin_shown_text("> ", 1500), "> ");
    EXPECT_EQ(textin_shown_text("> ", 2001), "> ");  // a new second starts here
    EXPECT_EQ(textin_shown_text("> ", 2002), "> _");
}

TEST_F(TextinTest, modal_entry_takes_the_typed_line_until_enter) {
    pf::SurfaceRef primary = surf_create_cleared(dd.get(), 640, 480);
    pf::SurfaceRef source = uitest::solid(dd.get(), 640, 480, 0x1111);
    pf::inject_chars("save1\r");
    std::int32_t result = -1;
    textin_set_capacity(20);
    textin_run(window, 8, 100, nullptr, dd.get(), primary.get(), source.get(), surf_create_cleared, 0xFFFFFF, &result);
    // The entry starts the keyboard and the mouse (with its thread) again at its end.
    mouse_shutdown();
    kbd_shutdown();
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(textin_get_text(), "save1");
    EXPECT_EQ(textin_is_active(), 0);
    EXPECT_EQ(uitest::pixel(primary.get(), 600, 300), 0x1111);  // the source frame shown under the strip
}

// The owner's own procedure, which the non-modal entry takes the window from and gives back.
int owner_messages = 0;
pf::Lresult owner_proc(pf::Hwnd w, std::uint32_t m, pf::Wparam wp, pf::Lparam lp) {
    if (m == pf::WM_CHAR) ++owner_messages;
    return pf::def_window_proc(w, m, wp, lp);
}

TEST_F(TextinTest, open_entry_takes_the_window_while_typed_and_gives_it_back_after_enter) {
    textin_clear_active();
    pf::set_window_proc(window, owner_proc);
    owner_messages = 0;
    pf::SurfaceRef s = surf_create_cleared(dd.get(), 640, 480);
    textin_begin(window, 40, 200, "이름: ", 0xFFFFFF);
    textin_begin(window, 300, 300, nullptr, 0xFFFFFF);  // a second begin changes nothing
    EXPECT_EQ(pf::get_window_proc(window), textin_wndproc);
    EXPECT_EQ(textin_is_active(), 1);
    type("ab");
    textin_draw(window, s.get());
    EXPECT_EQ(textin_shown_text("이름: ", 600), "이름: ab");
    EXPECT_GT(uitest::count_not(s.get(), pf::Rect{40, 200, 200, 220}, 0), 0);  // drawn at its place
    EXPECT_EQ(uitest::count_not(s.get(), pf::Rect{300, 300, 400, 320}, 0), 0);
    EXPECT_EQ(owner_messages, 0);
    type("\r");
    EXPECT_EQ(textin_has_begun(), 1);  // ended by the next drawing
    textin_draw(window, s.get());
    EXPECT_EQ(textin_has_begun(), 0);
    EXPECT_EQ(pf::get_window_proc(window), owner_proc);
    EXPECT_STREQ(textin_get_text(), "ab");
    EXPECT_EQ(textin_entry.result, 1);
    type("c");
    EXPECT_EQ(owner_messages, 1);  // the owner has its keys again
    kbd_shutdown();
}

TEST_F(TextinTest, second_procedure_ends_the_entry_on_enter_and_esc_without_a_result) {
    pf::set_window_proc(window, textin_wndproc2);
    for (const char* key : {"\r", "\x1b"}) {
        for (int before : {0, 1}) {
            textin_entry.result = before;
            textin_set_active();
            type(key);
            EXPECT_EQ(textin_is_active(), 0) << static_cast<int>(key[0]);
            EXPECT_EQ(textin_entry.result, before) << static_cast<int>(key[0]);
        }
    }
    textin_set_active();
    type("x");
    EXPECT_STREQ(textin_get_text(), "x");  // typing goes on as in the first procedure
}

pf::SurfaceRef help_primary;
std::uint16_t help_seen = 0;

TEST_F(TextinTest, help_key_shows_a_listed_picture_until_esc) {
    pf::SurfaceRef picture = uitest::solid(dd.get(), 64, 48, 0x07E0);
    ASSERT_EQ(img16i_write(picture.get(), "help1.16i", 0, 0), 1);
    ASSERT_TRUE(hfile_write({"help1.16i"}));
    ASSERT_EQ(kbd_init(0), 1);
    help_primary = surf_create_cleared(dd.get(), 640, 480);
    help_seen = 0;
    // Two waits on (the first frame's blit done), Esc.
    testkit::at_next_wait([] {
        testkit::at_next_wait([] {
            help_seen = uitest::pixel(help_primary.get(), 320, 240);
            pf::input_key(pf::SC_ESCAPE, true);
            pf::input_key(pf::SC_ESCAPE, false);
        });
    });
    textin_show_help(dd.get(), help_primary.get());
    EXPECT_EQ(help_seen, 0x07E0);  // the picture over the whole screen
    kbd_shutdown();
    help_primary.reset();
    // Without a list the help key does nothing.
    ASSERT_TRUE(pf::file_delete(kHelpFileName));
    textin_show_help(dd.get(), surf_create_cleared(dd.get(), 640, 480).get());
}

}  // namespace
