// The four project files a play reads its settings from: edit.set, hfile.set,
// maineff.eff and main_spr.dat, each written and read back byte for byte, and each
// refused when damaged without anything of it used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/gameenv.h"
#include "runtime/hfile.h"
#include "runtime/maineff.h"
#include "runtime/mainspr.h"
#include "tests/runtime/regfile_fixture.h"

namespace {

using regtest::i32;
using regtest::str;

class PlayFilesTest : public regtest::RegFileTest {
protected:
    void TearDown() override {
        gameenv() = GameEnv{};
        RegFileTest::TearDown();
    }
    // Writes bytes, reads them with read and writes what came back with write: the file
    // must hold the same bytes again.
    template <typename Read, typename Write>
    void expect_round_trip(const char* file, const std::string& bytes, Read read, Write write) {
        put(file, bytes);
        ASSERT_EQ(read(), RegRead::ok) << file;
        ASSERT_TRUE(pf::file_delete(file));
        ASSERT_TRUE(write()) << file;
        EXPECT_EQ(get(file), bytes) << file;
    }
};

std::string keys(std::initializer_list<std::int32_t> values) {
    std::string b;
    for (std::int32_t v : values) b += i32(v);
    return b;
}

// ---- edit.set ----------------------------------------------------------------------------

TEST_F(PlayFilesTest, the_environment_round_trips_and_a_short_file_keeps_the_keys_it_holds) {
    const std::string whole = keys({16, 57, 14, 50, 18, 1, 2, 3, 59, 75, -4});
    GameEnv env;
    expect_round_trip(kGameEnvFileName, whole, [&] { return gameenv_read_file(&env); },
                      [&] { return gameenv_save(env) == 1; });
    EXPECT_EQ(env.flee_levels, -4);

    struct Case {
        std::string bytes;
        RegRead result;
        std::int32_t event_key, bonus, flee;
    };
    const Case cases[] = {
        {whole.substr(0, 36), RegRead::ok, 57, 50, 10},       // ends after the keys
        {whole.substr(0, 40), RegRead::ok, 57, 75, 10},       // ends after the bonus
        {whole.substr(0, 42), RegRead::ok, 57, 75, 10},       // half a flee value
        {whole.substr(0, 35), RegRead::refused, 7, 30, 20},   // ends inside the keys
        {"", RegRead::refused, 7, 30, 20},
    };
    for (const Case& c : cases) {
        GameEnv e;
        e.event_key = 7;
        e.attribute_bonus = 30;
        e.flee_levels = 20;
        put(kGameEnvFileName, c.bytes);
        EXPECT_EQ(gameenv_read_file(&e), c.result) << c.bytes.size();
        EXPECT_EQ(e.event_key, c.event_key) << c.bytes.size();
        EXPECT_EQ(e.attribute_bonus, c.bonus) << c.bytes.size();
        EXPECT_EQ(e.flee_levels, c.flee) << c.bytes.size();
    }
}

TEST_F(PlayFilesTest, the_play_keeps_the_environment_in_memory_when_the_file_is_missing_or_refused) {
    put(kGameEnvFileName, keys({16, 57, 14, 50, 18, 1, 2, 3, 60, 80, 4}));
    gameenv_load_runtime();
    EXPECT_EQ(gameenv().help_key, 60);
    EXPECT_EQ(gameenv_get_attr_bonus(), 80);
    EXPECT_EQ(gameenv_get_flee_gap(), 4);
    put(kGameEnvFileName, i32(1));
    gameenv_load_runtime();
    ASSERT_TRUE(pf::file_delete(kGameEnvFileName));
    gameenv_load_runtime();
    EXPECT_EQ(gameenv().event_key, 57);
    EXPECT_EQ(gameenv_get_attr_bonus(), 80);
}

// ---- hfile.set ---------------------------------------------------------------------------

TEST_F(PlayFilesTest, the_help_list_round_trips_and_leaves_out_empty_names) {
    std::vector<std::string> names;
    expect_round_trip(kHelpFileName, i32(2) + str("help\\one.16i") + str("help\\도움.16i"),
                      [&] { return hfile_read(&names); }, [&] { return hfile_write(names); });
    ASSERT_TRUE(hfile_write({"", "a.16i", "", "", "b.16i"}));
    EXPECT_EQ(get(kHelpFileName), i32(2) + str("a.16i") + str("b.16i"));
    put(kHelpFileName, i32(3) + str("a.16i") + str("") + str("c.16i"));  // written elsewhere
    ASSERT_EQ(hfile_read(&names), RegRead::ok);
    EXPECT_EQ(names, (std::vector<std::string>{"a.16i", "", "c.16i"}));
    EXPECT_EQ(hfile_pick(names, 5), "c.16i");
    EXPECT_EQ(hfile_pick({}, 5), "");
    EXPECT_FALSE(hfile_write(std::vector<std::string>(11, "x.16i")));
    EXPECT_FALSE(hfile_write({std::string(300, 'x')}));
    EXPECT_EQ(get(kHelpFileName), i32(3) + str("a.16i") + str("") + str("c.16i"));
}

// ---- maineff.eff -------------------------------------------------------------------------

TEST_F(PlayFilesTest, the_effect_list_round_trips_as_one_hundred_entries) {
    std::string bytes = i32(100);
    for (int i = 0; i < 100; ++i) bytes += str(i == 3 ? "sound\\down.wav" : i == 99 ? "sound\\last.wav" : "");
    MainEffectNames names;
    expect_round_trip(kMainEffectFileName, bytes, [&] { return maineff_read_file(&names); },
                      [&] { return maineff_write_file(names); });
    put(kMainEffectFileName, i32(2) + str("a.wav") + str("b.wav"));  // fewer entries: the rest empty
    ASSERT_EQ(maineff_read_file(&names), RegRead::ok);
    EXPECT_EQ(names[1], "b.wav");
    EXPECT_EQ(names[3], "");
    ASSERT_TRUE(maineff_write_file(names));
    EXPECT_EQ(get(kMainEffectFileName).size(), 4u + 100u * 4u + 10u);
}

// ---- main_spr.dat ------------------------------------------------------------------------

TEST_F(PlayFilesTest, the_pointer_list_round_trips_as_twenty_entries_without_a_count) {
    std::string bytes;
    for (int i = 0; i < kMainSprSlots; ++i) bytes += str(i == 0 ? "sprite\\arrow.spr" : i == 15 ? "kept.spr" : "");
    MainSprNames names;
    expect_round_trip(kMainSprFileName, bytes, [&] { return mainspr_read_file(&names); },
                      [&] { return mainspr_write_file(names); });
    EXPECT_EQ(names[15], "kept.spr");
    names[1] = std::string(300, 'x');
    EXPECT_FALSE(mainspr_write_file(names));
    EXPECT_EQ(get(kMainSprFileName), bytes);
}

// ---- damaged files -------------------------------------------------------------------------

TEST_F(PlayFilesTest, refuses_damaged_lists_and_keeps_what_was_held) {
    auto entries = [](int n, const std::string& each) {
        std::string b;
        for (int i = 0; i < n; ++i) b += each;
        return b;
    };
    const std::string long_path = i32(300) + std::string(300, 'x');
    const std::string negative = i32(-1);
    struct Case {
        const char* what;
        const char* file;
        std::string bytes;
    };
    const Case cases[] = {
        {"help count over 10", kHelpFileName, i32(11) + entries(11, str("a.16i"))},
        {"help count below 0", kHelpFileName, i32(-1)},
        {"help path of 300", kHelpFileName, i32(1) + long_path},
        {"help length below 0", kHelpFileName, i32(1) + negative},
        {"help short", kHelpFileName, i32(2) + str("a.16i")},
        {"help cut inside a path", kHelpFileName, i32(1) + i32(5) + "a.1"},
        {"effects count over 100", kMainEffectFileName, i32(101) + entries(101, str(""))},
        {"effects path of 300", kMainEffectFileName, i32(1) + long_path},
        {"effects length below 0", kMainEffectFileName, i32(1) + negative},
        {"effects short", kMainEffectFileName, i32(3) + str("a.wav")},
        {"effects no count", kMainEffectFileName, "ab"},
        {"pointers 19 entries", kMainSprFileName, entries(19, str("a.spr"))},
        {"pointers path of 300", kMainSprFileName, long_path + entries(19, str(""))},
        {"pointers length below 0", kMainSprFileName, negative + entries(19, str(""))},
        {"pointers cut inside a path", kMainSprFileName, entries(19, str("")) + i32(5) + "a."},
    };
    for (const Case& c : cases) {
        put(c.file, c.bytes);
        std::vector<std::string> help{"kept"};
        MainEffectNames effects;
        effects[0] = "kept";
        MainSprNames pointers;
        pointers[0] = "kept";
        const std::string file = c.file;
        const RegRead got = file == kHelpFileName         ? hfile_read(&help)
                            : file == kMainEffectFileName ? maineff_read_file(&effects)
                                                          : mainspr_read_file(&pointers);
        EXPECT_EQ(got, RegRead::refused) << c.what;
        EXPECT_EQ(help, std::vector<std::string>{"kept"}) << c.what;
        EXPECT_EQ(effects[0], "kept") << c.what;
        EXPECT_EQ(pointers[0], "kept") << c.what;
        EXPECT_EQ(get(c.file), c.bytes) << c.what;
        ASSERT_TRUE(pf::file_delete(c.file));
    }
    MainSprNames none;
    EXPECT_EQ(mainspr_read_file(&none), RegRead::missing);
}

}  // namespace
