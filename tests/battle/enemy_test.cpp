// The enemies' turn choices on battles made in code: the basic attack when healthy or
// without anything else, the target among the living allies, the skill list's first line.
#include <gtest/gtest.h>

#include <cstdlib>

#include "battle/battle_enemy.h"
#include "battle/battle_loop.h"
#include "battle/battle_pose.h"
#include "runtime/bunit.h"
#include "runtime/chartype.h"
#include "runtime/fchar_bitem.h"
#include "runtime/item.h"
#include "tests/battle/fight_fixture.h"

namespace {

CharType& type_of(int instance) { return *const_cast<CharType*>(chartype_used(fchar_at(instance)->type)); }

using EnemyTest = battletest::FightTest;

// Enemy 0's turn at the head of a fresh queue with a gauge of 50; the action it left pending.
const PendingAction& enemy_0_turn_at_half_gauge() {
    battle_queue_reset();
    battle_clear_pending();
    battle_queue_push(0, 0);
    battle_state().enemies.gauge[0] = 50;
    battle_enemy_turn();
    return battle_pending();
}

TEST_F(EnemyTest, at_full_hp_or_with_nothing_else_an_enemy_attacks_plainly_keeping_70_percent) {
    fight(2, 1);
    for (std::int32_t hp : {fchar_get_max_hp(enemy(0)), std::int32_t{10}}) {
        for (unsigned seed = 1; seed < 20; ++seed) {
            std::srand(seed);
            fchar_at(enemy(0))->ability[kAbilityHp] = hp;
            const PendingAction& p = enemy_0_turn_at_half_gauge();
            EXPECT_EQ(p.active, 1) << hp;
            EXPECT_EQ(p.kind, kActionSkill);
            EXPECT_EQ(p.name, kBasicAttack);
            EXPECT_EQ(p.actor_side, kSideEnemies);
            EXPECT_EQ(p.target_side, kSideAllies);
            EXPECT_EQ(p.target_instance, ally(p.target_slot));
            EXPECT_EQ(enemies().gauge[0], 35);
            EXPECT_EQ(battle_queue_not_empty(), 0);
        }
    }
}

TEST_F(EnemyTest, a_single_living_ally_is_always_the_target_and_none_means_no_turn) {
    fight(3, 1);
    fchar_at(ally(0))->ability[kAbilityHp] = 0;
    fchar_at(ally(2))->ability[kAbilityHp] = 0;
    for (unsigned seed = 1; seed < 20; ++seed) {
        std::srand(seed);
        EXPECT_EQ(battle_random_living_ally(), 1);
    }
    fchar_at(ally(1))->ability[kAbilityHp] = 0;
    EXPECT_EQ(battle_random_living_ally(), -1);
    battle_queue_push(0, 0);
    battle_enemy_turn();
    EXPECT_EQ(battle_pending().active, 0);
    EXPECT_EQ(battle_queue_not_empty(), 1);  // the end test finds the allies down
}

TEST_F(EnemyTest, line_0_is_never_a_skill_and_weakness_needs_a_maximum_hp) {
    fight(1, 1);
    BattleUnit& u = battle_state().enemy_units[0];
    u.skill[0] = kBasicAttack;
    EXPECT_EQ(battle_random_enemy_skill(0), nullptr);
    EXPECT_EQ(battle_random_enemy_skill(9), nullptr);
    EXPECT_EQ(battle_random_enemy_magic(-1), nullptr);
    battle_queue_push(0, 0);
    EXPECT_EQ(battle_enemy_has_skill(), 0);
    fchar_at(enemy(0))->ability[kAbilityHp] = 20;
    EXPECT_EQ(battle_enemy_is_weak(), fchar_get_max_hp(enemy(0)) > 66 ? 1 : 0);
    type_of(enemy(0)).abilities[static_cast<std::size_t>(fchar_at(enemy(0))->level_index)][kAbilityHp] = 0;
    ASSERT_EQ(fchar_get_max_hp(enemy(0)), 0);
    EXPECT_EQ(battle_enemy_is_weak(), 0);  // a maximum HP of 0 divides nothing
    fchar_at(enemy(0))->level_index = 500;  // no level row: no maximum HP
    EXPECT_EQ(battle_enemy_is_weak(), 0);
    battle_queue_reset();
    EXPECT_EQ(battle_enemy_is_weak(), 0);  // the head is no enemy
}

TEST_F(EnemyTest, at_20_percent_hp_an_enemy_with_an_hp_item_of_no_kind_heals_itself_first) {
    fight(2, 1);
    ItemRecord herb;
    item_record_init(herb);
    herb.name = "약초";
    herb.ability[0] = "체    력";  // the row that makes an HP item
    herb.rows[0] = {0, 30};
    herb.fixed_value = -1;
    herb.picture_w = herb.picture_h = 1;
    const std::uint16_t pixel = 0x0841;
    ASSERT_TRUE(item_save("herb.itm", herb, std::span<const std::uint16_t>(&pixel, 1)));
    type_of(enemy(0)).equipment[8] = "herb.itm";
    fchar_load_battle_items(enemy(0));
    ASSERT_EQ(fchar_has_unkinded_battle_item(enemy(0)), 1);
    const std::int32_t max_hp = fchar_get_max_hp(enemy(0));
    for (unsigned seed = 1; seed < 20; ++seed) {
        std::srand(seed);
        fchar_at(enemy(0))->ability[kAbilityHp] = max_hp / 5;
        const PendingAction& p = enemy_0_turn_at_half_gauge();
        EXPECT_EQ(p.active, 1) << seed;
        EXPECT_EQ(p.kind, kActionItem);
        EXPECT_EQ(p.name, "herb.itm");
        EXPECT_EQ(p.target_side, kSideEnemies);
        EXPECT_EQ(p.target_slot, enemy(0));  // an enemy's item: the target's instance
        EXPECT_EQ(p.target_instance, enemy(0));
        EXPECT_EQ(enemies().gauge[0], 33);
        battle_stop_pose(kSideEnemies, 0);
    }
    // At 40 % it is not weak: the herb waits.
    fchar_at(enemy(0))->ability[kAbilityHp] = max_hp * 2 / 5;
    battle_queue_reset();
    battle_clear_pending();
    battle_queue_push(0, 0);
    std::srand(1);
    battle_enemy_turn();
    EXPECT_NE(battle_pending().kind, kActionItem);
}

}  // namespace
