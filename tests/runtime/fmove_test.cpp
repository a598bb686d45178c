#include "runtime/fmove.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/stairs.h"
#include "tests/runtime/table_clip_fixture.h"
#include "tests/testkit/testkit.h"

namespace {

// The eight walk clips 1..8 step 4 pixels in direction 0..7 (up, clockwise); every
// frame is 20 x 40 with its foot at the position.
constexpr int kStep = 4;
constexpr std::array<std::array<int, 2>, 8> kSteps{{
    {0, -kStep}, {kStep, -kStep}, {kStep, 0}, {kStep, kStep}, {0, kStep}, {-kStep, kStep}, {-kStep, 0},
    {-kStep, -kStep}}};

int walk_clip_of(int direction) { return 1 + direction; }

// Test walls: a vertical wall at screen x >= wall_x and a horizontal one at screen
// y <= wall_y; the hooks see screen boxes.
int g_wall_x = 100000, g_wall_y = -100000;
int g_corner_free_below = 100000;  // blocks_points2: b is free from this screen y
struct EdgeCall {
    std::string link;
    int edge = -1, x = 0, y = 0, w = 0, h = 0;
};
std::vector<EdgeCall> g_edges;
int g_key = 0;
std::vector<int> g_armed;

int wall_blocks(int, const pf::Rect& b, int, int) {
    return b.right >= g_wall_x || b.top <= g_wall_y;
}
// The wall in front reaches down to g_corner_free_below.
int corner_points2(pf::Point a, pf::Point b) {
    const bool a_free = a.y >= g_corner_free_below, b_free = b.y >= g_corner_free_below;
    if (a_free && !b_free) return 3;
    if (b_free && !a_free) return 4;
    return 0;
}

class MoveTest : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        clip_table_init();
        fchar_table_init();
        stairs_clear_all();
        stairs_walk_reset();
        move_hooks_reset();
        field_model_clear();
        field_model.scroll_x = field_model.scroll_y = 0;
        field_model.player = kNoPlayer;
        fchar_scroll_boxes_default();
        fchar_scroll_box_use_outer();
        fchar_blocked_move = 0;
        g_wall_x = 100000;
        g_wall_y = -100000;
        g_corner_free_below = 100000;
        g_edges.clear();
        g_armed.clear();
        g_key = 0;
        for (int d = 0; d < 8; ++d) make_clip(walk_clip_of(d), kSteps[d][0], kSteps[d][1]);
        make_type(0, kCharKindPlayer);
        make_type(1, kCharKindNpc);
        make_type(2, kCharKindBird1);
    }
    void TearDown() override {
        for (int t = 0; t < 3; ++t) chartype_table[t] = CharType{};
        fchar_table_init();
        clip_table_init();
        stairs_clear_all();
        stairs_walk_reset();
        move_hooks_reset();
        testkit::HostTest::TearDown();
    }

    static void make_clip(int index, int dx, int dy) { cliptest::put_table_clip(index, dx, dy); }
    static void make_type(int index, std::uint8_t kind) {
        CharType& t = chartype_table[index];
        t.used = 1;
        t.kind = t.run_kind = kind;
        t.name_key = "type" + std::to_string(index);
        for (int d = 0; d < 8; ++d) t.keywords.push_back({WALK_KEYWORDS[d], 0, 0, walk_clip_of(d)});
        t.box_x = -10;
        t.box_y = -40;
        t.box_w = 20;
        t.box_h = 40;
    }
    // A shown instance of the type at (x, y) walking in direction d.
    static int place(int instance, int type, int x, int y, int direction = 2) {
        Fchar& c = fchar_table[instance];
        c.used = c.shown = 1;
        c.type = type;
        c.x = x;
        c.y = y;
        c.clip = walk_clip_of(direction);
        c.frame = 0;
        return instance;
    }
    static int player_at(int x, int y, int direction) {
        place(0, 0, x, y, direction);
        fchar_table[0].party_member = 1;
        field_model.player = 0;
        return 0;
    }
};

TEST_F(MoveTest, margin_boxes_scale_with_the_panel_height) {
    struct Case {
        int panel;
        pf::Rect outer, inner;
    };
    const Case cases[] = {
        {0, {140, 110, 500, 370}, {260, 200, 380, 280}},
        {120, {140, 27, 500, 333}, {260, 50, 380, 310}},
        {100, {140, 22, 500, 358}, {260, 41, 380, 339}},
    };
    for (const Case& c : cases) {
        if (c.panel == 0) fchar_scroll_boxes_default();
        else fchar_scroll_boxes_scale(c.panel, 480 - c.panel);
        fchar_scroll_box_use_outer();
        const pf::Rect o = fchar_scroll_box();
        fchar_scroll_box_use_inner();
        const pf::Rect i = fchar_scroll_box();
        EXPECT_EQ((std::array{o.left, o.top, o.right, o.bottom}),
                  (std::array{c.outer.left, c.outer.top, c.outer.right, c.outer.bottom})) << c.panel;
        EXPECT_EQ((std::array{i.left, i.top, i.right, i.bottom}),
                  (std::array{c.inner.left, c.inner.top, c.inner.right, c.inner.bottom})) << c.panel;
    }
}

TEST_F(MoveTest, walk_clips_match_the_signs_of_each_direction_and_missing_clips_never_match) {
    player_at(300, 300, 2);
    for (int d = 0; d < 8; ++d) EXPECT_EQ(fchar_walk_clip(0, d), walk_clip_of(d)) << d;
    EXPECT_EQ(fchar_walk_clip(0, 8), -1);
    chartype_table[0].keywords[3].clip = 999;  // a keyword whose clip did not load
    EXPECT_EQ(fchar_walk_clip(0, 3), -1);
    EXPECT_EQ(fchar_walk_clip(5, 0), -1);  // a free record
}

TEST_F(MoveTest, a_diagonal_into_a_wall_keeps_the_free_axis) {
    move_hooks().blocks_move = wall_blocks;
    struct Case {
        const char* what;
        int wall_x, wall_y, direction;
        int want_x, want_y;
    };
    // The player stands at (300, 300): its box is x 290..310, y 260..300.
    const Case cases[] = {
        {"vertical wall, up-right keeps going up", 312, -100000, 1, 300, 296},
        {"vertical wall, down-right keeps going down", 312, -100000, 3, 300, 304},
        {"horizontal wall, up-right keeps going right", 100000, 258, 1, 304, 300},
        {"both walls stop the step", 312, 258, 1, 300, 300},
        {"no wall, the whole step", 100000, -100000, 1, 304, 296},
    };
    for (const Case& c : cases) {
        player_at(300, 300, c.direction);
        g_wall_x = c.wall_x;
        g_wall_y = c.wall_y;
        fchar_move(0, 0, 0);
        EXPECT_EQ(fchar_table[0].x, c.want_x) << c.what;
        EXPECT_EQ(fchar_table[0].y, c.want_y) << c.what;
    }
}

TEST_F(MoveTest, a_horizontal_walk_slides_round_a_free_corner) {
    move_hooks().blocks_move = wall_blocks;
    move_hooks().blocks_points2 = corner_points2;
    g_wall_x = 312;
    struct Case {
        const char* what;
        int free_below;  // the wall's corner: free from this screen y
        int want_y, want_flag, want_clip;
    };
    const Case cases[] = {
        {"lower corner free: slides down", 330, 304, 1, walk_clip_of(4)},
        {"no free corner within reach: stays", 100000, 300, 0, walk_clip_of(2)},
    };
    for (const Case& c : cases) {
        player_at(300, 300, 2);
        fchar_blocked_move = 0;
        g_corner_free_below = c.free_below;
        fchar_move(0, 0, 0);
        EXPECT_EQ(fchar_table[0].x, 300) << c.what;
        EXPECT_EQ(fchar_table[0].y, c.want_y) << c.what;
        EXPECT_EQ(fchar_blocked_move, c.want_flag) << c.what;
        EXPECT_EQ(fchar_table[0].clip, c.want_clip) << c.what;
    }
}

// A stair from a lower left box to a higher right box: 4 steps of 25 pixels and 10
// pixels height, layer change 2.
void make_stair(int steps, int left = 100, int right = 200) {
    Stair& s = stairs_table[0];
    s.used = s.has_first = s.has_last = 1;
    s.first = {left, 200, left + 20, 220};
    s.last = {right - 20, 160, right, 180};
    s.steps = steps;
    s.level_delta = 2;
}

TEST_F(MoveTest, a_stair_of_four_steps_raises_the_party_layer_and_lowers_it_back) {
    make_stair(4);
    player_at(0, 0, 2);
    fchar_table[1].used = 1;
    fchar_table[1].party_member = 1;  // a second party member follows the layer
    std::int32_t x = 105, y = 210;
    pf::Rect f{};
    ASSERT_EQ(stairs_on_move(105, 210, f, x, y, kStep, 0, 0, 0, 0), 1);
    EXPECT_EQ(stairs_walk.going_up, 1);
    struct Step {
        int foot_x, want_y, want_layer;
    };
    const Step up[] = {{110, 210, 0}, {125, 200, 2}, {150, 190, 4}, {175, 180, 6}, {199, 180, 6}};
    for (const Step& s : up) {
        EXPECT_EQ(stairs_on_move(s.foot_x, 0, f, x, y, kStep, 0, 0, 0, 0), 1) << s.foot_x;
        EXPECT_EQ(y, s.want_y) << s.foot_x;
        EXPECT_EQ(fchar_table[0].layer, s.want_layer) << s.foot_x;
        EXPECT_EQ(fchar_table[1].layer, s.want_layer) << s.foot_x;
    }
    const Step down[] = {{150, 190, 4}, {110, 210, 0}};
    for (const Step& s : down) {
        stairs_on_move(s.foot_x, 0, f, x, y, -kStep, 0, 0, 0, 0);
        EXPECT_EQ(y, s.want_y) << s.foot_x;
        EXPECT_EQ(fchar_table[0].layer, s.want_layer) << s.foot_x;
    }
    EXPECT_EQ(stairs_on_move(95, 0, f, x, y, -kStep, 0, 0, 0, 0), 0);  // off the stair's span
    EXPECT_EQ(stairs_walk.walking, 0);
}

TEST_F(MoveTest, a_stair_entered_from_its_high_end_walks_down_and_layers_stay_at_zero) {
    make_stair(4);
    player_at(0, 0, 6);
    std::int32_t x = 195, y = 170;
    pf::Rect f{};
    ASSERT_EQ(stairs_on_move(195, 170, f, x, y, -kStep, 0, 0, 0, 0), 1);
    EXPECT_EQ(stairs_walk.going_up, 0);
    stairs_on_move(140, 0, f, x, y, -kStep, 0, 0, 0, 0);  // k = (200 - 140) / 25 = 2
    EXPECT_EQ(y, 190);
    EXPECT_EQ(fchar_table[0].layer, 0);
}

TEST_F(MoveTest, refuses_stairs_without_steps_or_narrower_than_their_step_count) {
    struct Case {
        const char* what;
        int steps, left, right;
    };
    const Case cases[] = {{"no steps", 0, 100, 200}, {"negative steps", -3, 100, 200},
                          {"3 pixels wide, 4 steps", 4, 100, 103}};
    for (const Case& c : cases) {
        stairs_walk_reset();
        make_stair(c.steps, c.left, c.right);
        stairs_table[0].first = {c.left, 200, c.right, 220};
        stairs_table[0].last = {c.left, 160, c.right, 180};
        player_at(0, 0, 2);
        std::int32_t x = 101, y = 210;
        pf::Rect f{};
        EXPECT_EQ(stairs_on_move(101, 210, f, x, y, kStep, 0, 0, 0, 0), 0) << c.what;
        EXPECT_EQ(y, 210) << c.what;
        stairs_walk_start(0, 0, 210);
        EXPECT_EQ(stairs_walk.walking, 0) << c.what;
    }
}

void record_edge(const char* link, int edge, int x, int y, int w, int h) {
    g_edges.push_back({link, edge, x, y, w, h});
}

TEST_F(MoveTest, the_view_scrolls_out_of_the_margin_box_and_edges_hand_over_the_link) {
    move_hooks().load_at_edge = record_edge;
    field_model.pixel_width = 1280;
    field_model.pixel_height = 960;
    struct Case {
        const char* what;
        int scroll_x, scroll_y, x, y, direction;
        const char* right_link;
        int want_scroll_x, want_scroll_y, want_x, want_edge;
    };
    const Case cases[] = {
        {"right of the box: scrolls", 0, 0, 500, 300, 2, "", 4, 0, 504, -1},
        {"inside the box: stays", 0, 0, 300, 300, 2, "", 0, 0, 304, -1},
        {"view at the right end, not yet at the edge", 640, 0, 1200, 300, 2, "", 640, 0, 1204, -1},
        {"right edge without link: taken back", 640, 0, 1272, 300, 2, "", 640, 0, 1272, -1},
        {"right edge with link: the field loads", 640, 0, 1272, 300, 2, "east.mad", 640, 0, 1276, 3},
        {"left of the box: scrolls back", 100, 0, 230, 300, 6, "", 96, 0, 226, -1},
        {"below the box: scrolls down", 0, 0, 300, 412, 4, "", 0, 4, 300, -1},
    };
    for (const Case& c : cases) {
        g_edges.clear();
        field_model.scroll_x = c.scroll_x;
        field_model.scroll_y = c.scroll_y;
        field_model.links.right = c.right_link;
        player_at(c.x, c.y, c.direction);
        fchar_move(0, c.scroll_x, c.scroll_y);
        EXPECT_EQ(field_model.scroll_x, c.want_scroll_x) << c.what;
        EXPECT_EQ(field_model.scroll_y, c.want_scroll_y) << c.what;
        EXPECT_EQ(fchar_table[0].x, c.want_x) << c.what;
        if (c.want_edge < 0) {
            EXPECT_TRUE(g_edges.empty()) << c.what;
        } else {
            ASSERT_EQ(g_edges.size(), 1u) << c.what;
            EXPECT_EQ(g_edges[0].link, c.right_link);
            EXPECT_EQ(g_edges[0].edge, c.want_edge);
            EXPECT_EQ(g_edges[0].x, c.want_x);
            EXPECT_EQ(g_edges[0].w, 20);
            EXPECT_EQ(g_edges[0].h, 40);
        }
    }
}

int frame_key() { return g_key; }
int event_key() { return 28; }
void arm(int npc, int) { g_armed.push_back(npc); }

TEST_F(MoveTest, touching_an_npc_arms_its_talk_only_with_the_event_key) {
    move_hooks().frame_key = frame_key;
    move_hooks().event_key = event_key;
    move_hooks().arm_npc_talk = arm;
    struct Case {
        int key;
        size_t want_armed;
    };
    for (const Case c : {Case{28, 1}, Case{29, 0}, Case{0, 0}}) {
        g_armed.clear();
        g_key = c.key;
        player_at(300, 300, 2);
        place(1, 1, 322, 300);
        fchar_move(0, 0, 0);
        EXPECT_EQ(g_armed.size(), c.want_armed) << c.key;
    }
}

TEST_F(MoveTest, npcs_block_the_player_but_party_members_and_birds_never_do) {
    struct Case {
        const char* what;
        int type, party;
        int want_x;
    };
    const Case cases[] = {
        {"an npc blocks", 1, 0, 300},
        {"a party member does not", 1, 1, 304},
        {"a bird kind does not", 2, 0, 304},
    };
    for (const Case& c : cases) {
        player_at(300, 300, 2);
        place(1, c.type, 324, 300);
        fchar_table[1].party_member = c.party;
        fchar_move(0, 0, 0);
        EXPECT_EQ(fchar_table[0].x, c.want_x) << c.what;
    }
}

TEST_F(MoveTest, an_npc_walking_into_the_player_is_taken_back_by_its_leading_quarter) {
    player_at(300, 300, 2);
    struct Case {
        const char* what;
        int npc_x, dx;
        int blocked;
    };
    // The player's box spans x 290..310; the NPC's 20-pixel box is probed by a quarter.
    const Case cases[] = {
        {"walking left into the player", 318, -4, 1},
        {"walking right away, leading quarter clear", 318, 4, 0},
        {"standing over the player", 305, 0, 1},
    };
    for (const Case& c : cases) {
        place(1, 1, c.npc_x, 300);
        pf::Rect r;
        fchar_get_screen_box(1, &r.left);
        EXPECT_EQ(fchar_blocked_by_player(1, r, c.dx, 0), c.blocked) << c.what;
        EXPECT_EQ(fchar_table[1].x, c.npc_x - (c.blocked ? c.dx : 0)) << c.what;
    }
}

TEST_F(MoveTest, party_layers_never_go_below_zero_and_reset_to_zero) {
    player_at(0, 0, 2);
    fchar_set_party_layer(-5);
    EXPECT_EQ(fchar_get_layer(0), 0);
    fchar_set_party_layer(6);
    place(1, 1, 0, 0);
    fchar_table[1].party_member = 1;
    fchar_party_layer_follow_player();
    EXPECT_EQ(fchar_get_layer(1), 6);
    fchar_reset_layers();
    EXPECT_EQ(fchar_get_layer(0), 0);
    EXPECT_EQ(fchar_get_layer(1), 0);
}

}  // namespace
