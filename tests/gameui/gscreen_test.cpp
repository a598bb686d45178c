// Game screens: the screen file written and read back, its damaged forms, widget slots,
// the backgrounds of each mode (half-tone included) and the mouse routed to the widgets.
#include "gameui/gscreen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gameui/widget_list.h"
#include "platform/file.h"
#include "tests/gameui/gameui_fixture.h"

namespace {

using uitest::at;
using uitest::button;
using uitest::UiTest;

std::string read(const std::string& path) { return pf::file_read_all(path).value_or(""); }

class ScreenTest : public UiTest {
protected:
    // "s.dlg" in gmf_data: a 40 x 30 background and two buttons at (2, 3) and (20, 3).
    void write_two_buttons() {
        std::vector<uitest::PlacedWidget> w;
        w.push_back(button(dd.get(), "ID_A", "a.wgt", {2, 3}, 10, 8, 0x1111));
        w.push_back(button(dd.get(), "ID_B", "b.wgt", {20, 3}, 10, 8, 0x2222));
        ASSERT_TRUE(uitest::write_screen(dd.get(), "gmf_data", "s.dlg", std::move(w), 40, 30));
    }
};

TEST_F(ScreenTest, written_and_read_back_gives_the_same_bytes) {
    write_two_buttons();
    const std::string first = read("gmf_data\\s.dlg");
    ASSERT_EQ(first.size(), 10000u + 40 * 30 * 2);
    EXPECT_EQ(first.substr(5664, 10000 - 5664), std::string(10000 - 5664, '\0'));
    EXPECT_EQ(static_cast<std::uint8_t>(first[5640]), 2);
    GameScreen s;
    ASSERT_EQ(s.gscreen_load(dd.get(), "s.dlg", "gmf_data"), 1);
    EXPECT_EQ(s.count, 2);
    ASSERT_NE(s.gscreen_find_widget("ID_B"), nullptr);
    EXPECT_EQ(s.gscreen_find_widget("id_b"), nullptr);
    EXPECT_EQ(s.gscreen_find_widget("ID_B")->widget_get_type(), kWidgetButton);
    EXPECT_EQ(s.gscreen_get_width(), 40);
    EXPECT_EQ(s.gscreen_get_height(), 30);
    s.gscreen_set_rect(100, 50, 0, 0);
    EXPECT_EQ(s.gscreen_widget_centre(pf::kNoWindow, "ID_B").x, 100 + 20 + 5);
    EXPECT_EQ(s.gscreen_widget_centre(pf::kNoWindow, "ID_B").y, 50 + 3 + 4);
    EXPECT_EQ(s.gscreen_widget_centre(pf::kNoWindow, "none").x, 0);
    s.gscreen_set_rect(0, 0, 300, 200);
    ASSERT_EQ(s.gscreen_save("gmf_data\\t.dlg"), 1);
    EXPECT_EQ(read("gmf_data\\t.dlg"), first);
}

TEST_F(ScreenTest, refuses_missing_short_and_overfull_files_leaving_the_screen_as_it_was) {
    write_two_buttons();
    std::string over = read("gmf_data\\s.dlg");
    over[5640] = 51;
    ASSERT_TRUE(pf::file_write_replace("gmf_data\\over.dlg", over));
    ASSERT_TRUE(pf::file_write_replace("gmf_data\\short.dlg", over.substr(0, 5663)));
    GameScreen s;
    ASSERT_EQ(s.gscreen_load(dd.get(), "s.dlg", "gmf_data"), 1);
    for (const char* bad : {"over.dlg", "short.dlg", "gone.dlg"}) {
        EXPECT_EQ(s.gscreen_load(dd.get(), bad, "gmf_data"), 0) << bad;
        EXPECT_EQ(s.count, 2) << bad;
        EXPECT_NE(s.gscreen_find_widget("ID_A"), nullptr) << bad;
        EXPECT_NE(s.background, nullptr) << bad;
    }
}

// Corners and positions are pixels of the 640 x 480 frame: one frame's width or height
// beyond it either way is the most a file may give.
TEST_F(ScreenTest, refuses_placements_further_off_the_frame_than_its_size) {
    write_two_buttons();
    const std::string good = read("gmf_data\\s.dlg");
    auto with_i32 = [&good](std::size_t at, std::int32_t v) {
        std::string b = good;
        for (int k = 0; k < 4; ++k) b[at + static_cast<std::size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
        return b;
    };
    const struct {
        const char* what;
        std::size_t at;
        std::int32_t value;
        int loads;
    } cases[] = {
        {"rect.left at the largest value", 16, 0x7FFFFFFF, 0},
        {"rect.top at the smallest value", 20, INT32_MIN, 0},
        {"rect.right past the frame", 24, 1281, 0},
        {"rect.bottom one frame below", 28, 961, 0},
        {"rect.left one frame left", 16, -640, 1},
        {"rect.bottom at the frame's height", 28, 480, 1},
        {"a widget y at the largest value", 5240 + 8 + 4, 0x7FFFFFFF, 0},
        {"a position left of the frame", 5240, -641, 0},
        {"a position at the frame's width", 5240 + 8, 640, 1},
        {"a position in an unused slot", 5240 + 8 * 2, 0x7FFFFFFF, 1},
    };
    GameScreen s;
    for (const auto& c : cases) {
        ASSERT_TRUE(pf::file_write_replace("gmf_data\\x.dlg", with_i32(c.at, c.value)));
        ASSERT_EQ(s.gscreen_load(dd.get(), "s.dlg", "gmf_data"), 1);
        EXPECT_EQ(s.gscreen_load(dd.get(), "x.dlg", "gmf_data"), c.loads) << c.what;
        EXPECT_EQ(s.count, 2) << c.what;  // a refused file leaves the screen as it was
    }
}

TEST_F(ScreenTest, empty_name_leaves_its_slot_empty_and_the_next_widget_on_its_own_position) {
    std::vector<uitest::PlacedWidget> w;
    w.push_back(button(dd.get(), "ID_A", "a.wgt", {1, 1}, 4, 4, 0x1111));
    w.push_back(button(dd.get(), "ID_GAP", "gap.wgt", {7, 7}, 4, 4, 0x1111));
    w.push_back(button(dd.get(), "ID_C", "c.wgt", {30, 9}, 4, 4, 0x3333));
    ASSERT_TRUE(uitest::write_screen(dd.get(), "gmf_data", "s.dlg", std::move(w), 0, 0));
    std::string bytes = read("gmf_data\\s.dlg");
    ASSERT_EQ(bytes.size(), 10000u);  // no background: the head and its padding only
    std::memset(&bytes[40 + 100], 0, 100);  // slot 1's name
    ASSERT_TRUE(pf::file_write_replace("gmf_data\\s.dlg", bytes));
    GameScreen s;
    ASSERT_EQ(s.gscreen_load(dd.get(), "s.dlg", "gmf_data"), 1);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.widgets[1], nullptr);
    ASSERT_NE(s.widgets[2], nullptr);
    EXPECT_STREQ(s.widgets[2]->widget_get_name(), "ID_C");
    EXPECT_EQ(s.positions[2].x, 30);
    EXPECT_EQ(s.background, nullptr);
    pf::SurfaceRef t = surf_create_cleared(dd.get(), 64, 48);
    s.gscreen_draw(pf::kNoWindow, t.get(), 0, dd.get());
    EXPECT_EQ(s.gscreen_hit_test(31, 10), 2);
    EXPECT_EQ(s.gscreen_hit_test(8, 8), -1);
    EXPECT_EQ(uitest::pixel(t.get(), 30, 9), 0x3333);
    EXPECT_EQ(uitest::pixel(t.get(), 20, 20), 0);  // image mode without a background draws none
}

TEST_F(ScreenTest, widget_of_another_type_stops_the_load_keeping_the_earlier_ones) {
    write_two_buttons();
    std::string b = read("gmf_data\\b.wgt");
    b[156] = kWidgetBlank;
    ASSERT_TRUE(pf::file_write_replace("gmf_data\\b.wgt", b));
    GameScreen s;
    EXPECT_EQ(s.gscreen_load(dd.get(), "s.dlg", "gmf_data"), 0);
    EXPECT_EQ(s.count, 1);
    EXPECT_NE(s.gscreen_find_widget("ID_A"), nullptr);
    for (int i = 0; i < kScreenWidgets; ++i) EXPECT_EQ(s.gscreen_add_widget(std::make_unique<Widget>(), "x", {}), i < 49);
    EXPECT_EQ(s.gscreen_load_widget(dd.get(), "a.wgt", "gmf_data"), 0);
}

TEST_F(ScreenTest, first_widget_that_answers_ends_the_pass) {
    GameScreen s;
    for (int i = 0; i < 2; ++i) {
        auto e = std::make_unique<EditWidget>();
        e->length = 4;
        e->widget_add_string("keep");
        e->widget_layout(nullptr);
        s.gscreen_add_widget(std::move(e), "e.wgt", {10, 10});
    }
    s.gscreen_set_rect(100, 100, 0, 0);
    const WidgetEvent ev = s.gscreen_mouse_event(at(120, 115, 1));
    EXPECT_EQ(ev.code, 2);
    EXPECT_EQ(ev.source, s.widgets[0].get());
    EXPECT_EQ(s.widgets[0]->widget_get_string(0), nullptr);
    EXPECT_STREQ(s.widgets[1]->widget_get_string(0), "keep");
    EXPECT_EQ(s.gscreen_mouse_event(at(10, 10, 1)).code, 0);  // outside, relative to the screen's place
}

TEST_F(ScreenTest, each_mode_draws_its_background_and_the_other_modes_only_widgets) {
    struct Case {
        std::uint32_t mode;
        std::uint16_t at_background;  // the pixel at (30, 20), inside the background
    };
    const std::uint16_t under = 0x4208;  // the target before drawing
    const std::uint16_t red = 0xF800;    // colour RGB(255, 0, 0) in 565
    for (const Case c : {Case{0x00, red}, Case{0x10, static_cast<std::uint16_t>(((red >> 1) & 0x7BEF) + ((under >> 1) & 0x7BEF))},
                         Case{0x01, 0x0841}, Case{0x11, under}, Case{0x02, under}}) {
        GameScreen s;
        s.gscreen_set_background(uitest::solid(dd.get(), 40, 30, 0x0841));
        s.gscreen_add_widget(button(dd.get(), "B", "b.wgt", {50, 0}, 4, 4, 0x1234).widget, "b.wgt", {50, 0});
        s.colour = 0x0000FF;
        s.mode = c.mode;
        s.gscreen_set_rect(10, 10, 70, 50);
        pf::SurfaceRef t = uitest::solid(dd.get(), 100, 80, under);
        s.gscreen_draw(pf::kNoWindow, t.get(), 0, dd.get());
        EXPECT_EQ(uitest::pixel(t.get(), 30, 20), c.at_background) << c.mode;
        EXPECT_EQ(uitest::pixel(t.get(), 61, 11), 0x1234) << c.mode;
    }
    GameScreen s;
    pf::SurfaceRef shown = uitest::solid(dd.get(), 100, 80, 0x7777);
    s.gscreen_set_background(uitest::solid(dd.get(), 40, 30, 0x0841));
    s.backdrop = shown.get();
    pf::SurfaceRef t = surf_create_cleared(dd.get(), 100, 80);
    s.gscreen_draw(pf::kNoWindow, t.get(), 0, dd.get());
    EXPECT_EQ(uitest::pixel(t.get(), 90, 70), 0x7777);
}

TEST_F(ScreenTest, half_tone_starts_at_the_frame_edge_and_draws_nothing_past_the_frame) {
    pf::SurfaceRef bg = uitest::solid(dd.get(), 20, 10, 0x1111);
    if (SurfLock lock(bg.get()); lock.ok()) {
        lock.view().row(0)[0] = 0xF800;  // the half-tone colour
        lock.view().row(0)[1] = 0;       // transparent
    }
    GameScreen s;
    s.gscreen_set_background(bg);
    s.halftone = 1;
    s.gscreen_set_halftone_colour(bg.get(), pf::rgb(255, 0, 0));
    EXPECT_EQ(s.halftone_colour, 0xF800);
    s.gscreen_set_rect(-5, -3, 0, 0);
    pf::SurfaceRef t = uitest::solid(dd.get(), 64, 48, 0x0842);
    s.gscreen_draw_background(pf::kNoWindow, t.get());
    EXPECT_EQ(uitest::pixel(t.get(), 0, 0), ((0xF800 >> 1) & 0x7BEF) + ((0x0842 >> 1) & 0x7BEF));
    EXPECT_EQ(uitest::pixel(t.get(), 1, 0), 0x0842);
    EXPECT_EQ(uitest::pixel(t.get(), 19, 9), 0x1111);  // moved, not cut
    EXPECT_EQ(uitest::pixel(t.get(), 20, 9), 0x0842);
    for (pf::Point past : {pf::Point{64, 0}, pf::Point{200, 10}, pf::Point{0, 48}}) {
        s.gscreen_set_rect(past.x, past.y, 0, 0);
        pf::SurfaceRef u = uitest::solid(dd.get(), 64, 48, 0x0842);
        s.gscreen_draw_background(pf::kNoWindow, u.get());
        EXPECT_EQ(uitest::pixel(u.get(), 63, 47), 0x0842);
    }
}

TEST_F(ScreenTest, removing_a_widget_moves_the_later_slots_down) {
    write_two_buttons();
    GameScreen s;
    ASSERT_EQ(s.gscreen_load(dd.get(), "s.dlg", "gmf_data"), 1);
    s.gscreen_remove_widget(0);
    EXPECT_EQ(s.count, 1);
    EXPECT_STREQ(s.widgets[0]->widget_get_name(), "ID_B");
    EXPECT_EQ(s.positions[0].x, 20);
    EXPECT_STREQ(s.widget_files[0].data(), "b.wgt");
    EXPECT_EQ(s.widgets[1], nullptr);
}

}  // namespace
