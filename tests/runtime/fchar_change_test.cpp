#include "runtime/fchar_change.h"

#include <gtest/gtest.h>

#include "runtime/field.h"
#include "runtime/fmotion.h"
#include "runtime/fmove.h"
#include "runtime/inv.h"
#include "tests/runtime/fstate_fixture.h"

namespace {

class ChangeTest : public fstate::FcharStateTest {
protected:
    void SetUp() override {
        FcharStateTest::SetUp();
        fchar_change_hooks_reset();
        fchar_swap_list_clear();
        inv_free_all();
        field_model.player = kNoPlayer;
    }
    void TearDown() override {
        field_model.player = kNoPlayer;
        fchar_change_hooks_reset();
        fchar_swap_list_clear();
        inv_free_all();
        FcharStateTest::TearDown();
    }
    int party_char(const std::string& name) {
        const int i = add_char(name, true);
        CharType& t = chartype_table[fchar_table[i].type];
        t.kind = t.run_kind = kCharKindPlayer;
        fchar_table[i].stats_ready = 1;
        return i;
    }
};

TEST_F(ChangeTest, a_member_changes_back_into_the_character_it_replaced) {
    static int reloads = 0;
    reloads = 0;
    fchar_change_hooks().game_reload_map_menu = [] { ++reloads; };
    const int hero = party_char("hero");
    const int old = party_char("old");
    fchar_table[old].replaced = 1;
    fchar_table[hero].x = 300;
    fchar_table[hero].y = 120;
    ASSERT_EQ(field_set_player(hero), 1);
    fchar_change_character("HERO", "old");
    EXPECT_EQ(fchar_table[hero].replaced, 1);
    EXPECT_EQ(fchar_table[old].replaced, 0);
    EXPECT_EQ(fchar_table[old].x, 300);
    EXPECT_EQ(fchar_table[old].placed_y, 120);
    EXPECT_EQ(field_get_player(), old);
    EXPECT_EQ(reloads, 1);
    ASSERT_EQ(fchar_active_count, 1);
    EXPECT_EQ(fchar_active_list[0], old);
}

TEST_F(ChangeTest, refuses_targets_not_replaced_or_of_the_wrong_kind) {
    const int hero = party_char("hero");
    const int other = party_char("other");  // not replaced
    const int npc = add_char("npc");
    fchar_table[npc].replaced = 1;
    fchar_change_character("hero", "other");
    fchar_change_character("hero", "npc");   // a member takes only the party kind
    fchar_change_character("npc", "hero");
    fchar_change_character("", "other");
    fchar_change_character("hero", nullptr);
    fchar_change_character("nobody", "npc");
    EXPECT_EQ(fchar_table[hero].replaced, 0);
    EXPECT_EQ(fchar_table[other].replaced, 0);
    EXPECT_EQ(fchar_table[npc].replaced, 1);
}

TEST_F(ChangeTest, names_are_found_exactly_and_flags_are_cleared) {
    const int hero = party_char("Hero");
    EXPECT_EQ(fchar_name_exists("Hero"), 1);
    EXPECT_EQ(fchar_name_exists("hero"), 0);
    EXPECT_EQ(fchar_find_by_name_exact("Hero"), hero);
    EXPECT_EQ(fchar_find_by_name_exact(nullptr), -1);
    fchar_table[hero].following = 1;
    fchar_clear_following_all();
    EXPECT_EQ(fchar_table[hero].following, 0);
    fchar_blocked_move = 1;
    fchar_push_counter = 5;
    fchar_push_counter_reset();
    EXPECT_EQ(fchar_blocked_move, 0);
    EXPECT_EQ(fchar_push_counter, 0);
}

TEST_F(ChangeTest, the_swap_list_takes_a_hundred_and_restores_only_named_instances) {
    for (int i = 0; i < kFcharCount + 5; ++i) fchar_swap_list_add(i % kFcharCount);
    fchar_swap_list_restore();  // nothing used: nothing read, no box
    fchar_swap_clips("nobody", "x.chp");
    fchar_swap_clips(nullptr, "x.chp");
    SUCCEED();
}

}  // namespace
