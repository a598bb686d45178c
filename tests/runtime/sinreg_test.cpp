#include "runtime/sinreg.h"

#include <gtest/gtest.h>

#include "tests/runtime/regfile_fixture.h"

namespace {

using regtest::i32;
using regtest::str;

class SinregTest : public regtest::RegFileTest {
protected:
    void SetUp() override {
        RegFileTest::SetUp();
        sinreg_clear();
    }
    void TearDown() override {
        sinreg_clear();
        RegFileTest::TearDown();
    }
};

std::string three_abilities() {
    return i32(3) + str("체력") + i32(0) + str("Luck") + i32(8) + str("ki") + i32(-1);
}

TEST_F(SinregTest, writes_and_reads_back_the_exact_bytes) {
    const std::vector<AbilityDef> rows = {{"체력", 0}, {"Luck", 8}, {"ki", -1}};
    ASSERT_TRUE(sinreg_save(rows));
    EXPECT_EQ(get("charsin.sin"), three_abilities());
    std::vector<AbilityDef> back;
    ASSERT_EQ(sinreg_read_file(&back), RegRead::ok);
    EXPECT_EQ(back, rows);
}

TEST_F(SinregTest, packing_drops_unnamed_rows_and_renumbers_the_later_abilities) {
    std::vector<AbilityDef> rows = {{"a", 0}, {"b", 1}, {"c", 2}, {"", 3}, {"e", 4}};
    ASSERT_TRUE(sinreg_save(rows));
    sinreg_load();
    EXPECT_EQ(sinreg_count(), 4);
    EXPECT_EQ(sinreg_find("e"), 3);
    EXPECT_EQ(sinreg_get_type(3), 4);
    EXPECT_EQ(sinreg_find("c"), 2);
}

TEST_F(SinregTest, finds_names_exactly_with_case) {
    put("charsin.sin", three_abilities());
    EXPECT_EQ(sinreg_load(), RegRead::ok);
    struct Case {
        const char* name;
        int index;
    };
    for (const Case& c : {Case{"체력", 0}, Case{"Luck", 1}, Case{"luck", -1}, Case{"LUCK", -1}, Case{"ki", 2},
                          Case{"Ki", -1}, Case{"Luc", -1}, Case{"", -1}, Case{nullptr, -1}}) {
        EXPECT_EQ(sinreg_find(c.name), c.index) << (c.name ? c.name : "null");
    }
    EXPECT_STREQ(sinreg_get_name(1), "Luck");
    EXPECT_EQ(sinreg_get_name(3), nullptr);
    EXPECT_EQ(sinreg_get_type(2), -1);
}

TEST_F(SinregTest, missing_file_gives_an_empty_list) {
    EXPECT_EQ(sinreg_load(), RegRead::missing);
    EXPECT_EQ(sinreg_count(), 0);
    EXPECT_EQ(sinreg_find("체력"), -1);
}

TEST_F(SinregTest, lives_in_the_project_folder_whatever_the_current_folder) {
    put("charsin.sin", three_abilities());
    ASSERT_TRUE(pf::file_create_folder("elsewhere"));
    ASSERT_TRUE(pf::file_set_current_folder("elsewhere"));
    EXPECT_EQ(sinreg_load(), RegRead::ok);
    EXPECT_EQ(sinreg_count(), 3);
}

TEST_F(SinregTest, refuses_corrupt_files_and_keeps_the_list_empty) {
    std::string fifty_one = i32(51);
    for (int i = 0; i < 51; ++i) fifty_one += str("n" + std::to_string(i)) + i32(0);
    const std::string long_name = i32(1) + str(std::string(300, 'x')) + i32(0);
    const std::string longest = i32(1) + str(std::string(299, 'x')) + i32(0);
    struct Case {
        const char* what;
        std::string bytes;
        RegRead result;
    };
    const Case cases[] = {
        {"51 entries", fifty_one, RegRead::refused},
        {"name of 300 bytes", long_name, RegRead::refused},
        {"name of 299 bytes", longest, RegRead::ok},
        {"empty name", i32(1) + str("") + i32(0), RegRead::refused},
        {"negative count", i32(-1), RegRead::refused},
        {"short count", std::string("\x01\x00", 2), RegRead::refused},
        {"truncated type", three_abilities().substr(0, three_abilities().size() - 2), RegRead::refused},
        {"length past the end", i32(1) + i32(1000) + "abc", RegRead::refused},
        {"count 0", i32(0), RegRead::ok},
    };
    for (const Case& c : cases) {
        put("charsin.sin", c.bytes);
        EXPECT_EQ(sinreg_load(), c.result) << c.what;
        if (c.result == RegRead::refused) {
            EXPECT_EQ(sinreg_count(), 0) << c.what;
        }
    }
}

TEST_F(SinregTest, stat_type_names_by_type) {
    EXPECT_STREQ(sinreg_stat_type_name(0), "체력");
    EXPECT_STREQ(sinreg_stat_type_name(2), "기(氣)");
    EXPECT_STREQ(sinreg_stat_type_name(11), "ACTIVE POINT");
    EXPECT_EQ(sinreg_stat_type_name(-1), nullptr);
    EXPECT_EQ(sinreg_stat_type_name(12), nullptr);
}

}  // namespace
