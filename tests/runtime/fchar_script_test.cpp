// What scripts do with field characters: placing, turning, showing, hiding, actions,
// control, removal, the party, move files, levels and the view glide.
#include "runtime/coord.h"
#include "runtime/fchar_script.h"

#include <gtest/gtest.h>

#include <climits>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/file.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/fchar_battle.h"
#include "runtime/fchar_level.h"
#include "runtime/field.h"
#include "runtime/fmotion.h"
#include "runtime/fmove.h"
#include "runtime/game.h"
#include "runtime/inv.h"
#include "runtime/item.h"
#include "runtime/maxval.h"
#include "runtime/party_gold.h"
#include "shell/app_state.h"
#include "platform/ctl.h"
#include "tests/media/surface_pixels.h"
#include "tests/runtime/inv_fixture.h"
#include "tests/runtime/table_clip_fixture.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

constexpr int kStep = 4;
constexpr std::array<std::array<int, 2>, 8> kSteps{{
    {0, -kStep}, {kStep, -kStep}, {kStep, 0}, {kStep, kStep}, {0, kStep}, {-kStep, kStep}, {-kStep, 0},
    {-kStep, -kStep}}};

// Type t's walk clip of direction d and the standing clip it links to.
int walk_clip(int type, int d) { return 100 * type + 1 + d; }
int stand_clip(int type, int d) { return 100 * type + 11 + d; }
int action_clip(int type) { return 100 * type + 30; }

enum Type : int { kHero = 0, kMate = 1, kGuard = 2 };
const char* const kNames[] = {"hero.chp", "mate.chp", "guard.chp"};

class ScriptCharTest : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        pf::file_set_project_folder(project().string());
        pf::file_set_current_folder(project().string());
        app_fill_start_folder();
        clip_table_init();
        chartype_table_init();
        fchar_table_init();
        fchar_script_hooks_reset();
        fchar_level_hooks_reset();
        fchar_glide_reset();
        fchar_script_walk_reset();
        fchar_reset_player_anchor();
        field_model = FieldModel{};
        field_model.game_running = 1;
        game_options().input_enabled = 1;
        party_gold_reset();
        inv_free_all();
        forget_snapshots();
        camera_at(0, 0);
        make_type(kHero, kCharKindPlayer, true);
        make_type(kMate, kCharKindPlayer, true);
        make_type(kGuard, kCharKindNpc, false);
    }
    void TearDown() override {
        chartype_clear_all();
        inv_free_all();
        forget_snapshots();
        fchar_table_init();
        clip_table_init();
        fchar_script_hooks_reset();
        fchar_glide_reset();
        field_model = FieldModel{};
        game_options() = GameOptions{};
        game_camera() = GameCamera{};
        testkit::HostTest::TearDown();
    }

    static void forget_snapshots() {
        for (SnapshotRow& row : fchar_snapshots().rows) row.name.clear();
    }
    // A 2000 x 1500 field with the view at (x, y).
    static void camera_at(int x, int y) {
        GameCamera& cam = game_camera();
        cam = GameCamera{};
        cam.width = 2000;
        cam.height = 1500;
        cam.view_x = x;
        cam.view_y = y;
        cam.left = -x;
        cam.top = -y;
        cam.right = cam.width - x;
        cam.bottom = cam.height - y;
    }
    static void make_clip(int index, int dx, int dy, int link) {
        cliptest::put_table_clip(index, dx, dy, 1, kChrEndRepeat, link);
    }
    // The eight walk keywords (each linked to a standing clip, except the guard's left
    // walk) and an action "WAVE".
    static void make_type(int index, std::uint8_t kind, bool left_linked) {
        CharType& t = chartype_table[index];
        t.used = 1;
        t.kind = t.run_kind = kind;
        t.name_key = t.package_name = kNames[index];
        t.person_name = std::string("person-") + kNames[index];
        t.start_level = 2;
        t.start_level_copy = 2;
        for (int row = 0; row < CHAR_LEVELS; ++row)
            for (int a = 0; a < CHAR_ABILITIES; ++a) t.abilities[row][a] = 10 * (row + 1);
        for (int d = 0; d < 8; ++d) {
            const bool linked = d != 6 || left_linked;
            make_clip(stand_clip(index, d), 0, 0, -1);
            make_clip(walk_clip(index, d), kSteps[d][0], kSteps[d][1], linked ? stand_clip(index, d) : -1);
            t.keywords.push_back({WALK_KEYWORDS[d], 0, 0, walk_clip(index, d)});
        }
        make_clip(action_clip(index), 0, 0, -1);
        t.keywords.push_back({"WAVE", 0, 0, action_clip(index)});
        t.box_x = -10;
        t.box_y = -40;
        t.box_w = 20;
        t.box_h = 40;
    }
    static Fchar& at(int i) { return fchar_table[i]; }
    static std::vector<std::uint8_t> file_bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(project() / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::uint8_t> smo_bytes(std::int32_t n, const std::vector<std::array<int, 2>>& points) {
        std::vector<std::uint8_t> b;
        auto put = [&](std::int32_t v) {
            for (int s = 0; s < 32; s += 8) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> s));
        };
        put(n);
        for (const auto& p : points) {
            put(p[0]);
            put(p[1]);
        }
        return b;
    }
};

// ---- placing, turning, showing ------------------------------------------------------------

TEST_F(ScriptCharTest, place_faces_the_linked_clip_of_the_named_direction) {
    struct Case {
        const char* word;
        int clip;  // the clip it shows and starts with
    };
    const Case cases[] = {
        {"up", stand_clip(kGuard, 0)},     {"right", stand_clip(kGuard, 2)},
        {"down", stand_clip(kGuard, 4)},   {"left", walk_clip(kGuard, 0)},  // no linked clip: as placed
        {"north", walk_clip(kGuard, 0)},  // another word: as placed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const int i = fchar_script_place("guard.chp", 300, 200, c.word);
        ASSERT_GE(i, 0);
        EXPECT_EQ(at(i).clip, c.clip);
        EXPECT_EQ(at(i).start_clip, c.clip);
        EXPECT_EQ(at(i).x, 300);
        EXPECT_EQ(chartype_selected, kGuard);
        EXPECT_EQ(fchar_active_count, 1);
        fchar_remove(i);
    }
}

TEST_F(ScriptCharTest, place_returns_an_existing_instance_unmoved_and_refuses_unknown_packages) {
    const int first = fchar_script_place("guard.chp", 100, 100, "down");
    ASSERT_GE(first, 0);
    EXPECT_EQ(fchar_script_place("guard.chp", 500, 500, "up"), first);
    EXPECT_EQ(at(first).x, 100);
    EXPECT_EQ(at(first).clip, stand_clip(kGuard, 4));
    EXPECT_EQ(fchar_count_used(), 1);
    EXPECT_LT(fchar_script_place("nobody.chp", 0, 0, "up"), 0);
    EXPECT_EQ(fchar_count_used(), 1);
}

TEST_F(ScriptCharTest, placing_a_party_member_gives_its_start_level_gold_and_equipment) {
    for (const char* file : {"helm.itm", "potion.itm"}) {
        ItemRecord r = invtest::consumable(file);
        if (std::string(file) == "helm.itm") {
            r.wear = kWearHead;
            r.ability[0].clear();  // no bonus rows to apply
            r.rows[0] = {};
        }
        const std::vector<std::uint16_t> pixel(1, 0x0841);
        ASSERT_TRUE(item_save(file, r, pixel));
    }
    CharType& mate = chartype_table[kMate];
    mate.job_name = "검사";  // a character without a job wears nothing
    mate.equipment[0] = "helm.itm";
    mate.equipment[2] = "sword.itm";  // no such file
    mate.equipment[12] = "potion.itm";  // carried, not worn
    mate.abilities[1][kAbilityGold] = 75;
    testkit::answer_message(pf::IDOK);  // the missing job file's box (the job skills of a placement in play)
    testkit::answer_message(pf::IDOK);  // the missing item file's box
    const int i = fchar_script_place("mate.chp", 50, 60, "down");
    ASSERT_GE(i, 0);
    EXPECT_EQ(at(i).level_index, 1);  // start level 2
    EXPECT_EQ(at(i).ability[kAbilityHp], 20);
    EXPECT_EQ(party_gold_get(), 75);
    const int helm = inv_find_file_exact("helm.itm");
    ASSERT_GE(helm, 0);
    EXPECT_EQ(inv_table[helm].carried, 0);
    EXPECT_EQ(inv_table[helm].worn, 1);
    const int potion = inv_find_file_exact("potion.itm");
    ASSERT_GE(potion, 0);
    EXPECT_EQ(inv_table[potion].carried, 1);
    EXPECT_EQ(inv_table[potion].worn, 0);
    EXPECT_EQ(inv_find_file_exact("sword.itm"), -1);
    EXPECT_EQ(at(i).worn[0], helm);
    EXPECT_EQ(at(i).worn[2], -1);  // not in the inventory
    EXPECT_GE(fchar_snapshot_find(i), 0);  // its levels come back at the end of the play

    // A non-party character gets none of it.
    const int guard = fchar_script_place("guard.chp", 10, 10, "up");
    EXPECT_EQ(party_gold_get(), 75);
    EXPECT_EQ(inv_table[helm].worn, 1);
    EXPECT_EQ(inv_table[potion].carried, 1);
    EXPECT_EQ(fchar_snapshot_find(guard), -1);
}

TEST_F(ScriptCharTest, turn_takes_the_linked_clip_and_keeps_the_clip_without_one) {
    const int i = fchar_script_place("guard.chp", 100, 100, "down");
    ASSERT_GE(i, 0);
    struct Case {
        const char* name;
        const char* word;
        int result;
        int clip;
    };
    const Case cases[] = {
        {"guard.chp", "up", 0, stand_clip(kGuard, 0)},
        {"GUARD.CHP", "right", 0, stand_clip(kGuard, 2)},
        {"guard.chp", "left", 0, stand_clip(kGuard, 2)},  // no linked left clip: unchanged
        {"guard.chp", "sideways", 0, stand_clip(kGuard, 2)},
        {"nobody.chp", "up", -1, stand_clip(kGuard, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.word);
        EXPECT_EQ(fchar_script_turn(c.name, c.word), c.result);
        EXPECT_EQ(at(i).clip, c.clip);
        EXPECT_EQ(at(i).start_clip, c.clip);
    }
}

TEST_F(ScriptCharTest, show_moves_the_given_coordinates_and_hide_stops_following) {
    const int guard = fchar_script_place("guard.chp", 100, 100, "down");
    const int mate = fchar_script_place("mate.chp", 200, 200, "down");
    ASSERT_GE(guard, 0);
    ASSERT_GE(mate, 0);
    EXPECT_EQ(fchar_script_halt("guard.chp"), guard);
    EXPECT_EQ(fchar_script_halt("mate.chp"), mate);
    EXPECT_EQ(at(mate).shown, 0);
    EXPECT_EQ(at(mate).following, 0);

    at(guard).x = 140;  // walked away from its placed spot
    EXPECT_EQ(fchar_script_set_pos("guard.chp", "", "120"), guard);
    EXPECT_EQ(at(guard).shown, 1);
    EXPECT_EQ(at(guard).following, 0);  // not a party member
    EXPECT_EQ(at(guard).x, 140);
    EXPECT_EQ(at(guard).placed_x, 100);
    EXPECT_EQ(at(guard).y, 120);
    EXPECT_EQ(at(guard).placed_y, 120);

    EXPECT_EQ(fchar_script_set_pos("mate.chp", "0", "0"), mate);
    EXPECT_EQ(at(mate).shown, 1);
    EXPECT_EQ(at(mate).following, 1);
    EXPECT_EQ(at(mate).x, 0);
    EXPECT_EQ(at(mate).y, 0);

    EXPECT_EQ(fchar_script_set_pos("nobody.chp", "1", "1"), -1);
    EXPECT_EQ(fchar_script_halt("nobody.chp"), -1);
    EXPECT_EQ(fchar_script_halt(nullptr), -1);
}

TEST_F(ScriptCharTest, an_action_keyword_plays_once) {
    const int i = fchar_script_place("guard.chp", 100, 100, "down");
    EXPECT_EQ(fchar_script_set_clip_keyword("guard.chp", "WAVE"), i);
    EXPECT_EQ(at(i).clip, action_clip(kGuard));
    EXPECT_EQ(at(i).one_shot, 1);
    EXPECT_EQ(fchar_script_set_clip_keyword("guard.chp", "DANCE"), -1);
    EXPECT_EQ(fchar_script_set_clip_keyword("nobody.chp", "WAVE"), -1);
    EXPECT_EQ(at(i).clip, action_clip(kGuard));
}

// ---- control and the party ------------------------------------------------------------------

TEST_F(ScriptCharTest, taking_control_puts_the_party_member_in_the_players_place) {
    const int hero = fchar_script_place("hero.chp", 400, 300, "down");
    const int mate = fchar_script_place("mate.chp", 100, 100, "down");
    const int guard = fchar_script_place("guard.chp", 50, 50, "down");
    ASSERT_EQ(field_get_player(), hero);
    fchar_set_clip(hero, walk_clip(kHero, 2));  // the player last stepped right
    fchar_update_player_anchor(hero);

    EXPECT_EQ(fchar_script_take_control("guard.chp"), -1);  // not a party member
    EXPECT_EQ(fchar_script_take_control("nobody.chp"), -1);
    EXPECT_EQ(field_get_player(), hero);

    EXPECT_EQ(fchar_script_take_control("MATE.CHP"), mate);
    EXPECT_EQ(field_get_player(), mate);
    EXPECT_EQ(at(mate).x, 400);
    EXPECT_EQ(at(mate).y, 300);
    EXPECT_EQ(at(mate).clip, walk_clip(kMate, 2));
    (void)guard;

    // Without a player the member simply becomes the player where it stands.
    field_model.player = kNoPlayer;
    EXPECT_EQ(fchar_script_take_control("hero.chp"), hero);
    EXPECT_EQ(field_get_player(), hero);
    EXPECT_EQ(at(hero).x, 400);
}

TEST_F(ScriptCharTest, killing_the_only_party_member_keeps_the_player_and_its_type) {
    const int hero = fchar_script_place("hero.chp", 400, 300, "down");
    ASSERT_EQ(field_get_player(), hero);
    EXPECT_EQ(fchar_script_kill("hero.chp"), 0);
    EXPECT_EQ(fchar_is_used(hero), 1);
    EXPECT_EQ(field_get_player(), hero);
    EXPECT_EQ(chartype_table[kHero].used, 1);  // its type is still in use
    EXPECT_EQ(fchar_walk_clip(hero, 0), walk_clip(kHero, 0));
}

TEST_F(ScriptCharTest, killing_the_player_among_others_hands_control_on_and_frees_the_type) {
    static int reloads = 0;
    fchar_script_hooks().game_reload_map_menu = [] { ++reloads; };
    const int hero = fchar_script_place("hero.chp", 400, 300, "down");
    const int mate = fchar_script_place("mate.chp", 100, 100, "down");
    const std::vector<std::uint16_t> pixel(1, 0x0841);
    ItemRecord helm = invtest::consumable("helm");
    helm.wear = kWearHead;
    helm.ability[0].clear();
    helm.rows[0] = {};
    ASSERT_TRUE(item_save("helm.itm", helm, pixel));
    inv_add_item("helm.itm");
    inv_add_item("helm.itm");
    const int slot = inv_find_file_exact("helm.itm");
    ASSERT_GE(slot, 0);
    inv_wear_one(slot);
    at(hero).worn[0] = slot;  // the player wears one of the two helms
    reloads = 0;
    EXPECT_EQ(fchar_script_kill("hero.chp"), 0);
    EXPECT_EQ(fchar_is_used(hero), 0);
    EXPECT_EQ(field_get_player(), mate);
    EXPECT_EQ(at(mate).x, 400);  // took the player's place
    EXPECT_EQ(inv_table[slot].worn, 0);  // its worn helm is let go, the carried one stays
    EXPECT_EQ(inv_table[slot].carried, 1);
    EXPECT_EQ(chartype_find("hero.chp"), -1);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(fchar_active_count, 1);
    EXPECT_EQ(fchar_script_kill("hero.chp"), -1);  // no longer registered
}

TEST_F(ScriptCharTest, killing_a_non_party_character_removes_every_instance_and_its_type) {
    fchar_script_place("hero.chp", 400, 300, "down");
    const int a = fchar_script_place("guard.chp", 10, 10, "down");
    chartype_selected = kGuard;
    const int b = fchar_place_selected(20, 20);  // a second guard
    ASSERT_GE(b, 0);
    EXPECT_EQ(fchar_script_kill("guard.chp"), 0);
    EXPECT_EQ(fchar_is_used(a), 0);
    EXPECT_EQ(fchar_is_used(b), 0);
    EXPECT_EQ(chartype_find("guard.chp"), -1);
    EXPECT_EQ(fchar_script_kill("nobody.chp"), -1);
}

TEST_F(ScriptCharTest, leaving_the_party_makes_former_members) {
    const int hero = fchar_script_place("hero.chp", 400, 300, "down");
    const int mate = fchar_script_place("mate.chp", 100, 100, "down");
    EXPECT_EQ(fchar_count_party(), 2);
    EXPECT_EQ(fchar_script_leave_party("mate.chp"), 0);
    EXPECT_EQ(chartype_table[kMate].run_kind, kCharKindNpc);
    EXPECT_EQ(at(mate).party_member, 0);
    EXPECT_EQ(at(mate).former_party_member, 1);
    EXPECT_EQ(fchar_is_party_member(mate), 0);
    EXPECT_EQ(fchar_is_party_member(hero), 1);
    EXPECT_EQ(fchar_count_party(), 1);
    chartype_set_party_kind(kMate);
    EXPECT_EQ(chartype_table[kMate].run_kind, kCharKindPlayer);
    EXPECT_EQ(fchar_script_leave_party("nobody.chp"), -1);
}

TEST_F(ScriptCharTest, the_fields_player_character_takes_control_by_name) {
    const int hero = fchar_script_place("hero.chp", 400, 300, "down");
    const int mate = fchar_script_place("mate.chp", 100, 100, "down");
    EXPECT_EQ(fchar_control_by_name("MATE.CHP"), 0);  // names match exactly
    EXPECT_EQ(fchar_control_by_name("mate.chp"), 1);
    EXPECT_EQ(field_get_player(), mate);
    field_model.env.player_package = "hero.chp";
    field_apply_player_character();
    EXPECT_EQ(field_get_player(), hero);
    fchar_pass_control(hero);
    EXPECT_EQ(field_get_player(), mate);
    EXPECT_EQ(fchar_set_player_by_person_name("person-hero.chp"), 1);
    EXPECT_EQ(field_get_player(), hero);
    EXPECT_EQ(fchar_set_player_by_person_name(""), 0);
    EXPECT_EQ(fchar_set_player_by_person_name("nobody"), 0);
    // A package that cannot be registered changes nothing.
    testkit::answer_message(pf::IDOK);
    fchar_set_player_character("missing.chp");
    EXPECT_EQ(field_get_player(), hero);
    EXPECT_EQ(fchar_count_used(), 2);
}

TEST_F(ScriptCharTest, switching_players_takes_the_walk_clip_of_the_last_step) {
    const int hero = fchar_script_place("hero.chp", 400, 300, "down");
    EXPECT_EQ(fchar_set_pos_facing_step(hero, 10, 20, -4, 4), walk_clip(kHero, 5));
    EXPECT_EQ(at(hero).x, 10);
    EXPECT_EQ(fchar_set_pos_facing_step(hero, 30, 40, 0, 0), -1);
    EXPECT_EQ(at(hero).x, 30);
    EXPECT_EQ(at(hero).clip, walk_clip(kHero, 5));
    EXPECT_EQ(fchar_set_pos_facing_step(99, 0, 0, 1, 0), -1);
    fchar_update_player_anchor(hero);
    std::int32_t x = 0, y = 0, ax = 0, ay = 0;
    ASSERT_EQ(fchar_get_pos_and_anchor(hero, x, y, ax, ay), 1);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(ax, -kStep);
    EXPECT_EQ(ay, kStep);
    EXPECT_EQ(fchar_get_pos_and_anchor(-1, x, y, ax, ay), 0);
}

// ---- levels ----------------------------------------------------------------------------

TEST_F(ScriptCharTest, levels_rise_by_script_and_by_experience) {
    const int mate = fchar_script_place("mate.chp", 100, 100, "down");
    ASSERT_EQ(at(mate).level_index, 1);
    fchar_script_set_level("mate.chp", 5);
    EXPECT_EQ(at(mate).level_index, 4);
    fchar_script_set_level("mate.chp", 0);  // ignored
    EXPECT_EQ(at(mate).level_index, 4);
    fchar_script_add_level("mate.chp", 3);
    EXPECT_EQ(at(mate).level_index, 7);
    fchar_script_add_level("mate.chp", 2000000000);  // stops at the table's last row
    EXPECT_EQ(at(mate).level_index, kFcharLevels - 1);
    fchar_script_add_level("nobody.chp", 1);

    EXPECT_EQ(fchar_exp_needed(mate, 3), 40);
    EXPECT_EQ(fchar_exp_needed(mate, 99), -1);
    EXPECT_EQ(fchar_exp_needed(50, 3), -1);

    const int hero = fchar_script_place("hero.chp", 400, 300, "down");
    ASSERT_EQ(at(hero).level_index, 1);
    MaxValues limits;
    limits.maxLevel = 10;
    ASSERT_TRUE(maxval_write_file(limits));
    maxval_load();
    at(hero).ability[kAbilityExp] = 45;  // reaches the rows of 30 and 40, not 50
    fchar_level_up_by_exp(hero);
    EXPECT_EQ(at(hero).level_index, 3);
    at(hero).ability[kAbilityExp] = 100000;  // the maximum level 10 stops it
    fchar_level_up_by_exp(hero);
    EXPECT_EQ(at(hero).level_index, 9);
    fchar_level_up(hero);
    EXPECT_EQ(at(hero).level_index, 10);
}

// ---- move files -----------------------------------------------------------------------

TEST_F(ScriptCharTest, a_four_point_move_file_is_36_bytes_and_reads_back) {
    const int guard = fchar_script_place("guard.chp", 10, 20, "down");
    Fchar& c = at(guard);
    c.path_count = 4;
    c.path[1] = {30, 20};
    c.path[2] = {30, -5};
    c.path[3] = {100000, 7};
    ASSERT_EQ(smo_write(guard, "walk.smo"), 1);
    const std::vector<std::uint8_t> bytes = file_bytes((project() / "walk.smo").string());
    EXPECT_EQ(bytes, smo_bytes(4, {{10, 20}, {30, 20}, {30, -5}, {100000, 7}}));
    EXPECT_EQ(bytes.size(), 36u);
    EXPECT_EQ(smo_preview.count, 4);

    smo_preview_clear();
    EXPECT_EQ(smo_preview.count, 0);
    ASSERT_EQ(smo_read("walk.smo"), 1);
    ASSERT_EQ(smo_preview.count, 4);
    EXPECT_EQ(smo_preview.points[2].y, -5);
    EXPECT_EQ(smo_preview.points[3].x, kCoordLimit);  // held to what a field can use
}

TEST_F(ScriptCharTest, refuses_move_files_past_the_path_or_cut_short) {
    std::vector<std::array<int, 2>> full(kFcharPathPoints, {1, 2});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int ok;
        int count;
    };
    std::vector<std::array<int, 2>> over = full;
    over.push_back({3, 4});
    const Case cases[] = {
        {"a full path", smo_bytes(kFcharPathPoints, full), 1, kFcharPathPoints},
        {"the widest points", smo_bytes(2, {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}}), 1, 2},
        {"no points", smo_bytes(0, {}), 1, 0},
        {"more points than a path holds", smo_bytes(kFcharPathPoints + 1, over), 0, 0},
        {"a huge count", smo_bytes(0x7fffffff, {{1, 2}}), 0, 0},
        {"a negative count", smo_bytes(-1, {{1, 2}}), 0, 0},
        {"cut short", smo_bytes(3, {{1, 2}, {3, 4}}), 0, 0},
        {"shorter than its count", {4, 0}, 0, 0},
        {"empty", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        smo_preview.count = 7;
        write_file("bad.smo", c.bytes);
        EXPECT_EQ(smo_read("bad.smo"), c.ok);
        EXPECT_EQ(smo_preview.count, c.count);
        for (int i = 0; i < smo_preview.count; ++i) {
            EXPECT_LE(std::abs(smo_preview.points[i].x), kCoordLimit);
            EXPECT_LE(std::abs(smo_preview.points[i].y), kCoordLimit);
        }
    }
    smo_preview.count = 7;
    EXPECT_EQ(smo_read("missing.smo"), 0);
    EXPECT_EQ(smo_preview.count, 0);
}

TEST_F(ScriptCharTest, a_move_file_that_cannot_be_written_keeps_the_old_file) {
    const int guard = fchar_script_place("guard.chp", 10, 20, "down");
    const std::vector<std::uint8_t> old = smo_bytes(1, {{5, 5}});
    write_file("keep.smo", old);
    at(guard).path_count = kFcharPathPoints + 1;  // a damaged count
    EXPECT_EQ(smo_write(guard, "keep.smo"), 0);
    EXPECT_EQ(file_bytes((project() / "keep.smo").string()), old);
    EXPECT_EQ(smo_write(guard, "no-such-folder\\walk.smo"), 0);
    EXPECT_EQ(smo_write(-1, "walk.smo"), 0);
    EXPECT_FALSE(std::filesystem::exists(project() / "walk.smo"));
}

TEST_F(ScriptCharTest, the_preview_outlines_each_leg_of_the_path_moved_by_the_view) {
    auto dd = surf_create_dd(pf::kNoWindow);
    ASSERT_NE(dd, nullptr);
    pf::SurfaceRef view = surf_create_cleared(dd.get(), 100, 100);
    ASSERT_NE(view, nullptr);
    auto fill_white = [&] {
        SurfLock lock(view.get());
        ASSERT_TRUE(lock.ok());
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) lock.view().row(y)[x] = 0xFFFF;
    };
    auto pixel = [&](int x, int y) {
        SurfLock lock(view.get());
        return lock.ok() ? lock.view().row(y)[x] : std::uint16_t{1};
    };
    fill_white();
    smo_preview.count = 1;
    smo_preview.points[0] = {10, 10};
    smo_preview_draw(view.get(), 5, 5);
    EXPECT_EQ(mediatest::surface_pixels(view.get()), std::vector<std::uint16_t>(100 * 100, 0xFFFF));

    smo_preview.count = 3;
    smo_preview.points[1] = {40, 30};
    smo_preview.points[2] = {60, 80};
    smo_preview_draw(view.get(), 5, 5);
    EXPECT_EQ(pixel(5, 15), 0);    // left edge of the first leg
    EXPECT_EQ(pixel(20, 25), 0);   // its bottom edge
    EXPECT_EQ(pixel(55, 60), 0);   // right edge of the second leg
    EXPECT_EQ(pixel(20, 15), 0xFFFF);  // inside stays
    EXPECT_EQ(pixel(45, 50), 0xFFFF);
}

TEST_F(ScriptCharTest, move_files_send_named_characters_along_their_paths) {
    const int guard = fchar_script_place("guard.chp", 10, 20, "down");
    const int mate = fchar_script_place("mate.chp", 100, 100, "down");
    write_file("g.smo", smo_bytes(3, {{10, 20}, {60, 20}, {60, 90}}));
    fchar_script_move_files("  GUARD.CHP g.smo nobody.chp g.smo mate.chp missing.smo  dangling");
    EXPECT_EQ(fchar_script_moves_running, 1);
    EXPECT_EQ(game_options().input_enabled, 0);
    EXPECT_EQ(at(guard).path_count, 3);
    EXPECT_EQ(at(guard).path[2].y, 90);
    EXPECT_EQ(at(guard).path_index, 1);
    EXPECT_EQ(at(mate).path_count, 0);  // an unreadable file gives an empty path
    EXPECT_EQ(at(mate).path_index, 1);
    fchar_script_walk_reset();
    EXPECT_EQ(fchar_script_moves_running, 0);
}

// ---- the view glide -----------------------------------------------------------------------

// Steps until the step reports done (the value done), at most 200 frames; the frames
// taken, or -1.
template <class Step>
int run_until(Step step, int done) {
    for (int frame = 0; frame < 200; ++frame)
        if (step() == done) return frame + 1;
    return -1;
}

TEST_F(ScriptCharTest, a_glide_goes_to_the_character_with_growing_steps_and_back) {
    fchar_script_place("hero.chp", 300, 240, "down");
    fchar_script_place("guard.chp", 1200, 900, "down");
    fchar_view_scroll_to("guard.chp");
    EXPECT_EQ(fchar_glide().state, kGlideGoing);
    EXPECT_EQ(fchar_glide().origin_name, "hero.chp");
    std::vector<int> steps;
    int last_x = game_camera().view_x;
    bool turned = false;
    int max_x = 0;
    for (int frame = 0; frame < 200; ++frame) {
        const int r = fchar_glide_step_and_return();
        const int x = game_camera().view_x;
        if (!turned) steps.push_back(x - last_x);
        if (fchar_glide().state == kGlideReturning) turned = true;
        max_x = std::max(max_x, x);
        last_x = x;
        if (r == 0) break;
    }
    ASSERT_TRUE(turned);
    EXPECT_EQ(fchar_glide().active, 0);
    EXPECT_EQ(fchar_glide().state, kGlideIdle);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[0], 2);
    EXPECT_EQ(steps[1], 3);  // each step one pixel longer
    EXPECT_GT(max_x, 800);
    EXPECT_EQ(game_camera().view_x, 0);  // back at the player's side of the field
    EXPECT_EQ(game_camera().view_y, 0);
}

TEST_F(ScriptCharTest, a_started_glide_waits_at_the_character_until_the_return) {
    fchar_script_place("hero.chp", 300, 240, "down");
    fchar_script_place("guard.chp", 1200, 900, "down");
    fchar_view_scroll_to("guard.chp");
    ASSERT_GT(run_until(fchar_glide_step_start, 0), 1);
    EXPECT_EQ(fchar_glide().active, 0);
    EXPECT_EQ(fchar_glide().state, kGlideGoing);
    const int there = game_camera().view_x;
    EXPECT_GT(there, 800);
    EXPECT_EQ(fchar_glide_step_start(), 0);  // nothing moves while waiting
    EXPECT_EQ(game_camera().view_x, there);

    fchar_glide_return();
    EXPECT_EQ(fchar_glide().state, kGlideReturning);
    ASSERT_GT(run_until(fchar_glide_step_return, 0), 1);
    EXPECT_EQ(fchar_glide().state, kGlideIdle);
    EXPECT_LT(game_camera().view_x, there);
    // A return with nothing to return from ends at once.
    fchar_glide_return();
    EXPECT_EQ(fchar_glide_step_return(), 0);
}

TEST_F(ScriptCharTest, a_started_glide_that_arrives_during_a_return_ends_its_wait) {
    fchar_script_place("hero.chp", 300, 240, "down");
    fchar_script_place("guard.chp", 1200, 900, "down");
    fchar_script_place("mate.chp", 700, 500, "down");
    fchar_view_scroll_to("guard.chp");
    ASSERT_GT(run_until(fchar_glide_step_start, 0), 1);
    fchar_glide_return();
    ASSERT_EQ(fchar_glide().state, kGlideReturning);
    fchar_view_scroll_to("mate.chp");  // a second start while the return runs
    EXPECT_GT(run_until(fchar_glide_step_start, 0), 0);
    EXPECT_EQ(fchar_glide().active, 0);
    EXPECT_EQ(fchar_glide().state, kGlideIdle);
}

TEST_F(ScriptCharTest, a_glide_from_the_centre_ends_at_the_character) {
    fchar_script_place("hero.chp", 300, 240, "down");
    fchar_script_place("guard.chp", 1200, 900, "down");
    fchar_view_scroll_from_centre("guard.chp");
    EXPECT_EQ(fchar_glide().state, kGlideIdle);
    EXPECT_EQ(fchar_glide().x, 320);
    EXPECT_EQ(fchar_glide().y, 240);
    EXPECT_GT(run_until(fchar_glide_step_centre, 1), 1);
    EXPECT_EQ(fchar_glide().active, 0);
    EXPECT_EQ(fchar_glide().x, 1200);
    EXPECT_EQ(fchar_glide_step_centre(), 1);  // inactive: done
}

TEST_F(ScriptCharTest, a_glide_keeps_the_view_inside_the_field_and_unknown_names_switch_it_off) {
    fchar_script_place("hero.chp", 300, 240, "down");
    fchar_script_place("guard.chp", 1990, 1490, "down");
    fchar_view_scroll_to("guard.chp");
    ASSERT_GT(run_until(fchar_glide_step_start, 0), 0);
    EXPECT_EQ(game_camera().view_x, 2000 - 640);
    EXPECT_EQ(game_camera().view_y, 1500 - 480);
    EXPECT_EQ(game_camera().right, 2000 - (2000 - 640));  // the field rectangle moved with it

    // A field smaller than the screen keeps the view at 0.
    fchar_glide_end();
    camera_at(0, 0);
    game_camera().width = 500;
    game_camera().height = 400;
    fchar_view_scroll_to("guard.chp");
    ASSERT_GT(run_until(fchar_glide_step_start, 0), 0);
    EXPECT_EQ(game_camera().view_x, 0);
    EXPECT_EQ(game_camera().view_y, 0);

    fchar_view_scroll_to("nobody.chp");
    EXPECT_EQ(fchar_glide().active, 0);
    EXPECT_EQ(fchar_glide_step_and_return(), 0);
    fchar_view_scroll_from_centre("nobody.chp");
    EXPECT_EQ(fchar_glide().active, 0);
    fchar_glide_end();
    EXPECT_EQ(fchar_glide().state, kGlideIdle);
}

TEST_F(ScriptCharTest, test_play_end_restores_start_levels) {
    chartype_table[kHero].start_level = 7;
    chartype_restore_start_levels();
    EXPECT_EQ(chartype_table[kHero].start_level, 2);
}

}  // namespace
