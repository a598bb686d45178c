// The field editor's path points of a character: a click on a point removes it (never the
// start point), other clicks add up to 50 points, the nearest point, reading points back.
#include <gtest/gtest.h>

#include <string>

#include "runtime/fchar.h"
#include "runtime/fchar_draw.h"
#include "tests/runtime/field_fixture.h"
#include "platform/msg.h"
#include "tests/testkit/ui.h"

namespace {

class PathTest : public rttest::FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        fchar_table_init();
        fchar_table[3].used = 1;
        add_points({{100, 100}, {200, 100}, {200, 200}});
    }
    void TearDown() override {
        fchar_table_init();
        FieldTest::TearDown();
    }
    static void add_points(std::initializer_list<FcharPoint> points) {
        for (const FcharPoint& p : points) fchar_path_add(3, p.x, p.y);
    }
    static int count() { return fchar_table[3].path_count; }
};

TEST_F(PathTest, a_click_on_a_point_removes_it_but_never_the_start_point) {
    ASSERT_EQ(count(), 3);
    fchar_path_add(3, 203, 96);  // within the 5 x 5 boxes of (200, 100)
    EXPECT_EQ(count(), 2);
    FcharPoint p;
    ASSERT_EQ(fchar_path_get(3, 1, p), 1);
    EXPECT_EQ(p.x, 200);
    EXPECT_EQ(p.y, 200);  // the later point moved down
    EXPECT_EQ(fchar_path_remove_at(3, 101, 101), 0);  // point 0 stays
    fchar_path_add(3, 101, 101);                       // and a point is added beside it
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(fchar_path_remove_at(3, 205, 100), 0);   // just outside the boxes
}

TEST_F(PathTest, the_51st_point_is_refused_with_its_message) {
    for (int i = count(); i < kFcharPathPoints; ++i) fchar_path_add(3, 10 * i, 400);
    ASSERT_EQ(count(), kFcharPathPoints);
    const std::size_t before = testkit::boxes().size();
    testkit::answer_message(pf::IDOK);
    fchar_path_add(3, 600, 50);
    EXPECT_EQ(count(), kFcharPathPoints);
    ASSERT_EQ(testkit::boxes().size(), before + 1);
    EXPECT_EQ(testkit::boxes().back().text, "더이상 등록을 할수없읍니다.");
    // A click on an existing point still removes it.
    fchar_path_add(3, 200, 200);
    EXPECT_EQ(count(), kFcharPathPoints - 1);
}

TEST_F(PathTest, the_nearest_point_is_the_first_of_equal_ones_within_reach) {
    FcharPoint out{-1, -1};
    fchar_path_nearest(3, 150, 100, out);  // as far from point 0 as from point 1
    EXPECT_EQ(out.x, 100);
    fchar_path_nearest(3, 210, 190, out);
    EXPECT_EQ(out.y, 200);
    out = {-1, -1};
    fchar_path_nearest(3, 20000, 20000, out);  // nothing within 10000
    EXPECT_EQ(out.x, -1);
}

TEST_F(PathTest, points_are_read_only_inside_the_path_of_a_used_record) {
    FcharPoint p{7, 7};
    EXPECT_EQ(fchar_path_get(3, 3, p), 0);
    EXPECT_EQ(fchar_path_get(3, -1, p), 0);
    EXPECT_EQ(fchar_path_get(4, 0, p), 0);    // a free record
    EXPECT_EQ(fchar_path_get(100, 0, p), 0);  // past the table
    EXPECT_EQ(p.x, 7);
    fchar_table[3].path_count = 1000;  // a count past the points reads only the 50
    EXPECT_EQ(fchar_path_get(3, kFcharPathPoints, p), 0);
    EXPECT_EQ(fchar_path_remove_at(3, 0, 0), 1);  // an empty point of the 50
    EXPECT_EQ(count(), kFcharPathPoints - 1);
}

}  // namespace
