#include "battle/skill_weapons.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/battle_hooks.h"
#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/fchar_battle.h"
#include "runtime/jobreg.h"
#include "tests/battle/battle_fixture.h"

namespace {

class SkillWeaponsTest : public battletest::BattleTest {};

TEST_F(SkillWeaponsTest, a_job_with_more_than_ten_weapon_kinds_passes_only_the_first_ten) {
    JobDef job{"Master", 2, {}};
    for (int i = 0; i < 12; ++i) job.weaponKind.push_back("w" + std::to_string(i));
    ASSERT_TRUE(jobreg_save_file({job}));
    jobreg_collect_weapons("Master");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(skill_weapons_get(i), "w" + std::to_string(i));
    EXPECT_EQ(skill_weapons_has("w9"), 1);
    EXPECT_EQ(skill_weapons_has("w10"), 0);
    EXPECT_EQ(skill_weapons_has("w11"), 0);
}

TEST_F(SkillWeaponsTest, a_characters_skill_fill_starts_the_list_from_its_own_job) {
    ASSERT_TRUE(jobreg_save_file({JobDef{"Archer", 0, {"bow"}}}));
    chartype_table_init();
    fchar_table_init();
    chartype_table[0].used = 1;
    chartype_table[0].job_name = "Archer";
    fchar_table[0].used = 1;
    fchar_table[0].type = 0;
    skill_weapons_add("left over");
    fchar_fill_job_skills(0);
    EXPECT_EQ(skill_weapons_get(0), std::string("bow"));
    EXPECT_EQ(skill_weapons_has("left over"), 0);
}

TEST_F(SkillWeaponsTest, slots_fill_in_order_and_clear) {
    skill_weapons_add("검(劍)");
    skill_weapons_add("");
    skill_weapons_add(nullptr);
    skill_weapons_add("Bow");
    EXPECT_STREQ(skill_weapons_get(0), "검(劍)");
    EXPECT_STREQ(skill_weapons_get(1), "Bow");
    EXPECT_STREQ(skill_weapons_get(2), "");
    EXPECT_EQ(skill_weapons_get(10), nullptr);
    EXPECT_EQ(skill_weapons_has("bow"), 0);
    skill_weapons_clear();
    EXPECT_EQ(skill_weapons_has("Bow"), 0);
}

TEST_F(SkillWeaponsTest, long_names_are_cut_to_whole_characters) {
    std::string name = "a";
    for (int i = 0; i < 60; ++i) name += "검";  // 121 bytes
    skill_weapons_add(name.c_str());
    EXPECT_EQ(std::string(skill_weapons_get(0)).size(), 99u);
}

}  // namespace
