#include "spritetool/st_play.h"

#include <vector>

#include "platform/clock.h"
#include "tests/spritetool/st_fixture.h"

namespace {

using sttest::ToolTest;

// Makes slot i a used frame with its base at r (no picture needed for geometry).
StFrame& frame_at(int i, pf::Rect r) {
    StFrame& f = *st_frame_at(i);
    f.used = 1;
    f.base.rect = r;
    return f;
}

struct AnchorCase {
    int anchor;
    int left, top;  // expected origin of a 20 x 10 rectangle at (500, 400) against (100, 50)-(200, 130)
};

TEST(StAnchor, thirteen_anchors_line_up_against_the_current_rectangle) {
    const pf::Rect c{100, 50, 200, 130};  // 100 x 80
    const pf::Rect r{500, 400, 520, 410};  // 20 x 10
    const AnchorCase cases[] = {
        {0, 100, 50},  {1, 140, 50},  {2, 180, 50},  {3, 100, 85},  {4, 140, 85},
        {5, 180, 85},  {6, 100, 120}, {7, 140, 120}, {8, 180, 120}, {9, 500, 50},
        {10, 500, 120}, {11, 100, 400}, {12, 180, 400},
    };
    for (const auto& k : cases) {
        const pf::Point p = st_anchor_origin(k.anchor, c, r);
        EXPECT_EQ(p.x, k.left) << "anchor " << k.anchor;
        EXPECT_EQ(p.y, k.top) << "anchor " << k.anchor;
    }
    // Halves round down for odd sizes: (101 >> 1) - (3 >> 1) = 49.
    EXPECT_EQ(st_anchor_origin(4, pf::Rect{0, 0, 101, 101}, pf::Rect{0, 0, 3, 3}).x, 49);
}

TEST_F(ToolTest, anchor_eight_gives_every_frame_the_current_right_and_bottom) {
    frame_at(0, {10, 10, 30, 40});
    StFrame& cur = frame_at(1, {100, 100, 200, 150});
    frame_at(2, {0, 0, 50, 20}).collision[0] = StBox{5, 5, 10, 10};
    st_sprite.current = 1;
    ASSERT_EQ(st_align_frames(8, StLayerSel::base), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(st_frame_at(i)->base.rect.right, 200) << i;
        EXPECT_EQ(st_frame_at(i)->base.rect.bottom, 150) << i;
    }
    EXPECT_EQ(cur.base.rect, (pf::Rect{100, 100, 200, 150}));
    EXPECT_EQ(st_frame_at(2)->collision[0], (StBox{155, 135, 160, 140}));  // moved by (150, 130)
}

TEST_F(ToolTest, overlay_alignment_leaves_boxes_and_base_alignment_carries_them) {
    for (int i = 0; i < 2; ++i) {
        StFrame& f = frame_at(i, {i * 10, i * 10, i * 10 + 40, i * 10 + 40});
        f.overlay.rect = pf::Rect{50 + i * 7, 60 + i * 9, 70 + i * 7, 70 + i * 9};
        f.hit[1] = StBox{1, 1, 2, 2};
    }
    st_sprite.current = 0;
    st_align_frames(0, StLayerSel::overlay);
    EXPECT_EQ(st_frame_at(1)->overlay.rect, (pf::Rect{50, 60, 70, 70}));
    EXPECT_EQ(st_frame_at(1)->base.rect, (pf::Rect{10, 10, 50, 50}));
    EXPECT_EQ(st_frame_at(1)->hit[1], (StBox{1, 1, 2, 2}));
    st_align_frames(0, StLayerSel::base);
    EXPECT_EQ(st_frame_at(1)->base.rect, (pf::Rect{0, 0, 40, 40}));
    EXPECT_EQ(st_frame_at(1)->hit[1], (StBox{-9, -9, -8, -8}));
    EXPECT_EQ(st_frame_at(1)->overlay.rect, (pf::Rect{50, 60, 70, 70}));
}

TEST_F(ToolTest, alignment_does_nothing_on_an_empty_current_slot) {
    frame_at(0, {10, 10, 30, 40});
    st_sprite.current = 5;
    EXPECT_EQ(st_align_frames(0, StLayerSel::base), 0);
    EXPECT_EQ(st_frame_at(0)->base.rect, (pf::Rect{10, 10, 30, 40}));
}

TEST_F(ToolTest, centring_puts_a_101_pixel_picture_at_270) {
    frame_at(0, {0, 0, 101, 31}).collision[0] = StBox{0, 0, 1, 1};
    frame_at(1, {5, 5, 15, 15});
    st_sprite.current = 0;
    EXPECT_EQ(st_centre_in_area(StLayerSel::base, false), 1);
    EXPECT_EQ(st_frame_at(0)->base.rect, (pf::Rect{270, 225, 371, 256}));
    EXPECT_EQ(st_frame_at(0)->collision[0], (StBox{270, 225, 271, 226}));
    EXPECT_EQ(st_frame_at(1)->base.rect, (pf::Rect{5, 5, 15, 15}));
    EXPECT_EQ(st_centre_in_area(StLayerSel::base, true), 2);
    EXPECT_EQ(st_frame_at(1)->base.rect, (pf::Rect{315, 235, 325, 245}));
}

TEST(StPlay, tick_length_comes_from_the_speed) {
    const int cases[][2] = {{18, 55}, {1000, 1}, {0, 0}, {-5, 0}, {1, 1000}};
    for (const auto& k : cases) EXPECT_EQ(st_play_interval(k[0]), k[1]) << k[0];
}

struct SequenceCase {
    const char* name;
    std::vector<int> repeats;
    int anim_type;
    std::vector<int> shown;  // frame of each of the first ticks
};

TEST_F(ToolTest, playback_sequences_by_repeat_and_animation_type) {
    const SequenceCase cases[] = {
        {"normal with repeats", {1, 3, 1}, 0, {0, 1, 1, 1, 2, 0, 1}},
        {"ping-pong of three", {1, 1, 1}, 1, {0, 1, 2, 1, 0, 1, 2}},
        {"ping-pong of two", {1, 1}, 1, {0, 1, 0, 1, 0}},
        {"ping-pong of one", {2}, 1, {0, 0, 0, 0}},
        {"other type stays", {1, 1, 1}, 7, {0, 0, 0}},
        {"repeat 0 counts as 1", {0, 0}, 0, {0, 1, 0, 1}},
    };
    for (const auto& k : cases) {
        st_frames_clear();
        for (size_t i = 0; i < k.repeats.size(); ++i) frame_at(static_cast<int>(i), {0, 0, 1, 1}).repeat = k.repeats[i];
        st_sprite.anim_type = k.anim_type;
        std::vector<int> shown;
        StPlayCursor c = st_play_begin();
        for (size_t t = 0; t < k.shown.size(); ++t) {
            shown.push_back(c.index);
            st_play_tick(c, static_cast<int>(k.repeats.size()), k.anim_type);
        }
        EXPECT_EQ(shown, k.shown) << k.name;
    }
}

TEST_F(ToolTest, playback_runs_on_the_clock_and_returns_to_the_current_frame) {
    for (int i = 0; i < 3; ++i) frame_at(i, {0, 0, 1, 1}).repeat = i == 1 ? 3 : 1;
    st_sprite.current = 2;
    st_sprite.speed = 18;
    std::vector<int> shown;
    std::vector<std::uint32_t> at;
    StPlayIo io;
    io.show = [&](int f) {
        shown.push_back(f);
        at.push_back(pf::tick_count());
        EXPECT_TRUE(st_play_is_playing());
    };
    io.stop_requested = [&] { return shown.size() >= 6; };
    EXPECT_EQ(st_play_run(3, io), 6);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 1, 2, 0}));
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GT(at[i] - at[i - 1], 55u) << i;
    EXPECT_EQ(st_sprite.current, 2);
    EXPECT_FALSE(st_play_is_playing());
}

TEST_F(ToolTest, negative_speed_plays_without_hanging) {
    frame_at(0, {0, 0, 1, 1});
    frame_at(1, {0, 0, 1, 1});
    st_sprite.speed = -3;
    int n = 0;
    StPlayIo io;
    io.show = [&](int) { ++n; };
    io.stop_requested = [&] { return n >= 4; };
    EXPECT_EQ(st_play_run(2, io), 4);
    EXPECT_EQ(st_play_run(0, io), 0);  // nothing to play
}

}  // namespace
