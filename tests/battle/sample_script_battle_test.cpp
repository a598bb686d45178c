// The sample project played whole: the hero walks into the first field's script area, whose
// script fights the slime chief; the hero attacks through the turn screen and the enemy
// box until the chief falls, the chief fights back, the victory box is confirmed, and the
// play goes on with the herb, the gold and the hero's next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "battle/battle_command.h"
#include "battle/battle_hooks.h"
#include "battle/battle_loop.h"
#include "battle/battle_sides.h"
#include "battle/skill.h"
#include "battle/skill_weapons.h"
#include "gameui/gmes.h"
#include "gameui/gscreen.h"
#include "media/mouse.h"
#include "platform/dinput.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/fchar_battle.h"
#include "runtime/fchar_bitem.h"
#include "runtime/fchar_level.h"
#include "runtime/field.h"
#include "runtime/game.h"
#include "runtime/game_motion.h"
#include "runtime/inv.h"
#include "runtime/jobreg.h"
#include "runtime/mabep.h"
#include "runtime/mad.h"
#include "runtime/party_gold.h"
#include "runtime/sinreg.h"
#include "tests/battle/battle_fixture.h"
#include "tests/testkit/sample_play.h"

#ifdef QV_MAKE_SAMPLE_PROGRAM

namespace {

constexpr pf::Point kIntoTheArea{512, 392};  // the middle of the script area, map pixels
constexpr int kKeyEnter = 28;
constexpr int kKeyF1 = 59;

struct ScriptedPlay {
    using BattleRun = std::int32_t (*)(pf::DdDisplay*, pf::DdSurface*, pf::DdSurface*);
    BattleRun real_battle_run = nullptr;
    int battles = 0, result = -99, frames_after = -1;
    int hero = -1, level_before = -1, level_after = -1;
    std::int32_t gold_before = -1, gold_after = -1, hp_before = -1, hp_lowest = 1 << 30;
    int herbs_before = -1, herbs_after = -1;
    std::int32_t chief_hp_start = -1, chief_hp_end = -1, chief_damage_shown = 0;
    int commands = 0, enemy_picks = 0, victory_confirms = 0, victory_lines = 0;
    int click_step = -1, enter_down = 0;
    int clicked = -1;  // the battle frame of a command click that has not opened the enemy box yet
    int hero_knows_recovery = -1, chief_knows_stone = -1, chief_has_herb = -1, chief_skill_named = -1;
    int chief_can_throw = -1;
    std::string field_after;
} play;

// What the sample's hero and chief bring into the battle.
void note_knowledge(const BattleState& b) {
    const int hero = b.allies.instance[0], chief = b.enemies.instance[0];
    play.hero_knows_recovery = fchar_has_magic(hero, "리커버리");
    play.chief_knows_stone = fchar_has_magic(chief, "스톤");
    play.chief_has_herb = fchar_has_battle_item(chief);
    play.chief_skill_named = 0;
    for (const std::string& s : b.enemy_units[0].skill) play.chief_skill_named |= s == "비도" ? 1 : 0;
    play.chief_can_throw = fchar_can_use_skill(chief, "비도");  // through the blade it wears
}

int herbs() { return std::max(0, inv_count_by_name("약초")); }

// One left click on two battle frames: pressed, then released. The mouse is read here, on
// the battle's own thread, so each half is queued on its frame whenever the mouse thread
// gets to run.
void click_on(pf::Point at, int step) {
    if (step == 0) {
        mouse_set_pos(at);
        pf::input_mouse_button(0, true);
    } else {
        pf::input_mouse_button(0, false);
    }
    mouse_poll(nullptr);
}

// A key pressed on one frame and let go on the next; true on the press.
bool tap(int key) {
    pf::input_key(static_cast<std::uint8_t>(key), !play.enter_down);
    play.enter_down = !play.enter_down;
    return play.enter_down;
}

void battle_frame(int frame) {
    const BattleState& b = battle_state();
    const BattleLoop& l = battle_loop();
    if (play.chief_hp_start < 0) {
        play.chief_hp_start = fchar_get_hp(b.enemies.instance[0]);
        note_knowledge(b);
    }
    play.hp_lowest = std::min(play.hp_lowest, fchar_get_hp(b.allies.instance[0]));
    play.chief_damage_shown = std::max(play.chief_damage_shown, b.enemies.damage[0]);
    if (frame > 6000) {  // a stuck battle ends on F1 and fails the checks below
        pf::input_key(kKeyF1, true);
        return;
    }
    if (play.click_step >= 0) {
        click_on(battle_turn_screen()->gscreen_widget_centre(pf::kNoWindow, "TURN_COMMAND"), play.click_step);
        play.click_step = play.click_step == 0 ? 1 : -1;
        return;
    }
    if (l.result == kBattleWon) {
        if (std::string(gmes_get_line(0) ? gmes_get_line(0) : "") == "아군 캐릭터현상태") ++play.victory_lines;
        if (tap(kKeyEnter)) ++play.victory_confirms;
        return;
    }
    if (battle_pick_is_open(kPickEnemies)) {
        play.clicked = -1;
        if (tap(kKeyEnter)) ++play.enemy_picks;
        return;
    }
    // One click a turn: the next waits until this one opened the enemy box.
    if (!l.command_pending) play.clicked = -1;
    if (l.command_pending && play.clicked < 0 && battle_turn_screen()) {
        play.clicked = frame;
        ++play.commands;
        play.click_step = 0;
    }
}

std::int32_t watched_battle_run(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* back) {
    ++play.battles;
    play.result = play.real_battle_run(dd, primary, back);
    play.chief_hp_end = fchar_get_hp(battle_state().enemies.instance[0]);
    play.frames_after = 0;
    return play.result;
}

void game_frame(int frame) {
    if (frame == 1) {
        play.hero = field_get_player();
        play.level_before = fchar_get_level(play.hero);
        play.gold_before = party_gold_get();
        play.hp_before = fchar_get_hp(play.hero);
        play.herbs_before = herbs();
        mouse_set_pos({kIntoTheArea.x - game_camera().view_x, kIntoTheArea.y - game_camera().view_y});
        mouse_queue_push(MOUSE_LEFT_DOWN);
    } else if (frame == 3) {
        mouse_queue_push(MOUSE_LEFT_UP);
    }
    if (play.frames_after >= 0 && ++play.frames_after == 10) {
        play.level_after = fchar_get_level(play.hero);
        play.gold_after = party_gold_get();
        play.herbs_after = herbs();
        play.field_after = field_model.path;
        game_request_quit();
    }
    if (frame > 3000) game_request_quit();
}

class SampleScriptBattleTest : public testkit::SamplePlayTest {
protected:
    void SetUp() override {
        SamplePlayTest::SetUp();
        make_sample();
        battle_install_hooks();
        game_motion_install();
        play = ScriptedPlay{};
        play.real_battle_run = game_hooks().battle_run;
        ASSERT_NE(play.real_battle_run, nullptr);
        game_hooks().battle_run = watched_battle_run;
        game_hooks().after_frame = game_frame;
        battle_loop_hooks().frame_drawn = battle_frame;
        std::srand(42);
    }
    void TearDown() override {
        battle_loop_hooks() = BattleLoopHooks{};
        battletest::reset_battle_skills();
        SamplePlayTest::TearDown();
    }
};

TEST_F(SampleScriptBattleTest, the_script_areas_battle_is_won_by_blows_and_gives_the_herb_the_gold_and_a_level) {
    ASSERT_EQ(mad_load("field1.mad"), 1);
    ASSERT_EQ(game_place_env_player(), 1);
    ASSERT_EQ(game_run_test_play(window), 1);

    ASSERT_EQ(play.battles, 1) << "the hero never reached the script area";
    EXPECT_EQ(play.result, kBattleWon);
    EXPECT_EQ(play.chief_hp_start, 3);
    EXPECT_EQ(play.hero_knows_recovery, 1);
    EXPECT_EQ(play.chief_knows_stone, 1);
    EXPECT_EQ(play.chief_has_herb, 1);
    EXPECT_EQ(play.chief_skill_named, 1);
    EXPECT_EQ(play.chief_can_throw, 1) << "an enemy that knows a skill and wears its weapon may draw it";
    EXPECT_EQ(play.chief_hp_end, 0);
    EXPECT_GE(play.commands, 3);  // three blows at least, each through the turn screen
    EXPECT_GE(play.enemy_picks, 3);
    EXPECT_EQ(play.enemy_picks, play.commands) << "a click on the turn screen did not open the enemy box";
    EXPECT_GT(play.chief_damage_shown, 0);
    EXPECT_LT(play.hp_lowest, play.hp_before) << "the chief never fought back";
    EXPECT_GT(play.victory_lines, 0);
    EXPECT_GE(play.victory_confirms, 1);
    // The play went on after the battle, on the same field.
    EXPECT_EQ(play.field_after, "field1.mad");
    EXPECT_EQ(play.herbs_after, play.herbs_before + 1);
    EXPECT_EQ(play.gold_after, play.gold_before + 50);
    EXPECT_EQ(play.level_after, play.level_before + 1);
}

}  // namespace

#endif
