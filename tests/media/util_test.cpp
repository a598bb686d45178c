#include "media/util.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/testkit/testkit.h"

namespace {

using UtilTest = testkit::HostTest;

TEST_F(UtilTest, round_div_rounds_and_never_faults) {
    struct Case { std::int32_t a, b, want; };
    const Case cases[] = {
        {1, 2, 1}, {1, 3, 0}, {-1, 2, 0}, {7, 2, 4}, {10, 5, 2}, {-7, 2, -3},
        {5, 0, 0}, {0, 0, 0}, {INT_MIN, -1, INT_MAX}, {INT_MAX, 1, INT_MAX}, {INT_MIN, 1, INT_MIN + 1},
    };
    for (const Case& c : cases) EXPECT_EQ(util_round_div(c.a, c.b), c.want) << c.a << " / " << c.b;
}

TEST_F(UtilTest, point_in_rect_counts_every_edge_inside) {
    const pf::Rect r{10, 20, 30, 40};
    struct Case { int x, y, want; };
    const Case cases[] = {{10, 20, 1}, {30, 40, 1}, {31, 40, 0}, {30, 41, 0}, {9, 25, 0}, {20, 19, 0}};
    for (const Case& c : cases) EXPECT_EQ(util_point_in_rect(r, pf::Point{c.x, c.y}), c.want) << c.x << "," << c.y;
}

TEST_F(UtilTest, contains_lowers_the_text_only) {
    struct Case { const char* text; const char* needle; int want; };
    const std::string long_text = std::string(298, 'x') + "ABC";
    const Case cases[] = {
        {"Hello World", "world", 1},
        {"Hello World", "World", 0},  // the needle is taken as given
        {"abc", "", 1},
        {"", "a", 0},
        {long_text.c_str(), "x", 1},
        {long_text.c_str(), "abc", 0},  // past the first 299 bytes
        {"같은 이름 ITEM", "item", 1},
        {"같은 이름", "같은", 1},
        {nullptr, "a", 0},
        {"a", nullptr, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(util_contains(c.text, c.needle), c.want) << (c.needle ? c.needle : "null");
}

TEST_F(UtilTest, last_index_never_reports_position_zero) {
    struct Case { const char* text; char ch; int want; };
    const Case cases[] = {{"\\a", '\\', -1}, {"a\\b", '\\', 1}, {"a\\b\\", '\\', 3}, {"", '\\', -1}, {nullptr, 'a', -1}};
    for (const Case& c : cases) EXPECT_EQ(util_last_index(c.text, c.ch), c.want) << (c.text ? c.text : "null");
}

}  // namespace
