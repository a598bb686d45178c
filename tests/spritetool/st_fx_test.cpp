// Effect previews of a frame's layers on small surfaces: every effect with its level,
// opaque and one-colour forms, levels from files past their lists, and the cut to the
// work area.
#include <gtest/gtest.h>

#include "spritetool/st_fx.h"
#include "tests/spritetool/st_fixture.h"

namespace {

using sttest::ToolTest;

constexpr std::uint16_t pack(int r, int g, int b) { return static_cast<std::uint16_t>((r << 11) | (g << 5) | b); }

constexpr std::uint16_t kD = pack(10, 20, 10);  // what lies under the layer
constexpr std::uint16_t kRed = pack(31, 0, 0);
constexpr std::uint16_t kBlue = pack(0, 0, 31);

class FxTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        st_init_effect_tables();
    }
    // A layer at (x, y) holding the pixels as one row.
    StLayer layer(const std::vector<std::uint16_t>& row, int x = 0, int y = 0) {
        StLayer l;
        l.picture = st_create_surface(dd.get(), static_cast<int>(row.size()), 1);
        SurfLock lock(l.picture.get());
        for (std::size_t i = 0; i < row.size(); ++i) lock.view().row(0)[i] = row[i];
        l.rect = {x, y, x + static_cast<int>(row.size()), y + 1};
        return l;
    }
};

TEST_F(FxTest, effects_levels_and_forms) {
    struct Case {
        const char* name;
        std::uint8_t effect, level;
        int opaque, one_colour_flag;
        std::uint16_t one_colour;
        std::int32_t colour;  // cellophane or smoke colour, 0x00BBGGRR
        std::vector<std::uint16_t> want;  // under the source pixels 0, red, blue
    };
    const Case cases[] = {
        {"normal", 0, 0, 0, 0, 0, 0, {kD, kRed, kBlue}},
        {"normal opaque", 0, 0, 1, 0, 0, 0, {0, kRed, kBlue}},
        {"unknown code draws plainly", 9, 0, 0, 0, 0, 0, {kD, kRed, kBlue}},
        {"alpha 50 %", 1, 9, 0, 0, 0, 0, {kD, pack(20, 10, 5), pack(5, 10, 20)}},
        {"alpha 50 % opaque", 1, 9, 1, 0, 0, 0, {pack(5, 10, 5), pack(20, 10, 5), pack(5, 10, 20)}},
        {"alpha past its list is 95 %", 1, 200, 0, 0, 0, 0, {kD, pack(29, 1, 0), pack(0, 1, 29)}},
        {"alpha one colour", 1, 9, 0, 1, kBlue, 0, {kD, kRed, pack(5, 10, 20)}},
        {"dark 10 %", 2, 0, 0, 0, 0, 0, {kD, pack(7, 14, 7), pack(7, 14, 7)}},
        {"dark opaque", 2, 0, 1, 0, 0, 0, {pack(7, 14, 7), pack(7, 14, 7), pack(7, 14, 7)}},
        {"dark past its list is 90 %", 2, 77, 0, 0, 0, 0, {kD, 0, 0}},
        {"bright", 3, 0, 0, 0, 0, 0, {kD, pack(13, 26, 13), pack(13, 26, 13)}},
        {"bright past its list", 3, 9, 0, 0, 0, 0, {kD, pack(31, 63, 31), pack(31, 63, 31)}},
        {"bright one colour red", 3, 0, 0, 1, kRed, 0, {kD, pack(13, 26, 13), kBlue}},
        {"dark one colour opaque", 2, 0, 1, 1, kRed, 0, {0, pack(7, 14, 7), kBlue}},
        {"alpha step low", 5, 0, 0, 0, 0, 0, {kD, pack(16, 14, 7), pack(7, 14, 16)}},
        {"alpha step past its list draws nothing", 5, 3, 1, 0, 0, 0, {kD, kD, kD}},
        {"cellopan red 50 %", 6, 9, 0, 0, 0, 0x000000FF, {kD, pack(20, 10, 5), pack(20, 10, 5)}},
        {"cellopan past its list is 95 %", 6, 19, 0, 0, 0, 0x000000FF, {kD, pack(29, 1, 0), pack(29, 1, 0)}},
        {"cellopan one colour", 6, 9, 0, 1, kBlue, 0x000000FF, {kD, kRed, pack(20, 10, 5)}},
        {"smoke blue, opaque ignored", 7, 0, 1, 0, 0, 0x00FF0000, {kD, pack(7, 14, 16), pack(7, 14, 16)}},
        {"smoke past its list draws nothing", 7, 3, 0, 0, 0, 0x00FF0000, {kD, kD, kD}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::SurfaceRef dest = filled(3, 1, kD);
        StLayer l = layer({0, kRed, kBlue});
        l.effect = c.effect;
        l.level = c.level;
        l.opaque = c.opaque;
        l.one_colour_flag = c.one_colour_flag;
        l.one_colour = c.one_colour;
        l.cellophane_colour = c.colour;
        l.smoke_colour = c.colour;
        st_draw_layer(dest.get(), l);
        EXPECT_EQ(pixels(dest.get()), c.want);
    }
}

TEST_F(FxTest, transparent_moves_what_lies_under_two_rows_up) {
    // Column of five rows; the layer's pixel sits on row 3, a dark one (all channels within
    // the level's amounts) on row 4 counts as empty.
    pf::SurfaceRef dest = st_create_surface(dd.get(), 1, 5);
    {
        SurfLock lock(dest.get());
        for (int y = 0; y < 5; ++y) lock.view().row(y)[0] = static_cast<std::uint16_t>(100 + y);
    }
    StLayer a = layer({kRed}, 0, 3);
    a.effect = 4;
    StLayer dim = layer({pack(2, 5, 2)}, 0, 4);
    dim.effect = 4;
    dim.level = 40;  // past the list: the last level
    st_draw_layer(dest.get(), a);
    st_draw_layer(dest.get(), dim);
    EXPECT_EQ(pixels(dest.get()), (std::vector<std::uint16_t>{100, 103, 102, 103, 104}));
    // On rows 0 and 1 nothing above the surface changes, nor anything else.
    StLayer top = layer({kRed}, 0, 1);
    top.effect = 4;
    st_draw_layer(dest.get(), top);
    EXPECT_EQ(pixels(dest.get()), (std::vector<std::uint16_t>{100, 103, 102, 103, 104}));
}

TEST_F(FxTest, layers_are_cut_to_the_work_area_and_their_frame) {
    pf::SurfaceRef dest = filled(ST_WORK_W + 4, 1, kD);
    st_draw_layer(dest.get(), layer({1, 2, 3, 4}, ST_WORK_W - 2, 0));
    EXPECT_EQ(st_get_pixel(dest.get(), ST_WORK_W - 2, 0), 1);
    EXPECT_EQ(st_get_pixel(dest.get(), ST_WORK_W - 1, 0), 2);
    EXPECT_EQ(st_get_pixel(dest.get(), ST_WORK_W, 0), kD);
    pf::SurfaceRef small = filled(3, 1, kD);
    st_draw_layer(small.get(), layer({1, 2, 3, 4}, -2, 0));
    EXPECT_EQ(pixels(small.get()), (std::vector<std::uint16_t>{3, 4, kD}));

    StFrame& f = *st_frame_at(2);
    f.used = 1;
    f.base = layer({7, 0, 7});
    f.overlay = layer({0, 9, 0});
    pf::SurfaceRef d = filled(3, 1, kD);
    EXPECT_EQ(st_editor_draw_layer(d.get(), 2, 0), 1);
    EXPECT_EQ(st_editor_draw_layer(d.get(), 2, 1), 1);
    EXPECT_EQ(pixels(d.get()), (std::vector<std::uint16_t>{7, 9, 7}));
    EXPECT_EQ(st_editor_draw_layer(d.get(), 3, 0), 0);
}

TEST(StColour, conversions) {
    EXPECT_EQ(st_colorref_to_565(pf::rgb(64, 128, 255)), 8 * 2048 + 32 * 32 + 31);
    int r = 0, g = 0, b = 0;
    st_colorref_channels(pf::rgb(65, 131, 255), r, g, b);
    EXPECT_EQ(r, 64);
    EXPECT_EQ(g, 128);
    EXPECT_EQ(b, 248);
    EXPECT_EQ(st_std_colours[kStYellow], 0xFFE0);
    EXPECT_EQ(st_std_colours[kStGrey], pack(12, 25, 12));
}

TEST_F(ToolTest, lines_and_outlines_include_both_ends_and_are_clipped) {
    pf::SurfaceRef s = filled(4, 3, 0);
    st_hline(s.get(), 1, 5, 2, 7);   // ends in any order, cut at the right edge
    st_vline(s.get(), 0, -3, 0, 8);  // cut at the top
    st_hline(s.get(), 9, 0, 3, 9);   // wholly outside: nothing
    EXPECT_EQ(pixels(s.get()), (std::vector<std::uint16_t>{8, 0, 0, 0, 0, 0, 7, 7, 0, 0, 0, 0}));
    pf::SurfaceRef f = filled(4, 3, 0);
    st_frame_rect(f.get(), 1, 0, 3, 2, 5);
    EXPECT_EQ(pixels(f.get()), (std::vector<std::uint16_t>{0, 5, 5, 5, 0, 5, 0, 5, 0, 5, 5, 5}));
    pf::Rect r{5, 6, 1, 2};
    st_rect_normalise(r);
    EXPECT_EQ(r, (pf::Rect{1, 2, 5, 6}));
    EXPECT_EQ(st_rect_contains(r, 5, 6), 1);
    EXPECT_EQ(st_rect_contains(r, 0, 6), 0);
}

TEST_F(ToolTest, converts_to_555_only_on_a_555_display) {
    pf::SurfaceRef s = filled(2, 1, 0xFFFF);
    {
        SurfLock lock(s.get());
        lock.view().row(0)[1] = 0;
    }
    st_display_format = 565;
    st_convert_555(s.get());
    EXPECT_EQ(pixels(s.get()), (std::vector<std::uint16_t>{0xFFFF, 0}));
    st_display_format = 555;
    st_convert_555(s.get());
    EXPECT_EQ(pixels(s.get()), (std::vector<std::uint16_t>{0x7FFF, 0}));
    EXPECT_EQ(st_probe_display_format(s.get()), 565);  // the desktop here is 565
}

}  // namespace
