#include "media/surf.h"

#include <gtest/gtest.h>

#include <cstring>

#include "media/fx16.h"
#include "platform/clock.h"
#include "tests/media/buffer16.h"
#include "tests/testkit/testkit.h"

namespace {

class SurfTest : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        fx16_init();
        dd = surf_create_dd(pf::kNoWindow);
        ASSERT_TRUE(dd);
    }
    pf::SurfaceRef surface(int w, int h, std::uint16_t fill) {
        pf::SurfaceRef s = surf_create_sysmem(dd.get(), w, h);
        EXPECT_TRUE(s);
        Pixels16 v;
        EXPECT_EQ(surf_lock_view(s.get(), v), 1);
        for (int y = 0; y < v.height; ++y)
            for (int x = 0; x < v.width; ++x) v.row(y)[x] = fill;
        surf_unlock(s.get());
        return s;
    }
    std::uint16_t pixel(pf::DdSurface* s, int x, int y) {
        SurfLock lock(s);
        return lock.ok() ? lock.view().row(y)[x] : 0xDEAD;
    }
    pf::DisplayRef dd;
};

TEST_F(SurfTest, colour_conversions_give_the_documented_values) {
    struct Case { const char* what; int got, want; };
    std::uint16_t r = 0, g = 0, b = 0;
    surf_split_colorref(pf::rgb(255, 255, 255), r, g, b);
    std::int32_t sr = 0, sg = 0, sb = 0;
    surf_split_rgb(0xF800, sr, sg, sb);
    const Case cases[] = {
        {"555 table of 0", surf_555_table[0], 0},
        {"555 table of 0x0020 is not transparent", surf_555_table[0x0020], 1},
        {"555 table of white", surf_555_table[0xFFFF], 0x7FFF},
        {"555 table of red", surf_555_table[0xF800], 0x7C00},
        {"rgb16 white", surf_rgb16(pf::rgb(255, 255, 255)), 0xFFFF},
        {"rgb16 green", surf_rgb16(pf::rgb(0, 255, 0)), 0x07E0},
        {"rgb16 dark grey", surf_rgb16(pf::rgb(7, 3, 7)), 0},
        {"split white r", r, 248}, {"split white g", g, 252}, {"split white b", b, 248},
        {"split red", sr, 248}, {"split red g", sg, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(SurfTest, to555_in_place_lets_dark_green_become_transparent) {
    pf::SurfaceRef s = surface(3, 1, 0);
    {
        SurfLock lock(s.get());
        lock.view().row(0)[1] = 0x0020;
        lock.view().row(0)[2] = 0xFFFF;
    }
    EXPECT_EQ(surf_to555(s.get()), 1);
    EXPECT_EQ(pixel(s.get(), 0, 0), 0);
    EXPECT_EQ(pixel(s.get(), 1, 0), 0);
    EXPECT_EQ(pixel(s.get(), 2, 0), 0x7FFF);
    EXPECT_FALSE(s->is_locked());
}

TEST_F(SurfTest, blt_to555_cuts_rectangles_reaching_past_either_surface) {
    pf::SurfaceRef src = surface(4, 4, 0xFFFF), dst = surface(6, 6, 0);
    const pf::Rect from{-2, -2, 10, 10};
    EXPECT_EQ(surf_blt_to555(dst.get(), 3, 3, src.get(), &from), 1);
    EXPECT_EQ(pixel(dst.get(), 4, 4), 0);
    EXPECT_EQ(pixel(dst.get(), 5, 5), 0x7FFF);
    EXPECT_EQ(surf_blt_to555(dst.get(), -2, -2, src.get(), nullptr), 1);
    EXPECT_EQ(pixel(dst.get(), 1, 1), 0x7FFF);
    EXPECT_EQ(pixel(dst.get(), 2, 2), 0);
    EXPECT_FALSE(src->is_locked());
    EXPECT_FALSE(dst->is_locked());
}

TEST_F(SurfTest, draw_rect_cuts_each_edge_on_its_own) {
    auto draw = [](int x1, int y1, int x2, int y2) {
        Buffer16 b(6, 5, 0, 2);  // stride 8
        surf_buf_draw_rect(b.view(), x1, y1, x2, y2, 1);
        return b.mem;
    };
    EXPECT_EQ(draw(1, 1, 4, 3), draw(4, 3, 1, 1)) << "corners in either order";
    const auto left_of = draw(-9, 0, -2, 4);
    for (auto v : left_of) EXPECT_EQ(v, 0) << "wholly left draws nothing";
    Buffer16 b(6, 5, 0, 2);
    surf_buf_draw_rect(b.view(), 2, 1, 9, 3, 1);
    EXPECT_EQ(b.at(7, 1), 1) << "top line runs up to the stride";
    EXPECT_EQ(b.at(7, 2), 0) << "no right column past the stride";
    EXPECT_EQ(b.at(2, 2), 1);
    EXPECT_EQ(b.mem[2 * b.stride], 0) << "row after the top line untouched at column 0";

    pf::SurfaceRef s = surface(5, 5, 0);
    EXPECT_EQ(surf_draw_rect_r(s.get(), pf::Rect{0, 0, 4, 4}, 7), 1);
    EXPECT_EQ(pixel(s.get(), 4, 4), 7);
    EXPECT_EQ(pixel(s.get(), 2, 2), 0);
}

TEST_F(SurfTest, lock_on_a_surface_that_stays_lost_gives_up_a_little_after_3000_ms) {
    pf::SurfaceRef s = surface(4, 4, 0);
    s->test_lose(pf::DdSurface::kLostForGood);
    const std::uint64_t start = pf::clock_now_ms();
    std::uint16_t* bits = nullptr;
    std::int32_t pitch = 0;
    EXPECT_EQ(surf_lock_bits(s.get(), bits, pitch), 0);
    const std::uint64_t spent = pf::clock_now_ms() - start;
    EXPECT_GT(spent, 3000u);
    EXPECT_LT(spent, 3100u);
    EXPECT_FALSE(s->is_locked());
}

TEST_F(SurfTest, lock_restores_a_surface_lost_a_few_times) {
    pf::SurfaceRef s = surface(4, 3, 5);
    s->test_lose(3);
    std::uint16_t* bits = nullptr;
    std::int32_t pitch = 0, w = 0, h = 0;
    EXPECT_EQ(surf_lock(s.get(), bits, pitch, w, h), 1);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 3);
    EXPECT_GE(pitch, 8);
    EXPECT_EQ(bits[0], 5);
    EXPECT_EQ(surf_unlock(s.get()), pf::DD_OK);
    EXPECT_LT(pf::clock_now_ms(), 100u);
}

TEST_F(SurfTest, lock_fails_at_once_on_a_final_error) {
    pf::SurfaceRef s = surface(4, 4, 0);
    s->test_inject(pf::DDERR_OUTOFMEMORY);
    EXPECT_EQ(surf_lock_ptr(s.get()), nullptr);
    EXPECT_EQ(pf::clock_now_ms(), 0u);
    EXPECT_NE(surf_lock_ptr(s.get()), nullptr);
    surf_unlock(s.get());
}

TEST_F(SurfTest, blits_repeat_through_loss_and_busy_results_but_not_forever) {
    struct Case { const char* what; pf::DdResult inject; int count; int lose; int want; bool quick; };
    const Case cases[] = {
        {"source lost twice", pf::DD_OK, 0, 2, 1, true},
        {"still drawing five times", pf::DDERR_WASSTILLDRAWING, 5, 0, 1, true},
        {"busy", pf::DDERR_SURFACEBUSY, 3, 0, 1, true},
        {"invalid rectangle is final", pf::DDERR_INVALIDRECT, 1, 0, 0, true},
        {"unsupported is final", pf::DDERR_UNSUPPORTED, 1, 0, 0, true},
        {"lost for good", pf::DD_OK, 0, pf::DdSurface::kLostForGood, 0, false},
    };
    for (const Case& c : cases) {
        pf::SurfaceRef src = surface(4, 4, 0x1234), dst = surface(8, 8, 0);
        if (c.count) src->test_inject(c.inject, c.count);
        if (c.lose) src->test_lose(c.lose);
        const std::uint64_t start = pf::clock_now_ms();
        EXPECT_EQ(surf_bltfast(dst.get(), 2, 2, src.get(), nullptr, pf::DDBLTFAST_SRCCOLORKEY), c.want) << c.what;
        const std::uint64_t spent = pf::clock_now_ms() - start;
        if (c.quick) {
            EXPECT_LT(spent, 50u) << c.what;
        } else {
            EXPECT_GT(spent, 3000u) << c.what;
            EXPECT_LT(spent, 3100u) << c.what;
        }
        if (c.want) {
            EXPECT_EQ(pixel(dst.get(), 2, 2), 0x1234) << c.what;
        }
    }
    pf::SurfaceRef src = surface(2, 2, 9), dst = surface(8, 8, 0);
    dst->test_lose(2);
    const pf::Rect to{0, 0, 4, 4};
    EXPECT_EQ(surf_blt(dst.get(), &to, src.get(), nullptr, 0), 1) << "stretched blit on a destination lost twice";
    EXPECT_EQ(pixel(dst.get(), 3, 3), 9);
}

TEST_F(SurfTest, unlock_of_a_surface_lost_while_locked_ends) {
    pf::SurfaceRef s = surface(4, 4, 0);
    ASSERT_NE(surf_lock_ptr(s.get()), nullptr);
    s->test_lose(pf::DdSurface::kLostForGood);
    surf_unlock(s.get());
    EXPECT_FALSE(s->is_locked());
    EXPECT_EQ(surf_unlock(s.get()), pf::DDERR_NOTLOCKED);
}

TEST_F(SurfTest, surfaces_carry_key_zero_and_fall_back_to_system_memory) {
    pf::dd_desktop().video_memory_bytes = 0;
    pf::SurfaceRef s = surf_create_offscreen(dd.get(), 10, 10);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->caps() & pf::DDSCAPS_SYSTEMMEMORY);
    pf::ColorKey key{7, 7};
    EXPECT_EQ(s->get_color_key(pf::DDCKEY_SRCBLT, &key), pf::DD_OK);
    EXPECT_EQ(key.low, 0u);
    EXPECT_EQ(key.high, 0u);
    pf::SurfaceRef c = surf_create_cleared(dd.get(), 3, 3);
    EXPECT_EQ(pixel(c.get(), 2, 2), 0);
    EXPECT_FALSE(surf_create_sysmem(nullptr, 3, 3));
    EXPECT_FALSE(surf_create_sysmem(dd.get(), 0, 3));
}

TEST_F(SurfTest, pixel_format_probe_reads_the_surface_layout) {
    pf::SurfaceRef s = surface(2, 2, 0x1234);
    EXPECT_EQ(surf_pixel_format(s.get()), 565);
    EXPECT_EQ(pixel(s.get(), 0, 0), 0x1234) << "probe puts the pixel back";
    pf::dd_desktop().layout = pf::PixelLayout::rgb555;
    pf::DisplayRef dd555 = surf_create_dd(pf::kNoWindow);
    pf::SurfaceRef t = surf_create_sysmem(dd555.get(), 2, 2);
    EXPECT_EQ(surf_probe_pixel(t.get(), pf::rgb(255, 255, 255)), 0x7FFF);
    EXPECT_EQ(surf_pixel_format(t.get()), 555);
    fx16_init();
    EXPECT_EQ(surf_format, 565) << "the library's format stays 565";
}

TEST_F(SurfTest, driver_table_ends_with_the_emulation_layer_unless_full) {
    for (int round = 0; round < 2; ++round) {
        pf::DisplayRef last = surf_create_dd_last(pf::kNoWindow);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->device(), pf::DdDevice::emulation_only);
        ASSERT_EQ(surf_drivers.count, 2);
        EXPECT_EQ(surf_drivers.records[0].device, pf::DdDevice::default_device);
        EXPECT_STREQ(surf_drivers.records[1].description.data(), "Hardware Emulation Layer");
        EXPECT_STREQ(surf_drivers.records[1].name.data(), "");
    }
    pf::dd_desktop().extra_devices = 20;
    surf_enum_drivers();
    EXPECT_EQ(surf_drivers.count, kDriverTableSize);
    EXPECT_EQ(surf_drivers.records[kDriverTableSize - 1].device, pf::DdDevice::by_guid);
    EXPECT_TRUE(surf_create_dd_last(pf::kNoWindow));

    std::string longname(300, 'x');
    DriverTable t;
    EXPECT_EQ(driver_table_add(t, pf::DdDevice::default_device, nullptr, longname.c_str(), nullptr), 1);
    EXPECT_EQ(std::strlen(t.records[0].description.data()), 127u);
}

}  // namespace
