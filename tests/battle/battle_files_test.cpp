#include <gtest/gtest.h>

#include <string>

#include "battle/jbp.h"
#include "battle/jen.h"
#include "battle/mje.h"
#include "media/surf.h"
#include "tests/media/surface_pixels.h"
#include "tests/runtime/regfile_fixture.h"

namespace {

using regtest::i32;
using regtest::str;

class BattleFilesTest : public regtest::RegFileTest {};

TEST_F(BattleFilesTest, battle_list_keeps_slots_and_cuts_or_refuses_bad_lengths) {
    EXPECT_EQ(mje_path_for_field("maps\\field1.mad"), "jentoo\\field1.mje");
    EXPECT_EQ(mje_path_for_field(""), "");
    MjeSlots slots;
    slots[0] = "a.jen";
    slots[3] = "b.jen";
    ASSERT_TRUE(mje_write("jentoo\\f.mje", slots));  // makes the folder
    EXPECT_EQ(get("jentoo\\f.mje"), str("a.jen") + str("b.jen"));

    struct Case {
        const char* what;
        std::string bytes;
        RegRead result;
        std::string slot0, slot1, slot2;
    };
    const std::string long_name(250, 'n');
    for (const Case& c : {
             Case{"gaps", str("a") + i32(0) + i32(-7) + str("b"), RegRead::ok, "a", "", ""},
             Case{"too long", str(long_name) + str("c"), RegRead::ok, std::string(199, 'n'), "c", ""},
             Case{"past the end", str("a") + i32(1000) + "xy", RegRead::refused, "a", "", ""},
             Case{"huge", str("a") + str("b") + i32(0x7FFFFFFF), RegRead::refused, "a", "b", ""},
             Case{"half a length", str("a") + std::string("\x01\x00", 2), RegRead::refused, "a", "", ""},
         }) {
        put("jentoo\\f.mje", c.bytes);
        ASSERT_EQ(mje_read("jentoo\\f.mje", &slots), c.result) << c.what;
        EXPECT_EQ(slots[0], c.slot0) << c.what;
        EXPECT_EQ(slots[1], c.slot1) << c.what;
        EXPECT_EQ(slots[2], c.slot2) << c.what;
        if (std::string(c.what) == "gaps") EXPECT_EQ(slots[3], "b");
    }
    // More than 20 records: the first 20.
    std::string many;
    for (int i = 0; i < 25; ++i) many += str("n" + std::to_string(i));
    put("jentoo\\f.mje", many);
    ASSERT_EQ(mje_read("jentoo\\f.mje", &slots), RegRead::ok);
    EXPECT_EQ(slots[19], "n19");
    EXPECT_EQ(mje_read("jentoo\\none.mje", &slots), RegRead::missing);
}

JenFile sample_jen() {
    JenFile j;
    j.background = "jbp\\cave.jbp";
    j.enemy[0] = "enemy\\slime.chp";
    j.enemy[2] = "enemy\\bat.chp";
    j.ally[1] = "hero\\hero.chp";
    j.hp_end_name = "hero\\hero.chp";
    j.hp_end_percent = 20;
    j.rewards[0] = "item\\potion.itm";
    j.rewards[9] = "item\\herb.itm";
    j.allies_from_party = 1;
    j.music = "music\\fight.mid";
    j.gold = 120;
    return j;
}

TEST_F(BattleFilesTest, battle_file_round_trips_and_refuses_a_cut_file) {
    const JenFile j = sample_jen();
    ASSERT_TRUE(jen_write("b.jen", j));
    JenFile back;
    ASSERT_EQ(jen_read("b.jen", &back), RegRead::ok);
    EXPECT_EQ(back, j);

    const std::string bytes = get("b.jen");
    put("b.jen", bytes.substr(0, bytes.size() - 4));  // no gold
    ASSERT_EQ(jen_read("b.jen", &back), RegRead::ok);
    EXPECT_EQ(back.gold, 0);
    EXPECT_EQ(back.music, j.music);
    for (std::size_t cut : {std::size_t{3}, std::size_t{40}, bytes.size() - 8}) {
        put("b.jen", bytes.substr(0, cut));
        EXPECT_EQ(jen_read("b.jen", &back), RegRead::refused) << cut;
        EXPECT_EQ(back, JenFile{}) << cut;
    }
}

TEST_F(BattleFilesTest, battle_file_cuts_long_names_and_takes_negative_lengths_as_empty) {
    std::string b = str(std::string(400, 'g'));  // background: 299 kept
    b += str(std::string(300, 'e')) + i32(-5);   // pair 1: enemy 199 kept, ally empty
    for (int i = 1; i < kJenPairs; ++i) b += i32(0) + i32(0);
    b += i32(-1) + i32(50);                      // no HP-end name
    for (int i = 0; i < kJenRewards; ++i) b += i32(0);
    b += i32(0) + i32(0);                        // flag, no music; no gold
    put("b.jen", b);
    JenFile j;
    ASSERT_EQ(jen_read("b.jen", &j), RegRead::ok);
    EXPECT_EQ(j.background, std::string(299, 'g'));
    EXPECT_EQ(j.enemy[0], std::string(199, 'e'));
    EXPECT_EQ(j.ally[0], "");
    EXPECT_EQ(j.hp_end_name, "");
    EXPECT_EQ(j.hp_end_percent, 50);
    put("b.jen", str("x") + i32(0x40000000));  // a length past the end
    EXPECT_EQ(jen_read("b.jen", &j), RegRead::refused);
}

TEST_F(BattleFilesTest, background_loads_into_a_surface_with_the_standing_points) {
    JbpFile jbp;
    jbp.pixels.assign(640 * 480, 0x07E0);
    jbp.pixels[0] = 0xF800;
    jbp.pixels[640 * 480 - 1] = 0x001F;
    jbp.enemy_points[0] = {100, 200};
    jbp.ally_points[7] = {540, 400};
    ASSERT_TRUE(jbp_write("cave.jbp", jbp));
    EXPECT_EQ(get("cave.jbp").size(), 192u + 640 * 480 * 2);
    pf::DisplayRef dd = surf_create_dd(pf::kNoWindow);
    std::array<pf::Point, 8> enemy{}, ally{};
    pf::SurfaceRef s = jbped_load_for_battle(dd.get(), "cave.jbp", &enemy, &ally);
    ASSERT_TRUE(s);
    const std::vector<std::uint16_t> px = mediatest::surface_pixels(s.get());
    ASSERT_EQ(px.size(), 640u * 480);
    EXPECT_EQ(px[0], 0xF800);
    EXPECT_EQ(px[1], 0x07E0);
    EXPECT_EQ(px.back(), 0x001F);
    EXPECT_EQ(enemy[0].x, 100);
    EXPECT_EQ(enemy[0].y, 200);
    EXPECT_EQ(ally[7].x, 540);
}

TEST_F(BattleFilesTest, background_refuses_a_foreign_file_and_a_picture_past_its_end) {
    JbpFile jbp;
    jbp.pixels.assign(640 * 480, 1);
    const std::string good = jbp_bytes(jbp);
    auto with_offset = [&](std::int32_t offset) { return good.substr(0, 8) + i32(offset) + good.substr(12); };
    struct Case {
        const char* what;
        std::string bytes;
    };
    for (const Case& c : {Case{"magic", "XXXXXXXX" + good.substr(8)}, Case{"header", good.substr(0, 100)},
                          Case{"rows", good.substr(0, good.size() - 2)}, Case{"offset", with_offset(200)},
                          Case{"negative offset", with_offset(-4)}, Case{"huge offset", with_offset(0x7FFFFFF0)}}) {
        put("bad.jbp", c.bytes);
        JbpFile back;
        EXPECT_EQ(jbp_read("bad.jbp", &back), RegRead::refused) << c.what;
        pf::DisplayRef dd = surf_create_dd(pf::kNoWindow);
        std::array<pf::Point, 8> enemy{};
        enemy[0] = {5, 5};
        EXPECT_FALSE(jbped_load_for_battle(dd.get(), "bad.jbp", &enemy, nullptr)) << c.what;
        EXPECT_EQ(enemy[0].x, 5) << c.what;
    }
}

}  // namespace
