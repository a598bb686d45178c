#include "runtime/ability.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "runtime/bunit.h"
#include "runtime/fchar_level.h"
#include "tests/runtime/fstate_fixture.h"
#include "tests/testkit/ui.h"

namespace {

using fstate::row_value;

class AbilityTest : public fstate::FcharStateTest {
protected:
    static int gauge_resets;
    void SetUp() override {
        FcharStateTest::SetUp();
        gauge_resets = 0;
        ability_hooks().status_gauges_reset = [] { ++gauge_resets; };
    }
    std::size_t box_count() const { return testkit::boxes().size(); }
};
int AbilityTest::gauge_resets = 0;

TEST(AbilityPercent, takes_a_share_of_the_value_or_the_amount) {
    struct Case {
        std::int32_t value, percent, amount, expected;
    };
    for (const Case& c : {Case{100, 10, 5, 10}, Case{100, 0, 5, 5}, Case{10, 50, 5, 5}, Case{-7, 50, 0, -3},
                          Case{7, -50, 9, -3}, Case{0, 30, 9, 0}, Case{INT_MAX, 200, 0, INT_MAX},
                          Case{INT_MIN, 200, 0, INT_MIN}}) {
        EXPECT_EQ(ability_percent(c.value, c.percent, c.amount), c.expected)
            << c.value << " " << c.percent << " " << c.amount;
    }
}

// Each row operation on one ability: its start value, the row, the value afterwards, the
// result, whether the gauges were told and whether a box appeared.
TEST_F(AbilityTest, row_operations_grow_fall_and_clamp_as_each_form_does) {
    enum Op { jangbi, nonjangbi, sub, only };
    struct Case {
        Op op;
        const char* name;
        int ability;
        std::int32_t start, percent, amount, expected;
        int result;
        bool gauges, box;
    };
    const std::int32_t hp_max = row_value(0, kAbilityHp);  // 100
    const Case cases[] = {
        {jangbi, "ATK", kAbilityAttack, 400, 10, 5, 440, 1, true, false},
        {jangbi, "ATK", kAbilityAttack, 400, 0, 5, 405, 1, true, false},
        {jangbi, "HP", kAbilityHp, 90, 0, 50, hp_max, 1, true, false},            // cut to the maximum
        {nonjangbi, "HP", kAbilityHp, 90, 0, -200, 0, 0, true, false},           // raised to 0
        {nonjangbi, "LUCK", kAbility8, 900, 50, 0, 1350, 0, true, false},        // no maximum cut below HP/MP/GI
        {sub, "DEF", kAbilityDefence, 500, 10, 0, 450, 1, true, false},
        {sub, "DEF", kAbilityDefence, 500, 0, 900, 0, 1, true, false},           // lower clamp
        {sub, "HP", kAbilityHp, 150, 0, 10, 140, 1, true, false},                // no upper clamp
        {only, "ATK", kAbilityAttack, 100, 0, -300, -200, 1, false, false},      // no lower clamp
        {only, "HP", kAbilityHp, 90, 0, 50, hp_max, 1, false, false},            // upper clamp
        {jangbi, "NOPE", kAbilityAttack, 400, 0, 5, 400, 0, false, true},
        {sub, "NOPE", kAbilityAttack, 400, 0, 5, 400, 0, false, true},
        {only, "NOPE", kAbilityAttack, 400, 0, 5, 400, 0, false, true},
        {jangbi, nullptr, kAbilityAttack, 400, 0, 5, 400, 0, false, false},
    };
    const int i = add_char("hero");
    for (const Case& c : cases) {
        Fchar& f = fchar_table[i];
        f.ability[c.ability] = c.start;
        gauge_resets = 0;
        const std::size_t boxes = box_count();
        if (c.box) testkit::answer_message(pf::IDOK);
        int result = 0;
        switch (c.op) {
            case jangbi: result = ability_tname_jangbi(i, c.name, c.percent, c.amount); break;
            case nonjangbi: ability_tname_nonjangbi(i, c.name, c.percent, c.amount); break;
            case sub: result = ability_tname_jangbi_sub(i, c.name, c.percent, c.amount); break;
            case only: result = ability_only(i, c.name, c.percent, c.amount); break;
        }
        const std::string what = std::to_string(c.op) + " " + (c.name ? c.name : "null");
        EXPECT_EQ(f.ability[c.ability], c.expected) << what;
        if (c.op != nonjangbi) {
            EXPECT_EQ(result, c.result) << what;
        }
        EXPECT_EQ(gauge_resets > 0, c.gauges) << what;
        EXPECT_EQ(box_count() > boxes, c.box) << what;
    }
}

TEST_F(AbilityTest, unknown_names_name_the_operation_in_their_message) {
    const int i = add_char("hero");
    AbilityRows rows;
    rows.name[0] = "NOPE";
    for (int n = 0; n < 3; ++n) testkit::answer_message(pf::IDOK);
    ability_apply_four(i, 1, rows);
    EXPECT_EQ(testkit::boxes().back().text, "...ability_tname_jangbi");
    ability_apply_four(i, 0, rows);
    EXPECT_EQ(testkit::boxes().back().text, "...ability_tname_nonjangbi");
    ability_apply_four_only(i, rows);
    EXPECT_EQ(testkit::boxes().back().text, "...ability_only error");
}

TEST_F(AbilityTest, a_percent_bonus_put_on_and_taken_off_need_not_return_the_value) {
    const int i = add_char("hero");
    fchar_table[i].ability[kAbilityAttack] = 100;
    AbilityRows rows;
    rows.name = {"ATK", nullptr, "DEF", nullptr};
    rows.percent = {10, 0, 0, 0};
    rows.amount = {0, 0, 7, 0};
    ability_apply_four(i, 1, rows);
    EXPECT_EQ(fchar_table[i].ability[kAbilityAttack], 110);
    EXPECT_EQ(fchar_table[i].ability[kAbilityDefence], row_value(0, kAbilityDefence) + 7);
    ability_remove_four(i, rows);
    EXPECT_EQ(fchar_table[i].ability[kAbilityAttack], 99);
    EXPECT_EQ(fchar_table[i].ability[kAbilityDefence], row_value(0, kAbilityDefence));
}

TEST_F(AbilityTest, gold_by_name_also_goes_to_the_party_purse_of_a_member) {
    const int hero = add_char("hero", true);
    const int npc = add_char("npc", false);
    fchar_table[hero].ability[kAbilityGold] = 30;
    fchar_table[npc].ability[kAbilityGold] = 30;
    char name[] = "HERO";
    EXPECT_EQ(ability_add_by_name(name, kAbilityGold, 100), hero);
    EXPECT_STREQ(name, "hero");  // lowered in place
    EXPECT_EQ(fchar_table[hero].ability[kAbilityGold], 130);
    EXPECT_EQ(party_gold_get(), 100);
    EXPECT_EQ(ability_set_by_name(name, kAbilityGold, 100), hero);
    EXPECT_EQ(fchar_table[hero].ability[kAbilityGold], 100);
    EXPECT_EQ(party_gold_get(), 200);
    char other[] = "npc";
    EXPECT_EQ(ability_add_by_name(other, kAbilityGold, 5), npc);
    EXPECT_EQ(fchar_table[npc].ability[kAbilityGold], 35);
    EXPECT_EQ(party_gold_get(), 200);
    char nobody[] = "nobody";
    EXPECT_EQ(ability_add_by_name(nobody, kAbilityHp, 5), -1);
    EXPECT_EQ(ability_set_by_name(nullptr, kAbilityHp, 5), -1);
}

TEST_F(AbilityTest, set_by_name_clamps_and_refuses_abilities_outside_the_table) {
    const int hero = add_char("hero");
    char name[] = "hero";
    ability_set_by_name(name, kAbilityHp, 5000);
    EXPECT_EQ(fchar_table[hero].ability[kAbilityHp], row_value(0, kAbilityHp));
    ability_set_by_name(name, kAbilityMp, -4);
    EXPECT_EQ(fchar_table[hero].ability[kAbilityMp], 0);
    const auto before = fchar_table[hero].ability;
    EXPECT_EQ(ability_set_by_name(name, kFcharAbilities, 1), hero);
    EXPECT_EQ(ability_add_by_name(name, -1, 1), hero);
    EXPECT_EQ(fchar_table[hero].ability, before);
}

TEST_F(AbilityTest, experience_gained_raises_the_level_as_far_as_it_reaches) {
    // The experience rows of the test types are 700 + row.
    const int hero = add_char("hero");
    ability_add(hero, kAbilityAttack, 3);
    EXPECT_EQ(fchar_table[hero].level_index, 0);
    ability_add(hero, kAbilityExp, 3);
    EXPECT_EQ(fchar_table[hero].ability[kAbilityExp], row_value(0, kAbilityExp) + 3);
    EXPECT_EQ(fchar_table[hero].level_index, 3);
    EXPECT_EQ(fchar_table[hero].max[kAbilityHp], &chartype_table[fchar_table[hero].type].abilities[3][kAbilityHp]);
    ability_add(hero, kAbilityHp, -100000);
    EXPECT_EQ(fchar_table[hero].ability[kAbilityHp], 0);
    ability_add(-1, kAbilityHp, 1);
    ability_add(kFcharCount, kAbilityHp, 1);
}

TEST_F(AbilityTest, gauges_and_party_healing) {
    const int hero = add_char("hero", true);
    const int npc = add_char("npc", false);
    Fchar& h = fchar_table[hero];
    h.ability[kAbilityHp] = 25;   // of 100
    h.ability[kAbilityMp] = 100;  // of 200
    h.ability[kAbilityKi] = 0;    // of 300
    EXPECT_EQ(fchar_hp_percent(hero), 25);
    EXPECT_EQ(fchar_mp_percent(hero), 50);
    EXPECT_EQ(fchar_ki_percent(hero), 0);
    EXPECT_EQ(bunit_hp_percent(hero), 25);
    EXPECT_EQ(fchar_hp_percent(-1), 0);
    EXPECT_EQ(bunit_hp_percent(kFcharCount), 0);

    fchar_table[npc].ability[kAbilityHp] = 1;
    fchar_party_heal_hp(50);
    EXPECT_EQ(h.ability[kAbilityHp], 75);
    EXPECT_EQ(fchar_table[npc].ability[kAbilityHp], 1);
    fchar_party_heal_hp(500);
    EXPECT_EQ(h.ability[kAbilityHp], 100);
    fchar_party_heal_hp(-500);
    EXPECT_EQ(h.ability[kAbilityHp], 0);
    fchar_party_heal_all(0);
    EXPECT_EQ(h.ability[kAbilityHp], 100);
    EXPECT_EQ(h.ability[kAbilityMp], 200);
    EXPECT_EQ(h.ability[kAbilityKi], 300);

    // A negative maximum: the gauge reads 0 and a full heal leaves 0.
    chartype_table[h.type].abilities[0][kAbilityHp] = -10;
    EXPECT_EQ(fchar_hp_percent(hero), 0);
    EXPECT_EQ(bunit_hp_percent(hero), 0);
    fchar_party_heal_hp(0);
    EXPECT_EQ(h.ability[kAbilityHp], 0);
}

TEST_F(AbilityTest, battle_accessors_clamp_and_ignore_bad_indices) {
    const int hero = add_char("hero");
    Fchar& h = fchar_table[hero];
    bunit_add_stat(hero, kAbilityHp, -30);
    EXPECT_EQ(h.ability[kAbilityHp], 70);
    bunit_add_stat(hero, kAbilityHp, 1000);
    EXPECT_EQ(h.ability[kAbilityHp], 100);
    bunit_set_stat(hero, kAbilityAttack, -5);
    EXPECT_EQ(h.ability[kAbilityAttack], 0);
    bunit_set_stat(hero, 20, -5);  // above 8: no lower clamp
    EXPECT_EQ(h.ability[20], -5);
    bunit_restore_stat(hero, kAbilityAttack);
    EXPECT_EQ(h.ability[kAbilityAttack], row_value(0, kAbilityAttack));
    std::array<std::int32_t, kFcharAbilities> out{};
    bunit_get_stats(hero, out);
    EXPECT_EQ(out, h.ability);
    const auto before = h.ability;
    for (int bad : {-1, kFcharAbilities}) {
        bunit_add_stat(hero, bad, 1);
        bunit_set_stat(hero, bad, 1);
        bunit_restore_stat(hero, bad);
    }
    bunit_add_stat(-1, 0, 1);
    h.used = 0;
    bunit_set_stat(hero, kAbilityHp, 1);
    h.used = 1;
    EXPECT_EQ(h.ability, before);
}

}  // namespace
