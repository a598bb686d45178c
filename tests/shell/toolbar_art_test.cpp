// The toolbars' pictures: one distinct image for every image index a toolbar uses, and
// the resource files the display host loads hold exactly what the code draws.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/ctl.h"
#include "platform/wnd.h"
#include "shell/toolbar.h"
#include "shell/toolbar_art.h"
#include "tests/testkit/testkit.h"

namespace {

class ToolbarArt : public testkit::HostTest {};

std::vector<std::uint32_t> image(int id, int index) {
    const std::vector<std::uint32_t> px = toolbar_art_pixels(id);
    const int s = toolbar_art_image_size(id), stride = s * toolbar_art_image_count(id);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) out.push_back(px[static_cast<std::size_t>(y * stride + index * s + x)]);
    return out;
}

TEST_F(ToolbarArt, every_image_a_toolbar_uses_exists_and_differs_from_the_others) {
    pf::WndClass c{"arthost", &pf::def_window_proc, 0, 0};
    pf::register_class(c);
    const pf::Hwnd w = pf::create_window(0, "arthost", "a", pf::WS_OVERLAPPEDWINDOW, pf::Rect{0, 0, 900, 300}, 0);
    toolbar_create_bar1(w);
    toolbar_create_bar2(w);
    toolbar_create_bar3(w);
    toolbar_create_field(w);
    for (pf::Hwnd bar : {toolbar_get_bar1(), toolbar_get_bar2(), toolbar_get_bar3(), toolbar_get_field()}) {
        const int id = pf::toolbar_bitmap(bar);
        ASSERT_GT(toolbar_art_image_count(id), 0) << id;
        std::set<std::vector<std::uint32_t>> seen;
        for (const auto& b : pf::toolbar_buttons(bar)) {
            if (b.button.style & pf::TBSTYLE_SEP) continue;
            EXPECT_LT(b.button.image, toolbar_art_image_count(id)) << id << " " << b.button.command;
            EXPECT_TRUE(seen.insert(image(id, b.button.image)).second) << id << " image " << b.button.image;
        }
    }
    EXPECT_TRUE(toolbar_art_pixels(999).empty());
}

TEST_F(ToolbarArt, resource_files_hold_what_the_code_draws) {
    for (int id : {kBar1Bitmap, kBar2Bitmap, kBar3Bitmap, kFieldBarBitmap}) {
        std::ifstream f(std::string(QV_RESOURCE_DIR) + "/bitmaps/" + std::to_string(id) + ".bmp", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, toolbar_art_bmp(id)) << id;
    }
}

}  // namespace
