#include "runtime/maded_grid.h"

#include <gtest/gtest.h>

#include <cstring>

#include "media/dd.h"
#include "platform/ctl.h"
#include "platform/wnd.h"
#include "tests/runtime/field_fixture.h"
#include "tests/testkit/ui.h"

namespace {

using rttest::tile_pixels;

class GridTest : public rttest::FieldTest {};

TEST_F(GridTest, a_new_grid_shows_the_blank_tile_everywhere) {
    EXPECT_EQ(maded_count_used_cells(), kGridRows * kGridCols);
    EXPECT_EQ(maded_count_used_tiles(), 1);
    std::int32_t slot = -5;
    EXPECT_EQ(maded_cell_get_tile(119, 119, slot), maded_tile0_surface());
    EXPECT_EQ(slot, 0);
    std::int32_t x = 0, y = 0;
    ASSERT_EQ(maded_cell_to_px(3, 7, x, y), 1);
    EXPECT_EQ(x, 7 * 16);
    EXPECT_EQ(y, 3 * 16);
    EXPECT_EQ(maded_cell(3, 7)->x, 7 * 16);
}

TEST_F(GridTest, the_same_picture_takes_one_slot_and_zero_maps_to_slot_0) {
    const auto grass = tile_pixels(0x07E0);
    for (int col = 0; col < 10; ++col) maded_put_tile(2, col, grass.data());
    EXPECT_EQ(maded_count_tiles_with_surface(), 2);
    std::int32_t slot = 0;
    maded_cell_get_tile(2, 9, slot);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(tile_slots[1].minimap_colour, static_cast<std::int16_t>(0x07E0));

    const auto black = tile_pixels(0);
    EXPECT_EQ(maded_intern_tile(black.data()), 0);
    maded_put_tile(2, 3, black.data());
    maded_cell_get_tile(2, 3, slot);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(maded_count_used_tiles(), 2);
}

TEST_F(GridTest, a_freed_slot_is_reused_before_a_later_copy) {
    const auto a = tile_pixels(1), b = tile_pixels(2), c = tile_pixels(3);
    maded_put_tile(0, 0, a.data());  // slot 1
    maded_put_tile(0, 1, b.data());  // slot 2
    maded_put_tile(0, 0, c.data());  // slot 3; slot 1 no longer named
    maded_discard_unused_tiles();
    EXPECT_EQ(tile_slots[1].used, 0);
    EXPECT_EQ(maded_find_free_tile(), 1);
    // The first hole wins over the copy of b stored beyond it.
    EXPECT_EQ(maded_intern_tile(c.data()), 1);
    EXPECT_EQ(maded_intern_tile(b.data()), 2);
}

// Released tiles' surfaces serve later tiles, but never one that something else still
// holds: its pixels must stay as they were.
TEST_F(GridTest, a_released_tile_picture_still_held_elsewhere_keeps_its_pixels) {
    const auto a = tile_pixels(0x1111), b = tile_pixels(0x2222), c = tile_pixels(0x3333), d = tile_pixels(0x4444);
    maded_put_tile(0, 0, a.data());  // slot 1
    pf::SurfaceRef held = tile_slots[1].surface;
    maded_put_tile(0, 1, b.data());  // slot 2
    maded_grid_reset();
    maded_put_tile(0, 0, c.data());
    maded_put_tile(0, 1, d.data());
    EXPECT_EQ(dd_get_pixel(held.get(), 5, 5), 0x1111);
    std::int32_t slot = 0;
    EXPECT_EQ(dd_get_pixel(maded_cell_get_tile(0, 0, slot), 5, 5), 0x3333);
    EXPECT_EQ(dd_get_pixel(maded_cell_get_tile(0, 1, slot), 5, 5), 0x4444);
    EXPECT_NE(maded_cell_get_tile(0, 1, slot), held.get());
}

TEST_F(GridTest, a_full_pool_refuses_with_batang_opt_over) {
    for (int i = 1; i < kTileSlots - 1; ++i) {
        const auto p = tile_pixels(static_cast<std::uint16_t>(i));
        ASSERT_EQ(maded_tile_store_raw(i, reinterpret_cast<const std::uint8_t*>(p.data())), 1);
    }
    const auto last = tile_pixels(kTileSlots - 1);
    ASSERT_EQ(maded_intern_tile(last.data()), kTileSlots - 1);  // the last hole
    EXPECT_EQ(maded_find_free_tile(), -1);
    maded_put_tile(5, 5, tile_pixels(1).data());  // already stored: still fine
    std::int32_t slot = 0;
    maded_cell_get_tile(5, 5, slot);
    EXPECT_EQ(slot, 1);

    const std::size_t beeps = pf::beep_log().size();
    testkit::answer_message(pf::IDOK);
    maded_put_tile(5, 5, tile_pixels(0xFFFF).data());
    ASSERT_EQ(testkit::boxes().size(), 1u);
    EXPECT_EQ(testkit::boxes()[0].text, "BATANG_OPT OVER");
    EXPECT_EQ(pf::beep_log().size(), beeps + 1);
    maded_cell_get_tile(5, 5, slot);
    EXPECT_EQ(slot, 1);
}

TEST_F(GridTest, a_slot_is_marked_used_only_once_its_surface_exists) {
    field_set_ddraw(nullptr);  // no display: no surface can be made
    const std::size_t beeps = pf::beep_log().size();
    maded_put_tile(1, 1, tile_pixels(9).data());
    EXPECT_EQ(tile_slots[1].used, 0);
    EXPECT_EQ(pf::beep_log().size(), beeps + 1);
    EXPECT_TRUE(testkit::boxes().empty());
    std::int32_t slot = 0;
    maded_cell_get_tile(1, 1, slot);
    EXPECT_EQ(slot, 0);
    std::uint8_t raw[kTileBytes] = {1};
    EXPECT_EQ(maded_tile_store_raw(7, raw), 0);
    EXPECT_EQ(tile_slots[7].used, 0);
    EXPECT_EQ(maded_count_tiles_with_surface(), maded_count_used_tiles());
}

TEST_F(GridTest, rows_and_columns_outside_the_grid_are_refused) {
    struct Case { int row, col; };
    const Case cases[] = {{-1, 0}, {0, -1}, {120, 0}, {0, 120}, {-2147483647 - 1, 5}, {5, 2147483647}};
    const auto p = tile_pixels(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        std::int32_t x = -7, y = -7, slot = 3;
        EXPECT_EQ(maded_cell_to_px(c.row, c.col, x, y), 0);
        EXPECT_EQ(x, -7);
        EXPECT_EQ(maded_cell(c.row, c.col), nullptr);
        EXPECT_EQ(maded_cell_get_tile(c.row, c.col, slot), nullptr);
        EXPECT_EQ(slot, -1);
        EXPECT_EQ(maded_cell_set_tile(c.row, c.col, 0), 0);
        maded_put_tile(c.row, c.col, p.data());
    }
    EXPECT_EQ(maded_count_used_tiles(), 1);
    EXPECT_EQ(maded_cell_set_tile(0, 0, kTileSlots), 0);
    EXPECT_EQ(maded_cell_set_tile(0, 0, -1), 0);
}

TEST_F(GridTest, painting_stops_at_the_field_size) {
    const auto p = tile_pixels(4);
    maded_put_tile(29, 39, p.data());
    maded_put_tile(30, 0, p.data());
    maded_put_tile(0, 40, p.data());
    std::int32_t slot = 0;
    maded_cell_get_tile(29, 39, slot);
    EXPECT_EQ(slot, 1);
    maded_cell_get_tile(30, 0, slot);
    EXPECT_EQ(slot, 0);
    maded_cell_get_tile(0, 40, slot);
    EXPECT_EQ(slot, 0);
}

TEST_F(GridTest, fitting_the_size_grows_with_blank_cells_and_shrinking_discards_tiles) {
    maded_fit_size();
    EXPECT_EQ(maded_count_used_cells(), 40 * 30);
    ASSERT_EQ(fsize_set(50, 40), 1);
    maded_fit_size();
    EXPECT_EQ(maded_count_used_cells(), 50 * 40);
    std::int32_t slot = -1;
    maded_cell_get_tile(39, 49, slot);
    EXPECT_EQ(slot, 0);

    maded_put_tile(35, 45, tile_pixels(5).data());  // only outside the smaller field
    maded_put_tile(1, 1, tile_pixels(6).data());
    ASSERT_EQ(fsize_set(40, 30), 1);
    maded_fit_size();
    EXPECT_EQ(maded_count_used_cells(), 40 * 30);
    EXPECT_EQ(tile_slots[1].used, 0);
    EXPECT_EQ(tile_slots[2].used, 1);
    EXPECT_EQ(tile_slots[0].used, 1);
}

TEST_F(GridTest, the_minimap_shows_each_cell_in_its_tile_colour_centred_on_grey) {
    field_draw_minimap();  // no tool box: nothing
    pf::SurfaceRef minimap = surf_create_cleared(field_get_ddraw(), 120, 120);
    static pf::DdSurface* target = nullptr;
    target = minimap.get();
    field_hooks().minimap_surface = [] { return target; };
    maded_fit_size();
    maded_put_tile(0, 0, tile_pixels(0x1111, 0x1234).data());
    field_draw_minimap();
    SurfLock lock(minimap.get());
    ASSERT_TRUE(lock.ok());
    const std::uint16_t grey = dd_rgb16(150, 150, 150);
    EXPECT_EQ(lock.view().row(0)[0], grey);
    EXPECT_EQ(lock.view().row(45)[39], grey);
    EXPECT_EQ(lock.view().row(45)[40], 0x1234);  // (120 - 40) / 2, (120 - 30) / 2
    EXPECT_EQ(lock.view().row(45)[41], 0);       // the blank tile
    EXPECT_EQ(lock.view().row(74)[79], 0);
    EXPECT_EQ(lock.view().row(75)[79], grey);
}

TEST_F(GridTest, a_size_outside_the_limits_is_refused) {
    const int cases[][2] = {{39, 30}, {40, 29}, {121, 30}, {40, 121}, {-40, 30}};
    for (const auto& c : cases) EXPECT_EQ(fsize_set(c[0], c[1]), 0);
    std::int32_t w = 0, h = 0;
    fsize_get(w, h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(fsize_set(120, 120), 1);
}

TEST_F(GridTest, reset_keeps_the_blank_tile_and_raw_pixels_round_trip) {
    std::uint8_t raw[kTileBytes];
    for (int i = 0; i < kTileBytes; ++i) raw[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_EQ(maded_tile_store_raw(12, raw), 1);
    std::uint8_t back[kTileBytes] = {};
    ASSERT_EQ(maded_tile_read_raw(12, back), 1);
    EXPECT_EQ(std::memcmp(raw, back, kTileBytes), 0);
    EXPECT_EQ(tile_slots[12].minimap_colour, static_cast<std::int16_t>(raw[0] | (raw[1] << 8)));
    EXPECT_EQ(maded_tile_read_raw(13, back), 0);

    maded_grid_reset();
    EXPECT_EQ(maded_count_used_tiles(), 1);
    EXPECT_EQ(maded_count_used_cells(), kGridRows * kGridCols);
    EXPECT_NE(maded_tile0_surface(), nullptr);
}

// A released tile's surface serves the next new tile unless it was lost meanwhile; the
// tile then gets a surface of its own, with its pixels either way.
TEST_F(GridTest, a_lost_spare_tile_surface_is_passed_over_for_the_next_tile) {
    std::uint8_t first[kTileBytes], second[kTileBytes], back[kTileBytes];
    for (int i = 0; i < kTileBytes; ++i) {
        first[i] = static_cast<std::uint8_t>(i * 3);
        second[i] = static_cast<std::uint8_t>(i * 5 + 1);
    }
    for (bool lose : {false, true}) {
        ASSERT_EQ(maded_tile_store_raw(5, first), 1);
        const std::weak_ptr<pf::DdSurface> old = tile_slots[5].surface;
        if (lose) tile_slots[5].surface->test_lose();
        maded_tile_release(5);
        ASSERT_EQ(maded_tile_store_raw(6, second), 1) << lose;
        EXPECT_EQ(old.expired(), lose) << lose;  // a lost one is let go, not handed out
        EXPECT_EQ(tile_slots[6].surface == old.lock(), !lose) << lose;
        ASSERT_EQ(maded_tile_read_raw(6, back), 1) << lose;
        EXPECT_EQ(std::memcmp(second, back, kTileBytes), 0) << lose;
        maded_tile_release(6);
    }
}

}  // namespace
