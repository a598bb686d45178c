// The field editor's drawing of placements and characters in its view modes: the normal
// view by key mode and editor-hidden flag, the whole-field view, the game view's depth
// order, and the placements' bounding box.
#include "fieldedit/maded_objdraw.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/clip.h"
#include "runtime/depth.h"
#include "tests/fieldedit/fe_fixture.h"
#include "tests/runtime/osc_fixture.h"

namespace {

using fetest::kBlue;
using fetest::kGreen;
using fetest::kRed;

class ObjDrawTest : public fetest::FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        open();
        maded_objdraw_install();
        clip_table_init();
    }
    void TearDown() override {
        for (AnimClip& c : clip_table) c = AnimClip{};
        FieldEditTest::TearDown();
    }
    FieldObject& place(int slot, osctest::RunObject& o, int x, int y) {
        FieldObject& p = fobj_table[static_cast<std::size_t>(slot)];
        p.used = 1;
        p.def = &o.def;
        p.x = x;
        p.y = y;
        return p;
    }
    // A character whose one 16 x 16 frame of one colour stands on (x, bottom).
    void stand(int instance, int x, int bottom, std::uint16_t colour) {
        const int k = clip_find_free();
        AnimClip& clip = clip_table[static_cast<std::size_t>(k)];
        clip.used = 1;
        clip.frame_count = 1;
        clip.frames[0] = std::make_unique<ClipFrame>();
        ClipFrame& f = *clip.frames[0];
        f.y = -16;
        f.w = f.h = 16;
        f.band_count = 1;
        f.bands[0] = dd_create_offscreen(field_get_ddraw(), 16, 16);
        dd_fill_pixels(f.bands[0].get(), colour);
        Fchar& c = fchar_table[static_cast<std::size_t>(instance)];
        c.used = 1;
        c.clip = k;
        c.x = x;
        c.y = bottom;
    }
};

TEST_F(ObjDrawTest, the_normal_view_draws_shown_placements_by_key_mode_and_the_whole_view_every_one) {
    osctest::RunObject keyed(field_get_ddraw(), 1, 1, {1}, kRed, kOscKeyBlack);
    osctest::RunObject opaque(field_get_ddraw(), 1, 1, {1}, kGreen, kOscKeyOpaque);
    osctest::RunObject invisible(field_get_ddraw(), 1, 1, {1}, kBlue, kOscKeyAlways);
    place(0, keyed, 32, 32);
    place(1, opaque, 64, 32);
    place(2, invisible, 96, 32);
    place(3, keyed, 128, 32).editor_hidden = 1;
    maded_paint_view();
    EXPECT_EQ(view_pixel(40, 40), kRed);
    EXPECT_EQ(view_pixel(72, 40), kGreen);
    EXPECT_NE(view_pixel(104, 40), kBlue);
    EXPECT_NE(view_pixel(136, 40), kRed);
    pf::Rect box;
    ASSERT_EQ(fobj_get_bounds(&box), 1);
    EXPECT_EQ(box, (pf::Rect{32, 32, 144, 48}));  // the hidden one too
}

TEST_F(ObjDrawTest, the_game_view_draws_placements_and_characters_in_depth_order) {
    osctest::RunObject low(field_get_ddraw(), 1, 1, {1}, kRed);
    place(0, low, 100, 108);    // lower edge 124
    stand(0, 100, 120, kBlue);  // lower edge 120: behind the object
    stand(1, 200, 130, kBlue);
    place(1, low, 200, 108);    // lower edge 124: behind the character
    maded.game_view = 1;
    maded_paint_view();
    EXPECT_EQ(view_pixel(108, 116), kRed);
    EXPECT_EQ(view_pixel(210, 121), kBlue);  // off the grid lines
}

TEST_F(ObjDrawTest, the_normal_view_draws_characters_over_the_placements) {
    osctest::RunObject o(field_get_ddraw(), 1, 1, {5}, kRed);
    place(0, o, 100, 100);
    stand(0, 100, 110, kGreen);
    maded_paint_view();
    EXPECT_EQ(view_pixel(108, 105), kGreen);
    EXPECT_EQ(view_pixel(108, 114), kRed);
}

TEST_F(ObjDrawTest, nothing_is_drawn_or_bounded_without_placements) {
    maded_paint_view();
    pf::Rect box{1, 2, 3, 4};
    EXPECT_EQ(fobj_get_bounds(&box), 0);
    EXPECT_EQ(box, (pf::Rect{1, 2, 3, 4}));
}

}  // namespace
