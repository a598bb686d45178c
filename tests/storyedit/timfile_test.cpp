// Talk picture files: written and read back to the same bytes with offsets from the first
// picture, damaged or foreign files refused before anything is handed out, and the file
// box's preview of the first picture.
#include "storyedit/timfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "media/dd.h"
#include "media/surf.h"
#include "platform/file.h"
#include "tests/testkit/testkit.h"

namespace {

TimPicture picture(int x, int y, int w, int h) {
    TimPicture p;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    for (int i = 0; i < w * h; ++i) p.pixels.push_back(static_cast<std::uint16_t>(0x0841 * (i % 30) + 1));
    return p;
}

std::int32_t i32_at(const std::string& b, std::size_t at) {
    std::int32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

void put_i32(std::string& b, std::size_t at, std::int32_t v) { std::memcpy(b.data() + at, &v, 4); }

class TimFileTest : public testkit::HostTest {};

TEST_F(TimFileTest, written_file_stores_offsets_from_the_first_picture_and_reads_back_to_the_same_bytes) {
    TimFile tim;
    tim.speed = 8;
    tim.pictures = {picture(270, 220, 100, 80), picture(300, 200, 3, 2)};
    ASSERT_TRUE(timfile_write("guard.TIM", tim));
    const std::string bytes = pf::file_read_all("guard.TIM").value_or("");
    ASSERT_EQ(bytes.size(), 6 + 8 + 2 * 24 + 2 * (100 * 80 + 6));
    EXPECT_EQ(bytes.substr(0, 6), "TIM1.0");
    EXPECT_EQ(i32_at(bytes, 6), 2);
    EXPECT_EQ(i32_at(bytes, 10), 8);
    const std::size_t second = 14 + 24 + 2 * 100 * 80;
    EXPECT_EQ(i32_at(bytes, 14 + 8), 0);
    EXPECT_EQ(i32_at(bytes, 14 + 12), 0);
    EXPECT_EQ(i32_at(bytes, second + 8), 30);
    EXPECT_EQ(i32_at(bytes, second + 12), -20);

    TimFile read;
    ASSERT_EQ(timfile_read("guard.TIM", &read), RegRead::ok);
    EXPECT_EQ(read.speed, 8);
    ASSERT_EQ(read.pictures.size(), 2u);
    EXPECT_EQ(read.pictures[1].pixels, tim.pictures[1].pixels);
    EXPECT_EQ(read.pictures[1].dx, 30);
    EXPECT_EQ(timfile_bytes(read), bytes);
    EXPECT_FALSE(timfile_write("empty.TIM", TimFile{}));
    EXPECT_FALSE(pf::file_exists("empty.TIM"));
}

TEST_F(TimFileTest, damaged_or_foreign_files_are_refused_and_leave_the_pictures_held) {
    TimFile tim;
    tim.pictures = {picture(0, 0, 4, 3)};
    const std::string good = timfile_bytes(tim);
    struct Case { const char* what; std::string bytes; } cases[] = {
        {"magic", "TIM1.1" + good.substr(6)},
        {"count 0", [&] { std::string b = good; put_i32(b, 6, 0); return b; }()},
        {"count 51", [&] { std::string b = good; put_i32(b, 6, 51); return b; }()},
        {"count past the pictures", [&] { std::string b = good; put_i32(b, 6, 2); return b; }()},
        {"width 0", [&] { std::string b = good; put_i32(b, 14 + 16, 0); return b; }()},
        {"width 641", [&] { std::string b = good; put_i32(b, 14 + 16, 641); return b; }()},
        {"height 321", [&] { std::string b = good; put_i32(b, 14 + 20, 321); return b; }()},
        {"x at the largest value", [&] { std::string b = good; put_i32(b, 14, INT32_MAX); return b; }()},
        {"y at the smallest value", [&] { std::string b = good; put_i32(b, 14 + 4, INT32_MIN); return b; }()},
        {"x one area left", [&] { std::string b = good; put_i32(b, 14, -641); return b; }()},
        {"y one area down", [&] { std::string b = good; put_i32(b, 14 + 4, 321); return b; }()},
        {"short pixels", good.substr(0, good.size() - 1)},
        {"short header", good.substr(0, 9)},
    };
    for (const Case& c : cases) {
        TimFile held;
        held.pictures = {picture(1, 2, 2, 2), picture(3, 4, 2, 2)};
        EXPECT_EQ(timfile_parse(c.bytes, &held), RegRead::refused) << c.what;
        EXPECT_EQ(held.pictures.size(), 2u) << c.what;
    }
    EXPECT_EQ(timfile_read("none.TIM", nullptr), RegRead::missing);
    // The corners at the bounds read, and write back what was read.
    TimFile edge;
    edge.pictures = {picture(-640, 320, 2, 2), picture(640, -320, 2, 2)};
    const std::string edge_bytes = timfile_bytes(edge);
    TimFile back;
    ASSERT_EQ(timfile_parse(edge_bytes, &back), RegRead::ok);
    EXPECT_EQ(back.pictures[1].dx, 1280);
    EXPECT_EQ(timfile_bytes(back), edge_bytes);
}

TEST_F(TimFileTest, preview_holds_the_first_picture) {
    pf::DisplayRef dd = surf_create_dd(pf::kNoWindow);
    TimFile tim;
    tim.pictures = {picture(10, 10, 5, 4), picture(0, 0, 2, 2)};
    ASSERT_TRUE(timfile_write("face.TIM", tim));
    pf::SurfaceRef s = tim_load_preview(dd.get(), "face.TIM");
    ASSERT_TRUE(s);
    std::int32_t w = 0, h = 0;
    ASSERT_TRUE(surf_lock_size(s.get(), w, h));
    surf_unlock(s.get());
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 4);
    EXPECT_FALSE(tim_load_preview(dd.get(), "none.TIM"));
}

}  // namespace
