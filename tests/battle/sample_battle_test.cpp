// The sample project's battle, made by the sample maker, sets up and is released as a
// random encounter of its first field would be, twice in a row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "media/spr.h"
#include "media/surf.h"
#include "runtime/clip.h"
#include "runtime/fchar_script.h"
#include "runtime/field.h"
#include "runtime/mad.h"
#include "runtime/mugi.h"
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

TEST_F(SampleBattleTest, the_first_fields_battle_sets_up_and_releases_twice_leaving_nothing) {
    ASSERT_EQ(mad_load("field1.mad"), 1);
    EXPECT_EQ(battle_map_has_list(), 1);
    EXPECT_EQ(field_model.env.battle_interval_ms, 15000);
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
        EXPECT_EQ(b.ally_units[0].display_name, "주인공");
        EXPECT_EQ(b.menu.frame_count, 26);
        battle_release(music);
        EXPECT_EQ(characters_in_use(), characters) << round;
        EXPECT_EQ(sprites_in_use(), sprites) << round;
        EXPECT_EQ(fchar_at(hero)->used, 1);
    }
}

}  // namespace

#endif
