// The battle's actions on battles made in code: the damage, guard and hit rules, the skill
// effects and what they show, the units' lookups and the item code's side walks, reviving
// and the enemies' cures and ailments at the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "battle/battle_action.h"
#include "battle/battle_command.h"
#include "battle/battle_pose.h"
#include "media/spr.h"
#include "runtime/artdata.h"
#include "runtime/chartype.h"
#include "runtime/fchar_ailment.h"
#include "runtime/fchar_bitem.h"
#include "runtime/inv.h"
#include "runtime/inv_use.h"
#include "runtime/item.h"
#include "runtime/sinreg.h"
#include "tests/battle/fight_fixture.h"
#include "platform/clock.h"
#include "tests/testkit/sprite_writer.h"

namespace {

// An item file of one ability row (a consumable unless it is worn), with a one-pixel picture.
void write_item(const char* file, const char* name, const char* ability, std::int32_t amount,
                std::uint8_t wear = kWearNone, std::uint8_t item_class = kClassGeneral) {
    ItemRecord r;
    item_record_init(r);
    r.name = name;
    r.ability[0] = ability;
    r.rows[0] = {0, amount};
    r.fixed_value = -1;
    r.picture_w = r.picture_h = 1;
    r.item_class = item_class;
    r.wear = wear;
    const std::uint16_t pixel = 0x0841;
    ASSERT_TRUE(item_save(file, r, std::span<const std::uint16_t>(&pixel, 1)));
}

class ActionTest : public battletest::FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        register_abilities();
        battle_action_install_hooks();
    }
    void TearDown() override {
        inv_use_hooks() = InvUseHooks{};
        sinreg_clear();
        FightTest::TearDown();
    }
    void stats(int instance, int level, std::int32_t attack, std::int32_t defence, std::int32_t agility) {
        Fchar* c = fchar_at(instance);
        c->level_index = level - 1;
        c->ability[kAbilityAttack] = attack;
        c->ability[kAbilityDefence] = defence;
        c->ability[kAbility5] = agility;
    }
    // A catalogue of one-change skills.
    void skills(const std::vector<std::pair<std::string, std::pair<std::string, std::int32_t>>>& rows) {
        std::vector<SkillDef> defs;
        for (const auto& [name, change] : rows) {
            SkillDef s;
            s.name = name;
            s.abilityName[0] = change.first;
            s.amount[0] = change.second;
            defs.push_back(s);
        }
        ASSERT_TRUE(artdata_write(kArtdataFileName, defs));
        skill_free();
        skill_load();
    }
    // Ally 0's basic attack on enemy 0 left pending on ally 0's pose 5, as a command leaves
    // it for the pose's event frame; the pending action.
    PendingAction& pend_basic_attack() {
        battle_request_pose(kSideAllies, 0, 5);
        PendingAction& p = battle_pending();
        p = PendingAction{};
        p.active = 1;
        p.kind = kActionSkill;
        p.actor_side = kSideAllies;
        p.actor_slot = 0;
        p.pose_sprite = allies().pose_sprite[0];
        p.pose_instance = allies().pose_instance[0];
        p.target_side = kSideEnemies;
        p.target_slot = 0;
        p.target_instance = enemy(0);
        p.name = kBasicAttack;
        return p;
    }
    // Seeds the random numbers so that the next roll is at least floor (no guard raised).
    static void seed_next_roll_at_least(int floor) {
        for (unsigned s = 1; s < 100000; ++s) {
            std::srand(s);
            if (std::rand() % 100 >= floor) {
                std::srand(s);
                return;
            }
        }
    }
};

TEST_F(ActionTest, damage_parts_follow_level_attack_agility_against_defence_and_agility) {
    fight(1, 1);
    struct Case {
        int level;
        std::int32_t attack, agility, defence, their_agility;
        bool excited;
        std::int32_t base, bonus, cut;
    } cases[] = {
        {10, 500, 200, 300, 100, false, 50, 7, 1},     // raw 57, damage 56
        {10, 500, 200, 300, 100, true, 100, 20, 1},     // attack doubled, the defender's defence halved
        {50, 9999, 9999, 9999, 9999, false, 999, 999 / 2 + 999 + 999 / 4, 2746 + 2746 / 4},
        {1, 0, 0, 0, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        stats(ally(0), c.level, c.attack, 0, c.agility);
        stats(enemy(0), 50, 0, c.defence, c.their_agility);
        if (c.excited) fchar_set_excitement(ally(0));
        else fchar_cure_excitement(ally(0));
        const std::int32_t base = battle_attack_base(ally(0));
        EXPECT_EQ(base, c.base) << c.attack;
        const std::int32_t bonus = battle_attack_bonus(ally(0), base);
        EXPECT_EQ(bonus, c.bonus) << c.attack;
        if (c.excited) fchar_set_excitement(enemy(0));  // the defender's defence counts half
        EXPECT_EQ(battle_defence_cut(enemy(0), base + bonus), c.cut) << c.attack;
        fchar_cure_excitement(enemy(0));
    }
}

TEST_F(ActionTest, a_basic_attack_takes_56_hp_shows_the_number_and_the_hit_pose) {
    fight(1, 1);
    stats(ally(0), 10, 500, 0, 200);
    stats(enemy(0), 50, 0, 300, 100);
    fchar_at(enemy(0))->ability[kAbilityHp] = 140;
    seed_next_roll_at_least(11);  // no guard: chance 3 / 2 + (100 - 1) / 10 + 1 = 11
    battle_do_skill(kSideAllies, 0, kSideEnemies, kBasicAttack, 0);
    EXPECT_EQ(fchar_get_hp(enemy(0)), 140 - 56);
    EXPECT_EQ(enemies().damage[0], 56);
    EXPECT_EQ(battle_current_pose(kSideEnemies, 0), kPoseHit);
    EXPECT_EQ(allies().damage[0], 0);
}

TEST_F(ActionTest, two_guards_block_two_attacks_each_with_the_guard_mark_and_no_damage) {
    fight(1, 1);
    stats(ally(0), 10, 500, 0, 200);
    battle_unit_of(enemy(0))->guard = 2;
    for (int round = 0; round < 2; ++round) {
        seed_next_roll_at_least(99);  // no further guard raised
        enemies().mark[0] = 0;
        battle_do_skill(kSideAllies, 0, kSideEnemies, kBasicAttack, 0);
        EXPECT_EQ(fchar_get_hp(enemy(0)), 100) << round;
        EXPECT_EQ(enemies().mark[0], kMarkGuard) << round;
        EXPECT_EQ(enemies().damage[0], 0) << round;
        EXPECT_EQ(battle_current_pose(kSideEnemies, 0), kPoseGuard) << round;
    }
    EXPECT_EQ(battle_has_guard(enemy(0)), 0);
}

TEST_F(ActionTest, hit_chances_and_own_side_hits) {
    fight(2, 1);
    stats(ally(0), 20, 500, 0, 200);
    stats(enemy(0), 20, 0, 0, 100);
    // "사방베기": power 90 + 0 + 0, minus 0 for the agility, same level: hits on 0..89.
    EXPECT_EQ(battle_skill_hit_chance(ally(0), enemy(0), "사방베기"), 90);
    // Not a weapon skill: power -1 plus the stat terms never hits across the sides...
    stats(ally(0), 1, 0, 0, 0);
    for (unsigned s = 1; s < 30; ++s) {
        std::srand(s);
        EXPECT_EQ(battle_skill_check_hit(ally(0), enemy(0), "없는기술"), 0);
    }
    EXPECT_EQ(enemies().mark[0], kMarkSkillMissed);
    // ...and always hits on its own side (and between two characters outside the battle).
    EXPECT_EQ(battle_skill_hits(ally(0), ally(1), "없는기술"), 1);
    EXPECT_EQ(battle_same_side(-1, 99), 1);
    EXPECT_EQ(battle_same_side(ally(0), enemy(0)), 0);
}

TEST_F(ActionTest, skill_changes_heal_through_a_large_cut_push_the_gauge_and_heal_without_showing) {
    fight(2, 1);
    skills({{"베기", {"HP", 40}}, {"늦추기", {"속도", 50}}, {"치유", {"HP", -20}}});
    stats(ally(0), 1, 0, 0, 0);
    stats(enemy(0), 50, 0, 9999, 9999);  // defence and agility 100 %
    // 40 after the (zero) bonus, cut 40 + 40 / 4: the enemy gains 10.
    EXPECT_EQ(battle_skill_apply(ally(0), enemy(0), "베기"), 1);
    EXPECT_EQ(fchar_get_hp(enemy(0)), 110);
    // Ability 8 by 50: the gauge goes back 50 ticks, the ability stays.
    enemies().gauge[0] = 80;
    const std::int32_t speed = fchar_at(enemy(0))->ability[kAbility8];
    EXPECT_EQ(battle_skill_apply(ally(0), enemy(0), "늦추기"), 1);
    EXPECT_EQ(enemies().gauge[0], 30);
    EXPECT_EQ(fchar_at(enemy(0))->ability[kAbility8], speed);
    // A heal on an ally: more HP, no number, no hit pose.
    fchar_at(ally(1))->ability[kAbilityHp] = 50;
    battle_snapshot_units();
    EXPECT_EQ(battle_skill_apply(ally(0), ally(1), "치유"), 1);
    battle_compare_units();
    EXPECT_EQ(fchar_get_hp(ally(1)), 70);
    EXPECT_EQ(allies().damage[1], 0);
    EXPECT_NE(battle_current_pose(kSideAllies, 1), kPoseHit);
    // Not in the catalogue: nothing.
    EXPECT_EQ(battle_skill_apply(ally(0), enemy(0), "없는기술"), 0);
}

TEST_F(ActionTest, the_pending_action_waits_for_its_event_frame_and_is_dropped_when_its_pose_ends) {
    fight(1, 1);
    stats(ally(0), 10, 500, 0, 200);
    PendingAction& p = pend_basic_attack();
    ASSERT_EQ(spr_inst_active(p.pose_sprite, p.pose_instance), 1);
    // The test poses carry no event frame: the action never runs while the pose plays.
    ASSERT_NE(spr_obj_event_frame(p.pose_sprite), spr_inst_frame(p.pose_sprite, p.pose_instance));
    battle_run_pending();
    EXPECT_EQ(battle_pending().active, 1);
    EXPECT_EQ(fchar_get_hp(enemy(0)), 100);
    battle_stop_pose(kSideAllies, 0);
    battle_run_pending();
    EXPECT_EQ(battle_pending().active, 0);
    EXPECT_EQ(fchar_get_hp(enemy(0)), 100);
}

TEST_F(ActionTest, the_pending_action_runs_on_its_poses_event_frame_and_only_then) {
    testkit::SprFileLayout attack = testkit::simple_sprite(3, battletest::kPoseW, battletest::kPoseH);
    attack.event_frame = 1;
    put(pose_path("hero", 5), testkit::sprite_file_bytes(attack));
    fight(1, 1);
    stats(ally(0), 10, 500, 0, 200);
    PendingAction& p = pend_basic_attack();
    ASSERT_EQ(spr_obj_event_frame(p.pose_sprite), 1);
    pf::SurfaceRef frame = surf_create_sysmem(dd.get(), 640, 480);
    int ran_on = -1;
    std::uint32_t now = pf::tick_count();
    for (int step = 0; step < 100 && battle_pending().active; ++step, now += 50) {
        const int shown = spr_inst_frame(p.pose_sprite, p.pose_instance);
        seed_next_roll_at_least(11);  // no guard raised
        battle_run_pending();
        if (!battle_pending().active) ran_on = shown;
        else EXPECT_EQ(fchar_get_hp(enemy(0)), 100) << "frame " << shown;
        spr_animate_key(frame.get(), now, battle_state().effect_key[0]);
    }
    EXPECT_EQ(ran_on, 1);
    EXPECT_LT(fchar_get_hp(enemy(0)), 100);
    EXPECT_EQ(spr_inst_frame(allies().pose_sprite[0], allies().pose_instance[0]), 1);  // the pose plays on
}

TEST_F(ActionTest, an_enemys_thrown_weapon_costs_its_bonus_without_a_hit_pose_on_the_thrower) {
    fight(1, 1);
    skills({{"비도", {"HP", 10}}});
    write_item("dagger.itm", "단도", "공격", 5, kWearHand, kClassWeapon);
    const_cast<CharType*>(chartype_used(fchar_at(enemy(0))->type))->equipment[0] = "dagger.itm";
    stats(enemy(0), 20, 500, 0, 200);
    fchar_load_battle_items(enemy(0));
    ASSERT_EQ(fchar_at(enemy(0))->ability[kAbilityAttack], 505);
    seed_next_roll_at_least(10);  // the ally raises no guard; the throw always hits
    battle_do_skill(kSideEnemies, 0, kSideAllies, "비도", 0);
    EXPECT_LT(fchar_get_hp(ally(0)), 100);
    EXPECT_EQ(battle_current_pose(kSideAllies, 0), kPoseHit);
    EXPECT_EQ(fchar_at(enemy(0))->ability[kAbilityAttack], 500);
    EXPECT_NE(battle_current_pose(kSideEnemies, 0), kPoseHit);
    EXPECT_EQ(enemies().damage[0], 0);
}

TEST_F(ActionTest, an_item_on_a_group_reaches_every_living_unit_of_it_and_is_used_once) {
    fight(2, 2);
    write_item("tonic.itm", "강장제", "HP", 5);
    struct Case {
        int target;
        std::array<std::int32_t, 4> hp;  // ally 0, ally 1 (fallen), enemy 0, enemy 1 (fallen)
    } cases[] = {{-1, {50, 0, 55, 0}}, {-2, {55, 0, 50, 0}}, {-3, {55, 0, 55, 0}}};
    for (const Case& c : cases) {
        const std::array<int, 4> units = {ally(0), ally(1), enemy(0), enemy(1)};
        for (std::size_t i = 0; i < units.size(); ++i) fchar_at(units[i])->ability[kAbilityHp] = i % 2 ? 0 : 50;
        inv_add_item("tonic.itm");
        const int before = std::max(0, inv_count_by_name("강장제"));
        inv_use_item_on_group(c.target, "강장제");
        for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(fchar_get_hp(units[i]), c.hp[i]) << c.target << " " << i;
        EXPECT_EQ(std::max(0, inv_count_by_name("강장제")), before - 1) << c.target;
    }
    inv_free_all();
}

TEST_F(ActionTest, a_group_skill_rolls_the_guard_for_its_nominal_target_the_allys_own_or_the_chosen_ally) {
    fight(2, 2);
    SkillDef volley;
    volley.name = "연사";
    volley.oneTarget = 0;  // the whole opposing side
    volley.abilityName[0] = "HP";
    volley.amount[0] = 10;
    ASSERT_TRUE(artdata_write(kArtdataFileName, {volley}));
    skill_free();
    skill_load();
    // The nominal targets' full defence gives a guard chance of 60; the others have none.
    for (int who : {ally(0), ally(1)}) stats(who, 10, 500, 9999, 0);
    for (int who : {enemy(0), enemy(1)}) stats(who, 10, 500, 0, 0);
    // The rolls: a guard raised (below 60), then two hits (below 90).
    auto seed_guard_then_hits = [] {
        for (unsigned s = 1; s < 100000; ++s) {
            std::srand(s);
            const int guard = std::rand() % 100, hit1 = std::rand() % 100, hit2 = std::rand() % 100;
            if (guard < 60 && hit1 < 90 && hit2 < 90) {
                std::srand(s);
                return;
            }
        }
    };
    // An ally's group skill names the ally itself: its own guard rises, the enemies are hit.
    seed_guard_then_hits();
    battle_do_skill(kSideAllies, 0, kSideEnemies, "연사", -1);
    EXPECT_EQ(battle_has_guard(ally(0)), 1);
    EXPECT_EQ(battle_has_guard(enemy(0)) + battle_has_guard(enemy(1)), 0);
    EXPECT_LT(fchar_get_hp(enemy(0)), 100);
    EXPECT_LT(fchar_get_hp(enemy(1)), 100);
    // An enemy's group skill names the ally it chose: that ally's guard blocks its blow.
    battle_use_guard(ally(0));
    stats(ally(0), 10, 500, 0, 0);
    seed_guard_then_hits();
    battle_do_skill(kSideEnemies, 0, kSideAllies, "연사", 1);
    EXPECT_LT(fchar_get_hp(ally(0)), 100);
    EXPECT_EQ(fchar_get_hp(ally(1)), 100);
    EXPECT_EQ(allies().mark[1], kMarkGuard);
    EXPECT_EQ(battle_has_guard(ally(1)), 0);
}

TEST_F(ActionTest, the_item_walks_reach_every_unit_in_slot_order) {
    fight(2, 2);
    InvUseHooks& h = inv_use_hooks();
    for (auto [rewind, next, side] : {std::tuple{h.battle_enemies_rewind, h.battle_enemies_next, &enemies()},
                                      std::tuple{h.battle_allies_rewind, h.battle_allies_next, &allies()}}) {
        ASSERT_TRUE(rewind && next);
        rewind();
        EXPECT_EQ(next(), side->instance[0]);
        EXPECT_EQ(next(), side->instance[1]);
        EXPECT_EQ(next(), -1);
        rewind();
        EXPECT_EQ(next(), side->instance[0]);
    }
}

TEST_F(ActionTest, revive_stands_the_fallen_within_their_maximum_and_leaves_the_living) {
    fight(2, 1);
    fchar_at(ally(0))->ability[kAbilityHp] = 0;
    battle_revive(ally(0), 100000);
    EXPECT_EQ(fchar_get_hp(ally(0)), fchar_get_max_hp(ally(0)));
    EXPECT_EQ(battle_current_pose(kSideAllies, 0), kPoseStand);
    battle_revive(ally(1), 7);
    EXPECT_EQ(fchar_get_hp(ally(1)), 100);
    battle_revive(-1, 7);
    battle_revive(9999, 7);
}

TEST_F(ActionTest, at_the_start_enemies_lose_poison_and_paralysis_allies_keep_them_and_all_wake) {
    fight(1, 1);
    for (int who : {ally(0), enemy(0)}) {
        fchar_set_poison_by_index(who, 0, -3);
        fchar_set_paralysis(who);
        fchar_set_sleep(who, 2);
    }
    battle_clear_enemy_ailments();
    EXPECT_EQ(fchar_is_asleep(ally(0)), 0);
    EXPECT_EQ(fchar_is_asleep(enemy(0)), 0);
    EXPECT_EQ(fchar_is_poisoned(enemy(0)), 0);
    EXPECT_EQ(fchar_is_paralysed(enemy(0)), 0);
    EXPECT_EQ(fchar_is_poisoned(ally(0)), 1);
    EXPECT_EQ(fchar_is_paralysed(ally(0)), 1);
}

TEST_F(ActionTest, unit_lookups_ignore_characters_outside_the_battle) {
    fight(2, 1);
    int slot = -1;
    EXPECT_EQ(battle_find_unit(ally(1), &slot), kSideAllies);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(battle_find_unit(enemy(0), &slot), kSideEnemies);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(battle_find_unit(-1, &slot), -1);
    EXPECT_EQ(battle_find_unit(9999, &slot), -1);
    battle_add_gauge(9999, 5);
    battle_use_guard(9999);
    battle_show_effect(9999, "none.spr", 1);
    EXPECT_EQ(battle_find_by_name(1, fchar_get_person_name_nocheck(ally(1))), 1);
    EXPECT_EQ(battle_find_by_name(0, "없는이름"), -1);
    EXPECT_EQ(battle_pick_enemy_cure(0), 0);
    EXPECT_EQ(battle_cure_choice().chosen, 0);
    EXPECT_EQ(battle_pick_enemy_cure(7), 0);
}

}  // namespace
