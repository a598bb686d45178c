// Whole plays of the sample that save and load through the panel's buttons and the save
// screen, driven by the mouse queue and the keyboard as a player would.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "gameui/gameui_hooks.h"
#include "gameui/panel.h"
#include "gameui/save.h"
#include "gameui/savescr.h"
#include "gameui/textin.h"
#include "media/mouse.h"
#include "platform/dinput.h"
#include "platform/file.h"
#include "platform/inject.h"
#include "platform/wnd.h"
#include "runtime/game.h"
#include "runtime/mad.h"
#include "tests/testkit/sample_play.h"
#include "tests/testkit/ui.h"

namespace uitest {

constexpr pf::Point kPanelSave{528, 452}, kPanelLoad{572, 452};  // the sample panel's buttons 6 and 7

inline pf::Point savescr_centre(int frame) {
    const pf::Rect r = savescr_frame_rect(frame);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline void press(pf::Point at) {
    mouse_set_pos(at);
    mouse_queue_push(MOUSE_LEFT_DOWN);
}

inline void tap_key(std::uint8_t scan) {
    pf::input_key(scan, true);
    pf::input_key(scan, false);
}

// Types `text` once the entry is open (typed earlier, the screen's own pump would take it).
inline void type_when_entry_opens(const std::string& text) {
    testkit::at_next_wait([text] {
        if (textin_is_active()) pf::inject_chars(text.c_str());
        else type_when_entry_opens(text);
    });
}

// A click of `at` spread over two game frames: pressed on `step`, let go on the next;
// true on the frame it is let go.
inline bool click_over_frames(int in_step, int step, pf::Point at) {
    if (in_step == step) press(at);
    if (in_step != step + 1) return false;
    mouse_queue_push(MOUSE_LEFT_UP);
    return true;
}

enum class SaveScreenUse { other, saving, loading };

// One frame of the save screen. Saving: a new name, `name` typed, the save button (after
// `before_save`), Esc once the file's presence is noted in `written`. Loading: Enter on the
// chosen save. Never held open by a failure.
inline void drive_save_screen(int f, SaveScreenUse use, const std::string& name, bool& written,
                              void (*before_save)() = nullptr) {
    if (use == SaveScreenUse::saving) {
        if (f == 0) press(savescr_centre(4));
        if (f == 1) {
            type_when_entry_opens(name + "\r");
            mouse_queue_push(MOUSE_LEFT_UP);
        }
        if (f == 3) {
            if (before_save) before_save();
            press(savescr_centre(1));
        }
        if (f == 4) mouse_queue_push(MOUSE_LEFT_UP);
        if (f == 6) {
            written = pf::file_exists("saveload\\" + name + ".sav");
            tap_key(pf::SC_ESCAPE);
        }
    }
    if (use == SaveScreenUse::loading && f == 1) tap_key(pf::SC_RETURN);
    if (f > 200) tap_key(pf::SC_ESCAPE);
}

// The sample made with its resources, the play window focused; the save screen's, panel's
// and text entry's state cleared after.
class SamplePanelSaveTest : public testkit::SamplePlayTest {
protected:
    void SetUp() override {
        SamplePlayTest::SetUp();
        make_sample_with_resources();
        pf::set_focus(window);
    }
    // Field 1 loaded with its player placed, as Run leaves them.
    void open_field1() {
        ASSERT_EQ(mad_load("field1.mad"), 1);
        ASSERT_EQ(game_place_env_player(), 1);
    }
    // The play with the game's screens, `after_frame` after every game frame and
    // `save_screen` on every save screen frame; the play's own answer.
    int run_play(void (*after_frame)(int), void (*save_screen)(int)) {
        gameui_install_hooks();
        game_hooks().after_frame = after_frame;
        savescr_hooks().frame_drawn = save_screen;
        return game_run_test_play(window);
    }
    void TearDown() override {
        savescr_hooks() = SaveScreenHooks{};
        textin_clear();
        textin_start_caret(0);  // the caret blinks from the program's start again
        panel_hooks() = PanelHooks{};
        save_clear_pending();
        savescr_reset();
        SamplePlayTest::TearDown();
    }
};

}  // namespace uitest
