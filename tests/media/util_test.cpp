#include "media/util.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <vector>
#include <string>

#include "platform/wnd.h"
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

namespace {

void write_file(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

TEST_F(UtilTest, find_next_file_reports_the_last_name_with_zero) {
    for (const char* f : {"data/A.itm", "data/b.itm", "data/c.ITM", "data/d.txt"}) write_file(project() / f);
    std::filesystem::create_directories(project() / "data" / "sub.itm");
    ASSERT_EQ(util_find_first("DATA\\*.itm"), 1);
    char name[kUtilMaxPath] = {};
    std::vector<std::string> names;
    std::vector<int> results;
    for (int i = 0; i < 3; ++i) {
        results.push_back(util_find_next_file(name));
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A.itm", "b.itm", "c.ITM"}));
    // The folder that matches comes last in name order and is skipped without a name.
    const std::vector<int> want{1, 1, 1};
    EXPECT_EQ(results, want);
    name[0] = 0;
    EXPECT_EQ(util_find_next_file(name), 0);
    EXPECT_STREQ(name, "");
    util_find_close();
    EXPECT_EQ(util_find_next_file(name), 0) << "no search open";
    EXPECT_EQ(util_find_first("data\\*.none"), 0);
}

TEST_F(UtilTest, find_next_file_of_three_files_ends_on_the_third) {
    for (const char* f : {"only/1.sav", "only/2.sav", "only/3.sav"}) write_file(project() / f);
    ASSERT_EQ(util_find_first("only\\*.sav"), 1);
    char name[kUtilMaxPath] = {};
    EXPECT_EQ(util_find_next_file(name), 1);
    EXPECT_STREQ(name, "1.sav");
    EXPECT_EQ(util_find_next_file(name), 1);
    EXPECT_STREQ(name, "2.sav");
    EXPECT_EQ(util_find_next_file(name), 0);
    EXPECT_STREQ(name, "3.sav");
    util_find_close();
}

TEST_F(UtilTest, file_exists_and_clear_readonly_in_the_patterns_folder) {
    write_file(project() / "pics" / "a.bmp");
    write_file(project() / "a.bmp");
    namespace fs = std::filesystem;
    for (const fs::path& p : {project() / "pics" / "a.bmp", project() / "a.bmp"})
        fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    EXPECT_EQ(util_file_exists("PICS\\A.BMP"), 1);
    EXPECT_EQ(util_file_exists("pics\\none.bmp"), 0);
    EXPECT_EQ(util_file_exists(nullptr), 0);
    util_clear_readonly("pics\\*.bmp");
    EXPECT_NE(fs::status(project() / "pics" / "a.bmp").permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(fs::status(project() / "a.bmp").permissions() & fs::perms::owner_write, fs::perms::none)
        << "a file of the same name in the working folder is left alone";
}

}  // namespace

namespace {

pf::Lresult plain_proc(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pf::def_window_proc(h, m, w, l); }

TEST_F(UtilTest, register_class_gives_an_atom_once_per_name) {
    UtilClassDesc desc;
    desc.proc = plain_proc;
    desc.class_name = "util_frame";
    const std::uint16_t atom = util_register_class(desc);
    EXPECT_NE(atom, 0);
    EXPECT_EQ(util_register_class(desc), 0) << "a name registered twice";
    EXPECT_NE(pf::create_window(0, "util_frame", "f", pf::WS_OVERLAPPEDWINDOW, pf::Rect{0, 0, 50, 50}, 0), 0u);
    desc.class_name = nullptr;
    EXPECT_EQ(util_register_class(desc), 0);
    desc.class_name = "no_proc";
    desc.proc = nullptr;
    EXPECT_EQ(util_register_class(desc), 0);
}

}  // namespace
