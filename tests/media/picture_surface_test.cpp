// Picture files into and out of surfaces: .16i round trips, writes that fail without
// harming the old file, and BMP pictures loaded into surfaces.
#include <gtest/gtest.h>

#include <filesystem>

#include "media/bmp.h"
#include "media/img16i.h"
#include "media/surf.h"
#include "platform/ctl.h"
#include "platform/msgbox.h"
#include "tests/media/surface_pixels.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

class PictureSurfaceTest : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, &dd), pf::DD_OK);
        ASSERT_EQ(dd->set_cooperative_level(pf::kNoWindow, pf::DDSCL_NORMAL), pf::DD_OK);
    }
    pf::SurfaceRef painted(int w, int h, std::uint16_t seed) {
        pf::SurfaceRef s = surf_create_sysmem(dd.get(), w, h);
        SurfLock lock(s.get());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) lock.view().row(y)[x] = static_cast<std::uint16_t>(seed + y * w + x);
        return s;
    }
    static std::vector<std::uint16_t> pixels(pf::DdSurface* s) { return mediatest::surface_pixels(s); }
    pf::DisplayRef dd;
};

TEST_F(PictureSurfaceTest, img16i_round_trip_through_surfaces) {
    pf::SurfaceRef picture = painted(5, 3, 100);
    ASSERT_EQ(img16i_write(picture.get(), "pic.16i", 0, 0), 1);
    EXPECT_EQ(std::filesystem::file_size("pic.16i"), 5u * 3u * 2u + 23u);
    pf::SurfaceRef back = img16i_read(dd.get(), "pic.16i");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 5);
    EXPECT_EQ(back->height(), 3);
    EXPECT_EQ(pixels(back.get()), pixels(picture.get()));
    pf::ColorKey key;
    EXPECT_EQ(back->get_color_key(pf::DDCKEY_SRCBLT, &key), pf::DD_OK);
    EXPECT_EQ(key.low, 0u);
    EXPECT_TRUE(img16i_read_alt(dd.get(), "pic.16i"));
    EXPECT_FALSE(img16i_read(nullptr, "pic.16i"));  // no surface can be made
    EXPECT_FALSE(img16i_read(dd.get(), "missing.16i"));
    EXPECT_TRUE(testkit::boxes().empty());
}

TEST_F(PictureSurfaceTest, keeps_file_when_write_fails) {
    pf::SurfaceRef good = painted(4, 4, 1);
    ASSERT_EQ(img16i_write(good.get(), "keep.16i", 0, 0), 1);
    std::vector<std::uint16_t> old = pixels(good.get());

    pf::SurfaceRef locked_out = painted(2, 2, 900);
    locked_out->test_inject(pf::DDERR_INVALIDOBJECT, 1);
    EXPECT_EQ(img16i_write(locked_out.get(), "keep.16i", 0, 0), 0);
    EXPECT_EQ(img16i_write(nullptr, "keep.16i", 0, 0), 0);
    EXPECT_EQ(img16i_write(good.get(), "no/such/folder/x.16i", 0, 0), 0);
    EXPECT_FALSE(std::filesystem::exists("no"));

    pf::SurfaceRef back = img16i_read(dd.get(), "keep.16i");
    ASSERT_TRUE(back);
    EXPECT_EQ(pixels(back.get()), old);
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_EQ(entry.path().filename(), "keep.16i");  // no temporary left behind
}

TEST_F(PictureSurfaceTest, img16i_with_wrong_magic_is_refused_with_its_message) {
    pf::SurfaceRef picture = painted(2, 2, 5);
    ASSERT_EQ(img16i_write(picture.get(), "x.16i", 0, 0), 1);
    {
        std::FILE* f = std::fopen("x.16i", "r+b");
        ASSERT_NE(f, nullptr);
        std::fseek(f, 6, SEEK_SET);
        std::fputc('1', f);
        std::fclose(f);
    }
    testkit::answer_message(pf::IDOK);
    EXPECT_FALSE(img16i_read(dd.get(), "x.16i"));
    ASSERT_EQ(testkit::boxes().size(), 1u);
    EXPECT_EQ(testkit::boxes()[0].owner, pf::kNoWindow);
    EXPECT_EQ(testkit::boxes()[0].caption, ".16i files");
    EXPECT_EQ(testkit::boxes()[0].flags, pf::MB_OK);
    EXPECT_EQ(testkit::boxes()[0].text, "16i 화일이 아닙니다");
}

TEST_F(PictureSurfaceTest, bmp_loads_into_a_surface_of_its_size) {
    testkit::BmpPicture layout;
    layout.bits = 24;
    layout.width = 3;
    layout.height = 2;
    layout.rgb = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {8, 8, 8}, {255, 255, 255}, {0, 0, 0}};
    std::string bytes = testkit::bmp_file_bytes(layout);
    std::FILE* f = std::fopen("p.bmp", "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    pf::SurfaceRef s = bmp_load_surface(dd.get(), "p.bmp");
    ASSERT_TRUE(s);
    EXPECT_EQ(pixels(s.get()), (std::vector<std::uint16_t>{0xF800, 0x07E0, 0x001F, 0x0841, 0xFFFF, 0}));
    EXPECT_FALSE(bmp_load_surface(nullptr, "p.bmp"));  // no display: no surface
    EXPECT_FALSE(bmp_load_surface(dd.get(), "missing.bmp"));
}

}  // namespace
