// The battle editor: its fields and buffers, the hidden rows 9 and 10 kept through a save,
// the .JEN it writes as the battle's reader takes it, and its refusals.
#include <gtest/gtest.h>

#include "battle/jen.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/app_dispatch.h"
#include "storyedit/jened.h"
#include "storyedit/story_install.h"
#include "tests/storyedit/story_fixture.h"

namespace {

class Jened : public storytest::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        jened_ed = BattleEditor{};
        storyedit_install();
        pf::file_create_folder("npc");
        pf::file_write_replace("npc\\hero.chp", "x");
        pf::file_write_replace("npc\\villager.chp", "x");
        pf::file_write_replace("potion.itm", "x");
    }
    void TearDown() override {
        app_register_editor(AppEditor::jened, AppEditorOps{});
        jened_ed = BattleEditor{};
        StoryTest::TearDown();
    }
    static void with_editor(const std::function<void(pf::Hwnd)>& body) {
        bool ran = false;
        testkit::when_window(kJenedDialogCaption, [&](pf::Hwnd d) {
            ran = true;
            body(d);
            if (jened_get_hwnd()) pf::act_click_id(d, kJenedCancel);
        });
        app_dispatch_command(pf::kNoWindow, kCmdBattleReg, 0);
        EXPECT_TRUE(ran);
        EXPECT_EQ(jened_get_hwnd(), pf::kNoWindow);
    }
    static void pick(pf::Hwnd d, int id, const std::string& rel) {
        testkit::answer_open(full(rel));
        ASSERT_TRUE(pf::act_click_id(d, id));
    }
};

TEST_F(Jened, a_battle_of_the_hero_against_the_villager_reads_back_through_the_battles_reader) {
    with_editor([&](pf::Hwnd d) {
        EXPECT_EQ(pf::is_dlg_button_checked(d, kJenedWholeParty), pf::BST_CHECKED);  // a new battle's
        pick(d, kJenedLeftPick, "npc/villager.chp");
        pick(d, kJenedRightPick + 1, "npc/hero.chp");
        pick(d, kJenedEndPick, "npc/villager.chp");
        pick(d, kJenedItemPick + 7, "potion.itm");
        EXPECT_EQ(pf::get_dlg_item_text(d, kJenedLeftField), "npc\\villager.chp");
        pf::set_dlg_item_text(d, kJenedEndPercent, "30");
        pf::set_dlg_item_text(d, kJenedGold, "-25");
        ASSERT_TRUE(pf::act_click_id(d, kJenedWholeParty));
        EXPECT_EQ(pf::is_dlg_button_checked(d, kJenedWholeParty), pf::BST_UNCHECKED);
        pick(d, kJenedLeftPick + 2, "npc/hero.chp");
        ASSERT_TRUE(pf::act_click_id(d, kJenedLeftClear + 2));
        EXPECT_EQ(pf::get_dlg_item_text(d, kJenedLeftField + 2), "");
        testkit::answer_save(full("fight.jen"));
        ASSERT_TRUE(pf::act_click_id(d, kJenedSave));
    });
    JenFile j;
    ASSERT_EQ(jen_read("fight.jen", &j), RegRead::ok);
    EXPECT_EQ(j.enemy[0], "npc\\villager.chp");
    EXPECT_EQ(j.ally[1], "npc\\hero.chp");
    EXPECT_EQ(j.enemy[2], "");
    EXPECT_EQ(j.hp_end_name, "npc\\villager.chp");
    EXPECT_EQ(j.hp_end_percent, 30);
    EXPECT_EQ(j.rewards[7], "potion.itm");
    EXPECT_EQ(j.allies_from_party, 0);
    EXPECT_EQ(j.gold, -25);
}

TEST_F(Jened, hidden_rows_nine_and_ten_survive_a_save_and_new_empties_them) {
    JenFile j;
    j.background = "bg.jbp";
    j.enemy[8] = "npc\\a.chp";
    j.ally[9] = "npc\\b.chp";
    j.rewards[9] = "c.itm";
    j.allies_from_party = 1;
    j.music = "m.wav";
    j.gold = 77;
    ASSERT_TRUE(jen_write("in.jen", j));
    with_editor([&](pf::Hwnd d) {
        testkit::answer_open(full("in.jen"));
        ASSERT_TRUE(pf::act_click_id(d, kJenedLoad));
        EXPECT_NE(pf::get_dlg_item_text(d, kJenedFileName).find("in.jen"), std::string::npos);
        EXPECT_EQ(pf::get_dlg_item_text(d, kJenedGold), "77");
        EXPECT_FALSE(pf::is_window_visible(pf::get_dlg_item(d, kJenedLeftField + 8)));
        testkit::answer_save(full("out.jen"));
        ASSERT_TRUE(pf::act_click_id(d, kJenedSave));
        testkit::answer_message(pf::IDYES);
        ASSERT_TRUE(pf::act_click_id(d, kJenedNew));
        EXPECT_EQ(pf::get_dlg_item_text(d, kJenedGold), "0");
        testkit::answer_save(full("new.jen"));
        ASSERT_TRUE(pf::act_click_id(d, kJenedSave));
    });
    EXPECT_EQ(pf::file_read_all("out.jen"), pf::file_read_all("in.jen"));
    JenFile fresh;
    fresh.allies_from_party = 1;
    EXPECT_EQ(pf::file_read_all("new.jen").value_or(""), jen_bytes(fresh));
}

TEST_F(Jened, texts_and_paths_over_ninety_nine_bytes_are_refused) {
    JenFile j;
    j.enemy[9] = std::string(100, 'n');
    ASSERT_TRUE(jen_write("long.jen", j));
    pf::file_write_replace("broken.jen", std::string(12, '\x7f'));
    const std::string deep = std::string(60, 'd') + "\\" + std::string(40, 'e') + ".chp";
    pf::file_create_folder(std::string(60, 'd'));
    pf::file_write_replace(deep, "x");
    with_editor([&](pf::Hwnd d) {
        pick(d, kJenedLeftPick, "npc/hero.chp");
        testkit::answer_open(full("long.jen"));
        testkit::answer_message(pf::IDOK);
        ASSERT_TRUE(pf::act_click_id(d, kJenedLoad));
        EXPECT_EQ(last_box_text(), "전투화일의 이름이 99바이트를 넘습니다.");
        testkit::answer_open(full("broken.jen"));
        testkit::answer_message(pf::IDOK);
        ASSERT_TRUE(pf::act_click_id(d, kJenedLoad));
        EXPECT_EQ(last_box_text(), "전투화일의 형식이 다릅니다.");
        EXPECT_EQ(jened_ed.battle.enemy[0], "npc\\hero.chp");  // the editor as it was
        EXPECT_EQ(pf::get_dlg_item_text(d, kJenedFileName), "");
        const std::size_t beeps = pf::beep_log().size();
        testkit::answer_open(full(std::string(60, 'd') + "/" + std::string(40, 'e') + ".chp"));
        ASSERT_TRUE(pf::act_click_id(d, kJenedLeftPick));
        EXPECT_EQ(pf::beep_log().size(), beeps + 1);
        EXPECT_EQ(jened_ed.battle.enemy[0], "npc\\hero.chp");
    });
}

}  // namespace
