#include "runtime/fchar_ailment.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/runtime/fstate_fixture.h"

namespace {

using fstate::row_value;

class AilmentTest : public fstate::FcharStateTest {};

int attr_index(const char* name) {
    if (!name) return -1;
    if (!std::strcmp(name, "fire")) return 0;
    if (!std::strcmp(name, "water")) return 1;
    return -1;
}

TEST_F(AilmentTest, setters_leave_free_records_and_bad_indices_alone) {
    const int free_index = 5;
    for (int bad : {-1, kFcharCount, free_index}) {
        fchar_set_sleep(bad, 3);
        fchar_add_sleep_turns(bad, 3);
        fchar_set_poison(bad, "HP", -5);
        fchar_set_poison_by_index(bad, 0, -5);
        fchar_set_paralysis(bad);
        fchar_set_excitement(bad);
        fchar_set_good_mood(bad, 10);
        fchar_add_magic_resist(bad, "fire", 10);
        fchar_apply_poison_tick(bad);
        fchar_restore_all(bad);
        EXPECT_EQ(fchar_is_asleep(bad), 0) << bad;
        EXPECT_EQ(fchar_is_poisoned(bad), 0) << bad;
        EXPECT_EQ(fchar_is_paralysed(bad), 0) << bad;
        EXPECT_EQ(fchar_is_excited(bad), 0) << bad;
        EXPECT_EQ(fchar_is_in_good_mood(bad), 0) << bad;
        EXPECT_EQ(fchar_get_resist_element(bad), -1) << bad;
        EXPECT_EQ(fchar_get_resist_amount(bad), 0) << bad;
    }
    EXPECT_EQ(fchar_table[free_index].ailments.sleep_turns, 0);
}

TEST_F(AilmentTest, flags_are_set_and_cured_one_by_one_and_all_at_once) {
    const int a = add_char("a");
    const int b = add_char("b");
    fchar_set_sleep(a, 3);
    fchar_add_sleep_turns(a, 2);
    EXPECT_EQ(fchar_table[a].ailments.sleep_turns, 5);
    EXPECT_EQ(fchar_is_asleep(a), 1);
    fchar_add_sleep_turns(a, -5);
    EXPECT_EQ(fchar_is_asleep(a), 0);
    fchar_set_sleep(a, 1);
    fchar_wake(a);
    EXPECT_EQ(fchar_is_asleep(a), 0);

    for (int i : {a, b}) {
        fchar_set_paralysis(i);
        fchar_set_excitement(i);
        fchar_set_poison_by_index(i, kAbilityHp, -1);
    }
    fchar_cure_paralysis(a);
    fchar_cure_excitement(a);
    fchar_cure_poison(a);
    EXPECT_EQ(fchar_is_paralysed(a) + fchar_is_excited(a) + fchar_is_poisoned(a), 0);
    EXPECT_EQ(fchar_table[a].ailments.poison_ability, -1);
    EXPECT_EQ(fchar_is_paralysed(b) + fchar_is_excited(b) + fchar_is_poisoned(b), 3);
    fchar_clear_paralysis_all();
    fchar_clear_excitement_all();
    fchar_cure_poison_all();
    EXPECT_EQ(fchar_is_paralysed(b) + fchar_is_excited(b) + fchar_is_poisoned(b), 0);
    EXPECT_EQ(fchar_table[b].ailments.poison_amount, 0);
}

TEST_F(AilmentTest, poison_ticks_without_clamp_and_needs_a_known_ability) {
    const int a = add_char("a");
    fchar_set_poison(a, "NOPE", -5);
    EXPECT_EQ(fchar_is_poisoned(a), 0);
    fchar_set_poison_by_index(a, -1, -5);
    fchar_set_poison_by_index(a, kFcharAbilities, -5);
    EXPECT_EQ(fchar_is_poisoned(a), 0);
    fchar_apply_poison_tick(a);  // not poisoned: nothing
    EXPECT_EQ(fchar_table[a].ability[kAbilityHp], row_value(0, kAbilityHp));

    fchar_set_poison(a, "HP", -5);
    EXPECT_EQ(fchar_is_poisoned(a), 1);
    EXPECT_EQ(fchar_table[a].ailments.poison_ability, kAbilityHp);
    fchar_table[a].ability[kAbilityHp] = 3;
    fchar_apply_poison_tick(a);
    EXPECT_EQ(fchar_table[a].ability[kAbilityHp], -2);
    fchar_set_poison(a, "GI", 4);
    fchar_apply_poison_tick(a);
    EXPECT_EQ(fchar_table[a].ability[kAbilityKi], row_value(0, kAbilityKi) + 4);
}

TEST_F(AilmentTest, magic_resistance_adds_amounts_and_keeps_the_last_element) {
    const int a = add_char("a");
    fchar_add_magic_resist(a, "fire", 10);  // no magic table: nothing
    EXPECT_EQ(fchar_get_resist_element(a), -1);
    fchar_ailment_hooks().mabep_attr_index = attr_index;
    fchar_add_magic_resist(a, "fire", 10);
    fchar_add_magic_resist(a, "water", 5);
    fchar_add_magic_resist(a, "wind", 50);
    EXPECT_EQ(fchar_get_resist_element(a), 1);
    EXPECT_EQ(fchar_get_resist_amount(a), 15);
    fchar_reset_magic_resist_all();
    EXPECT_EQ(fchar_get_resist_element(a), -1);
    EXPECT_EQ(fchar_get_resist_amount(a), 0);
}

TEST_F(AilmentTest, a_second_good_mood_keeps_the_first_saved_values) {
    const int a = add_char("a");
    Fchar& c = fchar_table[a];
    c.ability[kAbilityAttack] = 50;  // maximum 400
    c.ability[kAbilityDefence] = 60; // maximum 500
    c.ability[kAbility5] = 70;       // maximum 600
    fchar_set_good_mood(a, 10);
    EXPECT_EQ(fchar_is_in_good_mood(a), 1);
    EXPECT_EQ(c.ability[kAbilityAttack], 90);
    EXPECT_EQ(c.ability[kAbilityDefence], 110);
    EXPECT_EQ(c.ability[kAbility5], 130);
    fchar_set_good_mood(a, 50);
    EXPECT_EQ(c.ability[kAbilityAttack], 90);
    fchar_end_mood(a);
    EXPECT_EQ(c.ability[kAbilityAttack], 50);
    EXPECT_EQ(c.ability[kAbilityDefence], 60);
    EXPECT_EQ(c.ability[kAbility5], 70);
    c.ability[kAbilityAttack] = 77;
    fchar_end_mood(a);  // not in a mood: nothing put back
    EXPECT_EQ(c.ability[kAbilityAttack], 77);

    fchar_set_good_mood(a, 10);
    fchar_end_mood_all();
    EXPECT_EQ(c.ability[kAbilityAttack], 77);
    fchar_set_good_mood(a, 10);
    fchar_clear_mood_all();  // the battle's start forgets without putting back
    EXPECT_EQ(fchar_is_in_good_mood(a), 0);
    EXPECT_EQ(c.ailments.mood_saved[0], 0);
}

TEST_F(AilmentTest, restore_all_clears_every_resistance_and_fills_one_character) {
    fchar_ailment_hooks().mabep_attr_index = attr_index;
    const int a = add_char("a", true);
    const int b = add_char("b", false);
    for (int i : {a, b}) {
        fchar_add_magic_resist(i, "fire", 10);
        fchar_set_sleep(i, 2);
        fchar_set_poison(i, "HP", -1);
        fchar_set_paralysis(i);
        fchar_set_excitement(i);
        fchar_table[i].ability[kAbilityHp] = 1;
        fchar_table[i].ability[kAbilityMp] = 1;
        fchar_table[i].ability[kAbilityKi] = 1;
    }
    fchar_table[a].ability[kAbilityAttack] = 10;
    fchar_set_good_mood(a, 10);
    fchar_restore_all(a);
    EXPECT_EQ(fchar_get_resist_element(b), -1);
    EXPECT_EQ(fchar_is_asleep(a) + fchar_is_poisoned(a) + fchar_is_paralysed(a) + fchar_is_excited(a) +
                  fchar_is_in_good_mood(a),
              0);
    EXPECT_EQ(fchar_table[a].ability[kAbilityAttack], 10);
    EXPECT_EQ(fchar_table[a].ability[kAbilityHp], row_value(0, kAbilityHp));
    EXPECT_EQ(fchar_table[a].ability[kAbilityMp], row_value(0, kAbilityMp));
    EXPECT_EQ(fchar_table[a].ability[kAbilityKi], row_value(0, kAbilityKi));
    EXPECT_EQ(fchar_is_asleep(b), 1);
    EXPECT_EQ(fchar_table[b].ability[kAbilityHp], 1);

    fchar_set_sleep(a, 2);
    fchar_restore_party();  // only the party member
    EXPECT_EQ(fchar_is_asleep(a), 0);
    EXPECT_EQ(fchar_is_asleep(b), 1);
}

TEST_F(AilmentTest, item_magic_is_cast_through_the_battle_for_a_used_instance) {
    static int cast_on = -1;
    cast_on = -1;
    const int a = add_char("a");
    fchar_apply_item_magic(a, "bolt");  // no battle: nothing
    fchar_ailment_hooks().battle_cast_on = [](int instance, const char*) { cast_on = instance; };
    fchar_apply_item_magic(a, "");
    fchar_apply_item_magic(a, nullptr);
    fchar_apply_item_magic(7, "bolt");
    EXPECT_EQ(cast_on, -1);
    fchar_apply_item_magic(a, "bolt");
    EXPECT_EQ(cast_on, a);
}

}  // namespace
