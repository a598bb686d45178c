// Selected sprite files: the layout of both pictures, and the refusals of foreign and
// damaged files.
#include <gtest/gtest.h>

#include <string>

#include "media/dd.h"
#include "platform/file.h"
#include "runtime/sspfile.h"
#include "tests/media/surface_pixels.h"
#include "tests/runtime/clip_fixture.h"

namespace {

SspPicture picture(int w, int h, int seed) {
    SspPicture p;
    p.width = w;
    p.height = h;
    for (int i = 0; i < w * h; ++i) p.pixels.push_back(static_cast<std::uint16_t>(seed + i));
    return p;
}

std::string bytes_of(const SspFile& f) {
    const std::vector<std::uint8_t> b = sspfile_encode(f);
    return std::string(b.begin(), b.end());
}

using SspFileTest = cliptest::ProjectTest;

TEST_F(SspFileTest, two_pictures_are_stored_after_the_magic_and_20_zero_bytes) {
    const SspFile f{picture(10, 4, 100), picture(6, 8, 500)};
    ASSERT_EQ(sspfile_write("menu.ssp", f), 1);
    const std::string bytes = pf::file_read_all("menu.ssp").value_or("");
    ASSERT_EQ(bytes.size(), 218u);  // 6 + 20 + 8 + 80 + 8 + 96
    EXPECT_EQ(bytes.substr(0, 26), std::string("SPR1.0") + std::string(20, '\0'));
    EXPECT_EQ(bytes.substr(26, 8), std::string("\x0a\0\0\0\x04\0\0\0", 8));
    EXPECT_EQ(bytes.substr(114, 8), std::string("\x06\0\0\0\x08\0\0\0", 8));
    SspFile back;
    ASSERT_EQ(sspfile_read("menu.ssp", back), SspError::none);
    EXPECT_EQ(bytes_of(back), bytes);
    EXPECT_EQ(back.selected.pixels, f.selected.pixels);

    pf::DisplayRef dd;
    ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, &dd), pf::DD_OK);
    dd->set_cooperative_level(0, pf::DDSCL_NORMAL);
    pf::SurfaceRef s = sspfile_surface(dd.get(), back.normal);
    ASSERT_TRUE(s);
    EXPECT_EQ(mediatest::surface_pixels(s.get()), f.normal.pixels);
}

TEST_F(SspFileTest, refuses_foreign_files_sides_below_2_and_pixels_past_the_end_but_takes_large_pictures) {
    const std::string good = bytes_of({picture(4, 4, 1), picture(4, 4, 2)});
    std::string foreign = good;
    foreign[5] = '1';
    const struct {
        const char* what;
        std::string bytes;
        SspError want;
    } cases[] = {
        {"foreign", foreign, SspError::foreign},
        {"too short for the magic", "SPR1", SspError::foreign},
        {"cut short", good.substr(0, good.size() - 1), SspError::damaged},
        {"no second picture", good.substr(0, 26 + 8 + 32), SspError::damaged},
        {"one pixel wide", bytes_of({picture(1, 4, 1), picture(4, 4, 2)}), SspError::damaged},
        {"one pixel high", bytes_of({picture(4, 4, 1), picture(4, 1, 2)}), SspError::damaged},
        {"at the editor's limits", bytes_of({picture(320, 200, 1), picture(2, 2, 2)}), SspError::none},
        // The 320 x 200 bound is the editor's: a reader takes larger pictures.
        {"321 wide", bytes_of({picture(321, 2, 1), picture(4, 4, 2)}), SspError::none},
        {"201 high", bytes_of({picture(4, 4, 1), picture(2, 201, 2)}), SspError::none},
        {"a side the file cannot hold", good.substr(0, 26) + std::string("\xff\xff\xff\x7f\x02\0\0\0", 8) +
                                            good.substr(34), SspError::damaged},
    };
    for (const auto& k : cases) {
        SspFile out{picture(3, 3, 9), {}};
        const auto* data = reinterpret_cast<const std::uint8_t*>(k.bytes.data());
        EXPECT_EQ(sspfile_decode({data, k.bytes.size()}, out), k.want) << k.what;
        if (k.want != SspError::none) {
            EXPECT_EQ(out.normal.width, 3) << k.what;  // untouched
        }
    }
    // The first picture alone reads from a file whose second is damaged.
    SspFile first;
    const std::string half = good.substr(0, 26 + 8 + 32);
    EXPECT_EQ(sspfile_decode({reinterpret_cast<const std::uint8_t*>(half.data()), half.size()}, first, true),
              SspError::none);
    SspFile none;
    EXPECT_EQ(sspfile_read("missing.ssp", none), SspError::missing);
}

}  // namespace
