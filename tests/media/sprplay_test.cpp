// The run-time player's slots: composed sprites read into surfaces, shared frames, and
// files that are refused.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "media/sprplay.h"
#include "media/surf.h"
#include "tests/media/surface_pixels.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/testkit.h"

namespace {

class SprPlayTest : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, &dd), pf::DD_OK);
        ASSERT_EQ(dd->set_cooperative_level(pf::kNoWindow, pf::DDSCL_NORMAL), pf::DD_OK);
        sprplay_init();
    }
    void TearDown() override {
        sprplay_free_all();
        testkit::HostTest::TearDown();
    }
    std::string write(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return name;
    }
    static std::vector<std::uint16_t> pixels(pf::DdSurface* s) { return mediatest::surface_pixels(s); }
    pf::DisplayRef dd;
};

testkit::Spr10Layout three_frames(bool data_block) {
    testkit::Spr10Layout layout;
    layout.fps = 0;
    layout.anchor_x = 50;
    layout.anchor_y = 60;
    layout.data_block = data_block;
    layout.in_place = 1;
    layout.under_effect = 1;
    layout.merged_block = true;
    layout.frames = {{4, 5, 2, 2, 0, {1, 2, 3, 4}}, {6, 7, 2, 2, 1, {5, 6, 7, 8}}, {0, 0, 1, 2, 0, {9, 10}}};
    return layout;
}

TEST_F(SprPlayTest, reads_frames_and_shares_same_as_previous_surfaces) {
    ASSERT_EQ(sprplay_read(dd.get(), write("p.spr", testkit::spr10_file_bytes(three_frames(true))).c_str(), 3), 1);
    const PlayerSlot* slot = sprplay_slot(3);
    ASSERT_EQ(slot->frame_count, 3);
    EXPECT_EQ(slot->ms_per_frame, 0);
    EXPECT_EQ(slot->anchor_x, 50);
    EXPECT_EQ(slot->in_place, 1);
    EXPECT_EQ(slot->under_effect, 1);
    EXPECT_EQ(slot->frames[1].dx, 6);
    EXPECT_EQ(slot->frames[0].surface, slot->frames[1].surface);
    EXPECT_EQ(pixels(slot->frames[1].surface.get()), (std::vector<std::uint16_t>{1, 2, 3, 4}));
    EXPECT_EQ(pixels(slot->frames[2].surface.get()), (std::vector<std::uint16_t>{9, 10}));
    std::weak_ptr<pf::DdSurface> shared = slot->frames[0].surface;
    EXPECT_EQ(shared.use_count(), 2);
    sprplay_free_all();
    EXPECT_TRUE(shared.expired());
    EXPECT_EQ(sprplay_slot(3)->frame_count, 0);
}

TEST_F(SprPlayTest, without_data_block_every_frame_has_its_own_pixels) {
    testkit::Spr10Layout layout = three_frames(false);
    layout.fps = 8;
    ASSERT_EQ(sprplay_read(dd.get(), write("p.spr", testkit::spr10_file_bytes(layout)).c_str(), 0), 1);
    const PlayerSlot* slot = sprplay_slot(0);
    EXPECT_EQ(slot->ms_per_frame, 125);
    EXPECT_EQ(slot->in_place, 0);
    EXPECT_NE(slot->frames[0].surface, slot->frames[1].surface);
    EXPECT_EQ(pixels(slot->frames[1].surface.get()), (std::vector<std::uint16_t>{5, 6, 7, 8}));
}

TEST_F(SprPlayTest, refuses_missing_truncated_and_unmakeable_files_keeping_the_slot) {
    const std::string whole = testkit::spr10_file_bytes(three_frames(true));
    ASSERT_EQ(sprplay_read(dd.get(), write("good.spr", whole).c_str(), 1), 1);
    std::weak_ptr<pf::DdSurface> kept = sprplay_slot(1)->frames[2].surface;
    EXPECT_EQ(sprplay_read(dd.get(), "missing.spr", 1), 0);
    const std::size_t without_merged = whole.size() - (5 + 4 * 6 + 2);
    for (std::size_t n = 0; n < without_merged; ++n)
        ASSERT_EQ(sprplay_read(dd.get(), write("cut.spr", whole.substr(0, n)).c_str(), 1), 0) << n;
    EXPECT_EQ(sprplay_read(nullptr, "good.spr", 1), 0);  // no display: no surfaces
    EXPECT_EQ(sprplay_read(dd.get(), "good.spr", PLAYER_SLOTS), 0);
    EXPECT_EQ(sprplay_read(dd.get(), "good.spr", -1), 0);
    EXPECT_FALSE(kept.expired());
    EXPECT_EQ(sprplay_slot(1)->frame_count, 3);
    // Reading over a loaded slot lets its old surfaces go.
    ASSERT_EQ(sprplay_read(dd.get(), "good.spr", 1), 1);
    EXPECT_TRUE(kept.expired());
}

// The pixels of a 6 x 4 surface after a draw: 0 where nothing was drawn.
std::vector<std::uint16_t> canvas_of(pf::DdSurface* s) { return mediatest::surface_pixels(s); }

TEST_F(SprPlayTest, plays_frames_in_order_from_the_first_free_slot_until_the_last) {
    testkit::Spr10Layout layout;
    layout.fps = 4;
    layout.anchor_x = 3;
    layout.anchor_y = 2;
    // Frame 0 at (3, 2), frame 1 at (1, 1), frame 2 off the left edge at (-1, 0): cut.
    layout.frames = {{0, 0, 1, 1, 0, {7}}, {2, 1, 2, 1, 0, {8, 0}}, {4, 2, 2, 1, 0, {5, 9}}};
    const std::string path = write("p.spr", testkit::spr10_file_bytes(layout));
    ASSERT_EQ(sprplay_read(dd.get(), path.c_str(), 0), 1);  // slot 0 is taken
    const std::int32_t slot = sprplay_load(dd.get(), path.c_str());
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(sprplay_frame_ms(slot), 250);
    pf::SurfaceRef canvas = surf_create_cleared(dd.get(), 6, 4);
    struct Step {
        std::int32_t drawn;
        std::vector<std::uint16_t> pixels;
    };
    const std::vector<std::uint16_t> empty(24, 0);
    auto with = [&](std::vector<std::pair<int, std::uint16_t>> set) {
        std::vector<std::uint16_t> out = empty;
        for (auto [i, v] : set) out[static_cast<std::size_t>(i)] = v;
        return out;
    };
    const Step steps[] = {{0, with({{2 * 6 + 3, 7}})},
                          {1, with({{1 * 6 + 1, 8}})},  // colour 0 is not drawn
                          {2, with({{0, 9}})},
                          {-1, empty}};
    for (const Step& k : steps) {
        surf_clear(canvas.get());
        EXPECT_EQ(sprplay_draw_next(canvas.get(), slot), k.drawn);
        EXPECT_EQ(canvas_of(canvas.get()), k.pixels) << k.drawn;
    }
    sprplay_rewind(slot);
    surf_clear(canvas.get());
    EXPECT_EQ(sprplay_draw_frame(canvas.get(), slot, 1), 1);
    EXPECT_EQ(sprplay_draw_next(canvas.get(), slot), 0);  // drawing a frame does not move on
    EXPECT_EQ(sprplay_draw_frame(canvas.get(), slot, 3), -1);
    EXPECT_EQ(sprplay_draw_frame(canvas.get(), slot, -1), -1);

    std::weak_ptr<pf::DdSurface> held = sprplay_slot(slot)->frames[0].surface;
    sprplay_free(slot);
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(sprplay_slot(slot)->frame_count, 0);
    EXPECT_EQ(sprplay_draw_next(canvas.get(), slot), -1);
}

TEST_F(SprPlayTest, missing_file_gives_a_slot_that_draws_nothing_and_a_full_table_gives_minus_one) {
    const std::int32_t slot = sprplay_load(dd.get(), "missing.spr");
    EXPECT_EQ(slot, 0);
    pf::SurfaceRef canvas = surf_create_cleared(dd.get(), 6, 4);
    EXPECT_EQ(sprplay_draw_next(canvas.get(), slot), -1);
    EXPECT_EQ(sprplay_frame_ms(slot), 0);
    EXPECT_EQ(sprplay_frame_ms(PLAYER_SLOTS), 0);
    testkit::Spr10Layout one;
    one.frames = {{0, 0, 1, 1, 0, {1}}};
    const std::string path = write("one.spr", testkit::spr10_file_bytes(one));
    for (int i = 0; i < PLAYER_SLOTS; ++i) ASSERT_EQ(sprplay_load(dd.get(), path.c_str()), i);
    EXPECT_EQ(sprplay_load(dd.get(), path.c_str()), -1);
}

TEST_F(SprPlayTest, centring_puts_the_box_of_all_frames_in_the_middle_even_for_extreme_offsets) {
    struct Case {
        std::vector<testkit::Spr10FrameLayout> frames;
        pf::Rect rect;
        pf::Point anchor;  // wanted anchor after centring
    };
    const std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const Case cases[] = {
        // One 4 x 2 frame at the anchor: its top-left goes to (8, 9) in a 20 x 20 box at 0.
        {{{0, 0, 4, 2, 0, std::vector<std::uint16_t>(8, 1)}}, pf::Rect{0, 0, 20, 20}, {8, 9}},
        // Frames at (anchor) and (anchor - 10, anchor - 4) make a box of 12 x 6 from -10, -4.
        {{{0, 0, 2, 2, 0, std::vector<std::uint16_t>(4, 1)}, {10, 4, 2, 2, 0, std::vector<std::uint16_t>(4, 1)}},
         pf::Rect{100, 100, 112, 106}, {110, 104}},
        // An offset of INT_MIN cannot move the anchor beyond the 32-bit range.
        {{{kMin, kMin, 2, 2, 0, std::vector<std::uint16_t>(4, 1)}}, pf::Rect{0, 0, 2, 2},
         {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()}},
    };
    for (const Case& k : cases) {
        testkit::Spr10Layout layout;
        layout.frames = k.frames;
        ASSERT_EQ(sprplay_read(dd.get(), write("c.spr", testkit::spr10_file_bytes(layout)).c_str(), 0), 1);
        sprplay_center_in_rect(0, k.rect);
        EXPECT_EQ(sprplay_slot(0)->anchor_x, k.anchor.x);
        EXPECT_EQ(sprplay_slot(0)->anchor_y, k.anchor.y);
        pf::SurfaceRef canvas = surf_create_cleared(dd.get(), 4, 4);
        sprplay_draw_next(canvas.get(), 0);  // far off the surface: nothing, and no overflow
    }
}

}  // namespace
