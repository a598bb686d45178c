// On the sample project: a background composed and saved, and a battle of the hero
// against the villager on it, read back by the battle's own reader as the editors wrote.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/battle_sides.h"
#include "media/surf.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/wnd.h"
#include "shell/app_dispatch.h"
#include "storyedit/jbped.h"
#include "storyedit/jened.h"
#include "storyedit/story_install.h"
#include "tests/runtime/sample_fixture.h"
#include "tests/storyedit/story_fixture.h"

namespace {

class BattleSample : public storytest::SampleStoryTest {
protected:
    void SetUp() override {
        SampleStoryTest::SetUp();
        storyedit_install();
    }
    void TearDown() override {
        battle_file_free();
        battle_reset_sides();
        for (AppEditor e : {AppEditor::jened, AppEditor::jbped}) app_register_editor(e, AppEditorOps{});
        pbox_readers().picture[kPreviewJbp] = nullptr;
        SampleStoryTest::TearDown();
    }
    static void run(const char* caption, int command, const std::function<void(pf::Hwnd)>& body, int close_id) {
        bool ran = false;
        testkit::when_window(caption, [&](pf::Hwnd d) {
            ran = true;
            body(d);
            pf::act_click_id(d, close_id);
        });
        app_dispatch_command(pf::kNoWindow, command, 0);
        EXPECT_TRUE(ran);
    }
};

TEST_F(BattleSample, the_hero_against_the_villager_on_a_composed_background_reads_back_through_the_battle) {
    write_bmp("arena.bmp", 640, 480, [](int x, int) { return std::array<std::uint8_t, 3>{0, static_cast<std::uint8_t>(x & 0xFC), 0}; });
    run(kJbpedDialogCaption, kCmdBattleBack, [&](pf::Hwnd d) {
        testkit::answer_open(full("arena.bmp"));
        ASSERT_TRUE(pf::act_click_id(d, kJbpedLoadBmp));
        testkit::answer_save(full("battle/arena.jbp"));
        ASSERT_TRUE(pf::act_click_id(d, kJbpedSave));
    }, kJbpedOk);
    run(kJenedDialogCaption, kCmdBattleReg, [&](pf::Hwnd d) {
        testkit::answer_open(full("battle/arena.jbp"));
        ASSERT_TRUE(pf::act_click_id(d, kJenedBackPick));
        testkit::answer_open(full("npc/villager.chp"));
        ASSERT_TRUE(pf::act_click_id(d, kJenedLeftPick));
        testkit::answer_open(full("hero/hero.chp"));
        ASSERT_TRUE(pf::act_click_id(d, kJenedRightPick));
        testkit::answer_save(full("battle/duel.jen"));
        ASSERT_TRUE(pf::act_click_id(d, kJenedSave));
    }, kJenedCancel);
    battle_reset_sides();
    ASSERT_EQ(battle_read_jen("battle\\duel.jen"), 1);
    const BattleState& b = battle_state();
    EXPECT_EQ(b.enemies.name[0], "npc\\villager.chp");
    EXPECT_EQ(b.allies.name[0], "hero\\hero.chp");
    EXPECT_EQ(b.file.background_name, "battle\\arena.jbp");
    EXPECT_EQ(b.allies_from_party, 1);
    pf::DisplayRef dd = surf_create_dd(pf::kNoWindow);
    ASSERT_EQ(battle_load_background(dd.get()), 1);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(b.file.enemy_points[static_cast<std::size_t>(i)].x, 145 + 10 * i);
        EXPECT_EQ(b.file.ally_points[static_cast<std::size_t>(i)].y, 465 - 15 * i);
    }
}

}  // namespace
