// Sprite objects and instances: sharing by path, playing modes and their timing, trails,
// keys, and the pointer's single-instance drawing.
#include <gtest/gtest.h>

#include "media/spr.h"
#include "platform/ctl.h"
#include "tests/media/sprite_fixture.h"
#include "tests/testkit/ui.h"

namespace {

struct Played {
    std::uint32_t at;
    int slot;
};
std::vector<Played> played;
std::uint32_t clock_now = 0;

class SprTest : public sprtest::SpriteTest {
protected:
    void SetUp() override {
        sprtest::SpriteTest::SetUp();
        spr_init();
        played.clear();
        clock_now = 0;
        // Frame i's sound is slot i (its name is the slot number).
        sprite_sound_hooks.register_sound = [](const char* name) { return std::atoi(name); };
        sprite_sound_hooks.play_at = [](int slot, int, int) { played.push_back({clock_now, slot}); };
        sprite_sound_hooks.play = [](int slot, int) { played.push_back({clock_now, slot}); };
    }
    void TearDown() override {
        spr_free_all();
        sprtest::SpriteTest::TearDown();
    }
    // A sprite of n frames of 2 x 2 whose pixels are 1000 * (frame + 1), each with sound slot
    // = its index, the given repeat and speed.
    std::int32_t load_frames(int n, std::int32_t repeat, std::int32_t speed, std::int32_t anim_type = 0,
                             const std::string& name = "f.spr") {
        testkit::SprFileLayout layout;
        layout.speed = speed;
        layout.anim_type = anim_type;
        for (int i = 0; i < n; ++i) {
            testkit::SprFrameLayout f;
            f.base = testkit::sprite_layer(2, 2, 0);
            f.base.pixels.assign(4, static_cast<std::uint16_t>(1000 * (i + 1)));
            f.repeat = repeat;
            f.sound = std::to_string(i);
            layout.frames.push_back(f);
        }
        return spr_load(dd.get(), write(name, layout).c_str(), sprtest::make_surface);
    }
    // The frame whose picture lies at (x, y) of the screen, -1 for none.
    static int frame_at(pf::DdSurface* screen, int x, int y) {
        std::uint16_t p = pixel(screen, x, y);
        return p == 0 ? -1 : p / 1000 - 1;
    }
};

TEST_F(SprTest, same_path_is_shared_by_reference_count) {
    std::int32_t a = load_frames(2, 1, 10, 0, "s.spr");
    ASSERT_EQ(a, 0);
    EXPECT_EQ(spr_load(dd.get(), "s.spr", sprtest::make_surface), a);
    EXPECT_EQ(spr_object(a)->ref_count, 2);
    // Paths differing in case are two objects.
    EXPECT_EQ(load_frames(2, 1, 10, 0, "S.spr"), 1);
    EXPECT_EQ(spr_find_by_name("S.spr"), 1);

    spr_release(a);
    EXPECT_EQ(spr_obj_used(a), 1);
    SprSurface screen = target(8, 8);
    ASSERT_EQ(spr_start(a, 3, 3, 0, SPRITE_MODE_LOOP), 0);
    spr_animate(screen.get(), 0);
    EXPECT_EQ(frame_at(screen.get(), 3, 3), 0);
    spr_release(a);
    EXPECT_EQ(spr_obj_used(a), 0);
    EXPECT_EQ(spr_obj_file_row(a), -1);
    EXPECT_EQ(spr_file_valid(a), 0);
    EXPECT_EQ(spr_inst_active(a, 0), 0);
    EXPECT_EQ(spr_find_free_obj(), 0);
    spr_release(a);  // a row not in use: nothing
    spr_unload(1);
    EXPECT_EQ(spr_obj_used(1), 0);
    EXPECT_EQ(sprtest::live_surfaces(), 1);  // the screen
}

TEST_F(SprTest, failed_load_and_unused_rows_report_none) {
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(spr_load(dd.get(), "missing.spr", sprtest::make_surface), -1);
    EXPECT_EQ(spr_find_free_obj(), 0);
    EXPECT_EQ(spr_start(0, 0, 0, 0, SPRITE_MODE_ONCE), -1);  // never 0, a valid instance
    EXPECT_EQ(spr_obj_frame_count(0), -1);
    EXPECT_EQ(spr_obj_event_frame(0), -1);
    EXPECT_EQ(spr_inst_frame(0, 0), -1);
    EXPECT_EQ(spr_start(SPRITE_OBJECT_ROWS, 0, 0, 0, 2), -1);
    EXPECT_EQ(spr_obj_any_active(-1), 0);
    pf::Rect r;
    EXPECT_EQ(spr_inst_rect(0, 0, &r), 0);

    std::int32_t row = load_frames(1, 1, 10);
    for (int i = 0; i < SPRITE_INSTANCES; ++i) ASSERT_EQ(spr_start(row, 0, 0, 0, SPRITE_MODE_LOOP), i);
    EXPECT_EQ(spr_start(row, 0, 0, 0, SPRITE_MODE_LOOP), -1);
    spr_stop(row, 17);
    EXPECT_EQ(spr_find_free_inst(row), 17);
    spr_stop_everything();
    EXPECT_EQ(spr_obj_any_active(row), 0);
}

// The animation passes rows with no active instance; the count it keeps must follow every
// start and end, or a playing instance would stop being drawn.
TEST_F(SprTest, playing_instances_stay_drawn_through_starts_and_stops) {
    std::int32_t row = load_frames(2, 1, 10);
    SprSurface screen = target(8, 8);
    ASSERT_EQ(spr_start(row, 0, 0, 0, SPRITE_MODE_ONCE), 0);
    ASSERT_EQ(spr_start(row, 4, 4, 0, SPRITE_MODE_LOOP), 1);
    spr_stop(row, 0);
    spr_stop(row, 0);  // a second stop of the same instance changes nothing
    EXPECT_EQ(spr_obj_any_active(row), 1);
    spr_animate(screen.get(), 1);
    EXPECT_EQ(frame_at(screen.get(), 4, 4), 0);
    // A once instance that runs out ends by itself; the loop goes on being drawn.
    ASSERT_EQ(spr_start(row, 0, 0, 1, SPRITE_MODE_ONCE), 0);
    for (std::uint32_t t = 2; t < 400; ++t) spr_animate(screen.get(), t);
    EXPECT_EQ(spr_inst_active(row, 0), 0);
    fill(screen.get(), 0);
    spr_animate(screen.get(), 400);
    EXPECT_NE(frame_at(screen.get(), 4, 4), -1);
    spr_stop_all_of(row);
    EXPECT_EQ(spr_obj_any_active(row), 0);
    ASSERT_EQ(spr_start(row, 4, 4, 500, SPRITE_MODE_LOOP), 0);
    fill(screen.get(), 0);
    spr_animate(screen.get(), 501);
    EXPECT_EQ(frame_at(screen.get(), 4, 4), 0);
}

// The walk stops past the highest row that has had a playing instance: a start in a later
// row, or in an earlier one, is drawn all the same.
TEST_F(SprTest, instances_started_in_any_row_are_drawn) {
    const std::int32_t first = load_frames(1, 1, 10, 0, "a.spr");
    load_frames(1, 1, 10, 0, "b.spr");
    const std::int32_t third = load_frames(2, 1, 10, 0, "c.spr");
    ASSERT_EQ(third, first + 2);
    SprSurface screen = target(8, 8);
    ASSERT_EQ(spr_start(third, 4, 4, 0, SPRITE_MODE_LOOP), 0);
    spr_animate(screen.get(), 1);
    EXPECT_EQ(frame_at(screen.get(), 4, 4), 0);
    ASSERT_EQ(spr_start(first, 0, 0, 0, SPRITE_MODE_LOOP), 0);
    fill(screen.get(), 0);
    spr_animate(screen.get(), 2);
    EXPECT_EQ(frame_at(screen.get(), 0, 0), 0);
    EXPECT_EQ(frame_at(screen.get(), 4, 4), 0);
}

TEST_F(SprTest, once_mode_steps_after_each_frame_time) {
    std::int32_t row = load_frames(3, 2, 10);  // 100 ms a frame
    SprSurface screen = target(4, 4);
    ASSERT_EQ(spr_start(row, 0, 0, 0, SPRITE_MODE_ONCE), 0);
    std::vector<int> drawn;
    for (clock_now = 1; clock_now <= 700 && spr_inst_active(row, 0); ++clock_now) {
        fill(screen.get(), 0);
        spr_animate(screen.get(), clock_now);
        drawn.push_back(frame_at(screen.get(), 0, 0));
    }
    // Stops after the call at 606 ms; frame 1 from 203 ms, frame 2 from 405 ms.
    ASSERT_EQ(drawn.size(), 606u);
    EXPECT_EQ(drawn[202 - 1], 0);
    EXPECT_EQ(drawn[203 - 1], 1);
    EXPECT_EQ(drawn[404 - 1], 1);
    EXPECT_EQ(drawn[405 - 1], 2);
    EXPECT_EQ(drawn[606 - 1], 2);
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].at, 1u);
    EXPECT_EQ(played[1].at, 203u);
    EXPECT_EQ(played[1].slot, 1);
    EXPECT_EQ(played[2].at, 405u);
}

TEST_F(SprTest, modes_run_their_frames_in_order) {
    struct Case {
        const char* name;
        int frames;
        std::int32_t anim_type, mode;
        std::vector<int> order;  // frame drawn at each call, -1 once stopped
        std::vector<int> sounds;
    } cases[] = {
        {"stored_ping_pong", 4, 1, SPRITE_MODE_STORED, {0, 1, 2, 3, 2, 1, 0, 1, 2}, {0, 1, 2, 3, 2, 1, 0, 1, 2}},
        {"once_ignores_ping_pong", 4, 1, SPRITE_MODE_ONCE, {0, 1, 2, 3, -1, -1}, {0, 1, 2, 3}},
        {"stored_normal_stops", 3, 0, SPRITE_MODE_STORED, {0, 1, 2, -1}, {0, 1, 2}},
        {"loop_plays_frame_0_sound_again", 3, 0, SPRITE_MODE_LOOP, {0, 1, 2, 0, 1}, {0, 1, 2, 0, 1}},
        {"hold_keeps_last_and_its_sound_once", 3, 0, SPRITE_MODE_HOLD, {0, 1, 2, 2, 2, 2}, {0, 1, 2}},
        {"one_frame_ping_pong_stays", 1, 1, SPRITE_MODE_STORED, {0, 0, 0, 0}, {0}},
        {"unknown_mode_is_left_alone", 3, 0, 3, {0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spr_free_all();
        spr_init();
        played.clear();
        std::int32_t row = load_frames(c.frames, 1, 0, c.anim_type);  // speed 0: a step every ms
        ASSERT_EQ(row, 0);
        ASSERT_EQ(spr_start(row, 0, 0, 0, c.mode), 0);
        std::vector<int> order;
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            clock_now = static_cast<std::uint32_t>(i + 1);
            order.push_back(spr_inst_frame(row, 0));
            spr_animate(nullptr, clock_now);
        }
        if (c.mode == 3) order.assign(order.size(), spr_inst_frame(row, 0));
        EXPECT_EQ(order, c.order);
        std::vector<int> sounds;
        for (const Played& p : played) sounds.push_back(p.slot);
        EXPECT_EQ(sounds, c.sounds);
    }
}

TEST_F(SprTest, trail_draws_the_next_four_frames) {
    // Frame i stands 3 pixels further right than frame i - 1.
    testkit::SprFileLayout layout;
    layout.speed = 0;
    for (int i = 0; i < 5; ++i) {
        testkit::SprFrameLayout f;
        f.base = testkit::sprite_layer(2, 2, 0);
        f.base.pixels.assign(4, static_cast<std::uint16_t>(1000 * (i + 1)));
        f.base.offset_x = -3 * i;
        layout.frames.push_back(f);
    }
    std::int32_t row = spr_load(dd.get(), write("t.spr", layout).c_str(), sprtest::make_surface);
    ASSERT_EQ(row, 0);
    struct Case {
        std::int32_t mode;
        int steps;                 // animation calls before the one looked at
        std::vector<int> visible;  // frame seen at x = 3 * i for i = 0..4
    } cases[] = {
        {SPRITE_MODE_LOOP, 3, {0, 1, 2, 3, 4}},  // current 3 with 4, 0, 1, 2 behind it
        {SPRITE_MODE_ONCE, 3, {-1, -1, -1, 3, 4}},
        {SPRITE_MODE_HOLD, 0, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        spr_stop_all_of(row);
        ASSERT_EQ(spr_start(row, 0, 0, 0, c.mode | SPRITE_FLAG_TRAIL), 0);
        SprSurface screen = target(16, 2);
        for (int s = 0; s < c.steps; ++s) spr_animate(nullptr, static_cast<std::uint32_t>(s + 1));
        spr_animate(screen.get(), 100);
        std::vector<int> visible;
        for (int i = 0; i < 5; ++i) visible.push_back(frame_at(screen.get(), 3 * i, 0));
        EXPECT_EQ(visible, c.visible);
    }
    // Without the exact trail flag only the current frame is drawn.
    spr_stop_all_of(row);
    ASSERT_EQ(spr_start(row, 0, 0, 0, SPRITE_MODE_LOOP | (SPRITE_FLAG_TRAIL << 1)), 0);
    SprSurface screen = target(16, 2);
    spr_animate(screen.get(), 1);
    EXPECT_EQ(frame_at(screen.get(), 3, 0), -1);
}

// What the field drawing asks before click marks (instances of one key) are drawn.
TEST_F(SprTest, a_key_plays_while_an_instance_started_with_it_is_active) {
    std::int32_t row = load_frames(2, 1, 10);
    EXPECT_EQ(spr_any_playing_with_key(42), 0);
    ASSERT_EQ(spr_start(row, 2, 2, 0, SPRITE_MODE_LOOP), 0);
    EXPECT_EQ(spr_any_playing_with_key(42), 0);
    const std::int32_t keyed = spr_start_keyed(row, 9, 9, 0, SPRITE_MODE_ONCE, 42);
    ASSERT_GE(keyed, 0);
    EXPECT_EQ(spr_any_playing_with_key(42), 1);
    EXPECT_EQ(spr_any_playing_with_key(43), 0);
    spr_stop(row, keyed);
    EXPECT_EQ(spr_any_playing_with_key(42), 0);
}

TEST_F(SprTest, keys_positions_and_rectangles) {
    std::int32_t row = load_frames(2, 1, 10);
    SprSurface screen = target(16, 16);
    std::int32_t plain = spr_start(row, 2, 2, 0, SPRITE_MODE_LOOP);
    std::int32_t keyed = spr_start_keyed(row, 9, 9, 0, SPRITE_MODE_LOOP, 42);
    spr_animate(screen.get(), 1);
    EXPECT_EQ(frame_at(screen.get(), 2, 2), 0);
    EXPECT_EQ(frame_at(screen.get(), 9, 9), -1);
    spr_animate_key(screen.get(), 1, 42);
    EXPECT_EQ(frame_at(screen.get(), 9, 9), 0);

    spr_move(row, plain, 5, 6);
    spr_move(row, 500, 1, 1);  // out of range: nothing
    spr_shift_all(row, 1, 2);
    std::int32_t x = 0, y = 0;
    spr_get_pos(row, plain, &x, &y);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 4);
    spr_get_pos(row, keyed, &x, &y);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 7);
    spr_get_pos(row, 199, &x, &y);  // idle instances shift too
    EXPECT_EQ(x, -1);
    pf::Rect r;
    ASSERT_EQ(spr_inst_rect(row, plain, &r), 1);
    EXPECT_EQ(r, (pf::Rect{4, 4, 6, 6}));
    std::int32_t w = 0, h = 0;
    EXPECT_EQ(spr_obj_frame_size(row, 1, &w, &h), 1);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(spr_obj_frame_size(row, 2, &w, &h), 0);
}

TEST_F(SprTest, animate_one_saves_what_lies_under_the_pointer) {
    std::int32_t row = load_frames(2, 1, 0);
    SprSurface screen = target(8, 8, 0x1111);
    SprSurface save = target(8, 8);
    std::int32_t inst = spr_start(row, 3, 4, 0, SPRITE_MODE_LOOP);
    pf::Rect r;
    ASSERT_EQ(spr_animate_one(screen.get(), 1, row, inst, save.get(), &r), 1);
    EXPECT_EQ(r, (pf::Rect{3, 4, 5, 6}));
    EXPECT_EQ(pixel(save.get(), 0, 0), 0x1111);
    EXPECT_EQ(pixel(save.get(), 2, 0), 0);  // only the frame's rectangle
    EXPECT_EQ(frame_at(screen.get(), 3, 4), 0);
    EXPECT_EQ(spr_inst_frame(row, inst), 1);

    spr_stop(row, inst);
    EXPECT_EQ(spr_animate_one(screen.get(), 2, row, inst, save.get(), &r), 0);
    std::int32_t held = spr_start(row, 0, 0, 0, SPRITE_MODE_HOLD);
    fill(screen.get(), 0);
    ASSERT_EQ(spr_animate_one(screen.get(), 3, row, held, save.get(), &r), 1);
    EXPECT_EQ(frame_at(screen.get(), 0, 0), -1);  // mode 8 is neither drawn nor advanced
    EXPECT_EQ(spr_inst_frame(row, held), 0);
}

TEST_F(SprTest, mirror_reaches_every_holder_and_release_frees_once) {
    std::int32_t a = load_frames(1, 1, 10, 0, "m.spr");
    ASSERT_EQ(spr_load(dd.get(), "m.spr", sprtest::make_surface), a);
    spr_mirror(dd.get(), a, sprtest::make_surface);
    EXPECT_EQ(spr_file_mirrored(spr_obj_file_row(a)), 1);
    spr_release(a);
    EXPECT_EQ(sprtest::live_surfaces(), 1);
    spr_release(a);
    EXPECT_EQ(sprtest::live_surfaces(), 0);
}

}  // namespace
