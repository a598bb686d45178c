// The field editor window: opening from the main strip and from hwnd.dat, its menu,
// toolbar and status bar, the tool modes, closing in order with its placement file, and
// the commands of tools that are not there yet.
#include <gtest/gtest.h>

#include <filesystem>

#include "fieldedit/fieldedit.h"
#include "platform/inject.h"
#include "platform/msgbox.h"
#include "shell/app_dispatch.h"
#include "shell/toolbar.h"
#include "tests/fieldedit/fe_fixture.h"
#include "tests/runtime/clip_fixture.h"
#include "tests/testkit/sprite_writer.h"

namespace {

using fetest::FieldEditTest;

TEST_F(FieldEditTest, opens_with_its_menu_toolbar_and_status_bar) {
    const pf::Hwnd w = open();
    EXPECT_EQ(pf::get_window_text(w), kMadedTitle);
    EXPECT_NE(toolbar_get_field(), pf::kNoWindow);
    EXPECT_EQ(pf::get_parent(toolbar_get_field()), w);
    ASSERT_NE(maded.status_bar, pf::kNoWindow);
    EXPECT_EQ(status_text(), " 해상도 X: 640 Y: 480 현OBJ(수량) : (   0) 현캐릭터 :  현MAP :  UsedMap : 1");
    // The menu's starting marks: zoom 1, map mode, the tool box; the shadow item grayed.
    EXPECT_TRUE(menu_state(kMadCmdZoom1) & pf::MF_CHECKED);
    EXPECT_FALSE(menu_state(kMadCmdZoom2) & pf::MF_CHECKED);
    EXPECT_TRUE(menu_state(kMadCmdModeMap) & pf::MF_CHECKED);
    EXPECT_FALSE(menu_state(kMadCmdModeChar) & pf::MF_CHECKED);
    EXPECT_TRUE(menu_state(kMadCmdToolbox) & pf::MF_CHECKED);
    EXPECT_TRUE(menu_state(kMadCmdShadow) & pf::MF_GRAYED);
    EXPECT_TRUE(toolbar_is_checked(kMadBtnToolMap));
    EXPECT_TRUE(toolbar_is_checked(kMadBtnToolbox));
    EXPECT_TRUE(toolbar_is_grid());
    // A new field of blank cells, the default size, nothing changed yet.
    std::int32_t fw = 0, fh = 0;
    fsize_get(fw, fh);
    EXPECT_EQ(fw, 40);
    EXPECT_EQ(fh, 30);
    EXPECT_EQ(maded_count_used_cells(), 120 * 120);
    EXPECT_EQ(maded_is_dirty(), 0);
    EXPECT_EQ(maded_get_view_mode(), 0);
    EXPECT_EQ(maded_open(), 1) << "a second open keeps the one window";
    // The edit tool shows the hovered placement's object instead.
    maded.map_tool = kToolObjectEdit;
    maded.edited_object_path = "obj\\door.osc";
    maded_status_text();
    EXPECT_EQ(status_text(), " 수정 OBJECT : obj\\door.osc");
}

TEST_F(FieldEditTest, opens_from_the_main_strip_and_from_the_open_editor_record) {
    fieldedit_install();
    int code = 0;
    ASSERT_TRUE(app_enter(0, pf::SW_SHOWNORMAL, &code));  // no hwnd.dat: the field editor opens
    ASSERT_NE(maded.window, pf::kNoWindow);
    EXPECT_EQ(OpenEditorFlags[kOpenField], 1);
    const pf::Rect r = pf::get_window_rect(maded.window);
    EXPECT_EQ(r.top, 83) << "below the main strip";
    EXPECT_EQ(r.width(), 640);
    EXPECT_EQ(r.height(), 480);
    // The strip's button closes it after the question; the placement file is written.
    pf::move_window(maded.window, 40, 120, 600, 400);
    testkit::answer_message(pf::IDYES);
    app_dispatch_command(main_window, kBtnField, 0);
    EXPECT_EQ(maded.window, pf::kNoWindow);
    EXPECT_EQ(OpenEditorFlags[kOpenField], 0);
    EXPECT_TRUE(said("마당을 끝낼까요?"));
    EXPECT_TRUE(std::filesystem::exists(project() / kMadedPlacementFile));
    // The menu command opens it again where it was.
    app_dispatch_command(main_window, kCmdFieldEditor, 0);
    ASSERT_NE(maded.window, pf::kNoWindow);
    EXPECT_EQ(pf::get_window_rect(maded.window), (pf::Rect{40, 120, 640, 520}));
    // The question answered No keeps it open.
    testkit::answer_message(pf::IDNO);
    EXPECT_EQ(maded_confirm_close(main_window), 0);
    EXPECT_NE(maded.window, pf::kNoWindow);
    // Shutdown records it open and closes it.
    pf::send_message(main_window, pf::WM_CLOSE, 0, 0);
    EXPECT_EQ(maded.window, pf::kNoWindow);
    const auto record = pf::file_read_all(kOpenEditorsFile);
    ASSERT_TRUE(record);
    ASSERT_GE(record->size(), 4u);
    EXPECT_EQ((*record)[0], 1);
}

TEST_F(FieldEditTest, closing_releases_the_field_and_keeps_the_map_tool_and_flags) {
    const pf::Hwnd w = open();
    maded.map_tool = kToolErase;
    maded_set_grid(0);
    maded_set_game_view(1);
    pf::send_message(w, pf::WM_CLOSE, 0, 0);
    EXPECT_FALSE(pf::is_window(w));
    EXPECT_EQ(maded.window, pf::kNoWindow);
    EXPECT_EQ(maded.view, nullptr);
    EXPECT_EQ(maded.dd, nullptr);
    EXPECT_EQ(field_get_ddraw(), nullptr);
    EXPECT_EQ(maded_count_used_cells(), 0);
    EXPECT_EQ(maded_get_view_mode(), -1);
    open();
    EXPECT_EQ(maded.map_tool, kToolErase);
    EXPECT_EQ(maded.grid, 0);
    EXPECT_EQ(maded.game_view, 1);
    EXPECT_FALSE(toolbar_is_grid()) << "the toolbar follows the kept grid flag";
    EXPECT_TRUE(toolbar_is_gameview());
    EXPECT_EQ(maded.toolbox_shown, 1) << "every opening shows the tool box";
}

TEST_F(FieldEditTest, tool_modes_from_the_menu_and_from_the_toolbar) {
    const pf::Hwnd w = open();
    struct Case {
        int command;
        int mode;
        int button;  // the toolbar tool left checked, 0 none
    };
    const Case cases[] = {
        {kMadCmdModeChar, kModeChars, kMadBtnToolChar},     {kMadCmdModePoints, kModePoints, kMadBtnToolPoints},
        {kMadCmdModeStairs, kModeStairs, kMadBtnToolStairs}, {kMadCmdModeAreas, kModeAreas, kMadBtnToolAreas},
        {kMadCmdModeSprite, kModeSprite, 0},                 {kMadCmdModeClip, kModeClip, 0},
        {kMadCmdModeMap, kModeMap, kMadBtnToolMap},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(pf::act_menu(w, c.command));
        testkit::pump();
        EXPECT_EQ(maded.mode, c.mode) << c.command;
        EXPECT_TRUE(menu_state(c.command) & pf::MF_CHECKED) << c.command;
        for (int b : {kMadBtnToolMap, kMadBtnToolChar, kMadBtnToolPoints, kMadBtnToolStairs, kMadBtnToolAreas})
            EXPECT_EQ(toolbar_is_checked(b), b == c.button ? 1 : 0) << c.command << " button " << b;
    }
    // The toolbar's buttons set the mode and the menu item.
    ASSERT_TRUE(pf::act_toolbar_click(toolbar_get_field(), kMadBtnToolStairs));
    testkit::pump();
    EXPECT_EQ(maded.mode, kModeStairs);
    EXPECT_TRUE(menu_state(kMadCmdModeStairs) & pf::MF_CHECKED);
    EXPECT_FALSE(menu_state(kMadCmdModeMap) & pf::MF_CHECKED);
}

TEST_F(FieldEditTest, commands_of_missing_tools_beep_and_a_whole_check_passes) {
    const pf::Hwnd w = open();
    struct Case {
        int command;
        bool beeps;
    };
    // The check without its link check says nothing of a checked field.
    maded_hooks().flink_check_all = nullptr;
    const Case cases[] = {{kMadCmdRun, true},  {kMadCmdLinks, true}, {kMadCmdBattles, true}, {kMadCmdEnv, true},
                          {kMadCmdUndo, true}, {kMadCmdRedraw, false}, {kMadCmdCheck, true}};
    for (const Case& c : cases) {
        const std::size_t before = pf::beep_log().size();
        maded_dispatch_command(w, c.command);
        EXPECT_EQ(pf::beep_log().size() > before, c.beeps) << c.command;
    }
    EXPECT_FALSE(said("검사 완료"));
    // With the points and the links checked, the check says so.
    maded_hooks().points_check = [] { return 1; };
    maded_hooks().flink_check_all = [] { return 1; };
    testkit::answer_message(pf::IDOK);
    maded_dispatch_command(w, kMadCmdCheck);
    EXPECT_TRUE(said("검사 완료"));
    maded_hooks().points_check = nullptr;
    maded_hooks().flink_check_all = nullptr;
    // The size command refits the field even when its dialog is not there.
    const std::size_t before = pf::beep_log().size();
    maded_dispatch_command(w, kMadCmdSize);
    EXPECT_GT(pf::beep_log().size(), before);
    EXPECT_EQ(maded_count_used_cells(), 40 * 30);
    // A filled test-play hook gets the window and surfaces.
    static pf::Hwnd played = pf::kNoWindow;
    maded_hooks().run_test_play = [](pf::Hwnd win, pf::DdSurface*, pf::DdSurface* view, int, int) {
        played = view ? win : pf::kNoWindow;
    };
    maded_dispatch_command(w, kMadBtnRun);
    EXPECT_EQ(played, w);
}

TEST_F(FieldEditTest, optimise_asks_first_and_discards_unused_tiles) {
    const pf::Hwnd w = open();
    fetest::FieldEditTest::paint_cell(2, 3, fetest::kRed);
    fetest::FieldEditTest::paint_cell(2, 4, fetest::kGreen);
    fetest::FieldEditTest::paint_cell(2, 4, fetest::kBlue);  // green is no longer used
    EXPECT_EQ(maded_count_tiles_with_surface(), 4);
    testkit::answer_message(pf::IDNO);
    maded_dispatch_command(w, kMadCmdOptimise);
    EXPECT_EQ(maded_count_tiles_with_surface(), 4);
    testkit::answer_message(pf::IDYES);
    testkit::answer_message(pf::IDOK);
    maded_dispatch_command(w, kMadCmdOptimise);
    EXPECT_EQ(maded_count_tiles_with_surface(), 3);
    EXPECT_EQ(maded_count_used_cells(), 40 * 30);
    EXPECT_TRUE(said("최적화 완료!"));
}

TEST_F(FieldEditTest, tool_box_is_hidden_for_a_play_and_shown_again) {
    const pf::Hwnd w = open();
    static int shown_calls = 0;
    maded_hooks().toolbox_show = [](pf::Hwnd, int) { ++shown_calls; };
    maded_hide_toolbox_for_play();
    EXPECT_EQ(maded.toolbox_shown, 0);
    EXPECT_FALSE(menu_state(kMadCmdToolbox) & pf::MF_CHECKED);
    maded_restore_toolbox_after_play();
    EXPECT_EQ(maded.toolbox_shown, 1);
    EXPECT_EQ(shown_calls, 2);
    // From the menu the toolbar's button follows.
    maded_dispatch_command(w, kMadCmdToolbox);
    EXPECT_FALSE(toolbar_is_checked(kMadBtnToolbox));
    maded_hide_toolbox_for_play();
    maded_restore_toolbox_after_play();
    EXPECT_EQ(maded.toolbox_shown, 0) << "a tool box closed before the play stays closed";
}

}  // namespace

namespace {

TEST_F(FieldEditTest, shutdown_offers_to_save_a_changed_field_once) {
    fieldedit_install();
    int code = 0;
    ASSERT_TRUE(app_enter(0, pf::SW_SHOWNORMAL, &code));
    ASSERT_NE(maded.window, pf::kNoWindow);
    paint_cell(0, 0, fetest::kRed);
    maded_set_dirty(1);
    testkit::answer_message(pf::IDNO);
    pf::send_message(main_window, pf::WM_CLOSE, 0, 0);
    EXPECT_EQ(maded.window, pf::kNoWindow);
    int asked = 0;
    for (const auto& t : box_texts()) asked += t == "맵마당 데이타를 저장할까요?";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(testkit::boxes().back().flags & pf::MB_TYPEMASK, pf::MB_YESNO) << "no Cancel at shutdown";
}

TEST_F(FieldEditTest, position_modes_show_the_chosen_picture_at_the_pointer) {
    const pf::Hwnd w = open();
    maded_set_grid(0);
    maded_cells_clear();
    struct Case {
        int command;
        const char* file;
        std::string bytes;
        pf::SurfaceRef* preview;
    };
    const Case cases[] = {
        {kMadCmdModeSprite, "pic.spr", testkit::sprite_file_bytes(testkit::simple_sprite(1, 8, 8)),
         &maded.sprite_preview},
        {kMadCmdModeClip, "walk.chr", cliptest::bytes_of(cliptest::clip(1, "", 8, 8)), &maded.clip_preview},
    };
    const pf::Point client = pf::client_to_screen(w, pf::Point{0, 0});
    const int top = pf::get_window_rect(toolbar_get_field()).bottom;
    for (const Case& c : cases) {
        maded_dispatch_command(w, c.command);
        pf::file_write_replace(c.file, c.bytes);
        testkit::answer_open((project() / c.file).string());
        pf::send_message(w, pf::WM_RBUTTONDOWN, 0, 0);
        ASSERT_NE(*c.preview, nullptr) << c.file;
        pf::inject_mouse_move(pf::Point{client.x + 100, top + 60});
        testkit::pump();
        pf::Point at;
        field_cursor_pixel(&at);
        EXPECT_EQ(at, (pf::Point{100, 60}));
        EXPECT_NE(view_pixel(102, 62), 0) << c.file << ": the picture blended at the pointer";
        EXPECT_EQ(view_pixel(120, 62), 0) << c.file;
        int text = 0;
        for (int y = 44; y < 60; ++y)
            for (int x = 100; x < 160; ++x) text += view_pixel(x, y) != 0;
        EXPECT_GT(text, 10) << c.file << ": the position written above it";
    }
}

}  // namespace
