// The battle loop: the gauges and the queue at a fixed clock, the turn dispatch, the end
// test, the rewards, the HP end and the enemies' flight, on battles made in code.
#include <gtest/gtest.h>

#include "battle/battle_loop.h"
#include "battle/battle_pose.h"
#include "gameui/gmes.h"
#include "media/surf.h"
#include "runtime/fchar_ailment.h"
#include "runtime/gameenv.h"
#include "runtime/inv.h"
#include "runtime/item.h"
#include "runtime/party_gold.h"
#include "tests/battle/fight_fixture.h"
#include "tests/testkit/ui.h"

namespace {

using LoopTest = battletest::FightTest;

TEST_F(LoopTest, gauges_tick_every_20_ms_and_push_at_most_one_ally_and_one_enemy_allies_first) {
    fight(2, 1);
    battle_loop().gauge_clock = 1000;
    struct Case {
        std::uint32_t now;
        std::int32_t a0, a1, e0;
    } cases[] = {{1019, 0, 0, 0}, {1020, 1, 1, 1}, {1039, 1, 1, 1}, {1040, 2, 2, 2}};
    for (const Case& c : cases) {
        battle_gauge_tick(c.now);
        EXPECT_EQ(allies().gauge[0], c.a0) << c.now;
        EXPECT_EQ(allies().gauge[1], c.a1) << c.now;
        EXPECT_EQ(enemies().gauge[0], c.e0) << c.now;
    }
    EXPECT_TRUE(queued().empty());
    // Both allies and the enemy fill in one tick: the lower ally and the enemy enter.
    allies().gauge[0] = allies().gauge[1] = enemies().gauge[0] = 49;
    battle_gauge_tick(1060);
    EXPECT_EQ(queued(), (std::vector<std::pair<int, int>>{{1, 0}, {0, 0}}));
    EXPECT_EQ(allies().gauge[1], 49);  // the ally loop stopped at slot 0
    // A gauge length of 0 is pushed on the first tick.
    battle_queue_reset();
    allies().gauge_length[0] = allies().gauge[0] = 0;
    allies().gauge[1] = 0;
    enemies().gauge[0] = 0;
    battle_gauge_tick(1080);
    EXPECT_EQ(queued(), (std::vector<std::pair<int, int>>{{1, 0}}));
}

TEST_F(LoopTest, turns_of_the_poisoned_to_death_the_asleep_and_the_paralysed_are_lost) {
    fight(2, 1);
    // Poisoned to 0 by the tick on entry: dropped with gauge 0.
    *fchar_hp_ptr(ally(0)) = 3;
    fchar_set_poison_by_index(ally(0), 0, -5);
    allies().gauge[0] = 49;
    battle_loop().gauge_clock = 0;
    battle_gauge_tick(100);
    EXPECT_LE(fchar_get_hp(ally(0)), 0);
    battle_dispatch_turn();
    EXPECT_EQ(allies().gauge[0], 0);
    EXPECT_EQ(battle_queue_not_empty(), 0);
    EXPECT_EQ(battle_loop().command_pending, 0);
    // Asleep: one sleep turn less and 66 % kept at once, never the menu.
    fchar_set_sleep(ally(1), 2);
    allies().gauge[1] = 49;
    battle_gauge_tick(200);
    EXPECT_EQ(allies().gauge[1], 33);
    EXPECT_EQ(battle_queue_not_empty(), 0);
    EXPECT_EQ(battle_loop().command_pending, 0);
    EXPECT_EQ(fchar_is_asleep(ally(1)), 1);
    // A paralysed enemy at the head keeps 66 %; a living ally comes to the menu.
    fchar_set_paralysis(enemy(0));
    battle_queue_push(0, 0);
    enemies().gauge[0] = 50;
    battle_dispatch_turn();
    EXPECT_EQ(enemies().gauge[0], 33);
    fchar_wake(ally(1));
    battle_queue_push(1, 1);
    battle_dispatch_turn();
    EXPECT_EQ(battle_loop().command_pending, 1);
    EXPECT_EQ(battle_state().command_unit, 1);
    // Passing keeps 75 %.
    allies().gauge[1] = 50;
    battle_end_turn_pass();
    EXPECT_EQ(allies().gauge[1], 37);
}

TEST_F(LoopTest, an_asleep_enemy_loses_its_turns_and_wakes_as_an_ally_does_leaving_an_allys_entry_alone) {
    fight(1, 1);
    battle_loop().gauge_clock = 0;
    fchar_set_sleep(enemy(0), 2);
    for (int turn = 1; turn <= 2; ++turn) {
        SCOPED_TRACE(turn);
        enemies().gauge[0] = 49;
        allies().gauge[0] = turn == 2 ? 49 : 0;
        battle_gauge_tick(200 + 20 * turn);
        EXPECT_EQ(enemies().gauge[0], 33);
        EXPECT_EQ(fchar_is_asleep(enemy(0)), turn < 2 ? 1 : 0);
        if (turn == 2) {
            EXPECT_EQ(queued(), (std::vector<std::pair<int, int>>{{1, 0}}));
            EXPECT_EQ(allies().gauge[0], 50);
            battle_queue_reset();
        }
        EXPECT_EQ(battle_queue_not_empty(), 0);
    }
}

TEST_F(LoopTest, victory_gives_gold_and_experience_shared_by_every_ally_fallen_or_not) {
    fight(2, 1);
    battle_state().file.gold = 30;
    fchar_at(enemy(0))->ability[6] = 7;
    const std::int32_t exp0 = fchar_get_exp(ally(0)), exp1 = fchar_get_exp(ally(1));
    const std::int32_t gold = party_gold_get();
    *fchar_hp_ptr(ally(1)) = 0;
    *fchar_hp_ptr(enemy(0)) = 0;
    EXPECT_EQ(battle_check_end(), 1);
    EXPECT_EQ(battle_loop().result, kBattleWon);
    EXPECT_EQ(fchar_get_exp(ally(0)) - exp0, 3);
    EXPECT_EQ(fchar_get_exp(ally(1)) - exp1, 3);
    EXPECT_EQ(party_gold_get() - gold, 30);
    EXPECT_EQ(battle_current_pose(kSideEnemies, 0), kPoseDying);
    // The victory box lists the allies under its title; Enter confirms it.
    pf::SurfaceRef frame = surf_create_sysmem(dd.get(), 640, 480);
    battle_show_victory_status(frame.get());
    EXPECT_STREQ(gmes_get_line(0), "아군 캐릭터현상태");
    EXPECT_EQ(std::string(gmes_get_line(1)).rfind("[동료a] HP:", 0), 0u);
    EXPECT_EQ(battle_loop().end_confirmed, 0);
    battle_loop().key = 28;
    battle_show_victory_status(frame.get());
    EXPECT_EQ(battle_loop().end_confirmed, 1);
}

TEST_F(LoopTest, a_battle_whose_enemies_all_failed_to_bind_pays_no_gold_and_gives_no_items) {
    const std::string a = write_package("allya", "hero", "동료a");
    JenFile j = jen({"chars\\missing.chp", "chars\\typo.chp"}, {a});
    j.gold = 500;
    ItemRecord potion;
    item_record_init(potion);
    potion.name = "약";
    potion.picture_w = potion.picture_h = 1;
    const std::uint16_t pixel = 0x0841;
    ASSERT_TRUE(item_save("potion.itm", potion, std::span<const std::uint16_t>(&pixel, 1)));
    j.rewards[0] = "potion.itm";
    for (int box = 0; box < 4; ++box) testkit::answer_message(pf::IDOK);  // each missing package told twice
    ASSERT_EQ(setup(j), 1);
    ASSERT_EQ(enemies().count, 0);
    fchar_at(ally(0))->ability[kAbilityHp] = 100;
    const std::int32_t gold = party_gold_get();
    EXPECT_EQ(battle_check_end(), 1);
    EXPECT_EQ(battle_loop().result, kBattleWon);
    EXPECT_EQ(party_gold_get(), gold);
    EXPECT_EQ(inv_has_item("potion.itm"), 0);
}

TEST_F(LoopTest, defeat_waits_11000_ms_for_the_game_over_box_and_closes_the_pick_boxes) {
    fight(1, 1);
    battle_open_pick(kPickEnemies);
    battle_queue_push(1, 0);
    *fchar_hp_ptr(ally(0)) = 0;
    EXPECT_EQ(battle_check_end(), 1);
    EXPECT_EQ(battle_loop().result, kBattleLost);
    EXPECT_EQ(battle_pick_is_open(kPickEnemies), 0);
    EXPECT_EQ(battle_queue_not_empty(), 0);
    const std::uint32_t start = battle_loop().game_over_start;
    EXPECT_EQ(battle_game_over_left(start + 10999), 1);
    EXPECT_EQ(battle_game_over_done(), 0);
    EXPECT_EQ(battle_game_over_left(start + 11000), 0);
    EXPECT_EQ(battle_game_over_done(), 1);
}

TEST_F(LoopTest, with_an_hp_end_every_enemy_down_ends_the_battle_without_rewards_even_for_an_ally) {
    for (const char* who : {"foea", "allya"}) {
        fight(1, 1);
        BattleHpEnd& end = battle_state().hp_end;
        end.armed = 1;
        end.instance = std::string(who) == "foea" ? enemy(0) : ally(0);
        end.threshold = 10;
        const std::int32_t gold = party_gold_get();
        EXPECT_EQ(battle_hp_end_reached(), 0) << who;
        *fchar_hp_ptr(enemy(0)) = 0;
        EXPECT_EQ(battle_check_end(), 0) << who;
        EXPECT_EQ(battle_loop().result, kBattleNone) << who;
        EXPECT_EQ(battle_hp_end_reached(), 1) << who;
        EXPECT_EQ(party_gold_get(), gold) << who;
        battle_release("");
        battle_loop() = BattleLoop{};
    }
}

TEST_F(LoopTest, enemies_flee_by_mean_levels_and_the_gap_only_in_field_battles_never_from_an_empty_side) {
    fight(1, 2);
    const std::int32_t gap = gameenv_get_flee_gap();
    struct Case {
        int field, ally_level, enemy_level;
        int flee;
    } cases[] = {{1, 10 + gap, 10, 1}, {1, 9 + gap, 10, 0}, {0, 40 + gap, 10, 0}};
    for (const Case& c : cases) {
        if (c.field) battle_mark_field();
        else battle_mark_script();
        fchar_at(ally(0))->level_index = c.ally_level - 1;
        fchar_at(enemy(0))->level_index = c.enemy_level - 1;
        fchar_at(enemy(1))->level_index = c.enemy_level - 1;
        EXPECT_EQ(battle_decide_flight(), c.flee) << c.ally_level;
    }
    battle_mark_field();
    enemies().count = 0;
    EXPECT_EQ(battle_decide_flight(), 0);
    EXPECT_EQ(battle_enemies_down(), 1);
}

}  // namespace
