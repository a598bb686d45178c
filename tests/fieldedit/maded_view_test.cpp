// The field view: scroll extents, steps and zoom, and the painter's layers over a field
// with tiles, read back from the view surface and from the composited screen.
#include <gtest/gtest.h>

#include "platform/inject.h"
#include "shell/toolbar.h"
#include "tests/fieldedit/fe_fixture.h"

namespace {

using fetest::FieldEditTest;
using fetest::kBlue;
using fetest::kGreen;
using fetest::kRed;

class FieldViewTest : public FieldEditTest {
protected:
    void SetUp() override {
        FieldEditTest::SetUp();
        window_ = open();
        grey_ = dd_rgb16(150, 150, 150);
    }
    void scroll(int bar, int code, int thumb = 0) {
        ASSERT_TRUE(pf::act_scroll(window_, code, thumb, bar));
        testkit::pump();
    }
    // The screen position of view pixel (x, y) at the zoom.
    pf::Point on_screen(int x, int y) const {
        const pf::Point client = pf::client_to_screen(window_, pf::Point{0, 0});
        const int top = pf::get_window_rect(toolbar_get_field()).bottom;
        return {client.x + x * maded.zoom, top + y * maded.zoom};
    }
    void repaint() { field_repaint(); }
    pf::Hwnd window_ = pf::kNoWindow;
    std::uint16_t grey_ = 0;
};

TEST_F(FieldViewTest, extents_are_32_per_cell_and_scroll_steps_are_16) {
    EXPECT_EQ(maded.width_extent, 40 * 32);
    EXPECT_EQ(maded.height_extent, 30 * 32);
    ASSERT_EQ(fsize_set(120, 30), 1);
    maded_setup_scroll();
    EXPECT_EQ(maded.width_extent, 3840);
    ASSERT_TRUE(pf::act_menu(window_, kMadCmdZoom8));
    testkit::pump();
    EXPECT_EQ(maded.zoom, 8);
    EXPECT_TRUE(menu_state(kMadCmdZoom8) & pf::MF_CHECKED);
    EXPECT_FALSE(menu_state(kMadCmdZoom1) & pf::MF_CHECKED);
    const pf::ScrollInfo h = pf::get_scroll_info(window_, pf::SB_HORZ);
    const int client_w = pf::get_client_rect(window_).width();
    EXPECT_EQ(h.max, 3840 * 8);
    EXPECT_EQ(h.page, client_w);
    struct Step {
        int code, thumb, expected;
    };
    const Step steps[] = {
        {pf::SB_PAGERIGHT, 0, 16},  {pf::SB_LINERIGHT, 0, 17}, {pf::SB_PAGELEFT, 0, 1},
        {pf::SB_LINELEFT, 0, 0},    {pf::SB_LINELEFT, 0, 0},   {pf::SB_THUMBTRACK, 500, 500},
        {pf::SB_THUMBPOSITION, 30720, 30720 - client_w},
    };
    for (const Step& s : steps) {
        scroll(pf::SB_HORZ, s.code, s.thumb);
        EXPECT_EQ(maded.scroll_x, s.expected) << s.code;
    }
    // A zoom change keeps the stored position.
    const int kept = maded.scroll_x;
    ASSERT_TRUE(pf::act_menu(window_, kMadCmdZoom1));
    testkit::pump();
    EXPECT_EQ(maded.scroll_x, kept);
    EXPECT_EQ(pf::get_scroll_info(window_, pf::SB_HORZ).max, 3840);
    // Scrolled past the field the view is empty.
    repaint();
    EXPECT_EQ(view_pixel(5, 5), 0);
}

TEST_F(FieldViewTest, cells_grid_and_zoom_reach_the_screen) {
    paint_cell(0, 0, kRed);
    paint_cell(0, 1, kGreen);
    paint_cell(1, 0, kBlue);
    maded_set_grid(0);
    EXPECT_EQ(view_pixel(5, 5), kRed);
    EXPECT_EQ(view_pixel(20, 5), kGreen);
    EXPECT_EQ(view_pixel(5, 20), kBlue);
    EXPECT_EQ(view_pixel(20, 20), 0) << "the blank tile";
    pf::Point p = on_screen(5, 5);
    EXPECT_EQ(screen_pixel(p.x, p.y), kRed);
    p = on_screen(20, 20);
    EXPECT_EQ(screen_pixel(p.x, p.y), 0);
    // The grid: grey lines every 16 pixels over the field, none past it.
    maded_set_grid(1);
    EXPECT_EQ(view_pixel(16, 5), grey_);
    EXPECT_EQ(view_pixel(5, 16), grey_);
    EXPECT_EQ(view_pixel(5, 5), kRed);
    EXPECT_EQ(view_pixel(640, 5), grey_) << "the field's right edge";
    EXPECT_EQ(view_pixel(5, 481), 0) << "below the field";
    // Zoom 2 doubles every view pixel on the screen.
    maded_dispatch_command(window_, kMadCmdZoom2);
    p = on_screen(20, 5);
    EXPECT_EQ(screen_pixel(p.x, p.y), kGreen);
    EXPECT_EQ(screen_pixel(p.x + 1, p.y + 1), kGreen);
    // The status text counts the tile slots with a picture.
    EXPECT_NE(status_text().find("UsedMap : 4"), std::string::npos) << testkit::utf8(status_text());
}

TEST_F(FieldViewTest, one_colour_view_hides_the_cells_but_not_the_grid) {
    paint_cell(0, 0, kRed);
    maded.one_colour = 1;
    maded.one_colour_value = kBlue;
    repaint();
    EXPECT_EQ(view_pixel(5, 5), kBlue);
    EXPECT_EQ(view_pixel(700, 500), kBlue) << "past the field too";
    EXPECT_EQ(view_pixel(16, 5), grey_);
}

TEST_F(FieldViewTest, map_movable_rectangle_and_extents_come_from_the_used_cells) {
    maded_cells_clear();
    repaint();
    EXPECT_EQ(maded_whole_extents.width, 0);
    EXPECT_EQ(maded_whole_extents.height, 0);
    paint_cell(3, 5, kRed);
    paint_cell(1, 2, kGreen);
    repaint();
    EXPECT_EQ(maded_whole_extents.left, 32);
    EXPECT_EQ(maded_whole_extents.top, 16);
    EXPECT_EQ(maded_whole_extents.width, 96 - 32);
    EXPECT_EQ(maded_whole_extents.height, 64 - 16);
    field_model.map_movement.enabled = 1;
    repaint();
    EXPECT_EQ(field_model.map_movement.rect.left, 0);
    EXPECT_EQ(field_model.map_movement.rect.top, 0);
    EXPECT_EQ(field_model.map_movement.rect.right, 96);
    EXPECT_EQ(field_model.map_movement.rect.bottom, 64);
    EXPECT_EQ(maded_whole_extents.width, 0) << "the cells are left out of the extents";
    EXPECT_EQ(field_model.pixel_width, 640);
    EXPECT_EQ(field_model.pixel_height, 480);
    // A cell outside the field size counts for nothing.
    maded_cells_clear();
    FieldCell* outside = maded_cell(50, 50);
    outside->used = 1;
    repaint();
    EXPECT_EQ(field_model.map_movement.rect.right, 0);
    EXPECT_EQ(field_model.map_movement.rect.bottom, 0);
}

TEST_F(FieldViewTest, cells_are_clipped_at_the_view_edges) {
    paint_cell(0, 0, kRed);
    paint_cell(0, 1, kGreen);
    paint_cell(0, 2, kBlue);
    maded_set_grid(0);
    // Half a cell scrolled out on the left: its right half is drawn from its offset.
    maded.scroll_x = 8;
    repaint();
    EXPECT_EQ(view_pixel(0, 0), kRed);
    EXPECT_EQ(view_pixel(7, 3), kRed);
    EXPECT_EQ(view_pixel(8, 3), kGreen);
    maded.scroll_x = 0;
    maded.scroll_y = 4;
    repaint();
    EXPECT_EQ(view_pixel(3, 0), kRed);
    EXPECT_EQ(view_pixel(3, 12), 0);
    // Right and bottom limits: a cell past them is left out, a cell across them shows
    // only its part inside.
    maded.scroll_y = 0;
    dd_clear(maded.view.get());
    maded_draw_cell(maded.view.get(), 0, 1, 20, 20);
    maded_draw_cell(maded.view.get(), 0, 2, 20, 20);
    EXPECT_EQ(view_pixel(20, 3), kGreen);
    EXPECT_EQ(view_pixel(21, 3), 0);
    EXPECT_EQ(view_pixel(33, 3), 0);
    maded_draw_cell(maded.view.get(), 0, 2, 2000, 5);
    EXPECT_EQ(view_pixel(33, 5), kBlue);
    EXPECT_EQ(view_pixel(33, 6), 0);
}

TEST_F(FieldViewTest, layers_of_later_tools_are_drawn_in_order) {
    static std::vector<std::string> order;
    order.clear();
    MadedHooks& h = maded_hooks();
    h.fobj_draw_editor_view = [](pf::DdSurface*, int, int) { order.push_back("placements"); };
    h.player_label = [](pf::DdSurface*, int, int) { order.push_back("player"); };
    h.whole_copy_draw = [](pf::DdSurface*) { order.push_back("whole copy"); };
    h.area_copy_draw_frame = [](pf::DdSurface*) { order.push_back("area copy"); };
    h.char_debug_draw = [](pf::DdSurface*, int, int) { order.push_back("debug"); };
    h.points_draw = [](pf::DdSurface*, int, int) { order.push_back("points"); };
    h.char_overlay = [](pf::DdSurface*) { order.push_back("characters"); };
    repaint();
    EXPECT_EQ(order, (std::vector<std::string>{"placements", "player", "whole copy", "area copy", "debug", "points"}));
    order.clear();
    maded_dispatch_command(window_, kMadCmdModeChar);
    EXPECT_EQ(order, (std::vector<std::string>{"placements", "player", "characters", "area copy", "debug", "points"}));
}

TEST_F(FieldViewTest, the_drag_rectangle_and_the_paste_frame) {
    maded_set_grid(0);
    maded_cells_clear();
    // A drag from cell (1, 1) to the pointer's cell (3, 2), any direction.
    maded.dragging = 1;
    maded.drag_anchor = {3, 2};
    const pf::Point cell = on_screen(1 * 16 + 4, 1 * 16 + 4);
    pf::inject_mouse_move(cell);
    testkit::pump();
    repaint();
    pf::Point first, last;
    maded_drag_normalize(&first, &last);
    EXPECT_EQ(first, (pf::Point{1, 1}));
    EXPECT_EQ(last, (pf::Point{3, 2}));
    const std::uint16_t yellow = dd_rgb16(255, 255, 0);
    EXPECT_EQ(view_pixel(16, 16), yellow);
    EXPECT_EQ(view_pixel(64, 48), yellow);
    EXPECT_EQ(view_pixel(40, 30), 0);
    // The source paste tool frames the selection's size at the pointer's cell.
    maded.dragging = 0;
    maded.map_tool = kToolSourcePaste;
    maded_hooks().mapsrc_selection_px = [](int* w, int* h) {
        *w = 32;
        *h = 16;
        return 1;
    };
    repaint();
    const std::uint16_t white = dd_rgb16(255, 255, 255);
    EXPECT_EQ(view_pixel(16, 16), white);
    EXPECT_EQ(view_pixel(47, 31), white);
    EXPECT_EQ(view_pixel(48, 31), 0);
}

}  // namespace
