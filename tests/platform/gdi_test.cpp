#include "platform/gdi.h"

#include <cstring>
#include <vector>

#include "tests/testkit/testkit.h"

namespace {

using pf::Rect;

class GdiTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, &dd), pf::DD_OK);
        ASSERT_EQ(dd->set_cooperative_level(pf::kNoWindow, pf::DDSCL_NORMAL), pf::DD_OK);
    }

    pf::SurfaceRef make(int w, int h, std::uint16_t fill = 0) {
        pf::SurfaceDesc desc;
        desc.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT;
        desc.caps = pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_SYSTEMMEMORY;
        desc.width = w;
        desc.height = h;
        pf::SurfaceRef s;
        EXPECT_EQ(dd->create_surface(desc, &s), pf::DD_OK);
        pf::DdBltFx fx;
        fx.fill_color = fill;
        EXPECT_EQ(s->blt(nullptr, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx), pf::DD_OK);
        return s;
    }

    static std::uint16_t at(pf::DdSurface& s, int x, int y) {
        pf::LockedRect lr;
        EXPECT_EQ(s.lock(nullptr, pf::DDLOCK_WAIT, &lr), pf::DD_OK);
        const std::uint16_t v =
            *reinterpret_cast<std::uint16_t*>(reinterpret_cast<char*>(lr.pixels) + y * lr.pitch + x * 2);
        s.unlock();
        return v;
    }

    static pf::LogFont font(int height, const char* face) {
        pf::LogFont lf;
        lf.height = height;
        lf.weight = pf::FW_NORMAL;
        lf.charset = pf::HANGUL_CHARSET;
        pf::logfont_set_face(&lf, face);
        return lf;
    }

    pf::DisplayRef dd;
};

TEST_F(GdiTest, korean_text_lands_where_its_extent_says_transparent_and_opaque) {
    const char* text = "같은 이름이 존재합니다.";
    const std::uint16_t back = 0x1111;
    for (int mode : {pf::TRANSPARENT, pf::OPAQUE}) {
        auto s = make(320, 40, back);
        pf::DcRef dc;
        ASSERT_EQ(pf::dd_get_dc(*s, &dc), pf::DD_OK);
        dc->select_font(pf::gdi_create_font(font(-16, "굴림")));
        dc->set_bk_mode(mode);
        dc->set_text_color(pf::rgb(255, 255, 255));
        dc->set_bk_color(pf::rgb(0, 0, 255));
        pf::Size ext;
        ASSERT_TRUE(dc->get_text_extent(text, -1, &ext));
        ASSERT_TRUE(dc->text_out(10, 5, text));
        ASSERT_EQ(pf::dd_release_dc(*s, dc), pf::DD_OK);
        EXPECT_GT(ext.cx, 100);
        EXPECT_LT(ext.cx, 300);
        EXPECT_GE(ext.cy, 16);
        const Rect cell{10, 5, 10 + ext.cx, 5 + ext.cy};
        int ink_left = 0, ink_right = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 320; ++x) {
                const std::uint16_t v = at(*s, x, y);
                if (!cell.contains({x, y})) {
                    ASSERT_EQ(v, back) << "outside the extent at " << x << "," << y;
                    continue;
                }
                if (mode == pf::OPAQUE) ASSERT_TRUE(v == 0xFFFF || v == 0x001F) << x << "," << y;
                else ASSERT_TRUE(v == 0xFFFF || v == back) << x << "," << y;
                if (v == 0xFFFF) (x < cell.left + ext.cx / 4 ? ink_left : ink_right) += 1;
            }
        }
        EXPECT_GT(ink_left, 20);   // the first syllables
        EXPECT_GT(ink_right, 60);  // and the rest
    }
}

TEST_F(GdiTest, face_names_resolve_to_installed_fonts_and_unknown_ones_fall_back_to_korean) {
    struct Case {
        const char* face;
        const char* family;
    };
    const Case cases[] = {
        {"굴림", "NanumGothic"},     {"돋움", "NanumGothic"},   {"바탕", "NanumMyeongjo"},
        {"궁서", "NanumMyeongjo"},   {"System", "NanumGothic"}, {"나눔고딕", "NanumGothic"},
        {"없는글꼴", "NanumGothic"}, {"Zyxx Nonesuch", "NanumGothic"},
    };
    for (const auto& c : cases) {
        auto f = pf::gdi_create_font(font(-12, c.face));
        ASSERT_NE(f, nullptr) << c.face;
        EXPECT_EQ(pf::gdi_font_family(f), c.family) << c.face;
    }
    // A Latin face that is installed (or stood in for) is not replaced by the Korean one,
    // and still draws Korean through it.
    auto arial = pf::gdi_create_font(font(-12, "Arial"));
    ASSERT_NE(arial, nullptr);
    EXPECT_NE(pf::gdi_font_family(arial), "NanumGothic");
    auto s = make(100, 20);
    pf::DcRef dc;
    ASSERT_EQ(pf::dd_get_dc(*s, &dc), pf::DD_OK);
    dc->select_font(arial);
    pf::Size one, han;
    dc->get_text_extent("i", 1, &one);
    dc->get_text_extent("같", -1, &han);
    EXPECT_GT(han.cx, one.cx);
    pf::dd_release_dc(*s, dc);
}

TEST_F(GdiTest, face_name_of_32_bytes_without_terminator_does_not_overrun) {
    // The record is exactly 60 bytes on the heap: reading past it would be caught.
    std::vector<std::uint8_t> record(pf::kLogFontBytes, 0);
    record[0] = 0xF0;  // height -16
    record[1] = 0xFF;
    record[2] = 0xFF;
    record[3] = 0xFF;
    std::memset(record.data() + 28, 'Q', 32);
    pf::LogFont lf;
    ASSERT_TRUE(pf::logfont_from_bytes(record.data(), record.size(), &lf));
    EXPECT_EQ(lf.height, -16);
    EXPECT_EQ(pf::logfont_face(lf), std::string(32, 'Q'));
    auto f = pf::gdi_create_font(lf);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pf::gdi_font_family(f), "NanumGothic");
    EXPECT_FALSE(pf::logfont_from_bytes(record.data(), record.size() - 1, &lf));
    // Round trip, and a long name cut whole characters to 31 bytes.
    const auto bytes = pf::logfont_to_bytes(lf);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), record.begin()));
    pf::logfont_set_face(&lf, "가나다라마바사아자차카타파하가나다");  // 32 bytes
    EXPECT_EQ(pf::logfont_face(lf).size(), 30u);
}

TEST_F(GdiTest, metrics_follow_the_height_sign) {
    auto s = make(10, 10);
    pf::DcRef dc;
    ASSERT_EQ(pf::dd_get_dc(*s, &dc), pf::DD_OK);
    pf::TextMetrics em, cell;
    dc->select_font(pf::gdi_create_font(font(-20, "굴림")));
    ASSERT_TRUE(dc->get_text_metrics(&em));
    dc->select_font(pf::gdi_create_font(font(20, "굴림")));
    ASSERT_TRUE(dc->get_text_metrics(&cell));
    pf::dd_release_dc(*s, dc);
    EXPECT_EQ(em.height, em.ascent + em.descent);
    EXPECT_EQ(em.internal_leading, em.height - 20);
    EXPECT_GT(em.height, 20);
    EXPECT_EQ(cell.height, 20);
}

TEST_F(GdiTest, set_pixel_and_get_pixel_show_the_surface_layout) {
    struct Case {
        pf::PixelLayout layout;
        std::uint16_t white_raw;
        pf::ColorRef white_read;
    };
    const Case cases[] = {{pf::PixelLayout::rgb565, 0xFFFF, pf::rgb(248, 252, 248)},
                          {pf::PixelLayout::rgb555, 0x7FFF, pf::rgb(248, 248, 248)}};
    for (const auto& c : cases) {
        pf::dd_desktop().layout = c.layout;
        auto s = make(2, 2, 0x0421);
        pf::DcRef dc;
        ASSERT_EQ(pf::dd_get_dc(*s, &dc), pf::DD_OK);
        const pf::ColorRef old = dc->get_pixel(0, 0);
        EXPECT_EQ(dc->set_pixel(0, 0, pf::rgb(255, 255, 255)), c.white_read);
        EXPECT_EQ(dc->get_pixel(0, 0), c.white_read);
        EXPECT_EQ(dc->get_pixel(2, 0), pf::CLR_INVALID);
        EXPECT_EQ(dc->set_pixel(-1, 0, 0), pf::CLR_INVALID);
        pf::dd_release_dc(*s, dc);
        EXPECT_EQ(at(*s, 0, 0), c.white_raw);
        ASSERT_EQ(pf::dd_get_dc(*s, &dc), pf::DD_OK);
        dc->set_pixel(0, 0, old);  // the probe puts the pixel back exactly
        pf::dd_release_dc(*s, dc);
        EXPECT_EQ(at(*s, 0, 0), 0x0421);
    }
}

TEST_F(GdiTest, fills_frames_and_lines_stay_inside_the_surface) {
    auto s = make(6, 5);
    pf::DcRef dc;
    ASSERT_EQ(pf::dd_get_dc(*s, &dc), pf::DD_OK);
    dc->fill_rect({-3, -3, 2, 2}, pf::rgb(255, 0, 0));
    dc->frame_rect({2, 0, 6, 4}, pf::rgb(0, 0, 255));
    dc->set_pen_color(pf::rgb(0, 255, 0));
    dc->move_to(-2, 4);
    dc->line_to(9, 4);
    dc->move_to(-100000, -100000);
    dc->line_to(-50000, 2000000000);  // far away: nothing, and quickly
    dc->text_out(INT32_MAX - 5, 0, "far");
    dc->frame_rect({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, pf::rgb(255, 255, 255));
    pf::dd_release_dc(*s, dc);
    const std::uint16_t R = 0xF800, B = 0x001F, G = 0x07E0;
    const std::vector<std::vector<std::uint16_t>> want = {
        {R, R, B, B, B, B}, {R, R, B, 0, 0, B}, {0, 0, B, 0, 0, B}, {0, 0, B, B, B, B}, {G, G, G, G, G, G}};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(at(*s, x, y), want[y][x]) << x << "," << y;
}

TEST_F(GdiTest, stretches_16_and_24_bit_bitmaps_and_refuses_short_ones) {
    // 2 x 2 bottom-up 24-bit: bottom row red, green; top row blue, white.
    std::vector<std::uint8_t> dib24 = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    // 2 x 1 top-down 16-bit 555: red, blue.
    std::vector<std::uint8_t> dib16 = {0x00, 0x7C, 0x1F, 0x00};
    auto s = make(4, 4);
    pf::DcRef dc;
    ASSERT_EQ(pf::dd_get_dc(*s, &dc), pf::DD_OK);
    ASSERT_TRUE(dc->stretch_dib({0, 0, 4, 4}, {2, 2, 24, false, dib24.data(), dib24.size()}, {0, 0, 2, 2}));
    EXPECT_FALSE(dc->stretch_dib({0, 0, 4, 4}, {2, 2, 24, false, dib24.data(), dib24.size() - 1}, {0, 0, 2, 2}));
    EXPECT_FALSE(dc->stretch_dib({0, 0, 4, 4}, {2, 2, 24, false, dib24.data(), dib24.size()}, {0, 0, 3, 2}));
    EXPECT_FALSE(dc->stretch_dib({0, 0, 4, 4}, {2, 2, 8, false, dib24.data(), dib24.size()}, {0, 0, 2, 2}));
    pf::dd_release_dc(*s, dc);
    EXPECT_EQ(at(*s, 0, 0), 0x001F);  // blue, top left
    EXPECT_EQ(at(*s, 3, 1), 0xFFFF);
    EXPECT_EQ(at(*s, 1, 3), 0xF800);
    EXPECT_EQ(at(*s, 2, 2), 0x07E0);
    ASSERT_EQ(pf::dd_get_dc(*s, &dc), pf::DD_OK);
    ASSERT_TRUE(dc->stretch_dib({1, 3, 5, 4}, {2, -1, 16, false, dib16.data(), dib16.size()}, {0, 0, 2, 1}));
    pf::dd_release_dc(*s, dc);
    EXPECT_EQ(at(*s, 1, 3), 0xF800);
    EXPECT_EQ(at(*s, 2, 3), 0xF800);
    EXPECT_EQ(at(*s, 3, 3), 0x001F);
}

TEST_F(GdiTest, open_context_holds_the_surface_like_a_lock) {
    auto s = make(4, 4);
    auto other = make(4, 4);
    pf::DcRef dc, second;
    ASSERT_EQ(pf::dd_get_dc(*s, &dc), pf::DD_OK);
    EXPECT_EQ(pf::dd_get_dc(*s, &second), pf::DDERR_DCALREADYCREATED);
    EXPECT_EQ(other->blt(nullptr, s.get(), nullptr, pf::DDBLT_WAIT, nullptr), pf::DDERR_SURFACEBUSY);
    EXPECT_EQ(s->unlock(), pf::DDERR_NOTLOCKED);
    pf::DcRef copy = dc;
    ASSERT_EQ(pf::dd_release_dc(*s, dc), pf::DD_OK);
    EXPECT_EQ(pf::dd_release_dc(*s, copy), pf::DDERR_NODC);
    EXPECT_EQ(copy->set_pixel(0, 0, 0), pf::CLR_INVALID);  // a released context draws nothing
    EXPECT_EQ(other->blt(nullptr, s.get(), nullptr, pf::DDBLT_WAIT, nullptr), pf::DD_OK);
    s->test_lose();
    EXPECT_EQ(pf::dd_get_dc(*s, &dc), pf::DDERR_SURFACELOST);
}

TEST_F(GdiTest, desktop_caps_report_the_desktop_depth) {
    for (int bits : {8, 16, 24, 32}) {
        pf::dd_desktop().bits = bits;
        EXPECT_EQ(pf::gdi_desktop_caps(pf::BITSPIXEL) * pf::gdi_desktop_caps(pf::PLANES), bits);
    }
}

}  // namespace
