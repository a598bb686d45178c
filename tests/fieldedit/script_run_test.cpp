// The script-run command: a .SCR picked in its box opens the field editor, carries out
// its lines before the play, starts test play at RUN and goes on there one line a frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fieldedit/maded_play.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/game.h"
#include "runtime/mad.h"
#include "runtime/script.h"
#include "shell/app_dispatch.h"
#include "tests/runtime/sample_fixture.h"
#include "tests/fieldedit/fe_fixture.h"

namespace {

using fetest::FieldEditTest;

void put_i32(std::string& out, std::int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xff));
}

// What the play saw.
struct Seen {
    int frames = 0;
    int window_was_editors = 0;
    std::string field;
    std::vector<int> waits;  // wait mode of each frame, -2 when not waiting
    std::int32_t start_x = -1, start_y = -1;
    int walking = 0;
};
Seen seen;

class ScriptRunTest : public FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        game_hooks_reset();
        scr_hooks_reset();
        game_set_speed(100);
        rttest::make_sample_project(project());
        maded_play_install();
        seen = Seen{};
    }
    void TearDown() override {
        game_hooks_reset();
        scr_hooks_reset();
        app_hooks().scred_run_picked = nullptr;
        sinreg_clear();
        FieldEditTest::TearDown();
    }
    void write_script(const std::string& name, const std::vector<std::string>& lines) {
        std::string bytes;
        put_i32(bytes, static_cast<std::int32_t>(lines.size()));
        for (const std::string& l : lines) {
            put_i32(bytes, static_cast<std::int32_t>(l.size()));
            bytes += l;
        }
        std::ofstream(project() / name, std::ios::binary) << bytes;
    }
};

TEST_F(ScriptRunTest, the_script_run_command_opens_the_field_editor_and_plays_from_run_on) {
    std::string smo;
    put_i32(smo, 2);
    for (const std::int32_t v : {100, 120, 100, 200}) put_i32(smo, v);
    std::ofstream(project() / "walk.smo", std::ios::binary) << smo;
    write_script("intro.scr", {"loadmap field2.mad", "loadchar hero\\hero.chp", "setchar hero\\hero.chp 100 120 down",
                               "RUN", "번쩍 1", "흔들흔들 3", "charmove hero\\hero.chp walk.smo"});
    ASSERT_EQ(maded.window, pf::kNoWindow);
    game_hooks().after_frame = [](int frame) {
        seen.frames = frame + 1;
        seen.window_was_editors = game_get_window() == maded.window;
        seen.field = mad_get_path();
        seen.waits.push_back(scr_is_waiting() ? scr_state().wait_mode : -2);
        if (const Fchar* hero = fchar_at(field_get_player()); hero && frame == 0) {
            seen.start_x = hero->x;
            seen.start_y = hero->y;
        }
        if (const Fchar* hero = fchar_at(field_get_player()); hero && hero->path_index > 0) seen.walking = 1;
        if (frame >= 9) game_request_quit();
    };
    testkit::answer_open((project() / "intro.scr").string());
    app_dispatch_command(pf::kNoWindow, kCmdScriptRun, 0);

    EXPECT_NE(maded.window, pf::kNoWindow);  // the command opened the field editor
    EXPECT_EQ(seen.window_was_editors, 1);
    EXPECT_EQ(seen.field, "field2.mad");
    // The hero stands where the pre-run placed it.
    EXPECT_EQ(seen.start_x, 100);
    EXPECT_EQ(seen.start_y, 120);
    // The flash line's frame, its one flash frame (which ends the wait), the quake line's
    // frame, three quake frames (the last ends the wait), then the walk waits.
    ASSERT_GE(seen.waits.size(), 7u);
    EXPECT_EQ(std::vector<int>(seen.waits.begin(), seen.waits.begin() + 7),
              (std::vector<int>{kWaitFlash, -2, kWaitQuake, kWaitQuake, kWaitQuake, -2, kWaitWalk}));
    EXPECT_EQ(seen.walking, 1);
    EXPECT_EQ(game_is_running(), 0);
    // The editor holds the field the script loaded.
    EXPECT_STREQ(mad_get_path(), "field2.mad");
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(ScriptRunTest, a_cancelled_box_runs_nothing) {
    write_script("intro.scr", {"RUN"});
    testkit::answer_file_cancel();
    app_dispatch_command(pf::kNoWindow, kCmdScriptRun, 0);
    EXPECT_EQ(maded.window, pf::kNoWindow);
    EXPECT_EQ(game_is_running(), 0);
}

}  // namespace
