#include "media/fx16_blit.h"

#include <gtest/gtest.h>

#include "media/fx16.h"
#include "media/fx16_simd.h"
#include "tests/media/buffer16.h"
#include "tests/testkit/testkit.h"

namespace {

class Fx16BlitTest : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        fx16_init();
    }
};

constexpr std::uint16_t kWhite = 0xFFFF;
constexpr std::uint16_t kGrey = fx16_pack(16, 32, 16);

// One source pixel over one destination pixel, for every rule.
TEST_F(Fx16BlitTest, each_rule_turns_one_pixel_as_documented) {
    struct Case {
        const char* what;
        Fx16Effect fx;
        std::uint16_t s, d, want;
    };
    const Case cases[] = {
        {"dark", {Fx16Kind::dark, 0, 2}, kWhite, kWhite, 0xB576},
        {"dark level 99 is 8", {Fx16Kind::dark, 0, 99}, 1, kWhite, fx16_dark_pixel(kWhite, 8)},
        {"bright", {Fx16Kind::bright, 0, 0}, 1, 0, fx16_pack(3, 6, 3)},
        {"alpha 18", {Fx16Kind::alpha, 0, 18}, kWhite, 0, fx16_pack(29, 59, 29)},
        {"alpha 0", {Fx16Kind::alpha, 0, 0}, kWhite, 0, fx16_pack(1, 3, 1)},
        {"alpha level 40 is 18", {Fx16Kind::alpha, 0, 40}, kWhite, 0, fx16_pack(29, 59, 29)},
        {"dark one colour, key", {Fx16Kind::dark_onecolor, 0, 2, kGrey}, kGrey, kWhite, 0xB576},
        {"dark one colour, other", {Fx16Kind::dark_onecolor, 0, 2, kGrey}, 0x1234, kWhite, 0x1234},
        {"bright one colour, key", {Fx16Kind::bright_onecolor, 0, 0, kGrey}, kGrey, 0, fx16_pack(3, 6, 3)},
        {"alpha one colour, key", {Fx16Kind::alpha_onecolor, 0, 18, kWhite}, kWhite, 0, fx16_pack(29, 59, 29)},
        {"alpha one colour, other", {Fx16Kind::alpha_onecolor, 0, 18, kGrey}, kWhite, 0, kWhite},
        {"cellophane", {Fx16Kind::cellophane, 0, 9, 0, 0x001F}, 1, 0, fx16_pack(0, 0, 15)},
        {"cellophane one colour, key", {Fx16Kind::cellophane_onecolor, 0, 9, kGrey, 0x001F}, kGrey, 0,
         fx16_pack(0, 0, 15)},
        {"cellophane one colour, other", {Fx16Kind::cellophane_onecolor, 0, 9, kGrey, 0x001F}, 7, 0, 7},
        {"alpha step 2, white", {Fx16Kind::alpha_step, 0, 0, 0, 0, 2}, kWhite, 0, fx16_pack(29, 59, 29)},
        {"alpha step 2, black shape", {Fx16Kind::alpha_step, 0, 0, 0, 0, 2}, 0, kWhite, kWhite},
        {"alpha step 2, black rect", {Fx16Kind::alpha_step, 1, 0, 0, 0, 2}, 0, kWhite, fx16_pack(29, 59, 29)},
        {"smoke, white source", {Fx16Kind::smoke, 0, 0, 0, 0, 2, 255, 0, 0}, kWhite, 0, fx16_pack(29, 0, 0)},
        {"smoke, black source", {Fx16Kind::smoke, 1, 0, 0, 0, 2, 255, 0, 0}, 0, kWhite, kWhite},
        {"red channel", {Fx16Kind::red_channel}, 0xABCD, 0x1111, 0xA800},
        {"red channel skips 0", {Fx16Kind::red_channel, 1}, 0, 0x1111, 0x1111},
        {"dark shape skips 0", {Fx16Kind::dark, 0, 2}, 0, kWhite, kWhite},
        {"dark rect darkens under 0", {Fx16Kind::dark, 1, 2}, 0, kWhite, 0xB576},
    };
    // The table loops and the vector kernels alike.
    for (Fx16Path path : {Fx16Path::table, Fx16Path::sse2, Fx16Path::avx2, Fx16Path::avx512}) {
        if (fx16_simd_use(path) != path) continue;
        for (const Case& c : cases) {
            Buffer16 src(1, 1, c.s), dst(1, 1, c.d);
            EXPECT_EQ(fx16_buf_effect(dst.view(), 0, 0, src.view(), nullptr, c.fx), 1) << c.what;
            EXPECT_EQ(dst.at(0, 0), c.want) << c.what << std::hex << " got " << dst.at(0, 0);
        }
    }
    fx16_simd_use(fx16_simd_best());
}

TEST_F(Fx16BlitTest, steps_of_three_or_more_draw_nothing) {
    for (Fx16Kind kind : {Fx16Kind::alpha_step, Fx16Kind::smoke}) {
        Buffer16 src(2, 2, kWhite), dst(2, 2, 0);
        Fx16Effect fx{kind, 1};
        fx.step = 3;
        EXPECT_EQ(fx16_buf_effect(dst.view(), 0, 0, src.view(), nullptr, fx), 0);
        EXPECT_EQ(dst.at(1, 1), 0);
    }
}

TEST_F(Fx16BlitTest, placement_cut_at_left_and_top_keeps_source_offsets) {
    Buffer16 src(40, 40), dst(8, 8, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) src.at(x, y) = static_cast<std::uint16_t>(1 + x + 40 * y);
    const pf::Rect from{5, 5, 40, 40};
    Fx16Effect copy{Fx16Kind::alpha_onecolor, 1, 0, 0};  // no source pixel is the key: plain copy
    EXPECT_EQ(fx16_buf_effect(dst.view(), -10, -10, src.view(), &from, copy), 1);
    EXPECT_EQ(dst.at(0, 0), src.at(15, 15));
    EXPECT_EQ(dst.at(7, 3), src.at(22, 18));
}

TEST_F(Fx16BlitTest, placement_wholly_outside_returns_zero) {
    struct Case { int x, y, want; };
    // A 4 x 4 source on an 8 x 8 destination.
    const Case cases[] = {{8, 0, 0}, {0, 8, 0}, {-5, 0, 0}, {0, -5, 0}, {-4, 0, 1}, {7, 7, 1}};
    for (const Case& c : cases) {
        Buffer16 src(4, 4, kWhite), dst(8, 8, 0);
        EXPECT_EQ(fx16_buf_effect(dst.view(), c.x, c.y, src.view(), nullptr, Fx16Effect{Fx16Kind::dark, 1}), c.want)
            << c.x << "," << c.y;
    }
}

TEST_F(Fx16BlitTest, source_rect_past_its_surface_is_cut_to_what_lies_inside) {
    // Exact allocations: a read or write past either buffer is caught by the sanitizer.
    Buffer16 src(4, 4, kWhite, 0), dst(16, 16, 0, 0);
    const pf::Rect rects[] = {{2, 2, 50, 50}, {-3, -3, 6, 6}, {-100, 1, -90, 3}, {10, 10, 20, 20}};
    for (const pf::Rect& r : rects) {
        Buffer16 d(16, 16, 0, 0);
        EXPECT_EQ(fx16_buf_effect(d.view(), 4, 4, src.view(), &r, Fx16Effect{Fx16Kind::alpha_onecolor, 1, 0, 1}), 1);
        int written = 0;
        for (auto v : d.mem) written += (v == kWhite);
        const pf::Rect inside = pf::rect_intersect(r, pf::Rect{0, 0, 4, 4});
        EXPECT_EQ(written, inside.width() * inside.height()) << r.left << "," << r.top;
    }
    // The part of {-3,-3,6,6} inside the source starts at source (0, 0), which sits at (7, 7).
    Buffer16 d(16, 16, 0, 0);
    const pf::Rect r{-3, -3, 6, 6};
    fx16_buf_effect(d.view(), 4, 4, src.view(), &r, Fx16Effect{Fx16Kind::alpha_onecolor, 1, 0, 1});
    EXPECT_EQ(d.at(6, 7), 0);
    EXPECT_EQ(d.at(7, 7), kWhite);
    EXPECT_EQ(d.at(10, 10), kWhite);
    EXPECT_EQ(d.at(11, 10), 0);
}

TEST_F(Fx16BlitTest, shimmer_copies_two_rows_up_but_not_above_the_top) {
    Buffer16 src(1, 4, kWhite), dst(1, 4);
    for (int y = 0; y < 4; ++y) dst.at(0, y) = static_cast<std::uint16_t>(100 + y);
    EXPECT_EQ(fx16_buf_effect(dst.view(), 0, 0, src.view(), nullptr, Fx16Effect{Fx16Kind::transparent, 0, 0}), 1);
    EXPECT_EQ(dst.at(0, 0), 102);
    EXPECT_EQ(dst.at(0, 1), 103);
    EXPECT_EQ(dst.at(0, 2), 102);
    EXPECT_EQ(dst.at(0, 3), 103);
    // A source that darkens to 0 at the level moves nothing.
    Buffer16 dim(1, 4, fx16_pack(2, 4, 2)), d2(1, 4, 5);
    d2.at(0, 3) = 9;
    fx16_buf_effect(d2.view(), 0, 0, dim.view(), nullptr, Fx16Effect{Fx16Kind::transparent, 0, 0});
    EXPECT_EQ(d2.at(0, 1), 5);
}

TEST_F(Fx16BlitTest, outline_marks_run_ends_and_the_first_and_last_rows) {
    Buffer16 src(4, 4, 1), dst(4, 4, 0);
    EXPECT_EQ(fx16_buf_outline(src.view(), dst.view(), 7), 1);
    const char* want[] = {"####", "#..#", "#..#", "####"};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.at(x, y), want[y][x] == '#' ? 7 : 0) << x << "," << y;
    Buffer16 row(5, 1, 0), out(2, 1, 0, 0);  // one row; destination narrower than the source
    row.at(1, 0) = row.at(2, 0) = row.at(4, 0) = 1;
    fx16_buf_outline(row.view(), out.view(), 7);
    EXPECT_EQ(out.at(0, 0), 0);
    EXPECT_EQ(out.at(1, 0), 7);
}

// Column of the first darkened pixel in a destination row, or -1.
int first_dark(Buffer16& d, int y) {
    for (int x = 0; x < d.w; ++x)
        if (d.at(x, y) != kWhite) return x;
    return -1;
}

TEST_F(Fx16BlitTest, shadows_lean_one_pixel_a_row) {
    struct Case { Fx16Lean lean; int top_shift, bottom_shift; };
    const Case cases[] = {{Fx16Lean::right, 19, 0}, {Fx16Lean::field, 18, -1}, {Fx16Lean::left, -19, 0}};
    for (const Case& c : cases) {
        Buffer16 src(10, 40, 1), dst(100, 60, kWhite);
        const pf::Rect shadow{40, 20, 50, 40};
        EXPECT_EQ(fx16_buf_shadow(dst.view(), shadow, src.view(), nullptr, c.lean), 1);
        EXPECT_EQ(first_dark(dst, 19), -1);
        EXPECT_EQ(first_dark(dst, 20), 40 + c.top_shift);
        EXPECT_EQ(first_dark(dst, 39), 40 + c.bottom_shift);
        EXPECT_EQ(dst.at(40 + c.top_shift, 20), 0xB576);
        EXPECT_EQ(first_dark(dst, 40), -1);
    }
}

TEST_F(Fx16BlitTest, shadow_cut_at_the_top_reads_the_first_source_row) {
    Buffer16 src(4, 40, 0), dst(20, 20, kWhite);
    for (int x = 0; x < 4; ++x) src.at(x, 0) = 1;  // only the first source row casts
    const pf::Rect shadow{5, -10, 9, 10};
    EXPECT_EQ(fx16_buf_shadow(dst.view(), shadow, src.view(), nullptr, Fx16Lean::right), 1);
    EXPECT_EQ(first_dark(dst, 0), 5 + 9);
    EXPECT_EQ(first_dark(dst, 1), -1);
    EXPECT_EQ(fx16_buf_shadow(dst.view(), pf::Rect{0, 20, 4, 30}, src.view(), nullptr, Fx16Lean::right), 0);
    EXPECT_EQ(fx16_buf_shadow(dst.view(), pf::Rect{0, -9, 4, -1}, src.view(), nullptr, Fx16Lean::right), 0);
}

TEST_F(Fx16BlitTest, shadow_rows_past_source_height_are_cut) {
    // A 6-row source casts a 20-row shadow: rows 0, 2, 4 of the source exist, the rest
    // would lie past it. Exact allocations catch any read beyond.
    Buffer16 src(4, 6, 1, 0), dst(40, 30, kWhite, 0);
    const pf::Rect from{-2, 0, 8, 6};
    EXPECT_EQ(fx16_buf_shadow(dst.view(), pf::Rect{10, 10, 20, 30}, src.view(), &from, Fx16Lean::right), 1);
    int rows = 0;
    for (int y = 0; y < 30; ++y) rows += first_dark(dst, y) >= 0;
    EXPECT_EQ(rows, 3);
    // Columns are cut to the source too: 10 asked from source column -2, 4 exist. The top
    // row is displaced by 19, and source column 0 lies 2 columns in.
    int dark = 0;
    for (int x = 0; x < 40; ++x) dark += dst.at(x, 10) != kWhite;
    EXPECT_EQ(dark, 4);
    EXPECT_EQ(first_dark(dst, 10), 10 + 19 + 2);
}

TEST_F(Fx16BlitTest, shadow_darkens_every_colour_as_its_table_does_at_each_level) {
    // One row holding every colour under a shape with holes; the right lean does not shift
    // a one-row shadow, so pixel x lies under source pixel x.
    Buffer16 src(65536, 1, 0, 0), dst(65536, 1, 0, 5);
    for (int x = 0; x < 65536; ++x) src.at(x, 0) = x % 7 == 3 ? 0 : static_cast<std::uint16_t>(x | 1);
    for (int level : {2, 0, 8}) {
        SCOPED_TRACE(level);
        fx16_build_level_table(level);
        for (int x = 0; x < 65536; ++x) dst.at(x, 0) = static_cast<std::uint16_t>(x);
        EXPECT_EQ(fx16_buf_shadow(dst.view(), pf::Rect{0, 0, 65536, 1}, src.view(), nullptr, Fx16Lean::right), 1);
        int wrong = 0;
        for (int x = 0; x < 65536; ++x) {
            const auto c = static_cast<std::uint16_t>(x);
            wrong += dst.at(x, 0) != (src.at(x, 0) ? fx16_shadow_tab[c] : c);
        }
        EXPECT_EQ(wrong, 0);
    }
    fx16_build_level_table(2);
}

TEST_F(Fx16BlitTest, cast_shadow_rectangle_and_centre) {
    struct Case { pf::Rect pic; int ground; pf::Rect want; };
    const Case cases[] = {
        {{100, 50, 140, 150}, 150, {100, 100, 140, 150}},
        {{100, 50, 140, 150}, 100, {100, 100, 140, 150}},
        {{100, 50, 140, 150}, 170, {100, 110, 140, 160}},
    };
    for (const Case& c : cases) EXPECT_EQ(fx16_shadow_cast_rect(c.pic, c.ground), c.want);
    EXPECT_EQ(fx16_shadow_centre, 320);
    EXPECT_EQ(fx16_set_shadow_centre(641), 320);
}

}  // namespace
