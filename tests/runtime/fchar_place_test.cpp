// Field characters placed from character types read from packages made in code: the
// placement rules, lookups, the player character, and levels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/ctl.h"
#include "platform/file.h"
#include "platform/wnd.h"
#include "runtime/coord.h"
#include "runtime/chartype.h"
#include "runtime/chr.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/fchar_level.h"
#include "runtime/mad.h"
#include "runtime/npcev.h"
#include "runtime/party_gold.h"
#include "shell/app_state.h"
#include "tests/runtime/chp_fixture.h"
#include "tests/runtime/clip_fixture.h"
#include "tests/runtime/field_fixture.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/ui.h"

namespace {

class PlaceTest : public rttest::FieldTest {
protected:
    void SetUp() override {
        rttest::FieldTest::SetUp();
        pf::file_set_project_folder(project().string());
        pf::file_set_current_folder(project().string());
        app_fill_start_folder();
        chartype_table_init();
        fchar_table_init();
        fchar_level_hooks_reset();
        // Every clip: 2 frames of 20 x 40 pixels.
        ASSERT_EQ(chr_write("stand.chr", cliptest::clip(2, "", 20, 40)), 1);
        ASSERT_EQ(chr_write("link.chr", cliptest::clip(1, "", 20, 40)), 1);
        ASSERT_EQ(chr_write("walk.chr", cliptest::clip(2, "link.chr", 20, 40)), 1);
        npc = register_package("npc.chp", 0, {{"STAND", 0, 0, "stand.chr"}});
        chptest::Package hero;
        std::vector<chptest::Keyword> walks;
        for (const char* k : WALK_KEYWORDS) walks.push_back({k, 0, 0, "walk.chr"});
        player = register_package("hero.chp", 1, walks);
        walks.back().chr = "stand.chr";  // no link
        lame = register_package("lame.chp", 1, walks);
    }
    void TearDown() override {
        fchar_table_init();
        chartype_clear_all();
        fchar_level_hooks_reset();
        field_model.game_running = 0;
        rttest::FieldTest::TearDown();
    }
    int register_package(const std::string& name, std::uint8_t kind, const std::vector<chptest::Keyword>& keywords) {
        chptest::Package p;
        p.kind = kind;
        p.keywords = keywords;
        p.start_level = 3;
        const std::string bytes = chptest::bytes_of(p);
        std::FILE* f = std::fopen((project() / name).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        EXPECT_EQ(chartype_register(name.c_str(), name.c_str()), 1);
        return chartype_find(name.c_str());
    }
    int place(int type, int x, int y) {
        chartype_selected = type;
        return fchar_place_selected(x, y);
    }
    int npc = -1, player = -1, lame = -1;
};

TEST_F(PlaceTest, placement_follows_its_rules) {
    struct Case {
        const char* what;
        int type;
        int x, y;
        int running;
        bool placed;
        const char* message;  // null: no box
    };
    // The field is 40 x 30 cells (640 x 480 pixels); a frame is 20 x 40.
    const Case cases[] = {
        {"inside the field", 0, 100, 100, 0, true, nullptr},
        {"at the right edge", 0, 630, 100, 0, true, nullptr},
        {"past the right edge", 0, 631, 100, 0, false, nullptr},
        {"at the bottom edge", 0, 100, 460, 0, true, nullptr},
        {"past the bottom edge", 0, 100, 461, 0, false, nullptr},
        {"past the edge during play", 0, 631, 461, 1, true, nullptr},
        {"no type selected", -1, 100, 100, 0, false, "선택된 캐릭터가 없읍니다."},
        {"a player without linked walks", 2, 100, 100, 0, false,
         "진행캐릭터는 8방향별로 LINK된 그림테이타가 있어야만 됩니다."},
        {"the first player", 1, 200, 200, 0, true, nullptr},
        {"a second player", 1, 300, 300, 0, false, "진행캐릭터를 2개 이상 등록할 수 없읍니다."},
    };
    const int types[] = {npc, player, lame};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field_model.game_running = c.running;
        const std::size_t boxes = testkit::boxes().size();
        if (c.message) testkit::answer_message(pf::IDOK);
        const int used = fchar_count_used();
        const int got = place(c.type < 0 ? -1 : types[c.type], c.x, c.y);
        EXPECT_EQ(got >= 0, c.placed);
        EXPECT_EQ(fchar_count_used(), used + (c.placed ? 1 : 0));
        if (c.message) {
            ASSERT_EQ(testkit::boxes().size(), boxes + 1);
            EXPECT_EQ(testkit::boxes().back().text, c.message);
        } else {
            EXPECT_EQ(testkit::boxes().size(), boxes);
        }
    }
    const int hero = fchar_find_by_name(std::string("hero.chp").data());
    ASSERT_GE(hero, 0);
    EXPECT_EQ(field_get_player(), hero);
    EXPECT_EQ(field_model.player_x, 200);
    EXPECT_EQ(fchar_table[hero].party_member, 1);
    EXPECT_EQ(fchar_table[0].party_member, 0);
}

TEST_F(PlaceTest, a_placed_instance_starts_at_its_spot_with_its_start_clip) {
    const int i = place(npc, 120, 130);
    ASSERT_EQ(i, 0);
    const Fchar& c = fchar_table[0];
    EXPECT_EQ(c.shown, 1);
    EXPECT_EQ(c.path_count, 1);
    EXPECT_EQ(c.path[0].x, 120);
    EXPECT_EQ(c.start_clip, chartype_table[npc].keywords[0].clip);
    EXPECT_EQ(c.clip, c.start_clip);
    EXPECT_EQ(c.npc_event, -1);
    EXPECT_EQ(fchar_clip_frame_count(0), 2);
    std::int32_t x = 0, y = 0, rect[4] = {};
    ASSERT_EQ(fchar_get_frame_rect(0, x, y, rect), 1);
    EXPECT_EQ(rect[2] - rect[0], 20);
    EXPECT_EQ(fchar_get_dir(0), 1);  // the clip steps (2, -1): up-right
    EXPECT_EQ(fchar_get_element(0), 2);
    EXPECT_EQ(fchar_get_element(1), 6);
    EXPECT_STREQ(fchar_get_person_name(0), chartype_table[npc].person_name.c_str());
    EXPECT_EQ(fchar_get_person_name(-1), nullptr);
    EXPECT_EQ(fchar_is_active_member(0), 0);
    EXPECT_EQ(field_has_player(), 0);  // a non-player does not become the player
}

TEST_F(PlaceTest, a_character_placed_in_a_freed_slot_starts_without_the_last_occupants_ailments) {
    struct Case {
        const char* how;
        int (*place)(int type);
    } cases[] = {
        {"editor or script", [](int type) { chartype_selected = type; return fchar_place_selected(60, 60); }},
        {"character change", [](int type) { chartype_selected = type; return fchar_place_for_script(60, 60); }},
        {"field file", [](int type) {
             chartype_selected = type;
             int out = -1;
             fchar_place_from_mad(60, 60, out);
             return out;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const int old = place(npc, 40, 40);
        ASSERT_GE(old, 0);
        FcharAilments& sick = fchar_table[old].ailments;
        sick.sleep_turns = 3;
        sick.poison = 1;
        sick.poison_ability = 0;
        sick.poison_amount = -5;
        sick.paralysed = 1;
        sick.excited = 1;
        sick.good_mood = 1;
        sick.mood_saved = {1, 2, 3};
        fchar_remove(old);
        ASSERT_EQ(c.place(npc), old);
        const FcharAilments& a = fchar_table[old].ailments;
        EXPECT_EQ(a.sleep_turns, 0);
        EXPECT_EQ(a.poison, 0);
        EXPECT_EQ(a.poison_amount, 0);
        EXPECT_EQ(a.paralysed, 0);
        EXPECT_EQ(a.excited, 0);
        EXPECT_EQ(a.good_mood, 0);
        EXPECT_EQ(a.mood_saved, (std::array<std::int32_t, 3>{}));
        fchar_remove(old);
    }
}

TEST_F(PlaceTest, instances_are_found_by_index_and_by_name) {
    place(npc, 10, 10);
    chartype_selected = npc;
    ASSERT_EQ(SetFchar_by_no(7, 50, 60), 7);
    std::int32_t x = 0, y = 0;
    ASSERT_EQ(fchar_get_placed_pos(7, x, y), 1);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    char name[] = "NPC.CHP";
    EXPECT_EQ(fchar_find_by_name(name), 0);
    EXPECT_STREQ(name, "npc.chp");  // lowered in place
    char other[] = "nobody.chp";
    EXPECT_EQ(fchar_find_by_name(other), -1);
    EXPECT_EQ(fchar_find_by_name(nullptr), -1);

    for (int bad : {-1, 100}) {
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(SetFchar_by_no(bad, 0, 0), -1);
        EXPECT_EQ(testkit::boxes().back().text, "SetFchar_by_no캐릭터를 더이상 등록할수 없읍니다.");
    }
    const int changed = fchar_place_for_script(30, 30);
    ASSERT_GE(changed, 0);
    EXPECT_EQ(fchar_table[changed].replaced, 1);
}

TEST_F(PlaceTest, a_character_placed_during_a_play_gets_fresh_slots_and_its_base_magic) {
    CharType& t = chartype_table[npc];
    t.magic[0].name = "fire";
    t.magic[1].name = "ice";
    t.base_magic[0] = "ice";
    fchar_table[0].magic[0] = {1, "old", nullptr};  // what the free record held
    field_model.game_running = 1;
    const int i = place(npc, 10, 10);
    ASSERT_EQ(i, 0);
    const Fchar& c = fchar_table[i];
    ASSERT_NE(c.magic[0].name, nullptr);
    EXPECT_STREQ(c.magic[0].name, "fire");
    EXPECT_EQ(c.magic[0].enabled, 0);
    EXPECT_EQ(c.magic[1].enabled, 1);
    EXPECT_EQ(fchar_get_level(i), 3);
}

TEST_F(PlaceTest, a_full_table_is_refused_with_a_beep) {
    field_model.game_running = 1;
    for (int i = 0; i < kFcharCount; ++i) ASSERT_EQ(place(npc, 10, 10), i);
    const std::size_t beeps = pf::beep_log().size();
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(place(npc, 10, 10), -1);
    EXPECT_EQ(testkit::boxes().back().text, "캐릭터를 더이상 등록할수 없읍니다.");
    EXPECT_EQ(pf::beep_log().size(), beeps + 1);
}

TEST_F(PlaceTest, characters_outside_a_smaller_field_are_removed) {
    ASSERT_EQ(fsize_set(60, 40), 1);
    place(npc, 900, 100);
    place(npc, 100, 100);
    ASSERT_EQ(fsize_set(40, 30), 1);
    maded_fit_size();
    EXPECT_EQ(fchar_is_used(0), 0);
    EXPECT_EQ(fchar_is_used(1), 1);
}

// Levels on a type whose rows hold known values.
class LevelTest : public PlaceTest {
protected:
    void SetUp() override {
        PlaceTest::SetUp();
        CharType& t = chartype_table[npc];
        for (int row = 0; row < kFcharLevels; ++row)
            for (int a = 0; a < kFcharAbilities; ++a) t.abilities[row][a] = 10 * (row + 1);
        t.abilities[2][kAbilityAttack] = 40;
        t.abilities[5][kAbilityAttack] = 70;
        t.gain_magic[5] = "fire";
        t.gain_skills[5] = "slash";
        t.gain_magic[4] = "ice";
        t.magic[0].name = "fire";
        t.magic[1].name = "ice";
        t.skills[3].name = "slash";
        field_model.game_running = 1;
        i = place(npc, 10, 10);
        Fchar& c = fchar_table[i];
        c.magic[0].name = t.magic[0].name.c_str();
        c.magic[1].name = t.magic[1].name.c_str();
        c.skill[3].name = t.skills[3].name.c_str();
    }
    int i = -1;
};

TEST_F(LevelTest, set_level_keeps_each_value_below_its_maximum) {
    struct Case {
        const char* what;
        int ability;
        std::int32_t current;
        std::int32_t want;
    };
    // From row 2 (start level 3) to row 5: every maximum goes from 30 to 60; attack
    // from 40 to 70.
    const Case cases[] = {
        {"attack below the old maximum is refilled", kAbilityAttack, 30, 70},
        {"attack at the old maximum", kAbilityAttack, 40, 70},
        {"attack one above the old maximum", kAbilityAttack, 41, 71},
        {"attack above the old maximum keeps its distance", kAbilityAttack, 45, 75},
        {"HP above the new maximum is cut", kAbilityHp, 50, 60},
        {"MP below is refilled", kAbilityMp, 10, 60},
        {"experience stays", kAbilityExp, 12345, 12345},
        {"gold above keeps its distance, uncut", kAbilityGold, 50, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fchar_init_level_stats(i);
        ASSERT_EQ(fchar_get_level(i), 3);
        fchar_table[i].ability[c.ability] = c.current;
        ASSERT_EQ(fchar_set_level(i, 5), 1);
        EXPECT_EQ(fchar_get_ability(i, c.ability), c.want);
        EXPECT_EQ(fchar_get_level(i), 6);
    }
    EXPECT_EQ(fchar_get_max_hp(i), 60);
    EXPECT_EQ(fchar_table[i].magic[0].enabled, 1);  // row 5's magic and skill only
    EXPECT_EQ(fchar_table[i].skill[3].enabled, 1);
    EXPECT_EQ(fchar_table[i].magic[1].enabled, 0);
}

TEST_F(LevelTest, set_level_refuses_lower_levels_and_rows_outside_the_table) {
    static int effects = 0;
    effects = 0;
    fchar_level_hooks().maineff_play = [](int e) { effects += e == 8; };
    fchar_init_level_stats(i);
    const Fchar before = fchar_table[i];
    struct Case { const char* what; int instance; int level; };
    const Case cases[] = {{"the same level", i, 2}, {"a lower level", i, 1}, {"row 99", i, 99},
                          {"a negative row", i, -1}, {"a free record", 50, 5}, {"index 100", 100, 5},
                          {"a negative index", -1, 5}};
    for (const Case& c : cases) EXPECT_EQ(fchar_set_level(c.instance, c.level), 0) << c.what;
    EXPECT_EQ(fchar_table[i].ability, before.ability);
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(fchar_set_level(i, 98), 1);
    EXPECT_EQ(effects, 1);
}

TEST_F(LevelTest, a_negative_weapon_kind_is_held_by_no_one) {
    fchar_table[i].worn[4] = 2;  // a worn item whose kind the inventory cannot tell (-1)
    EXPECT_EQ(fchar_has_weapon_group(i, -1), 0);
    fchar_level_hooks().worn_weapon_kind = [](int slot) { return slot == 2 ? 5 : -1; };
    EXPECT_EQ(fchar_has_weapon_group(i, 5), 1);
    EXPECT_EQ(fchar_has_weapon_group(i, -1), 0);
}

TEST_F(LevelTest, start_levels_give_their_row_and_one_over_99_is_refused) {
    struct Case { std::int32_t start; int result; std::int32_t level; };
    const Case cases[] = {{1, 1, 1}, {0, 1, 1}, {-5, 1, 1}, {99, 1, 99}, {100, 0, 3}, {2147483647, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        fchar_table[i].level_index = 2;
        chartype_table[npc].start_level = c.start;
        EXPECT_EQ(fchar_init_level_stats(i), c.result);
        EXPECT_EQ(fchar_get_level(i), c.level);
    }
    EXPECT_EQ(fchar_init_level_stats(60), 0);
    EXPECT_EQ(fchar_init_level_stats(-1), 0);
}

TEST_F(LevelTest, accessors_read_the_current_values) {
    Fchar& c = fchar_table[i];
    c.ability[kAbilityDefence] = 7;
    c.ability[kAbilityAttack] = 9;
    c.ailments.excited = 1;
    EXPECT_EQ(fchar_get_defence_eff(i), 3);
    EXPECT_EQ(fchar_get_attack_eff(i), 18);
    c.ailments.excited = 0;
    EXPECT_EQ(fchar_get_defence_eff(i), 7);
    *fchar_hp_ptr(i) = 5;
    EXPECT_EQ(fchar_get_hp(i), 5);
    FcharStatus s{};
    s.reserved[0] = 77;
    ASSERT_EQ(fchar_get_status_block(i, s), 1);
    EXPECT_EQ(s.reserved[0], 77);
    EXPECT_EQ(s.level, 3);
    EXPECT_EQ(s.current[kAbilityHp], 5);
    EXPECT_EQ(s.maximum[kAbilityHp], 30);
    EXPECT_EQ(fchar_get_max_hp(55), -1);
    EXPECT_EQ(fchar_get_ability(-1, 0), 0);
    EXPECT_EQ(fchar_get_ability(i, 50), 0);
    EXPECT_EQ(fchar_hp_ptr(100), nullptr);
    EXPECT_EQ(fchar_count_magic(i), 2);
    EXPECT_EQ(fchar_count_skills(i), 1);
    MagicSkillList list;
    fchar_namelist_fill(i, list);
    ASSERT_EQ(list.magic_count, 2);
    EXPECT_EQ(list.magic_slots[1], 1);
    EXPECT_EQ(list.skill_slots[0], 3);
    EXPECT_EQ(fchar_has_magic(i, "fire"), 0);
    fchar_learn_level(i, 5);
    EXPECT_EQ(fchar_has_magic(i, "fire"), 1);
    EXPECT_EQ(fchar_has_magic(50, "fire"), 0);
}

TEST_F(LevelTest, the_party_gold_is_the_members_gold_from_0) {
    chartype_table[npc].abilities[2][kAbilityGold] = 25;
    party_gold_add(1000);
    fchar_table[i].party_member = 1;
    ASSERT_GE(place(npc, 20, 20), 0);
    fchar_table[1].former_party_member = 1;
    place(npc, 30, 30);  // not in the party
    fchar_init_party_stats();
    EXPECT_EQ(party_gold_get(), 50);
    EXPECT_EQ(fchar_table[i].stats_ready, 1);
    EXPECT_EQ(fchar_table[2].stats_ready, 0);
}

}  // namespace

namespace {

class FieldCharsTest : public PlaceTest {
protected:
    void SetUp() override {
        PlaceTest::SetUp();
        a = place(npc, 100, 100);
        b = place(npc, 200, 200);
        hero = place(player, 300, 300);
        Fchar& c = fchar_table[a];
        c.path_count = 3;
        c.path[1] = {150, 100};
        c.path[2] = {150, 150};
        npcev_table[3] = NpcEvent{1, "STAND", "x.itm", "talk\\a.vtt"};
        c.npc_event = 3;
    }
    void forget_everything() {
        fchar_table_init();
        chartype_clear_all();
    }
    std::string read(const char* name) { return pf::file_read_all(name).value_or(""); }
    int a = -1, b = -1, hero = -1;
};

TEST_F(FieldCharsTest, the_field_file_keeps_its_characters_and_their_events) {
    ASSERT_EQ(mad_write("chars.mad"), 1);
    const std::string first = read("chars.mad");
    forget_everything();
    ASSERT_EQ(mad_load("chars.mad"), 1);
    EXPECT_EQ(fchar_count_used(), 2);  // the party's hero is not the field's
    EXPECT_EQ(chartype_find("hero.chp"), -1);
    const int t = chartype_find("npc.chp");
    ASSERT_GE(t, 0);
    const Fchar& c = fchar_table[0];
    EXPECT_EQ(c.type, t);
    EXPECT_EQ(c.path_count, 3);
    EXPECT_EQ(c.path[2].y, 150);
    EXPECT_EQ(c.start_clip, chartype_table[t].keywords[0].clip);
    EXPECT_EQ(c.npc_event, 3);
    ASSERT_NE(c.talk_file, nullptr);
    EXPECT_STREQ(c.talk_file, "talk\\a.vtt");
    EXPECT_EQ(npcev_table[3].item_file, "x.itm");
    EXPECT_EQ(fchar_table[1].placed_x, 200);
    EXPECT_EQ(fchar_table[1].npc_event, -1);
    ASSERT_EQ(mad_write("again.mad"), 1);
    EXPECT_TRUE(read("again.mad") == first);
}

TEST_F(FieldCharsTest, an_instance_of_a_type_not_listed_is_reported_and_skipped) {
    ASSERT_EQ(mad_write("chars.mad"), 1);
    std::string bytes = read("chars.mad");
    const std::size_t listed = bytes.find("npc.chp");
    const std::size_t instance = bytes.find("npc.chp", listed + 1);
    bytes.replace(instance, 7, "xyz.chp");
    ASSERT_TRUE(pf::file_write_replace("other.mad", bytes));
    forget_everything();
    testkit::answer_message(pf::IDOK);
    testkit::answer_message(pf::IDOK);
    ASSERT_EQ(mad_load("other.mad"), 1);
    ASSERT_EQ(testkit::boxes().size(), 2u);
    EXPECT_EQ(testkit::boxes()[0].text, "등록된 캐릭터가 없읍니다");
    EXPECT_EQ(testkit::boxes()[1].text, "xyz.chp");
    EXPECT_EQ(fchar_count_used(), 1);
    EXPECT_EQ(fchar_table[0].placed_x, 200);
}

TEST_F(FieldCharsTest, a_character_without_its_start_clip_ends_the_list_and_the_file_still_reads) {
    fchar_table[b].start_clip = -1;
    testkit::answer_message(pf::IDOK);
    ASSERT_EQ(mad_write("chars.mad"), 1);
    EXPECT_EQ(testkit::boxes().back().text, "Anim FileNo is Empty");
    forget_everything();
    ASSERT_EQ(mad_load("chars.mad"), 1);
    EXPECT_EQ(fchar_count_used(), 1);
    EXPECT_EQ(fchar_table[0].placed_x, 100);
}

}  // namespace

namespace {

TEST_F(FieldCharsTest, malformed_character_records_are_refused_without_touching_the_field) {
    ASSERT_EQ(mad_write("chars.mad"), 1);
    const std::string good = read("chars.mad");
    const std::size_t event_at = good.find("STAND") - 8;
    const std::size_t points_at = good.find("stand", good.find("npc.chp", good.find("npc.chp") + 1)) + 5;
    auto word = [&](std::size_t at) {
        std::int32_t v = 0;
        std::memcpy(&v, good.data() + at, 4);
        return v;
    };
    ASSERT_EQ(word(event_at), 3);
    ASSERT_EQ(word(points_at), 3);
    struct Case { const char* what; std::size_t at; std::int32_t value; };
    const Case cases[] = {
        {"event 1000", event_at, 1000},
        {"51 path points", points_at, 51},
        {"negative path points", points_at, -1},
        {"keyword length past the file", event_at + 4, 0x7FFFFFF0},
        {"negative keyword length", event_at + 4, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = good;
        std::memcpy(bad.data() + c.at, &c.value, 4);
        ASSERT_TRUE(pf::file_write_replace("bad.mad", bad));
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(mad_load("bad.mad"), 0);
        EXPECT_EQ(fchar_count_used(), 3);
        EXPECT_EQ(fchar_table[a].npc_event, 3);
    }
}

}  // namespace

namespace {

// A face sprite of w x h whose first pixel is seed.
void write_face(const char* path, int w, int h, std::uint16_t seed) {
    testkit::SprFileLayout layout;
    testkit::SprFrameLayout frame;
    frame.base = testkit::sprite_layer(w, h, seed);
    layout.frames.push_back(frame);
    ASSERT_TRUE(pf::file_write_replace(path, testkit::sprite_file_bytes(layout)));
}

std::uint16_t first_pixel(pf::DdSurface* s) {
    SurfLock lock(s);
    return lock.ok() ? lock.view().row(0)[0] : 0;
}

TEST_F(PlaceTest, the_menu_face_is_read_once_for_the_same_instance) {
    chartype_table[npc].face_picture = "face.spr";
    write_face("face.spr", kMenuFaceW, kMenuFaceH, 100);
    const int one = place(npc, 10, 10), two = place(npc, 20, 20);
    pf::DdSurface* face = fchar_get_face_surface(one);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(first_pixel(face), 100);
    write_face("face.spr", kMenuFaceW, kMenuFaceH, 200);
    EXPECT_EQ(fchar_get_face_surface(one), face);
    EXPECT_EQ(first_pixel(face), 100);  // not read again
    fchar_get_face_surface(two);
    EXPECT_EQ(first_pixel(face), 200);
    EXPECT_EQ(fchar_get_face_surface(50), nullptr);
    chartype_table[npc].face_picture.clear();
    EXPECT_EQ(fchar_get_face_surface(one), nullptr);
    fchar_free_face_surface();
}

TEST_F(PlaceTest, a_talk_face_is_found_by_its_exact_key) {
    write_face("smile.spr", kTalkFaceW, kTalkFaceH, 300);
    chartype_table[npc].talk_faces = {{"SMILE", "smile.spr"}, {"EMPTY", ""}};
    const int i = place(npc, 10, 10);
    pf::SurfaceRef s = surf_create_cleared(field_get_ddraw(), kTalkFaceW, kTalkFaceH);
    EXPECT_EQ(fchar_load_talk_face(s.get(), i, "SMILE"), 1);
    EXPECT_EQ(first_pixel(s.get()), 300);
    EXPECT_EQ(fchar_load_talk_face(s.get(), i, "smile"), 0);
    EXPECT_EQ(fchar_load_talk_face(s.get(), i, "EMPTY"), 0);
    EXPECT_EQ(fchar_load_talk_face(s.get(), i, nullptr), 0);
    EXPECT_EQ(fchar_load_talk_face(s.get(), -1, "SMILE"), 0);
}

TEST_F(PlaceTest, another_field_frees_the_field_characters_but_keeps_the_party_and_player) {
    const int a = place(npc, 10, 10), b = place(npc, 20, 20), hero = place(player, 30, 30);
    ASSERT_EQ(field_get_player(), hero);
    maded_free_field_chars();
    EXPECT_EQ(fchar_is_used(a), 0);
    EXPECT_EQ(fchar_is_used(b), 0);
    EXPECT_EQ(fchar_is_used(hero), 1);
    EXPECT_EQ(chartype_table[npc].used, 0);
    EXPECT_EQ(chartype_table[player].used, 1);
}

TEST_F(PlaceTest, removing_all_of_a_type_frees_the_type) {
    const int a = place(npc, 10, 10);
    place(npc, 20, 20);
    const int hero = place(player, 30, 30);
    fchar_remove_all_of_type(a);
    EXPECT_EQ(fchar_count_used(), 1);
    EXPECT_EQ(fchar_is_used(hero), 1);
    EXPECT_EQ(chartype_table[npc].used, 0);
    fchar_remove_all_of_type(a);  // a free record: nothing
    EXPECT_EQ(chartype_table[player].used, 1);
}

TEST_F(PlaceTest, a_type_registered_again_keeps_its_characters_on_live_clips_and_in_the_saved_field) {
    const int a = place(npc, 100, 100);
    const int b = place(npc, 140, 100);
    ASSERT_GE(b, 0);
    ASSERT_EQ(chartype_register("npc.chp", "npc.chp"), 1);
    ASSERT_EQ(chartype_find("npc.chp"), npc);  // the same record, new clips
    for (int i : {a, b}) {
        SCOPED_TRACE(i);
        const Fchar& c = fchar_table[i];
        ASSERT_GE(c.clip, 0);
        EXPECT_EQ(clip_table[c.clip].used, 1);
        EXPECT_EQ(c.start_clip, chartype_table[npc].keywords.front().clip);
    }
    ASSERT_EQ(mad_write("two.mad"), 1);
    fchar_table_init();
    ASSERT_EQ(mad_load("two.mad"), 1);
    EXPECT_EQ(fchar_count_used(), 2);
}

TEST_F(PlaceTest, a_character_the_field_save_cannot_write_leaves_out_itself_alone) {
    place(npc, 100, 100);
    const int broken = place(npc, 120, 100);
    place(npc, 140, 100);
    fchar_table[broken].start_clip = -1;  // its clip is gone
    testkit::answer_message(pf::IDOK);    // "Anim FileNo is Empty"
    ASSERT_EQ(mad_write("three.mad"), 1);
    fchar_table_init();
    ASSERT_EQ(mad_load("three.mad"), 1);
    EXPECT_EQ(fchar_count_used(), 2);
}

TEST_F(PlaceTest, character_positions_and_paths_read_from_a_field_are_held_to_what_it_can_use) {
    const int i = place(npc, 100, 100);
    Fchar& c = fchar_table[i];
    c.placed_x = INT32_MAX;
    c.placed_y = INT32_MIN;
    c.path_count = 2;
    c.path[0] = {INT32_MIN, 5};
    c.path[1] = {7, INT32_MAX};
    ASSERT_EQ(mad_write("far.mad"), 1);
    fchar_table_init();
    ASSERT_EQ(mad_load("far.mad"), 1);
    const Fchar& back = fchar_table[0];
    ASSERT_EQ(back.used, 1);
    EXPECT_EQ(back.placed_x, kCoordLimit);
    EXPECT_EQ(back.placed_y, -kCoordLimit);
    EXPECT_EQ(back.path[0].x, -kCoordLimit);
    EXPECT_EQ(back.path[0].y, 5);
    EXPECT_EQ(back.path[1].y, kCoordLimit);
}

TEST_F(PlaceTest, the_screen_box_is_the_box_less_the_view_origin) {
    const int i = place(npc, 100, 200);
    std::int32_t box[4] = {}, screen[4] = {};
    ASSERT_EQ(fchar_get_box(i, box), 1);
    field_model.scroll_x = 30;
    field_model.scroll_y = 50;
    ASSERT_EQ(fchar_get_screen_box(i, screen), 1);
    EXPECT_EQ(screen[0], box[0] - 30);
    EXPECT_EQ(screen[3], box[3] - 50);
    EXPECT_EQ(box[2] - box[0], chartype_table[npc].box_w);
    EXPECT_EQ(fchar_get_screen_box(60, screen), 0);
}

}  // namespace
