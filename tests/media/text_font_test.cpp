#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "media/font.h"
#include "media/surf.h"
#include "media/text.h"
#include "platform/file.h"
#include "platform/gdi.h"
#include "platform/commdlg.h"
#include "platform/headless/headless_host.h"
#include "platform/host.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

constexpr int kW = 240;
constexpr int kH = 64;
constexpr const char* kKorean = "같은 이름이 존재합니다.";

class TextFontTest : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        dd = surf_create_dd(pf::kNoWindow);
        ASSERT_TRUE(dd);
    }
    void TearDown() override {
        font_free();
        testkit::HostTest::TearDown();
    }

    pf::SurfaceRef surface(std::uint16_t fill) {
        pf::SurfaceRef s = surf_create_sysmem(dd.get(), kW, kH);
        EXPECT_TRUE(s);
        SurfLock lock(s.get());
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) lock.view().row(y)[x] = fill;
        return s;
    }
    static std::vector<std::uint16_t> pixels(pf::DdSurface* s) {
        std::vector<std::uint16_t> out;
        SurfLock lock(s);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) out.push_back(lock.view().row(y)[x]);
        return out;
    }
    // The 16-bit pixel the surface's drawing gives a colour.
    static std::uint16_t pixel_of(pf::DdSurface* s, pf::ColorRef c) {
        pf::DcRef dc;
        EXPECT_EQ(pf::dd_get_dc(*s, &dc), pf::DD_OK);
        const std::uint16_t p = dc->pixel_of(c);
        pf::dd_release_dc(*s, dc);
        return p;
    }
    static int count(const std::vector<std::uint16_t>& px, std::uint16_t v) {
        int n = 0;
        for (auto p : px) n += p == v;
        return n;
    }
    void write_font_file(const pf::LogFont& lf) {
        const auto rec = pf::logfont_to_bytes(lf);
        write_font_bytes(std::string(reinterpret_cast<const char*>(rec.data()), rec.size()));
    }
    void write_font_bytes(const std::string& bytes) {
        std::ofstream out(project() / "font.dat", std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string read_font_file() {
        std::ifstream in(project() / "font.dat", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    pf::DisplayRef dd;
};

TEST_F(TextFontTest, line_height_is_minus_one_without_a_usable_font_file_and_text_still_draws) {
    pf::LogFont lf;
    lf.height = -20;
    const auto full = pf::logfont_to_bytes(lf);
    struct Case {
        const char* what;
        bool write;
        std::string bytes;
    };
    const Case cases[] = {
        {"before any load", false, ""},
        {"no font.dat", false, ""},
        {"refuses_truncated_file", true, std::string(reinterpret_cast<const char*>(full.data()), 59)},
        {"empty file", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(project() / "font.dat");
        if (c.write) write_font_bytes(c.bytes);
        auto s = surface(0x1234);
        if (std::string(c.what) != "before any load") font_load(s.get());
        EXPECT_EQ(font_line_height(), -1);
        EXPECT_FALSE(font_current());
        EXPECT_EQ(font_free(), 0);
        text_out(s.get(), 2, 2, kKorean);
        EXPECT_GT(count(pixels(s.get()), pixel_of(s.get(), pf::rgb(0, 0, 0))), 20);
    }
}

TEST_F(TextFontTest, loaded_font_sets_the_line_height_and_draws_larger_text_until_freed) {
    auto plain = surface(0);
    text_out_trans(plain.get(), 0, 0, kKorean, pf::rgb(255, 255, 255));

    pf::LogFont lf;
    lf.height = -30;
    lf.weight = pf::FW_BOLD;
    lf.charset = pf::HANGUL_CHARSET;
    pf::logfont_set_face(&lf, "굴림");
    write_font_file(lf);
    auto measure = surface(0);
    font_load(measure.get());
    ASSERT_TRUE(font_current());
    EXPECT_GE(font_line_height(), 30);
    EXPECT_LT(font_line_height(), 60);

    auto big = surface(0);
    text_out_trans(big.get(), 0, 0, kKorean, pf::rgb(255, 255, 255));
    const std::uint16_t white = pixel_of(big.get(), pf::rgb(255, 255, 255));
    EXPECT_GT(count(pixels(big.get()), white), 2 * count(pixels(plain.get()), white));

    // Loading again forgets the old font first; freeing reports whether one was there.
    font_load(measure.get());
    EXPECT_EQ(font_free(), 1);
    EXPECT_EQ(font_free(), 0);
    EXPECT_FALSE(font_current());
}

TEST_F(TextFontTest, chosen_font_round_trips_through_font_dat_and_cancel_keeps_the_old_one) {
    testkit::answer_font("굴림", -24, pf::FW_BOLD, true);
    font_choose(pf::kNoWindow);
    const std::string first = read_font_file();
    ASSERT_EQ(first.size(), pf::kLogFontBytes);
    pf::LogFont lf;
    ASSERT_TRUE(pf::logfont_from_bytes(reinterpret_cast<const std::uint8_t*>(first.data()), first.size(), &lf));
    EXPECT_EQ(lf.height, -24);
    EXPECT_EQ(lf.weight, pf::FW_BOLD);
    EXPECT_EQ(lf.italic, 1);
    EXPECT_EQ(pf::logfont_face(lf), "굴림");

    auto s = surface(0);
    font_load(s.get());
    ASSERT_TRUE(font_current());
    EXPECT_GE(font_line_height(), 24);

    // A cancelled box and a file that cannot be written leave the first choice, and the
    // box opens again each time.
    testkit::answer_cancel(pf::BoxKind::font);
    font_choose(pf::kNoWindow);
    EXPECT_EQ(read_font_file(), first);
    {
        // A working folder outside the project cannot be written to.
        testkit::TempFolder outside;
        ASSERT_TRUE(pf::file_set_current_folder(outside.path().string()));
        testkit::answer_font("돋움", -12);
        font_choose(pf::kNoWindow);
        EXPECT_FALSE(std::filesystem::exists(outside.path() / "font.dat"));
        ASSERT_TRUE(pf::file_set_current_folder(project().string()));
    }
    EXPECT_EQ(read_font_file(), first) << "keeps_file_when_write_fails";
    testkit::answer_font("돋움", -12);
    font_choose(pf::kNoWindow);
    EXPECT_NE(read_font_file(), first);
    EXPECT_EQ(testkit::boxes().size(), 4u);
}

// A host whose boxes stay open while a person's script runs, as on a real screen.
class PersonHost : public pf::HeadlessHost {
public:
    bool is_headless() const override { return false; }
};

TEST_F(TextFontTest, font_box_is_not_opened_twice_at_a_time) {
    pf::host_install(std::make_unique<PersonHost>());
    static int opened = 0;
    opened = 0;
    pf::box_hooks().font = [](pf::Hwnd, pf::LogFont* lf, std::uint32_t flags) {
        ++opened;
        EXPECT_EQ(flags, pf::CF_SCREENFONTS | pf::CF_EFFECTS);
        EXPECT_EQ(pf::logfont_face(*lf), "") << "no initial choice";
        font_choose(pf::kNoWindow);  // the font command again while the box is open
        lf->height = -18;
        return true;
    };
    font_choose(pf::kNoWindow);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(read_font_file().size(), pf::kLogFontBytes);
    font_choose(pf::kNoWindow);
    EXPECT_EQ(opened, 2) << "open again once closed";
}

TEST_F(TextFontTest, face_name_without_terminator_is_cut_safely) {
    pf::LogFont lf;
    lf.height = -16;
    auto rec = pf::logfont_to_bytes(lf);
    for (int i = 28; i < 60; ++i) rec[i] = 'Q';
    write_font_bytes(std::string(reinterpret_cast<const char*>(rec.data()), rec.size()) + "trailing bytes");
    auto s = surface(0);
    font_load(s.get());
    ASSERT_TRUE(font_current());
    EXPECT_GT(font_line_height(), 0);
    text_out_trans(s.get(), 0, 0, kKorean, pf::rgb(255, 255, 255));
    EXPECT_GT(count(pixels(s.get()), pixel_of(s.get(), pf::rgb(255, 255, 255))), 20);
}

TEST_F(TextFontTest, opaque_operations_leave_a_box_and_transparent_ones_do_not) {
    const std::uint16_t back = 0x0841;
    struct Case {
        const char* what;
        void (*draw)(pf::DdSurface*);
        pf::ColorRef box;  // 0xFFFFFFFF: no box
        pf::ColorRef ink;
    };
    const Case cases[] = {
        {"text_out", [](pf::DdSurface* s) { text_out(s, 4, 4, kKorean); }, pf::rgb(255, 255, 255), pf::rgb(0, 0, 0)},
        {"text_out_bk", [](pf::DdSurface* s) { text_out_bk(s, 4, 4, kKorean, pf::rgb(0, 0, 255)); },
         pf::rgb(0, 0, 255), pf::rgb(0, 0, 0)},
        {"text_out_trans", [](pf::DdSurface* s) { text_out_trans(s, 4, 4, kKorean, pf::rgb(255, 0, 0)); },
         0xFFFFFFFF, pf::rgb(255, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = surface(back);
        c.draw(s.get());
        const auto px = pixels(s.get());
        const int ink = count(px, pixel_of(s.get(), c.ink));
        EXPECT_GT(ink, 20);
        if (c.box == 0xFFFFFFFF) {
            EXPECT_EQ(count(px, back) + ink, kW * kH) << "only ink is drawn";
        } else {
            const int box = count(px, pixel_of(s.get(), c.box));
            EXPECT_GT(box, 4 * ink);
            EXPECT_EQ(px[4 * kW + 3], back) << "the box starts at x";
            EXPECT_EQ(px[4 * kW + 4], pixel_of(s.get(), c.box));
        }
    }
}

TEST_F(TextFontTest, shadow_lies_one_pixel_right_and_down_under_the_text) {
    const pf::ColorRef yellow = pf::rgb(255, 255, 0);
    auto alone = surface(0);
    text_out_trans(alone.get(), 10, 10, kKorean, yellow);
    auto shadowed = surface(0);
    text_out_shadow(shadowed.get(), 10, 10, kKorean, yellow);
    const std::uint16_t ink = pixel_of(alone.get(), yellow);
    const std::uint16_t shade = pixel_of(alone.get(), kTextShadowColour);
    const auto a = pixels(alone.get());
    const auto b = pixels(shadowed.get());
    int shade_count = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const std::size_t i = y * kW + x;
            const bool inked = a[i] == ink;
            const bool inked_up_left = x > 0 && y > 0 && a[i - kW - 1] == ink;
            const std::uint16_t want = inked ? ink : inked_up_left ? shade : 0;
            ASSERT_EQ(b[i], want) << x << "," << y;
            shade_count += b[i] == shade;
        }
    }
    EXPECT_GT(shade_count, 10);
}

TEST_F(TextFontTest, draws_nothing_on_a_locked_surface_or_null_text) {
    auto s = surface(0x5555);
    const auto before = pixels(s.get());
    {
        SurfLock lock(s.get());
        ASSERT_TRUE(lock.ok());
        text_out(s.get(), 0, 0, kKorean);
        text_out_shadow(s.get(), 0, 0, kKorean, pf::rgb(255, 255, 255));
    }
    text_out(s.get(), 0, 0, nullptr);
    text_out(nullptr, 0, 0, kKorean);
    EXPECT_EQ(pixels(s.get()), before);
}

}  // namespace
