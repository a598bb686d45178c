#include "platform/ddraw.h"

#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/window_target.h"
#include "tests/testkit/testkit.h"

namespace {

using pf::DdResult;
using pf::Rect;

class DdTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, &dd), pf::DD_OK);
        ASSERT_EQ(dd->set_cooperative_level(pf::kNoWindow, pf::DDSCL_NORMAL), pf::DD_OK);
    }

    pf::SurfaceRef make(int w, int h, std::uint32_t memory = pf::DDSCAPS_SYSTEMMEMORY) {
        pf::SurfaceDesc desc;
        desc.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT;
        desc.caps = pf::DDSCAPS_OFFSCREENPLAIN | memory;
        desc.width = w;
        desc.height = h;
        pf::SurfaceRef s;
        EXPECT_EQ(dd->create_surface(desc, &s), pf::DD_OK);
        return s;
    }

    // Rows of pixels, top to bottom, read through a lock (so the pitch is honoured).
    static std::vector<std::vector<std::uint16_t>> rows(pf::DdSurface& s) {
        pf::LockedRect lr;
        EXPECT_EQ(s.lock(nullptr, pf::DDLOCK_WAIT, &lr), pf::DD_OK);
        std::vector<std::vector<std::uint16_t>> out;
        for (int y = 0; y < lr.height; ++y) {
            auto* row = reinterpret_cast<std::uint16_t*>(reinterpret_cast<char*>(lr.pixels) + y * lr.pitch);
            out.emplace_back(row, row + lr.width);
        }
        EXPECT_EQ(s.unlock(), pf::DD_OK);
        return out;
    }

    // Writes pixel value (y * 16 + x + 1) everywhere, or the given rows.
    static void paint(pf::DdSurface& s, const std::vector<std::vector<std::uint16_t>>& px = {}) {
        pf::LockedRect lr;
        ASSERT_EQ(s.lock(nullptr, pf::DDLOCK_WAIT, &lr), pf::DD_OK);
        for (int y = 0; y < lr.height; ++y) {
            auto* row = reinterpret_cast<std::uint16_t*>(reinterpret_cast<char*>(lr.pixels) + y * lr.pitch);
            for (int x = 0; x < lr.width; ++x)
                row[x] = px.empty() ? static_cast<std::uint16_t>(y * 16 + x + 1) : px[y][x];
        }
        ASSERT_EQ(s.unlock(), pf::DD_OK);
    }

    pf::DisplayRef dd;
};

using Rows = std::vector<std::vector<std::uint16_t>>;

TEST_F(DdTest, lock_pitch_on_odd_width_is_wider_than_the_row_and_stays_put) {
    pf::dd_desktop().row_padding_bytes = 6;
    auto s = make(11, 3);
    pf::LockedRect first, second;
    ASSERT_EQ(s->lock(nullptr, pf::DDLOCK_WAIT, &first), pf::DD_OK);
    EXPECT_EQ(first.pitch, 24 + 6);
    EXPECT_GT(first.pitch, 11 * 2);
    EXPECT_EQ(s->unlock(), pf::DD_OK);
    ASSERT_EQ(s->lock(nullptr, pf::DDLOCK_WAIT, &second), pf::DD_OK);
    EXPECT_EQ(first.pixels, second.pixels);
    EXPECT_EQ(s->unlock(), pf::DD_OK);
    paint(*s);
    auto px = rows(*s);
    EXPECT_EQ(px[2][10], 2 * 16 + 10 + 1);
    EXPECT_EQ(s->pitch(), 30);
}

TEST_F(DdTest, a_new_surface_starts_with_every_pixel_0_even_in_memory_used_before) {
    for (std::uint32_t memory : {pf::DDSCAPS_SYSTEMMEMORY, pf::DDSCAPS_VIDEOMEMORY}) {
        for (int round = 0; round < 3; ++round) {
            auto used = make(33, 17, memory);
            ASSERT_TRUE(used);
            paint(*used, Rows(17, std::vector<std::uint16_t>(33, 0xFFFF)));
            used.reset();
            auto fresh = make(33, 17, memory);
            ASSERT_TRUE(fresh);
            EXPECT_EQ(rows(*fresh), Rows(17, std::vector<std::uint16_t>(33, 0))) << memory << " " << round;
        }
    }
}

// Surfaces made together share one block of pixels: each is cleared, sized, keyed and
// painted on its own, and the ones kept stay whole when the others go.
TEST_F(DdTest, surfaces_made_together_each_keep_their_own_pixels_until_the_last_goes) {
    pf::dd_desktop().row_padding_bytes = 6;
    std::array<pf::SurfaceDesc, 3> descs{};
    const int sizes[3][2] = {{5, 4}, {16, 16}, {3, 1}};
    for (int i = 0; i < 3; ++i) {
        descs[i].flags = pf::DDSD_WIDTH | pf::DDSD_HEIGHT | (i == 1 ? pf::DDSD_CKSRCBLT : 0u);
        descs[i].width = sizes[i][0];
        descs[i].height = sizes[i][1];
        descs[i].src_key = pf::ColorKey{7, 7};
    }
    std::array<pf::SurfaceRef, 3> made{};
    ASSERT_EQ(dd->create_surfaces(descs.data(), 3, made.data()), pf::DD_OK);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(made[i]);
        EXPECT_EQ(made[i]->width(), sizes[i][0]);
        EXPECT_EQ(made[i]->height(), sizes[i][1]);
        EXPECT_EQ(rows(*made[i]), Rows(sizes[i][1], std::vector<std::uint16_t>(sizes[i][0], 0))) << i;
        pf::ColorKey key;
        EXPECT_EQ(made[i]->get_color_key(pf::DDCKEY_SRCBLT, &key), i == 1 ? pf::DD_OK : pf::DDERR_NOCOLORKEY);
    }
    for (auto& s : made) paint(*s);
    const Rows middle = rows(*made[1]);
    made[0].reset();
    made[2].reset();
    EXPECT_EQ(rows(*made[1]), middle);
    paint(*made[1], Rows(16, std::vector<std::uint16_t>(16, 9)));
    EXPECT_EQ(rows(*made[1]), Rows(16, std::vector<std::uint16_t>(16, 9)));

    descs[2].flags |= pf::DDSD_CAPS;
    descs[2].caps = pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_VIDEOMEMORY;
    std::array<pf::SurfaceRef, 3> none{};
    EXPECT_EQ(dd->create_surfaces(descs.data(), 3, none.data()), pf::DDERR_INVALIDPARAMS);
    descs[2].caps = pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_SYSTEMMEMORY;
    descs[0].width = 0;
    EXPECT_EQ(dd->create_surfaces(descs.data(), 3, none.data()), pf::DDERR_INVALIDPARAMS);
    for (const auto& s : none) EXPECT_FALSE(s);
}

// Surfaces whose pixels their maker writes are not cleared first; only the row padding
// is, so nothing but the written pixels is ever in them.
TEST_F(DdTest, surfaces_made_for_their_makers_pixels_have_cleared_row_padding) {
    pf::dd_desktop().row_padding_bytes = 6;
    std::array<pf::SurfaceDesc, 2> descs{};
    const int sizes[2][2] = {{5, 4}, {16, 3}};
    for (int i = 0; i < 2; ++i) {
        descs[i].flags = pf::DDSD_WIDTH | pf::DDSD_HEIGHT;
        descs[i].width = sizes[i][0];
        descs[i].height = sizes[i][1];
    }
    std::array<pf::SurfaceRef, 2> made{};
    ASSERT_EQ(dd->create_surfaces(descs.data(), 2, made.data(), pf::DdDisplay::NewPixels::left_for_caller), pf::DD_OK);
    for (int i = 0; i < 2; ++i) {
        const Rows want(sizes[i][1], std::vector<std::uint16_t>(sizes[i][0], static_cast<std::uint16_t>(0x0101 * (i + 3))));
        paint(*made[i], want);
        EXPECT_EQ(rows(*made[i]), want) << i;
        pf::LockedRect lr;
        ASSERT_EQ(made[i]->lock(nullptr, pf::DDLOCK_WAIT, &lr), pf::DD_OK);
        ASSERT_GT(lr.pitch, lr.width * 2);
        for (int y = 0; y < lr.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint8_t*>(lr.pixels) + y * lr.pitch;
            for (int b = lr.width * 2; b < lr.pitch; ++b) EXPECT_EQ(row[b], 0) << i << " " << b << "," << y;
        }
        EXPECT_EQ(made[i]->unlock(), pf::DD_OK);
    }
}

// Full rows of an unpadded surface from unpadded pixels go in one copy (the whole surface
// or some of its rows); the same rows from a wider source, or into a padded surface, row
// by row: the pixels are the same.
TEST_F(DdTest, write_pixels_of_whole_rows_land_where_row_by_row_puts_them) {
    const std::uint16_t src[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    for (int top : {1, 0})
        for (int padding : {0, 6})
            for (int src_pitch : {8, 12}) {
                pf::dd_desktop().row_padding_bytes = padding;
                auto s = make(4, 3);
                ASSERT_EQ(s->write_pixels(pf::Rect{0, top, 4, 3}, src, src_pitch), pf::DD_OK);
                const int step = src_pitch / 2;
                Rows want(3, std::vector<std::uint16_t>(4, 0));
                for (int y = top; y < 3; ++y)
                    for (int x = 0; x < 4; ++x) want[y][x] = src[(y - top) * step + x];
                EXPECT_EQ(rows(*s), want) << top << " " << padding << " " << src_pitch;
            }
}

TEST_F(DdTest, write_pixels_fills_its_rectangle_or_changes_nothing) {
    pf::dd_desktop().row_padding_bytes = 6;
    auto s = make(5, 4);
    const std::uint16_t src[] = {1, 2, 3, 99, 4, 5, 6, 99};  // two rows of three, pitch 4 pixels
    ASSERT_EQ(s->write_pixels(pf::Rect{1, 2, 4, 4}, src, 8), pf::DD_OK);
    Rows want(4, std::vector<std::uint16_t>(5, 0));
    want[2] = {0, 1, 2, 3, 0};
    want[3] = {0, 4, 5, 6, 0};
    EXPECT_EQ(rows(*s), want);
    pf::LockedRect lr;
    ASSERT_EQ(s->lock(nullptr, pf::DDLOCK_WAIT, &lr), pf::DD_OK);
    EXPECT_EQ(s->write_pixels(pf::Rect{0, 0, 1, 1}, src, 8), pf::DDERR_SURFACEBUSY);
    ASSERT_EQ(s->unlock(), pf::DD_OK);
    EXPECT_EQ(s->write_pixels(pf::Rect{3, 0, 6, 2}, src, 8), pf::DDERR_INVALIDRECT);
    EXPECT_EQ(s->write_pixels(pf::Rect{0, 0, 1, 1}, nullptr, 8), pf::DDERR_INVALIDPARAMS);
    s->test_inject(pf::DDERR_OUTOFMEMORY, 1);
    EXPECT_EQ(s->write_pixels(pf::Rect{0, 0, 1, 1}, src, 8), pf::DDERR_UNSUPPORTED);
    EXPECT_EQ(s->lock(nullptr, pf::DDLOCK_WAIT, &lr), pf::DDERR_OUTOFMEMORY);  // the fault still waits
    s->test_lose();
    EXPECT_EQ(s->write_pixels(pf::Rect{0, 0, 1, 1}, src, 8), pf::DDERR_SURFACELOST);
    ASSERT_EQ(s->restore(), pf::DD_OK);
    EXPECT_EQ(rows(*s), want);
    pf::SurfaceRef primary;
    pf::SurfaceDesc desc;
    desc.flags = pf::DDSD_CAPS;
    desc.caps = pf::DDSCAPS_PRIMARYSURFACE;
    ASSERT_EQ(dd->create_surface(desc, &primary), pf::DD_OK);
    EXPECT_EQ(primary->write_pixels(pf::Rect{0, 0, 1, 1}, src, 8), pf::DDERR_UNSUPPORTED);
}

TEST_F(DdTest, lock_state_gives_distinct_results) {
    auto s = make(4, 4);
    pf::LockedRect lr;
    EXPECT_EQ(s->unlock(), pf::DDERR_NOTLOCKED);
    ASSERT_EQ(s->lock(nullptr, pf::DDLOCK_WAIT, &lr), pf::DD_OK);
    EXPECT_TRUE(s->is_locked());
    EXPECT_EQ(s->lock(nullptr, pf::DDLOCK_WAIT, &lr), pf::DDERR_SURFACEBUSY);
    auto other = make(4, 4);
    EXPECT_EQ(other->blt(nullptr, s.get(), nullptr, pf::DDBLT_WAIT, nullptr), pf::DDERR_SURFACEBUSY);
    EXPECT_EQ(s->unlock(), pf::DD_OK);
    EXPECT_EQ(s->unlock(), pf::DDERR_NOTLOCKED);
    const Rect outside{2, 2, 5, 3};
    EXPECT_EQ(s->lock(&outside, pf::DDLOCK_WAIT, &lr), pf::DDERR_INVALIDRECT);
}

TEST_F(DdTest, unkeyed_and_keyed_blits_copy_real_pixels) {
    auto src = make(3, 2);
    paint(*src, {{5, 0, 7}, {0, 9, 0}});
    const pf::ColorKey key{0, 0};
    ASSERT_EQ(src->set_color_key(pf::DDCKEY_SRCBLT, &key), pf::DD_OK);
    struct Case {
        std::uint32_t fast_flags;
        Rows want;
    };
    const Case cases[] = {
        {pf::DDBLTFAST_WAIT, {{1, 1, 1, 1}, {1, 5, 0, 7}, {1, 0, 9, 0}}},
        {pf::DDBLTFAST_WAIT | pf::DDBLTFAST_SRCCOLORKEY, {{1, 1, 1, 1}, {1, 5, 1, 7}, {1, 1, 9, 1}}},
    };
    for (const auto& c : cases) {
        auto dst = make(4, 3);
        paint(*dst, {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
        ASSERT_EQ(dst->blt_fast(1, 1, src.get(), nullptr, c.fast_flags), pf::DD_OK);
        EXPECT_EQ(rows(*dst), c.want);
        // The same through blt with a key range.
        paint(*dst, {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
        const Rect to{1, 1, 4, 3};
        const std::uint32_t flags = (c.fast_flags & pf::DDBLTFAST_SRCCOLORKEY) ? pf::DDBLT_KEYSRC : 0;
        ASSERT_EQ(dst->blt(&to, src.get(), nullptr, flags | pf::DDBLT_WAIT, nullptr), pf::DD_OK);
        EXPECT_EQ(rows(*dst), c.want);
    }
}

TEST_F(DdTest, key_range_covers_low_to_high_inclusive_in_long_rows) {
    // Wider than the eight-pixel steps of the keyed loop, with a tail.
    const int w = 21;
    auto src = make(w, 1);
    auto dst = make(w, 1);
    Rows s(1), d(1), want(1);
    for (int x = 0; x < w; ++x) {
        s[0].push_back(static_cast<std::uint16_t>(x * 3000));  // wraps nothing: max 60000
        d[0].push_back(7);
        const bool keyed = x * 3000 >= 9000 && x * 3000 <= 30000;
        want[0].push_back(keyed ? 7 : static_cast<std::uint16_t>(x * 3000));
    }
    paint(*src, s);
    paint(*dst, d);
    const pf::ColorKey key{9000, 30000};
    src->set_color_key(pf::DDCKEY_SRCBLT, &key);
    ASSERT_EQ(dst->blt_fast(0, 0, src.get(), nullptr, pf::DDBLTFAST_SRCCOLORKEY | pf::DDBLTFAST_WAIT), pf::DD_OK);
    EXPECT_EQ(rows(*dst), want);
}

TEST_F(DdTest, stretch_and_mirror_blits) {
    auto src = make(2, 2);
    paint(*src, {{1, 2}, {3, 4}});
    struct Case {
        std::uint32_t ddfx;
        Rect to;
        Rows want;
    };
    const Case cases[] = {
        {0, {0, 0, 4, 2}, {{1, 1, 2, 2}, {3, 3, 4, 4}, {0, 0, 0, 0}}},
        {0, {0, 0, 4, 3}, {{1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}}},
        {pf::DDBLTFX_MIRRORLEFTRIGHT, {0, 0, 2, 2}, {{2, 1, 0, 0}, {4, 3, 0, 0}, {0, 0, 0, 0}}},
        {pf::DDBLTFX_MIRRORUPDOWN, {0, 0, 2, 2}, {{3, 4, 0, 0}, {1, 2, 0, 0}, {0, 0, 0, 0}}},
        {pf::DDBLTFX_MIRRORLEFTRIGHT | pf::DDBLTFX_MIRRORUPDOWN, {2, 1, 4, 3}, {{0, 0, 0, 0}, {0, 0, 4, 3}, {0, 0, 2, 1}}},
    };
    for (const auto& c : cases) {
        auto dst = make(4, 3);
        pf::DdBltFx fx;
        fx.ddfx = c.ddfx;
        ASSERT_EQ(dst->blt(&c.to, src.get(), nullptr, pf::DDBLT_DDFX | pf::DDBLT_WAIT, &fx), pf::DD_OK);
        EXPECT_EQ(rows(*dst), c.want) << "ddfx " << c.ddfx;
    }
}

TEST_F(DdTest, colour_fill_fills_only_its_rectangle) {
    auto dst = make(3, 2);
    pf::DdBltFx fx;
    fx.fill_color = 0xF800;
    const Rect r{1, 0, 3, 1};
    ASSERT_EQ(dst->blt(&r, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx), pf::DD_OK);
    EXPECT_EQ(rows(*dst), (Rows{{0, 0xF800, 0xF800}, {0, 0, 0}}));
}

TEST_F(DdTest, rectangle_outside_a_surface_is_invalidrect_and_writes_nothing) {
    auto src = make(4, 4);
    auto dst = make(4, 4);
    paint(*src);
    const Rect bad[] = {{-1, 0, 2, 2}, {3, 3, 5, 4}, {2, 2, 2, 3}, {3, 1, 1, 2}};
    for (const Rect& r : bad) {
        EXPECT_EQ(dst->blt(&r, src.get(), nullptr, pf::DDBLT_WAIT, nullptr), pf::DDERR_INVALIDRECT);
        EXPECT_EQ(dst->blt(nullptr, src.get(), &r, pf::DDBLT_WAIT, nullptr), pf::DDERR_INVALIDRECT);
    }
    EXPECT_EQ(dst->blt_fast(2, 2, src.get(), nullptr, pf::DDBLTFAST_WAIT), pf::DDERR_INVALIDRECT);
    EXPECT_EQ(dst->blt_fast(INT32_MAX - 1, 0, src.get(), nullptr, pf::DDBLTFAST_WAIT), pf::DDERR_INVALIDRECT);
    // A clipper clips what reaches past the edges, but a rectangle of absurd size is refused.
    pf::ClipperRef clip;
    dd->create_clipper(&clip);
    dst->set_clipper(clip);
    const Rect huge{INT32_MIN + 1, 0, INT32_MAX, 3};
    EXPECT_EQ(dst->blt(&huge, src.get(), nullptr, pf::DDBLT_WAIT, nullptr), pf::DDERR_INVALIDRECT);
    dst->set_clipper(nullptr);
    EXPECT_EQ(dst->blt_fast(-1, 0, src.get(), nullptr, pf::DDBLTFAST_WAIT), pf::DDERR_INVALIDRECT);
    for (const auto& row : rows(*dst))
        for (auto v : row) EXPECT_EQ(v, 0);
}

TEST_F(DdTest, surface_lost_twice_then_restored) {
    auto src = make(2, 1);
    auto dst = make(2, 1);
    paint(*src, {{4, 5}});
    dst->test_lose(2);
    int restores = 0;
    DdResult r;
    while ((r = dst->blt(nullptr, src.get(), nullptr, pf::DDBLT_WAIT, nullptr)) == pf::DDERR_SURFACELOST) {
        ASSERT_LT(restores, 5);
        EXPECT_EQ(dst->is_lost(), pf::DDERR_SURFACELOST);
        EXPECT_EQ(dst->restore(), pf::DD_OK);
        ++restores;
    }
    EXPECT_EQ(r, pf::DD_OK);
    EXPECT_EQ(restores, 2);
    EXPECT_EQ(dst->is_lost(), pf::DD_OK);
    EXPECT_EQ(rows(*dst), (Rows{{4, 5}}));
}

TEST_F(DdTest, lock_of_a_surface_that_stays_lost_fails_every_time) {
    auto s = make(2, 2);
    s->test_lose(pf::DdSurface::kLostForGood);
    pf::LockedRect lr;
    // A caller's bounded retry: each attempt restores and waits a little on the clock.
    const std::uint64_t start = pf::clock_now_ms();
    int attempts = 0;
    while (pf::clock_now_ms() - start <= 3000) {
        EXPECT_EQ(s->lock(nullptr, pf::DDLOCK_WAIT, &lr), pf::DDERR_SURFACELOST);
        EXPECT_EQ(s->restore(), pf::DDERR_SURFACELOST);
        pf::sleep_ms(10);
        ++attempts;
    }
    EXPECT_GT(attempts, 100);
    EXPECT_FALSE(s->is_locked());
}

TEST_F(DdTest, injected_results_reach_the_caller_then_clear) {
    auto src = make(2, 2);
    auto dst = make(2, 2);
    src->test_inject(pf::DDERR_WASSTILLDRAWING, 1);
    dst->test_inject(pf::DDERR_SURFACEBUSY, 2);
    EXPECT_EQ(dst->blt(nullptr, src.get(), nullptr, pf::DDBLT_WAIT, nullptr), pf::DDERR_SURFACEBUSY);
    EXPECT_EQ(dst->blt(nullptr, src.get(), nullptr, pf::DDBLT_WAIT, nullptr), pf::DDERR_SURFACEBUSY);
    EXPECT_EQ(dst->blt(nullptr, src.get(), nullptr, pf::DDBLT_WAIT, nullptr), pf::DDERR_WASSTILLDRAWING);
    EXPECT_EQ(dst->blt(nullptr, src.get(), nullptr, pf::DDBLT_WAIT, nullptr), pf::DD_OK);
}

TEST_F(DdTest, video_memory_can_fail_so_callers_fall_back) {
    pf::dd_desktop().video_memory_bytes = 1000;
    pf::SurfaceDesc desc;
    desc.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT;
    desc.caps = pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_VIDEOMEMORY;
    desc.width = 100;
    desc.height = 100;
    pf::SurfaceRef s;
    EXPECT_EQ(dd->create_surface(desc, &s), pf::DDERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(s, nullptr);
    auto sys = make(100, 100);
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(sys->caps(), pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_SYSTEMMEMORY);
    desc.width = 10;
    desc.height = 10;
    ASSERT_EQ(dd->create_surface(desc, &s), pf::DD_OK);
    EXPECT_EQ(s->caps(), pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_VIDEOMEMORY);
}

TEST_F(DdTest, shared_surface_lives_until_its_last_holder_releases_it) {
    auto a = make(2, 2);
    paint(*a, {{1, 2}, {3, 4}});
    pf::SurfaceRef b = a;  // a second owner (a shared picture)
    pf::dd_release(a);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(rows(*b), (Rows{{1, 2}, {3, 4}}));
    pf::dd_release(b);
    pf::dd_release(b);  // releasing an empty holder is harmless
}

TEST_F(DdTest, enumeration_reports_default_device_first_and_creation_on_emulation_works) {
    pf::dd_desktop().extra_devices = 2;
    std::vector<bool> has_guid;
    pf::DdGuid second{};
    pf::dd_enumerate([&](const pf::DdGuid* g, const char*, const char*) {
        has_guid.push_back(g != nullptr);
        if (g) second = *g;
        return true;
    });
    EXPECT_EQ(has_guid, (std::vector<bool>{false, true, true}));
    pf::DisplayRef by_guid, emu;
    EXPECT_EQ(pf::dd_create(pf::DdDevice::by_guid, &second, &by_guid), pf::DD_OK);
    EXPECT_EQ(pf::dd_create(pf::DdDevice::emulation_only, nullptr, &emu), pf::DD_OK);
    EXPECT_EQ(emu->device(), pf::DdDevice::emulation_only);
    pf::DdGuid unknown{};
    unknown.bytes[3] = 9;
    EXPECT_EQ(pf::dd_create(pf::DdDevice::by_guid, &unknown, &by_guid), pf::DDERR_INVALIDPARAMS);
}

TEST_F(DdTest, exclusive_mode_primary_is_the_640_by_480_screen_and_its_frame_is_kept) {
    auto editor_sys = make(8, 8);
    auto editor_video = make(8, 8, pf::DDSCAPS_VIDEOMEMORY);
    pf::DisplayRef game;
    ASSERT_EQ(pf::dd_create(pf::DdDevice::emulation_only, nullptr, &game), pf::DD_OK);
    EXPECT_EQ(game->set_display_mode(640, 480, 16), pf::DDERR_NOEXCLUSIVEMODE);
    ASSERT_EQ(game->set_cooperative_level(7, pf::DDSCL_EXCLUSIVE | pf::DDSCL_FULLSCREEN), pf::DD_OK);
    EXPECT_EQ(dd->set_cooperative_level(8, pf::DDSCL_EXCLUSIVE | pf::DDSCL_FULLSCREEN),
              pf::DDERR_EXCLUSIVEMODEALREADYSET);
    EXPECT_EQ(game->set_display_mode(640, 400, 16), pf::DDERR_INVALIDMODE);
    ASSERT_EQ(game->set_display_mode(640, 480, 16), pf::DD_OK);
    EXPECT_EQ(game->display_mode(), (pf::DisplayMode{640, 480, 16}));
    // The mode change took video memory from the other display's surfaces.
    EXPECT_EQ(editor_video->is_lost(), pf::DDERR_SURFACELOST);
    EXPECT_EQ(editor_sys->is_lost(), pf::DD_OK);
    EXPECT_EQ(editor_video->restore(), pf::DD_OK);
    pf::SurfaceDesc desc;
    desc.flags = pf::DDSD_CAPS;
    desc.caps = pf::DDSCAPS_PRIMARYSURFACE;
    pf::SurfaceRef primary;
    ASSERT_EQ(game->create_surface(desc, &primary), pf::DD_OK);
    EXPECT_EQ(primary->width(), 640);
    EXPECT_EQ(primary->height(), 480);
    pf::SurfaceDesc back_desc;
    back_desc.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT;
    back_desc.caps = pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_SYSTEMMEMORY;
    back_desc.width = 640;
    back_desc.height = 480;
    pf::SurfaceRef back;
    ASSERT_EQ(game->create_surface(back_desc, &back), pf::DD_OK);
    pf::DdBltFx fx;
    fx.fill_color = 0x07E0;
    ASSERT_EQ(back->blt(nullptr, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx), pf::DD_OK);
    const std::uint64_t before = pf::clock_now_ms();
    ASSERT_EQ(game->wait_for_vertical_blank(pf::DDWAITVB_BLOCKBEGIN), pf::DD_OK);
    EXPECT_GE(pf::clock_now_ms() - before, 1u);
    EXPECT_LE(pf::clock_now_ms() - before, 16u);
    ASSERT_EQ(primary->blt(nullptr, back.get(), nullptr, pf::DDBLT_WAIT, nullptr), pf::DD_OK);
    EXPECT_TRUE(pf::dd_exclusive_active());
    auto frame = pf::dd_exclusive_frame();
    EXPECT_EQ(frame.serial, pf::dd_exclusive_serial());
    ASSERT_EQ(frame.pixels.size(), 640u * 480u);
    EXPECT_GT(frame.serial, 0u);
    EXPECT_EQ(frame.pixels[479 * 640 + 639], 0x07E0);
    pf::dd_release(primary);
    pf::dd_release(back);
    pf::dd_release(game);
    EXPECT_EQ(pf::dd_exclusive_frame().serial, 0u);
    EXPECT_FALSE(pf::dd_exclusive_active());
    EXPECT_EQ(pf::dd_last_presented_frame().pixels[0], 0x07E0);
    EXPECT_EQ(editor_video->is_lost(), pf::DDERR_SURFACELOST);  // and again when the mode went back
    // The mode went back with the display: another display may go exclusive now.
    EXPECT_EQ(dd->set_cooperative_level(8, pf::DDSCL_EXCLUSIVE | pf::DDSCL_FULLSCREEN), pf::DD_OK);
}

// A fake window model: two windows with client stores on a 40 x 30 screen.
struct FakeWindows {
    static inline std::vector<std::uint16_t> store1 = std::vector<std::uint16_t>(10 * 5, 0);
    static inline std::vector<std::uint16_t> store2 = std::vector<std::uint16_t>(10 * 5, 0);
    static bool client_store(pf::Hwnd w, pf::ClientStore* out) {
        if (w == 1) *out = {store1.data(), 10, {5, 5, 15, 10}};
        else if (w == 2) *out = {store2.data(), 10, {10, 7, 20, 12}};  // overlaps window 1, on top
        else return false;
        return true;
    }
    static pf::Hwnd window_at(pf::Point p) {
        if (pf::Rect{10, 7, 20, 12}.contains(p)) return 2;
        if (pf::Rect{5, 5, 15, 10}.contains(p)) return 1;
        return pf::kNoWindow;
    }
};

TEST_F(DdTest, windowed_primary_with_clipper_writes_only_into_its_window_client_area) {
    pf::window_target_hooks() = {&FakeWindows::client_store, &FakeWindows::window_at};
    pf::SurfaceDesc desc;
    desc.flags = pf::DDSD_CAPS;
    desc.caps = pf::DDSCAPS_PRIMARYSURFACE;
    pf::SurfaceRef primary;
    ASSERT_EQ(dd->create_surface(desc, &primary), pf::DD_OK);
    EXPECT_EQ(primary->width(), 1024);
    pf::ClipperRef clip;
    ASSERT_EQ(dd->create_clipper(&clip), pf::DD_OK);
    clip->set_hwnd(1);
    primary->set_clipper(clip);
    auto src = make(20, 20);
    pf::DdBltFx fx;
    fx.fill_color = 0x1234;
    ASSERT_EQ(src->blt(nullptr, nullptr, nullptr, pf::DDBLT_COLORFILL, &fx), pf::DD_OK);
    // Reaches past the client area on every side: clipped, not refused.
    const Rect to{0, 0, 20, 20};
    ASSERT_EQ(primary->blt(&to, src.get(), nullptr, pf::DDBLT_WAIT, nullptr), pf::DD_OK);
    for (auto v : FakeWindows::store1) EXPECT_EQ(v, 0x1234);
    for (auto v : FakeWindows::store2) EXPECT_EQ(v, 0);
    // Without the clipper the screen pixel read is the topmost window's.
    FakeWindows::store2[0] = 0x5555;
    primary->set_clipper(nullptr);
    auto probe = make(1, 1);
    const Rect at{10, 7, 11, 8};
    ASSERT_EQ(probe->blt(nullptr, primary.get(), &at, pf::DDBLT_WAIT, nullptr), pf::DD_OK);
    EXPECT_EQ(rows(*probe), (Rows{{0x5555}}));
    // A lock of the windowed primary hands out screen pixels and writes them back.
    primary->set_clipper(clip);
    pf::LockedRect lr;
    const Rect area{4, 5, 8, 6};
    ASSERT_EQ(primary->lock(&area, pf::DDLOCK_WAIT, &lr), pf::DD_OK);
    EXPECT_EQ(lr.pixels[0], 0);       // (4, 5) lies outside window 1's client area
    EXPECT_EQ(lr.pixels[1], 0x1234);  // (5, 5) is its first pixel
    lr.pixels[0] = lr.pixels[1] = lr.pixels[3] = 0x0F0F;
    ASSERT_EQ(primary->unlock(), pf::DD_OK);
    EXPECT_EQ(FakeWindows::store1[0], 0x0F0F);
    EXPECT_EQ(FakeWindows::store1[1], 0x1234);
    EXPECT_EQ(FakeWindows::store1[2], 0x0F0F);
    pf::window_target_hooks() = {};
}

TEST_F(DdTest, lock_held_by_another_thread_is_waited_for_with_the_wait_flag) {
    auto s = make(4, 4);
    pf::LockedRect lr;
    ASSERT_EQ(s->lock(nullptr, pf::DDLOCK_WAIT, &lr), pf::DD_OK);
    std::thread other([&] {
        pf::DdBltFx fx;
        fx.fill_color = 3;
        EXPECT_EQ(s->blt(nullptr, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx), pf::DD_OK);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    lr.pixels[0] = 9;
    ASSERT_EQ(s->unlock(), pf::DD_OK);
    other.join();
    EXPECT_EQ(rows(*s)[0][0], 3);
}

}  // namespace

namespace {

// The mouse thread draws the pointer into the shown picture and copies it to the screen
// while the interface thread draws the next frame: both at once must stay consistent.
TEST_F(DdTest, blits_from_two_threads_at_once_stay_whole) {
    auto back = make(64, 64);
    auto shown = make(64, 64);
    auto pointer = make(8, 8);
    pf::DdBltFx fx;
    fx.fill_color = 0x00FF;
    ASSERT_EQ(pointer->blt(nullptr, nullptr, nullptr, pf::DDBLT_COLORFILL, &fx), pf::DD_OK);
    std::thread mouse([&] {
        for (int i = 0; i < 500; ++i) {
            const int x = i % 56;
            EXPECT_EQ(shown->blt_fast(x, x, pointer.get(), nullptr, pf::DDBLTFAST_WAIT), pf::DD_OK);
            pf::LockedRect lr;
            if (shown->lock(nullptr, pf::DDLOCK_WAIT, &lr) == pf::DD_OK) {
                EXPECT_EQ(lr.pixels[x * (lr.pitch / 2) + x], 0x00FF);
                shown->unlock();
            }
        }
    });
    for (int i = 0; i < 500; ++i) {
        fx.fill_color = static_cast<std::uint32_t>(i);
        EXPECT_EQ(back->blt(nullptr, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx), pf::DD_OK);
        EXPECT_EQ(back->blt_fast(0, 0, shown.get(), nullptr, pf::DDBLTFAST_WAIT), pf::DD_OK);
    }
    mouse.join();
}

}  // namespace

namespace {

TEST_F(DdTest, display_reports_the_desktop_depth_and_masks) {
    struct Case {
        int bits;
        pf::PixelLayout layout;
        pf::PixelFormat want;
    };
    const Case cases[] = {
        {16, pf::PixelLayout::rgb565, {16, 0xF800, 0x07E0, 0x001F}},
        {16, pf::PixelLayout::rgb555, {16, 0x7C00, 0x03E0, 0x001F}},
        {32, pf::PixelLayout::rgb565, {32, 0xFF0000, 0x00FF00, 0x0000FF}},
        {8, pf::PixelLayout::rgb565, {8, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        pf::dd_desktop().bits = c.bits;
        pf::dd_desktop().layout = c.layout;
        EXPECT_EQ(dd->pixel_format(), c.want) << c.bits;
        EXPECT_EQ(dd->display_mode().bits, c.bits);
        // Surfaces stay 16-bit in the desktop's layout.
        EXPECT_EQ(make(2, 2)->pixel_format(), pf::pixel_format_of(c.layout));
    }
}

}  // namespace
