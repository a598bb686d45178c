// A designer's whole path through the map editors: a picture imported into the map source
// sheet, a selection of its cells pasted over a new field with the map tools, the field
// saved, emptied, loaded again and test-played, the painted cells on the game screen.
// The same field on the sdl host: the editor's screenshot and the test play's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fieldedit/maded_map.h"
#include "fieldedit/maded_play.h"
#include "fieldedit/maded_undo.h"
#include "fieldedit/mapsrc.h"
#include "media/dd.h"
#include "platform/png.h"
#include "runtime/game.h"
#include "runtime/mad.h"
#include "runtime/present.h"
#include "shell/app_state.h"
#include "tests/runtime/sample_fixture.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/fieldedit/fe_fixture.h"
#include "tests/fieldedit/mapedit_fixture.h"

namespace {

using fetest::FieldEditTest;

// The picture's four 16 x 16 blocks, left to right, and the 565 colours they import as.
constexpr std::array<std::array<std::uint8_t, 3>, 4> kBlockRgb = {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}}};
constexpr std::array<std::uint16_t, 4> kBlock565 = {0xF800, 0x07E0, 0x001F, 0xFFE0};

std::array<std::uint8_t, 3> four_blocks(int x, int) { return kBlockRgb[static_cast<std::size_t>(x / 16 % 4)]; }

// The cells the test paints: a row of the four blocks at each of rows 3..9, from column 4.
constexpr int kFirstRow = 3, kLastRow = 9, kFirstColumn = 4;

// What the test play's frames saw.
struct PlaySeen {
    int frames = 0;
    std::array<int, 4> block_pixels{};  // pixels of each block colour in the painted area
};
PlaySeen seen;

void look_at_the_game_screen(int frame) {
    seen.frames = frame + 1;
    if (frame != 3) return;
    pf::DdSurface* back = present_get_back();
    if (back) {
        for (int y = kFirstRow * 16; y < (kLastRow + 1) * 16; ++y)
            for (int x = kFirstColumn * 16; x < (kFirstColumn + 4) * 16; ++x) {
                const std::uint16_t p = dd_get_pixel(back, x, y);
                for (std::size_t b = 0; b < kBlock565.size(); ++b) seen.block_pixels[b] += p == kBlock565[b];
            }
    }
    game_request_quit();
}

class PaintAndPlayTest : public FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        game_hooks_reset();
        game_set_speed(100);
        rttest::make_sample_project(project());
        maded_undo_install();
        maded_map_install();
        maded_play_install();
        seen = PlaySeen{};
    }
    void TearDown() override {
        if (mapsrc_get_hwnd()) mapsrc_release(mapsrc_get_hwnd());
        mapsrc_clear_sheet();
        game_hooks_reset();
        sinreg_clear();
        FieldEditTest::TearDown();
    }
    std::string abs(const std::string& name) const { return (project() / name).string(); }

    // The map source editor imports the picture through its command and file box, and a
    // band drag selects the sheet's first four cells.
    void import_and_select() {
        std::ofstream(project() / "blocks.bmp", std::ios::binary) << maptest::bmp(64, 16, four_blocks);
        mapsrc_open();
        ASSERT_TRUE(mapsrc_get_hwnd());
        testkit::answer_open(abs("blocks.bmp"));
        pf::send_message(mapsrc_get_hwnd(), pf::WM_COMMAND, kMapsrcCmdImportAll, 0);
        ASSERT_EQ(mapsrc_get_cell(0, 3) ? mapsrc_get_cell(0, 3)[0] : 0, kBlock565[3]);
        mapsrc_band_press(3, 3);
        mapsrc_band_move(3 * 16 + 3, 3);
        mapsrc_band_release();
        ASSERT_EQ(mapsrc_selection_count(), 4);
    }
    // The paste tool stamps the selection down column kFirstColumn in one stroke.
    void paint_over_a_new_field() {
        open();
        ASSERT_EQ(maded_new(0), 1);
        maded.map_tool = 1178;
        std::vector<pf::Point> cells;
        for (int row = kFirstRow; row <= kLastRow; ++row) cells.push_back({kFirstColumn, row});
        stroke(cells);
    }
    static void expect_painted(const char* when) {
        for (int row = kFirstRow; row <= kLastRow; ++row)
            for (int b = 0; b < 4; ++b) {
                std::int32_t slot = -1;
                EXPECT_EQ(dd_first_pixel(maded_cell_get_tile(row, kFirstColumn + b, slot)), kBlock565[static_cast<std::size_t>(b)])
                    << when << " row " << row << " block " << b;
            }
        std::int32_t slot = -1;
        EXPECT_EQ(dd_first_pixel(maded_cell_get_tile(kLastRow + 1, kFirstColumn, slot)), 0) << when;
    }
};

TEST_F(PaintAndPlayTest, an_imported_picture_painted_saved_loaded_and_played) {
    import_and_select();
    paint_over_a_new_field();
    expect_painted("painted");
    EXPECT_EQ(maded_is_dirty(), 1);

    testkit::answer_save(abs("painted.mad"));
    ASSERT_EQ(maded_save_as(), 1);
    ASSERT_EQ(maded_new(0), 1);
    testkit::answer_open(abs("painted.mad"));
    ASSERT_EQ(maded_load(), 1);
    expect_painted("loaded");

    // The environment dialog comes with a later editor; the field names the sample's hero
    // as its player the way that dialog stores it, and is saved again.
    field_model.env.player_package = "hero\\hero.chp";
    maded_set_dirty(1);
    ASSERT_EQ(maded_save(), 1);

    game_hooks().after_frame = look_at_the_game_screen;
    pf::send_message(maded.window, pf::WM_COMMAND, kMadCmdRun, 0);
    EXPECT_GE(seen.frames, 4);
    for (std::size_t b = 0; b < 4; ++b) EXPECT_GE(seen.block_pixels[b], 16 * 16 * 7 * 9 / 10) << "block " << b;
    expect_painted("after the play");
    for (const std::string& t : box_texts()) ADD_FAILURE() << testkit::utf8(t);
}

#ifdef QV_EDITOR_PROGRAM

// Pixels of one 565 colour's 24-bit form in a box of a screenshot.
int count_rgb(const std::vector<std::uint8_t>& rgb, int width, std::array<std::uint8_t, 3> want, int x0, int y0, int x1,
              int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
            bool same = true;
            for (int c = 0; c < 3; ++c) same = same && std::abs(rgb[i + static_cast<std::size_t>(c)] - want[static_cast<std::size_t>(c)]) < 12;
            n += same;
        }
    return n;
}

TEST_F(PaintAndPlayTest, the_painted_field_shows_in_the_editor_program_and_its_test_play) {
    import_and_select();
    paint_over_a_new_field();
    field_model.env.player_package = "hero\\hero.chp";
    testkit::answer_save(abs("painted.mad"));
    ASSERT_EQ(maded_save_as(), 1);
    { std::ofstream(project() / "hwnd.dat", std::ios::binary) << std::string("\1", 1) << std::string(19, '\0'); }
    // A one-pixel bottom panel, so that test play asks no question about a missing one.
    std::filesystem::create_directories(project() / "sprite");
    std::ofstream(project() / "sprite" / "mmenu.spr", std::ios::binary)
        << testkit::sprite_file_bytes(testkit::simple_sprite(31, 1, 1));

    struct Shot {
        const char* option;
        const char* file;
    };
    for (const Shot& s : {Shot{"--shot", "painted-editor.png"}, Shot{"--play-shot", "painted-play.png"}}) {
        const std::string png = abs(s.file);
        ASSERT_EQ(fetest::run_editor(project(), std::string("--field painted.mad ") + s.option + " '" + png + "'"), 0) << s.option;
        if (const char* dir = std::getenv("QV_SHOTS"))
            std::system(("cp '" + png + "' '" + abs("painted.mad") + "' '" + dir + "/'").c_str());
        std::int32_t width = 0, height = 0;
        std::vector<std::uint8_t> rgb;
        ASSERT_TRUE(pf::png_load_rgb(png, &width, &height, &rgb)) << s.option;
        // Each block colour covers its seven cells (less grid lines in the editor) on the
        // part of the screen that holds the field.
        for (std::size_t b = 0; b < 4; ++b)
            EXPECT_GE(count_rgb(rgb, width, kBlockRgb[b], 0, 0, width, height), 16 * 16 * 7 * 3 / 4)
                << s.option << " block " << b;
    }
}

#endif

}  // namespace
