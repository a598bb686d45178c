#include "platform/sdl/sdlpix.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(SdlPix, converts_555_to_565_keeping_black_white_and_primaries) {
    struct Case {
        std::uint16_t in555, out565;
    };
    const Case cases[] = {
        {0x0000, 0x0000}, {0x7FFF, 0xFFFF}, {0x7C00, 0xF800},
        {0x03E0, 0x07E0}, {0x001F, 0x001F}, {0x0200, 0x0420},  // green 16/31 -> 33/63
    };
    for (const Case& c : cases) {
        std::uint16_t out = 0;
        pf::sdlpix_copy_to_565(&c.in555, 1, &out, 1, 1, 1, true);
        EXPECT_EQ(out, c.out565) << std::hex << c.in555;
    }
}

TEST(SdlPix, copies_rows_by_their_pitches) {
    // 3 x 2 block out of rows 5 pixels apart into rows 4 apart; padding stays untouched.
    std::array<std::uint16_t, 10> src{1, 2, 3, 9, 9, 4, 5, 6, 9, 9};
    std::array<std::uint16_t, 8> dst{};
    dst.fill(0xAAAA);
    pf::sdlpix_copy_to_565(src.data(), 5, dst.data(), 4, 3, 2, false);
    EXPECT_EQ(dst, (std::array<std::uint16_t, 8>{1, 2, 3, 0xAAAA, 4, 5, 6, 0xAAAA}));
}

TEST(SdlPix, fits_frame_keeping_its_aspect) {
    struct Case {
        int fw, fh, aw, ah;
        pf::Rect expected;
    };
    const Case cases[] = {
        {640, 480, 640, 480, {0, 0, 640, 480}},
        {640, 480, 1280, 960, {0, 0, 1280, 960}},
        {640, 480, 1920, 1080, {240, 0, 1680, 1080}},  // pillar boxes left and right
        {640, 480, 800, 1000, {0, 200, 800, 800}},     // letter boxes top and bottom
        {640, 480, 0, 480, {}},
        {0, 480, 640, 480, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pf::sdlpix_fit(c.fw, c.fh, c.aw, c.ah), c.expected) << c.aw << "x" << c.ah;
    }
}

}  // namespace
