#include "runtime/fchar_battle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime/fchar_level.h"
#include "runtime/jobreg.h"
#include "runtime/progress.h"
#include "tests/runtime/fstate_fixture.h"

namespace {

using fstate::row_value;

std::vector<std::string> g_calls;

class FcharBattleTest : public fstate::FcharStateTest {
protected:
    void SetUp() override {
        FcharStateTest::SetUp();
        fchar_battle_hooks_reset();
        jobreg_hooks() = JobregHooks{};
        g_calls.clear();
    }
    void TearDown() override {
        fchar_battle_hooks_reset();
        jobreg_hooks() = JobregHooks{};
        for (SnapshotRow& row : fchar_snapshots().rows) row = SnapshotRow{};
        FcharStateTest::TearDown();
    }
    CharType& type_of(int instance) { return chartype_table[fchar_table[instance].type]; }
};

TEST_F(FcharBattleTest, battle_limits_raise_every_row_and_are_taken_back_with_a_clamp) {
    const int hero = add_char("hero", true);
    fchar_battle_clear_deltas();
    fchar_add_battle_stat_limit(hero, "ATK", 10);
    fchar_add_battle_stat_limit(hero, "ATK", 5);
    fchar_add_battle_stat_limit(hero, "HP", 50);
    fchar_add_stat_limit(hero, "DEF", 7);  // for good
    for (int r : {0, 50, 98}) {
        EXPECT_EQ(type_of(hero).abilities[r][kAbilityAttack], row_value(r, kAbilityAttack) + 15) << r;
        EXPECT_EQ(type_of(hero).abilities[r][kAbilityDefence], row_value(r, kAbilityDefence) + 7) << r;
    }
    fchar_table[hero].ability[kAbilityHp] = 150;  // healed up to the raised maximum
    fchar_set_sleep(hero, 3);
    fchar_battle_revert_deltas();
    for (int r : {0, 50, 98}) {
        EXPECT_EQ(type_of(hero).abilities[r][kAbilityAttack], row_value(r, kAbilityAttack)) << r;
        EXPECT_EQ(type_of(hero).abilities[r][kAbilityHp], row_value(r, kAbilityHp)) << r;
        EXPECT_EQ(type_of(hero).abilities[r][kAbilityDefence], row_value(r, kAbilityDefence) + 7) << r;
    }
    EXPECT_EQ(fchar_table[hero].ability[kAbilityHp], row_value(0, kAbilityHp));
    EXPECT_EQ(fchar_is_asleep(hero), 0);
    // The next battle's start clears the table, so a second revert takes nothing back.
    fchar_battle_clear_deltas();
    fchar_battle_revert_deltas();
    EXPECT_EQ(type_of(hero).abilities[0][kAbilityAttack], row_value(0, kAbilityAttack));
}

TEST_F(FcharBattleTest, limits_change_nothing_for_bad_names_amounts_or_instances) {
    const int hero = add_char("hero");
    const int free_index = 9;
    struct Case {
        int instance;
        const char* name;
        std::int32_t amount;
    };
    const auto before = type_of(hero).abilities;
    for (const Case& c : {Case{hero, "", 5}, Case{hero, nullptr, 5}, Case{hero, "ATK", 0}, Case{hero, "NOPE", 5},
                          Case{free_index, "ATK", 5}, Case{-1, "ATK", 5}, Case{kFcharCount, "ATK", 5}}) {
        fchar_add_stat_limit(c.instance, c.name, c.amount);
        fchar_add_battle_stat_limit(c.instance, c.name, c.amount);
    }
    EXPECT_EQ(type_of(hero).abilities, before);
}

TEST_F(FcharBattleTest, snapshots_give_the_party_their_edited_tables_back) {
    const int hero = add_char("hero", true);
    const int npc = add_char("npc", false);
    fchar_snapshot_store_party();
    EXPECT_GE(fchar_snapshot_find(hero), 0);
    EXPECT_EQ(fchar_snapshot_find(npc), -1);
    type_of(hero).abilities[3][kAbilityHp] = 1;
    type_of(hero).start_level = 40;
    type_of(npc).abilities[3][kAbilityHp] = 1;
    fchar_snapshot_store(hero);  // already stored: the first copy stays
    fchar_snapshot_restore_party();
    EXPECT_EQ(type_of(hero).abilities[3][kAbilityHp], row_value(3, kAbilityHp));
    EXPECT_EQ(type_of(hero).start_level, 1);
    EXPECT_EQ(type_of(npc).abilities[3][kAbilityHp], 1);

    // A full table leaves a newcomer without a snapshot.
    for (SnapshotRow& row : fchar_snapshots().rows) row.name = "someone";
    const int late = add_char("late", true);
    EXPECT_EQ(fchar_snapshot_find_free(), -1);
    fchar_snapshot_store(late);
    EXPECT_EQ(fchar_snapshot_find(late), -1);
    fchar_table[late].name = nullptr;
    EXPECT_EQ(fchar_snapshot_find(late), -1);
}

const char* magic_of(int element, int i) {
    static const char* fire[] = {"flame", "blaze"};
    return element == 0 && i < 2 ? fire[i] : nullptr;
}
std::int32_t magic_cost(const char* name) { return name && !std::strcmp(name, "blaze") ? 500 : 10; }
const char* usable_skill(int i) {
    static const char* skills[] = {"slash", "thrust", ""};
    return i < 3 ? skills[i] : nullptr;
}

TEST_F(FcharBattleTest, magic_and_skill_slots_fill_enable_and_answer_by_cost) {
    fchar_battle_hooks().mabep_get_name = magic_of;
    fchar_battle_hooks().mabep_get_cost = magic_cost;
    fchar_battle_hooks().skill_usable_get = usable_skill;
    fchar_battle_hooks().skill_weapons_clear = [] { g_calls.push_back("clear"); };
    fchar_battle_hooks().skill_usable_build = [] { g_calls.push_back("build"); };
    jobreg_hooks().skill_weapons_add = [](const char* kind) { g_calls.push_back(kind); };
    ASSERT_TRUE(jobreg_save_file({JobDef{"knight", kArmourHeavy, {"sword", "spear"}}}));

    const int npc = add_char("npc", false);
    const int hero = add_char("hero", true);
    for (int i : {npc, hero}) {
        CharType& t = type_of(i);
        t.element = 0;
        t.job_name = "knight";
        t.base_magic[0] = "flame";
        t.base_skills[0] = "thrust";
        t.magic[0].sprite = "flame.spr";
        t.magic[1].sprite = "blaze.spr";
        t.skills[1].sprite = "thrust.spr";
        fchar_table[i].ability[kAbilityHp] = 1;
    }
    fchar_init_npc_abilities();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"clear", "sword", "spear", "build"}));
    EXPECT_STREQ(fchar_table[npc].magic[1].name, "blaze");
    EXPECT_STREQ(fchar_table[npc].skill[1].name, "thrust");
    EXPECT_STREQ(fchar_table[npc].skill[2].name, "");
    EXPECT_EQ(fchar_table[npc].ability[kAbilityHp], row_value(0, kAbilityHp));  // start level values
    EXPECT_EQ(fchar_table[hero].ability[kAbilityHp], 1);                        // the party is left alone
    EXPECT_EQ(fchar_table[hero].magic[0].name, nullptr);

    EXPECT_STREQ(fchar_get_usable_magic(npc, "flame"), "flame.spr");
    EXPECT_EQ(fchar_get_usable_magic(npc, "blaze"), nullptr);  // not enabled
    fchar_enable_magic(npc, "blaze");
    EXPECT_EQ(fchar_get_usable_magic(npc, "blaze"), nullptr);  // costs more MP than it has
    type_of(npc).abilities[0][kAbilityMp] = 1000;
    fchar_table[npc].ability[kAbilityMp] = 1000;
    EXPECT_STREQ(fchar_get_usable_magic(npc, "blaze"), "blaze.spr");
    EXPECT_STREQ(fchar_get_usable_skill(npc, "thrust"), "thrust.spr");
    EXPECT_EQ(fchar_get_usable_skill(npc, "slash"), nullptr);
    EXPECT_EQ(fchar_get_usable_skill(npc, nullptr), nullptr);

    fchar_rebind_magic_skill_slots(npc);
    EXPECT_EQ(fchar_table[npc].magic[1].enabled, 1);
    fchar_reset_magic_skill_slots(npc);
    EXPECT_EQ(fchar_table[npc].magic[1].enabled, 0);
    EXPECT_STREQ(fchar_table[npc].magic[1].name, "blaze");
}

TEST_F(FcharBattleTest, filling_names_rebinds_the_instances_of_the_type) {
    fchar_battle_hooks().mabep_get_name = magic_of;
    const int hero = add_char("hero", true);
    type_of(hero).element = 0;
    type_of(hero).magic[0].name = "x";
    fchar_reset_magic_skill_slots(hero);
    fchar_fill_element_magic_all();
    EXPECT_EQ(fchar_table[hero].magic[0].name, type_of(hero).magic[0].name.c_str());
    EXPECT_STREQ(fchar_table[hero].magic[0].name, "flame");
}

TEST_F(FcharBattleTest, party_names_magic_and_skills_go_to_the_battle_in_order) {
    fchar_battle_hooks().battle_add_ally = [](const char* n) { g_calls.push_back(std::string("ally ") + n); };
    fchar_battle_hooks().battle_menu_add_ally_magic = [](const char* n) { g_calls.push_back(std::string("am ") + n); };
    fchar_battle_hooks().battle_menu_add_enemy_magic = [](const char* n) { g_calls.push_back(std::string("em ") + n); };
    fchar_battle_hooks().battle_menu_add_skill = [](const char* n) { g_calls.push_back(std::string("sk ") + n); };
    const int a = add_char("a", true);
    add_char("n", false);
    const int b = add_char("b", true);
    type_of(a).magic[2].name = "m2";
    type_of(a).magic[0].name = "m0";
    type_of(a).skills[5].name = "s5";
    fchar_reset_magic_skill_slots(a);
    fchar_add_party_to_battle();
    fchar_export_magic_to_ally_unit(a);
    fchar_export_magic_to_enemy_unit(a);
    fchar_export_skills_to_battle_unit(a);
    fchar_export_skills_to_battle_unit(b);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ally a", "ally b", "am m0", "am m2", "em m0", "em m2", "sk s5"}));
}

TEST_F(FcharBattleTest, shown_undead_and_group_actor_flags) {
    const int a = add_char("a", true);
    const int n = add_char("n", false);
    type_of(n).kind = kCharKindUndead;
    fchar_table[a].shown = 0;
    EXPECT_EQ(fchar_is_not_shown(a), 1);
    EXPECT_EQ(fchar_is_not_shown(n), 0);
    EXPECT_EQ(fchar_is_not_shown(-1), 1);
    EXPECT_EQ(fchar_is_not_shown(50), 1);
    EXPECT_EQ(fchar_is_undead(n), 1);
    EXPECT_EQ(fchar_is_undead(a), 0);
    EXPECT_EQ(fchar_is_undead(-3), 0);
    fchar_mark_group_actor(a);
    fchar_mark_group_actor(n);
    EXPECT_EQ(fchar_table[a].one_shot, 0);
    EXPECT_EQ(fchar_table[n].one_shot, 1);
    EXPECT_EQ(fchar_frame_ptr(n).clip, &fchar_table[n].clip);
    EXPECT_EQ(fchar_frame_ptr(-1).frame, nullptr);
    EXPECT_EQ(fchar_load_pose_sprite(nullptr, n, 0), -1);  // no pose file
    EXPECT_EQ(fchar_load_pose_sprite(nullptr, n, 9), -1);
    int out = -1;
    EXPECT_EQ(fchar_add_script_anim("nobody", "x.chr", &out), -1);
    EXPECT_EQ(fchar_add_script_anim(nullptr, "x.chr", &out), -1);
}

TEST_F(FcharBattleTest, characters_hidden_everywhere_stay_hidden_on_a_new_field) {
    const int a = add_char("a");
    const int b = add_char("b");
    fchar_table[a].following = 1;
    auto progress = std::make_unique<ProgressRecord>();
    progress_hide_char_everywhere(*progress, "a");
    fchar_hide_listed_on_load(*progress);
    EXPECT_EQ(fchar_table[a].shown, 0);
    EXPECT_EQ(fchar_table[a].following, 0);
    EXPECT_EQ(fchar_table[b].shown, 1);
}

}  // namespace
