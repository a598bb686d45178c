// The script-run command and the script editor's run: a .SCR picked in its box (or the
// editor's lines) opens the field editor, carries out its lines before the play, starts
// test play at RUN and goes on there one line a frame.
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
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "shell/app_dispatch.h"
#include "shell/pbox.h"
#include "storyedit/scred.h"
#include "storyedit/story_install.h"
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
        storyedit_install();
        scred_ed = ScriptEditor{};
        seen = Seen{};
    }
    void TearDown() override {
        game_hooks_reset();
        scr_hooks_reset();
        app_hooks().scred_run_picked = nullptr;
        for (AppEditor e : {AppEditor::scred, AppEditor::gmenued, AppEditor::menued}) app_register_editor(e, {});
        pbox_readers().picture[kPreviewMnu] = nullptr;
        scred_ed = ScriptEditor{};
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

TEST_F(ScriptRunTest, a_cancelled_box_runs_nothing_and_a_run_in_progress_opens_no_second_box) {
    write_script("intro.scr", {"RUN"});
    testkit::answer_file_cancel();
    app_dispatch_command(pf::kNoWindow, kCmdScriptRun, 0);
    EXPECT_EQ(maded.window, pf::kNoWindow);
    EXPECT_EQ(game_is_running(), 0);
    EXPECT_EQ(scred_ed.running, 0);
    scred_ed.running = 1;  // as while a run's play goes on: no box (none is answered)
    EXPECT_EQ(scred_run_file(pf::kNoWindow), 0);
    EXPECT_EQ(maded.window, pf::kNoWindow);
    EXPECT_EQ(scred_ed.running, 1);
}

TEST_F(ScriptRunTest, the_editors_run_plays_its_lines_on_the_second_field_and_gives_the_editor_its_window_back) {
    game_hooks().after_frame = [](int frame) {
        seen.frames = frame + 1;
        seen.field = mad_get_path();
        if (frame >= 2) game_request_quit();
    };
    std::ofstream(project() / "scr.scr", std::ios::binary) << "keep";  // a project's own file stays
    pf::Hwnd active_after = pf::kNoWindow, editor = pf::kNoWindow;
    bool ran = false;
    testkit::when_window(kScredDialogCaption, [&](pf::Hwnd d) {
        ran = true;
        editor = d;
        ASSERT_TRUE(pf::act_type(pf::get_dlg_item(d, kScredFirstEdit), "loadmap field2.mad 100 100"));
        ASSERT_TRUE(pf::act_type(pf::get_dlg_item(d, kScredFirstEdit + 2), "RUN"));
        ASSERT_TRUE(pf::act_click_id(d, kScredRun));
        active_after = pf::get_active_window();
        pf::act_click_id(d, kScredOk);
    });
    app_dispatch_command(pf::kNoWindow, kCmdScriptEditor, 0);
    ASSERT_TRUE(ran);
    EXPECT_GT(seen.frames, 0);
    EXPECT_EQ(seen.field, "field2.mad");
    EXPECT_EQ(active_after, editor);
    EXPECT_EQ(game_is_running(), 0);
    // The run's own copy is gone; the project's scr.scr is untouched.
    for (const auto& f : std::filesystem::directory_iterator(project()))
        EXPECT_EQ(f.path().filename().string().find("~scred"), std::string::npos) << f.path();
    std::ifstream in(project() / "scr.scr", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

}  // namespace
