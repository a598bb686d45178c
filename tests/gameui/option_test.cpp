// The option files: config.set and game.byu missing, short and full, written and read
// back byte for byte, a talk box index outside the ten boxes, and the talk page wait.
#include "gameui/option.h"

#include <gtest/gtest.h>

#include <string>

#include "media/mouse.h"
#include "media/music.h"
#include "media/snd.h"
#include "platform/file.h"
#include "runtime/game.h"
#include "runtime/talk_wait.h"
#include "runtime/tbox.h"
#include "shell/app_state.h"
#include "shell/le_io.h"
#include "tests/testkit/testkit.h"

namespace {

std::string words(std::initializer_list<std::int32_t> values) {
    std::string b;
    for (std::int32_t v : values) le_put_i32(b, v);
    return b;
}

class OptionTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app_fill_start_folder();
        option_reset();
        tbox_set_current(0);
    }
    std::string read(const char* f) { return pf::file_read_all(f).value_or(""); }
};

TEST_F(OptionTest, config_set_missing_short_and_full) {
    struct Case {
        const char* what;
        std::string bytes;  // "" for no file
        RunOptions applied;
    };
    const Case cases[] = {
        {"missing", "", {100, 0, 100, 100, 1, 100, 1, 100}},
        {"full", words({40, 1, 50, 60, 0, 70, 0, 80}), {40, 1, 50, 60, 0, 70, 0, 80}},
        {"short", words({20, 0}), {20, 0, 50, 60, 0, 70, 0, 80}},  // the rest as last read
    };
    for (const Case& c : cases) {
        pf::file_delete(kOptionConfigFile);
        if (!c.bytes.empty()) {
            ASSERT_TRUE(pf::file_write_replace(kOptionConfigFile, c.bytes));
        }
        option_load_config();
        EXPECT_EQ(option_config(), c.applied) << c.what;
        EXPECT_EQ(talk_wait_get(), c.applied[0]) << c.what;
        EXPECT_EQ(game_get_speed(), c.applied[2]) << c.what;
        EXPECT_EQ(mouse_get_speed(), c.applied[3]) << c.what;
        EXPECT_EQ(snd_get_volume(), c.applied[7]) << c.what;
    }
    // Written and read back: the same 32 bytes.
    ASSERT_TRUE(pf::file_write_replace(kOptionConfigFile, words({40, 1, 50, 60, 0, 70, 0, 80})));
    option_load_config();
    option_save_config();
    const std::string first = read(kOptionConfigFile);
    ASSERT_EQ(first.size(), 32u);
    option_load_config();
    option_save_config();
    EXPECT_EQ(read(kOptionConfigFile), first);
}

TEST_F(OptionTest, game_byu_keeps_its_first_word_and_the_talk_box_for_the_next_play) {
    option_load_byu();  // missing: talk wait 100, flags 1, talk box 0
    EXPECT_EQ(talk_wait_get(), 100);
    EXPECT_EQ(option_byu()[3], 1);
    EXPECT_EQ(option_byu()[5], 1);
    tbox_set_current(3);
    option_save_byu();
    const std::string saved = read(kOptionByuFile);
    ASSERT_EQ(saved.size(), 32u);
    EXPECT_EQ(saved.substr(28), words({3}));
    EXPECT_EQ(saved.substr(0, 4), words({100}));
    tbox_set_current(0);
    option_load_byu();
    EXPECT_EQ(tbox_get_current(), 3);  // the talk box chosen survives to the next play
    option_save_byu();
    EXPECT_EQ(read(kOptionByuFile), saved);

    const std::int32_t music = music_get_volume();
    ASSERT_TRUE(pf::file_write_replace(kOptionByuFile, words({35, music, 30, 0, 2, 1, 77, 12})));
    option_load_byu();
    EXPECT_EQ(talk_wait_get(), 35);
    EXPECT_EQ(snd_get_volume(), 30);
    EXPECT_EQ(tbox_get_current(), 0);  // 12 names no talk box
    option_save_byu();
    EXPECT_EQ(read(kOptionByuFile), words({35, music, 30, 0, 2, 1, 77, 0}));
    ASSERT_TRUE(pf::file_write_replace(kOptionByuFile, words({60})));
    option_load_byu();  // short: only the first word is replaced
    EXPECT_EQ(option_byu()[6], 77);
    EXPECT_EQ(talk_wait_get(), 60);
}

TEST(TalkWait, value_gives_the_page_time_out) {
    struct Case {
        std::int32_t value, stored, ms;
    };
    for (const Case c : {Case{-5, 0, 15000}, Case{150, 100, 1}, Case{99, 99, 150}, Case{50, 50, 7500}, Case{100, 100, 1}}) {
        talk_wait_set(c.value);
        EXPECT_EQ(talk_wait_get(), c.stored) << c.value;
        EXPECT_EQ(talk_wait_ms(), c.ms) << c.value;
    }
}

}  // namespace
