// The program's seams filled with the tool's own readers and effects.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/file.h"
#include "spritetool/st_fx.h"
#include "spritetool/st_hooks.h"
#include "spritetool/st_install.h"
#include "spritetool/st_preview.h"
#include "tests/spritetool/st_fixture.h"

namespace {

using sttest::ToolTest;

TEST_F(ToolTest, installed_hooks_read_tool_pictures_and_draw_effects) {
    st_install_tool_hooks();
    EXPECT_EQ(st_start_folder, pf::file_current_folder());
    EXPECT_EQ(st_hooks().image_open_box, &st_image_open_box);
    EXPECT_EQ(st_hooks().spr_open_box, &st_spr_open_box);

    // A .16i of 1 x 1 (four stored pixels, all literals).
    std::vector<std::uint8_t> f(256, 0);
    std::memcpy(f.data(), "I1.1", 4);
    f[12] = 1;
    f[14] = 1;
    const std::vector<std::uint8_t> packed = {0xFF, 0x34, 0x12, 0, 0, 0, 0, 0, 0, 0xFF};
    f.insert(f.end(), {static_cast<std::uint8_t>(packed.size()), 0, 0, 0});
    f.insert(f.end(), packed.begin(), packed.end());
    std::ofstream("p.16i", std::ios::binary).write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
    pf::SurfaceRef s = st_hooks().load_image(dd.get(), "p.16i");
    ASSERT_TRUE(s);
    EXPECT_EQ(st_get_pixel(s.get(), 0, 0), 0x1234);

    st_hooks().init_effect_tables();
    StFrame frame;
    frame.used = 1;
    frame.base.picture = filled(1, 1, 0xFFFF);
    frame.base.rect = {0, 0, 1, 1};
    frame.base.effect = ST_FX_DARK;
    frame.base.level = 8;
    pf::SurfaceRef work = filled(1, 1, 0x0841);
    st_hooks().draw_layer(work.get(), frame, 0);
    EXPECT_EQ(st_get_pixel(work.get(), 0, 0), 0);  // darkened, the picture's own colour not shown
}

}  // namespace
