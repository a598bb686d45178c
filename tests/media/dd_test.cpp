#include "media/dd.h"

#include <gtest/gtest.h>

#include "media/fx16.h"
#include "media/fx16_blit.h"
#include "platform/ctl.h"
#include "platform/headless/responder.h"
#include "platform/window_target.h"
#include "platform/wnd.h"
#include "tests/testkit/testkit.h"

namespace {

class DdTest : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        fx16_init();
        dd = dd_create(pf::kNoWindow);
        ASSERT_TRUE(dd);
    }
    pf::DisplayRef dd;
};

TEST_F(DdTest, display_check_accepts_only_sixteen_bits) {
    struct Case { int bits; pf::PixelLayout layout; int want_format; bool colours; };
    const Case cases[] = {
        {8, pf::PixelLayout::rgb565, 565, false},
        {32, pf::PixelLayout::rgb555, 565, false},
        {16, pf::PixelLayout::rgb565, 565, true},
        {16, pf::PixelLayout::rgb555, 555, true},
    };
    for (const Case& c : cases) {
        display_pixel_format = 565;
        std_colours = {};
        pf::dd_desktop().bits = c.bits;
        pf::dd_desktop().layout = c.layout;
        EXPECT_EQ(dd_check_display16(pf::kNoWindow), c.bits);
        EXPECT_EQ(display_pixel_format, c.want_format) << c.bits;
        const std::array<std::uint16_t, kStdColourCount> want{0xFFFF, 0xF800, 0x0000, 0x07E0,
                                                              0xFFE0, 0x001F, 0x632C, 0x94B2};
        if (c.colours) {
            EXPECT_EQ(std_colours, want);
        } else {
            EXPECT_EQ(std_colours, (std::array<std::uint16_t, kStdColourCount>{})) << c.bits;
        }
    }
}

TEST_F(DdTest, colours_and_palette) {
    EXPECT_EQ(dd_rgb16(255, 0, 0), 0xF800);
    EXPECT_EQ(dd_rgb16(0, 0, 0), 0);
    std::array<std::uint8_t, 768> pal{};
    pal[3] = 255;            // entry 1 red
    pal[6 + 1] = 255;        // entry 2 green
    pal[9 + 2] = 255;        // entry 3 blue
    std::array<std::uint16_t, 256> out{};
    dd_palette_to_565(pal.data(), out.data());
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0xF800);
    EXPECT_EQ(out[2], 0x07E0);
    EXPECT_EQ(out[3], 0x001F);
}

TEST_F(DdTest, fullscreen_mode_the_card_lacks_gives_null_and_keeps_the_mode) {
    pf::DisplayRef good = dd_create_fullscreen(1, 640, 480, 16);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->display_mode(), (pf::DisplayMode{640, 480, 16}));
    good.reset();
    pf::BoxAnswer ok;
    ok.kind = pf::BoxKind::message;
    ok.button = pf::IDOK;
    pf::responder_push(ok);
    EXPECT_FALSE(dd_create_fullscreen(1, 641, 480, 16));
    ASSERT_EQ(pf::transcript().size(), 1u);
    EXPECT_EQ(pf::transcript()[0].text, "이컴퓨터의 그래픽카드는 641*480 16Bit 를 지원하지않읍니다");
    pf::DisplayRef normal = dd_create(pf::kNoWindow);
    EXPECT_EQ(normal->display_mode(), (pf::DisplayMode{1024, 768, 16}));
}

TEST_F(DdTest, offscreen_surfaces_are_cleared_keyed_and_keep_their_memory) {
    pf::SurfaceRef s = dd_create_offscreen(dd.get(), 7, 5);
    ASSERT_TRUE(s);
    std::int32_t w = 0, h = 0, pitch = 0;
    std::uint16_t* bits = dd_surface_bits_layout(s.get(), w, h, pitch);
    ASSERT_NE(bits, nullptr);
    EXPECT_FALSE(s->is_locked()) << "the pointer outlives the lock";
    EXPECT_EQ(w, 7);
    EXPECT_GE(pitch, 14);
    EXPECT_EQ(bits[0], 0);
    bits[pitch / 2 * 2 + 3] = 0xABCD;  // row 2, column 3
    EXPECT_EQ(dd_get_pixel(s.get(), 3, 2), 0xABCD);
    EXPECT_EQ(dd_get_center_pixel(s.get()), 0xABCD);
    EXPECT_EQ(dd_get_pixel(s.get(), 7, 0), 0) << "outside reads nothing";
    EXPECT_EQ(dd_get_pixel(s.get(), -1, 0), 0);
    EXPECT_EQ(dd_surface_bits(s.get()), bits);
    dd_replace_colour(s.get(), 0xABCD, 5);
    EXPECT_EQ(dd_get_pixel(s.get(), 3, 2), 5);
    dd_fill_pixels(s.get(), 9);
    EXPECT_EQ(dd_first_pixel(s.get()), 9);
    dd_clear_rect(s.get(), pf::Rect{0, 0, 2, 2});
    EXPECT_EQ(dd_first_pixel(s.get()), 0);
    EXPECT_EQ(dd_get_pixel(s.get(), 2, 2), 9);
    dd_fill_rgb(s.get(), 255, 0, 0);
    EXPECT_EQ(dd_first_pixel(s.get()), 0xF800);
    s->test_lose(pf::DdSurface::kLostForGood);
    EXPECT_EQ(dd_surface_bits(s.get()), nullptr);
    EXPECT_EQ(dd_first_pixel(s.get()), 0);
}

TEST_F(DdTest, lines_are_cut_to_the_surface) {
    pf::SurfaceRef s = dd_create_offscreen(dd.get(), 6, 4);
    struct Case { int y, x1, x2; int first, last; };  // -1: nothing drawn
    const Case cases[] = {{0, -9, -1, -1, -1}, {1, -5, 0, 0, 0}, {2, 4, 99, 4, 5}, {-1, 0, 5, -1, -1}, {4, 0, 5, -1, -1}};
    for (const Case& c : cases) {
        dd_clear(s.get());
        dd_hline(s.get(), c.y, c.x1, c.x2, 1);
        int first = -1, last = -1;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                if (dd_get_pixel(s.get(), x, y)) {
                    if (first < 0) first = x;
                    last = x;
                }
        EXPECT_EQ(first, c.first) << c.y << ":" << c.x1 << ".." << c.x2;
        EXPECT_EQ(last, c.last);
    }
    dd_clear(s.get());
    dd_draw_rect(s.get(), 3, 2, 20, 20, 1);  // half outside: top edge and left edge only
    EXPECT_EQ(dd_get_pixel(s.get(), 3, 2), 1);
    EXPECT_EQ(dd_get_pixel(s.get(), 5, 2), 1);
    EXPECT_EQ(dd_get_pixel(s.get(), 3, 3), 1);
    EXPECT_EQ(dd_get_pixel(s.get(), 5, 3), 0);
    dd_vline(s.get(), 0, 3, -4, 2);
    EXPECT_EQ(dd_get_pixel(s.get(), 0, 0), 2);
    EXPECT_EQ(dd_get_pixel(s.get(), 0, 3), 2);
}

TEST_F(DdTest, effect_blits_on_surfaces_lock_each_once_and_restore_a_lost_one) {
    pf::SurfaceRef src = dd_create_offscreen(dd.get(), 4, 4), dst = dd_create_offscreen(dd.get(), 8, 8);
    dd_fill_pixels(src.get(), 0xFFFF);
    dst->test_lose(2);
    EXPECT_EQ(fx16_alpha(dst.get(), 2, 2, src.get(), nullptr, 0, 18), 1);
    EXPECT_EQ(dd_get_pixel(dst.get(), 2, 2), fx16_pack(29, 59, 29));
    EXPECT_EQ(dd_get_pixel(dst.get(), 1, 1), 0);
    EXPECT_EQ(fx16_dark(dst.get(), 0, 0, dst.get(), nullptr, 1, 8), 1) << "a surface over itself";
    src->test_lose(pf::DdSurface::kLostForGood);
    EXPECT_EQ(fx16_bright(dst.get(), 0, 0, src.get(), nullptr, 1, 0), 0);
    EXPECT_FALSE(dst->is_locked());
    EXPECT_EQ(fx16_smoke(dst.get(), 0, 0, dst.get(), nullptr, 3, 1, 2, 3), 0);
    pf::Rect pic{100, 50, 140, 150};
    pf::SurfaceRef screen = dd_create_offscreen(dd.get(), 640, 480), fig = dd_create_offscreen(dd.get(), 40, 100);
    dd_fill_pixels(screen.get(), 0xFFFF);
    dd_fill_pixels(fig.get(), 1);
    fx16_shadow_baseline(screen.get(), fig.get(), pic, 150);  // {100, 100, 140, 150}, leaning left
    EXPECT_EQ(dd_get_pixel(screen.get(), 100 - 49, 100), 0xB576);
    EXPECT_EQ(dd_get_pixel(screen.get(), 100 - 50, 100), 0xFFFF);
}

TEST_F(DdTest, colour_operations_on_surfaces) {
    pf::SurfaceRef a = dd_create_offscreen(dd.get(), 3, 3), b = dd_create_offscreen(dd.get(), 3, 3);
    EXPECT_EQ(fx16_tint_surface(a.get(), 1, 1, 1), 1);
    EXPECT_EQ(dd_first_pixel(a.get()), 0x0841);
    EXPECT_EQ(fx16_tint_diff(b.get(), a.get(), -1, -1, -1), 1);
    EXPECT_EQ(dd_first_pixel(a.get()), 0);
    fx16_brighten_surface(a.get(), 15);
    EXPECT_EQ(dd_first_pixel(a.get()), fx16_pack(15, 30, 15));
    dd_fill_pixels(a.get(), 0xFFFF);
    EXPECT_EQ(fx16_modulate_surface(a.get(), 63, 63, 63), 1);
    EXPECT_EQ(dd_first_pixel(a.get()), 0xF7DE);
    EXPECT_EQ(fx16_blend_rect(a.get(), 0, 0, 1, 1, 99, 0), 1);
    EXPECT_EQ(fx16_blend_gradient(a.get(), 0, 1, 3, 1, 0, 0, 0, 31), 0);
    pf::SurfaceRef small = dd_create_offscreen(dd.get(), 2, 2);
    EXPECT_EQ(fx16_tint_diff(small.get(), a.get(), 1, 1, 1), 0) << "sizes differ";
    dd_fill_pixels(small.get(), 0xFFFF);
    fx16_blit_keyed_blend_at(a.get(), 2, 2, small.get(), 0xFFFF, 128);
    EXPECT_EQ(dd_get_pixel(a.get(), 2, 2), 0xFFFF);
    a->test_lose(pf::DdSurface::kLostForGood);
    EXPECT_EQ(fx16_tint_surface(a.get(), 1, 1, 1), 0);
    EXPECT_FALSE(a->is_locked());
}

}  // namespace

namespace {

pf::Lresult plain_proc(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pf::def_window_proc(h, m, w, l); }

TEST_F(DdTest, clear_window_uses_the_fixed_client_offset) {
    ASSERT_NE(pf::register_class(pf::WndClass{"ddclear", plain_proc}), 0);
    // Caption and thick frame without menu: the real client area starts at (4, 23), so
    // the fixed (6, 44) leaves the client's top 21 rows and left 2 columns alone.
    const pf::Hwnd w = pf::create_window(0, "ddclear", "t", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                         pf::Rect{100, 100, 300, 250}, 0);
    ASSERT_NE(w, 0u);
    pf::ClientStore store;
    ASSERT_TRUE(pf::get_client_store(w, &store));
    const pf::Rect client = pf::get_client_rect(w);
    for (int y = 0; y < client.height(); ++y)
        for (int x = 0; x < client.width(); ++x) store.pixels[y * store.pitch_pixels + x] = 0xFFFF;
    pf::SurfaceRef primary = dd_create_primary(dd.get());
    ASSERT_TRUE(primary);
    ASSERT_TRUE(dd_create_clipper(w, dd.get(), primary.get()));
    dd_clear_window(w, primary.get());
    ASSERT_TRUE(pf::get_client_store(w, &store));
    auto at = [&](int x, int y) { return store.pixels[y * store.pitch_pixels + x]; };
    EXPECT_EQ(store.client_on_screen.left, 104);
    EXPECT_EQ(store.client_on_screen.top, 123);
    EXPECT_EQ(at(1, 30), 0xFFFF);
    EXPECT_EQ(at(2, 21), 0);
    EXPECT_EQ(at(2, 20), 0xFFFF);
    EXPECT_EQ(at(client.width() - 1, client.height() - 1), 0);
}

}  // namespace
