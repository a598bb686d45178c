// The message log: lines keep their rows, the thirteenth drops the first, a line lives
// exactly 5000 ms, the bottom row's place, and texts cut at a whole character.
#include "gameui/msglog.h"

#include <gtest/gtest.h>

#include <string>

#include "media/surf.h"
#include "tests/gameui/gameui_fixture.h"

namespace {

class MsglogTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        msglog_init(0xFFFFFF);
        surface = surf_create_cleared(dd.get(), 640, 480);
    }
    void TearDown() override {
        msglog_free();
        UiTest::TearDown();
    }
    std::string text(int i) { return msglog_line(i)->text.data(); }
    int shown(int i) { return msglog_line(i)->shown; }
    // The first row (from the top) holding a lit pixel in the log's column, -1 none.
    int first_lit_row() {
        SurfLock lock(surface.get());
        for (int y = 0; y < 480; ++y)
            for (int x = 10; x < 60; ++x)
                if (lock.view().row(y)[x]) return y;
        return -1;
    }
    pf::SurfaceRef surface;
};

TEST_F(MsglogTest, thirteenth_line_drops_the_first_and_takes_the_bottom_row) {
    for (int i = 0; i < 13; ++i) msglog_add(("line " + std::to_string(i)).c_str(), 0x00FFFF);
    EXPECT_EQ(text(0), "line 1");
    EXPECT_EQ(text(11), "line 12");
    EXPECT_EQ(msglog_line(11)->colour, 0x00FFFFu);
    EXPECT_EQ(msglog_next_slot(), -1);
    EXPECT_EQ(msglog_first_free(), -1);
    EXPECT_EQ(msglog_bottom_line(), 444);  // 480 - 20 - 16 without the bottom panel
    msglog_draw(surface.get());
    EXPECT_GE(first_lit_row(), 444 - 11 * 16);
    EXPECT_LT(first_lit_row(), 444 - 10 * 16);
}

TEST_F(MsglogTest, new_line_after_expired_ones_goes_below_the_last_shown) {
    for (int i = 0; i < 4; ++i) msglog_add("old", 0xFFFFFF);
    advance(3000);
    for (int i = 0; i < 4; ++i) msglog_add("newer", 0xFFFFFF);
    advance(2500);
    msglog_draw(surface.get());
    EXPECT_EQ(shown(0), 0);
    EXPECT_EQ(text(0), "");
    EXPECT_EQ(shown(7), 1);
    EXPECT_EQ(msglog_first_free(), 0);
    msglog_add_default("newest");
    EXPECT_EQ(text(8), "newest");
    EXPECT_EQ(shown(0), 0);
}

TEST_F(MsglogTest, line_lives_exactly_5000_ms) {
    msglog_add("잠깐", 0xFFFFFF);
    advance(5000);
    msglog_draw(surface.get());
    EXPECT_EQ(shown(0), 1);
    EXPECT_NE(first_lit_row(), -1);
    advance(1);
    msglog_draw(surface.get());
    EXPECT_EQ(shown(0), 0);
}

TEST_F(MsglogTest, long_texts_are_cut_at_a_whole_character) {
    std::string hangul;
    for (int i = 0; i < 60; ++i) hangul += "가";
    msglog_add(hangul.c_str(), 0xFFFFFF);
    EXPECT_EQ(text(0).size(), 98u);  // 49 characters; the 50th would need byte 100
    msglog_add(std::string(150, 'a').c_str(), 0xFFFFFF);
    EXPECT_EQ(text(1).size(), 99u);
    msglog_free();
    msglog_add("made on demand", 0xFFFFFF);
    EXPECT_EQ(msglog_exists(), 1);
    EXPECT_EQ(text(0), "made on demand");
}

}  // namespace
