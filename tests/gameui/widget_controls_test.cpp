// The widget classes under the mouse: values of scroll bars and sliders, the check, the
// button with its callbacks and caption box, the edit field, and the list with its
// scrolling, repeat timing, hover pulse and capture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameui/widget_button.h"
#include "gameui/widget_list.h"
#include "gameui/widget_scroll.h"
#include "media/surf.h"
#include "platform/ddraw.h"
#include "platform/gdi.h"
#include "tests/gameui/gameui_fixture.h"

namespace {

using uitest::at;
using uitest::UiTest;

TEST_F(UiTest, set_value_clamps_to_the_range) {
    struct Case {
        std::int32_t min, max, v, value;
    };
    for (const Case c : {Case{0, 100, 150, 100}, Case{0, 100, -5, 0}, Case{0, 100, 42, 42}, Case{10, 5, 7, 5},
                         Case{10, 5, 0, 5}, Case{10, 5, 99, 5}}) {
        VScrollWidget bar;
        HSliderWidget slider;
        ListWidget list;
        for (Widget* w : {static_cast<Widget*>(&bar), static_cast<Widget*>(&slider), static_cast<Widget*>(&list)}) {
            w->widget_set_range(c.min, c.max);
            w->widget_set_value(c.v);
            EXPECT_EQ(w->widget_get_value(), c.value) << c.min << ".." << c.max << " " << c.v;
        }
    }
}

class ScrollTest : public UiTest {
protected:
    // A vertical bar 200 long with 16-pixel arrows and thumb, drawn at (10, 20).
    void make(VScrollWidget& bar) {
        for (int i = 0; i < 6; ++i) image(bar, i, 12, 16, static_cast<std::uint16_t>(0x100 + i));
        bar.length = 200;
        bar.widget_layout(nullptr);
    }
    // The row where the drawn thumb starts.
    int drawn_thumb(VScrollWidget& bar) {
        pf::SurfaceRef s = surf_create_cleared(dd.get(), 40, 240);
        bar.widget_draw(pf::kNoWindow, s.get(), 10, 20, 0, dd.get());
        for (int y = 20 + 16; y < 240; ++y)
            if (uitest::pixel(s.get(), 12, y) == 0x104) return y - 20;
        return -1;
    }
};

TEST_F(ScrollTest, thumb_sits_at_its_truncated_float_offset) {
    struct Case {
        std::int32_t min, max, v, thumb;
    };
    for (const Case c : {Case{0, 100, 50, 91}, Case{10, 110, 60, 107}, Case{0, 100, 0, 16}, Case{5, 5, 5, 16}}) {
        VScrollWidget bar;
        make(bar);
        bar.widget_set_range(c.min, c.max);
        bar.widget_set_value(c.v);
        EXPECT_EQ(bar.thumb_at(), c.thumb) << c.v;
        EXPECT_EQ(drawn_thumb(bar), c.thumb) << c.v;
    }
}

TEST_F(ScrollTest, held_arrow_steps_each_frame_and_reports_on_release_over_it) {
    for (bool release_over : {true, false}) {
        VScrollWidget bar;
        make(bar);
        bar.widget_set_value(50);
        EXPECT_EQ(bar.widget_mouse_event(at(5, 5, 1)).code, 0);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(bar.widget_mouse_event(at(5, 5)).code, 0);
        const WidgetEvent e = bar.widget_mouse_event(release_over ? at(5, 5, 2) : at(5, 100, 2));
        EXPECT_EQ(bar.widget_get_value(), release_over ? 43 : 45);
        EXPECT_EQ(e.code, release_over ? 1 : 0);
        EXPECT_EQ(e.source, release_over ? &bar : nullptr);
        EXPECT_EQ(bar.pressed, 0);
    }
}

TEST_F(ScrollTest, dragging_moves_a_thumb_only_from_a_press_on_it) {
    HScrollWidget bar;
    for (int i = 0; i < 6; ++i) image(bar, i, 16, 12);
    bar.length = 216;  // a track of 168 for 0..100
    bar.widget_layout(nullptr);
    bar.widget_mouse_event(at(100, 5, 1));  // on the track, off the thumb at 16
    bar.widget_mouse_event(at(150, 5));
    EXPECT_EQ(bar.widget_get_value(), 0);
    bar.widget_mouse_event(at(150, 5, 2));
    bar.widget_mouse_event(at(20, 5, 1));
    bar.widget_mouse_event(at(100, 5));
    EXPECT_EQ(bar.widget_get_value(), 45);  // (100 - 8 - 16) / 1.68
    EXPECT_EQ(bar.widget_mouse_event(at(120, 5, 2)).code, 1);
    EXPECT_EQ(bar.widget_get_value(), 57);
}

TEST_F(UiTest, slider_held_beside_its_knob_walks_to_the_pointer) {
    VSliderWidget slider;
    image(slider, 0, 4, 100);
    image(slider, 1, 10, 10);
    image(slider, 2, 10, 10);
    slider.length = 120;
    slider.widget_layout(nullptr);  // (0, 0, 10, 120); one step is one pixel
    slider.widget_mouse_event(at(2, 60, 1));
    int frames = 0;
    while (frames < 200 && slider.widget_mouse_event(at(2, 60)).code == 0 && slider.part_active) ++frames;
    EXPECT_EQ(slider.widget_get_value(), 56);  // the knob's area now holds the pointer
    EXPECT_EQ(frames, 56);
    // The release reports only a change made in its own record.
    EXPECT_EQ(slider.widget_mouse_event(at(2, 60, 2)).code, 0);
    // Without its pressed image the knob is not drawn at all.
    slider.widget_remove_image(2);
    pf::SurfaceRef s = surf_create_cleared(dd.get(), 20, 140);
    slider.widget_draw(pf::kNoWindow, s.get(), 0, 0, 0, dd.get());
    EXPECT_EQ(uitest::pixel(s.get(), 0, 60), 0);
}

TEST_F(UiTest, check_flips_on_a_click_inside_and_not_when_released_outside) {
    CheckWidget check;
    for (int i = 0; i < 4; ++i) image(check, i, 10, 10);
    pf::SurfaceRef s = surf_create_cleared(dd.get(), 100, 40);
    check.widget_layout(s.get());
    EXPECT_EQ(check.widget_mouse_event(at(5, 5, 1)).code, 0);
    EXPECT_EQ(widget_captured, &check);
    EXPECT_EQ(check.image_index, 1);
    EXPECT_EQ(check.widget_mouse_event(at(5, 5, 2)).code, 1);
    EXPECT_EQ(check.state, 1);
    EXPECT_EQ(check.image_index, 2);
    check.widget_mouse_event(at(5, 5, 1));
    EXPECT_EQ(check.widget_mouse_event(at(500, 5, 2)).code, 0);
    EXPECT_EQ(check.state, 1);
    EXPECT_EQ(widget_captured, nullptr);
}

int presses = 0, clicks = 0;

TEST_F(UiTest, button_clicks_once_on_release_with_both_callbacks) {
    presses = clicks = 0;
    widget_set_press_callback([] { ++presses; });
    widget_set_click_callback([] { ++clicks; });
    ButtonWidget b;
    for (int i = 0; i < 6; ++i) image(b, i, 20, 10);
    b.widget_layout(dd ? surf_create_cleared(dd.get(), 1, 1).get() : nullptr);
    EXPECT_EQ(b.widget_mouse_event(at(5, 5, 1)).code, 0);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(b.image_index, 2);
    const WidgetEvent e = b.widget_mouse_event(at(6, 6, 2));
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.source, &b);
    EXPECT_EQ(clicks, 1);
    // The second press of a double click does not press it.
    EXPECT_EQ(b.widget_mouse_event(at(5, 5, 3)).code, 0);
    EXPECT_EQ(b.widget_mouse_event(at(5, 5, 2)).code, 0);
    EXPECT_EQ(clicks, 1);
    // While another widget holds the capture, hovering keeps the normal look.
    CheckWidget other;
    widget_captured = &other;
    b.widget_mouse_event(at(5, 5));
    EXPECT_EQ(b.image_index, 0);
    EXPECT_EQ(b.widget_mouse_event(at(5, 5, 1)).code, 0);
    EXPECT_EQ(b.pressed, 0);
    widget_captured = nullptr;
    b.widget_mouse_event(at(5, 5));
    EXPECT_EQ(b.image_index, 1);
}

TEST_F(UiTest, hovered_button_without_label_picture_shows_its_caption_box_above_left) {
    ButtonWidget b;
    image(b, 0, 20, 10, 0x1111);
    b.widget_set_caption("OK");
    b.select_colour = 0xFFFFFF;
    b.text_colour = pf::rgb(0, 0, 255);  // the box
    pf::SurfaceRef s = surf_create_cleared(dd.get(), 200, 100);
    b.widget_layout(s.get());
    b.widget_mouse_event(at(5, 5));
    ASSERT_EQ(b.image_index, 1);
    b.widget_draw(pf::kNoWindow, s.get(), 100, 60, 0, dd.get());
    const std::uint16_t box = surf_rgb16(pf::rgb(0, 0, 255));
    // The button spans x 100..119 from y 60: the box ends at (right - 2, top - 2).
    EXPECT_EQ(uitest::pixel(s.get(), 117, 57), box);
    EXPECT_NE(uitest::pixel(s.get(), 118, 57), box);
    EXPECT_NE(uitest::pixel(s.get(), 117, 58), box);
    EXPECT_EQ(uitest::pixel(s.get(), 100, 60), 0x1111);
    // A latched button without its latched picture shows nothing in its normal look.
    b.widget_set_state(1);
    b.widget_mouse_event(at(500, 5));
    pf::SurfaceRef t = surf_create_cleared(dd.get(), 200, 100);
    b.widget_draw(pf::kNoWindow, t.get(), 100, 60, 0, dd.get());
    EXPECT_EQ(uitest::pixel(t.get(), 100, 60), 0);
}

TEST_F(UiTest, caption_box_breaks_lines_at_backslashes_and_drops_icon_signs_without_icons) {
    pf::SurfaceRef one = surf_create_cleared(dd.get(), 200, 100);
    pf::SurfaceRef two = surf_create_cleared(dd.get(), 200, 100);
    pf::SurfaceRef sign = surf_create_cleared(dd.get(), 200, 100);
    widget_draw_text_box(one.get(), 150, 80, "AB", 0xFFFFFF, 0xFF0000);
    widget_draw_text_box(two.get(), 150, 80, "A\\B", 0xFFFFFF, 0xFF0000);
    widget_draw_text_box(sign.get(), 150, 80, "A!B", 0xFFFFFF, 0xFF0000);
    auto box_top = [&](pf::DdSurface* s) {
        for (int y = 0; y < 100; ++y)
            if (uitest::pixel(s, 147, y) != 0) return y;
        return -1;
    };
    auto box_left = [&](pf::DdSurface* s) {
        for (int x = 0; x < 200; ++x)
            if (uitest::pixel(s, x, 77) != 0) return x;
        return -1;
    };
    EXPECT_LT(box_top(two.get()), box_top(one.get()) - 5);  // two lines stand higher
    EXPECT_EQ(box_left(sign.get()), box_left(one.get()));   // the '!' takes no room
    EXPECT_GT(box_left(two.get()), box_left(one.get()));    // a line is one letter wide
}

// The font's cell height in pixels for a screen of the given real resolution.
std::int32_t font_cell_height(pf::DdDisplay* dd, double per_inch, int logical, std::int32_t width = 0) {
    pf::dd_desktop().pixels_per_inch_x = per_inch;
    pf::dd_desktop().pixels_per_inch_y = per_inch;
    pf::SurfaceRef s = surf_create_cleared(dd, 64, 64);
    pf::DcRef dc;
    if (pf::dd_get_dc(*s, &dc) != pf::DD_OK) return -1;
    dc->select_font(widget_make_font(*dc, "Arial", 80, width, 0, logical));
    pf::TextMetrics tm;
    const bool ok = dc->get_text_metrics(&tm);
    dc->select_font(nullptr);
    pf::dd_release_dc(*s, dc);
    return ok ? tm.height : -1;
}

TEST_F(UiTest, font_follows_the_screen_resolution_only_when_asked_for_the_device_one) {
    const std::int32_t at_96 = font_cell_height(dd.get(), 96, 1);
    ASSERT_GT(at_96, 8);
    struct Case {
        double per_inch;
        int logical;
        double times;  // the cell height against the logical one at 96
    };
    const Case cases[] = {{96, 0, 1.0}, {192, 1, 1.0}, {192, 0, 2.0}, {144, 0, 1.5}, {0, 0, 1.0}};
    for (const Case& c : cases) {
        const std::int32_t h = font_cell_height(dd.get(), c.per_inch, c.logical);
        EXPECT_NEAR(h, at_96 * c.times, at_96 * 0.15) << c.per_inch << " " << c.logical;
    }
    EXPECT_GT(font_cell_height(dd.get(), 192, 0, 80), 0);  // a width asked for as well
}

TEST_F(UiTest, edit_field_is_sized_by_its_cells_and_answers_2_on_a_press) {
    EditWidget e;
    e.widget_set_caption("Name");
    e.length = 10;
    e.widget_layout(nullptr);
    EXPECT_EQ(e.rect.right, 224);
    EXPECT_EQ(e.rect.bottom, 16);
    e.widget_add_string("old");
    const WidgetEvent ev = e.widget_mouse_event(at(100, 8, 1));
    EXPECT_EQ(ev.code, 2);
    EXPECT_EQ(ev.source, &e);
    EXPECT_EQ(e.widget_get_string(0), nullptr);
    EXPECT_EQ(e.string_count, 1);
    EXPECT_EQ(e.widget_mouse_event(at(100, 8, 2)).code, 0);
    EXPECT_EQ(e.widget_mouse_event(at(300, 8, 1)).code, 0);
}

class ListTest : public UiTest {
protected:
    // A list with its bar at (100, 0) (arrows and thumb 16 high, track 60) and a text area
    // (0, 0, 96, 82) of 5 rows, holding lines 0..count-1.
    void make(ListWidget& l, int count) {
        for (int i = 0; i < 7; ++i) image(l, i, 16, 16, static_cast<std::uint16_t>(0x200 + i));
        l.bar_rect = {100, 0, 0, 0};
        l.length = 60;
        l.text_rect = {0, 0, 96, 82};
        l.widget_layout(nullptr);
        for (int i = 0; i < count; ++i) l.widget_add_string(("줄 " + std::to_string(i)).c_str());
    }
    pf::Point down_arrow{105, 90};
};

TEST_F(ListTest, down_arrow_held_stops_at_the_last_first_line) {
    ListWidget l;
    make(l, 12);
    EXPECT_EQ(l.visible_rows(), 5);
    EXPECT_EQ(l.max_top(), 7);
    l.widget_mouse_event(at(down_arrow.x, down_arrow.y, 1));
    for (int i = 0; i < 40; ++i) {
        advance(60);
        l.widget_mouse_event(at(down_arrow.x, down_arrow.y));
    }
    EXPECT_EQ(l.widget_get_value(), 7);
    EXPECT_EQ(l.widget_mouse_event(at(down_arrow.x, down_arrow.y, 2)).code, 0);  // no change in this record
    ListWidget few;
    make(few, 3);
    few.widget_mouse_event(at(down_arrow.x, down_arrow.y, 1));
    advance(400);
    few.widget_mouse_event(at(down_arrow.x, down_arrow.y));
    EXPECT_EQ(few.widget_get_value(), 0);
    EXPECT_EQ(few.scale(), 0.0f);
    EXPECT_EQ(few.thumb_offset, 0);
}

TEST_F(ListTest, held_arrow_steps_at_once_then_after_300_ms_every_50_ms) {
    ListWidget l;
    make(l, 40);
    std::vector<std::int32_t> values;
    l.widget_mouse_event(at(down_arrow.x, down_arrow.y, 1));
    for (int ms = 0; ms <= 420; ms += 10) {
        l.widget_mouse_event(at(down_arrow.x, down_arrow.y));
        values.push_back(l.widget_get_value());
        advance(10);
    }
    // One step on the first held record, none until past 300 ms, then one per 50 ms.
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[30], 1);
    EXPECT_EQ(values[31], 2);
    EXPECT_EQ(values[35], 2);
    EXPECT_EQ(values[37], 3);
    EXPECT_EQ(values.back(), 3);
}

TEST_F(ListTest, hover_line_pulses_between_its_levels) {
    EXPECT_EQ(ListWidget::pulse_level(0), 255);
    EXPECT_EQ(ListWidget::pulse_level(-71), 113);
    EXPECT_EQ(ListWidget::pulse_level(1), 1);
    ListWidget l;
    make(l, 3);
    pf::SurfaceRef s = surf_create_cleared(dd.get(), 200, 120);
    l.widget_mouse_event(at(20, 20));
    EXPECT_EQ(l.hover_row, 1);
    std::vector<std::int32_t> seen;
    for (int i = 0; i < 150; ++i) {
        seen.push_back(l.pulse);
        advance(11);
        l.widget_draw(pf::kNoWindow, s.get(), 0, 0, 0, dd.get());
    }
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), -71);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 1);
    EXPECT_EQ(seen[71], -71);
    EXPECT_EQ(seen[143], 1);
    // A draw 10 ms or less after the last leaves the pulse where it is.
    const std::int32_t before = l.pulse;
    advance(10);
    l.widget_draw(pf::kNoWindow, s.get(), 0, 0, 0, dd.get());
    EXPECT_EQ(l.pulse, before);
}

TEST_F(ListTest, press_on_a_line_selects_it_and_a_double_click_reports_the_selection) {
    ListWidget l;
    make(l, 4);
    EXPECT_EQ(l.selection, 3);  // the last added line
    EXPECT_EQ(l.range_max, 3);
    EXPECT_EQ(l.widget_mouse_event(at(20, 20, 1)).code, 0);
    EXPECT_EQ(l.selection, 1);
    EXPECT_EQ(widget_captured, &l);
    l.widget_mouse_event(at(20, 20, 2));
    EXPECT_EQ(widget_captured, nullptr);
    EXPECT_EQ(l.widget_mouse_event(at(20, 40, 3)).code, 3);  // another row, the selection's text
    EXPECT_EQ(l.widget_mouse_event(at(98, 40, 3)).code, 0);  // beside the rows
    l.widget_remove_string(1);
    EXPECT_EQ(l.selection, -1);
    EXPECT_EQ(l.widget_mouse_event(at(20, 20, 3)).code, 0);
    EXPECT_EQ(l.range_max, 2);
    l.widget_select(2);
    l.widget_remove_string(0);
    EXPECT_EQ(l.selection, 2);  // now naming the line that followed
}

TEST_F(ListTest, press_on_the_track_takes_no_capture) {
    ListWidget l;
    make(l, 12);
    EXPECT_EQ(l.widget_mouse_event(at(105, 60, 1)).code, 0);
    EXPECT_EQ(l.pressed, 0);
    EXPECT_EQ(widget_captured, nullptr);
    ButtonWidget b;
    image(b, 0, 20, 10);
    b.widget_layout(surf_create_cleared(dd.get(), 1, 1).get());
    b.widget_mouse_event(at(5, 5, 1));
    EXPECT_EQ(b.widget_mouse_event(at(5, 5, 2)).code, 1);
}

TEST_F(UiTest, picture_without_text_area_draws_only_its_picture) {
    PictureWidget p;
    image(p, 0, 8, 8, 0x4321);
    p.widget_set_caption("그림");
    pf::SurfaceRef s = surf_create_cleared(dd.get(), 100, 40);
    p.widget_draw(pf::kNoWindow, s.get(), 2, 3, 0, dd.get());
    EXPECT_EQ(uitest::pixel(s.get(), 2, 3), 0x4321);
    EXPECT_EQ(p.text_surface, nullptr);
    p.text_rect = {10, 0, 90, 20};
    p.widget_draw(pf::kNoWindow, s.get(), 2, 3, 0, dd.get());
    EXPECT_NE(p.text_surface, nullptr);
    EXPECT_EQ(p.rect.right, 90);
}

}  // namespace

namespace {

// Pixels of one colour in the rows of list line r on the list's text surface.
int line_pixels(ListWidget& l, int r, pf::ColorRef colour) {
    const std::uint16_t want = surf_rgb16(colour);
    SurfLock lock(l.text_surface.get());
    int n = 0;
    if (!lock.ok()) return -1;
    for (int y = 16 * r + 2; y < 16 * r + 16 && y < lock.view().height; ++y)
        for (int x = 0; x < lock.view().width; ++x) n += lock.view().row(y)[x] == want;
    return n;
}

TEST_F(ListTest, lines_are_drawn_again_whenever_what_they_show_changes) {
    ListWidget l;
    make(l, 3);
    l.select_colour = 0xFFFFFF;
    l.text_colour = pf::rgb(0, 200, 0);
    l.widget_select(0);
    pf::SurfaceRef s = surf_create_cleared(dd.get(), 200, 120);
    l.widget_draw(pf::kNoWindow, s.get(), 0, 0, 0, dd.get());
    EXPECT_GT(line_pixels(l, 0, 0xFFFFFF), 0);
    l.selection = 1;  // owners may set it directly
    l.widget_draw(pf::kNoWindow, s.get(), 0, 0, 0, dd.get());
    EXPECT_EQ(line_pixels(l, 0, 0xFFFFFF), 0);
    EXPECT_GT(line_pixels(l, 1, 0xFFFFFF), 0);
    l.widget_clear_strings();
    l.widget_draw(pf::kNoWindow, s.get(), 0, 0, 0, dd.get());
    EXPECT_EQ(line_pixels(l, 1, 0xFFFFFF), 0);
    EXPECT_EQ(line_pixels(l, 0, pf::rgb(0, 200, 0)), 0);
}

}  // namespace
