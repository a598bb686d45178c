#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/ctl.h"
#include "platform/inject.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"
#include "tests/shell/app_fixture.h"
#include "tests/testkit/ui.h"

namespace {

using shelltest::AppTest;
using shelltest::events;

TEST_F(AppTest, shutdown_writes_the_record_before_any_editor_closes) {
    shelltest::fake_big_editors();
    shelltest::fake_editor(AppEditor::itemimg, "itemimg");
    app_hooks().maineff_free = [] { events().push_back("maineff_free"); };
    app_hooks().talked_list_free = [] { events().push_back("talked_list_free"); };
    app_hooks().mapsrc_ask_save = [] {
        events().push_back("mapsrc_ask_save");
        return 1;
    };
    app_hooks().mapsrc_set_changed = [](int c) { events().push_back("mapsrc_set_changed " + std::to_string(c)); };
    ASSERT_TRUE(enter());
    for (int c : {kCmdMapEditor, kCmdObjectEditor, kCmdCharEditor, kCmdItemImage}) app_dispatch_command(main_window, c, 0);
    const pf::Hwnd sprite = shelltest::make_titled_window(kSpriteEditorTitle);
    pf::set_foreground_window(main_window);
    static std::string record_when_field_closed;
    pf::set_window_proc(shelltest::fake_window(AppEditor::maded), [](pf::Hwnd h, std::uint32_t msg, pf::Wparam wp,
                                                                     pf::Lparam lp) -> pf::Lresult {
        if (msg == pf::WM_CLOSE) {
            std::ifstream in(kOpenEditorsFile, std::ios::binary);
            record_when_field_closed.assign(std::istreambuf_iterator<char>(in), {});
            events().push_back("wm_close maded");
        }
        return pf::def_window_proc(h, msg, wp, lp);
    });
    events().clear();
    pf::send_message(main_window, pf::WM_CLOSE, 0, 0);
    EXPECT_EQ(events(), (std::vector<std::string>{"mapsrc_ask_save", "mapsrc_set_changed 0", "maineff_free",
                                                  "talked_list_free", "wm_close maded", "wm_close mapsrc",
                                                  "wm_close osced", "wm_close chared", "wm_close itemimg"}));
    const std::string expected("\1\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0\1\0\0\0", 20);
    EXPECT_EQ(record_when_field_closed, expected);
    EXPECT_FALSE(pf::is_window(main_window));
    pf::Msg m;
    std::vector<std::uint32_t> posted;
    while (pf::peek_message(&m, pf::PM_REMOVE)) {
        if (m.hwnd == sprite && m.message == pf::WM_CLOSE) posted.push_back(m.message);
        if (m.message == pf::WM_QUIT) posted.push_back(m.message);
    }
    EXPECT_EQ(posted, (std::vector<std::uint32_t>{pf::WM_CLOSE, pf::WM_QUIT}));
}

TEST_F(AppTest, shutdown_closes_the_motion_editor_like_the_other_editors) {
    shelltest::fake_big_editors();
    shelltest::fake_editor(AppEditor::motion, "motion");
    ASSERT_TRUE(enter());
    app_dispatch_command(main_window, kCmdObjectEditor, 0);
    app_dispatch_command(main_window, kCmdMotionEditor, 0);
    ASSERT_TRUE(shelltest::fake_window(AppEditor::motion));
    events().clear();
    pf::send_message(main_window, pf::WM_CLOSE, 0, 0);
    const std::vector<std::string>& seen = events();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "wm_close osced"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "wm_close motion"), seen.end());
}

TEST_F(AppTest, exit_asks_first_and_cancel_keeps_everything) {
    ASSERT_TRUE(enter());
    testkit::answer_message(pf::IDCANCEL);
    ASSERT_TRUE(pf::act_menu(main_window, kCmdExit));
    pump();
    ASSERT_TRUE(pf::is_window(main_window));
    ASSERT_EQ(testkit::boxes().size(), 1u);
    EXPECT_EQ(testkit::boxes()[0].text, "에디터를 종료합니다.");
    EXPECT_EQ(testkit::boxes()[0].caption, "에디터 종료");
    EXPECT_EQ(testkit::boxes()[0].flags & pf::MB_TYPEMASK, pf::MB_OKCANCEL);
    testkit::answer_message(pf::IDOK);
    ASSERT_TRUE(pf::act_toolbar_click(toolbar_with(kBtnExit), kBtnExit));
    EXPECT_EQ(app_message_loop(), 0);
    EXPECT_EQ(main_window, pf::kNoWindow);
    EXPECT_EQ(testkit::boxes().size(), 2u);
}

// A save at shutdown that does not happen (the field's or the map source's) says so and
// stops the shutdown before anything is freed or closed.
TEST_F(AppTest, a_save_at_exit_that_fails_keeps_the_program_and_its_editors_open) {
    shelltest::fake_big_editors();
    app_hooks().maineff_free = [] { events().push_back("maineff_free"); };
    using Ask = int (*)();
    const Ask fails = [] { return 0; };
    const Ask saves = [] { return 1; };
    for (const auto& [field, source] : {std::pair{fails, saves}, std::pair{saves, fails}}) {
        ASSERT_TRUE(enter());
        app_dispatch_command(main_window, kCmdMapEditor, 0);
        app_hooks().maded_ask_save = field;
        app_hooks().mapsrc_ask_save = source;
        events().clear();
        const auto boxes = testkit::boxes().size();
        testkit::answer_message(pf::IDOK);
        pf::send_message(main_window, pf::WM_CLOSE, 0, 0);
        ASSERT_TRUE(pf::is_window(main_window));
        EXPECT_TRUE(events().empty()) << "nothing freed, no editor closed";
        EXPECT_NE(shelltest::fake_window(AppEditor::mapsrc), pf::kNoWindow);
        ASSERT_EQ(testkit::boxes().size(), boxes + 1);
        EXPECT_EQ(testkit::boxes().back().text, "저장하지 못해 에디터를 종료하지 않습니다.");
        // The next exit, with the save done, ends the program.
        app_hooks().maded_ask_save = app_hooks().mapsrc_ask_save = saves;
        pf::send_message(main_window, pf::WM_CLOSE, 0, 0);
        EXPECT_FALSE(pf::is_window(main_window));
    }
    app_hooks().maded_ask_save = app_hooks().mapsrc_ask_save = nullptr;
}

TEST_F(AppTest, close_box_asks_nothing) {
    ASSERT_TRUE(enter());
    pf::inject_close(main_window);
    EXPECT_EQ(app_message_loop(), 0);
    EXPECT_TRUE(testkit::boxes().empty());
}

TEST_F(AppTest, view16i_folder_is_kept_across_runs) {
    ASSERT_TRUE(enter());
    std::strcpy(view16i_folder, "/pictures/16");
    pf::send_message(main_window, pf::WM_CLOSE, 0, 0);
    std::memset(view16i_folder, 0, sizeof view16i_folder);
    app_start();
    EXPECT_STREQ(view16i_folder, "/pictures/16");
}

}  // namespace

namespace {

TEST_F(AppTest, an_unwritable_record_is_not_reported_and_nothing_else_changes) {
    std::filesystem::create_directory(project() / kOpenEditorsFile);
    shelltest::fake_big_editors();
    ASSERT_TRUE(enter());
    EXPECT_EQ(OpenEditorFlags[kOpenField], 1);
    pf::send_message(main_window, pf::WM_CLOSE, 0, 0);
    EXPECT_TRUE(testkit::boxes().empty());
    EXPECT_TRUE(std::filesystem::is_directory(project() / kOpenEditorsFile));
}

TEST_F(AppTest, game_environment_beeps_from_the_menu_and_closes_from_its_button_when_open) {
    shelltest::fake_editor(AppEditor::gameenv, "gameenv");
    ASSERT_TRUE(enter());
    app_dispatch_command(main_window, kCmdGameEnv, 0);
    ASSERT_NE(shelltest::fake_window(AppEditor::gameenv), pf::kNoWindow);
    const auto beeps = pf::beep_log().size();
    app_dispatch_command(main_window, kCmdGameEnv, 0);
    EXPECT_EQ(pf::beep_log().size(), beeps + 1);
    app_dispatch_command(main_window, kBtnGameEnv, 0);
    pump();
    EXPECT_EQ(shelltest::fake_window(AppEditor::gameenv), pf::kNoWindow);
    EXPECT_EQ(events(), (std::vector<std::string>{"open gameenv", "wm_close gameenv"}));
}

}  // namespace
