// The field settings: the battle list dialog's rows and store, the size dialog's ratio,
// shrink question and cancel, the links' size checks, and the player package's kind.
#include "fieldedit/fsettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "runtime/mad.h"
#include "tests/fieldedit/fe_fixture.h"

namespace {

using fetest::FieldEditTest;

BattleNames stored;
int writes = 0;

class SettingsTest : public FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        fsettings_install();
        open();
        stored = {};
        writes = 0;
        fbattle_store().read = [](const char*, BattleNames& names) {
            names = stored;
            return 1;
        };
        fbattle_store().write = [](const char*, const BattleNames& names) {
            stored = names;
            ++writes;
            return 1;
        };
        fsize_choice() = SizeChoice{};
    }
    void TearDown() override {
        fbattle_store() = FbattleStore{};
        FieldEditTest::TearDown();
    }
    // A field file of a size, with one cell.
    void field_of(const char* name, int w, int h) {
        std::int32_t ow = 0, oh = 0;
        fsize_get(ow, oh);
        fsize_set(w, h);
        paint_cell(0, 0, fetest::kRed);
        ASSERT_EQ(mad_write(name), 1);
        fsize_set(ow, oh);
    }
    std::string chosen(const char* name) const { return testkit::system_path((project() / name).string()); }
};

TEST_F(SettingsTest, the_battle_list_dialog_fills_rows_from_its_scroll_position_and_stores_the_names) {
    field_set_path("here.mad");
    std::ofstream(project() / "a.jen") << "x";
    std::ofstream(project() / "b.jen") << "x";
    stored[12] = "old.jen";
    testkit::when_window(kBattleListTitle, [&](pf::Hwnd d) {
        testkit::answer_open(chosen("a.jen"));
        pf::act_click_id(d, kBattleFirstEdit + 3 * 2 + 1);  // row 3's "전투이름"
        testkit::answer_open(chosen("b.jen"));
        pf::act_click_id(d, kBattleFirstEdit + 3 * 6 + 1);  // row 7's
        EXPECT_EQ(pf::get_dlg_item_text(d, kBattleFirstEdit + 3 * 2), "a.jen");
        pf::act_scroll(pf::get_dlg_item(d, kBattleScroll), pf::SB_BOTTOM, 0);
        EXPECT_EQ(pf::get_dlg_item_int(d, kBattleFirstRow), 11);
        EXPECT_EQ(pf::get_dlg_item_text(d, kBattleFirstEdit + 3 * 2), "old.jen");  // slot 12 in row 3
        pf::act_click_id(d, kBattleFirstEdit + 3 * 2 + 2);                           // its "Clear"
        pf::act_click_id(d, kBattleSave);
    });
    pf::send_message(maded.window, pf::WM_COMMAND, kMadCmdBattles, 0);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(stored[2], "a.jen");
    EXPECT_EQ(stored[6], "b.jen");
    EXPECT_EQ(stored[12], "");
    // "취소" writes nothing.
    testkit::when_window(kBattleListTitle, [](pf::Hwnd d) { pf::act_click_id(d, kBattleCancel); });
    pf::send_message(maded.window, pf::WM_COMMAND, kMadCmdBattles, 0);
    EXPECT_EQ(writes, 1);
}

TEST_F(SettingsTest, the_size_keeps_four_to_three_asks_before_shrinking_and_a_cancel_refits_nothing) {
    SizeChoice c;
    c.set_width(120);
    EXPECT_EQ(c.height, 90);
    c.set_height(120);
    EXPECT_EQ(c.width, 120);  // 160 capped
    c.ratio = 0;
    c.set_width(50);
    EXPECT_EQ(c.height, 120);

    fsize_set(60, 40);
    maded_fit_size();
    maded_cell(5, 5)->used = 0;  // a refit would take it in again
    const int cells = maded_count_used_cells();
    testkit::when_window(kSizeTitle, [](pf::Hwnd d) { pf::act_click_id(d, kSizeCancel); });
    pf::send_message(maded.window, pf::WM_COMMAND, kMadCmdSize, 0);
    EXPECT_EQ(maded_count_used_cells(), cells);

    fsize_choice().ratio = 0;
    testkit::when_window(kSizeTitle, [](pf::Hwnd d) {
        EXPECT_EQ(pf::get_dlg_item_int(d, kSizeWidth), 60);
        for (int i = 0; i < 10; ++i) pf::act_scroll(pf::get_dlg_item(d, kSizeWidthBar), pf::SB_LINEUP, 0);
        EXPECT_EQ(pf::get_dlg_item_int(d, kSizeWidth), 50);
        testkit::answer_message(pf::IDNO);
        pf::act_click_id(d, kSizeApply);  // No: the dialog stays with 50
        EXPECT_TRUE(pf::is_window(d));
        EXPECT_EQ(pf::get_dlg_item_int(d, kSizeWidth), 50);
        testkit::answer_message(pf::IDYES);
        pf::act_click_id(d, kSizeApply);
    });
    pf::send_message(maded.window, pf::WM_COMMAND, kMadCmdSize, 0);
    EXPECT_TRUE(said(kShrinkQuestion));
    std::int32_t w = 0, h = 0;
    fsize_get(w, h);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(maded_count_used_cells(), 50 * 40);
}

TEST_F(SettingsTest, links_need_the_same_width_up_and_down_and_the_same_height_left_and_right) {
    field_of("wide.mad", 60, 30);  // this field is 40 x 30
    field_of("same.mad", 40, 50);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(flink_take(0, chosen("wide.mad").c_str()), 0);
    EXPECT_TRUE(said(kWidthDiffers));
    EXPECT_EQ(flink_take(2, chosen("wide.mad").c_str()), 1);  // heights match
    EXPECT_EQ(flink_take(1, chosen("same.mad").c_str()), 1);
    EXPECT_EQ(flink_check_all(), 1);
    field_model.links.right = "same.mad";  // 50 high
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(flink_check_all(), 0);
    EXPECT_TRUE(said(std::string("same.mad ") + kHeightDiffers));
    field_model.links.right = "gone.mad";
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(flink_check_all(), 0);
    EXPECT_TRUE(said("gone.mad(를)을 열수없읍니다."));
}

TEST_F(SettingsTest, the_player_package_must_be_a_party_character) {
    const std::string command = std::string("\"") + QV_MAKE_SAMPLE_PROGRAM + "\" \"" + project().string() + "\" >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    app_fill_start_folder();
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(maded_env_take_player(maded.window, chosen("npc/guard.chp").c_str()), 0);
    EXPECT_TRUE(said(kNotPartyCharacter));
    EXPECT_TRUE(field_model.env.player_package.empty());
    EXPECT_EQ(maded_env_take_player(maded.window, chosen("hero/hero.chp").c_str()), 1);
    EXPECT_EQ(field_model.env.player_package, "hero\\hero.chp");
    for (const CharType& t : chartype_table) EXPECT_EQ(t.used, 0);  // looked at, not kept
}

}  // namespace
