// The map combination editor: placing the map source selection, deleting, the area
// selection and its queries, the .MCO file and its refusals, closing with the sheet.
#include <gtest/gtest.h>

#include "fieldedit/mapcom.h"
#include "fieldedit/mapedit_install.h"
#include "media/le_bytes.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "shell/app_hooks.h"
#include "shell/edu.h"
#include "tests/fieldedit/mapedit_fixture.h"

namespace {

class MapCom : public maptest::MapTest {
protected:
    void SetUp() override {
        mapedit_install();  // the map source window opens the combination beside it
        MapTest::SetUp();
        ASSERT_TRUE(mapcom_get_hwnd());
        // Rows 0..3 of the sheet: cell (r, c) all of colour 100 r + c + 1.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < MAPSRC_COLS; ++c) mapsrc_add_tile(tile(static_cast<std::uint16_t>(100 * r + c + 1)).data());
        mapsrc_set_changed(0);
    }
    void TearDown() override {
        mapcom_state().changed = 0;
        MapTest::TearDown();
        mapsrc_hooks() = MapSrcHooks{};
    }
    MapComState& m() { return mapcom_state(); }
    // Places a 2 x 3 selection (rows 1..2, columns 4..6) at canvas (32, 48).
    void place_2x3() {
        drag(1, 4, 2, 6);
        ASSERT_EQ(mapcom_place(32 + 5, 48 + 2), 6);
    }
    const MapComTile* at(int x, int y) {
        for (const MapComTile& t : m().tiles)
            if (t.used && t.x == x && t.y == y) return &t;
        return nullptr;
    }
};

TEST_F(MapCom, one_click_places_the_selection_and_a_second_reuses_its_tiles) {
    place_2x3();
    EXPECT_EQ(mapcom_tile_count(), 6);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            const MapComTile* t = at(32 + 16 * c, 48 + 16 * r);
            ASSERT_TRUE(t) << r << "," << c;
            EXPECT_EQ(t->src_row, 1 + r);
            EXPECT_EQ(t->src_col, 4 + c);
            EXPECT_EQ(t->pixels[0], 100 * (1 + r) + 4 + c + 1);
        }
    drag(0, 0, 1, 2);
    EXPECT_EQ(mapcom_place(32, 48), 6);
    EXPECT_EQ(mapcom_tile_count(), 6) << "the covered cells take the new content";
    EXPECT_EQ(at(32, 48)->pixels[0], 1);
    EXPECT_EQ(at(64, 64)->src_col, 2);
    EXPECT_EQ(m().changed, 1);
    EXPECT_EQ(m().extent_w, 64 + 512);
    EXPECT_EQ(m().extent_h, 64 + 512);
}

TEST_F(MapCom, placements_never_reach_negative_points_and_a_full_table_ends_the_walk) {
    // A selection whose first cell is not its leftmost: row 4 has column 5 only.
    mapsrc_add_tile(tile(9).data());  // row 4, column 0
    for (int c = 1; c < 6; ++c) mapsrc_add_tile(tile(static_cast<std::uint16_t>(9 + c)).data());
    mapsrc_state().sheet[static_cast<std::size_t>(4 * MAPSRC_COLS + 0)].used = 0;
    drag(3, 3, 4, 5);  // row 3 columns 3..5 then row 4 columns 3..5
    EXPECT_EQ(mapcom_place(0, 0), 6);
    for (const MapComTile& t : m().tiles) {
        EXPECT_GE(t.x, 0);
        EXPECT_GE(t.y, 0);
    }
    mapcom_clear();
    drag(0, 0, 0, 0);
    for (int i = 0; i < MAPCOM_TILE_MAX; ++i) mapcom_place(16 * (i % 100), 16 * (i / 100));
    EXPECT_EQ(mapcom_tile_count(), MAPCOM_TILE_MAX);
    EXPECT_EQ(mapcom_place(16 * 200, 0), 0);
}

TEST_F(MapCom, a_deleted_record_leaves_a_hole_that_is_filled_first) {
    place_2x3();
    const int hole = static_cast<int>(at(48, 48) - m().tiles.data());
    EXPECT_EQ(mapcom_delete_at(48 + 15, 48 + 15), 1);
    EXPECT_EQ(mapcom_delete_at(48, 48), 0);
    EXPECT_FALSE(m().tiles[static_cast<std::size_t>(hole)].used);
    drag(0, 0, 0, 0);
    mapcom_place(400, 400);
    EXPECT_TRUE(m().tiles[static_cast<std::size_t>(hole)].used);
    EXPECT_EQ(m().tiles[static_cast<std::size_t>(hole)].x, 400);
}

TEST_F(MapCom, bounds_and_pattern_lookup_of_a_3_by_2_area) {
    place_2x3();
    mapcom_area_press(32 + 3, 48 + 3);
    mapcom_area_move(64 + 3, 64 + 3);
    mapcom_area_release();
    ASSERT_EQ(mapcom_has_data(), 1);
    int a = 0, b = 0;
    ASSERT_TRUE(mapcom_get_bounds_cells(&a, &b));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    ASSERT_TRUE(mapcom_get_bounds_px(&a, &b));
    EXPECT_EQ(a, 48);
    EXPECT_EQ(b, 32);
    const std::uint16_t* first = mapcom_get_tile_at(0, 0, 2, 3);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, at(32, 48)->pixels.data());
    EXPECT_EQ(mapcom_get_tile_at(2, 3, 2, 3), first);
    EXPECT_EQ(mapcom_get_tile_at(1, 2, 2, 3), at(64, 64)->pixels.data());
    EXPECT_FALSE(mapcom_get_tile_at(0, 0, 0, 3));
    int row = -1, col = -1;
    ASSERT_TRUE(mapcom_get_tile(4, &row, &col));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 1);
    EXPECT_FALSE(mapcom_get_tile(6, &row, &col));
    EXPECT_FALSE(mapcom_get_tile(MAPCOM_TILE_MAX, &row, &col));
    // A deleted tile leaves the selection; the bounds cover the rest.
    mapcom_delete_at(64, 64);
    mapcom_delete_at(64, 48);
    ASSERT_TRUE(mapcom_get_bounds_cells(&a, &b));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(mapcom_get_tile(4, &row, &col));
    // A drag over empty canvas selects nothing.
    mapcom_area_press(600, 600);
    mapcom_area_release();
    EXPECT_EQ(mapcom_has_data(), 0);
}

TEST_F(MapCom, border_zones) {
    struct Case {
        int x, y, zone;
    };
    for (const Case c : {Case{0, 0, 5}, Case{20, 5, 0}, Case{40, 10, 4}, Case{5, 20, 2}, Case{40, 20, 3},
                         Case{5, 40, 7}, Case{20, 47, 1}, Case{47, 47, 6}, Case{60, 60, -1}})
        EXPECT_EQ(mapcom_zone_at(0, 0, 48, 48, c.x, c.y), c.zone) << c.x << "," << c.y;
}

TEST_F(MapCom, mco_files_read_back_to_the_same_bytes_and_need_no_sheet) {
    place_2x3();
    mapcom_delete_at(48, 48);
    ASSERT_TRUE(mapcom_save_to(path("a.mco").c_str()));
    EXPECT_EQ(read("a.mco").size(), static_cast<std::size_t>(kMapFileHead + 5 * kMapFileRecord));
    mapsrc_clear_sheet();  // the combination's own pixels are written, not the sheet's
    ASSERT_TRUE(mapcom_load(path("a.mco").c_str()));
    EXPECT_EQ(mapcom_tile_count(), 5);
    EXPECT_EQ(m().changed, 0);
    ASSERT_TRUE(mapcom_save_to(path("b.mco").c_str()));
    EXPECT_EQ(read("a.mco"), read("b.mco"));
}

TEST_F(MapCom, the_writer_takes_each_tiles_pixels_from_its_map_source_cell) {
    place_2x3();
    // The sheet's cell (1, 4) painted over after the placement: the file carries the
    // sheet's pixels; a cell gone from the sheet leaves the tile's own copy.
    mapsrc_state().sheet[static_cast<std::size_t>(1 * MAPSRC_COLS + 4)].pixels.fill(0x0777);
    mapsrc_state().sheet[static_cast<std::size_t>(1 * MAPSRC_COLS + 5)].used = 0;
    ASSERT_TRUE(mapcom_save_to(path("s.mco").c_str()));
    ASSERT_TRUE(mapcom_load(path("s.mco").c_str()));
    ASSERT_TRUE(at(32, 48));
    EXPECT_EQ(at(32, 48)->pixels[0], 0x0777);
    ASSERT_TRUE(at(48, 48));
    EXPECT_EQ(at(48, 48)->pixels[0], 100 * 1 + 5 + 1);
    EXPECT_TRUE(pf::file_exists(path("s.mco")));
}

TEST_F(MapCom, an_empty_file_loads_and_an_empty_combination_is_not_saved) {
    std::string empty = std::string(kMapComMagic, 8) + std::string(4 + 1280, '\0');
    write("e.mco", empty);
    place_2x3();
    ASSERT_TRUE(mapcom_load(path("e.mco").c_str()));
    EXPECT_EQ(mapcom_tile_count(), 0);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(mapcom_save_to(path("f.mco").c_str()), 0);
    EXPECT_EQ(pf::transcript().back().text, "저장할 데이타가 없읍니다.");
    EXPECT_FALSE(pf::file_exists(path("f.mco")));
}

TEST_F(MapCom, refuses_damaged_mco_files_and_keeps_the_combination) {
    place_2x3();
    const std::vector<std::uint8_t> good = mapcom_file_bytes();
    auto with_i32 = [&](std::size_t at, std::int32_t v) {
        std::vector<std::uint8_t> b = good;
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
        return b;
    };
    const std::size_t rec1 = kMapFileHead + kMapFileRecord;
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1), magic = good;
    magic[7] = 'X';
    const std::vector<std::uint8_t> cases[] = {
        truncated, magic, with_i32(8, 7), with_i32(8, MAPCOM_TILE_MAX + 1), with_i32(rec1 + 8, -16),
        with_i32(rec1 + 12, 7), with_i32(rec1 + 8, 32),  // the second record on the first one's cell
    };
    for (const auto& c : cases) {
        write("bad.mco", std::string(c.begin(), c.end()));
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(mapcom_load(path("bad.mco").c_str()), 0);
        EXPECT_EQ(pf::transcript().back().text, "맵조합 화일(.mco)이 아닙니다.");
        EXPECT_EQ(mapcom_tile_count(), 6);
    }
    testkit::answer_file_cancel();
    pf::send_message(mapcom_get_hwnd(), pf::WM_COMMAND, kMapcomCmdLoad, 0);
    EXPECT_EQ(mapcom_tile_count(), 6) << "a cancelled box changes nothing";
}

TEST_F(MapCom, new_and_close_ask_about_unsaved_work) {
    place_2x3();
    const pf::Hwnd w = mapcom_get_hwnd();
    testkit::answer_message(pf::IDCANCEL);
    pf::send_message(w, pf::WM_COMMAND, kMapcomCmdNew, 0);
    EXPECT_EQ(mapcom_tile_count(), 6);
    testkit::answer_message(pf::IDYES);
    testkit::answer_file_cancel(true);
    pf::send_message(w, pf::WM_COMMAND, kMapcomCmdNew, 0);
    EXPECT_EQ(mapcom_tile_count(), 6) << "a cancelled save keeps the combination";
    testkit::answer_message(pf::IDCANCEL);
    pf::send_message(w, pf::WM_CLOSE, 0, 0);
    EXPECT_EQ(mapcom_get_hwnd(), w);
    EXPECT_TRUE(mapsrc_get_hwnd());
    // Saved at the close, both windows go.
    testkit::answer_message(pf::IDYES);
    testkit::answer_save(path("c.mco"));
    pf::send_message(w, pf::WM_CLOSE, 0, 0);
    testkit::pump();
    EXPECT_FALSE(mapcom_get_hwnd());
    EXPECT_FALSE(mapsrc_get_hwnd());
    EXPECT_EQ(read("c.mco").size(), static_cast<std::size_t>(kMapFileHead + 6 * kMapFileRecord));
    mapcom_release(w);  // releasing twice is harmless
}

TEST_F(MapCom, closing_the_map_source_window_asks_for_both_then_closes_both) {
    place_2x3();
    mapsrc_add_tile(tile(3).data());
    testkit::answer_message(pf::IDNO);      // the sheet
    testkit::answer_message(pf::IDCANCEL);  // the combination
    pf::send_message(mapsrc_get_hwnd(), pf::WM_CLOSE, 0, 0);
    EXPECT_TRUE(mapsrc_get_hwnd());
    EXPECT_TRUE(mapcom_get_hwnd());
    EXPECT_EQ(mapsrc_state().changed, 1);  // the close did not happen: both still changed
    EXPECT_EQ(mapcom_state().changed, 1);
    testkit::answer_message(pf::IDNO);
    testkit::answer_message(pf::IDNO);
    pf::send_message(mapsrc_get_hwnd(), pf::WM_CLOSE, 0, 0);
    testkit::pump();
    EXPECT_FALSE(mapsrc_get_hwnd());
    EXPECT_FALSE(mapcom_get_hwnd());
}

TEST_F(MapCom, a_close_cancelled_at_the_second_question_keeps_the_first_editors_changes) {
    place_2x3();
    mapsrc_add_tile(tile(3).data());
    testkit::answer_message(pf::IDNO);      // the combination
    testkit::answer_message(pf::IDCANCEL);  // the sheet
    pf::send_message(mapcom_get_hwnd(), pf::WM_CLOSE, 0, 0);
    EXPECT_TRUE(mapcom_get_hwnd());
    EXPECT_EQ(mapcom_state().changed, 1);
    EXPECT_EQ(mapsrc_state().changed, 1);
}

TEST_F(MapCom, the_mouse_places_deletes_and_selects_through_the_tools) {
    const pf::Hwnd w = mapcom_get_hwnd();
    const pf::Rect wr = pf::get_window_rect(w);
    const pf::Point origin = pf::client_to_screen(w, {0, 0});
    auto lp = [&](int cx, int cy) {
        return pf::make_lparam(wr.left + kPictureClientDx + cx - origin.x, wr.top + kPictureClientDy + cy - origin.y);
    };
    drag(0, 0, 0, 0);
    pf::send_message(w, pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, lp(5, 5));
    EXPECT_EQ(pf::get_capture(), w);
    pf::send_message(w, pf::WM_MOUSEMOVE, pf::MK_LBUTTON, lp(40, 5));  // stamps on the way
    pf::send_message(w, pf::WM_LBUTTONUP, 0, lp(40, 5));
    EXPECT_EQ(mapcom_tile_count(), 2);
    // Dialog 132 switches to the area tool with its pointer.
    testkit::when_window("맵 조합 도구", [](pf::Hwnd d) { pf::act_click_id(d, kMapcomArea); });
    pf::send_message(w, pf::WM_RBUTTONDOWN, pf::MK_RBUTTON, lp(5, 5));
    EXPECT_EQ(m().tool, 2);
    EXPECT_EQ(pf::cursor_shape(), kAreaCursor);
    pf::send_message(w, pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, lp(5, 5));
    pf::send_message(w, pf::WM_MOUSEMOVE, pf::MK_LBUTTON, lp(40, 5));
    pf::send_message(w, pf::WM_LBUTTONUP, 0, lp(40, 5));
    EXPECT_EQ(mapcom_has_data(), 1);
    testkit::when_window("맵 조합 도구", [](pf::Hwnd d) { pf::act_click_id(d, kMapcomDelete); });
    pf::send_message(w, pf::WM_RBUTTONDOWN, pf::MK_RBUTTON, lp(5, 5));
    pf::send_message(w, pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, lp(5, 5));
    pf::send_message(w, pf::WM_LBUTTONUP, 0, lp(5, 5));
    EXPECT_EQ(mapcom_tile_count(), 1);
    EXPECT_EQ(pf::cursor_shape(), kDeleteCursor);
}

TEST_F(MapCom, the_shell_entries_reach_the_combination_window) {
    EXPECT_EQ(app_editor_ops(AppEditor::mapcom).window(), mapcom_get_hwnd());
    EXPECT_EQ(app_editor_ops(AppEditor::mapsrc).window(), mapsrc_get_hwnd());
}

}  // namespace
