// The map source editor: picture imports in both modes, the .MAP file and its refusals,
// the band selection and its queries, zoom, appended tiles, the window's questions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "fieldedit/mapedit_install.h"
#include "media/dd.h"
#include "media/le_bytes.h"
#include "platform/ctl.h"
#include "platform/file.h"
#include "platform/msg.h"
#include "shell/app_hooks.h"
#include "shell/edu.h"
#include "tests/fieldedit/mapedit_fixture.h"

namespace {

using maptest::MapTest;

int used_cells() {
    int n = 0;
    for (const MapSrcCell& c : mapsrc_state().sheet) n += c.used;
    return n;
}

std::array<std::uint8_t, 3> half_blank(int x, int y) {
    // Left half blank, right half two equal blocks then distinct ones.
    if (x < 32) return {0, 0, 0};
    if (x < 64) return {200, 10, 10};
    return maptest::block_colours(x, y);
}

TEST_F(MapTest, mode_one_import_of_64_by_32_writes_8_records_in_5516_bytes) {
    write("a.bmp", maptest::bmp(64, 32, maptest::block_colours));
    EXPECT_EQ(mapsrc_import_bmp(path("a.bmp").c_str(), 1), 8);
    ASSERT_TRUE(mapsrc_write(path("a.map").c_str()));
    const std::string bytes = read("a.map");
    ASSERT_EQ(bytes.size(), 5516u);
    media::ByteReader r({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.take(8)), 8), "16MAPSRC");
    EXPECT_EQ(r.i32(), 8);
    r.seek(kMapFileHead);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(r.i32(), 0);
        EXPECT_EQ(r.i32(), k);
        EXPECT_EQ(r.i32(), k * 16);
        EXPECT_EQ(r.i32(), 0);
        const std::uint8_t* px = r.take(kMapTileBytes);
        ASSERT_TRUE(px);
        EXPECT_EQ(std::memcmp(px, mapsrc_get_cell(0, k), kMapTileBytes), 0);
        if (k > 0) {
            EXPECT_NE(mapsrc_get_cell(0, k)[0], mapsrc_get_cell(0, k - 1)[0]);
        }
    }
    EXPECT_EQ(s().changed, 0);
    EXPECT_EQ(s().file_name, path("a.map"));
}

TEST_F(MapTest, mode_zero_skips_blank_and_repeated_blocks_and_a_second_import_adds_nothing) {
    write("b.bmp", maptest::bmp(128, 16, half_blank));
    EXPECT_EQ(mapsrc_import_bmp(path("b.bmp").c_str(), 0), 5);  // one red block, four coloured
    EXPECT_EQ(mapsrc_import_bmp(path("b.bmp").c_str(), 0), 0);
    EXPECT_EQ(mapsrc_import_bmp(path("b.bmp").c_str(), 1), 8);  // every block again, blanks too
    EXPECT_EQ(used_cells(), 13);
    EXPECT_EQ(s().tile_count, 13);
    EXPECT_EQ(s().changed, 1);
}

TEST_F(MapTest, a_40_by_40_picture_asks_twice_and_keeps_only_whole_blocks) {
    write("c.bmp", maptest::bmp(40, 40, maptest::block_colours));
    struct Case {
        int first, second, added, questions;
    };
    for (const Case c : {Case{pf::IDNO, 0, -1, 1}, Case{pf::IDYES, pf::IDNO, -1, 2}, Case{pf::IDYES, pf::IDYES, 4, 2}}) {
        pf::transcript_clear();
        testkit::answer_message(c.first);
        if (c.second) testkit::answer_message(c.second);
        EXPECT_EQ(mapsrc_import_bmp(path("c.bmp").c_str(), 1), c.added);
        ASSERT_EQ(static_cast<int>(pf::transcript().size()), c.questions);
        EXPECT_EQ(pf::transcript()[0].caption, "16X16사이즈의 가로 크기가 틀립니다");
        if (c.questions == 2) {
            EXPECT_EQ(pf::transcript()[1].caption, "16X16사이즈의 세로 크기가 틀립니다");
        }
    }
    EXPECT_EQ(used_cells(), 4);
}

int pcx_index(int x, int y) { return (x / 16 + 2 * (y / 16)) % 3; }

TEST_F(MapTest, pcx_import_takes_the_file_palette_in_both_modes) {
    write("p.pcx", maptest::pcx(32, 32, pcx_index));
    std::FILE* f = std::fopen(path("p.pcx").c_str(), "rb");
    ASSERT_TRUE(f);
    EXPECT_EQ(mapsrc_import_pcx(f), 3);  // indices 0, 1, 2, 0: the fourth repeats the first
    std::rewind(f);
    EXPECT_EQ(mapsrc_import_pcx_all(f), 4);
    std::fclose(f);
    std::array<std::uint8_t, 768> rgb{};
    std::array<std::uint16_t, 256> pal{};
    ASSERT_TRUE(mapsrc_get_palettes(rgb.data(), pal.data()));
    EXPECT_EQ(rgb[3 * 2 + 1], 239);
    EXPECT_EQ(pal[1], dd_rgb16(8, 247, 24));
    EXPECT_EQ(mapsrc_get_cell(0, 1)[0], pal[1]);
    // A file that is no PCX is refused with its message.
    write("bad.pcx", "not a picture");
    f = std::fopen(path("bad.pcx").c_str(), "rb");
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(mapsrc_import_pcx(f), -1);
    std::fclose(f);
    EXPECT_EQ(pf::transcript().back().text, "PCX 화일 헤드 에러");
}

TEST_F(MapTest, map_files_read_back_to_the_same_bytes) {
    write("a.bmp", maptest::bmp(96, 48, maptest::block_colours));
    mapsrc_import_bmp(path("a.bmp").c_str(), 1);
    s().rgb_palette[5] = 77;
    s().palette16[9] = 0x1234;
    ASSERT_TRUE(mapsrc_write(path("one.map").c_str()));
    mapsrc_clear_sheet();
    ASSERT_TRUE(mapsrc_load(path("one.map").c_str()));
    EXPECT_EQ(s().tile_count, 18);
    ASSERT_TRUE(mapsrc_write(path("two.map").c_str()));
    EXPECT_EQ(read("one.map"), read("two.map"));
}

TEST_F(MapTest, refuses_damaged_map_files_and_keeps_the_sheet) {
    const MapTile t = tile(0x0F0F);
    mapsrc_add_tile(t.data());
    mapsrc_add_tile(t.data());
    const std::vector<std::uint8_t> good = mapsrc_file_bytes();
    auto with_i32 = [&](std::size_t at, std::int32_t v) {
        std::vector<std::uint8_t> b = good;
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
        return b;
    };
    const std::size_t rec1 = kMapFileHead + kMapFileRecord;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 10), longer = good, magic = good;
    longer.push_back(0);
    magic[0] = 'X';
    const Case cases[] = {
        {"truncated", truncated},
        {"longer", longer},
        {"magic", magic},
        {"count past the records", with_i32(8, 3)},
        {"negative count", with_i32(8, -1)},
        {"row", with_i32(rec1, 120)},
        {"column", with_i32(rec1 + 4, -1)},
        {"coordinate", with_i32(rec1 + 8, 5)},
        {"duplicate", with_i32(rec1 + 4, 0)},
    };
    mapsrc_add_tile(tile(9).data());  // the sheet now has three cells
    for (const Case& c : cases) {
        pf::transcript_clear();
        const std::string file = path("bad.map");
        write("bad.map", std::string(c.bytes.begin(), c.bytes.end()));
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(mapsrc_load(file.c_str()), 0) << c.what;
        EXPECT_EQ(used_cells(), 3) << c.what;
        ASSERT_EQ(pf::transcript().size(), 1u) << c.what;
        EXPECT_EQ(pf::transcript()[0].text, "맵소스 화일이 아닙니다.");
    }
    EXPECT_EQ(mapsrc_load(path("missing.map").c_str()), 0);
    EXPECT_EQ(used_cells(), 3);
}

TEST_F(MapTest, keeps_changed_flag_when_write_fails) {
    mapsrc_add_tile(tile(3).data());
    EXPECT_EQ(mapsrc_write(path("no/such/folder/x.map").c_str()), 0);
    EXPECT_EQ(s().changed, 1);
    EXPECT_TRUE(s().file_name.empty());
}

TEST_F(MapTest, selections_and_their_queries) {
    for (int i = 0; i < 3 * MAPSRC_COLS; ++i) mapsrc_add_tile(tile(static_cast<std::uint16_t>(i + 1)).data());
    drag(0, 2, 2, 6);
    EXPECT_EQ(mapsrc_has_selection(), 1);
    int a = 0, b = 0;
    ASSERT_TRUE(mapsrc_get_selection_cells(&a, &b));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    ASSERT_TRUE(mapsrc_get_selection_px(&a, &b));
    EXPECT_EQ(a, 80);
    EXPECT_EQ(b, 48);
    int row = -1, col = -1;
    const std::uint16_t* p = mapsrc_get_selected(6, &row, &col);
    ASSERT_TRUE(p);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 3);
    EXPECT_EQ(p[0], 1 * 40 + 3 + 1);
    EXPECT_FALSE(mapsrc_get_selected(15, &row, &col));
    EXPECT_FALSE(mapsrc_get_selected(MAPSRC_SEL_MAX, &row, &col));
    EXPECT_FALSE(mapsrc_get_selected(-1, &row, &col));
    // Up and to the left of the first cell, or over empty cells: nothing.
    drag(2, 6, 0, 2);
    EXPECT_EQ(mapsrc_has_selection(), 0);
    EXPECT_TRUE(s().band.empty());
    drag(10, 0, 12, 4);
    EXPECT_EQ(mapsrc_has_selection(), 0);
    // New empties it.
    drag(0, 0, 0, 0);
    EXPECT_EQ(mapsrc_has_selection(), 1);
    testkit::answer_message(pf::IDNO);
    pf::send_message(mapsrc_get_hwnd(), pf::WM_COMMAND, kMapsrcCmdNew, 0);
    EXPECT_EQ(mapsrc_has_selection(), 0);
    EXPECT_EQ(used_cells(), 0);
}

TEST_F(MapTest, the_band_follows_mouse_drags_and_the_mouse_is_captured) {
    for (int i = 0; i < 10; ++i) mapsrc_add_tile(tile(static_cast<std::uint16_t>(i + 1)).data());
    const pf::Hwnd w = mapsrc_get_hwnd();
    const pf::Rect wr = pf::get_window_rect(w);
    const pf::Point origin = pf::client_to_screen(w, {0, 0});
    auto lp = [&](int sx, int sy) {
        const pf::Point c{wr.left + kPictureClientDx + sx - origin.x, wr.top + kPictureClientDy + sy - origin.y};
        return pf::make_lparam(c.x, c.y);
    };
    pf::send_message(w, pf::WM_LBUTTONDOWN, 1, lp(20, 4));
    EXPECT_EQ(pf::get_capture(), w);
    pf::send_message(w, pf::WM_MOUSEMOVE, 1, lp(60, 4));
    pf::send_message(w, pf::WM_LBUTTONUP, 0, lp(60, 4));
    EXPECT_NE(pf::get_capture(), w);
    EXPECT_EQ(mapsrc_selection_count(), 3);  // columns 1..3
    EXPECT_EQ(s().selection[0].column, 1);
}

TEST_F(MapTest, zoom_4_shows_a_quarter_of_the_client_area) {
    const pf::Hwnd w = mapsrc_get_hwnd();
    // The scroll bars that the tiles bring are in place before the client is measured.
    for (int i = 0; i < 8 * MAPSRC_COLS; ++i) mapsrc_add_tile(tile(static_cast<std::uint16_t>(i + 1)).data());
    const pf::Rect wr = pf::get_window_rect(w), cr = pf::get_client_rect(w);
    pf::move_window(w, 0, 90, wr.width() + 400 - cr.width(), wr.height() + 300 - cr.height());
    ASSERT_EQ(pf::get_client_rect(w).width(), 400);
    ASSERT_EQ(pf::get_client_rect(w).height(), 300);
    s().grid = 0;
    s().view_x = 32;
    s().view_y = 16;
    pf::send_message(w, pf::WM_COMMAND, kMapsrcCmdZoom4, 0);
    const pf::Rect r = pf::get_window_rect(w);
    auto screen = [&](int x, int y) { return dd_get_pixel(s().primary.get(), r.left + 6 + x, r.top + 44 + y); };
    // Sheet (32, 16) at the client's corner, each sheet pixel 4 screen pixels wide; the
    // client area shows (32, 16) .. (132, 91).
    for (int x : {0, 100, 396}) {
        for (int y : {0, 150, 280}) {
            EXPECT_EQ(screen(x, y), ((16 + y / 4) / 16) * 40 + (32 + x / 4) / 16 + 1) << x << "," << y;
        }
    }
    EXPECT_EQ(s().zoom, 4);
}

TEST_F(MapTest, a_painted_tile_after_five_full_rows_lands_on_row_5) {
    for (int i = 0; i < 5 * MAPSRC_COLS; ++i) mapsrc_add_tile(tile(1).data());
    EXPECT_EQ(s().extent_h, 80);
    ASSERT_TRUE(mapsrc_append_tile(tile(7).data()));
    int row = -1, col = -1;
    ASSERT_TRUE(mapsrc_get_cell(5, 0));
    EXPECT_EQ(mapsrc_get_cell(5, 0)[0], 7);
    EXPECT_EQ(s().extent_h, 96);
    EXPECT_EQ(pf::get_scroll_info(mapsrc_get_hwnd(), pf::SB_VERT).max, 96);
    while (mapsrc_find_free_cell(&row, &col)) mapsrc_add_tile(tile(2).data());
    EXPECT_EQ(mapsrc_append_tile(tile(7).data()), 0);
    EXPECT_EQ(s().tile_count, MAPSRC_CELLS);
}

TEST_F(MapTest, block_comparisons) {
    const std::uint8_t a[] = {1, 2, 3, 0}, b[] = {1, 2, 4, 0}, z[] = {0, 0, 0, 0};
    EXPECT_EQ(bytes_equal(a, b, 2), 1);
    EXPECT_EQ(bytes_equal(a, b, 3), 0);
    EXPECT_EQ(bytes_all_zero(z, 4), 1);
    EXPECT_EQ(bytes_all_zero(a + 3, 1), 1);
    EXPECT_EQ(bytes_all_zero(a, 4), 0);
    const std::uint16_t u[] = {0xFFFF, 7}, v[] = {0xFFFF, 8};
    EXPECT_EQ(words_equal(u, v, 1), 1);
    EXPECT_EQ(words_equal(u, v, 2), 0);
    char buf[8] = {};
    ASSERT_TRUE(file_write_all(path("w.bin").c_str(), "abcde", 5));
    EXPECT_EQ(file_read_all(path("w.bin").c_str(), buf, 8), 5);
    EXPECT_EQ(std::string(buf), "abcde");
    EXPECT_EQ(file_read_all(path("w.bin").c_str(), buf, 4), -1);
    EXPECT_EQ(file_read_all(path("none.bin").c_str(), buf, 8), -1);
}

// ---- the window's commands and questions ----------------------------------------------

TEST_F(MapTest, load_chooses_the_file_before_it_empties_the_sheet) {
    mapsrc_add_tile(tile(5).data());
    mapsrc_set_changed(0);
    const pf::Hwnd w = mapsrc_get_hwnd();
    testkit::answer_file_cancel();
    pf::send_message(w, pf::WM_COMMAND, kMapsrcCmdLoad, 0);
    EXPECT_EQ(used_cells(), 1);
    // A "No" to the save question followed by a cancelled box keeps the edits marked.
    mapsrc_set_changed(1);
    testkit::answer_message(pf::IDNO);
    testkit::answer_file_cancel();
    pf::send_message(w, pf::WM_COMMAND, kMapsrcCmdLoad, 0);
    EXPECT_EQ(used_cells(), 1);
    EXPECT_EQ(s().changed, 1);
    ASSERT_TRUE(mapsrc_write(path("k.map").c_str()));
    mapsrc_add_tile(tile(6).data());
    testkit::answer_message(pf::IDNO);
    testkit::answer_open(path("k.map"));
    pf::send_message(w, pf::WM_COMMAND, kMapsrcCmdLoad, 0);
    EXPECT_EQ(used_cells(), 1);
    EXPECT_EQ(s().changed, 0);
    EXPECT_TRUE(s().file_name.ends_with("k.map"));
}

TEST_F(MapTest, a_cancelled_save_stops_new_load_and_close) {
    mapsrc_add_tile(tile(5).data());
    const pf::Hwnd w = mapsrc_get_hwnd();
    struct Case {
        int command;
        bool close;
    };
    for (const Case c : {Case{kMapsrcCmdNew, false}, Case{kMapsrcCmdLoad, false}, Case{0, true}}) {
        testkit::answer_message(pf::IDYES);
        testkit::answer_file_cancel(true);
        pf::send_message(w, c.close ? pf::WM_CLOSE : pf::WM_COMMAND, c.close ? 0 : c.command, 0);
        EXPECT_EQ(used_cells(), 1);
        EXPECT_EQ(s().changed, 1);
        EXPECT_EQ(mapsrc_get_hwnd(), w);
    }
    // Cancel at a close the user started keeps the window; No lets it go.
    testkit::answer_message(pf::IDCANCEL);
    pf::send_message(w, pf::WM_CLOSE, 0, 0);
    EXPECT_EQ(mapsrc_get_hwnd(), w);
    testkit::answer_message(pf::IDNO);
    pf::send_message(w, pf::WM_CLOSE, 0, 0);
    EXPECT_FALSE(mapsrc_get_hwnd());
    mapsrc_release(w);  // releasing twice is harmless
    EXPECT_FALSE(mapsrc_get_hwnd());
}

TEST_F(MapTest, new_with_a_save_writes_then_empties) {
    mapsrc_add_tile(tile(5).data());
    testkit::answer_message(pf::IDYES);
    testkit::answer_save(path("n.map"));
    pf::send_message(mapsrc_get_hwnd(), pf::WM_COMMAND, kMapsrcCmdNew, 0);
    EXPECT_EQ(used_cells(), 0);
    EXPECT_TRUE(s().file_name.empty());
    EXPECT_EQ(read("n.map").size(), static_cast<std::size_t>(kMapFileHead + kMapFileRecord));
}

TEST_F(MapTest, dialog_141_tells_what_is_selected_and_switches_the_grid) {
    const pf::Hwnd w = mapsrc_get_hwnd();
    auto press = [&](int id) {
        if (id == kMapsrcEditCell) testkit::answer_message(pf::IDOK);
        testkit::when_window("맵 소스 편집", [id](pf::Hwnd d) { pf::act_click(pf::get_dlg_item(d, id)); });
        pf::send_message(w, pf::WM_RBUTTONDOWN, 2, 0);
    };
    press(kMapsrcEditCell);
    EXPECT_EQ(pf::transcript().back().text, "선택된 맵소스가 없읍니다.");
    mapsrc_add_tile(tile(5).data());
    mapsrc_add_tile(tile(6).data());
    drag(0, 0, 0, 1);
    press(kMapsrcEditCell);
    EXPECT_EQ(pf::transcript().back().text, "선택된 맵소스 격자 하나만 수정가능 합니다");
    press(kMapsrcGridOff);
    EXPECT_EQ(s().grid, 0);
    press(kMapsrcGridOn);
    EXPECT_EQ(s().grid, 1);
}

TEST_F(MapTest, the_shell_reaches_the_editor_through_its_entries) {
    mapedit_install();
    EXPECT_EQ(app_editor_ops(AppEditor::mapsrc).window(), mapsrc_get_hwnd());
    mapsrc_add_tile(tile(5).data());
    testkit::answer_message(pf::IDNO);
    app_hooks().mapsrc_ask_save();
    EXPECT_EQ(s().changed, 1);  // declined, not discarded: the shutdown clears it afterwards
    app_hooks().mapsrc_set_changed(0);
    EXPECT_EQ(s().changed, 0);
}

}  // namespace
