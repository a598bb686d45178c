// Whole plays of the sample project: the field tables ready, the game's hooks on their
// defaults at speed 100, empty character tables and a field window for test play; the
// sample itself is written into the test's folder when a test asks for it. Header only,
// for the test programs of the rooms from the runtime up (they link what it calls).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/restpl.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/game.h"
#include "runtime/mad.h"
#include "runtime/sinreg.h"
#include "tests/runtime/field_fixture.h"
#include "tests/runtime/sample_fixture.h"

namespace testkit {

inline pf::Lresult sample_play_window_proc(pf::Hwnd w, std::uint32_t m, pf::Wparam wp, pf::Lparam lp) {
    return pf::def_window_proc(w, m, wp, lp);
}

// A test's subclass puts back the hooks its own rooms filled in its TearDown, then calls
// this one's, which empties the tables a play fills.
class SamplePlayTest : public rttest::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        game_hooks_reset();
        game_set_speed(100);
        chartype_table_init();
        clip_table_init();
        fchar_table_init();
        pf::register_class(pf::WndClass{"qv-sample-play", sample_play_window_proc});
        window = pf::create_window(0, "qv-sample-play", "게임 마당", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                   pf::Rect{10, 20, 710, 520}, 0);
        ASSERT_NE(window, 0u);
    }
    void TearDown() override {
        game_hooks_reset();
        fchar_release_all();
        chartype_clear_all();
        clip_free_all();
        sinreg_clear();
        FieldTest::TearDown();
    }
    // Writes the sample project into the test's folder and enters it.
    void make_sample() { rttest::make_sample_project(project()); }
    // Loads the programs' resource templates afresh (the editors' dialogs and menus), then
    // writes the sample as make_sample does; a template folder that does not load fails
    // the test before the sample is written.
    void make_sample_with_resources() {
        std::string error;
        pf::res_clear();
        ASSERT_TRUE(pf::res_load_folder(QV_RESOURCE_DIR, &error)) << error;
        make_sample();
    }
    // The sample project in the test's folder, with its first field loaded and the hero
    // placed as the player.
    void open_sample() {
        make_sample();
        ASSERT_EQ(mad_load("field1.mad"), 1);
        ASSERT_EQ(game_place_env_player(), 1);
    }
    pf::Hwnd window = 0;  // the field window test play runs in
};

}  // namespace testkit
