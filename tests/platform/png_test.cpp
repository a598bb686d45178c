#include "platform/png.h"

#include <filesystem>

#include "platform/gdi.h"
#include "tests/testkit/testkit.h"

namespace {

using PngTest = testkit::HostTest;

TEST_F(PngTest, surface_saved_as_png_reads_back_with_full_range_channels) {
    struct Case {
        pf::PixelLayout layout;
        std::uint16_t red, white;
    };
    for (const Case& c : {Case{pf::PixelLayout::rgb565, 0xF800, 0xFFFF}, Case{pf::PixelLayout::rgb555, 0x7C00, 0x7FFF}}) {
        pf::dd_desktop().layout = c.layout;
        pf::DisplayRef dd;
        ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, &dd), pf::DD_OK);
        dd->set_cooperative_level(pf::kNoWindow, pf::DDSCL_NORMAL);
        pf::SurfaceDesc desc;
        desc.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT;
        desc.caps = pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_SYSTEMMEMORY;
        desc.width = 3;  // an odd width: the pitch is wider than the row
        desc.height = 2;
        pf::SurfaceRef s;
        ASSERT_EQ(dd->create_surface(desc, &s), pf::DD_OK);
        pf::LockedRect lr;
        ASSERT_EQ(s->lock(nullptr, pf::DDLOCK_WAIT, &lr), pf::DD_OK);
        lr.pixels[2] = c.red;
        lr.pixels[lr.pitch / 2] = c.white;
        s->unlock();
        const auto path = (project() / "s.png").string();
        ASSERT_TRUE(pf::png_save_surface(path, *s));
        std::int32_t w = 0, h = 0;
        std::vector<std::uint8_t> rgb;
        ASSERT_TRUE(pf::png_load_rgb(path, &w, &h, &rgb));
        ASSERT_EQ(w, 3);
        ASSERT_EQ(h, 2);
        EXPECT_EQ(std::vector<std::uint8_t>(rgb.begin(), rgb.begin() + 9),
                  (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 255, 0, 0}));
        EXPECT_EQ(std::vector<std::uint8_t>(rgb.begin() + 9, rgb.begin() + 12), (std::vector<std::uint8_t>{255, 255, 255}));
    }
}

TEST_F(PngTest, unwritable_path_fails_and_leaves_no_file) {
    const std::uint16_t px[4] = {1, 2, 3, 4};
    const auto path = project() / "missing" / "f.png";
    EXPECT_FALSE(pf::png_save_pixels16(path.string(), px, 2, 2, 2, pf::PixelLayout::rgb565));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(pf::png_save_pixels16((project() / "e.png").string(), px, 0, 2, 2, pf::PixelLayout::rgb565));
    std::int32_t w, h;
    std::vector<std::uint8_t> rgb;
    testkit::TempFolder t;
    t.write("broken.png", "\x89PNG\r\n\x1a\nnot really");
    EXPECT_FALSE(pf::png_load_rgb((t.path() / "broken.png").string(), &w, &h, &rgb));
}

}  // namespace
