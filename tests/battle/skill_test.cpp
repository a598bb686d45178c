#include "battle/skill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/fchar_ailment.h"
#include "runtime/fchar_bitem.h"
#include "runtime/item.h"
#include "tests/battle/battle_fixture.h"

namespace {

SkillDef skill(const std::string& name, std::int32_t ki = 0, const std::string& weapon = "", std::int32_t ap = 0) {
    SkillDef s;
    s.name = name;
    s.kiCost = ki;
    s.weapon = weapon;
    s.apCost = ap;
    return s;
}

// The same skills in the older layout: every record without its last four bytes.
std::string old_layout(const std::vector<SkillDef>& rows) {
    const std::string now = artdata_bytes(rows);
    std::string old = now.substr(0, 4);
    old[0] = static_cast<char>(0x3E);
    for (std::size_t i = 0; i < rows.size(); ++i) old += now.substr(4 + i * 636, 632);
    return old;
}

class SkillTest : public battletest::BattleTest {
protected:
    void write(const std::vector<SkillDef>& rows) { ASSERT_TRUE(artdata_write(kArtdataFileName, rows)); }
};

TEST_F(SkillTest, loads_both_file_layouts_and_answers_costs) {
    const std::vector<SkillDef> rows = {skill("강검", 12, "검(劍)", 30), skill("비도", 8, "도(刀)", 20)};
    for (bool old : {false, true}) {
        skill_free();
        if (old) put(kArtdataFileName, old_layout(rows));
        else write(rows);
        skill_load();
        EXPECT_EQ(skill_count(), 2) << old;
        EXPECT_EQ(skill_get_index("비도"), 1);
        EXPECT_EQ(skill_get_ki_cost("비도"), 8);
        EXPECT_EQ(skill_get_ap_cost("강검"), old ? 0 : 30);
        EXPECT_STREQ(skill_get_weapon("강검"), "검(劍)");
        EXPECT_STREQ(skill_get_name(1), "비도");
        EXPECT_EQ(skill_get_name(2), nullptr);
    }
    for (const char* absent : {"", "없음", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(skill_get_index(absent), -1);
        EXPECT_EQ(skill_get_ki_cost(absent), -1);
        EXPECT_EQ(skill_get_ap_cost(absent), 0);
        EXPECT_EQ(skill_get_target(absent), -1);
        EXPECT_EQ(skill_get_weapon(absent), nullptr);
    }
    // A missing file still counts as loaded, with nothing in it.
    skill_free();
    pf::file_delete(kArtdataFileName);
    skill_load();
    EXPECT_EQ(skill_is_loaded(), 1);
    EXPECT_EQ(skill_count(), 0);
}

TEST_F(SkillTest, target_classes_follow_the_three_flags) {
    struct Case {
        std::int32_t one, enemy, all;
        int target;
    };
    const std::vector<Case> cases = {{0, 1, 0, 0}, {1, 1, 0, 1}, {0, 0, 0, 2}, {1, 0, 0, 3},
                                     {1, 1, 1, 4}, {1, 0, 1, 4}, {0, 0, 1, 4}};
    std::vector<SkillDef> rows;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SkillDef s = skill("t" + std::to_string(i));
        s.oneTarget = cases[i].one;
        s.enemy = cases[i].enemy;
        s.allTargets = cases[i].all;
        rows.push_back(s);
    }
    write(rows);
    skill_load();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(skill_get_target(("t" + std::to_string(i)).c_str()), cases[i].target) << i;
}

TEST_F(SkillTest, counting_the_file_unloads_and_the_next_lookup_reloads) {
    write({skill("a"), skill("b"), skill("c")});
    skill_load();
    EXPECT_EQ(skill_count_in_file(), 3);
    EXPECT_EQ(skill_is_loaded(), 0);
    EXPECT_EQ(skill_get_ki_cost("c"), -1);  // does not load
    EXPECT_EQ(skill_get_index("c"), 2);     // loads
    EXPECT_EQ(skill_is_loaded(), 1);
    skill_free();
    EXPECT_STREQ(skill_get_weapon("a"), nullptr);  // loads; "a" has no weapon kind
    EXPECT_EQ(skill_count(), 3);
}

// A file read straight into the catalogue makes it loaded: the next lookup keeps it (and
// the names it handed out) instead of reading artdata over it.
TEST_F(SkillTest, a_file_read_into_the_catalogue_is_not_read_over_by_the_next_lookup) {
    write({skill("강검", 12)});
    ASSERT_TRUE(artdata_write("other.art", {skill("비도", 8), skill("쌍검", 4)}));
    skill_free();
    ASSERT_EQ(skill_read_file("other.art"), 1);
    EXPECT_EQ(skill_is_loaded(), 1);
    EXPECT_EQ(skill_get_index("비도"), 0);
    EXPECT_EQ(skill_get_index("강검"), -1);
    EXPECT_EQ(skill_count(), 2);
    skill_free();
}

TEST_F(SkillTest, usable_list_keeps_the_first_50_matching_skills) {
    std::vector<SkillDef> rows = {skill("none")};  // no weapon kind never matches
    for (int i = 0; i < 60; ++i) rows.push_back(skill("s" + std::to_string(i), 0, i % 2 ? "창(槍)" : "검(劍)"));
    for (int i = 0; i < 39; ++i) rows.push_back(skill("x" + std::to_string(i), 0, "권(拳)"));
    write(rows);
    skill_load();
    skill_weapons_add("검(劍)");
    skill_weapons_add("권(拳)");
    skill_usable_build();
    ASSERT_EQ(skill_usable_count(), 50);
    EXPECT_STREQ(skill_usable_get(0), "s0");
    EXPECT_STREQ(skill_usable_get(29), "s58");
    EXPECT_STREQ(skill_usable_get(30), "x0");
    EXPECT_STREQ(skill_usable_get(49), "x19");
    EXPECT_EQ(skill_usable_get(50), nullptr);
    EXPECT_EQ(skill_usable_has("s1"), 0);
    EXPECT_EQ(skill_usable_has("none"), 0);
    // The character runtime reaches the list through its hooks.
    EXPECT_STREQ(fchar_battle_hooks().skill_usable_get(1), "s2");
}

TEST_F(SkillTest, effect_sprites_and_the_basic_attack) {
    write({skill("강검"), skill("비도")});
    skill_load();
    skill_sprite_table().skill[1] = "sprite\\throw.spr";
    EXPECT_EQ(skill_get_effect_sprite(kBasicAttack), nullptr);  // no default sprite yet
    skill_sprite_table().basic = "sprite\\hit.spr";
    EXPECT_STREQ(skill_get_effect_sprite(kBasicAttack), "sprite\\hit.spr");
    EXPECT_EQ(skill_get_index(kBasicAttack), -1);
    EXPECT_EQ(skill_get_ki_cost(kBasicAttack), -1);
    EXPECT_STREQ(skill_get_effect_sprite("비도"), "sprite\\throw.spr");
    EXPECT_STREQ(skill_get_effect_sprite("강검"), "");
    EXPECT_EQ(skill_get_effect_sprite("없음"), nullptr);
}

TEST_F(SkillTest, exports_the_named_skills_one_a_line) {
    write({skill("강검"), skill("비도")});
    skill_load();
    ASSERT_EQ(skill_export_names(), 1);
    EXPECT_EQ(get(kSkillExportFile), "강검\n비도\n");
}

TEST_F(SkillTest, weapon_skill_power_and_groups) {
    write({skill("사방베기", 0, "도(刀)"), skill("비도", 0, "내무기"), skill("내기술", 0, "검(劍)")});
    skill_load();
    wskill_init_groups();
    EXPECT_EQ(wskill_get_group("사방베기"), 1);  // the catalogue's kind, not the built-in row's
    EXPECT_EQ(wskill_get_group("비도"), -1);     // not a built-in kind
    EXPECT_EQ(wskill_get_group("강검"), -1);     // not in the catalogue
    EXPECT_EQ(wskill_get_group("내기술"), -1);   // not a weapon skill
    EXPECT_EQ(wskill_get_power("양손치기"), 100);
    EXPECT_EQ(wskill_get_power("내기술"), -1);

    Fchar* c = fchar_at(3);
    c->used = 1;
    c->ability[kAbilityAttack] = 5000;  // 50% of 9999: 5 points
    c->ability[kAbility5] = 2000;       // 20%: 4 points
    EXPECT_EQ(wskill_calc_power(3, "내기술"), -1 + 5 + 4);
    EXPECT_EQ(wskill_calc_power(3, "사방베기"), 90 + 5 + 4);
    BattleUnit& u = battle_state().ally_units[0];
    u.used = 1;
    u.instance = 3;
    u.halve = 1;
    EXPECT_EQ(wskill_calc_power(3, "사방베기"), 45 + 5 + 4);
    EXPECT_EQ(wskill_calc_power(3, "내기술"), -1 + 5 + 4);  // -1 stays -1
}

// A character outside the party wearing two weapons, as its type's battle items say.
class SpecialSkillTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        chartype_table[0].used = 1;
        for (int e = 0; e < kBitemWornEntries; ++e) chartype_table[0].battle_items[kBitemWornClass][e] = -1;
        worn(0) = 0;
        worn(1) = 0;
        ItemRecord sword;
        sword.name = "칼";
        sword.picture_w = 1;
        sword.picture_h = 1;
        const std::uint16_t pixel = 0;
        ASSERT_TRUE(item_save("sword.itm", sword, {&pixel, 1}));
        chartype_table[0].equipment[0] = chartype_table[0].equipment[1] = "sword.itm";
        for (int i : {0, 1, 2, 3}) {
            Fchar* c = fchar_at(i);
            c->used = 1;
            c->type = 0;
            BattleUnit& u = battle_state().enemy_units[static_cast<std::size_t>(i)];
            u.used = 1;
            u.instance = i;
        }
        // The battle's attack hits three targets.
        skill_hooks().skill_attack = [](int user, const char* s, int, int) {
            for (int t : {1, 2, 3}) skill_special_effect(user, s, t);
        };
    }
    std::int32_t& worn(int e) { return chartype_table[0].battle_items[kBitemWornClass][e]; }
};

TEST_F(SpecialSkillTest, a_thrown_weapon_is_lost_once_per_use_whatever_it_hits) {
    skill_use_in_battle(0, "비도", 1);
    EXPECT_EQ(worn(0), -1);
    EXPECT_EQ(worn(1), 0);
    EXPECT_EQ(battle_state().enemy_units[0].own_loss, 1);
    EXPECT_EQ(skill_special_armed(), 0);
    skill_use_in_battle(0, "비도", 1);
    EXPECT_EQ(worn(1), -1);
}

TEST_F(SpecialSkillTest, target_effects_reach_every_target_hit) {
    skill_use_in_battle(0, "검막", 1);
    skill_use_in_battle(0, "토망", 1);
    for (std::size_t t : {1u, 2u, 3u}) {
        EXPECT_EQ(battle_state().enemy_units[t].guard, 1) << t;
        EXPECT_EQ(battle_state().enemy_units[t].halve, 1) << t;
    }
    EXPECT_EQ(battle_state().enemy_units[0].halve, 0);
    skill_use_in_battle(0, "도발", 1);
    EXPECT_EQ(fchar_is_excited(2), 1);
    EXPECT_EQ(worn(0), 0);  // none of these takes anything off
    EXPECT_EQ(skill_is_special("도발"), 1);
    EXPECT_EQ(skill_is_special("사방베기"), 0);
    EXPECT_EQ(skill_is_special(nullptr), 0);
}

}  // namespace
