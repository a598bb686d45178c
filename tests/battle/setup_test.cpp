#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/mje.h"
#include "platform/cp949.h"
#include "tests/battle/setup_fixture.h"
#include "tests/media/surface_pixels.h"

namespace {

using battletest::SetupTest;
using battletest::characters_in_use;
using battletest::sprites_in_use;
using battletest::kPoseW;
using battletest::kPoseH;

std::vector<std::string> names_of(const BattleSide& side) {
    std::vector<std::string> names;
    for (int i = 0; i < side.count; ++i) names.push_back(side.name[static_cast<std::size_t>(i)]);
    return names;
}

TEST_F(SetupTest, sides_take_the_first_eight_pairs_without_gaps) {
    std::vector<std::string> foes;
    for (int i = 0; i < 10; ++i) foes.push_back(write_package("E" + std::to_string(i), "foe"));
    const std::string hero = write_package("hero", "hero");
    auto lower = [](std::string s) { return pf::cp949_lower(s); };
    struct Case {
        const char* what;
        std::vector<std::string> enemies, allies, want_enemies, want_allies;
    };
    const std::vector<Case> cases = {
        {"ten enemies", foes, {hero}, {foes.begin(), foes.begin() + 8}, {hero}},
        {"pairs 1 and 3", {foes[0], "", foes[2]}, {"", "", hero}, {foes[0], foes[2]}, {hero}},
        {"one package twice", {foes[1], foes[1]}, {hero}, {foes[1], foes[1]}, {hero}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(setup(jen(c.enemies, c.allies)), 1) << c.what;
        std::vector<std::string> want_e, want_a;
        for (const std::string& n : c.want_enemies) want_e.push_back(lower(n));
        for (const std::string& n : c.want_allies) want_a.push_back(lower(n));
        const BattleState& b = battle_state();
        EXPECT_EQ(names_of(b.enemies), want_e) << c.what;
        EXPECT_EQ(names_of(b.allies), want_a) << c.what;
        for (int i = 0; i < b.enemies.count; ++i) {
            EXPECT_GE(b.enemies.instance[static_cast<std::size_t>(i)], 0) << c.what;
            EXPECT_EQ(b.enemies.gauge_length[static_cast<std::size_t>(i)], fchar_get_ability8(b.enemies.instance[static_cast<std::size_t>(i)])) << c.what;
            EXPECT_EQ(b.enemy_units[static_cast<std::size_t>(i)].used, 1) << c.what;
        }
        EXPECT_EQ(b.enemy_units[static_cast<std::size_t>(b.enemies.count)].used, 0) << c.what;
        if (std::string(c.what) == "one package twice") {
            EXPECT_EQ(b.enemies.instance[0], b.enemies.instance[1]);
            EXPECT_EQ(b.enemies.pose_sprite.size(), 8u);
            EXPECT_EQ(b.enemies.poses[0][0].sprite, b.enemies.poses[1][0].sprite);
        }
        battle_release("");
        EXPECT_EQ(characters_in_use(), 0) << c.what;
        EXPECT_EQ(sprites_in_use(), 0) << c.what;
    }
    EXPECT_TRUE(shown().empty());
}

TEST_F(SetupTest, allies_from_the_party_replace_the_files_allies_eight_at_most_each_once) {
    const std::string foe = write_package("slime", "foe");
    std::vector<std::string> party;
    for (int i = 0; i < 9; ++i) {
        party.push_back(write_package("p" + std::to_string(i), "hero"));
        const int c = place(party.back(), 100 + 20 * i, 100);
        ASSERT_GE(c, 0);
        fchar_at(c)->party_member = 1;
    }
    JenFile j = jen({foe}, {foe});
    j.allies_from_party = 1;
    ASSERT_EQ(setup(j), 1);
    const BattleState& b = battle_state();
    std::vector<std::string> want;
    for (int i = 0; i < 8; ++i) want.push_back(pf::cp949_lower(party[static_cast<std::size_t>(i)]));
    EXPECT_EQ(names_of(b.allies), want);
    battle_add_ally(party[0].c_str());  // a member already there is not added again
    EXPECT_EQ(battle_state().allies.count, 8);
    EXPECT_EQ(b.ally_units[7].used, 1);
    EXPECT_EQ(b.ally_units[8].used, 0);
}

TEST_F(SetupTest, an_enemy_missing_from_the_field_is_placed_hidden_and_removed_with_its_type) {
    const std::string ghost = write_package("ghost", "foe");
    const std::string guard = write_package("guard", "foe");
    const int standing = place(guard, 200, 150);
    ASSERT_EQ(setup(jen({ghost, guard}, {})), 1);
    const BattleSide& e = battle_state().enemies;
    const int placed = e.instance[0];
    ASSERT_GE(placed, 0);
    EXPECT_EQ(e.placed[0], 1);
    EXPECT_EQ(e.placed[1], 0);
    EXPECT_EQ(e.instance[1], standing);
    const Fchar* c = fchar_at(placed);
    EXPECT_EQ(c->x, -1000);
    EXPECT_EQ(c->y, -1000);
    EXPECT_EQ(c->shown, 0);
    battle_release("");
    EXPECT_FALSE(fchar_at(placed)->used && fchar_at(placed)->type == c->type);
    EXPECT_EQ(chartype_find(pf::cp949_lower(ghost).c_str()), -1);
    EXPECT_EQ(fchar_at(standing)->used, 1);  // the one that stood there stays
    EXPECT_EQ(fchar_at(standing)->shown, 1);
}

TEST_F(SetupTest, a_pose_sprite_shared_by_enemies_is_mirrored_once_and_allies_are_not) {
    const std::string a = write_package("a", "foe"), b = write_package("b", "foe"), hero = write_package("hero", "hero");
    ASSERT_EQ(setup(jen({a, b, a}, {hero})), 1);
    const BattleState& s = battle_state();
    auto first_row = [](std::int32_t sprite) {
        const std::vector<std::uint16_t> px = mediatest::surface_pixels(spr_frame_surface(spr_obj_file_row(sprite), 0));
        return px.empty() ? std::vector<std::uint16_t>{} : std::vector<std::uint16_t>(px.begin(), px.begin() + kPoseW);
    };
    for (int k : {0, 4, 8}) {
        const std::int32_t foe = s.enemies.poses[0][static_cast<std::size_t>(k)].sprite;
        EXPECT_EQ(foe, s.enemies.poses[1][static_cast<std::size_t>(k)].sprite);
        std::vector<std::uint16_t> want(kPoseW);
        for (int x = 0; x < kPoseW; ++x) want[static_cast<std::size_t>(x)] = static_cast<std::uint16_t>(100 * k + 1 + kPoseW - 1 - x);
        EXPECT_EQ(first_row(foe), want) << k;
        std::vector<std::uint16_t> plain(kPoseW);
        for (int x = 0; x < kPoseW; ++x) plain[static_cast<std::size_t>(x)] = static_cast<std::uint16_t>(100 * k + 1 + x);
        EXPECT_EQ(first_row(s.allies.poses[0][static_cast<std::size_t>(k)].sprite), plain) << k;
        EXPECT_EQ(s.enemies.poses[2][static_cast<std::size_t>(k)].width, kPoseW);
        EXPECT_EQ(s.enemies.poses[2][static_cast<std::size_t>(k)].height, kPoseH);
    }
}

TEST_F(SetupTest, hp_end_threshold_and_the_unit_records) {
    const std::string foe = write_package("slime", "foe");
    const std::string hero = write_package("hero", "hero", "철수");
    const int h = place(hero);
    fchar_at(h)->ability[kAbilityHp] = 120;
    JenFile j = jen({foe}, {hero});
    j.hp_end_name = pf::cp949_upper(hero);
    j.hp_end_percent = 50;
    struct Case {
        std::int32_t hp, threshold;
    };
    for (const Case& c : {Case{120, 60}, Case{7, 3}, Case{0, 0}}) {
        fchar_at(h)->ability[kAbilityHp] = c.hp;
        ASSERT_EQ(setup(j), 1);
        EXPECT_EQ(battle_state().hp_end.armed, 1);
        EXPECT_EQ(battle_state().hp_end.instance, h);
        EXPECT_EQ(battle_state().hp_end.threshold, c.threshold) << c.hp;
        battle_release("");
    }
    j.hp_end_percent = 0;  // no percent: not armed
    ASSERT_EQ(setup(j), 1);
    EXPECT_EQ(battle_state().hp_end.armed, 0);

    const BattleUnit& u = battle_state().ally_units[0];
    EXPECT_EQ(u.used, 1);
    EXPECT_EQ(u.instance, h);
    EXPECT_EQ(u.display_name, "철수");
    EXPECT_EQ(u.hp, fchar_hp_ptr(h));
    EXPECT_EQ(u.menu_state, 5);
    EXPECT_EQ(u.skill[0], kBasicAttack);
    EXPECT_EQ(u.skill_count, 1);
    EXPECT_EQ(u.magic_count, 0);
    EXPECT_EQ(battle_menu_lists().rows[1].text.x, 10);
    EXPECT_EQ(battle_menu_lists().rows[1].text.y, 418);
    EXPECT_EQ(battle_menu_lists().rows[1].rect.right, 9 + 120);
    EXPECT_EQ(battle_state().enemy_units[0].skill[0], kBasicAttack);
}

TEST_F(SetupTest, the_menu_thumb_is_centred_on_its_track_halves_rounded_down) {
    const std::string foe = write_package("slime", "foe");
    struct Case {
        int track_w, thumb_w, left;
    };
    for (const Case& c : {Case{20, 7, 606}, Case{21, 8, 606}, Case{20, 25, 597}}) {
        write_menu(c.track_w, c.thumb_w);
        ASSERT_EQ(setup(jen({foe})), 1);
        const BattleMenu& m = battle_state().menu;
        EXPECT_EQ(m.thumb.left, c.left) << c.thumb_w;
        EXPECT_EQ(m.thumb.right, c.left + c.thumb_w);
        EXPECT_EQ(m.thumb.top, 300);
        EXPECT_EQ(m.thumb.bottom, 310);
        EXPECT_EQ(m.thumb_travel, 90);
        battle_release("");
    }
}

TEST_F(SetupTest, the_menu_panel_is_drawn_onto_the_background) {
    ASSERT_EQ(setup(jen({write_package("slime", "foe")})), 1);
    const std::vector<std::uint16_t> px = mediatest::surface_pixels(battle_state().file.background.get());
    ASSERT_EQ(px.size(), 640u * 480);
    EXPECT_EQ(px[5], 7 + 5);               // the panel's own pixels
    EXPECT_EQ(px[100 * 640 + 5], 0x1111);  // the background below it
    EXPECT_EQ(battle_state().file.enemy_points[2].y, 160);
}

TEST_F(SetupTest, a_failed_set_up_shows_its_message_and_leaves_nothing_behind) {
    const std::string ghost = write_package("ghost", "foe");
    const std::string guard = write_package("guard", "foe");
    const int standing = place(guard);
    const int chars_before = characters_in_use();
    struct Case {
        const char* what;
        JenFile file;
        bool override_file;
        std::vector<std::string> messages;
        bool remove_menu = false;
        bool short_menu = false;
    };
    JenFile no_background = jen({ghost, guard});
    no_background.background.clear();
    JenFile foreign = jen({ghost, guard});
    foreign.background = "foreign.jbp";
    put("foreign.jbp", std::string(700000, 'x'));
    const std::vector<Case> cases = {
        {"no list", jen({ghost}), false, {"map에서 전투는 할수 있으나, 등록된 전투화일이 없읍니다."}},
        {"wrong battle file", jen({ghost}), true, {"map 맵전투화일의 형식이 다릅니다."}},
        {"no background name", no_background, true,
         {"전투배경그림 화일이름이 없읍니다.", "맵전투 스트럭쳐 데이타를 로드 할수 없읍니다."}},
        {"foreign background", foreign, true,
         {"전투배경그림을 로드 할수없읍니다.", "맵전투 스트럭쳐 데이타를 로드 할수 없읍니다."}},
        {"menu of 25 frames", jen({ghost, guard}), true, {"전투용 메뉴화일이 없읍니다."}, false, true},
        {"no menu", jen({ghost, guard}), true,
         {"sprite_fileload() - 화일을 open할수 없읍니다.", "전투용 메뉴화일이 없읍니다."}, true},
    };
    for (const Case& c : cases) {
        if (c.remove_menu) pf::file_delete(kJmenuPath);
        write_menu(20, 7, c.short_menu ? 25 : 26);
        if (c.remove_menu) pf::file_delete(kJmenuPath);
        for (std::size_t n = 0; n < c.messages.size(); ++n) testkit::answer_message(pf::IDOK);
        EXPECT_TRUE(jen_write("b.jen", c.file));
        battle_clear_file();
        if (c.override_file) battle_set_file(std::string(c.what) == "wrong battle file" ? "none.jen" : "b.jen");
        battle_clear_kept_sprites();
        EXPECT_EQ(battle_setup(dd.get(), &saved_music), 0) << c.what;
        EXPECT_EQ(shown(), c.messages) << c.what;
        EXPECT_EQ(characters_in_use(), chars_before) << c.what;
        EXPECT_EQ(fchar_at(standing)->shown, 1) << c.what;
        EXPECT_EQ(chartype_find(pf::cp949_lower(ghost).c_str()), -1) << c.what;
        EXPECT_EQ(sprites_in_use(), 0) << c.what;
        EXPECT_FALSE(battle_state().file.background) << c.what;
        EXPECT_EQ(battle_state().menu.sprite, -1) << c.what;
    }
}

TEST_F(SetupTest, a_field_battle_picks_from_the_list_and_runs_twice_in_a_row) {
    const std::string foe = write_package("slime", "foe");
    const std::string hero = write_package("hero", "hero");
    place(hero);
    const int before = characters_in_use();
    pf::file_create_folder("jen");
    ASSERT_TRUE(jen_write("jen\\a.jen", jen({foe}, {hero})));
    MjeSlots slots;
    slots[3] = "jen\\a.jen";
    ASSERT_TRUE(mje_write("jentoo\\field1.mje", slots));
    battle_load_map_list("maps\\field1.mad");
    EXPECT_EQ(battle_map_has_list(), 1);
    for (int round = 0; round < 2; ++round) {
        battle_clear_file();
        battle_clear_kept_sprites();
        ASSERT_EQ(battle_setup(dd.get(), &saved_music), 1) << round;
        EXPECT_EQ(battle_state().enemies.count, 1);
        EXPECT_GT(sprites_in_use(), 0);
        battle_release(saved_music);
        EXPECT_EQ(sprites_in_use(), 0) << round;
        EXPECT_EQ(characters_in_use(), before) << round;
        EXPECT_EQ(battle_has_file(), 0);
    }
}

TEST_F(SetupTest, effect_sprites_are_kept_once_and_freed_at_the_end) {
    battle_clear_kept_sprites();
    battle_state().dd = dd.get();
    battle_load_effect_sprite(pose_path("foe", 0).c_str());
    const std::int32_t effect = battle_state().effect_sprite;
    ASSERT_GE(effect, 0);
    battle_load_effect_sprite(pose_path("foe", 0).c_str());  // the same sprite again
    battle_keep_sprite(effect);
    battle_keep_sprite(-1);
    const auto& kept = battle_state().kept;
    EXPECT_EQ(std::count(kept.begin(), kept.end(), effect), 1);
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](std::int32_t k) { return k >= 0; }), 1);
    EXPECT_EQ(battle_is_kept_sprite(effect), 1);
    EXPECT_EQ(battle_is_kept_sprite(-1), 0);
    battle_load_effect_sprite("");
    EXPECT_EQ(battle_state().effect_sprite, -1);
    battle_free_kept_sprites();
    EXPECT_EQ(sprites_in_use(), 0);
}

}  // namespace
