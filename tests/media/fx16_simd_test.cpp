#include "media/fx16_simd.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "media/fx16.h"
#include "tests/media/buffer16.h"
#include "tests/testkit/testkit.h"

namespace {

class Fx16SimdTest : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        fx16_init();
    }
    void TearDown() override {
        fx16_simd_use(fx16_simd_best());
        testkit::HostTest::TearDown();
    }
};

// The vector paths this processor runs.
std::vector<Fx16Path> vector_paths() {
    std::vector<Fx16Path> out;
    for (Fx16Path p : {Fx16Path::sse2, Fx16Path::avx2, Fx16Path::avx512})
        if (fx16_simd_use(p) == p) out.push_back(p);
    fx16_simd_use(fx16_simd_best());
    return out;
}

const char* path_name(Fx16Path p) {
    const char* names[] = {"table", "sse2", "avx2", "avx512"};
    return names[static_cast<int>(p)];
}

constexpr std::uint16_t kKey = 0x4A69;

struct Named {
    std::string what;
    Fx16Effect fx;
};

// Every kind at every level of its range and one beyond each end, in both modes; the
// one-colour kinds also with the key 0, which shape mode skips before the key is tested.
std::vector<Named> every_effect() {
    struct KindRange {
        Fx16Kind kind;
        const char* name;
        int first, last;  // levels, or steps for alpha step and smoke
    };
    const KindRange kinds[] = {
        {Fx16Kind::dark, "dark", -1, 9},
        {Fx16Kind::bright, "bright", -1, 9},
        {Fx16Kind::dark_onecolor, "dark one colour", -1, 9},
        {Fx16Kind::bright_onecolor, "bright one colour", -1, 9},
        {Fx16Kind::alpha, "alpha", -1, 19},
        {Fx16Kind::alpha_onecolor, "alpha one colour", -1, 19},
        {Fx16Kind::cellophane, "cellophane", -1, 19},
        {Fx16Kind::cellophane_onecolor, "cellophane one colour", -1, 19},
        {Fx16Kind::alpha_step, "alpha step", 0, 2},
        {Fx16Kind::smoke, "smoke", 0, 2},
        {Fx16Kind::transparent, "transparent", -1, 9},
        {Fx16Kind::red_channel, "red channel", 0, 0},
    };
    const std::uint16_t colours[] = {0xFFFF, 0x9A5C, 0x0000};
    const int smoke[][3] = {{200, 100, 255}, {255, 255, 255}, {0, 7, 300}};
    std::vector<Named> out;
    for (const KindRange& k : kinds)
        for (int level = k.first; level <= k.last; ++level)
            for (int opaque = 0; opaque < 2; ++opaque) {
                Fx16Effect fx{k.kind, opaque, level, kKey, colours[(level + 3) % 3]};
                fx.step = level;
                fx.r = smoke[(level + 3) % 3][0];
                fx.g = smoke[(level + 3) % 3][1];
                fx.b = smoke[(level + 3) % 3][2];
                const std::string what = std::string(k.name) + " level " + std::to_string(level) +
                                         (opaque ? " rect" : " shape");
                out.push_back({what, fx});
                const bool one_colour = k.kind == Fx16Kind::dark_onecolor || k.kind == Fx16Kind::alpha_onecolor ||
                                        k.kind == Fx16Kind::bright_onecolor || k.kind == Fx16Kind::cellophane_onecolor;
                if (one_colour && level == 4) {
                    fx.key = 0;
                    out.push_back({what + " key 0", fx});
                }
            }
    return out;
}

// A picture of random colours in runs of 1 to 40 pixels that are all 0, all the key or
// random, so that vectors wholly outside the shape, wholly the key and mixed all occur.
Buffer16 random_picture(std::mt19937& rng, int w, int h, int pad) {
    Buffer16 b(w, h, 0, pad);
    std::uint32_t kind = 0, left = 0;
    for (auto& v : b.mem) {
        if (left == 0) {
            kind = rng() % 4;
            left = 1 + rng() % 40;
        }
        --left;
        v = kind == 0 ? 0 : kind == 1 ? kKey : static_cast<std::uint16_t>(rng());
    }
    return b;
}

// The destination after the effect on the given path.
std::vector<std::uint16_t> blit_on(Fx16Path path, const Buffer16& dst, Buffer16& src, int x, int y,
                                   const pf::Rect* rect, const Fx16Effect& fx) {
    Buffer16 d = dst;
    fx16_simd_use(path);
    fx16_buf_effect(d.view(), x, y, src.view(), rect, fx);
    return d.mem;
}

// Where two results first differ, for the failure message; -1 when they are equal.
long first_difference(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return -1;
}

TEST_F(Fx16SimdTest, vector_kernels_give_the_table_pixels) {
    const auto paths = vector_paths();
    if (paths.empty()) GTEST_SKIP() << "no vector kernels on this processor";
    std::mt19937 rng(20240229);
    // Pads make row starts fall at every alignment; the source is larger than the destination.
    Buffer16 src = random_picture(rng, 83, 37, 3);
    const Buffer16 dst = random_picture(rng, 71, 29, 5);
    struct Place {
        const char* what;
        int x, y;
        bool whole;
        pf::Rect rect;
    };
    const Place places[] = {
        {"whole source, cut right and bottom", 0, 0, true, {}},
        {"width 17, unaligned", 3, 1, false, {1, 2, 18, 9}},
        {"cut left and top", -5, -3, false, {2, 1, 33, 20}},
        {"cut right: width 11", 60, 20, false, {0, 0, 40, 30}},
        {"one column", 7, 5, false, {5, 3, 6, 30}},
        {"width 15", 1, 0, false, {0, 0, 15, 37}},
        {"width 65, rows 1..4", 2, 1, false, {4, 4, 69, 8}},
        {"source rect past its picture", 40, 10, false, {70, 30, 99, 50}},
    };
    for (const Named& e : every_effect())
        for (const Place& p : places) {
            const pf::Rect* rect = p.whole ? nullptr : &p.rect;
            const auto want = blit_on(Fx16Path::table, dst, src, p.x, p.y, rect, e.fx);
            for (Fx16Path path : paths) {
                const auto got = blit_on(path, dst, src, p.x, p.y, rect, e.fx);
                const long at = first_difference(want, got);
                ASSERT_EQ(at, -1) << e.what << ", " << p.what << ", " << path_name(path) << ": pixel " << at
                                  << std::hex << " want " << want[at] << " got " << got[at];
            }
        }
}

TEST_F(Fx16SimdTest, vector_kernels_give_the_table_pixels_for_every_colour) {
    // Every colour as source and as destination, each destination colour under a
    // different source colour, so every channel pair of the blends turns up.
    const auto paths = vector_paths();
    if (paths.empty()) GTEST_SKIP() << "no vector kernels on this processor";
    Buffer16 src(256, 256, 0, 0), dst(256, 256, 0, 0);
    for (std::uint32_t i = 0; i < 65536; ++i) {
        src.mem[i] = static_cast<std::uint16_t>(i);
        dst.mem[i] = static_cast<std::uint16_t>(i * 40503u + 12345u);
    }
    for (const Named& e : every_effect()) {
        if (!e.fx.opaque) continue;  // the values do not depend on the mode
        const auto want = blit_on(Fx16Path::table, dst, src, 0, 0, nullptr, e.fx);
        for (Fx16Path path : paths) {
            const auto got = blit_on(path, dst, src, 0, 0, nullptr, e.fx);
            const long at = first_difference(want, got);
            ASSERT_EQ(at, -1) << e.what << ", " << path_name(path) << ": pixel " << at << std::hex << " want "
                              << want[at] << " got " << got[at];
        }
    }
}

// The field drawing's keyed copies and slanted shadows: every width up to past two AVX2
// vectors, at every alignment, on each vector path as on the table path.
TEST_F(Fx16SimdTest, keyed_copies_and_shadows_give_the_table_pixels) {
    const auto paths = vector_paths();
    if (paths.empty()) GTEST_SKIP() << "no vector kernels on this processor";
    std::mt19937 rng(54);
    Buffer16 src = random_picture(rng, 61, 40, 3);
    const Buffer16 dst = random_picture(rng, 67, 45, 5);
    const auto keyed_on = [&](Fx16Path path, int x, int y, int w, int h) {
        Buffer16 d = dst;
        fx16_simd_use(path);
        Pixels16 dv = d.view(), sv = src.view();
        fx16_simd_keyed_copy(dv.row(y) + x, dv.pitch, sv.row(2) + 1, sv.pitch, w, h);
        return d.mem;
    };
    const auto shadow_on = [&](Fx16Path path, const pf::Rect& r, const pf::Rect* sr, Fx16Lean lean) {
        Buffer16 d = dst;
        fx16_simd_use(path);
        fx16_buf_shadow(d.view(), r, src.view(), sr, lean);
        return d.mem;
    };
    for (int w = 1; w <= 40; ++w)
        for (int x = 0; x < 9; ++x) {
            const auto want = keyed_on(Fx16Path::table, x, 1, w, 5);
            for (Fx16Path path : paths) ASSERT_EQ(keyed_on(path, x, 1, w, 5), want) << path_name(path) << " width " << w;
        }
    const pf::Rect src_rect{3, 1, 50, 38};
    for (Fx16Lean lean : {Fx16Lean::field, Fx16Lean::right, Fx16Lean::left})
        for (int w = 1; w <= 40; w += 3)
            for (const pf::Point at : {pf::Point{9, 4}, pf::Point{20, 6}, pf::Point{-5, -3}, pf::Point{50, 30}}) {
                const pf::Rect r{at.x, at.y, at.x + w, at.y + 12};
                for (const pf::Rect* sr : {static_cast<const pf::Rect*>(nullptr), &src_rect}) {
                    const auto want = shadow_on(Fx16Path::table, r, sr, lean);
                    for (Fx16Path path : paths)
                        ASSERT_EQ(shadow_on(path, r, sr, lean), want) << path_name(path) << " width " << w;
                }
            }
}

TEST_F(Fx16SimdTest, blends_give_the_table_pixels_for_every_channel_pair) {
    // The blends work on each channel's difference of source (or fixed colour) and
    // destination: every pair of channel values, under every source brightness, meets here.
    // Columns give the source's channels (the left half rising together, the right half red
    // and blue against green), rows the destination's.
    const auto paths = vector_paths();
    if (paths.empty()) GTEST_SKIP() << "no vector kernels on this processor";
    const auto pack = [](int r, int g, int b) { return static_cast<std::uint16_t>((r << 11) | (g << 5) | b); };
    Buffer16 src(128, 64, 0, 0), dst(128, 64, 0, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            const int i = x & 63;
            src.at(x, y) = x < 64 ? pack(i >> 1, i, i >> 1) : pack((63 - i) >> 1, i, (i * 5 & 63) >> 1);
            dst.at(x, y) = x < 64 ? pack(y >> 1, y, y >> 1) : pack((63 - y) >> 1, y, (y * 5 & 63) >> 1);
        }
    for (const Named& e : every_effect()) {
        const auto want = blit_on(Fx16Path::table, dst, src, 0, 0, nullptr, e.fx);
        for (Fx16Path path : paths) {
            const auto got = blit_on(path, dst, src, 0, 0, nullptr, e.fx);
            const long at = first_difference(want, got);
            ASSERT_EQ(at, -1) << e.what << ", " << path_name(path) << ": pixel " << at << std::hex << " want "
                              << want[at] << " got " << got[at];
        }
    }
}

TEST_F(Fx16SimdTest, source_in_the_destination_keeps_the_table_order) {
    // Drawing a buffer onto itself shifted by a pixel smears in the table loop's order; the
    // vector paths leave such a blit to the table loop.
    std::mt19937 rng(7);
    Buffer16 base = random_picture(rng, 40, 12, 2);
    const pf::Rect rect{0, 0, 39, 12};
    for (Fx16Kind kind : {Fx16Kind::alpha, Fx16Kind::transparent, Fx16Kind::red_channel}) {
        std::vector<std::uint16_t> want;
        for (Fx16Path path : {Fx16Path::table, Fx16Path::sse2, Fx16Path::avx2, Fx16Path::avx512}) {
            Buffer16 b = base;
            fx16_simd_use(path);
            fx16_buf_effect(b.view(), 1, 0, b.view(), &rect, Fx16Effect{kind, 1, 9});
            if (path == Fx16Path::table)
                want = b.mem;
            else
                EXPECT_EQ(first_difference(want, b.mem), -1) << path_name(path);
        }
    }
}

TEST_F(Fx16SimdTest, forcing_a_path_the_processor_lacks_gives_the_best_below) {
    EXPECT_EQ(fx16_simd_path(), fx16_simd_best());
    EXPECT_EQ(fx16_simd_use(Fx16Path::table), Fx16Path::table);
    EXPECT_EQ(fx16_simd_path(), Fx16Path::table);
    EXPECT_EQ(fx16_simd_use(Fx16Path::avx512), fx16_simd_best());
}

}  // namespace
