#include "battle/battle_list.h"

#include <gtest/gtest.h>

#include "battle/battle_hooks.h"
#include "battle/mje.h"
#include "gameui/panel.h"
#include "runtime/field.h"
#include "runtime/script.h"
#include "tests/battle/battle_fixture.h"

namespace {

std::int32_t pause_ms = 0;

class BattleListTest : public battletest::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        pause_ms = 0;
        battle_list_hooks().panel_get_pause_total = [] { return pause_ms; };
        field_model.env.battle_interval_ms = 1000;
        MjeSlots slots;
        slots[2] = "jen\\a.jen";
        slots[5] = "jen\\b.jen";
        ASSERT_TRUE(mje_write("jentoo\\field1.mje", slots));
    }
    void TearDown() override {
        field_model.env = FieldEnv{};
        BattleTest::TearDown();
    }
    // The game loop's question, as test play asks it each frame.
    static int due(std::uint32_t now, std::int32_t pause = 0) {
        pause_ms = pause;
        return game_hooks().battle_encounter_due(now);
    }
};

TEST_F(BattleListTest, a_field_load_reads_its_list_without_gaps) {
    field_hooks().battle_list_load("maps\\field1.mad");
    EXPECT_EQ(battle_map_has_list(), 1);
    EXPECT_EQ(battle_map_list().count, 2);
    EXPECT_EQ(battle_map_list().names[1], "jen\\b.jen");
    const char* picked = battle_pick_map_file();
    ASSERT_NE(picked, nullptr);
    EXPECT_TRUE(std::string(picked) == "jen\\a.jen" || std::string(picked) == "jen\\b.jen");
    field_hooks().battle_list_load("field2.mad");  // no list of its own
    EXPECT_EQ(battle_map_has_list(), 0);
    EXPECT_EQ(battle_pick_map_file(), nullptr);
}

TEST_F(BattleListTest, an_encounter_is_due_after_the_interval_less_the_time_in_panel_screens) {
    field_hooks().battle_list_load("field1.mad");
    battle_set_file("script.jen");
    battle_mark_script();
    struct Step {
        std::uint32_t now;
        std::int32_t pause;
        int due;
    };
    for (const Step& s : {Step{5000, 0, 0}, Step{5500, 400, 0}, Step{6001, 0, 0}, Step{6400, 0, 0}, Step{6401, 0, 1},
                          Step{6402, 0, 0}, Step{7402, 0, 0}, Step{7403, 0, 1}})
        EXPECT_EQ(due(s.now, s.pause), s.due) << s.now;
    // A due encounter is the field's own battle, with no script file.
    EXPECT_EQ(battle_is_field(), 1);
    EXPECT_EQ(battle_has_file(), 0);
    // A field without a list never has one.
    field_hooks().battle_list_load("field2.mad");
    for (std::uint32_t t : {10000u, 20000u, 30000u}) EXPECT_EQ(due(t), 0);
}

TEST_F(BattleListTest, the_time_left_out_is_the_bottom_panels_pause_total) {
    battle_install_hooks();  // the panel's own total, not the test's
    field_hooks().battle_list_load("field1.mad");
    panel_reset_pause_total();
    EXPECT_EQ(game_hooks().battle_encounter_due(5000), 0);  // the timer starts
    *panel_pause_total_ptr() += 400;                        // a screen was open 400 ms this frame
    EXPECT_EQ(game_hooks().battle_encounter_due(5500), 0);
    panel_reset_pause_total();  // the next frame
    EXPECT_EQ(game_hooks().battle_encounter_due(6400), 0);
    EXPECT_EQ(game_hooks().battle_encounter_due(6401), 1);
}

TEST_F(BattleListTest, a_scripts_battle_sets_the_file_and_the_mark) {
    scr_hooks().battle_mark_script();
    scr_hooks().battle_set_file("jen\\boss.jen");
    EXPECT_EQ(battle_is_field(), 0);
    EXPECT_EQ(battle_has_file(), 1);
    EXPECT_STREQ(battle_get_file(), "jen\\boss.jen");
    scr_hooks().battle_set_file(std::string(400, 'x').c_str());
    EXPECT_EQ(std::string(battle_get_file()).size(), 299u);
    battle_clear_file();
    EXPECT_EQ(battle_has_file(), 0);
}

}  // namespace
