// The sample project's battle, made by the sample maker, sets up and is released as a
// random encounter of its first field would be, twice in a row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/battle_command.h"
#include "battle/battle_loop.h"
#include "battle/battle_pose.h"
#include "gameui/gscreen.h"
#include "gameui/widget.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "media/spr.h"
#include "platform/clock.h"
#include "platform/dinput.h"
#include "runtime/inv.h"
#include "runtime/party_gold.h"
#include "media/surf.h"
#include "runtime/clip.h"
#include "runtime/fchar_ailment.h"
#include "runtime/fchar_level.h"
#include "runtime/fchar_script.h"
#include "runtime/field.h"
#include "runtime/mad.h"
#include "runtime/mugi.h"
#include "runtime/pointer.h"
#include "tests/battle/battle_fixture.h"

#ifdef QV_MAKE_SAMPLE_PROGRAM

namespace {

using battletest::characters_in_use;
using battletest::sprites_in_use;

class SampleBattleTest : public battletest::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        const std::string command =
            std::string("\"") + QV_MAKE_SAMPLE_PROGRAM + "\" \"" + project().string() + "\" >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        spr_init();
        dd = surf_create_dd(pf::kNoWindow);
        field_set_ddraw(dd);
        clip_set_display(dd);
    }
    void TearDown() override {
        battle_release("");
        fchar_release_all();
        chartype_clear_all();
        spr_free_all();
        mugi_free();
        clip_set_display(nullptr);
        field_set_ddraw(nullptr);
        field_model_clear();
        BattleTest::TearDown();
    }
    pf::DisplayRef dd;
};

TEST_F(SampleBattleTest, the_sample_skills_load_with_their_sprites) {
    mugi_load();
    game_hooks().skill_load();
    EXPECT_EQ(artspr_load(kArtsprFileName), 1);
    game_hooks().wskill_init_groups();
    EXPECT_EQ(skill_count(), 4);
    EXPECT_EQ(skill_get_target("연사"), kTargetAllEnemies);
    EXPECT_EQ(skill_get_ki_cost("강검"), 10);
    EXPECT_EQ(wskill_get_group("강검"), 0);
    EXPECT_EQ(wskill_get_group("비도"), 1);
    EXPECT_STREQ(skill_get_effect_sprite(kBasicAttack), "battle\\hit.spr");
    EXPECT_STREQ(skill_get_effect_sprite("투창"), "battle\\hit.spr");
    ASSERT_EQ(skill_export_names(), 1);
    EXPECT_EQ(get("art_ap.dat"), "강검\n비도\n투창\n연사\n");
    game_hooks().skill_free();
    EXPECT_EQ(skill_is_loaded(), 0);
}

TEST_F(SampleBattleTest, the_sample_magic_table_loads_with_its_effect_sprites) {
    ASSERT_EQ(mabep_load(), RegRead::ok);
    EXPECT_EQ(msprite_load(), RegRead::ok);
    EXPECT_EQ(mabep_get_cost("스톤"), 5);
    EXPECT_EQ(mabep_get_target("스톤"), 1);
    EXPECT_EQ(mabep_get_target("브리즈"), 2);
    EXPECT_EQ(mabep_is_builtin("리커버리"), 1);
    EXPECT_STREQ(mabep_get_sprite("스톤"), "battle\\hit.spr");
    mabep_free();
    msprite_clear();
}

TEST_F(SampleBattleTest, the_next_encounter_comes_a_whole_interval_after_the_last_one) {
    ASSERT_EQ(mad_load("field1.mad"), 1);
    const std::int32_t interval = field_model.env.battle_interval_ms;
    EXPECT_GE(interval, 60000);  // a walk to the chest, a talk and a purchase in between
    ASSERT_EQ(game_hooks().battle_encounter_due(100), 0);
    EXPECT_EQ(game_hooks().battle_encounter_due(100 + static_cast<std::uint32_t>(interval)), 0);
    const std::uint32_t due = 200 + static_cast<std::uint32_t>(interval);
    ASSERT_EQ(game_hooks().battle_encounter_due(due), 1);
    // The battle ends 20 s later; the first frame after it starts the count afresh.
    const std::uint32_t ended = due + 20000;
    EXPECT_EQ(game_hooks().battle_encounter_due(ended), 0);
    for (std::uint32_t after : {1000u, 5000u, 30000u})
        EXPECT_EQ(game_hooks().battle_encounter_due(ended + after), 0) << after << " ms after the battle";
    EXPECT_EQ(game_hooks().battle_encounter_due(ended + static_cast<std::uint32_t>(interval) + 100), 1);
}

TEST_F(SampleBattleTest, the_five_status_marks_show_beside_an_ailing_hero) {
    ASSERT_EQ(pointer_init(dd.get(), surf_create_sysmem), 1);
    ASSERT_EQ(mad_load("field1.mad"), 1);
    ASSERT_GE(chartype_get_or_register("hero\\hero.chp"), 0);
    const int hero = fchar_script_place("hero\\hero.chp", 320, 240, "up");
    ASSERT_GE(hero, 0);
    fchar_at(hero)->party_member = 1;
    battle_mark_field();
    battle_clear_file();
    std::string music;
    ASSERT_EQ(battle_setup(dd.get(), &music), 1);
    battle_start_poses();  // the fighters stand as the first frame shows them
    fchar_set_sleep(hero, 3);
    fchar_set_poison_by_index(hero, kAbilityHp, -1);
    fchar_set_paralysis(hero);
    fchar_set_excitement(hero);
    fchar_set_good_mood(hero, 50);
    battle_update_status_marks();
    const BattleSide& allies = battle_state().allies;
    for (int m = 0; m < kBattleStatusMarks; ++m) {
        EXPECT_GE(pointer_sprite_row(2 + m), 0) << "mark " << m << " has no sprite";
        EXPECT_GE(allies.status_marks[static_cast<std::size_t>(m)][0], 0) << "mark " << m << " does not show";
    }
    battle_stop_all_status_marks();
    battle_release(music);
    pointer_free();
}

TEST_F(SampleBattleTest, the_first_fields_battle_sets_up_and_releases_twice_leaving_nothing) {
    ASSERT_EQ(mad_load("field1.mad"), 1);
    EXPECT_EQ(battle_map_has_list(), 1);
    EXPECT_EQ(field_model.env.battle_interval_ms, 60000);
    ASSERT_GE(chartype_get_or_register("hero\\hero.chp"), 0);
    const int hero = fchar_script_place("hero\\hero.chp", 320, 240, "up");
    ASSERT_GE(hero, 0);
    fchar_at(hero)->party_member = 1;
    const int characters = characters_in_use();
    const int sprites = sprites_in_use();
    for (int round = 0; round < 2; ++round) {
        battle_mark_field();
        battle_clear_file();
        battle_clear_kept_sprites();
        std::string music;
        ASSERT_EQ(battle_setup(dd.get(), &music), 1) << round;
        const BattleState& b = battle_state();
        EXPECT_EQ(b.enemies.count, 2);
        EXPECT_EQ(b.enemies.instance[0], b.enemies.instance[1]);
        EXPECT_EQ(b.enemies.placed[0], 1);
        EXPECT_EQ(b.allies.count, 1);
        EXPECT_EQ(b.allies.instance[0], hero);
        for (int k = 0; k < kBattlePoses; ++k) {
            EXPECT_GE(b.enemies.poses[0][static_cast<std::size_t>(k)].sprite, 0) << k;
            EXPECT_GE(b.allies.poses[0][static_cast<std::size_t>(k)].sprite, 0) << k;
        }
        EXPECT_TRUE(b.file.background);
        EXPECT_EQ(b.file.gold, 30);
        EXPECT_EQ(b.ally_units[0].display_name, "한별");
        EXPECT_EQ(b.menu.frame_count, 26);
        battle_release(music);
        EXPECT_EQ(characters_in_use(), characters) << round;
        EXPECT_EQ(sprites_in_use(), sprites) << round;
        EXPECT_EQ(fchar_at(hero)->used, 1);
    }
}

// One left click at a point over two frames: pressed on step 0, released on step 1.
void click_at(pf::Point p, int step) {
    if (step == 0) {
        mouse_set_pos(p);
        pf::input_mouse_button(0, true);
    } else {
        pf::input_mouse_button(0, false);
    }
    mouse_poll(nullptr);
}

struct Script {
    int turns = 0;        // ally turns seen
    int step = -1;        // the click in progress
    int passed = 0;
    int gauge_before_pass = 0;
} script;

class SampleFightTest : public SampleBattleTest {
protected:
    void SetUp() override {
        SampleBattleTest::SetUp();
        ASSERT_EQ(mad_load("field1.mad"), 1);
        ASSERT_GE(chartype_get_or_register("hero\\hero.chp"), 0);
        hero = fchar_script_place("hero\\hero.chp", 320, 240, "up");
        ASSERT_GE(hero, 0);
        fchar_at(hero)->party_member = 1;
        fchar_at(hero)->ability[kAbilityHp] = 500;
        ASSERT_EQ(kbd_init(0), 1);
        ASSERT_EQ(mouse_init(0), 1);
        mouse_handle_stop();
        script = Script{};
        widget_module_reset();
        back = surf_create_sysmem(dd.get(), 640, 480);
        // The encounter as the game loop meets it.
        battle_state().allies = BattleSide{};
        ASSERT_EQ(game_hooks().battle_encounter_due(100), 0);
        ASSERT_EQ(game_hooks().battle_encounter_due(60200), 1);
    }
    void TearDown() override {
        mouse_shutdown();
        kbd_shutdown();
        SampleBattleTest::TearDown();
    }
    int hero = -1;
    pf::SurfaceRef back;
};

TEST_F(SampleFightTest, the_first_fields_encounter_is_fought_the_hero_passes_and_then_flees) {
    battle_loop_hooks().frame_drawn = [](int frame) {
        BattleLoop& l = battle_loop();
        if (frame > 3000) pf::input_key(59, true);
        if (script.step >= 0) {
            const pf::Point at = script.passed ? pf::Point{595, 453}
                                               : battle_turn_screen()->gscreen_widget_centre(pf::kNoWindow, "TURN_PATH");
            click_at(at, script.step);
            if (script.step == 1 && !script.passed) script.passed = 1;
            script.step = script.step == 0 ? 1 : -1;
            return;
        }
        if (!l.command_pending) return;
        ++script.turns;
        if (script.turns == 1) script.gauge_before_pass = battle_state().allies.gauge[0];
        script.step = 0;
    };
    for (int i = 0; i < 2; ++i) EXPECT_GT(fchar_get_hp(battle_state().enemies.instance[0]), -1);
    const std::int32_t result = game_hooks().battle_run(dd.get(), nullptr, back.get());
    EXPECT_EQ(result, kBattleFled);
    EXPECT_EQ(script.passed, 1);
    EXPECT_GE(script.turns, 2);
    EXPECT_EQ(battle_loop().fled_shown, 0);  // the allies fled, not the slimes
    EXPECT_EQ(fchar_at(hero)->used, 1);
}

struct Blows {
    int turns = 0;
    int step = -1;
} blows;

// Each ally turn: execute the basic attack on the turn screen, then Enter on the target box.
TEST_F(SampleFightTest, the_first_fields_slimes_fall_to_the_heros_basic_attacks_in_a_few_turns) {
    blows = Blows{};
    battle_loop_hooks().frame_drawn = [](int frame) {
        if (frame > 6000) pf::input_key(59, true);  // give up: F1 ends the battle
        switch (blows.step) {
        case 0:
        case 1:
            click_at(battle_turn_screen()->gscreen_widget_centre(pf::kNoWindow, "TURN_COMMAND"), blows.step);
            ++blows.step;
            return;
        case 2:
        case 3:
            pf::input_key(28, blows.step == 2);
            blows.step = blows.step == 3 ? -1 : 3;
            return;
        default:
            break;
        }
        if (!battle_loop().command_pending) {
            if (frame % 50 == 0) blows.step = 2;  // Enter, for the victory box when it comes
            return;
        }
        ++blows.turns;
        blows.step = 0;
    };
    const std::int32_t hp = fchar_get_hp(hero);
    const std::int32_t level = fchar_get_level(hero);
    EXPECT_EQ(game_hooks().battle_run(dd.get(), nullptr, back.get()), kBattleWon);
    pf::input_key(59, false);
    EXPECT_LE(blows.turns, 12);
    EXPECT_GT(fchar_get_level(hero), level);
    EXPECT_LE(fchar_get_level(hero), level + 2);  // one level a slime, not a dozen
    EXPECT_LT(fchar_get_hp(hero), hp);  // the slimes hit back
    EXPECT_GT(fchar_get_hp(hero), 0);
}

TEST_F(SampleFightTest, a_fallen_hero_loses_after_the_11000_ms_of_the_game_over_box) {
    battle_loop_hooks().frame_drawn = [](int frame) {
        if (frame == 0) *fchar_hp_ptr(battle_state().allies.instance[0]) = 0;
    };
    const std::uint32_t start = pf::tick_count();
    EXPECT_EQ(game_hooks().battle_run(dd.get(), nullptr, back.get()), kBattleLost);
    EXPECT_GE(pf::tick_count() - start, 11000u);
    EXPECT_LT(pf::tick_count() - start, 11200u);
}

TEST_F(SampleFightTest, fallen_slimes_give_the_potion_the_gold_and_their_experience) {
    battle_loop_hooks().frame_drawn = [](int frame) {
        if (frame == 5 || frame == 6) pf::input_key(28, frame == 5);  // Enter on the victory box
        if (frame != 0) return;
        for (int i = 0; i < 2; ++i) *fchar_hp_ptr(battle_state().enemies.instance[static_cast<std::size_t>(i)]) = 0;
    };
    const std::int32_t gold = party_gold_get();
    const std::int32_t exp = fchar_get_exp(hero);
    const int potions = inv_count_by_name("회복약");
    EXPECT_EQ(game_hooks().battle_run(dd.get(), nullptr, back.get()), kBattleWon);
    EXPECT_EQ(party_gold_get() - gold, 30);
    EXPECT_EQ(inv_count_by_name("회복약"), std::max(potions, 0) + 1);
    EXPECT_GT(fchar_get_exp(hero), exp);
}

struct Mood {
    int at_start = -1;
    std::int32_t attack_in_battle = -1;
} mood;

TEST_F(SampleFightTest, good_mood_is_forgotten_at_the_start_and_the_battles_given_back_at_the_end) {
    ASSERT_EQ(fchar_init_stats(hero), 1);
    const std::int32_t attack = fchar_at(hero)->ability[kAbilityAttack];
    fchar_set_good_mood(hero, 50);
    const std::int32_t raised = fchar_at(hero)->ability[kAbilityAttack];
    ASSERT_GT(raised, attack);
    mood = Mood{};
    battle_loop_hooks().frame_drawn = [](int frame) {
        const int h = battle_state().allies.instance[0];
        if (frame == 0) {
            mood.at_start = fchar_is_in_good_mood(h);
            fchar_set_good_mood(h, 50);
            mood.attack_in_battle = fchar_at(h)->ability[kAbilityAttack];
        }
        if (frame == 1) pf::input_key(59, true);  // F1 ends the battle
    };
    EXPECT_EQ(game_hooks().battle_run(dd.get(), nullptr, back.get()), 0);
    pf::input_key(59, false);
    EXPECT_EQ(mood.at_start, 0);  // forgotten, the raise kept
    EXPECT_GT(mood.attack_in_battle, raised);
    EXPECT_EQ(fchar_at(hero)->ability[kAbilityAttack], raised);  // the battle's raise given back
    EXPECT_EQ(fchar_is_in_good_mood(hero), 0);
}

}  // namespace

#endif
