// The darkening behind the in-game screens.
#include "gameui/gmenu.h"

#include <gtest/gtest.h>

#include "tests/gameui/gameui_fixture.h"

namespace {

using uitest::UiTest;

TEST_F(UiTest, dim_screen_halves_every_channel_of_the_frame) {
    struct Case {
        std::uint16_t before, after;
    };
    for (const Case c : {Case{0xFFFF, 0x7BEF}, Case{0x0821, 0}, Case{0xF800, 0x7800}, Case{0x07E0, 0x03E0}, Case{0x0043, 0x0021}}) {
        pf::SurfaceRef s = uitest::solid(dd.get(), 640, 480, c.before);
        gmenu_dim_screen(s.get());
        EXPECT_EQ(uitest::pixel(s.get(), 0, 0), c.after) << c.before;
        EXPECT_EQ(uitest::pixel(s.get(), 639, 479), c.after) << c.before;
    }
    pf::SurfaceRef small = uitest::solid(dd.get(), 10, 10, 0xFFFF);
    gmenu_dim_screen(small.get());
    EXPECT_EQ(uitest::pixel(small.get(), 9, 9), 0x7BEF);
    gmenu_dim_screen(nullptr);
}

}  // namespace
