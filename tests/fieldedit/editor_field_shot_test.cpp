// The editor program on the sdl host (SDL's offscreen driver) opens the field editor on a
// field this test makes, and its screenshot shows the field's tiles in the editor window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "media/surf.h"
#include "platform/png.h"
#include "runtime/mad.h"
#include "tests/fieldedit/fe_fixture.h"

#ifdef QV_EDITOR_PROGRAM

namespace {

using fetest::FieldEditTest;

struct Picture {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    // Pixels of the box whose strongest channel (0 red, 1 green, 2 blue) stands alone.
    int count_pure(int channel, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 3;
                bool pure = rgb[i + channel] > 200;
                for (int c = 0; c < 3; ++c)
                    if (c != channel && rgb[i + c] > 40) pure = false;
                n += pure;
            }
        return n;
    }
};

TEST_F(FieldEditTest, the_program_shows_a_field_made_by_the_test) {
    // A field of 12 x 8 tiles in three colours, written with the runtime's own writer.
    field_set_ddraw(surf_create_dd(pf::kNoWindow));
    maded_grid_init();
    const std::uint16_t colours[] = {fetest::kRed, fetest::kGreen, fetest::kBlue};
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 12; ++col) paint_cell(row, col, colours[(row + col) % 3]);
    ASSERT_EQ(mad_write("shot.mad"), 1);
    maded_grid_free();
    field_set_ddraw(nullptr);
    { std::ofstream(project() / "hwnd.dat", std::ios::binary) << std::string("\1", 1) << std::string(19, '\0'); }

    // The name on the command line is in the desktop's encoding (UTF-8): a Korean name
    // loads as well as a plain one.
    const std::string korean = reinterpret_cast<const char*>(u8"마당.mad");
    std::filesystem::copy_file(project() / "shot.mad", project() / korean);
    for (const std::string& name : {std::string("shot.mad"), korean}) {
        SCOPED_TRACE(name);
        const std::string shot = (project() / "field.png").string();
        std::filesystem::remove(shot);
        const std::string errors = (project() / "field.log").string();
        ASSERT_EQ(fetest::run_editor(project(), "--field '" + name + "' --shot '" + shot + "'", errors), 0);
        // The field was loaded without a question (a shot run answers any box itself and
        // says so).
        std::ifstream log(errors);
        for (std::string line; std::getline(log, line);) EXPECT_EQ(line.find("unanswered"), std::string::npos) << line;
        if (const char* dir = std::getenv("QV_SHOTS"))
            std::system(("cp '" + shot + "' '" + (project() / "shot.mad").string() + "' '" + dir + "/'").c_str());
        Picture p;
        ASSERT_TRUE(pf::png_load_rgb(shot, &p.width, &p.height, &p.rgb));
        ASSERT_EQ(p.width, 1024);
        // The field editor stands below the 83-pixel strip, 640 x 480; its view shows the
        // 192 x 128 pixels of tiles, a third of each colour less the grid lines.
        for (int channel = 0; channel < 3; ++channel) {
            const int n = p.count_pure(channel, 0, 83, 640, 563);
            EXPECT_GT(n, 192 * 128 / 3 * 3 / 4) << "channel " << channel;
            EXPECT_LT(n, 192 * 128 / 3 + 200) << "channel " << channel;
        }
        // Nothing of the field reaches the right half of the screen.
        EXPECT_EQ(p.count_pure(0, 700, 100, 1024, 700), 0);
    }
    // The run worked on a copy of the project: the editor's placement, written on the way
    // out, stays out of the project.
    EXPECT_FALSE(std::filesystem::exists(project() / kMadedPlacementFile));
}

}  // namespace

#endif
