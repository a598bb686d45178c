// Map-mode editing: strokes of the paste and erase tools, area fills, the two area
// copies, the refusals, the object move's snapping, and one undo snapshot per step.
#include "fieldedit/maded_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "fieldedit/maded_undo.h"
#include "platform/inject.h"
#include "runtime/osc.h"
#include "tests/fieldedit/fe_fixture.h"

namespace {

using fetest::FieldEditTest;
using fetest::tile_of;

// A stand-in selection of the map source editor: sheet cells with their pixels.
struct SheetCell {
    int row, col;
    std::array<std::uint16_t, kTilePixels> pixels;
};
std::vector<SheetCell> selection;

const std::uint16_t* selected(int k, int* row, int* col) {
    if (k < 0 || k >= static_cast<int>(selection.size())) return nullptr;
    *row = selection[k].row;
    *col = selection[k].col;
    return selection[k].pixels.data();
}
int has_selection() { return selection.empty() ? 0 : 1; }
int selection_cells(int* rows, int* cols) {
    if (selection.empty()) return 0;
    int r0 = 999, r1 = -1, c0 = 999, c1 = -1;
    for (const SheetCell& c : selection) {
        r0 = std::min(r0, c.row), r1 = std::max(r1, c.row);
        c0 = std::min(c0, c.col), c1 = std::max(c1, c.col);
    }
    *rows = r1 - r0 + 1;
    *cols = c1 - c0 + 1;
    return 1;
}

class MapEditTest : public FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        selection.clear();
        maded_undo_install();
        maded_map_install();
        MapPasteSource& s = maded_paste_source();
        s = MapPasteSource{};
        s.mapsrc_has_selection = has_selection;
        s.mapsrc_get_selection_cells = selection_cells;
        s.mapsrc_get_selected = selected;
        window_ = open();
        maded.map_tool = 1178;
    }
    void TearDown() override {
        maded_paste_source() = MapPasteSource{};
        selection.clear();
        FieldEditTest::TearDown();
    }
    // Scrolls so that the field's bottom-right cells are on the screen.
    static void show_bottom_right() {
        maded.scroll_x = 20 * 16;
        maded.scroll_y = 15 * 16;
    }
    void click(int row, int col) { stroke({{col, row}}); }
    static std::int32_t slot_at(int row, int col) { return maded_cell(row, col)->tile; }
    static std::int32_t slot_of(std::uint16_t colour) { return maded_intern_tile(tile_of(colour).data()); }
    pf::Hwnd window_ = pf::kNoWindow;
};

TEST_F(MapEditTest, a_paste_or_erase_stroke_covers_every_crossed_cell_with_one_snapshot) {
    selection = {{0, 0, tile_of(fetest::kRed)}};
    stroke({{2, 2}, {3, 2}, {4, 2}});
    const std::int32_t red = slot_of(fetest::kRed);
    for (int col = 2; col <= 4; ++col) EXPECT_EQ(slot_at(2, col), red) << col;
    EXPECT_EQ(undo_depth(), 1);
    EXPECT_EQ(maded_is_dirty(), 1);

    maded.map_tool = 1180;
    stroke({{2, 2}, {3, 2}});
    EXPECT_EQ(slot_at(2, 2), 0);
    EXPECT_EQ(slot_at(2, 3), 0);
    EXPECT_EQ(slot_at(2, 4), red);
    EXPECT_EQ(undo_depth(), 2);
    ASSERT_EQ(undo_step_back(), 1);  // the whole erase stroke goes back at once
    for (int col = 2; col <= 4; ++col) EXPECT_EQ(slot_at(2, col), red) << col;
}

TEST_F(MapEditTest, a_selection_keeps_its_shape_and_is_clipped_at_the_field_edge) {
    selection = {{5, 5, tile_of(fetest::kRed)}, {5, 6, tile_of(fetest::kGreen)}, {6, 5, tile_of(fetest::kBlue)}};
    show_bottom_right();
    click(28, 38);
    EXPECT_EQ(slot_at(28, 38), slot_of(fetest::kRed));
    EXPECT_EQ(slot_at(28, 39), slot_of(fetest::kGreen));
    EXPECT_EQ(slot_at(29, 38), slot_of(fetest::kBlue));
    click(29, 39);  // only the anchor cell lies inside the 40 x 30 field
    EXPECT_EQ(slot_at(29, 39), slot_of(fetest::kRed));
    EXPECT_EQ(slot_at(29, 40), 0);
    EXPECT_EQ(slot_at(30, 39), 0);
}

TEST_F(MapEditTest, fills_and_copies_without_a_source_are_refused_with_their_texts) {
    struct Case {
        int tool;
        const char* text;
    };
    maded_paste_source().mapsrc_has_selection = nullptr;
    for (const Case& c : {Case{1192, kNoMapSource}, Case{1193, kNoMapCom}}) {
        maded.map_tool = c.tool;
        const std::size_t beeps = pf::beep_log().size();
        testkit::answer_message(pf::IDOK);
        testkit::answer_message(pf::IDOK);
        stroke({{1, 1}, {3, 3}});
        EXPECT_TRUE(said(c.text)) << c.tool;
        EXPECT_GE(pf::beep_log().size(), beeps + 1);
        EXPECT_EQ(maded.dragging, 0);
        EXPECT_EQ(slot_at(1, 1), 0);
    }
}

TEST_F(MapEditTest, a_fill_repeats_the_pattern_and_its_result_is_the_undo_head) {
    selection = {{0, 0, tile_of(fetest::kRed)}, {0, 1, tile_of(fetest::kBlue)}};
    maded.map_tool = 1192;
    testkit::answer_message(pf::IDYES);
    stroke({{0, 0}, {4, 1}});
    const std::int32_t red = slot_of(fetest::kRed), blue = slot_of(fetest::kBlue);
    for (int row = 0; row <= 1; ++row)
        for (int col = 0; col <= 4; ++col) EXPECT_EQ(slot_at(row, col), col % 2 ? blue : red) << row << "," << col;
    EXPECT_EQ(undo_depth(), 1);
    maded.map_tool = 1180;
    click(0, 0);
    ASSERT_EQ(undo_step_back(), 1);  // back to the filled state, not before it
    EXPECT_EQ(slot_at(0, 0), red);
    ASSERT_EQ(undo_step_back(), 1);
    EXPECT_EQ(slot_at(0, 0), 0);
}

TEST_F(MapEditTest, a_no_changes_nothing_and_a_drag_past_the_field_is_clamped) {
    paint_cell(5, 38, fetest::kRed);
    paint_cell(5, 39, fetest::kRed);
    maded.map_tool = 1183;
    show_bottom_right();
    testkit::answer_message(pf::IDNO);
    stroke({{30, 5}, {39, 5}});
    EXPECT_NE(slot_at(5, 39), 0);
    EXPECT_EQ(undo_depth(), 0);
    // The anchor inside, the end beyond the field's last column and row.
    maded.drag_anchor = {38, 5};
    maded.drag_end = {119, 119};
    pf::Point first, last;
    ASSERT_EQ(maded_drag_cells(&first, &last), 1);
    EXPECT_EQ(first, (pf::Point{38, 5}));
    EXPECT_EQ(last, (pf::Point{39, 29}));
    maded_erase_area(window_);
    EXPECT_EQ(slot_at(5, 38), 0);
    EXPECT_EQ(slot_at(5, 39), 0);
    maded.drag_anchor = {50, 40};
    maded.drag_end = {60, 50};
    EXPECT_EQ(maded_drag_cells(&first, &last), 0);
}

TEST_F(MapEditTest, a_full_pool_stops_single_cells_and_the_rest_of_the_paste_goes_on) {
    for (int i = 1; i < kTileSlots; ++i) {
        const auto p = tile_of(static_cast<std::uint16_t>(i));
        ASSERT_EQ(maded_tile_store_raw(i, reinterpret_cast<const std::uint8_t*>(p.data())), 1);
    }
    ASSERT_EQ(maded_find_free_tile(), -1);
    selection = {{0, 0, tile_of(0xFFFF)}, {0, 1, tile_of(7)}, {0, 2, tile_of(0xFFFE)}, {0, 3, tile_of(9)}};
    for (int i = 0; i < 2; ++i) testkit::answer_message(pf::IDOK);
    click(3, 3);
    int over = 0;
    for (const std::string& t : box_texts()) over += t == "BATANG_OPT OVER";
    EXPECT_EQ(over, 2);
    EXPECT_EQ(slot_at(3, 3), 0);
    EXPECT_EQ(slot_at(3, 4), 7);
    EXPECT_EQ(slot_at(3, 5), 0);
    EXPECT_EQ(slot_at(3, 6), 9);
}

TEST_F(MapEditTest, an_area_copy_over_its_own_source_reads_the_cells_it_wrote) {
    paint_cell(0, 0, fetest::kRed);
    paint_cell(0, 1, fetest::kBlue);
    paint_cell(0, 2, fetest::kGreen);
    maded.map_tool = 1196;
    stroke({{0, 0}, {2, 0}});
    pf::Rect frame;
    ASSERT_EQ(maded_area_copy_frame(&frame), 1);
    EXPECT_EQ(frame, (pf::Rect{0, 0, 47, 15}));
    maded.map_tool = 1195;
    testkit::answer_message(pf::IDYES);
    click(0, 1);
    const std::int32_t red = slot_of(fetest::kRed);
    for (int col = 0; col <= 3; ++col) EXPECT_EQ(slot_at(0, col), red) << col;
    EXPECT_EQ(undo_depth(), 1);
}

TEST_F(MapEditTest, a_whole_copy_at_the_bottom_right_is_clipped_and_keeps_its_placements) {
    OscObject obj;
    obj.header.width = obj.header.height = 16;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) paint_cell(row, col, fetest::kGreen);
    fobj_table[0].used = 1;
    fobj_table[0].x = 16;
    fobj_table[0].y = 16;
    fobj_table[0].def = &obj;
    fobj_table[0].keyword = "door";
    maded_whole_copy_take({0, 0}, {2, 1});
    pf::Rect frame;
    ASSERT_EQ(maded_whole_copy_frame(&frame), 1);
    EXPECT_EQ(frame, (pf::Rect{0, 0, 47, 31}));
    EXPECT_EQ(maded_whole_copy_object_count(), 1);
    maded_whole_copy_paste_at(window_, 29, 38);
    const std::int32_t green = slot_of(fetest::kGreen);
    EXPECT_EQ(slot_at(29, 38), green);
    EXPECT_EQ(slot_at(29, 39), green);
    EXPECT_EQ(slot_at(29, 40), 0);
    EXPECT_EQ(slot_at(30, 38), 0);
    ASSERT_EQ(fobj_table[1].used, 1);
    EXPECT_EQ(fobj_table[1].x, 38 * 16 + 16);
    EXPECT_EQ(fobj_table[1].y, 29 * 16 + 16);
    EXPECT_EQ(fobj_table[1].def, &obj);
    EXPECT_TRUE(fobj_table[1].keyword.empty());
}

TEST_F(MapEditTest, a_whole_copy_holds_500_placements_and_says_so) {
    OscObject obj;
    obj.header.width = obj.header.height = 16;
    for (int i = 0; i < 501; ++i) {
        fobj_table[i].used = 1;
        fobj_table[i].x = (i % 20) * 16;
        fobj_table[i].y = (i / 20) * 16;
        fobj_table[i].def = &obj;
    }
    testkit::answer_message(pf::IDOK);
    maded_whole_copy_take({0, 0}, {39, 29});
    EXPECT_EQ(maded_whole_copy_object_count(), kWholeCopyObjects);
    EXPECT_TRUE(said(kWholeCopyTooMany));
}

TEST_F(MapEditTest, a_moved_placement_snaps_to_whole_cells_in_field_pixels_at_zoom_2) {
    ASSERT_TRUE(pf::act_menu(window_, kMadCmdZoom2));
    testkit::pump();
    fobj_table[3].used = 1;
    fobj_table[3].x = 32;
    fobj_table[3].y = 32;
    maded.hovered = 3;
    maded.map_tool = 1186;
    stroke({{2, 2}, {4, 3}});  // 2 cells right, 1 down
    EXPECT_EQ(fobj_table[3].x, 64);
    EXPECT_EQ(fobj_table[3].y, 48);
    EXPECT_EQ(maded_is_dirty(), 1);
}

}  // namespace

namespace {

// What the object tools asked of the placement editor's hooks.
struct ObjectToolCalls {
    std::vector<pf::Rect> deleted_rects;
    int copies = 0, deletes = 0, panel_picks = 0, move_dialogs = 0, event_dialogs = 0, hovers = 0;
    std::string opened;
};
ObjectToolCalls calls;

class ObjectToolTest : public MapEditTest {
protected:
    void SetUp() override {
        MapEditTest::SetUp();
        calls = ObjectToolCalls{};
        fobj_table[7].used = 1;
        MadedHooks& h = maded_hooks();
        h.hover_object = [](pf::Hwnd) {
            ++calls.hovers;
            maded.hovered = 7;
        };
        h.hover_event_object = h.hover_object;
        h.fobj_delete_in_rect = [](const pf::Rect& r) {
            calls.deleted_rects.push_back(r);
            return 1;
        };
        h.object_copy_at_cursor = [](pf::Hwnd) {
            ++calls.copies;
            return 1;
        };
        h.fobj_delete_ask = [](pf::Hwnd, int placement) {
            ++calls.deletes;
            fobj_table[static_cast<std::size_t>(placement)].used = 0;
            return 1;
        };
        h.objpanel_select_placement = [](int) { ++calls.panel_picks; };
        h.fobj_move_values_open = [](pf::Hwnd, int) { ++calls.move_dialogs; };
        h.fobj_event_dialog_open = [](pf::Hwnd, int) { ++calls.event_dialogs; };
        h.edited_object_path = [] { return "obj\\tree.osc"; };
        h.osced_open_file = [](const char* path) { calls.opened = path; };
    }
    // The pointer moves over cell (row, col) and the tool is used there.
    void use_at(int tool, int row, int col) {
        maded.map_tool = tool;
        pf::inject_mouse_move(cell_point(row, col));
        testkit::pump();
        click(row, col);
    }
};

TEST_F(ObjectToolTest, each_object_tool_reaches_its_hook_for_the_hovered_placement) {
    use_at(1189, 2, 2);
    EXPECT_EQ(fobj_table[7].editor_hidden, 1);
    use_at(1200, 2, 2);
    EXPECT_EQ(calls.panel_picks, 0) << "a hidden placement is not picked";
    use_at(1190, 2, 2);
    EXPECT_EQ(fobj_table[7].editor_hidden, 0);
    use_at(1200, 2, 2);
    EXPECT_EQ(calls.panel_picks, 1);
    use_at(1202, 2, 2);
    use_at(1205, 2, 2);
    use_at(1204, 2, 2);
    EXPECT_EQ(calls.move_dialogs, 1);
    EXPECT_EQ(calls.event_dialogs, 1);
    EXPECT_EQ(calls.opened, "obj\\tree.osc");
    EXPECT_GE(calls.hovers, 7);

    const int depth = undo_depth();
    use_at(1184, 2, 2);
    EXPECT_EQ(calls.copies, 1);
    use_at(1185, 2, 2);
    EXPECT_EQ(calls.deletes, 1);
    EXPECT_EQ(fobj_table[7].used, 0);
    EXPECT_EQ(maded_is_dirty(), 1);
    EXPECT_EQ(undo_depth(), depth + 2) << "a snapshot after the copy and after the deletion";
}

TEST_F(ObjectToolTest, without_the_placement_editor_the_object_tools_do_nothing) {
    maded_hooks_reset();
    maded_map_install();
    for (int tool : {1184, 1185, 1189, 1190, 1200, 1202, 1204, 1205}) use_at(tool, 2, 2);
    EXPECT_EQ(fobj_table[7].editor_hidden, 0);
    EXPECT_EQ(undo_depth(), 0);
    EXPECT_EQ(maded_is_dirty(), 0);
}

TEST_F(ObjectToolTest, an_area_deletion_covers_the_last_row_and_column_of_the_drag) {
    paint_cell(4, 5, fetest::kRed);
    maded.map_tool = 1191;
    testkit::answer_message(pf::IDYES);
    stroke({{2, 2}, {5, 4}});
    ASSERT_EQ(calls.deleted_rects.size(), 1u);
    EXPECT_EQ(calls.deleted_rects[0], (pf::Rect{32, 32, 5 * 16 + 15, 4 * 16 + 15}));
    EXPECT_EQ(slot_at(4, 5), 0);
    EXPECT_EQ(undo_depth(), 1);
}

TEST_F(ObjectToolTest, the_one_colour_tool_takes_the_screen_pixel_and_a_move_ends_it) {
    paint_cell(3, 3, fetest::kGreen);
    field_repaint();
    testkit::pump();
    maded.map_tool = 1201;
    const pf::Point at = cell_point(3, 3);
    pf::inject_mouse_move(at);
    pf::inject_mouse_button(at, 0, true);
    pf::inject_mouse_button(at, 0, false);
    testkit::pump();
    EXPECT_EQ(maded.one_colour, 1);
    EXPECT_EQ(maded.one_colour_value, fetest::kGreen);
    EXPECT_EQ(view_pixel(200, 200), fetest::kGreen) << "the whole view in that colour";
    pf::inject_mouse_move(cell_point(5, 5));
    testkit::pump();
    EXPECT_EQ(maded.one_colour, 0);
}

}  // namespace

// Minimising the field window (its caption button, or the main strip passing its own
// minimise on as size messages) and restoring it keeps the window, its edits and its picture.
TEST_F(MapEditTest, minimise_and_restore_keep_the_window_its_edits_and_its_picture) {
    selection = {{0, 0, tile_of(fetest::kRed)}};
    stroke({{2, 2}});
    const pf::Point cell = cell_point(2, 2);
    ASSERT_EQ(screen_pixel(cell.x, cell.y), fetest::kRed);
    struct Route {
        const char* name;
        void (*minimise)(pf::Hwnd);
        void (*restore)(pf::Hwnd);
    };
    const Route routes[] = {
        {"show_window", [](pf::Hwnd h) { pf::show_window(h, pf::SW_MINIMIZE); },
         [](pf::Hwnd h) { pf::show_window(h, pf::SW_RESTORE); }},
        {"size messages", [](pf::Hwnd h) { pf::send_message(h, pf::WM_SIZE, pf::SIZE_MINIMIZED, 0); },
         [](pf::Hwnd h) { pf::send_message(h, pf::WM_SIZE, pf::SIZE_RESTORED, 0); }},
    };
    for (const Route& r : routes) {
        r.minimise(window_);
        testkit::pump();
        ASSERT_TRUE(pf::is_window(window_)) << r.name;
        EXPECT_TRUE(pf::is_iconic(window_)) << r.name;
        r.restore(window_);
        testkit::pump();
        ASSERT_TRUE(pf::is_window(window_)) << r.name;
        EXPECT_FALSE(pf::is_iconic(window_)) << r.name;
        EXPECT_EQ(maded_is_dirty(), 1) << r.name;
        EXPECT_EQ(slot_at(2, 2), slot_of(fetest::kRed)) << r.name;
        EXPECT_EQ(screen_pixel(cell.x, cell.y), fetest::kRed) << r.name;
    }
}
