// The undo ring: steps back in order, drops the oldest snapshot when full, beeps with
// nothing older, restarts when tiles are discarded, restores placements.
#include "fieldedit/maded_undo.h"

#include <gtest/gtest.h>

#include "tests/fieldedit/fe_fixture.h"

namespace {

using fetest::FieldEditTest;

class UndoTest : public FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        maded_undo_install();
        open();
    }
    static std::int32_t slot_at(int row, int col) { return maded_cell(row, col)->tile; }
};

TEST_F(UndoTest, twenty_pushes_then_twenty_undos_restore_in_order_and_the_last_beeps) {
    for (int k = 0; k < 20; ++k) {
        paint_cell(0, k, static_cast<std::uint16_t>(0x0100 + k));
        undo_push();
    }
    EXPECT_EQ(undo_depth(), 19);
    for (int step = 1; step <= 19; ++step) {
        ASSERT_EQ(undo_step_back(), 1) << step;
        const int painted = 20 - step;  // the state after push number `painted`
        for (int col = 0; col < 20; ++col)
            EXPECT_EQ(slot_at(0, col) != 0, col < painted) << "undo " << step << " col " << col;
    }
    const std::size_t beeps = pf::beep_log().size();
    EXPECT_EQ(undo_step_back(), 0);
    EXPECT_EQ(pf::beep_log().size(), beeps + 1);
    EXPECT_NE(slot_at(0, 0), 0);  // the state after the first push stays
}

TEST_F(UndoTest, the_undo_command_steps_back_and_beeps_when_nothing_is_older) {
    paint_cell(2, 3, fetest::kRed);
    undo_push();
    maded_dispatch_command(maded.window, kMadCmdUndo);
    EXPECT_EQ(slot_at(2, 3), 0);
    const std::size_t beeps = pf::beep_log().size();
    maded_dispatch_command(maded.window, kMadCmdUndo);
    EXPECT_EQ(pf::beep_log().size(), beeps + 1);
}

TEST_F(UndoTest, discarding_tiles_restarts_the_ring_so_no_released_slot_comes_back) {
    paint_cell(1, 1, fetest::kRed);
    undo_push();
    const std::int32_t red = slot_at(1, 1);
    maded_cell_set_tile(1, 1, 0);  // the red tile is no longer named by any cell
    undo_push();
    maded_discard_unused_tiles();
    EXPECT_EQ(undo_depth(), 0);
    paint_cell(1, 2, fetest::kBlue);  // a new picture takes the released slot
    EXPECT_EQ(slot_at(1, 2), red);
    EXPECT_EQ(undo_step_back(), 0);
    EXPECT_EQ(slot_at(1, 1), 0);
}

TEST_F(UndoTest, a_restored_cell_naming_a_slot_the_pool_gave_up_shows_the_blank_tile) {
    paint_cell(4, 4, fetest::kGreen);
    undo_push();
    const std::int32_t green = slot_at(4, 4);
    maded_cell_set_tile(4, 4, 0);
    undo_push();
    maded_tile_release(green);  // released without the discard that restarts the ring
    ASSERT_EQ(undo_step_back(), 1);
    EXPECT_EQ(slot_at(4, 4), 0);
    EXPECT_EQ(maded_cell(4, 4)->surface.get(), maded_tile0_surface());
}

TEST_F(UndoTest, placements_come_back_without_a_stale_definition) {
    fobj_table[5].used = 1;
    fobj_table[5].x = 32;
    fobj_table[5].keyword = "door";
    undo_push();
    fobj_table[5].x = 64;
    fobj_table[5].keyword.clear();
    undo_push();
    ASSERT_EQ(undo_step_back(), 1);
    EXPECT_EQ(fobj_table[5].x, 32);
    EXPECT_EQ(fobj_table[5].keyword, "door");
    EXPECT_EQ(fobj_table[5].def, nullptr);  // the panel holds no object there
}

}  // namespace
