#include <gtest/gtest.h>

#include "platform/ddraw.h"
#include "platform/file.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/ctl.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"
#include "tests/shell/app_fixture.h"
#include "tests/testkit/ui.h"

namespace {

using shelltest::AppTest;
using shelltest::events;

std::string flags_file(std::initializer_list<std::int32_t> flags) {
    std::string bytes;
    for (std::int32_t f : flags)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(f) >> (8 * i)) & 0xFF));
    return bytes;
}

TEST_F(AppTest, opens_only_the_field_editor_without_a_record) {
    shelltest::fake_big_editors();
    ASSERT_TRUE(enter());
    EXPECT_EQ(events(), (std::vector<std::string>{"open maded"}));
    EXPECT_EQ(OpenEditorFlags, (std::array<std::int32_t, 5>{1, 0, 0, 0, 0}));
}

struct RecordCase {
    const char* name;
    std::string file;
    std::vector<std::string> opened;
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }
};

class ReopenTest : public AppTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ReopenTest, reopens_recorded_editors_in_order) {
    write_file(kOpenEditorsFile, GetParam().file);
    shelltest::fake_big_editors();
    ASSERT_TRUE(enter());
    EXPECT_EQ(events(), GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ReopenTest,
    ::testing::Values(
        RecordCase{"all", flags_file({1, 1, 1, 1, 1}),
                   {"open maded", "open mapsrc", "osced_create_window", "open osced", "open chared",
                    "osced_open_dialog"}},
        RecordCase{"field_and_character", flags_file({1, 0, 0, 0, 1}), {"open maded", "open chared"}},
        RecordCase{"none", flags_file({0, 0, 0, 1, 0}), {}},
        RecordCase{"short_file_leaves_the_rest_closed", flags_file({0, 1}), {"open mapsrc"}},
        RecordCase{"empty_file", std::string(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, keeps_the_flags_of_editors_that_are_not_there_as_read) {
    write_file(kOpenEditorsFile, flags_file({1, 1, 1, 7, 1}));
    shelltest::fake_editor(AppEditor::maded, "maded");
    ASSERT_TRUE(enter());
    EXPECT_EQ(events(), (std::vector<std::string>{"open maded"}));
    EXPECT_EQ(OpenEditorFlags, (std::array<std::int32_t, 5>{1, 1, 1, 7, 1}));
    app_save_open_editors();  // as at exit: the record goes back unchanged
    EXPECT_EQ(*pf::file_read_all(kOpenEditorsFile), flags_file({1, 1, 1, 7, 1}));
}

struct TitleCase {
    const char* name;
    const char* title;
    bool counts;
    friend void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }
};

class SecondCopyTest : public AppTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(SecondCopyTest, another_copy_is_found_only_by_its_exact_title) {
    const pf::Hwnd other = shelltest::make_titled_window(GetParam().title);
    pf::set_foreground_window(shelltest::make_titled_window("something else"));
    const auto beeps = pf::beep_log().size();
    int code = 99;
    const bool running = enter(&code);
    if (GetParam().counts) {
        EXPECT_FALSE(running);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(pf::beep_log().size(), beeps + 1);
        EXPECT_EQ(main_window, pf::kNoWindow);
        EXPECT_NE(pf::get_foreground_window(), other);
    } else {
        EXPECT_TRUE(running);
        EXPECT_NE(main_window, pf::kNoWindow);
    }
}

INSTANTIATE_TEST_SUITE_P(Titles, SecondCopyTest,
                         ::testing::Values(TitleCase{"exact", "Quorvane    Ver 1.2", true},
                                           TitleCase{"other_case", "quorvane    ver 1.2", false},
                                           TitleCase{"longer", "Quorvane    Ver 1.2 - copy", false},
                                           TitleCase{"one_blank", "Quorvane Ver 1.2", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, a_display_that_is_not_16_bit_is_refused_with_minus_one) {
    pf::dd_desktop().bits = 32;
    testkit::answer_message(pf::IDOK);
    int code = 0;
    EXPECT_FALSE(enter(&code));
    EXPECT_EQ(code, -1);
    EXPECT_EQ(main_window, pf::kNoWindow);
    ASSERT_EQ(testkit::boxes().size(), 1u);
    EXPECT_EQ(testkit::boxes()[0].text, "이프로그램은 65536칼라모드 에서만 사용가능합니다.");
    EXPECT_EQ(testkit::boxes()[0].caption, "Message(string) for Programing");
    EXPECT_EQ(app_splash_window(), pf::kNoWindow);
}

class BuilderTest : public AppTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BuilderTest, builder_command_is_grayed_only_when_its_program_is_missing) {
    const bool present = GetParam();
    if (present) write_file(kBuilderName, "#!/bin/sh\n");
    ASSERT_TRUE(enter());
    const pf::Hmenu menu = pf::get_menu(main_window);
    EXPECT_EQ((pf::get_menu_state(menu, kCmdBuildExecutable, pf::MF_BYCOMMAND) & pf::MF_GRAYED) != 0, !present);
    EXPECT_NE(pf::get_menu_state(menu, kCmdMenuBoardSprite, pf::MF_BYCOMMAND) & pf::MF_GRAYED, 0);
}

INSTANTIATE_TEST_SUITE_P(Builder, BuilderTest, ::testing::Bool());

TEST_F(AppTest, main_strip_spans_the_screen_83_high_with_toolbar_1_shown_and_checked) {
    ASSERT_TRUE(enter());
    const pf::Rect r = pf::get_window_rect(main_window);
    EXPECT_EQ(r, (pf::Rect{0, 0, pf::screen_size().x, 83}));
    EXPECT_EQ(pf::get_window_text(main_window), "Quorvane    Ver 1.2");
    const pf::Hmenu menu = pf::get_menu(main_window);
    EXPECT_NE(pf::get_menu_state(menu, kCmdToolbar1, pf::MF_BYCOMMAND) & pf::MF_CHECKED, 0);
    EXPECT_TRUE(pf::is_window_visible(toolbar_with(kBtnField)));
    EXPECT_FALSE(pf::is_window_visible(toolbar_with(kBtnSound)));
    EXPECT_FALSE(pf::is_window_visible(toolbar_with(kBtnSpriteTool)));
    EXPECT_NE(app_splash_window(), pf::kNoWindow);
}

TEST_F(AppTest, splash_goes_with_a_click) {
    ASSERT_TRUE(enter());
    const pf::Hwnd splash = app_splash_window();
    ASSERT_NE(splash, pf::kNoWindow);
    pf::send_message(splash, pf::WM_LBUTTONDOWN, 0, 0);
    EXPECT_FALSE(pf::is_window(splash));
    EXPECT_EQ(app_splash_window(), pf::kNoWindow);
}

}  // namespace
