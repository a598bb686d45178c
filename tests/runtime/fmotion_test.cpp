#include "runtime/fmotion.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/fmove.h"
#include "runtime/stairs.h"
#include "runtime/npcev.h"
#include "tests/runtime/table_clip_fixture.h"
#include "tests/testkit/testkit.h"
#include "tests/testkit/ui.h"

namespace {

// Walk clips 1..8 step 4 pixels in direction 0..7 with 4 frames; keys 1..8 play them.
constexpr int kStep = 4;
constexpr std::array<std::array<int, 2>, 8> kSteps{{
    {0, -kStep}, {kStep, -kStep}, {kStep, 0}, {kStep, kStep}, {0, kStep}, {-kStep, kStep}, {-kStep, 0},
    {-kStep, -kStep}}};
constexpr int kStandClip = 20;

std::set<int> g_held;
int g_left = 0;
int g_seed = 0;
int key_down(int scan) { return g_held.count(scan) ? 1 : 0; }
int left_held() { return g_left; }
int seeded() { return g_seed++; }

class MotionTest : public testkit::HostTest {
protected:
    void SetUp() override {
        testkit::HostTest::SetUp();
        clip_table_init();
        fchar_table_init();
        stairs_clear_all();
        move_hooks_reset();
        fmotion_hooks_reset();
        fmotion_hooks().key_down = key_down;
        fmotion_hooks().left_held = left_held;
        fmotion_hooks().random = seeded;
        field_model_clear();
        field_model.pixel_width = field_model.pixel_height = 4000;
        field_model.scroll_x = field_model.scroll_y = 0;
        field_model.player = kNoPlayer;
        fchar_scroll_boxes_default();
        fchar_scroll_box_use_outer();
        walk_target_clear();
        g_held.clear();
        g_left = 0;
        g_seed = 0;
        for (int d = 0; d < 8; ++d) make_clip(1 + d, kSteps[d][0], kSteps[d][1], 4);
        make_clip(kStandClip, 0, 0, 4);
        CharType& t = chartype_table[0];
        t.used = 1;
        t.kind = t.run_kind = kCharKindPlayer;
        for (int d = 0; d < 8; ++d) t.keywords.push_back({WALK_KEYWORDS[d], 1 + d, 0, 1 + d});
        t.box_x = -10;
        t.box_y = -40;
        t.box_w = 20;
        t.box_h = 40;
        CharType& npc = chartype_table[1];
        npc = CharType{};
        npc.used = 1;
        npc.keywords = t.keywords;
        npc.box_x = -10, npc.box_y = -40, npc.box_w = 20, npc.box_h = 40;
    }
    void TearDown() override {
        chartype_table[0] = CharType{};
        chartype_table[1] = CharType{};
        fchar_table_init();
        clip_table_init();
        move_hooks_reset();
        fmotion_hooks_reset();
        testkit::HostTest::TearDown();
    }
    static void make_clip(int index, int dx, int dy, int frames, int end_mode = kChrEndRepeat, int link = -1) {
        cliptest::put_table_clip(index, dx, dy, frames, end_mode, link);
    }
    static int place(int instance, int type, int x, int y, int clip) {
        Fchar& c = fchar_table[instance];
        c.used = c.shown = 1;
        c.type = type;
        c.x = c.placed_x = x;
        c.y = c.placed_y = y;
        c.start_clip = clip;
        c.last_frame_tick = 0;
        c.path_index = 0;
        fchar_set_clip(instance, clip);
        c.path[0] = {x, y};
        c.path_count = 1;
        return instance;
    }
    static void player_at(int x, int y, int clip = 3) {
        place(0, 0, x, y, clip);
        fchar_table[0].party_member = 1;
        field_model.player = 0;
    }
    // One game frame with the player's held key as the game loop does it.
    static void frame(std::int32_t now) {
        const int clip = fchar_key_clip(0);
        int state = kClipNoKey;
        if (clip >= 0) {
            state = kClipHeld;
            if (clip != fchar_table[0].clip) {
                fchar_set_clip(0, clip);
                state = kClipSwitched;
            }
        }
        fchar_update_all(0, state, now, field_model.scroll_x, field_model.scroll_y);
    }
};

TEST_F(MotionTest, held_keys_walk_the_player_in_each_of_the_eight_directions) {
    for (int d = 0; d < 8; ++d) {
        player_at(1000, 1000);
        g_held = {1 + d};
        for (int f = 1; f <= 3; ++f) frame(f * 16);
        EXPECT_EQ(fchar_table[0].clip, 1 + d) << d;
        EXPECT_EQ(fchar_table[0].x, 1000 + 3 * kSteps[d][0]) << d;
        EXPECT_EQ(fchar_table[0].y, 1000 + 3 * kSteps[d][1]) << d;
    }
}

TEST_F(MotionTest, the_following_party_member_walks_with_the_player_and_others_stay) {
    player_at(1000, 1000);
    place(1, 0, 960, 1000, 3);
    fchar_table[1].party_member = fchar_table[1].following = 1;
    place(2, 0, 900, 1000, 3);
    fchar_table[2].party_member = 1;  // not following
    g_held = {3};
    for (int f = 1; f <= 2; ++f) frame(f * 16);
    EXPECT_EQ(fchar_table[0].x, 1008);
    EXPECT_EQ(fchar_table[1].x, 968);
    EXPECT_EQ(fchar_table[2].x, 900);
}

TEST_F(MotionTest, the_following_party_member_walks_with_the_player_towards_a_clicked_point) {
    make_clip(3, kStep, 0, 4, kChrEndRepeat, kStandClip);  // the walk ends on the stand clip
    player_at(1000, 1000);
    place(1, 0, 960, 1000, 3);
    fchar_table[1].party_member = fchar_table[1].following = 1;
    pf::Point foot;
    ASSERT_EQ(fchar_player_foot_point(foot), 1);
    walk_target_start(1, foot, pf::Point{foot.x + 400, foot.y});
    for (int f = 1; f <= 3; ++f) {
        walk_target_steer();
        frame(f * 16);
    }
    EXPECT_GT(fchar_table[0].x, 1000);
    EXPECT_EQ(fchar_table[1].clip, 3);
    EXPECT_EQ(fchar_table[1].x, 960 + 3 * kStep);
}

TEST_F(MotionTest, a_back_and_forth_clip_runs_its_frames_up_and_down) {
    make_clip(30, 0, 0, 4, kChrEndPingPong);
    clip_table[30].linked = 1;
    player_at(1000, 1000, 30);
    std::vector<int> seen{fchar_table[0].frame};
    for (int f = 1; f < 10; ++f) {
        fchar_step_by_keyword(0, kClipNoKey, f * 16, 0, 0);
        seen.push_back(fchar_table[0].frame);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2, 3}));
}

TEST_F(MotionTest, keeps_a_back_and_forth_clip_inside_its_frames_when_switched_at_its_end) {
    make_clip(31, 0, 0, 3, kChrEndPingPong);
    player_at(1000, 1000, 31);
    for (int f = 1; f < 12; ++f) {
        fchar_step_by_keyword(0, kClipSwitched, f * 16, 0, 0);
        EXPECT_GE(fchar_table[0].frame, 0) << f;
        EXPECT_LT(fchar_table[0].frame, 3) << f;
    }
}

TEST_F(MotionTest, releasing_the_key_stops_on_the_frame_or_starts_the_link) {
    struct Case {
        const char* what;
        int link;
        int want_clip, want_frame;
    };
    const Case cases[] = {{"no link: stays on its frame", -1, 3, 1}, {"link: the link starts", kStandClip, kStandClip, 0}};
    for (const Case& c : cases) {
        clip_table[3].link = c.link;
        player_at(1000, 1000, 3);
        fchar_step_by_keyword(0, kClipHeld, 16, 0, 0);   // frame 1
        fchar_step_by_keyword(0, kClipNoKey, 32, 0, 0);  // released
        EXPECT_EQ(fchar_table[0].clip, c.want_clip) << c.what;
        EXPECT_EQ(fchar_table[0].frame, c.want_frame) << c.what;
    }
}

TEST_F(MotionTest, the_timing_switch_makes_keyword_clips_wait_for_their_frame_delay) {
    static int timing = 0;
    fmotion_hooks().timing_on = [] { return timing; };
    struct Case {
        int timing, frames_after_5;
    };
    for (const Case c : {Case{0, 1}, Case{1, 0}}) {
        timing = c.timing;
        player_at(1000, 1000, 3);
        fchar_table[0].last_frame_tick = 0;
        for (int f = 1; f <= 5; ++f) fchar_step_by_keyword(0, kClipHeld, f * 16, 0, 0);
        EXPECT_EQ(fchar_table[0].frame, c.frames_after_5) << c.timing;  // 5 frames of 4 wrap to 1
    }
}

TEST_F(MotionTest, a_click_sets_the_walk_target_and_the_player_walks_there) {
    player_at(1000, 1000, kStandClip);
    pf::Point foot;
    ASSERT_TRUE(fchar_player_foot_point(foot));
    g_left = 1;
    walk_target_start(1, foot, {foot.x + 100, foot.y});
    g_left = 0;
    for (int f = 1; f < 40 && walk_target.active; ++f) {
        walk_target_steer();
        frame(f * 16);
    }
    EXPECT_FALSE(walk_target.active);
    EXPECT_GE(fchar_table[0].x, 1000 + 100 - 15 - kStep);
    EXPECT_LE(fchar_table[0].x, 1000 + 100);
    EXPECT_EQ(fchar_table[0].y, 1000);
}

TEST_F(MotionTest, a_click_within_15_pixels_makes_no_step_and_a_held_key_cancels_the_walk) {
    player_at(1000, 1000, kStandClip);
    pf::Point foot;
    fchar_player_foot_point(foot);
    walk_target_start(1, foot, {foot.x + 15, foot.y - 15});
    int dx = 1, dy = 1;
    walk_target_wanted_step(dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    walk_target_steer();
    EXPECT_FALSE(walk_target.active);
    walk_target_start(1, foot, {foot.x + 200, foot.y});
    g_held = {5};
    fchar_key_clip(0);
    EXPECT_FALSE(walk_target.active);
}

TEST_F(MotionTest, npcs_wander_along_their_path_points_with_the_seeded_generator) {
    // Points on an L: (1000,1000) - (1040,1000) - (1040,1040); it starts walking right.
    auto wander = [](int first_seed) {
        g_seed = first_seed;
        player_at(100, 100, kStandClip);
        place(1, 1, 1000, 1000, 3);
        Fchar& npc = fchar_table[1];
        npc.path_count = 3;
        npc.path[1] = {1040, 1000};
        npc.path[2] = {1040, 1040};
        npc.path_cursor = 1;
        std::vector<std::array<int, 2>> track;
        for (int f = 1; f <= 80; ++f) {
            fchar_npc_animate(1, f * 101, 0, 0);
            track.push_back({npc.x, npc.y});
        }
        return track;
    };
    const auto track = wander(0);
    bool corner = false, end = false;
    for (const auto& p : track) {
        EXPECT_TRUE((p[1] == 1000 && p[0] >= 1000 && p[0] <= 1040) || (p[0] == 1040 && p[1] >= 1000 && p[1] <= 1040))
            << p[0] << "," << p[1];
        corner |= p[0] == 1040 && p[1] == 1000;
        end |= p[0] == 1040 && p[1] == 1040;
    }
    EXPECT_TRUE(corner);
    EXPECT_TRUE(end);
    EXPECT_GT(g_seed, 1);       // the generator chose among the points
    EXPECT_EQ(wander(0), track);  // the same seed walks the same way
    EXPECT_NE(wander(1), track);  // another seed another way
}

TEST_F(MotionTest, an_npc_stops_at_the_player_unless_it_is_a_bird_kind) {
    struct Case {
        std::uint8_t kind;
        int want_x;
    };
    for (const Case c : {Case{kCharKindNpc, 1000}, Case{kCharKindBird1, 1004}, Case{kCharKindBird2, 1004}}) {
        chartype_table[1].run_kind = c.kind;
        player_at(1020, 1000, kStandClip);
        place(1, 1, 1000, 1000, 3);  // walking right into the player
        fchar_table[1].path_cursor = 0;
        fchar_table[1].path[0] = {2000, 1000};  // its point lies ahead
        fchar_npc_animate(1, 101, 0, 0);
        EXPECT_EQ(fchar_table[1].x, c.want_x) << int(c.kind);
    }
}

TEST_F(MotionTest, an_npc_whose_only_point_is_its_start_stays_there) {
    struct Case {
        const char* what;
        int clip;
        int want_frame_moves;
    };
    const Case cases[] = {{"standing clip keeps animating", kStandClip, 1}, {"walking clip stands still", 3, 0}};
    for (const Case& c : cases) {
        player_at(100, 100, kStandClip);
        place(1, 1, 1000, 1000, c.clip);
        for (int f = 1; f <= 5; ++f) fchar_npc_animate(1, f * 101, 0, 0);
        EXPECT_EQ(fchar_table[1].x, 1000) << c.what;
        EXPECT_EQ(fchar_table[1].y, 1000) << c.what;
        EXPECT_EQ(fchar_table[1].frame != 0, c.want_frame_moves == 1) << c.what;
    }
}

TEST_F(MotionTest, a_script_path_is_followed_and_a_slanted_segment_is_never_passed) {
    player_at(100, 100, kStandClip);
    place(1, 1, 1000, 1000, 3);
    Fchar& c = fchar_table[1];
    c.path_count = 3;
    c.path[0] = {1000, 1000};
    c.path[1] = {1020, 1000};
    c.path[2] = {1020, 1020};
    c.path_index = 1;
    for (int f = 1; f <= 30 && c.path_index; ++f) fchar_update_all(0, kClipNoKey, f * 101, 0, 0);
    EXPECT_EQ(c.path_index, 0);
    EXPECT_GT(c.y, 1020);
    place(1, 1, 1000, 1000, 3);
    c.path_count = 2;
    c.path[1] = {1040, 1040};  // slanted
    c.path_index = 1;
    for (int f = 1; f <= 30; ++f) fchar_update_all(0, kClipNoKey, 10000 + f * 101, 0, 0);
    EXPECT_EQ(c.path_index, 1);
}

TEST_F(MotionTest, an_arrival_keyword_plays_its_link_or_says_what_is_missing) {
    make_clip(40, 0, 0, 2);  // the link of the arrival clip
    make_clip(41, 0, 0, 2, kChrEndRepeat, 40);
    make_clip(42, 0, 0, 2);  // no link
    chartype_table[0].keywords.push_back({"BOW", 0, 0, 41});
    chartype_table[0].keywords.push_back({"WAVE", 0, 0, 42});
    struct Case {
        const char* keyword;
        int want_clip;
        const char* message;  // empty: none
    };
    const Case cases[] = {{"BOW", 40, ""},
                          {"WAVE", 42, "WAVE키워드의 LINK애니매이션이 없읍니다."},
                          {"JUMP", kStandClip, "키워드와 일치하는 동작이 없읍니다."},
                          {"", 3, ""}};
    for (const Case& c : cases) {
        player_at(1000, 1000, 3);
        fchar_table[0].start_clip = kStandClip;
        const std::size_t before = testkit::boxes().size();
        if (*c.message) testkit::answer_message(pf::IDOK);
        fchar_play_keyword_test(c.keyword);
        EXPECT_EQ(fchar_table[0].clip, c.want_clip) << c.keyword;
        ASSERT_EQ(testkit::boxes().size(), before + (*c.message ? 1 : 0)) << c.keyword;
        if (*c.message) {
            EXPECT_EQ(testkit::boxes().back().text, c.message) << c.keyword;
        }
        // Set centred: the player rises by half its frame's height.
        EXPECT_EQ(fchar_table[0].y, *c.keyword ? 1000 - 20 : 1000) << c.keyword;
    }
}

TEST_F(MotionTest, the_player_touch_record_finds_keyword_clips_of_the_player_type) {
    make_clip(41, 0, 0, 2, kChrEndRepeat, kStandClip);
    chartype_table[0].keywords.push_back({"BOW", 0, 0, 41});
    player_at(1000, 1000, 3);
    fchar_store_player_touch(0);
    pf::Rect box;
    fchar_get_player_touch_rect(box);
    EXPECT_EQ(box, (pf::Rect{990, 960, 1010, 1000}));
    std::int32_t clip = 0, link = 0;
    fchar_get_player_clip_no(clip);
    EXPECT_EQ(clip, 3);
    fchar_find_player_clip("BOW", clip, link);
    EXPECT_EQ(clip, 41);
    EXPECT_EQ(link, kStandClip);
    fchar_find_player_clip("JUMP", clip, link);
    EXPECT_EQ(clip, kNoKeywordClip);
    EXPECT_EQ(link, kNoKeywordClip);
    fchar_find_player_clip(nullptr, clip, link);  // nothing changes
    EXPECT_EQ(clip, kNoKeywordClip);
}

TEST_F(MotionTest, reset_to_start_puts_characters_back_and_party_members_stay_for_npc_resets) {
    npcev_init();
    npcev_table[7].used = 1;
    npcev_table[7].talk_file = "talk\\npc.vtt";
    for (const bool npcs_only : {false, true}) {
        player_at(1000, 1000, 3);
        place(1, 1, 500, 500, kStandClip);
        fchar_table[1].npc_event = 7;
        for (int i : {0, 1}) {
            fchar_table[i].x += 40;
            fchar_table[i].frame = 2;
            fchar_table[i].path_cursor = 1;
        }
        fchar_set_clip(0, 5);
        if (npcs_only) fchar_reset_npcs_to_start(); else fchar_reset_all_to_start();
        EXPECT_EQ(fchar_table[0].x, npcs_only ? 1040 : 1000) << npcs_only;
        EXPECT_EQ(fchar_table[0].path[0].x, fchar_table[0].x) << npcs_only;
        EXPECT_EQ(fchar_table[0].clip, 3) << npcs_only;
        EXPECT_EQ(fchar_table[1].x, 500) << npcs_only;
        EXPECT_EQ(fchar_table[1].frame, 0) << npcs_only;
        EXPECT_EQ(fchar_table[1].path_cursor, 0) << npcs_only;
        ASSERT_NE(fchar_table[1].talk_file, nullptr);
        EXPECT_STREQ(fchar_table[1].talk_file, "talk\\npc.vtt");
    }
    npcev_init();
}

TEST_F(MotionTest, script_moves_end_when_every_path_is_done_and_former_members_rejoin) {
    static int done = 0, enabled = 0;
    done = enabled = 0;
    fmotion_hooks().script_moves_done = [] { ++done; };
    fmotion_hooks().enable_input = [] { ++enabled; };
    player_at(100, 100, kStandClip);
    place(1, 0, 1000, 1000, 3);
    fchar_table[1].former_party_member = 1;
    fchar_table[1].path_index = 1;
    fchar_script_moves_running = 1;
    fchar_script_moves_check_done();
    EXPECT_EQ(done, 0);  // a path still runs
    fchar_table[1].path_index = 0;
    fchar_script_moves_check_done();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fchar_script_moves_running, 0);
    EXPECT_EQ(enabled, 1);
    fchar_script_moves_end();
    EXPECT_EQ(fchar_table[1].party_member, 1);
    EXPECT_EQ(fchar_table[1].former_party_member, 0);
    EXPECT_EQ(chartype_table[0].run_kind, kCharKindPlayer);
}

TEST_F(MotionTest, a_scripted_player_walk_onto_a_move_point_ends_every_script_move_and_jumps) {
    static int jumps = 0;
    jumps = 0;
    move_hooks().check_move_points = [](int x, int, int, int) { return x >= 1010 ? 1 : 0; };
    move_hooks().jump = [] { ++jumps; };
    player_at(1000, 1000, 3);
    place(1, 1, 500, 500, 3);
    for (int i : {0, 1}) {
        fchar_table[i].path_count = 2;
        fchar_table[i].path[1] = {fchar_table[i].x + 100, fchar_table[i].y};
        fchar_table[i].path_index = 1;
    }
    fchar_script_moves_running = 1;
    for (int f = 1; f <= 10 && !jumps; ++f) fchar_update_all(0, kClipNoKey, f * 101, 0, 0);
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(fchar_table[0].x, 1012);  // three steps of 4
    EXPECT_EQ(fchar_table[0].path_index, 0);
    EXPECT_EQ(fchar_table[1].path_index, 0);
    EXPECT_EQ(fchar_script_moves_running, 0);
}

TEST_F(MotionTest, the_player_view_rect_and_draw_position_are_taken_from_the_view_origin) {
    player_at(1000, 1000, 3);
    pf::Rect r;
    ASSERT_TRUE(fchar_player_view_rect(600, 700, r));
    EXPECT_EQ(r, (pf::Rect{390, 260, 410, 300}));
    std::int32_t aux = 0, x = 0, y = 0;
    ASSERT_TRUE(fchar_get_draw_pos(0, aux, x, y, 600, 700));
    EXPECT_EQ(aux, -1);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
    EXPECT_FALSE(fchar_get_draw_pos(5, aux, x, y, 0, 0));
}

}  // namespace
