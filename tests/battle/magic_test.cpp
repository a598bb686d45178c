// Battle magic on battles made in code: the undead rules, reviving, the sacrifice, the
// good-mood spells' skip and the poison of "독시".
#include <gtest/gtest.h>

#include <cstdlib>

#include "battle/battle_action.h"
#include "battle/battle_magic.h"
#include "battle/battle_pose.h"
#include "runtime/artdata.h"
#include "runtime/chartype.h"
#include "runtime/fchar_ailment.h"
#include "runtime/fchar_level.h"
#include "runtime/gameenv.h"
#include "runtime/sinreg.h"
#include "tests/battle/fight_fixture.h"

namespace {

MagicDef spell(const char* name, int enemy, int one) {
    MagicDef m;
    m.name = name;
    m.enemy = enemy;
    m.oneTarget = one;
    return m;
}

class MagicTest : public battletest::FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        register_abilities();
        MagicBook book;
        int n = 0;
        for (const MagicDef& m : {spell("데스", 1, 1), spell("턴언데드", 1, 1), spell("리저렉션", 0, 0),
                                  spell("새크러파이스", 0, 1), spell("브리즈", 1, 0),
                                  spell("리커버리", 0, 1)})
            book.spells[0][static_cast<std::size_t>(n++)] = m;
        book.count[0] = n;
        ASSERT_TRUE(mabep_save_file(book));
        ASSERT_EQ(mabep_load(), RegRead::ok);
        battle_action_install_hooks();
    }
    void TearDown() override {
        mabep_free();
        sinreg_clear();
        FightTest::TearDown();
    }
    void make_undead(int instance) {
        const_cast<CharType*>(chartype_used(fchar_at(instance)->type))->kind = kCharKindUndead;
    }
};

TEST_F(MagicTest, death_spares_the_undead_and_turn_undead_the_living_without_a_mark) {
    fight(1, 2);
    make_undead(enemy(0));
    ASSERT_EQ(fchar_is_undead(enemy(0)), 1);
    ASSERT_EQ(fchar_is_undead(enemy(1)), 0);
    for (auto [magic, target] : {std::pair{"데스", 0}, std::pair{"턴언데드", 1}}) {
        battle_do_magic(kSideAllies, 0, kSideEnemies, magic, target);
        EXPECT_EQ(fchar_get_hp(enemy(target)), 100) << magic;
        EXPECT_EQ(enemies().mark[static_cast<std::size_t>(target)], 0) << magic;
    }
}

TEST_F(MagicTest, resurrection_on_all_allies_raises_the_fallen_with_10_hp) {
    fight(3, 1);
    fchar_at(ally(1))->ability[kAbilityHp] = 0;
    fchar_at(ally(2))->ability[kAbilityHp] = 0;
    battle_do_magic(kSideAllies, 0, kSideAllies, "리저렉션", -1);
    EXPECT_EQ(fchar_get_hp(ally(0)), 100);
    EXPECT_EQ(fchar_get_hp(ally(1)), 10);
    EXPECT_EQ(fchar_get_hp(ally(2)), 10);
}

TEST_F(MagicTest, sacrifice_kills_its_caster_on_the_next_frame_even_without_a_fallen_target) {
    fight(2, 1);
    battle_do_magic(kSideAllies, 0, kSideAllies, "새크러파이스", 1);
    EXPECT_EQ(fchar_get_hp(ally(1)), 100);
    EXPECT_EQ(fchar_get_hp(ally(0)), 100);
    battle_apply_sacrifices();
    EXPECT_EQ(fchar_get_hp(ally(0)), 0);
    EXPECT_EQ(battle_state().ally_sacrifice[0], -1);
}

TEST_F(MagicTest, recovery_brings_a_fallen_ally_back_with_full_hp_mp_and_ki_and_up_from_its_dying_pose) {
    fight(2, 1);
    ASSERT_EQ(fchar_init_stats(ally(1)), 1);  // its maxima are its level's values
    Fchar& fallen = *fchar_at(ally(1));
    ASSERT_TRUE(fallen.max[kAbilityMp] && fallen.max[kAbilityKi]);
    fallen.ability[kAbilityHp] = 0;
    fallen.ability[kAbilityMp] = 3;
    fallen.ability[kAbilityKi] = 4;
    battle_update_dying_poses();
    ASSERT_EQ(battle_current_pose(kSideAllies, 1), kPoseDying);
    battle_do_magic(kSideAllies, 0, kSideAllies, "리커버리", 1);
    EXPECT_EQ(fchar_get_hp(ally(1)), fchar_get_max_hp(ally(1)));
    EXPECT_EQ(fallen.ability[kAbilityMp], *fallen.max[kAbilityMp]);
    EXPECT_EQ(fallen.ability[kAbilityKi], *fallen.max[kAbilityKi]);
    battle_update_revived_poses();  // the next quiet frame stands it up
    EXPECT_EQ(battle_current_pose(kSideAllies, 1), kPoseStand);
}

TEST_F(MagicTest, breeze_skips_a_unit_in_good_mood_without_a_roll) {
    fight(1, 1);
    fchar_set_good_mood(enemy(0), 10);
    std::srand(7);
    const int first = std::rand();
    std::srand(7);
    battle_cast_magic(ally(0), "브리즈", enemy(0));
    EXPECT_EQ(std::rand(), first);
}

TEST_F(MagicTest, between_opposed_characters_the_hit_chance_falls_and_the_damage_rises_by_the_bonus) {
    fight(1, 1);
    auto element = [](int instance, int e) { const_cast<CharType*>(chartype_used(fchar_at(instance)->type))->element = e; };
    element(ally(0), 6);
    element(enemy(0), 1);
    const std::int32_t plain = battle_magic_hit_chance(ally(0), enemy(0), "데스");
    EXPECT_EQ(battle_attr_bonus(100, ally(0), enemy(0)), 100);
    element(ally(0), 0);  // 성 against 마
    ASSERT_EQ(mabep_chars_opposed(ally(0), enemy(0)), 1);
    EXPECT_EQ(battle_magic_hit_chance(ally(0), enemy(0), "데스"), plain - gameenv_get_attr_bonus());
    EXPECT_EQ(battle_attr_bonus(100, ally(0), enemy(0)), 100 + gameenv_get_attr_bonus());
}

TEST_F(MagicTest, dokshi_poisons_the_last_non_hp_change_and_never_hp) {
    fight(1, 1);
    SkillDef s;
    s.name = "독시";
    s.abilityName = {"HP", "MP", "KI", ""};
    s.amount = {9, 4, 6, 0};
    ASSERT_TRUE(artdata_write(kArtdataFileName, {s}));
    skill_free();
    skill_load();
    battle_poison_by_skill(enemy(0), "독시");
    EXPECT_EQ(fchar_is_poisoned(enemy(0)), 1);
    EXPECT_EQ(fchar_at(enemy(0))->ailments.poison_ability, kAbilityKi);
    EXPECT_EQ(fchar_at(enemy(0))->ailments.poison_amount, -6);
    battle_poison_by_skill(9999, "독시");
}

}  // namespace
