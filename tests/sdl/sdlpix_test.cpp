#include "platform/sdl/sdlpix.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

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

// Widening to 8 bits: v * 255 / max rounded; black, white and each primary exact.
TEST(SdlPix, widens_565_to_window_pixels) {
    struct Case {
        std::uint16_t in;
        std::uint32_t out;
    };
    const Case cases[] = {
        {0x0000, 0xFF000000}, {0xFFFF, 0xFFFFFFFF}, {0xF800, 0xFFFF0000}, {0x07E0, 0xFF00FF00},
        {0x001F, 0xFF0000FF}, {0x0160, 0xFF002D00},  // green 11/63 -> 44.5 -> 45
        {0x2800, 0xFF290000},                        // red 5/31 -> 41.1 -> 41
        {0x0010, 0xFF000084},                        // blue 16/31 -> 131.6 -> 132
    };
    for (const Case& c : cases) EXPECT_EQ(pf::sdlpix_xrgb_of_565(c.in), c.out) << std::hex << c.in;
}

// The straightforward scaler the fast one must match: every window pixel looks up the
// frame pixel under its top-left corner.
std::vector<std::uint32_t> reference_scale(const std::vector<std::uint16_t>& src, int sw, int sh, bool from_555,
                                           int dw, int dh) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(dw) * dh);
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
            std::uint16_t p = src[static_cast<std::size_t>(y * sh / dh) * sw + x * sw / dw];
            if (from_555) pf::sdlpix_copy_to_565(&p, 1, &p, 1, 1, 1, true);
            out[static_cast<std::size_t>(y) * dw + x] = pf::sdlpix_xrgb_of_565(p);
        }
    }
    return out;
}

TEST(SdlPix, scales_to_window_pixels_as_the_reference_does) {
    struct Case {
        int sw, sh, dw, dh;
    };
    const Case cases[] = {
        {640, 480, 1280, 960},  // twice the size, the game on a 1280 x 1024 desktop
        {640, 480, 1440, 1080}, // 2.25 times, a 1920 x 1080 desktop
        {640, 480, 800, 600},   // 1.25 times
        {7, 5, 14, 10},         // odd sizes, twice
        {7, 5, 17, 12},         // odd sizes, neither twice nor even
        {9, 7, 9, 7},           // the same size
        {9, 7, 4, 3},           // smaller
    };
    for (const bool from_555 : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << " 555 " << from_555);
            std::vector<std::uint16_t> src(static_cast<std::size_t>(c.sw) * c.sh);
            for (std::size_t i = 0; i < src.size(); ++i)
                src[i] = static_cast<std::uint16_t>((i * 40503u + 17) & (from_555 ? 0x7FFF : 0xFFFF));
            // Rows 3 pixels wider than the picture: the pitch is kept and the padding untouched.
            const int pitch = c.dw + 3;
            std::vector<std::uint32_t> dst(static_cast<std::size_t>(pitch) * c.dh, 0xAAAAAAAA);
            pf::sdlpix_scale_to_xrgb(src.data(), c.sw, c.sw, c.sh, from_555, dst.data(), pitch, c.dw, c.dh);
            const std::vector<std::uint32_t> expected = reference_scale(src, c.sw, c.sh, from_555, c.dw, c.dh);
            int wrong = 0;
            for (int y = 0; y < c.dh; ++y) {
                for (int x = 0; x < pitch; ++x) {
                    const std::uint32_t got = dst[static_cast<std::size_t>(y) * pitch + x];
                    const std::uint32_t want = x < c.dw ? expected[static_cast<std::size_t>(y) * c.dw + x] : 0xAAAAAAAA;
                    wrong += got != want;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(SdlPix, scale_with_an_empty_size_writes_nothing) {
    const std::array<std::uint16_t, 4> src{1, 2, 3, 4};
    std::array<std::uint32_t, 4> dst{};
    for (const auto& [sw, dw] : {std::pair{0, 2}, std::pair{2, 0}, std::pair{-1, 2}}) {
        dst.fill(7);
        pf::sdlpix_scale_to_xrgb(src.data(), 2, sw, 2, false, dst.data(), 2, dw, 2);
        EXPECT_EQ(dst, (std::array<std::uint32_t, 4>{7, 7, 7, 7}));
    }
}

}  // namespace
