// The maximum stats, starting items and weapon kind dialogs, and the registry's place in
// the shell.
#include <gtest/gtest.h>

#include "registry/baseitem_dlg.h"
#include "registry/maxval_dlg.h"
#include "registry/mugi_dlg.h"
#include "runtime/baseitem.h"
#include "runtime/maxval.h"
#include "runtime/mugi.h"
#include "shell/app_hooks.h"
#include "tests/registry/registry_fixture.h"

namespace {

using regtest::i32;
using regtest::str;

class SmallRegistriesTest : public regtest::RegistryTest {};

// ---- maximum stats ---------------------------------------------------------------------------

TEST_F(SmallRegistriesTest, maximum_stats_are_clamped_and_stored_ability_value_first) {
    struct Case {
        const char *level, *stat;
        std::int32_t stored_level, stored_stat;
    };
    const Case cases[] = {
        {"5", "50", 10, 100},   {"", "", 10, 100},         {"150", "12000", 99, 12000},
        {"60", "abc", 60, 100}, {"-3", "-70", 10, 100},    {"99", "9999", 99, 9999},
    };
    for (const Case& c : cases) {
        with_dialog("캐릭터 능력치 최대값", [] { maxval_open(pf::kNoWindow); }, [&](pf::Hwnd dlg) {
            type(dlg, kMaxvalLevelEdit, c.level);
            type(dlg, kMaxvalStatEdit, c.stat);
            click(dlg, kMaxvalOkButton);
        });
        EXPECT_EQ(get("maxval.dat"), i32(c.stored_stat) + i32(c.stored_level)) << c.level << " " << c.stat;
    }
}

TEST_F(SmallRegistriesTest, maximum_stats_show_the_defaults_without_a_file) {
    with_dialog("캐릭터 능력치 최대값", [] { maxval_open(pf::kNoWindow); }, [](pf::Hwnd dlg) {
        EXPECT_EQ(maxval_get_hwnd(), dlg);
        EXPECT_EQ(text(dlg, kMaxvalLevelEdit), "50");
        EXPECT_EQ(text(dlg, kMaxvalStatEdit), "9999");
    });
    EXPECT_EQ(get("maxval.dat"), i32(9999) + i32(50));
    EXPECT_EQ(maxval_get_hwnd(), pf::kNoWindow);
}

TEST_F(SmallRegistriesTest, maximum_stats_keep_a_file_whose_read_was_refused) {
    put("maxval.dat", i32(7));
    testkit::answer_message(pf::IDOK);
    testkit::answer_message(pf::IDOK);
    with_dialog("캐릭터 능력치 최대값", [] { maxval_open(pf::kNoWindow); }, [](pf::Hwnd) {});
    EXPECT_EQ(get("maxval.dat"), i32(7));
    EXPECT_EQ(shown().size(), 2u);
}

// ---- starting items ------------------------------------------------------------------------------

class BaseitemDlgTest : public regtest::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        pf::file_create_folder("item");
        put("item\\Sword.ITM", "ITEM1.1");
        put("item\\Shield.ITM", "ITEM1.1");
    }
    void with_items(const std::function<void(pf::Hwnd)>& during) {
        with_dialog("기본적으로 가지고 시작하는 ITEM", [] { baseitem_open(pf::kNoWindow); }, during);
    }
    std::string full(const std::string& name) const { return (project() / "item" / name).string(); }
};

TEST_F(BaseitemDlgTest, picked_items_are_kept_relative_and_saved) {
    with_items([&](pf::Hwnd dlg) {
        testkit::answer_open(full("Sword.ITM"));
        click(dlg, kBaseitemAddButton);
        testkit::answer_open(full("Shield.ITM"));
        click(dlg, kBaseitemAddButton);
        testkit::answer_file_cancel();
        click(dlg, kBaseitemAddButton);
        EXPECT_EQ(entries(dlg, kBaseitemList), (std::vector<std::string>{"item\\Sword.ITM", "item\\Shield.ITM"}));
        testkit::answer_message(pf::IDOK);
        click(dlg, kBaseitemSaveButton);
    });
    EXPECT_EQ(get("baseitem.dat"), i32(2) + str("item\\Sword.ITM") + str("item\\Shield.ITM"));
    EXPECT_EQ(shown(), std::vector<std::string>{"기본 아이템을 저장하였읍니다."});
}

TEST_F(BaseitemDlgTest, an_item_listed_already_is_added_again_only_when_confirmed) {
    ASSERT_TRUE(baseitem_save({"item\\sword.itm"}));
    with_items([&](pf::Hwnd dlg) {
        for (int answer : {pf::IDNO, pf::IDYES}) {
            testkit::answer_open(full("Sword.ITM"));
            testkit::answer_message(answer);
            click(dlg, kBaseitemAddButton);
        }
        EXPECT_EQ(entries(dlg, kBaseitemList), (std::vector<std::string>{"item\\sword.itm", "item\\Sword.ITM"}));
        testkit::answer_message(pf::IDNO);  // closing: do not save
    });
    EXPECT_EQ(shown(), (std::vector<std::string>{"이미존재합니다. 그래도 등록할까요?", "이미존재합니다. 그래도 등록할까요?",
                                                 "바뀐 내용을 저장하지 않았읍니다. 저장할까요?"}));
    EXPECT_EQ(testkit::boxes()[first_box_ + 1].caption, "기본아이템등록");
}

TEST_F(BaseitemDlgTest, an_item_outside_the_project_is_not_added) {
    testkit::TempFolder outside;
    const std::string path = outside.write("far.itm", "ITEM1.1").string();
    with_items([&](pf::Hwnd dlg) {
        testkit::answer_open(path);
        click(dlg, kBaseitemAddButton);
        EXPECT_TRUE(entries(dlg, kBaseitemList).empty());
    });
    EXPECT_TRUE(shown().empty());
}

TEST_F(BaseitemDlgTest, reset_without_saving_leaves_the_file_unchanged) {
    ASSERT_TRUE(baseitem_save({"item\\Sword.ITM", "item\\Shield.ITM"}));
    const std::string before = get("baseitem.dat");
    with_items([](pf::Hwnd dlg) {
        testkit::answer_message(pf::IDNO);
        click(dlg, kBaseitemResetButton);  // refused: the list stays
        EXPECT_EQ(entries(dlg, kBaseitemList).size(), 2u);
        testkit::answer_message(pf::IDYES);
        click(dlg, kBaseitemResetButton);
        EXPECT_TRUE(entries(dlg, kBaseitemList).empty());
        testkit::answer_message(pf::IDNO);  // closing asks first: no
        click(dlg, kBaseitemOkButton);
    });
    EXPECT_EQ(get("baseitem.dat"), before);
    EXPECT_EQ(shown(), (std::vector<std::string>{"모든아이템을 지울까요?", "모든아이템을 지울까요?",
                                                 "바뀐 내용을 저장하지 않았읍니다. 저장할까요?"}));
}

TEST_F(BaseitemDlgTest, closing_with_changes_saves_them_when_asked_to) {
    ASSERT_TRUE(baseitem_save({"a.itm", "b.itm", "c.itm"}));
    with_items([](pf::Hwnd dlg) {
        pf::act_pick(item(dlg, kBaseitemList), 1);
        click(dlg, kBaseitemDeleteButton);
        EXPECT_EQ(pf::send_message(item(dlg, kBaseitemList), pf::CB_GETCURSEL, 0, 0), 1);  // c took its place
        click(dlg, kBaseitemDeleteButton);
        EXPECT_EQ(pf::send_message(item(dlg, kBaseitemList), pf::CB_GETCURSEL, 0, 0), -1);  // none after the last
        click(dlg, kBaseitemDeleteButton);  // nothing selected: nothing happens
        testkit::answer_message(pf::IDYES);
        testkit::answer_message(pf::IDOK);
    });
    EXPECT_EQ(get("baseitem.dat"), i32(1) + str("a.itm"));
}

// ---- weapon kinds ----------------------------------------------------------------------------------

TEST_F(SmallRegistriesTest, weapon_kinds_without_a_file_are_the_ten_defaults_and_closing_asks_nothing) {
    with_dialog("무기종류등록", [] { mugi_open(pf::kNoWindow); }, [](pf::Hwnd dlg) {
        EXPECT_EQ(entries(dlg, kMugiList), mugi_default_list());
        EXPECT_TRUE(enabled(dlg, kMugiList));
    });
    EXPECT_EQ(get("mugi.dat"), "<missing>");
    EXPECT_TRUE(shown().empty());
}

TEST_F(SmallRegistriesTest, weapon_kinds_are_edited_and_written) {
    with_dialog("무기종류등록", [] { mugi_open(pf::kNoWindow); }, [](pf::Hwnd dlg) {
        click(dlg, kMugiDeleteButton);  // the first, "검(劍)"
        type(dlg, kMugiNameEdit, "Whip");
        click(dlg, kMugiAddButton);
        type(dlg, kMugiNameEdit, "도");  // the beginning of "도(刀)"
        testkit::answer_message(pf::IDOK);
        click(dlg, kMugiAddButton);
        testkit::answer_message(pf::IDOK);
        click(dlg, kMugiSaveButton);
    });
    std::vector<std::string> expected = mugi_default_list();
    expected.erase(expected.begin());
    expected.push_back("Whip");
    EXPECT_EQ(get("mugi.dat"), mugi_file_bytes(expected));
    EXPECT_EQ(shown(), (std::vector<std::string>{"같은 이름이 존재합니다.", "Save OK!"}));
    with_dialog("무기종류등록", [] { mugi_open(pf::kNoWindow); }, [&](pf::Hwnd dlg) {
        EXPECT_EQ(entries(dlg, kMugiList), expected);
        click(dlg, kMugiResetButton);
        EXPECT_EQ(entries(dlg, kMugiList), mugi_default_list());
        testkit::answer_message(pf::IDNO);
    });
    EXPECT_EQ(get("mugi.dat"), mugi_file_bytes(expected));
}

TEST_F(SmallRegistriesTest, the_weapon_kind_picker_gives_the_selected_kind) {
    ASSERT_TRUE(mugi_save({"Bow", "Whip"}));
    testkit::when_window("무기종류등록", [](pf::Hwnd picker) {
        pf::act_pick(item(picker, kMugiList), 1);
        click(picker, kMugiPickButton);
    });
    mugi_pick_kind(pf::kNoWindow);
    EXPECT_STREQ(mugi_get_picked_kind(), "Whip");
    testkit::when_window("무기종류등록", [](pf::Hwnd picker) { click(picker, kMugiOkButton); });
    mugi_pick_kind(pf::kNoWindow);
    EXPECT_EQ(mugi_get_picked_kind(), nullptr);
}

// ---- the shell's entries -------------------------------------------------------------------------------

TEST_F(SmallRegistriesTest, installing_fills_the_five_entries_and_the_ability_hooks) {
    registry_install();
    for (AppEditor e : {AppEditor::sinreg, AppEditor::maxval, AppEditor::baseitem, AppEditor::mugi, AppEditor::jobreg}) {
        const AppEditorOps& ops = app_editor_ops(e);
        EXPECT_TRUE(ops.open && ops.window && ops.close) << static_cast<int>(e);
    }
    ASSERT_TRUE(sinreg_save({{"체력", 0}}));
    app_hooks().sinreg_clear();
    app_hooks().sinreg_load();
    EXPECT_EQ(sinreg_find("체력"), 0);
    app_register_editor(AppEditor::sinreg, {});
    app_hooks() = AppHooks{};
}

}  // namespace
