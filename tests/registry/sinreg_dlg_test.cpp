#include "registry/sinreg_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/registry/registry_fixture.h"

namespace {

using regtest::i32;
using regtest::str;

constexpr const char* kCaption = "캐릭터 능력등록";
constexpr const char* kPickerCaption = "캐릭터 기능 타입선택";
constexpr const char* kCode = "quenbarTOLVE4063";

class SinregDlgTest : public regtest::RegistryTest {
protected:
    void with_registry(const std::function<void(pf::Hwnd)>& during) {
        with_dialog(kCaption, [] { sinreg_open(pf::kNoWindow); }, during);
    }
    static void unlock(pf::Hwnd dlg) { type(dlg, kSinregCodeEdit, kCode); }
    // n abilities "a0".."a{n-1}", ability i of stat type i % 12.
    void write_abilities(int n) {
        std::vector<AbilityDef> rows;
        for (int i = 0; i < n; ++i) rows.push_back({"a" + std::to_string(i), i % 12});
        ASSERT_TRUE(sinreg_save(rows));
    }
};

TEST_F(SinregDlgTest, opened_on_a_missing_file_shows_empty_locked_rows_and_writes_count_0) {
    with_registry([](pf::Hwnd dlg) {
        EXPECT_EQ(sinreg_get_hwnd(), dlg);
        for (int k = 0; k < kSinregRows; ++k) {
            EXPECT_EQ(text(dlg, sinreg_row_number_id(k)), std::to_string(k + 1));
            EXPECT_EQ(text(dlg, sinreg_row_name_id(k)), "");
            EXPECT_EQ(text(dlg, sinreg_row_type_id(k)), "NON");
            EXPECT_FALSE(enabled(dlg, sinreg_row_name_id(k)));
            EXPECT_FALSE(enabled(dlg, sinreg_row_type_id(k)));
        }
        EXPECT_FALSE(enabled(dlg, kSinregScrollBar));
        sinreg_open(pf::kNoWindow);  // a second copy is refused while it is open
    });
    EXPECT_EQ(sinreg_get_hwnd(), pf::kNoWindow);
    EXPECT_EQ(get("charsin.sin"), i32(0));
}

TEST_F(SinregDlgTest, a_partial_code_leaves_the_registry_locked_and_the_last_letter_unlocks_it) {
    with_registry([](pf::Hwnd dlg) {
        const std::string code = kCode;
        type(dlg, kSinregCodeEdit, code.substr(0, code.size() - 1));
        EXPECT_FALSE(enabled(dlg, sinreg_row_name_id(0)));
        EXPECT_FALSE(enabled(dlg, kSinregScrollBar));
        type(dlg, kSinregCodeEdit, "QUENBARtolve4063");  // letters compared with case
        EXPECT_FALSE(enabled(dlg, sinreg_row_name_id(0)));
        type(dlg, kSinregCodeEdit, code.substr(0, code.size() - 1));
        EXPECT_TRUE(pf::act_type(item(dlg, kSinregCodeEdit), code.substr(code.size() - 1)));
        for (int k = 0; k < kSinregRows; ++k) {
            EXPECT_TRUE(enabled(dlg, sinreg_row_number_id(k)));
            EXPECT_TRUE(enabled(dlg, sinreg_row_name_id(k)));
            EXPECT_TRUE(enabled(dlg, sinreg_row_type_id(k)));
        }
        EXPECT_TRUE(enabled(dlg, kSinregScrollBar));
        type(dlg, kSinregCodeEdit, "x");  // nothing locks it again
        EXPECT_TRUE(enabled(dlg, sinreg_row_name_id(0)));
    });
}

TEST_F(SinregDlgTest, the_code_is_a_setting) {
    registry_settings().ability_code = "other";
    with_registry([](pf::Hwnd dlg) {
        unlock(dlg);
        EXPECT_FALSE(enabled(dlg, sinreg_row_name_id(0)));
        type(dlg, kSinregCodeEdit, "other");
        EXPECT_TRUE(enabled(dlg, sinreg_row_name_id(0)));
    });
}

TEST_F(SinregDlgTest, the_code_comes_from_the_settings_file_in_the_users_configuration_folder) {
    const std::string builtin = RegistrySettings{}.ability_code;
    const auto config = project() / "config";
    std::filesystem::create_directories(config / "quorvane");
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    struct Case {
        const char* what;
        const char* file;  // null: no file
        std::string code;
    };
    const Case cases[] = {
        {"no file", nullptr, builtin},
        {"a set code", "# the ability registry\nability_code=sesame\n", "sesame"},
        {"a code with a CRLF", "ability_code=open2\r\nskill_magic_code=x\r\n", "open2"},
        {"an empty code", "ability_code=\n", builtin},
        {"other keys only", "skill_magic_code=y\n", builtin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(config / "quorvane" / kRegistrySettingsFile);
        if (c.file) std::ofstream(config / "quorvane" / kRegistrySettingsFile, std::ios::binary) << c.file;
        registry_settings() = RegistrySettings{};
        registry_settings_load();
        EXPECT_EQ(registry_settings().ability_code, c.code);
    }
    if (old) ::setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    registry_settings() = RegistrySettings{};
}

TEST_F(SinregDlgTest, scrolling_moves_the_page_within_1_to_41) {
    write_abilities(50);
    struct Step {
        int code, thumb, position;
    };
    const Step steps[] = {
        {pf::SB_LINEUP, 0, 1},         {pf::SB_LINEDOWN, 0, 2},      {pf::SB_PAGEDOWN, 0, 7},
        {pf::SB_THUMBTRACK, 30, 7},    {pf::SB_THUMBPOSITION, 30, 30}, {pf::SB_PAGEUP, 0, 25},
        {pf::SB_BOTTOM, 0, 41},        {pf::SB_LINEDOWN, 0, 41},     {pf::SB_PAGEDOWN, 0, 41},
        {pf::SB_ENDSCROLL, 0, 41},     {pf::SB_TOP, 0, 1},
    };
    with_registry([&](pf::Hwnd dlg) {
        unlock(dlg);
        for (const Step& s : steps) {
            pf::act_scroll(item(dlg, kSinregScrollBar), s.code, s.thumb);
            EXPECT_EQ(pf::get_scroll_pos(item(dlg, kSinregScrollBar), pf::SB_CTL), s.position) << s.code;
            EXPECT_EQ(text(dlg, sinreg_row_number_id(0)), std::to_string(s.position)) << s.code;
            EXPECT_EQ(text(dlg, sinreg_row_name_id(0)), "a" + std::to_string(s.position - 1)) << s.code;
        }
        pf::act_scroll(item(dlg, kSinregScrollBar), pf::SB_BOTTOM, 0);
        EXPECT_EQ(text(dlg, sinreg_row_number_id(9)), "50");
        EXPECT_EQ(text(dlg, sinreg_row_name_id(9)), "a49");
        EXPECT_EQ(text(dlg, sinreg_row_type_id(9)), STAT_TYPE_NAMES[49 % 12]);
    });
}

TEST_F(SinregDlgTest, names_typed_before_scrolling_are_kept) {
    with_registry([](pf::Hwnd dlg) {
        unlock(dlg);
        type(dlg, sinreg_row_name_id(2), "민첩");
        pf::act_scroll(item(dlg, kSinregScrollBar), pf::SB_PAGEDOWN, 0);
        pf::act_scroll(item(dlg, kSinregScrollBar), pf::SB_TOP, 0);
        EXPECT_EQ(text(dlg, sinreg_row_name_id(2)), "민첩");
    });
    EXPECT_EQ(get("charsin.sin"), i32(1) + str("민첩") + i32(-1));
    EXPECT_EQ(sinreg_find("민첩"), 0);  // the run-time list is read again on closing
}

TEST_F(SinregDlgTest, emptying_ability_3_moves_the_later_abilities_down_with_their_types) {
    write_abilities(6);
    with_registry([](pf::Hwnd dlg) {
        unlock(dlg);
        type(dlg, sinreg_row_name_id(3), "");
    });
    std::vector<AbilityDef> rows;
    ASSERT_EQ(sinreg_read_file(&rows), RegRead::ok);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2], (AbilityDef{"a2", 2}));
    EXPECT_EQ(rows[3], (AbilityDef{"a4", 4}));
    EXPECT_EQ(sinreg_find("a4"), 3);
}

TEST_F(SinregDlgTest, a_stat_type_button_takes_the_type_picked_and_keeps_it_when_none_is) {
    write_abilities(1);
    with_registry([](pf::Hwnd dlg) {
        unlock(dlg);
        testkit::when_window(kPickerCaption, [](pf::Hwnd picker) {
            EXPECT_EQ(text(picker, sinreg_pick_text_id(11)), "ACTIVE POINT");
            click(picker, sinreg_pick_number_id(2));
        });
        click(dlg, sinreg_row_type_id(0));
        EXPECT_EQ(text(dlg, sinreg_row_type_id(0)), "기(氣)");
        testkit::when_window(kPickerCaption, [](pf::Hwnd picker) { pf::send_message(picker, pf::WM_CLOSE, 0, 0); });
        click(dlg, sinreg_row_type_id(0));
        EXPECT_EQ(sinreg_get_picked_stat_type(), -1);
        EXPECT_EQ(text(dlg, sinreg_row_type_id(0)), "기(氣)");
    });
    std::vector<AbilityDef> rows;
    sinreg_read_file(&rows);
    EXPECT_EQ(rows.at(0), (AbilityDef{"a0", 2}));
}

TEST_F(SinregDlgTest, name_edits_hold_no_more_than_a_picked_name_can) {
    with_registry([](pf::Hwnd dlg) {
        unlock(dlg);
        type(dlg, sinreg_row_name_id(0), std::string(120, 'n'));
        EXPECT_EQ(text(dlg, sinreg_row_name_id(0)).size(), 99u);
    });
}

TEST_F(SinregDlgTest, keeps_a_file_whose_read_was_refused) {
    const std::string corrupt = i32(2) + str("a") + i32(0) + i32(7);
    put("charsin.sin", corrupt);
    testkit::answer_message(pf::IDOK);
    with_registry([](pf::Hwnd dlg) { unlock(dlg); });
    EXPECT_EQ(get("charsin.sin"), corrupt);
    ASSERT_EQ(shown().size(), 1u);
}

// ---- the ability picker -------------------------------------------------------------------------

TEST_F(SinregDlgTest, the_ability_picker_offers_the_first_twelve_and_gives_name_and_type) {
    write_abilities(14);
    sinreg_load();
    struct Case {
        int line;  // -1: closed by its close box
        const char* name;
        int type;
    };
    for (const Case& c : {Case{0, "a0", 0}, Case{11, "a11", 11}, Case{-1, nullptr, -1}}) {
        testkit::when_window(kPickerCaption, [&](pf::Hwnd picker) {
            EXPECT_EQ(text(picker, sinreg_pick_text_id(11)), "a11");
            EXPECT_FALSE(enabled(picker, sinreg_pick_text_id(0)));
            if (c.line >= 0) click(picker, sinreg_pick_number_id(c.line));
            else pf::send_message(picker, pf::WM_CLOSE, 0, 0);
        });
        sinreg_pick_ability(pf::kNoWindow);
        if (c.name) EXPECT_STREQ(sinreg_get_picked_ability(), c.name);
        else EXPECT_EQ(sinreg_get_picked_ability(), nullptr);
        EXPECT_EQ(sinreg_picked_ability_type, c.type);
    }
}

TEST_F(SinregDlgTest, the_ability_picker_ignores_empty_lines_and_refuses_names_it_could_not_find_again) {
    ASSERT_TRUE(sinreg_save({{"a", 1}, {std::string(120, 'L'), 3}}));
    sinreg_load();
    testkit::when_window(kPickerCaption, [](pf::Hwnd picker) {
        click(picker, sinreg_pick_number_id(5));  // no ability there: stays open
        click(picker, sinreg_pick_number_id(1));  // too long to pick: a beep, stays open
        EXPECT_TRUE(pf::is_window(picker));
        pf::send_message(picker, pf::WM_CLOSE, 0, 0);
    });
    sinreg_pick_ability(pf::kNoWindow);
    EXPECT_EQ(sinreg_get_picked_ability(), nullptr);
    EXPECT_EQ(sinreg_picked_ability_type, -1);
}

}  // namespace
