#include "runtime/fchar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/testkit/testkit.h"

namespace {

class FcharTableTest : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        fchar_table_init();
    }
    void TearDown() override {
        fchar_table_init();
        testkit::HostTest::TearDown();
    }
};

std::int32_t word_at(const std::vector<std::uint8_t>& image, std::size_t offset) {
    std::int32_t v = 0;
    std::memcpy(&v, image.data() + offset, 4);
    return v;
}

TEST_F(FcharTableTest, the_image_is_2860_bytes_with_every_field_at_its_offset) {
    static const char kName[] = "npc.chp";
    static const std::int32_t kBox[4] = {1, 2, 3, 4};
    Fchar c;
    c.used = 1;
    c.name = kName;
    c.type = 7;
    c.placed_x = 100;
    c.max[1] = &kBox[1];
    c.path_count = 2;
    c.path[1] = {33, 44};
    c.npc_event = 12;
    c.level_index = 4;
    c.max[0] = &kBox[0];
    c.ability[0] = 55;
    c.ability[49] = 56;
    c.worn[0] = 3;
    c.worn_names[0] = "sword.itm";
    c.path_index = 9;
    c.magic[0] = {1, kName, kName};
    c.skill[99].enabled = 1;
    c.ailments.sleep_turns = 5;
    c.ailments.mood_saved[2] = 77;

    std::vector<std::uint8_t> image(kFcharImageBytes + 8, 0xAB);
    fchar_write_image(c, image.data());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(image[kFcharImageBytes + i], 0xAB) << "written past the image";

    struct Field { const char* what; std::size_t offset; std::int32_t want; };
    const Field fields[] = {
        {"used", 0, 1},          {"name pointer", 24, 0},   {"type", 28, 7},
        {"placed x", 32, 100},   {"box pointer", 72, 0},    {"self index", 96, 0},
        {"path count", 108, 2},  {"path 1 x", 124, 33},     {"path 1 y", 128, 44},
        {"npc event", 516, 12},  {"aux index", 520, -1},    {"level index", 536, 4},
        {"max pointer", 540, 0}, {"ability 0", 740, 55},    {"ability 49", 936, 56},
        {"worn 0", 940, 3},      {"worn 1", 944, -1},       {"worn name", 972, 0},
        {"path index", 1004, 9}, {"magic 0 on", 1012, 1},   {"magic 0 name", 1016, 0},
        {"skill 99 on", 1612 + 99 * 12, 1},                 {"sleep turns", 2812, 5},
        {"resist element", 2832, -1},                       {"mood saved 2", 2856, 77},
    };
    for (const Field& f : fields) EXPECT_EQ(word_at(image, f.offset), f.want) << f.what;

    Fchar back;
    back.name = kName;
    fchar_read_image(image.data(), back);
    EXPECT_EQ(back.name, kName);  // pointers are the caller's to make again
    EXPECT_EQ(back.type, 7);
    EXPECT_EQ(back.path[1].y, 44);
    EXPECT_EQ(back.ability[49], 56);
    EXPECT_EQ(back.ailments.mood_saved[2], 77);
    EXPECT_EQ(back.skill[99].enabled, 1);
    std::vector<std::uint8_t> again(kFcharImageBytes);
    fchar_write_image(back, again.data());
    EXPECT_TRUE(std::equal(again.begin(), again.end(), image.begin()));
}

TEST_F(FcharTableTest, records_are_found_counted_and_removed_by_index) {
    EXPECT_EQ(fchar_get_capacity(), 100);
    EXPECT_EQ(fchar_find_free(), 0);
    for (int i : {0, 1, 3}) {
        fchar_table[i].used = 1;
        fchar_table[i].type = i == 3 ? 5 : 2;
    }
    fchar_table[1].replaced = 1;
    EXPECT_EQ(fchar_find_free(), 2);
    EXPECT_EQ(fchar_count_used(), 3);
    fchar_build_active_list();
    ASSERT_EQ(fchar_active_count, 2);
    EXPECT_EQ(fchar_active_list[0], 0);
    EXPECT_EQ(fchar_active_list[1], 3);
    EXPECT_EQ(fchar_type_in_use(5), 1);
    EXPECT_EQ(fchar_type_in_use(4), 0);

    fchar_remove(3);
    EXPECT_EQ(fchar_is_used(3), 0);
    EXPECT_EQ(fchar_type_in_use(5), 0);
    EXPECT_EQ(fchar_type_referenced(5), 0);
    fchar_remove_type_instances(2);
    EXPECT_EQ(fchar_count_used(), 0);
    EXPECT_EQ(fchar_type_referenced(2), 0);
    EXPECT_EQ(fchar_table[2].self_index, 2);
}

TEST_F(FcharTableTest, every_index_outside_the_table_is_refused) {
    for (int bad : {-1, 100, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(bad);
        std::int32_t x = 5, y = 6;
        EXPECT_EQ(fchar_at(bad), nullptr);
        EXPECT_EQ(fchar_is_used(bad), 0);
        EXPECT_EQ(fchar_get_clip(bad), -1);
        EXPECT_EQ(fchar_get_pos(bad, x, y), 0);
        EXPECT_EQ(fchar_get_placed_pos(bad, x, y), 0);
        EXPECT_EQ(x, 5);
        fchar_remove(bad);
    }
    EXPECT_EQ(fchar_get_aux_index(0), -1);
}

TEST_F(FcharTableTest, step_directions_go_clockwise_from_up) {
    const int cases[][3] = {{0, -1, 0}, {2, -3, 1}, {4, 0, 2}, {1, 1, 3}, {0, 9, 4},
                            {-1, 2, 5}, {-4, 0, 6}, {-1, -1, 7}, {0, 0, -1}};
    for (const auto& c : cases) EXPECT_EQ(fchar_dir_from_step(c[0], c[1]), c[2]) << c[0] << "," << c[1];
}

TEST_F(FcharTableTest, releasing_frees_every_instance_and_its_worn_names) {
    fchar_table[4].used = 1;
    fchar_table[4].shown = 1;
    fchar_table[4].worn[2] = 8;
    fchar_table[4].worn_names[2] = "helm.itm";
    fchar_release_all();
    EXPECT_EQ(fchar_table[4].used, 0);
    EXPECT_EQ(fchar_table[4].worn[2], -1);
    EXPECT_TRUE(fchar_table[4].worn_names[2].empty());
}

TEST_F(FcharTableTest, a_field_change_frees_the_field_characters_whole_and_keeps_the_party) {
    for (int i : {0, 1}) {
        Fchar& c = fchar_table[i];
        c.used = 1;
        c.type = -1;
        c.replaced = c.stats_ready = 1;
        c.layer = 3;
        c.magic[0].enabled = 1;
        c.level_index = 7;
    }
    fchar_table[0].party_member = 1;
    maded_free_field_chars();
    EXPECT_EQ(fchar_table[0].used, 1);
    const Fchar& freed = fchar_table[1];
    EXPECT_EQ(freed.used, 0);
    EXPECT_EQ(freed.replaced, 0);
    EXPECT_EQ(freed.stats_ready, 0);
    EXPECT_EQ(freed.layer, 0);
    EXPECT_EQ(freed.magic[0].enabled, 0);
    EXPECT_EQ(freed.level_index, 0);
    EXPECT_EQ(freed.self_index, 1);
}

}  // namespace
