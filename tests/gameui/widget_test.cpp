// The widget base: the string list, the widget file written and read back (its damaged
// forms refused), and BMP pictures turned into state images.
#include "gameui/widget.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gameui/widget_button.h"
#include "gameui/widget_list.h"
#include "platform/file.h"
#include "tests/gameui/gameui_fixture.h"
#include "tests/testkit/sprite_writer.h"

namespace {

using uitest::UiTest;

std::string read(const char* path) { return pf::file_read_all(path).value_or(""); }

void put_i32(std::string& b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
}

class WidgetFileTest : public UiTest {
protected:
    // A button with three images of different sizes and every field the file keeps.
    void make_button(ButtonWidget& b) {
        image(b, 0, 20, 10, 0x1111);
        image(b, 2, 20, 10, 0x2222);
        image(b, 5, 24, 14, 0x3333);
        b.widget_set_name("IDD_STORE_EXIT");
        b.widget_set_caption("나가기");
        b.length = 77;
        b.bar_rect = {1, 2, 3, 4};
        b.text_rect = {5, 6, 7, 8};
        b.select_colour = 0x00FFEE;
        b.text_colour = 0x112233;
    }
};

TEST_F(WidgetFileTest, written_and_read_back_gives_the_same_bytes) {
    ButtonWidget b;
    make_button(b);
    ASSERT_EQ(b.widget_save("a.wgt"), 1);
    const std::string first = read("a.wgt");
    ASSERT_EQ(first.size(), 1000u + 2 * (200 + 200 + 336) + 40);
    EXPECT_EQ(static_cast<std::uint8_t>(first[156]), kWidgetButton);
    EXPECT_EQ(first.substr(588, 412), std::string(412, '\0'));
    EXPECT_EQ(static_cast<std::uint8_t>(first[first.size() - 40]), 0xE8);  // image 0 at 1000
    EXPECT_EQ(static_cast<std::uint8_t>(first[first.size() - 39]), 0x03);

    ButtonWidget loaded;
    ASSERT_EQ(loaded.widget_load(dd.get(), "a.wgt", nullptr), 1);
    EXPECT_STREQ(loaded.widget_get_name(), "IDD_STORE_EXIT");
    EXPECT_STREQ(loaded.widget_get_caption(), "나가기");
    EXPECT_EQ(loaded.widget_get_image_size(5).width, 24);
    EXPECT_EQ(uitest::pixel(loaded.images[2].get(), 19, 9), 0x2222);
    EXPECT_EQ(loaded.images[1], nullptr);
    ASSERT_EQ(loaded.widget_save("b.wgt"), 1);
    EXPECT_EQ(read("b.wgt"), first);
}

TEST_F(WidgetFileTest, loaded_widget_takes_its_defaults_whatever_the_file_holds) {
    ButtonWidget b;
    make_button(b);
    b.state = 1;
    b.mark_colour = 0x123456;
    b.rect = {1, 1, 9, 9};
    b.marks[3] = 1;
    b.hover_row = 4;
    ASSERT_EQ(b.widget_save("a.wgt"), 1);
    ButtonWidget loaded;
    ASSERT_EQ(loaded.widget_load(dd.get(), "a.wgt", nullptr), 1);
    EXPECT_EQ(loaded.mark_colour, 255u);
    EXPECT_EQ(loaded.state, 0);
    EXPECT_EQ(loaded.rect.left, 50);
    EXPECT_EQ(loaded.rect.bottom, 100);
    EXPECT_EQ(loaded.marks[3], 0);
    EXPECT_EQ(loaded.hover_row, -1);
    EXPECT_EQ(loaded.select_colour, 0x00FFEEu);
    EXPECT_EQ(loaded.length, 77);
}

TEST_F(WidgetFileTest, wrong_type_or_missing_file_gives_0_and_no_images) {
    ButtonWidget b;
    make_button(b);
    ASSERT_EQ(b.widget_save("a.wgt"), 1);
    CheckWidget check;
    image(check, 0, 4, 4);
    EXPECT_EQ(check.widget_load(dd.get(), "a.wgt", nullptr), 0);
    EXPECT_EQ(check.images[0], nullptr);
    ButtonWidget none;
    image(none, 0, 4, 4);
    EXPECT_EQ(none.widget_load(dd.get(), "gone.wgt", "gmf_data"), 0);
    EXPECT_EQ(none.images[0], nullptr);
}

TEST_F(WidgetFileTest, file_with_no_image_offsets_loads_without_images) {
    ButtonWidget b;
    b.widget_set_name("X");
    ASSERT_EQ(b.widget_save("gmf.wgt"), 1);
    ASSERT_TRUE(pf::file_create_folder("gmf_data"));
    ASSERT_TRUE(pf::file_write_replace("gmf_data\\x.wgt", read("gmf.wgt")));
    ButtonWidget loaded;
    EXPECT_EQ(loaded.widget_load(dd.get(), "x.wgt", "gmf_data"), 1);
    for (const auto& i : loaded.images) EXPECT_EQ(i, nullptr);
}

TEST_F(WidgetFileTest, refuses_damaged_heads_and_blocks_before_the_widget_changes) {
    ButtonWidget b;
    make_button(b);
    ASSERT_EQ(b.widget_save("a.wgt"), 1);
    const std::string good = read("a.wgt");
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string count = good;
    count[128] = 11;
    std::string name = good;
    std::memset(&name[157], 'A', 100);
    std::string caption = good;
    std::memset(&caption[257], 'B', 100);
    std::string offset = good;
    put_i32(offset, offset.size() - 40 + 4 * 5, static_cast<std::int32_t>(good.size()) - 10);
    std::string size = good;
    put_i32(size, 48 + 8 * 5 + 4, 4000);
    std::string negative = good;
    put_i32(negative, negative.size() - 40, -8);
    const Case cases[] = {{"image count 11", count}, {"name without NUL", name},       {"caption without NUL", caption},
                          {"block past end", offset}, {"size past end", size},       {"offset past end", negative},
                          {"shorter than head", good.substr(0, 587)}};
    for (const Case& c : cases) {
        ASSERT_TRUE(pf::file_write_replace("bad.wgt", c.bytes));
        ButtonWidget w;
        image(w, 0, 6, 6, 0x7777);
        w.widget_set_name("KEEP");
        const bool short_file = c.bytes.size() < 588;
        EXPECT_EQ(w.widget_load(dd.get(), "bad.wgt", nullptr), 0) << c.what;
        EXPECT_STREQ(w.widget_get_name(), "KEEP") << c.what;
        EXPECT_EQ(w.images[0] != nullptr, !short_file) << c.what;
    }
}

TEST_F(UiTest, string_list_keeps_its_places_and_limits) {
    Widget w;
    w.widget_add_string("하나");
    w.widget_add_string("");
    w.widget_add_string(nullptr);
    w.widget_add_string("둘");
    w.widget_add_string("셋");
    EXPECT_EQ(w.string_count, 3);
    EXPECT_EQ(w.widget_get_string(-1), nullptr);
    EXPECT_EQ(w.widget_get_string(100), nullptr);
    EXPECT_EQ(w.widget_get_string(5), nullptr);
    EXPECT_EQ(w.widget_select(2), 1);
    EXPECT_EQ(w.widget_select(3), 0);
    EXPECT_EQ(w.selection, 2);
    w.widget_remove_string(0);
    EXPECT_STREQ(w.widget_get_string(0), "둘");
    EXPECT_STREQ(w.widget_get_string(1), "셋");
    EXPECT_EQ(w.widget_get_string(2), nullptr);
    EXPECT_EQ(w.string_count, 2);
    w.widget_set_string(1, "넷");
    w.widget_set_string(2, "다섯");
    EXPECT_STREQ(w.widget_get_string(1), "넷");
    EXPECT_EQ(w.string_count, 2);
    w.widget_clear_strings();
    EXPECT_EQ(w.string_count, 0);
    EXPECT_EQ(w.selection, 2);
    for (int i = 0; i < 101; ++i) w.widget_add_string(std::to_string(i).c_str());
    EXPECT_EQ(w.string_count, 100);
    EXPECT_STREQ(w.widget_get_string(99), "99");
}

TEST_F(UiTest, bmp_colours_keep_every_channel_that_was_not_black) {
    struct Case {
        std::array<std::uint8_t, 3> rgb;
        std::uint16_t pixel;
    };
    for (const Case c : {Case{{3, 3, 3}, 0x0821}, Case{{4, 4, 4}, 0x0821}, Case{{0, 0, 0}, 0}, Case{{255, 0, 8}, 0xF801},
                         Case{{0, 255, 0}, 0x07E0}}) {
        for (std::uint16_t bits : {8, 24}) {
            testkit::BmpPicture p;
            p.width = 3;
            p.height = 2;
            p.bits = bits;
            if (bits == 8) {
                p.palette = {{9, 9, 9}, c.rgb};
                p.indices = {0, 0, 0, 0, 1, 0};
            } else {
                p.rgb.assign(6, {9, 9, 9});
                p.rgb[4] = c.rgb;
            }
            ASSERT_TRUE(pf::file_write_replace("p.bmp", testkit::bmp_file_bytes(p)));
            pf::SurfaceRef s = wsurf_load_bmp(dd.get(), "p.bmp", nullptr);
            ASSERT_TRUE(s) << bits;
            EXPECT_EQ(uitest::pixel(s.get(), 1, 1), c.pixel) << bits << " " << int(c.rgb[0]);
            // A rectangle cuts the picture at its own top-left.
            const pf::Rect r{1, 1, 9, 9};
            pf::SurfaceRef cut = wsurf_load_bmp(dd.get(), "p.bmp", &r);
            ASSERT_TRUE(cut);
            EXPECT_EQ(cut->width(), 2);
            EXPECT_EQ(cut->height(), 1);
            EXPECT_EQ(uitest::pixel(cut.get(), 0, 0), c.pixel);
        }
    }
}

TEST_F(UiTest, refuses_bmps_of_other_depths_compressed_or_short) {
    testkit::BmpPicture p;
    p.width = 2;
    p.height = 2;
    p.bits = 24;
    p.rgb.assign(4, {50, 60, 70});
    std::string good = testkit::bmp_file_bytes(p);
    std::string b16 = good, b32 = good, packed = good;
    b16[28] = 16;
    b32[28] = 32;
    packed[30] = 1;
    for (const std::string& bytes : {b16, b32, packed, good.substr(0, good.size() - 1), std::string("BM")}) {
        ASSERT_TRUE(pf::file_write_replace("p.bmp", bytes));
        EXPECT_EQ(wsurf_load_bmp(dd.get(), "p.bmp", nullptr), nullptr);
    }
    ASSERT_TRUE(pf::file_write_replace("p.bmp", good));
    Widget w;
    const pf::Rect all{0, 0, 2, 2};
    EXPECT_EQ(w.widget_set_image_bmp(dd.get(), 3, "p.bmp", &all), 1);
    EXPECT_EQ(w.image_count, 4);
    EXPECT_EQ(w.widget_get_image_size(3).width, 2);
    EXPECT_EQ(w.widget_set_image_bmp(dd.get(), 10, "p.bmp", &all), 0);
    EXPECT_EQ(w.widget_set_image_bmp(dd.get(), 3, "gone.bmp", &all), 0);
    EXPECT_NE(w.images[3], nullptr);
}

TEST_F(UiTest, colour_matching_gives_the_pixel_value_of_the_surface) {
    pf::SurfaceRef s = uitest::solid(dd.get(), 4, 4, 0x5555);
    EXPECT_EQ(wsurf_match_colour(s.get(), 0), 0u);
    EXPECT_EQ(wsurf_match_colour(s.get(), 0xFFFFFF), 0xFFFFu);
    EXPECT_EQ(wsurf_match_colour(s.get(), -1), 0x5555u);
    EXPECT_EQ(uitest::pixel(s.get(), 0, 0), 0x5555);  // the probed pixel is put back
    EXPECT_EQ(wsurf_match_colour(nullptr, 0), 0u);
    EXPECT_EQ(wsurf_is_565(s.get()), 1);
}

}  // namespace
