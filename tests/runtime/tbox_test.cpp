// The talk boxes of a play: the box file read back, the page layout derived from the
// current box, the picture drawn opaque or blended at the top or the bottom, and damaged
// files refused.
#include "runtime/tbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "media/img16i.h"
#include "media/surf.h"
#include "platform/file.h"
#include "runtime/talk_wait.h"
#include "shell/le_io.h"
#include "tests/media/surface_pixels.h"
#include "tests/testkit/testkit.h"

namespace {

void fill(pf::DdSurface* s, std::uint16_t colour) {
    SurfLock lock(s);
    for (int y = 0; y < lock.view().height; ++y)
        for (int x = 0; x < lock.view().width; ++x) lock.view().row(y)[x] = colour;
}

class TboxTest : public testkit::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        dd = surf_create_dd(pf::kNoWindow);
        tbox_unload_runtime();
        tbox_set_current(0);
    }
    void TearDown() override {
        tbox_unload_runtime();
        HostTest::TearDown();
    }
    // Box `index` 200 x 80 with its picture of one colour.
    void add_box(int index, int level, std::uint16_t colour) {
        TalkBox& b = tbox_table[index];
        b.used = 1;
        b.name = "상자 " + std::to_string(index);
        b.width = 200;
        b.height = 80;
        b.level = level;
        b.key = 0;
        b.points = {TboxPoint{10, 70}, TboxPoint{20, 10}, TboxPoint{180, 60},
                    TboxPoint{190, 70}, TboxPoint{30, 40}, TboxPoint{170, 20}};
        pf::SurfaceRef pic = surf_create_cleared(dd.get(), 200, 80);
        fill(pic.get(), colour);
        ASSERT_TRUE(pf::file_create_folder("talkbox") || pf::file_is_folder("talkbox"));
        ASSERT_EQ(img16i_write(pic.get(), b.picture_file.c_str(), 0, 0), 1);
    }
    pf::DisplayRef dd;
};

TEST_F(TboxTest, box_file_reads_back_with_names_and_points) {
    add_box(0, 0, 0x1111);
    add_box(3, 64, 0x2222);
    tbox_table[3].key = 0x2222;
    ASSERT_EQ(tbox_save_file(), 1);
    tbox_unload_runtime();
    ASSERT_EQ(tbox_load_runtime(dd.get()), 1);
    EXPECT_STREQ(tbox_get_name(0), "상자 0");
    EXPECT_STREQ(tbox_get_name(3), "상자 3");
    EXPECT_EQ(tbox_get_name(1), nullptr);
    EXPECT_EQ(tbox_get_name(10), nullptr);
    EXPECT_EQ(tbox_table[3].level, 64);
    EXPECT_EQ(tbox_table[3].key, 0x2222);
    EXPECT_EQ(tbox_table[3].points[5].y, 20);
    EXPECT_EQ(tbox_table[3].picture_file, "talkbox\\box3.16i");
}

TEST_F(TboxTest, layout_of_the_current_box) {
    add_box(2, 0, 0x1111);
    tbox_set_current(2);
    const TboxGeometry g = tbox_get_geometry();
    EXPECT_EQ(g.top_box.left, 220);  // (640 - 200) / 2
    EXPECT_EQ(g.top_box.top, 100);
    EXPECT_EQ(g.top_box.right, 420);
    EXPECT_EQ(g.top_box.bottom, 180);
    EXPECT_EQ(g.bottom_box.left, 220);
    EXPECT_EQ(g.bottom_box.top, 475 - 80);
    EXPECT_EQ(g.opponent_text.left, 20);
    EXPECT_EQ(g.opponent_text.top, 10);
    EXPECT_EQ(g.opponent_text.right, 180);
    EXPECT_EQ(g.opponent_text.bottom, 60);
    EXPECT_EQ(g.me_text.left, 30);
    EXPECT_EQ(g.me_text.top, 40 - 30);
    EXPECT_EQ(g.me_text.right, 170);
    EXPECT_EQ(g.me_text.bottom, 20 + 30);
    EXPECT_EQ(g.opponent_face, (pf::Point{10, 70}));
    EXPECT_EQ(g.me_face, (pf::Point{190, 70}));
    tbox_set_current(5);  // not in use
    EXPECT_EQ(tbox_get_geometry().top_box.right, 0);
}

TEST_F(TboxTest, odd_width_box_sits_left_of_the_middle) {
    add_box(0, 0, 0x1111);
    tbox_table[0].width = 201;
    EXPECT_EQ(tbox_get_geometry().top_box.left, 219);
}

TEST_F(TboxTest, draws_the_picture_opaque_at_the_top_and_blended_at_the_bottom) {
    add_box(0, 0, 0x07E0);
    add_box(1, 64, 0x07E0);
    tbox_table[1].key = 0x07E0;
    pf::SurfaceRef screen = surf_create_cleared(dd.get(), 640, 480);
    fill(screen.get(), 0x001F);
    tbox_select(dd.get(), 0);
    ASSERT_NE(tbox_table[0].picture, nullptr);
    tbox_draw(screen.get(), kTboxOpponent);
    std::vector<std::uint16_t> p = mediatest::surface_pixels(screen.get());
    EXPECT_EQ(p[110 * 640 + 230], 0x07E0);  // inside the top box
    EXPECT_EQ(p[99 * 640 + 230], 0x001F);   // above it
    EXPECT_EQ(p[110 * 640 + 219], 0x001F);  // left of it

    fill(screen.get(), 0x001F);
    tbox_select(dd.get(), 1);
    EXPECT_EQ(tbox_table[0].picture, nullptr);  // only the current box keeps its picture
    tbox_draw(screen.get(), kTboxMe);
    p = mediatest::surface_pixels(screen.get());
    const std::uint16_t mixed = p[(475 - 80 + 5) * 640 + 230];
    EXPECT_NE(mixed, 0x07E0);
    EXPECT_NE(mixed, 0x001F);
    EXPECT_EQ(p[110 * 640 + 230], 0x001F);  // nothing at the top
}

TEST_F(TboxTest, draws_nothing_for_a_box_not_in_use) {
    pf::SurfaceRef screen = surf_create_cleared(dd.get(), 640, 480);
    fill(screen.get(), 0x001F);
    tbox_select(dd.get(), 4);
    tbox_draw(screen.get(), kTboxOpponent);
    const std::vector<std::uint16_t> p = mediatest::surface_pixels(screen.get());
    EXPECT_EQ(std::count(p.begin(), p.end(), 0x001F), 640 * 480);
}

TEST_F(TboxTest, refuses_damaged_box_files_leaving_every_box_unused) {
    add_box(0, 0, 0x1111);
    ASSERT_EQ(tbox_save_file(), 1);
    const std::string whole = *pf::file_read_all("talkbox\\talkbox.box");
    for (std::size_t n : {std::size_t{0}, std::size_t{3}, std::size_t{20}, whole.size() - 1}) {
        ASSERT_TRUE(pf::file_write_replace("talkbox\\talkbox.box", whole.substr(0, n)));
        EXPECT_EQ(tbox_load_runtime(dd.get()), 0) << n;
        EXPECT_EQ(tbox_get_name(0), nullptr);
    }
    std::string negative;
    le_put_i32(negative, 1);
    le_put_i32(negative, -4);
    ASSERT_TRUE(pf::file_write_replace("talkbox\\talkbox.box", negative));
    EXPECT_EQ(tbox_load_runtime(dd.get()), 0);
    ASSERT_TRUE(pf::file_delete("talkbox\\talkbox.box"));
    EXPECT_EQ(tbox_load_runtime(dd.get()), 0);
}

TEST_F(TboxTest, box_larger_than_its_limit_is_not_used_and_long_names_are_cut) {
    add_box(0, 0, 0x1111);
    add_box(1, 0, 0x1111);
    tbox_table[0].width = 641;
    tbox_table[1].name = std::string(150, 'n');
    std::string bytes;
    // Written by hand: the writer itself cuts the name.
    for (int i = 0; i < kTboxCount; ++i) {
        const TalkBox& b = tbox_table[i];
        le_put_i32(bytes, b.used);
        if (!b.used) continue;
        le_put_str(bytes, b.name);
        le_put_str(bytes, b.picture_file);
        le_put_i32(bytes, b.width);
        le_put_i32(bytes, b.height);
        le_put_i32(bytes, 0);
        bytes.append(2, '\0');
        for (const TboxPoint& p : b.points) {
            le_put_i32(bytes, p.x);
            le_put_i32(bytes, p.y);
        }
    }
    ASSERT_TRUE(pf::file_write_replace("talkbox\\talkbox.box", bytes));
    ASSERT_EQ(tbox_load_runtime(dd.get()), 1);
    EXPECT_EQ(tbox_get_name(0), nullptr);
    ASSERT_NE(tbox_get_name(1), nullptr);
    EXPECT_EQ(std::string(tbox_get_name(1)).size(), kTboxNameMax);
}

// Points are pixels of the box picture: a file's point further off than a picture's size
// is held to that bound, so the page layout's sums stay in range.
TEST_F(TboxTest, points_far_off_the_picture_are_held_to_one_picture_off_it) {
    add_box(0, 0, 0x1111);
    tbox_table[0].points = {TboxPoint{INT32_MAX, INT32_MIN}, TboxPoint{INT32_MIN, INT32_MAX}, TboxPoint{1281, -241},
                            TboxPoint{-640, 480}, TboxPoint{1280, -240}, TboxPoint{0, INT32_MAX}};
    ASSERT_EQ(tbox_save_file(), 1);
    ASSERT_EQ(tbox_load_runtime(dd.get()), 1);
    const std::array<TboxPoint, 6>& p = tbox_table[0].points;
    const TboxPoint want[] = {{1280, -240}, {-640, 480}, {1280, -240}, {-640, 480}, {1280, -240}, {0, 480}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(p[i].x, want[i].x) << i;
        EXPECT_EQ(p[i].y, want[i].y) << i;
    }
    tbox_set_current(0);
    const TboxGeometry g = tbox_get_geometry();
    EXPECT_EQ(g.me_text.top, -240 - 30);
    EXPECT_EQ(g.me_text.bottom, 480 + 30);
    EXPECT_EQ(g.opponent_text.left, -640);
}

TEST_F(TboxTest, current_box_refuses_an_index_outside_the_ten_boxes) {
    tbox_set_current(3);
    EXPECT_EQ(tbox_get_current(), 3);
    for (int bad : {10, -1}) {
        tbox_set_current(bad);
        EXPECT_EQ(tbox_get_current(), 3) << bad;
    }
}

}  // namespace
