#include "runtime/artdata.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/runtime/regfile_fixture.h"

namespace {

using regtest::i32;

std::string u16(std::uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// A text field of 100 bytes holding text and zeros after it.
std::string field(const std::string& text) {
    std::string f = text;
    f.resize(100, '\0');
    return f;
}

// One record laid out by hand at its byte offsets; apCost is left off for the old layout.
std::string record(const std::string& name, std::int32_t ki, std::int32_t ap, bool with_ap = true) {
    std::string r = field(name) + i32(ki);
    for (int k = 0; k < 4; ++k) r += i32(10 * (k + 1));
    for (int k = 0; k < 4; ++k) r += field("ab" + std::to_string(k));
    r += field("검(劍)") + i32(1) + i32(0) + i32(1);
    if (with_ap) r += i32(ap);
    return r;
}

class ArtdataTest : public regtest::RegFileTest {};

TEST_F(ArtdataTest, reads_both_record_layouts_by_their_version) {
    struct Case {
        std::uint16_t version;
        bool with_ap;
        std::int32_t ap;
    };
    for (const Case& c : {Case{0x593F, true, 7}, Case{0x593E, false, 0}}) {
        put("artdata", u16(c.version) + u16(2) + record("강검", 5, 7, c.with_ap) + record("비도", 9, 3, c.with_ap));
        std::vector<SkillDef> rows;
        std::uint16_t version = 0;
        ASSERT_EQ(artdata_read("artdata", &rows, &version), RegRead::ok) << c.version;
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(version, c.version);
        const SkillDef& s = rows[1];
        EXPECT_EQ(s.name, "비도");
        EXPECT_EQ(s.kiCost, 9);
        EXPECT_EQ(s.amount, (std::array<std::int32_t, 4>{10, 20, 30, 40}));
        EXPECT_EQ(s.abilityName[3], "ab3");
        EXPECT_EQ(s.weapon, "검(劍)");
        EXPECT_EQ(s.oneTarget, 1);
        EXPECT_EQ(s.enemy, 0);
        EXPECT_EQ(s.allTargets, 1);
        EXPECT_EQ(s.apCost, c.with_ap ? 3 : 0);
    }
}

TEST_F(ArtdataTest, a_count_over_100_reads_the_first_100_records) {
    std::string bytes = u16(0x593F) + u16(105);
    for (int i = 0; i < 105; ++i) bytes += record("s" + std::to_string(i), i, 0);
    put("artdata", bytes);
    std::vector<SkillDef> rows;
    ASSERT_EQ(artdata_read("artdata", &rows), RegRead::ok);
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows[99].name, "s99");
}

TEST_F(ArtdataTest, a_text_without_terminator_ends_at_99_bytes) {
    std::string rec = record("", 0, 0);
    rec.replace(0, 100, std::string(100, 'x'));
    rec.replace(520, 100, std::string(100, 'w'));
    put("artdata", u16(0x593F) + u16(1) + rec);
    std::vector<SkillDef> rows;
    ASSERT_EQ(artdata_read("artdata", &rows), RegRead::ok);
    EXPECT_EQ(rows[0].name, std::string(99, 'x'));
    EXPECT_EQ(rows[0].weapon, std::string(99, 'w'));
    EXPECT_EQ(rows[0].kiCost, 0);  // the next field is read at its own offset
}

TEST_F(ArtdataTest, refuses_unknown_versions_and_short_files) {
    const std::string one = record("a", 1, 1);
    struct Case {
        const char* what;
        std::string bytes;
    };
    for (const Case& c : {Case{"0x5930", u16(0x5930) + u16(1) + one}, Case{"0x593D", u16(0x593D) + u16(1) + one},
                          Case{"other", u16(0x1234) + u16(1) + one}, Case{"header", u16(0x593F)},
                          Case{"record", u16(0x593F) + u16(2) + one},
                          Case{"old record", u16(0x593E) + u16(1) + one.substr(0, 600)}}) {
        put("artdata", c.bytes);
        std::vector<SkillDef> rows(3);
        EXPECT_EQ(artdata_read("artdata", &rows), RegRead::refused) << c.what;
        EXPECT_TRUE(rows.empty()) << c.what;
    }
    std::vector<SkillDef> rows;
    EXPECT_EQ(artdata_read("none", &rows), RegRead::missing);
}

TEST_F(ArtdataTest, writer_packs_named_rows_and_writes_the_current_layout) {
    // An old-layout file saved again comes back in the 636-byte layout.
    put("artdata", u16(0x593E) + u16(1) + record("강검", 5, 0, false));
    std::vector<SkillDef> rows;
    ASSERT_EQ(artdata_read("artdata", &rows), RegRead::ok);
    SkillDef free_row;  // a free row between two named ones
    SkillDef second;
    second.name = "비도";
    second.apCost = -4;
    rows.push_back(free_row);
    rows.push_back(second);
    ASSERT_TRUE(artdata_write("artdata", rows));
    const std::string bytes = get("artdata");
    EXPECT_EQ(bytes.size(), 4u + 2 * 636);
    EXPECT_EQ(bytes.substr(0, 4), u16(0x593F) + u16(2));
    EXPECT_EQ(bytes.substr(4, 636), record("강검", 5, 0));
    std::vector<SkillDef> back;
    std::uint16_t version = 0;
    ASSERT_EQ(artdata_read("artdata", &back, &version), RegRead::ok);
    EXPECT_EQ(version, 0x593F);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], rows[0]);
    EXPECT_EQ(back[1], second);
    // Only the file remains: the temporary file was renamed over it.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(project()))
        files += e.path().filename().string().rfind("artdata", 0) == 0;
    EXPECT_EQ(files, 1);
    EXPECT_FALSE(artdata_write("no_folder\\artdata", rows));
}

TEST_F(ArtdataTest, sprite_paths_round_trip_and_keep_rows_the_file_lacks) {
    SkillSprites sprites;
    sprites.skill[0] = "sprite\\cut.spr";
    sprites.skill[1] = "";
    sprites.basic = "sprite\\hit.spr";
    ASSERT_TRUE(artspr_write("artspr.dat", sprites, 2));
    EXPECT_EQ(get("artspr.dat").size(), 4u + 3 * 100);
    SkillSprites back;
    back.skill[5] = "kept";
    ASSERT_EQ(artspr_read("artspr.dat", &back), RegRead::ok);
    EXPECT_EQ(back.skill[0], "sprite\\cut.spr");
    EXPECT_EQ(back.skill[5], "kept");
    EXPECT_EQ(back.basic, "sprite\\hit.spr");
    for (const std::string& bad : {u16(0x593F) + u16(0) + field("x"), u16(0x593E) + u16(2) + field("x")}) {
        put("artspr.dat", bad);
        EXPECT_EQ(artspr_read("artspr.dat", &back), RegRead::refused);
        EXPECT_EQ(back.basic, "sprite\\hit.spr");
    }
}

}  // namespace
