// The box-zoom presentation: nothing without its sprite calls, the box and the play
// rectangle with them.
#include <gtest/gtest.h>

#include "fieldedit/animbox.h"
#include "media/dd.h"
#include "tests/fieldedit/mapedit_fixture.h"

namespace {

struct Played {
    int calls = 0;
    bool whole = false;
    pf::Rect rect{};
};
Played played;
int fullscreen = 0;

class AnimBox : public maptest::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        played = Played{};
        fullscreen = 0;
        animbox_hooks() = AnimBoxHooks{};
        dd = s().dd.get();
        target = dd_create_offscreen(dd, 640, 480);
        background = dd_create_offscreen(dd, 640, 480);
        dd_fill_pixels(background.get(), 0x1234);
    }
    void TearDown() override {
        animbox_hooks() = AnimBoxHooks{};
        target.reset();
        background.reset();
        MapTest::TearDown();
    }
    void fakes() {
        AnimBoxHooks& h = animbox_hooks();
        h.bsp_load = [](const char*) { return 1; };
        h.bsp_is_fullscreen = [] { return fullscreen; };
        h.bsp_play = [](pf::DdDisplay*, pf::DdSurface*, const pf::Rect* r) {
            ++played.calls;
            played.whole = r == nullptr;
            if (r) played.rect = *r;
        };
        h.load_preview = [](pf::DdDisplay* d, const char*) {
            pf::SurfaceRef p = dd_create_offscreen(d, 600, 260);
            dd_fill_pixels(p.get(), 0x0F0F);
            return p;
        };
    }
    pf::DdDisplay* dd = nullptr;
    pf::SurfaceRef target, background;
};

TEST_F(AnimBox, without_its_sprite_calls_it_fails_at_once) {
    EXPECT_EQ(animbox_play(dd, target.get(), background.get(), "x.bsp"), 0);
    EXPECT_EQ(dd_get_pixel(target.get(), 320, 240), 0);
}

TEST_F(AnimBox, plays_inside_the_centred_box_or_over_the_whole_screen) {
    fakes();
    ASSERT_EQ(animbox_play(dd, target.get(), background.get(), "x.bsp"), 1);
    EXPECT_EQ(played.calls, 1);
    EXPECT_EQ(played.rect, (pf::Rect{20 + 71, 110 + 20, 20 + 527, 110 + 254}));
    // The last present shows the background with the frame shrunk to the centre.
    EXPECT_EQ(dd_get_pixel(target.get(), 5, 5), 0x1234);
    fullscreen = 1;
    ASSERT_EQ(animbox_play(dd, target.get(), background.get(), "x.bsp"), 1);
    EXPECT_TRUE(played.whole);
    animbox_hooks().load_preview = [](pf::DdDisplay*, const char*) { return pf::SurfaceRef{}; };
    fullscreen = 0;
    EXPECT_EQ(animbox_play(dd, target.get(), background.get(), "x.bsp"), 0);
}

}  // namespace
