// The game environment of a play: edit.set read in its order, and its defaults when the
// file is missing or short.
#include "runtime/gameenv.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file.h"
#include "tests/testkit/testkit.h"

namespace {

class GameEnvTest : public testkit::HostTest {};

TEST_F(GameEnvTest, reads_the_keys_and_numbers_in_their_order) {
    GameEnv e;
    e.menu_key = 50;
    e.event_key = 57;
    e.cancel_key = 14;
    e.help_key = 60;
    e.flee_levels = 3;
    ASSERT_EQ(gameenv_save(e), 1);
    gameenv_load_runtime();
    EXPECT_EQ(gameenv().menu_key, 50);
    EXPECT_EQ(gameenv().event_key, 57);
    EXPECT_EQ(gameenv().cancel_key, 14);
    EXPECT_EQ(gameenv().help_key, 60);
    EXPECT_EQ(gameenv().attribute_bonus, 50);
    EXPECT_EQ(gameenv().flee_levels, 3);
}

TEST_F(GameEnvTest, a_file_ending_after_the_keys_keeps_them_and_a_missing_file_keeps_the_values) {
    GameEnv e;
    e.event_key = 57;
    e.attribute_bonus = 70;
    ASSERT_EQ(gameenv_save(e), 1);
    const std::string whole = *pf::file_read_all("edit.set");
    ASSERT_TRUE(pf::file_write_replace("edit.set", whole.substr(0, whole.size() - 1)));
    gameenv_load_runtime();
    EXPECT_EQ(gameenv().event_key, 57);
    EXPECT_EQ(gameenv().attribute_bonus, 70);
    EXPECT_EQ(gameenv().flee_levels, 10);
    ASSERT_TRUE(pf::file_delete("edit.set"));
    gameenv_load_runtime();
    EXPECT_EQ(gameenv().event_key, 57);
    EXPECT_EQ(gameenv().quit_key, 1);
    gameenv() = GameEnv{};
}

}  // namespace
