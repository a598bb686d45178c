// The field editor's battle list in its file: names written without gaps, read back in
// order, and no file for a list without names.
#include "battle/mje_field.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "battle/mje.h"
#include "tests/testkit/testkit.h"

namespace {

using testkit::HostTest;

TEST_F(HostTest, a_field_list_keeps_its_names_without_gaps_and_no_names_remove_its_file) {
    std::array<std::string, 20> names{};
    names[2] = "battle\\wolves.jen";
    names[6] = "battle\\bats.jen";
    ASSERT_EQ(mje_field_write("maps\\field1.mad", names), 1);
    const auto file = project() / "jentoo" / "field1.mje";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 2u * 4 + 17 + 15);  // two records
    std::array<std::string, 20> back{};
    ASSERT_EQ(mje_field_read("maps\\field1.mad", back), 1);
    EXPECT_EQ(back[0], "battle\\wolves.jen");
    EXPECT_EQ(back[1], "battle\\bats.jen");
    EXPECT_EQ(back[2], "");

    ASSERT_EQ(mje_field_write("maps\\field1.mad", {}), 1);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(mje_field_read("maps\\field1.mad", back), 0);
    EXPECT_EQ(back[0], "");
    EXPECT_EQ(mje_field_write("", names), 0);  // a field without a name has no list
}

}  // namespace
