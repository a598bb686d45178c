// The run-time player's slots: composed sprites read into surfaces, shared frames, and
// files that are refused.
#include <gtest/gtest.h>

#include <fstream>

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

testkit::Spr10Spec three_frames(bool data_block) {
    testkit::Spr10Spec layout;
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
    testkit::Spr10Spec layout = three_frames(false);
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

}  // namespace
