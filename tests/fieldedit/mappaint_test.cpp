// The paint dialog: painting the working tile, the palette and its strip, the eyedropper,
// and what finishing keeps.
#include <gtest/gtest.h>

#include "fieldedit/mapedit_install.h"
#include "fieldedit/mappaint.h"
#include "media/dd.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "tests/fieldedit/mapedit_fixture.h"

namespace {

class MapPaint : public maptest::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        const MapTile t = tile(0x1111);
        mapsrc_add_tile(t.data());
        mapsrc_set_changed(0);
        mappaint_state().left = 0x00AA;
        mappaint_state().right = 0x0BB0;
        mappaint_state().chosen = -1;
        mappaint_state().red_level = 0;
    }
    // Opens the dialog on cell (0, 0) and runs fn with its window; fn ends it.
    void run(std::function<void(pf::Hwnd)> fn) {
        testkit::when_window(kMapPaintCaption, std::move(fn));
        mappaint_open(mapsrc_get_hwnd(), 0, 0, mapsrc_get_cell(0, 0));
        EXPECT_FALSE(mappaint_get_hwnd());
    }
    // The screen point of the tile view's pixel (px, py), or of a palette entry.
    static pf::Point tile_point(pf::Hwnd d, int px, int py) {
        const pf::Rect w = pf::get_window_rect(d);
        return {w.left + kMapPaintTileView.left + 8 * px + 3, w.top + kMapPaintTileView.top + 8 * py + 3};
    }
    static pf::Lparam client_lp(pf::Hwnd d, pf::Point screen) {
        const pf::Point o = pf::client_to_screen(d, {0, 0});
        return pf::make_lparam(screen.x - o.x, screen.y - o.y);
    }
    int used() {
        int n = 0;
        for (const MapSrcCell& c : s().sheet) n += c.used;
        return n;
    }
};

TEST_F(MapPaint, closing_without_painting_asks_nothing_and_adds_nothing) {
    run([](pf::Hwnd d) { pf::act_click_id(d, kMapPaintFinish); });
    EXPECT_EQ(used(), 1);
    EXPECT_TRUE(pf::transcript().empty());
}

TEST_F(MapPaint, one_painted_pixel_kept_with_yes_becomes_a_new_cell) {
    struct Case {
        int answer;
        int cells;
    };
    for (const Case c : {Case{pf::IDNO, 1}, Case{pf::IDYES, 2}}) {
        run([&](pf::Hwnd d) {
            pf::send_message(d, pf::WM_RBUTTONDOWN, pf::MK_RBUTTON, client_lp(d, tile_point(d, 3, 2)));
            EXPECT_EQ(mappaint_state().tile[2 * 16 + 3], 0x0BB0);
            EXPECT_EQ(pf::get_capture(), d) << "a painting drag holds the mouse";
            pf::send_message(d, pf::WM_RBUTTONUP, 0, client_lp(d, tile_point(d, 3, 2)));
            EXPECT_NE(pf::get_capture(), d);
            testkit::answer_message(c.answer);
            pf::act_click_id(d, kMapPaintFinish);
        });
        EXPECT_EQ(used(), c.cells);
    }
    EXPECT_EQ(mapsrc_get_cell(0, 0)[2 * 16 + 3], 0x1111) << "the source cell stays";
    ASSERT_TRUE(mapsrc_get_cell(0, 1));
    EXPECT_EQ(mapsrc_get_cell(0, 1)[2 * 16 + 3], 0x0BB0);
    EXPECT_EQ(mapsrc_get_cell(0, 1)[0], 0x1111);
    EXPECT_EQ(s().changed, 1);
}

TEST_F(MapPaint, cancel_keeps_the_dialog_and_a_full_sheet_says_so) {
    int row = 0, col = 0;
    while (mapsrc_find_free_cell(&row, &col)) mapsrc_add_tile(tile(2).data());
    run([&](pf::Hwnd d) {
        mappaint_paint_at(tile_point(d, 0, 0).x, tile_point(d, 0, 0).y, 5);
        testkit::answer_message(pf::IDCANCEL);
        EXPECT_EQ(mappaint_finish(), 0);
        EXPECT_EQ(mappaint_get_hwnd(), d);
        testkit::answer_message(pf::IDYES);
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(mappaint_finish(), 0);
        EXPECT_EQ(pf::transcript().back().text, "맵소스가 가득 찼읍니다.");
        testkit::answer_message(pf::IDNO);
        EXPECT_EQ(mappaint_finish(), 1);
    });
    EXPECT_EQ(s().tile_count, MAPSRC_CELLS);
}

TEST_F(MapPaint, pixel_mapping_of_the_tile_view_and_its_edges) {
    run([&](pf::Hwnd d) {
        const pf::Rect w = pf::get_window_rect(d);
        const int L = w.left, T = w.top;
        struct Case {
            int x, y, painted, index;
        };
        const Case cases[] = {
            {L + 18, T + 47, 1, 0},             // the top-left corner
            {L + 145, T + 174, 1, 255},         // the last inside pixel
            {L + 146, T + 60, 0, -1},           // the right edge line
            {L + 30, T + 175, 0, -1},           // the bottom edge line
            {L + 17, T + 60, 0, -1},            // outside
            {L + 18 + 8 * 5, T + 47 + 8 * 9 + 7, 1, 9 * 16 + 5},
        };
        for (const Case& c : cases) {
            mappaint_state().tile.fill(0);
            EXPECT_EQ(mappaint_paint_at(c.x, c.y, 0x7777), c.painted) << c.x - L << "," << c.y - T;
            if (c.index >= 0) {
                EXPECT_EQ(mappaint_state().tile[static_cast<std::size_t>(c.index)], 0x7777);
            }
        }
        mappaint_state().changed = 0;
        pf::act_click_id(d, kMapPaintFinish);
    });
}

TEST_F(MapPaint, the_palette_and_its_strip) {
    run([&](pf::Hwnd d) {
        const pf::Rect w = pf::get_window_rect(d);
        ASSERT_TRUE(mappaint_choose_at(w.left + 169, w.top + 47));
        for (int i = 0; i < 32; ++i) EXPECT_EQ(mappaint_strip_band(i), i * 2048);
        EXPECT_EQ(mappaint_palette_entry(0, 0), 0xFFFF);
        EXPECT_EQ(mappaint_palette_entry(0, 1), 1);
        // Entry (row 63, column 31) at the far corner; one pixel further is outside.
        ASSERT_TRUE(mappaint_choose_at(w.left + 424, w.top + 302));
        EXPECT_EQ(mappaint_strip_band(1), 63 * 32 + 31 + 2048);
        EXPECT_EQ(mappaint_palette_entry(63, 31), 0xFFFF);
        EXPECT_EQ(mappaint_palette_entry(0, 0), 0);
        EXPECT_FALSE(mappaint_choose_at(w.left + 425, w.top + 100));
        // The strip is drawn on the screen in 7-row bands.
        pf::send_message(d, pf::WM_PAINT, 0, 0);
        EXPECT_EQ(dd_get_pixel(mappaint_state().primary.get(), w.left + 450, w.top + 67 + 7 * 3), 63 * 32 + 31 + 3 * 2048);
        // The red level steps and stops at its ends.
        for (int i = 0; i < 40; ++i) mappaint_red_up();
        EXPECT_EQ(mappaint_state().red_level, 31);
        EXPECT_EQ(mappaint_palette_entry(0, 1), 31 * 2048 + 1);
        for (int i = 0; i < 40; ++i) mappaint_red_down();
        EXPECT_EQ(mappaint_state().red_level, 0);
        pf::act_click_id(d, kMapPaintFinish);
    });
}

TEST_F(MapPaint, the_eyedropper_takes_the_screen_colour_and_opening_again_activates) {
    run([&](pf::Hwnd d) {
        mappaint_open(mapsrc_get_hwnd(), 0, 0, mapsrc_get_cell(0, 0));  // already open: nothing more
        EXPECT_EQ(pf::get_active_window(), d);
        pf::send_message(d, pf::WM_PAINT, 0, 0);
        pf::act_click_id(d, kMapPaintPick);
        // Over the tile view the screen shows the tile's colour.
        const pf::Point p = tile_point(d, 1, 1);
        pf::send_message(d, pf::WM_MOUSEMOVE, 0, client_lp(d, p));
        EXPECT_EQ(mappaint_state().picked, 0x1111);
        pf::send_message(d, pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, client_lp(d, p));
        EXPECT_EQ(mappaint_state().left, 0x1111);
        EXPECT_EQ(mappaint_state().pick_mode, 0);
        EXPECT_EQ(mappaint_state().changed, 0) << "taking a colour paints nothing";
        pf::act_click_id(d, kMapPaintFinish);
    });
    EXPECT_EQ(mappaint_state().left, 0x1111) << "the colours outlive the dialog";
}

TEST_F(MapPaint, dialog_141_opens_it_on_the_one_selected_cell) {
    mapedit_install();
    drag(0, 0, 0, 0);
    testkit::when_window("맵 소스 편집", [](pf::Hwnd d) { pf::act_click_id(d, kMapsrcEditCell); });
    bool opened = false;
    testkit::when_window(kMapPaintCaption, [&](pf::Hwnd d) {
        opened = true;
        pf::act_click_id(d, kMapPaintFinish);
    });
    pf::send_message(mapsrc_get_hwnd(), pf::WM_RBUTTONDOWN, pf::MK_RBUTTON, 0);
    EXPECT_TRUE(opened);
}

}  // namespace
