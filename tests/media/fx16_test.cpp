#include "media/fx16.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/media/buffer16.h"
#include "tests/testkit/testkit.h"

namespace {

class Fx16Test : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        fx16_init();
        fx16_build_blend_tables();
    }
};


TEST_F(Fx16Test, tables_hold_the_documented_values) {
    struct Case { const char* what; int got; int want; };
    const Case cases[] = {
        {"alpha[0][31][0]", fx16_alpha_tab[0][31][0], 1},
        {"alpha[18][63][63]", fx16_alpha_tab[18][63][63], 63},
        {"alpha[9][40][0]", fx16_alpha_tab[9][40][0], 20},
        {"level2(white)", fx16_alpha_level[2][0xFFFF], 18},
        {"level2(black)", fx16_alpha_level[2][0], 0},
        {"level0(white)", fx16_alpha_level[0][0xFFFF], 6},
        {"level1(white)", fx16_alpha_level[1][0xFFFF], 12},
        {"shadow(white)", fx16_shadow_tab[0xFFFF], 0xB576},
        {"shadow(0)", fx16_shadow_tab[0], 0},
        {"dark5[8][31]", fx16_dark5[8][31], 4},
        {"dark6[8][63]", fx16_dark6[8][63], 1},
        {"dark6[0][5]", fx16_dark6[0][5], 0},
        {"bright5[0][0]", fx16_bright5[0][0], 3},
        {"bright6[8][10]", fx16_bright6[8][10], 63},
        {"product[127][63]", fx16_product[127][63], 127 * 63},
        {"product[128][63]", fx16_product[128][63], 128 * 63},
        {"split R(0xF800)", fx16_split[0xF800][0], 31},
        {"split G(0x07E0)", fx16_split[0x07E0][1], 63},
        {"split B(0x001F)", fx16_split[0x001F][2], 31},
        {"chan_g(0x0841)", fx16_chan_g[0x0841], 2},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(Fx16Test, pixel_operations_give_the_documented_colours) {
    struct Case { const char* what; std::uint16_t got; std::uint16_t want; };
    const Case cases[] = {
        {"blend(0, white, 64)", fx16_blend_pixel(0, 0xFFFF, 64), 0x7BEF},
        {"blend(x, y, 0) is x", fx16_blend_pixel(0x1234, 0xFFFF, 0), 0x1234},
        {"blend(x, y, 128) is y", fx16_blend_pixel(0x1234, 0xFFFF, 128), 0xFFFF},
        {"blend level past 128 held", fx16_blend_pixel(0x1234, 0xFFFF, 5000), 0xFFFF},
        {"blend negative level held", fx16_blend_pixel(0x1234, 0xFFFF, -3), 0x1234},
        {"brighten(0, 15)", fx16_brighten_pixel(0, 15), fx16_pack(15, 30, 15)},
        {"brighten(white, 15)", fx16_brighten_pixel(0xFFFF, 15), 0xFFFF},
        {"dark(white, 2) is shadow", fx16_dark_pixel(0xFFFF, 2), 0xB576},
        {"dark level past 8 held", fx16_dark_pixel(0xFFFF, 99), fx16_dark_pixel(0xFFFF, 8)},
        {"bright(0, 0)", fx16_bright_pixel(0, 0), fx16_pack(3, 6, 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(Fx16Test, tint_and_modulate_follow_their_channel_rules) {
    struct Case { std::uint16_t in; int dr, dg, db; std::uint16_t want; };
    const Case tints[] = {
        {0, 1, 1, 1, 0x0841},  // a transparent pixel stops being transparent
        {0xFFFF, -64, -64, -64, 0},
        {0xFFFF, 5, 5, 5, 0xFFFF},
        {fx16_pack(10, 10, 10), -2, 3, 0, fx16_pack(8, 16, 10)},
    };
    for (const Case& c : tints) {
        Buffer16 b(3, 2, c.in);
        fx16_buf_tint(b.view(), c.dr, c.dg, c.db);
        EXPECT_EQ(b.at(2, 1), c.want) << std::hex << c.in;
        EXPECT_EQ(b.mem[3], c.in) << "pitch padding untouched";
    }
    Buffer16 m(2, 2, 0xFFFF);
    fx16_buf_modulate(m.view(), 63, 63, 63);
    EXPECT_EQ(m.at(1, 1), 0xF7DE);
}

TEST_F(Fx16Test, tint_diff_steps_green_twice_unless_the_first_step_arrives) {
    struct Case { int green, target, want; };
    const Case cases[] = {{10, 11, 11}, {10, 20, 12}, {20, 20, 20}, {30, 20, 32}};
    for (const Case& c : cases) {
        Buffer16 pic(1, 1, fx16_pack(4, c.green, 7)), target(1, 1, fx16_pack(5, c.target, 7));
        EXPECT_EQ(fx16_buf_tint_diff(target.view(), pic.view(), 1, 1, 1), 1);
        EXPECT_EQ(pic.at(0, 0), fx16_pack(5, c.want, 7)) << c.green << " -> " << c.target;
    }
    Buffer16 a(2, 2), b(2, 3);
    EXPECT_EQ(fx16_buf_tint_diff(a.view(), b.view(), 1, 1, 1), 0);
}

TEST_F(Fx16Test, keyed_blend_copies_source_and_blends_key_inside_destination_only) {
    Buffer16 dst(4, 4, 0x0000), src(3, 3, 0x1111);
    const std::uint16_t key = 0xFFFF;
    src.at(1, 1) = key;
    src.at(0, 0) = 0;
    fx16_buf_keyed_blend(dst.view(), 2, 2, src.view(), key, 64);
    EXPECT_EQ(dst.at(2, 2), 0) << "0 is copied";
    EXPECT_EQ(dst.at(3, 3), 0x7BEF) << "key blended over black at 64/128";
    EXPECT_EQ(dst.at(3, 2), 0x1111);
    EXPECT_EQ(dst.at(1, 1), 0) << "outside the placement";
    for (int y = 0; y < 4; ++y) EXPECT_EQ(dst.mem[y * dst.stride + 4], 0) << "nothing past the row";
}

TEST_F(Fx16Test, translucent_blit_blends_non_zero_source_pixels_inside_the_screen_only) {
    struct Case {
        int level;
        std::uint16_t want;  // white over black
    };
    for (const Case k : {Case{0, 0x0000}, Case{64, 0x7BEF}, Case{127, fx16_blend_pixel(0, 0xFFFF, 127)},
                         Case{500, fx16_blend_pixel(0, 0xFFFF, 127)}, Case{-3, 0x0000}}) {
        Buffer16 dst(4, 4, 0x0000), src(2, 2, 0xFFFF);
        src.at(1, 1) = 0;
        fx16_buf_translucent(dst.view(), 1, 1, src.view(), k.level);
        EXPECT_EQ(dst.at(1, 1), k.want) << k.level;
        EXPECT_EQ(dst.at(2, 2), 0) << "colour 0 of the source leaves the destination";
        EXPECT_EQ(dst.at(0, 0), 0);
    }
    // The 640 x 480 screen bounds the blend even on a larger surface; far placements are cut.
    Buffer16 wide(650, 2, 0), one(20, 1, 0xFFFF);
    fx16_buf_translucent(wide.view(), 630, 0, one.view(), 64);
    EXPECT_EQ(wide.at(639, 0), 0x7BEF);
    EXPECT_EQ(wide.at(640, 0), 0);
    fx16_buf_translucent(wide.view(), std::numeric_limits<int>::max() - 5, 0, one.view(), 64);
    fx16_buf_translucent(wide.view(), std::numeric_limits<int>::min(), 0, one.view(), 64);
    EXPECT_EQ(wide.at(0, 0), 0);
}

TEST_F(Fx16Test, blend_rect_cuts_to_the_buffer) {
    Buffer16 b(4, 4, 0);
    fx16_buf_blend_rect(b.view(), -5, 2, 100, 100, 18, 0xFFFF);
    const std::uint16_t blended = fx16_pack(29, 59, 29);
    EXPECT_EQ(b.at(0, 1), 0);
    EXPECT_EQ(b.at(0, 2), blended);
    EXPECT_EQ(b.at(3, 3), blended);
    EXPECT_EQ(b.mem[2 * b.stride + 4], 0);
}

TEST_F(Fx16Test, gradient_rows_fall_by_step_with_low_bit_set) {
    // Level 18 over black shows 95 % of the row colour, so its blue can be read back.
    Buffer16 b(1, 31, 0);
    EXPECT_EQ(fx16_buf_blend_gradient(b.view(), 0, 0, 1, 31, 18, 0, 0, 31), 1);
    const int want_blue[] = {31, 31, 29, 29, 27, 27};
    for (int y = 0; y < 6; ++y) EXPECT_EQ(b.at(0, y), fx16_alpha_tab[18][want_blue[y]][0]) << "row " << y;
    EXPECT_EQ(fx16_buf_blend_gradient(b.view(), 0, 5, 1, 5, 18, 0, 0, 31), 0);
    Buffer16 c(2, 2, 0x1234);
    EXPECT_EQ(fx16_buf_blend_gradient(c.view(), 0, 2, 2, 0, 18, 0, 0, 31), 1);
    EXPECT_EQ(c.at(1, 1), 0x1234) << "upside-down rows draw nothing";
    EXPECT_EQ(fx16_buf_blend_gradient(c.view(), -4, -10, 10, 10, 18, 0, 0, 255), 1) << "cut to the buffer";
}

}  // namespace
