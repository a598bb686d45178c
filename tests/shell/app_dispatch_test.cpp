#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/inject.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"
#include "shell/edu_env.h"
#include "tests/shell/app_fixture.h"
#include "tests/testkit/ui.h"

namespace {

using shelltest::AppTest;
using shelltest::events;

void command(int id) { app_dispatch_command(main_window, static_cast<pf::Wparam>(id), 0); }

bool pressed(int state) { return state >= 0 && (state & pf::TBSTATE_CHECKED) != 0; }

struct ToggleCase {
    int command;
    AppEditor editor;
    friend void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.command; }
};

class ToggleTest : public AppTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTest, each_check_button_toggles_its_editor) {
    shelltest::fake_editor(GetParam().editor, "ed");
    ASSERT_TRUE(enter());
    events().clear();
    const pf::Hwnd bar = toolbar_with(GetParam().command);
    ASSERT_NE(bar, pf::kNoWindow);
    pf::show_window(bar, pf::SW_SHOW);
    ASSERT_TRUE(pf::act_toolbar_click(bar, GetParam().command));
    EXPECT_NE(shelltest::fake_window(GetParam().editor), pf::kNoWindow);
    ASSERT_TRUE(pf::act_toolbar_click(bar, GetParam().command));
    EXPECT_EQ(shelltest::fake_window(GetParam().editor), pf::kNoWindow);
    EXPECT_EQ(events(), (std::vector<std::string>{"open ed", "close ed"}));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ToggleTest,
    ::testing::Values(ToggleCase{kBtnObject, AppEditor::osced}, ToggleCase{kBtnChar, AppEditor::chared},
                      ToggleCase{kBtnMotion, AppEditor::motion}, ToggleCase{kBtnScript, AppEditor::scred},
                      ToggleCase{kBtnEventScript, AppEditor::oesed}, ToggleCase{kBtnTalkBox, AppEditor::tbox},
                      ToggleCase{kBtnTalkContent, AppEditor::vtked}, ToggleCase{kBtnTalkTable, AppEditor::vtted},
                      ToggleCase{kBtnGameMenu, AppEditor::gmenued}, ToggleCase{kBtnSound, AppEditor::sndreg},
                      ToggleCase{kBtnAbility, AppEditor::sinreg}, ToggleCase{kBtnSpriteReg, AppEditor::sprreg},
                      ToggleCase{kBtnMagic, AppEditor::magicreg}, ToggleCase{kBtnMagicSprite, AppEditor::msprite},
                      ToggleCase{kBtnSkill, AppEditor::skillreg}, ToggleCase{kBtnSkillSprite, AppEditor::artspr},
                      ToggleCase{kBtnBattle, AppEditor::jened}, ToggleCase{kBtnBattleBack, AppEditor::jbped},
                      ToggleCase{kBtnFace, AppEditor::face}, ToggleCase{kBtnActionKeys, AppEditor::ckey},
                      ToggleCase{kBtnBaseItems, AppEditor::baseitem}, ToggleCase{kBtnMaxValues, AppEditor::maxval},
                      ToggleCase{kBtnWeaponKinds, AppEditor::mugi}, ToggleCase{kBtnJobs, AppEditor::jobreg},
                      ToggleCase{kBtnHelpFiles, AppEditor::helpf}, ToggleCase{kBtnSelectedSprite, AppEditor::ssp},
                      ToggleCase{kBtnItemImage, AppEditor::itemimg}, ToggleCase{kBtnGroupItems, AppEditor::grpitem}));

struct MenuCase {
    int command;
    AppEditor editor;
    friend void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.command; }
};

class MenuOpenTest : public AppTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuOpenTest, each_menu_command_opens_its_editor) {
    shelltest::fake_editor(GetParam().editor, "ed");
    write_file(kOpenEditorsFile, std::string(20, '\0'));
    ASSERT_TRUE(enter());
    pf::Hmenu menu = pf::get_menu(main_window);
    pf::enable_menu_item(menu, static_cast<std::uint32_t>(GetParam().command), pf::MF_BYCOMMAND | pf::MF_ENABLED);
    ASSERT_TRUE(pf::act_menu(main_window, GetParam().command));
    EXPECT_EQ(events(), (std::vector<std::string>{"open ed"}));
}

INSTANTIATE_TEST_SUITE_P(
    Menu, MenuOpenTest,
    ::testing::Values(MenuCase{kCmdFieldEditor, AppEditor::maded}, MenuCase{kCmdMapEditor, AppEditor::mapsrc},
                      MenuCase{kCmdObjectEditor, AppEditor::osced}, MenuCase{kCmdCharEditor, AppEditor::chared},
                      MenuCase{kCmdMotionEditor, AppEditor::motion}, MenuCase{kCmdScriptEditor, AppEditor::scred},
                      MenuCase{kCmdEventScript, AppEditor::oesed}, MenuCase{kCmdTalkBox, AppEditor::tbox},
                      MenuCase{kCmdTalkContent, AppEditor::vtked}, MenuCase{kCmdTalkTable, AppEditor::vtted},
                      MenuCase{kCmdMainMenuEditor, AppEditor::menued}, MenuCase{kCmdGameMenuEditor, AppEditor::gmenued},
                      MenuCase{kCmdSoundReg, AppEditor::sndreg}, MenuCase{kCmdAbilityReg, AppEditor::sinreg},
                      MenuCase{kCmdSpriteReg, AppEditor::sprreg}, MenuCase{kCmdMagicReg, AppEditor::magicreg},
                      MenuCase{kCmdMagicSprite, AppEditor::msprite}, MenuCase{kCmdSkillReg, AppEditor::skillreg},
                      MenuCase{kCmdSkillSprite, AppEditor::artspr}, MenuCase{kCmdBattleReg, AppEditor::jened},
                      MenuCase{kCmdBattleBack, AppEditor::jbped}, MenuCase{kCmdFaceReg, AppEditor::face},
                      MenuCase{kCmdActionKeys, AppEditor::ckey}, MenuCase{kCmdBaseItems, AppEditor::baseitem},
                      MenuCase{kCmdMaxValues, AppEditor::maxval}, MenuCase{kCmdWeaponKinds, AppEditor::mugi},
                      MenuCase{kCmdJobs, AppEditor::jobreg}, MenuCase{kCmdHelpFiles, AppEditor::helpf},
                      MenuCase{kCmdSelectedSprite, AppEditor::ssp}, MenuCase{kCmdItemImage, AppEditor::itemimg},
                      MenuCase{kCmdMenuBoardSprite, AppEditor::mpspr}, MenuCase{kCmdBlackSprite, AppEditor::bsped},
                      MenuCase{kCmdGameEnv, AppEditor::gameenv}, MenuCase{kCmdGroupItems, AppEditor::grpitem}));

TEST_F(AppTest, the_16i_viewer_is_the_preview_box_in_its_remembered_folder) {
    ASSERT_TRUE(enter());
    testkit::answer_file_cancel();
    ASSERT_TRUE(pf::act_menu(main_window, kCmdView16i));
    ASSERT_EQ(testkit::boxes().size(), 1u);
    EXPECT_EQ(testkit::boxes()[0].kind, pf::BoxKind::open_file);
    EXPECT_EQ(testkit::boxes()[0].caption, ".16i화일 보기");
}

TEST_F(AppTest, a_button_whose_editor_is_not_there_beeps_and_springs_back) {
    ASSERT_TRUE(enter());
    for (int c : {kBtnMotion, kBtnSound, kBtnItemImage, kBtnMapSource}) {
        SCOPED_TRACE(c);
        const auto beeps = pf::beep_log().size();
        pf::show_window(toolbar_with(c), pf::SW_SHOW);
        ASSERT_TRUE(pf::act_toolbar_click(toolbar_with(c), c));
        EXPECT_EQ(pf::beep_log().size(), beeps + 1);
        EXPECT_FALSE(pressed(button_state(c)));
    }
    EXPECT_EQ(OpenEditorFlags[kOpenMapSource], 0);
}

TEST_F(AppTest, menu_command_of_an_open_editor_activates_it_and_beeps) {
    shelltest::fake_big_editors();
    ASSERT_TRUE(enter());
    const pf::Hwnd field = shelltest::fake_window(AppEditor::maded);
    ASSERT_NE(field, pf::kNoWindow);
    pf::set_active_window(main_window);
    events().clear();
    const auto beeps = pf::beep_log().size();
    ASSERT_TRUE(pf::act_menu(main_window, kCmdFieldEditor));
    EXPECT_EQ(pf::get_active_window(), field);
    EXPECT_EQ(pf::beep_log().size(), beeps + 1);
    EXPECT_TRUE(events().empty());
    ASSERT_TRUE(pf::act_menu(main_window, kCmdCharEditor));
    EXPECT_EQ(events(), (std::vector<std::string>{"open chared"}));
    EXPECT_EQ(OpenEditorFlags[kOpenCharacter], 1);
}

TEST_F(AppTest, field_button_keeps_the_editor_when_closing_is_refused) {
    shelltest::fake_big_editors();
    static int answer = 0;
    app_hooks().maded_confirm_close = [](pf::Hwnd) { return answer; };
    ASSERT_TRUE(enter());
    const pf::Hwnd bar = toolbar_with(kBtnField);
    pf::send_message(bar, pf::TB_SETSTATE, kBtnField, pf::TBSTATE_ENABLED | pf::TBSTATE_CHECKED);
    ASSERT_TRUE(pf::act_toolbar_click(bar, kBtnField));
    EXPECT_EQ(OpenEditorFlags[kOpenField], 1);
    EXPECT_TRUE(pressed(button_state(kBtnField)));
    answer = 1;
    ASSERT_TRUE(pf::act_toolbar_click(bar, kBtnField));
    EXPECT_EQ(OpenEditorFlags[kOpenField], 0);
    EXPECT_FALSE(pressed(button_state(kBtnField)));
}

TEST_F(AppTest, choosing_toolbar_3_shows_and_checks_only_it) {
    ASSERT_TRUE(enter());
    ASSERT_TRUE(pf::act_menu(main_window, kCmdToolbar3));
    const pf::Hmenu menu = pf::get_menu(main_window);
    for (int c : {kCmdToolbar1, kCmdToolbar2, kCmdToolbar3})
        EXPECT_EQ(pf::get_menu_state(menu, c, pf::MF_BYCOMMAND) & pf::MF_CHECKED, c == kCmdToolbar3 ? pf::MF_CHECKED : 0u);
    EXPECT_FALSE(pf::is_window_visible(toolbar_with(kBtnField)));
    EXPECT_FALSE(pf::is_window_visible(toolbar_with(kBtnSound)));
    EXPECT_TRUE(pf::is_window_visible(toolbar_with(kBtnSpriteTool)));
}

// ---- the sprite tool ------------------------------------------------------------------

class SpriteToolTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app_hooks().find_sprite_tool = [] { return std::string("/bin/true"); };
        ASSERT_TRUE(enter());
        pf::process_clear_log();
    }
};

TEST_F(SpriteToolTest, starts_with_exactly_the_guard_and_the_four_face_sizes) {
    ASSERT_TRUE(pf::act_menu(main_window, kCmdSpriteTool));
    const auto log = pf::process_started_log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].program, "/bin/true");
    EXPECT_EQ(log[0].argv, (std::vector<std::string>{"sprite.exe", std::to_string(kSpriteLaunchGuard), "124", "100",
                                                     "140", "140"}));
    EXPECT_EQ(log[0].folder, project().string());
    EXPECT_TRUE(pressed(button_state(kBtnSpriteTool)));
}

TEST_F(SpriteToolTest, running_tool_is_brought_forward_by_the_menu_and_closed_by_its_button) {
    const pf::Hwnd editor = shelltest::make_titled_window(kSpriteEditorTitle);
    const pf::Hwnd clip = shelltest::make_titled_window(kSpriteClipTitle);
    pf::set_foreground_window(main_window);
    command(kCmdSpriteTool);
    EXPECT_EQ(pf::get_foreground_window(), editor);
    pf::set_foreground_window(main_window);
    command(kBtnSpriteTool);
    EXPECT_TRUE(pf::process_started_log().empty());
    pump();
    EXPECT_FALSE(pf::is_window(editor));
    EXPECT_FALSE(pf::is_window(clip));
    EXPECT_FALSE(pressed(button_state(kBtnSpriteTool)));
}

TEST_F(SpriteToolTest, only_one_window_of_the_tool_starts_a_new_copy) {
    for (const char* present : {kSpriteEditorTitle, kSpriteClipTitle}) {
        const pf::Hwnd w = shelltest::make_titled_window(present);
        pf::set_foreground_window(main_window);
        command(kCmdSpriteTool);
        command(kBtnSpriteTool);
        pf::destroy_window(w);
    }
    EXPECT_EQ(pf::process_started_log().size(), 4u);
}

TEST_F(SpriteToolTest, a_missing_tool_is_said_and_its_button_stays_released) {
    app_hooks().find_sprite_tool = [] { return std::string(); };
    testkit::answer_message(pf::IDOK);
    command(kBtnSpriteTool);
    EXPECT_TRUE(pf::process_started_log().empty());
    ASSERT_EQ(testkit::boxes().size(), 1u);
    EXPECT_NE(testkit::boxes()[0].text.find("스프라이트 에디터가 없읍니다."), std::string::npos);
    EXPECT_FALSE(pressed(button_state(kBtnSpriteTool)));
}

TEST_F(AppTest, builder_runs_from_the_project_folder_with_its_word) {
    write_file(kBuilderName, "#!/bin/sh\n");
    std::filesystem::permissions(project() / kBuilderName, std::filesystem::perms::owner_all);
    ASSERT_TRUE(enter());
    pf::process_clear_log();
    ASSERT_TRUE(pf::act_menu(main_window, kCmdBuildExecutable));
    const auto log = pf::process_started_log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].argv, (std::vector<std::string>{"mk_qv.exe", "h-MINT"}));
    EXPECT_EQ(log[0].program, (project() / "mk_qv.exe").string());
}

// ---- dialogs and loops -----------------------------------------------------------------

TEST_F(AppTest, f1_opens_the_about_dialog_through_the_main_loop) {
    ASSERT_TRUE(enter());
    const pf::Hwnd field = shelltest::make_titled_window("some editor");
    pf::set_focus(field);
    bool shown = false;
    testkit::when_window("Quorvane  Ver1.1", [&](pf::Hwnd dlg) {
        shown = true;
        pf::act_click_id(dlg, kAboutOkButton);
        pf::post_quit(5);
    });
    pf::inject_key_press(pf::VK_F1);
    EXPECT_EQ(app_message_loop(), 5);
    EXPECT_TRUE(shown);
}

TEST_F(AppTest, environment_dialog_shows_the_screen_and_format_and_toggles_its_button) {
    ASSERT_TRUE(enter());
    command(kCmdToolbar3);
    bool checked = false;
    testkit::when_window("에디터환경", [&](pf::Hwnd dlg) {
        EXPECT_EQ(pf::get_dlg_item_text(dlg, kEnvWidthEdit), std::to_string(pf::screen_size().x));
        EXPECT_EQ(pf::get_dlg_item_text(dlg, kEnvHeightEdit), std::to_string(pf::screen_size().y));
        EXPECT_EQ(pf::get_dlg_item_text(dlg, kEnvFormatEdit), "565");
        checked = pressed(button_state(kBtnEditorEnv));
        pf::act_toolbar_click(toolbar_with(kBtnEditorEnv), kBtnEditorEnv);
    });
    command(kCmdEditorEnv);
    EXPECT_TRUE(checked);
    EXPECT_EQ(edu_get_env_dialog(), pf::kNoWindow);
    EXPECT_FALSE(pressed(button_state(kBtnEditorEnv)));
}

TEST_F(AppTest, pump_hands_a_quit_on_to_the_main_loop) {
    pf::post_quit(7);
    app_pump_messages();
    pf::Msg m;
    EXPECT_FALSE(pf::get_message(&m));
    EXPECT_EQ(m.wparam, 7u);
}

TEST_F(AppTest, minimising_the_strip_minimises_the_open_editors) {
    shelltest::fake_big_editors();
    static std::vector<pf::Wparam> sizes;
    ASSERT_TRUE(enter());
    command(kCmdMapEditor);
    for (AppEditor e : {AppEditor::maded, AppEditor::mapsrc}) {
        pf::set_window_proc(shelltest::fake_window(e), [](pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
            if (msg == pf::WM_SIZE) sizes.push_back(wp);
            return pf::def_window_proc(h, msg, wp, lp);
        });
    }
    pf::send_message(main_window, pf::WM_SIZE, pf::SIZE_MINIMIZED, 0);
    pf::send_message(main_window, pf::WM_SIZE, pf::SIZE_RESTORED, 0);
    pf::send_message(main_window, pf::WM_SIZE, pf::SIZE_MAXIMIZED, 0);
    EXPECT_EQ(sizes, (std::vector<pf::Wparam>{pf::SIZE_MINIMIZED, 100, pf::SIZE_RESTORED, 101}));
}

}  // namespace

namespace {

pf::Hwnd g_osc_image = pf::kNoWindow, g_osc_dialog = pf::kNoWindow;
std::vector<pf::Hwnd> g_activated;

pf::Lresult osc_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    if (msg == pf::WM_ACTIVATE && pf::loword(wp) != 0) g_activated.push_back(h);
    return pf::def_window_proc(h, msg, wp, lp);
}

TEST_F(AppTest, object_editor_command_brings_its_image_window_forward_then_its_dialog) {
    ASSERT_TRUE(enter());
    if (!pf::class_exists("osctest")) pf::register_class(pf::WndClass{"osctest", &osc_proc, 0, 0});
    g_osc_image = pf::create_window(0, "osctest", "image", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                    pf::Rect{0, 100, 300, 400}, pf::kNoWindow);
    g_osc_dialog = pf::create_window(0, "osctest", "dialog", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                     pf::Rect{300, 100, 600, 400}, pf::kNoWindow);
    AppEditorOps ops;
    ops.open = [](pf::Hwnd) {};
    ops.window = [] { return g_osc_image; };
    ops.second_window = [] { return g_osc_dialog; };
    app_register_editor(AppEditor::osced, ops);
    OpenEditorFlags[kOpenObject] = 1;
    pf::set_active_window(main_window);
    g_activated.clear();
    command(65535);
    EXPECT_EQ(g_activated, (std::vector<pf::Hwnd>{g_osc_image, g_osc_dialog}));
    EXPECT_EQ(pf::get_active_window(), g_osc_dialog);
}

}  // namespace

namespace {

// The picture-window editors past the six the strip always told: each gets the strip's
// minimise and restore too.
std::vector<std::pair<std::string, pf::Wparam>> g_sizes;
std::array<pf::Hwnd, 3> g_more{};

pf::Lresult size_recorder(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    if (msg == pf::WM_SIZE) g_sizes.emplace_back(pf::get_window_text(h), wp);
    return pf::def_window_proc(h, msg, wp, lp);
}

TEST_F(AppTest, minimising_the_strip_minimises_the_motion_selected_sprite_and_black_sprite_editors_too) {
    ASSERT_TRUE(enter());
    if (!pf::class_exists("sizetest")) pf::register_class(pf::WndClass{"sizetest", &size_recorder, 0, 0});
    const char* titles[] = {"motion", "ssp", "bsped"};
    for (std::size_t i = 0; i < g_more.size(); ++i)
        g_more[i] = pf::create_window(0, "sizetest", titles[i], pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                      pf::Rect{0, 100, 300, 400}, pf::kNoWindow);
    const AppEditor editors[] = {AppEditor::motion, AppEditor::ssp, AppEditor::bsped};
    const std::array<pf::Hwnd (*)(), 3> getters = {[] { return g_more[0]; }, [] { return g_more[1]; }, [] { return g_more[2]; }};
    for (std::size_t i = 0; i < g_more.size(); ++i) {
        AppEditorOps ops;
        ops.window = getters[i];
        app_register_editor(editors[i], ops);
    }
    g_sizes.clear();
    pf::send_message(main_window, pf::WM_SIZE, pf::SIZE_MINIMIZED, 0);
    pf::send_message(main_window, pf::WM_SIZE, pf::SIZE_RESTORED, 0);
    const std::vector<std::pair<std::string, pf::Wparam>> expected = {
        {"motion", pf::SIZE_MINIMIZED}, {"ssp", pf::SIZE_MINIMIZED}, {"bsped", pf::SIZE_MINIMIZED},
        {"motion", pf::SIZE_RESTORED},  {"ssp", pf::SIZE_RESTORED},  {"bsped", pf::SIZE_RESTORED}};
    EXPECT_EQ(g_sizes, expected);
    for (AppEditor e : editors) app_register_editor(e, AppEditorOps{});
}

}  // namespace
