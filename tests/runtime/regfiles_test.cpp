// The maximum stats, starting items, weapon kinds and jobs as the runtime reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/baseitem.h"
#include "runtime/jobreg.h"
#include "runtime/maxval.h"
#include "runtime/mugi.h"
#include "platform/ctl.h"
#include "tests/runtime/regfile_fixture.h"
#include "tests/testkit/ui.h"

namespace {

using regtest::i32;
using regtest::str;

class RegFilesTest : public regtest::RegFileTest {
protected:
    void SetUp() override {
        RegFileTest::SetUp();
        reset();
        first_box_ = testkit::boxes().size();
    }
    void TearDown() override {
        reset();
        RegFileTest::TearDown();
    }
    static void reset() {
        mugi_free();
        jobreg_free();
        maxval_load();
        jobreg_hooks() = JobregHooks{};
        baseitem_hooks() = BaseitemHooks{};
    }
    // Texts of the boxes shown since the test began, from the from-th on.
    std::vector<std::string> shown_since(std::size_t from) const {
        std::vector<std::string> texts;
        for (std::size_t i = first_box_ + from; i < testkit::boxes().size(); ++i) texts.push_back(testkit::boxes()[i].text);
        return texts;
    }
    std::size_t shown_count() const { return testkit::boxes().size() - first_box_; }
    std::size_t first_box_ = 0;
};

// ---- maximum stats ------------------------------------------------------------------------

TEST_F(RegFilesTest, maximum_stats_are_stored_ability_value_first) {
    ASSERT_TRUE(maxval_write_file({12000, 60}));
    EXPECT_EQ(get("maxval.dat"), i32(12000) + i32(60));
    MaxValues back;
    ASSERT_EQ(maxval_read_file(&back), RegRead::ok);
    EXPECT_EQ(back, (MaxValues{12000, 60}));
    maxval_load();
    std::int32_t level = 0, stat = 0;
    maxval_get(&level, &stat);
    EXPECT_EQ(level, 60);
    EXPECT_EQ(stat, 12000);
}

TEST_F(RegFilesTest, maximum_stats_load_with_the_limits_applied) {
    struct Case {
        std::string bytes;
        std::int32_t level, stat;
    };
    const Case cases[] = {
        {i32(0) + i32(0), 10, 100},  // a 0 the power formulas would divide by
        {i32(50) + i32(5), 10, 100},
        {i32(99999) + i32(150), 99, 99999},
        {i32(100) + i32(10), 10, 100},
        {i32(-5) + i32(99), 99, 100},
        {i32(500), 50, 9999},  // short: refused, defaults
    };
    for (const Case& c : cases) {
        put("maxval.dat", c.bytes);
        maxval_load();
        EXPECT_EQ(maxval_get_level(), c.level);
        EXPECT_EQ(maxval_get_stat(), c.stat);
    }
}

TEST_F(RegFilesTest, missing_maximum_stats_give_the_defaults) {
    EXPECT_EQ(maxval_load(), RegRead::missing);
    EXPECT_EQ(maxval_get_level(), 50);
    EXPECT_EQ(maxval_get_stat(), 9999);
}

// ---- starting items -----------------------------------------------------------------------

TEST_F(RegFilesTest, starting_items_round_trip_and_are_given_lower_cased) {
    const std::vector<std::string> paths = {"item\\Sword.ITM", "item\\검.itm", "item\\Sword.ITM"};
    ASSERT_TRUE(baseitem_save(paths));
    EXPECT_EQ(get("baseitem.dat"), i32(3) + str("item\\Sword.ITM") + str("item\\검.itm") + str("item\\Sword.ITM"));
    std::vector<std::string> back;
    ASSERT_EQ(baseitem_read_file(&back), RegRead::ok);
    EXPECT_EQ(back, paths);
    static std::vector<std::string> given;
    given.clear();
    baseitem_hooks().inv_add_item = [](const char* p) { given.push_back(p); };
    baseitem_give_all();
    EXPECT_EQ(given, (std::vector<std::string>{"item\\sword.itm", "item\\검.itm", "item\\sword.itm"}));
}

TEST_F(RegFilesTest, starting_items_skip_empty_entries_and_refuse_corrupt_files) {
    struct Case {
        const char* what;
        std::string bytes;
        RegRead result;
        std::size_t kept;
    };
    const Case cases[] = {
        {"empty and negative entries", i32(3) + i32(0) + i32(-4) + str("a.itm"), RegRead::ok, 1},
        {"path of 300 bytes", i32(1) + str(std::string(300, 'p')), RegRead::refused, 0},
        {"count past the bytes", i32(1000000) + str("a.itm"), RegRead::refused, 0},
        {"truncated path", i32(1) + i32(10) + "abc", RegRead::refused, 0},
        {"negative count", i32(-1), RegRead::refused, 0},
    };
    for (const Case& c : cases) {
        put("baseitem.dat", c.bytes);
        std::vector<std::string> back;
        EXPECT_EQ(baseitem_read_file(&back), c.result) << c.what;
        EXPECT_EQ(back.size(), c.kept) << c.what;
    }
}

TEST_F(RegFilesTest, starting_items_without_an_inventory_or_a_file_give_nothing) {
    baseitem_give_all();  // no file, no hook: nothing happens
    ASSERT_TRUE(baseitem_save({"a.itm"}));
    baseitem_give_all();  // no inventory yet
    EXPECT_EQ(shown_count(), 0u);
}

// ---- weapon kinds ---------------------------------------------------------------------------

TEST_F(RegFilesTest, weapon_kinds_round_trip_and_match_exactly) {
    const std::vector<std::string> kinds = {"검(劍)", "Bow", "bow"};
    ASSERT_TRUE(mugi_save(kinds));
    EXPECT_EQ(get("mugi.dat"), i32(3) + str("검(劍)") + str("Bow") + str("bow"));
    EXPECT_EQ(mugi_load(), RegRead::ok);
    EXPECT_EQ(get_mugi_no("bow"), 2);
    EXPECT_EQ(get_mugi_no("Bow"), 1);
    const std::size_t before = shown_count();
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(get_mugi_no(""), -1);
    EXPECT_EQ(get_mugi_no(nullptr), -1);
    EXPECT_TRUE(shown_since(before).empty());
    EXPECT_EQ(get_mugi_no("BOW"), -1);
    EXPECT_EQ(shown_since(before), std::vector<std::string>{"무기종류를 찿을수 없음-get_mugi_no()"});
}

TEST_F(RegFilesTest, without_mugi_dat_the_lookups_fall_back_to_the_ten_defaults) {
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(mugi_load(), RegRead::missing);
    EXPECT_EQ(shown_since(0), std::vector<std::string>{"무기화일이 없읍니다."});
    ASSERT_EQ(mugi_count(), 10);
    // The numbers are the defaults' built-in ones, the same mugi_default_no gives.
    for (const char* kind : MUGI_DEFAULT_NAMES) EXPECT_EQ(get_mugi_no(kind), mugi_default_no(kind)) << kind;
    EXPECT_EQ(get_mugi_no("검(劍)"), 0);
    EXPECT_EQ(get_mugi_no("특(特)"), 9);
    EXPECT_EQ(get_mugi_no("퇴(槌)"), 8);
    EXPECT_EQ(shown_since(0).size(), 1u);  // no error on every lookup
}

TEST_F(RegFilesTest, weapon_kind_files_past_their_limits_are_refused) {
    std::string fifty_one = i32(51);
    for (int i = 0; i < 51; ++i) fifty_one += str("k" + std::to_string(i));
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"51 kinds", fifty_one},
        {"name of 100 bytes", i32(1) + str(std::string(100, 'k'))},
        {"empty name", i32(1) + str("")},
        {"short", i32(2) + str("a")},
    };
    for (const Case& c : cases) {
        put("mugi.dat", c.bytes);
        std::vector<std::string> names;
        EXPECT_EQ(mugi_read_file(&names), RegRead::refused) << c.what;
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(mugi_load(), RegRead::refused) << c.what;
        EXPECT_EQ(mugi_count(), 10) << c.what;  // the defaults stand in
    }
}

TEST_F(RegFilesTest, default_weapon_numbers) {
    struct Case {
        const char* name;
        int number;
    };
    for (const Case& c : {Case{"검(劍)", 0}, Case{"특(特)", 9}, Case{"소검(小劍)", 6}, Case{"퇴(槌)", 8},
                          Case{"검", -1}, Case{"", -1}, Case{nullptr, -1}}) {
        EXPECT_EQ(mugi_default_no(c.name), c.number) << (c.name ? testkit::utf8(c.name) : "null");
    }
}

// ---- jobs --------------------------------------------------------------------------------------

std::vector<JobDef> three_jobs() {
    return {{"Knight", kArmourHeavy, {"검(劍)", "창(槍)"}},
            {"궁수", kArmourLight, {"궁(弓)"}},
            {"Monk", kArmourNone, {}}};
}

TEST_F(RegFilesTest, jobs_round_trip_with_their_exact_bytes) {
    ASSERT_TRUE(jobreg_save_file(three_jobs()));
    const std::string expected = i32(3) + str("Knight") + i32(1) + i32(2) + str("검(劍)") + str("창(槍)") + str("궁수") +
                                 i32(0) + i32(1) + str("궁(弓)") + str("Monk") + i32(-1) + i32(0);
    EXPECT_EQ(get("jigup.dat"), expected);
    std::vector<JobDef> back;
    ASSERT_EQ(jobreg_read_file(&back), RegRead::ok);
    EXPECT_EQ(back, three_jobs());
}

TEST_F(RegFilesTest, a_job_without_a_name_is_a_free_row) {
    put("jigup.dat", i32(2) + i32(0) + str("Monk") + i32(2) + i32(0));
    EXPECT_EQ(jobreg_load(), RegRead::ok);
    ASSERT_EQ(jobreg_count(), 2);
    EXPECT_EQ(jobreg_get(0)->name, "");
    EXPECT_EQ(jobreg_get(0)->armourClass, -1);
    EXPECT_EQ(jobreg_find("Monk"), 1);
    EXPECT_EQ(jobreg_find(""), -1);
}

TEST_F(RegFilesTest, job_lookups_match_exactly_with_case) {
    ASSERT_TRUE(jobreg_save_file(three_jobs()));
    jobreg_load();
    EXPECT_EQ(jobreg_find("Knight"), 0);
    EXPECT_EQ(jobreg_find("knight"), -1);
    EXPECT_EQ(jobreg_find("궁수"), 1);
    EXPECT_EQ(jobreg_allows_weapon("Knight", "창(槍)"), 1);
    EXPECT_EQ(jobreg_allows_weapon("Knight", "창"), 0);
    EXPECT_EQ(jobreg_allows_weapon("knight", "창(槍)"), 0);
    EXPECT_EQ(jobreg_allows_weapon("Nobody", "창(槍)"), 0);
}

TEST_F(RegFilesTest, armour_table) {
    std::vector<JobDef> jobs = {{"none", kArmourNone, {}}, {"light", kArmourLight, {}}, {"heavy", kArmourHeavy, {}},
                                {"both", kArmourBoth, {}}};
    ASSERT_TRUE(jobreg_save_file(jobs));
    jobreg_load();
    struct Case {
        const char* job;
        int light, heavy, common, other;
    };
    const Case cases[] = {
        {"none", 0, 0, 0, 0}, {"light", 1, 0, 1, 0}, {"heavy", 0, 1, 1, 0}, {"both", 1, 1, 1, 0}, {"absent", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jobreg_allows_armour(c.job, kWeightLight), c.light) << c.job;
        EXPECT_EQ(jobreg_allows_armour(c.job, kWeightHeavy), c.heavy) << c.job;
        EXPECT_EQ(jobreg_allows_armour(c.job, kWeightCommon), c.common) << c.job;
        EXPECT_EQ(jobreg_allows_armour(c.job, 0), c.other) << c.job;
        EXPECT_EQ(jobreg_allows_armour(c.job, 4), c.other) << c.job;
    }
}

TEST_F(RegFilesTest, job_files_past_their_limits_are_refused) {
    auto job_with = [](int weapons) {
        std::string b = str("Knight") + i32(1) + i32(weapons);
        for (int i = 0; i < weapons; ++i) b += str("w" + std::to_string(i));
        return b;
    };
    std::string fifty_one = i32(51);
    for (int i = 0; i < 51; ++i) fifty_one += str("j" + std::to_string(i)) + i32(0) + i32(0);
    struct Case {
        const char* what;
        std::string bytes;
        RegRead result;
    };
    const Case cases[] = {
        {"30 weapon kinds", i32(1) + job_with(30), RegRead::ok},
        {"31 weapon kinds", i32(1) + job_with(31), RegRead::refused},
        {"51 jobs", fifty_one, RegRead::refused},
        {"name of 100 bytes", i32(1) + str(std::string(100, 'n')) + i32(0) + i32(0), RegRead::refused},
        {"weapon kind of 100 bytes", i32(1) + str("a") + i32(0) + i32(1) + str(std::string(100, 'w')),
         RegRead::refused},
        {"negative weapon count", i32(1) + str("a") + i32(0) + i32(-1), RegRead::refused},
        {"truncated", (i32(1) + job_with(3)).substr(0, 30), RegRead::refused},
    };
    for (const Case& c : cases) {
        put("jigup.dat", c.bytes);
        std::vector<JobDef> jobs;
        EXPECT_EQ(jobreg_read_file(&jobs), c.result) << c.what;
    }
}

TEST_F(RegFilesTest, missing_job_file_is_said_once_and_leaves_the_table_empty) {
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(jobreg_load(), RegRead::missing);
    EXPECT_EQ(shown_since(0), std::vector<std::string>{"직업화일을 찿을 수없읍니다."});
    EXPECT_EQ(jobreg_count(), 0);
    EXPECT_EQ(jobreg_find("Knight"), -1);
}

// The weapon list the collected kinds go to, as the battle runtime keeps it (ten slots).
std::vector<std::string> collected;
void collect(const char* kind) {
    if (collected.size() < 10) collected.push_back(kind);
}

TEST_F(RegFilesTest, collecting_weapons_loads_and_frees_a_table_of_its_own) {
    ASSERT_TRUE(jobreg_save_file(three_jobs()));
    collected.clear();
    jobreg_hooks().skill_weapons_add = collect;
    jobreg_collect_weapons("Knight");
    EXPECT_EQ(collected, (std::vector<std::string>{"검(劍)", "창(槍)"}));
    EXPECT_EQ(jobreg_is_loaded(), 0);
}

TEST_F(RegFilesTest, collecting_weapons_keeps_a_table_someone_else_loaded) {
    ASSERT_TRUE(jobreg_save_file(three_jobs()));
    jobreg_load();
    collected.clear();
    jobreg_hooks().skill_weapons_add = collect;
    jobreg_collect_weapons("궁수");
    EXPECT_EQ(collected, std::vector<std::string>{"궁(弓)"});
    EXPECT_EQ(jobreg_is_loaded(), 1);
    EXPECT_EQ(jobreg_find("Knight"), 0);
}

TEST_F(RegFilesTest, collecting_weapons_during_test_play_uses_the_play_table) {
    jobreg_hooks().game_is_running = [] { return 1; };
    jobreg_hooks().skill_weapons_add = collect;
    collected.clear();
    ASSERT_TRUE(jobreg_save_file(three_jobs()));
    jobreg_collect_weapons("Knight");  // the play has loaded no table: nothing, no message
    EXPECT_TRUE(collected.empty());
    EXPECT_EQ(shown_count(), 0u);
}

}  // namespace
