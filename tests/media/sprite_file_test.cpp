// The sprite file table: loading, drawing pixel for pixel with clipping, mirroring,
// sounds, refusals of damaged files, and the first-frame readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "media/fx16_blit.h"
#include "media/snd.h"
#include "media/util.h"
#include "tests/platform/snd_fixtures.h"
#include "platform/ctl.h"
#include "tests/media/sprite_fixture.h"
#include "tests/testkit/ui.h"

namespace {

using sprtest::SpriteTest;

// A frame of 4 x 3 (one transparent pixel) with an overlay of 2 x 2, both drawn plainly.
testkit::SprFileLayout layered_sprite() {
    testkit::SprFileLayout layout = testkit::simple_sprite(3, 4, 3, 2, 10);
    testkit::SprFrameLayout& f = layout.frames[0];
    f.base.offset_x = 1;
    f.base.offset_y = 2;
    f.base.pixels[5] = 0;  // (1, 1) shows what lies under it
    f.overlay_flag = 1;
    f.overlay = testkit::sprite_layer(2, 2, 700, 10, 20);
    f.overlay.offset_x = -3;
    f.overlay.offset_y = 0;
    layout.event_frame = 2;
    return layout;
}

TEST_F(SpriteTest, loads_and_draws_pixel_for_pixel) {
    std::int32_t frames = 0, speed = 0, event = 0;
    std::string path = write("a.spr", layered_sprite());
    std::int32_t row = sprite_fileload(dd.get(), path.c_str(), &frames, &speed, &event, sprtest::make_surface);
    ASSERT_EQ(row, 0);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(speed, 10);
    EXPECT_EQ(event, 2);
    EXPECT_EQ(spr_file_valid(row), 1);
    EXPECT_EQ(spr_file_frame_count(row), 3);
    EXPECT_EQ(spr_frame_repeat(row, 1), 2);
    EXPECT_EQ(spr_frame_repeat(row, 3), -1);
    std::int32_t w = 0, h = 0;
    EXPECT_EQ(spr_file_frame_size(row, 0, &w, &h), 1);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(sprtest::live_surfaces(), 4);  // three bases and one overlay

    const std::uint16_t bg = 0x4208;
    SprSurface screen = target(32, 32, bg);
    spr_draw_frame(screen.get(), row, 0, 10, 10);
    // Base: top-left at (10 - 1, 10 - 2); overlay drawn over it at (10 + 3, 10).
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint16_t want = bg;
            int bx = x - 9, by = y - 8, ox = x - 13, oy = y - 10;
            if (bx >= 0 && bx < 4 && by >= 0 && by < 3 && !(bx == 1 && by == 1))
                want = static_cast<std::uint16_t>(1 + by * 4 + bx);
            if (ox >= 0 && ox < 2 && oy >= 0 && oy < 2) want = static_cast<std::uint16_t>(700 + oy * 2 + ox);
            ASSERT_EQ(pixel(screen.get(), x, y), want) << x << "," << y;
        }

    pf::Rect r;
    spr_frame_box(10, 10, row, 0, &r);
    EXPECT_EQ(r, (pf::Rect{9, 8, 13, 11}));
    spr_frame_rect(10, 10, row, 0, &r);
    EXPECT_EQ(r, (pf::Rect{9, 8, 16, 13}));  // overlay one pixel larger at right and bottom
    spr_frame_rect(10, 10, row, 1, &r);
    EXPECT_EQ(r, (pf::Rect{10, 10, 14, 13}));

    // Drawing at the stored canvas places.
    fill(screen.get(), bg);
    spr_draw_frame_abs(screen.get(), row, 0);
    EXPECT_EQ(pixel(screen.get(), 0, 0), 1);
    EXPECT_EQ(pixel(screen.get(), 11, 21), 703);
    EXPECT_EQ(pixel(screen.get(), 1, 1), bg);

    // Frame 7 of a 3-frame sprite wraps to frame 1; checked drawing ignores it.
    fill(screen.get(), bg);
    spr_draw_frame_wrap(screen.get(), row, 7, 0, 0);
    EXPECT_EQ(pixel(screen.get(), 0, 0), 1001);
    fill(screen.get(), bg);
    spr_draw_frame_checked(screen.get(), row, 7, 0, 0);
    EXPECT_EQ(spr_draw_frame_valid(screen.get(), 5, 0, 0, 0), 0);
    EXPECT_EQ(pixels(screen.get()), std::vector<std::uint16_t>(32 * 32, bg));
}

TEST_F(SpriteTest, clips_layers_and_plain_blits_to_the_clip_area) {
    testkit::SprFileLayout layout = testkit::simple_sprite(1, 8, 8);
    layout.frames[0].overlay_flag = 1;
    layout.frames[0].overlay = testkit::sprite_layer(8, 8, 300);
    std::int32_t row = load(write("c.spr", layout));
    ASSERT_EQ(row, 0);
    spr_set_clip_size(20, 16);
    SprSurface source = target(8, 8);
    {
        SurfLock lock(source.get());
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) lock.view().row(y)[x] = static_cast<std::uint16_t>(1 + y * 8 + x);
    }
    struct Case {
        const char* name;
        int layer;  // 0 base, 1 overlay, 2 plain clipped blit
        int x, y;
        int probe_x, probe_y;  // a target pixel
        std::uint16_t want;    // its value (0: untouched)
    } cases[] = {
        {"left_at_minus_5_starts_at_sixth_column", 0, -5, 0, 0, 0, 1 + 5},
        {"top_at_minus_5_starts_at_sixth_row", 0, 0, -5, 0, 0, 1 + 5 * 8},
        {"base_reaching_clip_width_is_whole", 0, 12, 0, 19, 0, 8},
        {"overlay_loses_its_last_column_there", 1, 12, 0, 19, 0, 0},
        {"overlay_keeps_the_one_before", 1, 12, 0, 18, 0, 300 + 6},
        {"overlay_loses_its_last_row_at_clip_height", 1, 0, 8, 0, 15, 0},
        {"nothing_past_clip_height", 0, 0, 12, 0, 16, 0},
        {"plain_blit_at_minus_5_starts_at_sixth_column", 2, -5, 0, 0, 0, 1 + 5},
        {"plain_blit_cut_at_clip_width", 2, 15, 0, 19, 0, 5},
        {"plain_blit_nothing_past_clip_width", 2, 15, 0, 20, 0, 0},
        {"wholly_outside_draws_nothing", 0, 30, 30, 19, 15, 0},
        {"wholly_left_draws_nothing", 1, -20, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SprSurface screen = target(24, 24);
        if (c.layer == 2)
            spr_blit_clipped(screen.get(), c.x, c.y, source.get(), nullptr, 0);
        else
            spr_frame_blit(screen.get(), c.x, c.y, row, 0, c.layer);
        EXPECT_EQ(pixel(screen.get(), c.probe_x, c.probe_y), c.want);
    }
    pf::Rect r;
    spr_layer_rect(-3, 14, row, 0, 1, &r);
    EXPECT_EQ(r, (pf::Rect{0, 14, 6, 16}));
}

TEST_F(SpriteTest, effect_layers_go_through_the_effect_blits) {
    testkit::SprFileLayout layout = testkit::simple_sprite(1, 2, 1);
    layout.frames[0].base.pixels = {0xFFFF, 0};
    struct Case {
        std::uint8_t effect, level;
        std::int32_t opaque;
        Fx16Effect fx;  // what the same pixels get from the effect blit itself
        bool drawn;
    } cases[] = {
        {2, 3, 0, {Fx16Kind::dark, 0, 3}, true},
        {2, 30, 1, {Fx16Kind::dark, 1, 8}, true},
        {3, 1, 0, {Fx16Kind::bright, 0, 1}, true},
        {1, 25, 0, {Fx16Kind::alpha, 0, 19}, true},
        {7, 2, 0, {Fx16Kind::smoke, 0, 0, 0, 0, 2, 0x10, 0x20, 0x30}, true},
        {8, 0, 0, {}, false},
    };
    const std::uint16_t bg = 0x7BEF;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        layout.frames[0].base.effect = c.effect;
        layout.frames[0].base.level = c.level;
        layout.frames[0].base.opaque = c.opaque;
        layout.frames[0].base.smoke_colour = 0x302010;
        std::int32_t row = load(write("e.spr", layout));
        ASSERT_GE(row, 0);
        SprSurface screen = target(2, 1, bg);
        spr_draw_frame(screen.get(), row, 0, 0, 0);
        std::vector<std::uint16_t> want(2, bg);
        if (c.drawn) {
            std::vector<std::uint16_t> src = {0xFFFF, 0};
            fx16_buf_effect(Pixels16{want.data(), 4, 2, 1}, 0, 0, Pixels16{src.data(), 4, 2, 1}, nullptr, c.fx);
        }
        EXPECT_EQ(pixels(screen.get()), want);
        spr_file_free(row);
    }
}

TEST_F(SpriteTest, mirroring_twice_is_the_identity) {
    testkit::SprFileLayout layout = layered_sprite();
    layout.frames[1].base = testkit::sprite_layer(6, 3, 1001);
    layout.frames[1].base.offset_x = 2;
    std::int32_t row = load(write("m.spr", layout));
    ASSERT_EQ(row, 0);
    SprSurface before = target(40, 40);
    SprSurface once = target(40, 40);
    SprSurface twice = target(40, 40);
    for (int frame = 0; frame < 3; ++frame) spr_draw_frame(before.get(), row, frame, 20, 20);

    const int live = sprtest::live_surfaces();
    spr_file_mirror(dd.get(), row, sprtest::make_surface);
    EXPECT_EQ(spr_file_mirrored(row), 1);
    const SpriteFile* f = spr_file_row(row);
    EXPECT_EQ(f->frames[0].base.info.offset_x, 4 - 4 - 1);
    EXPECT_EQ(f->frames[0].overlay.info.offset_x, 2 - (-3) - 4);
    EXPECT_EQ(f->frames[1].base.info.offset_x, 6 - 4 - 2);
    // Frame 0's base now reflects about anchor x + W0 / 2: its first column is on the right.
    spr_draw_frame(once.get(), row, 0, 20, 20);
    EXPECT_EQ(pixel(once.get(), 21 + 3, 18), 1);
    EXPECT_EQ(pixel(once.get(), 21, 18), 4);
    EXPECT_EQ(sprtest::live_surfaces(), live);  // the old pictures were let go

    spr_file_mirror(dd.get(), row, sprtest::make_surface);
    EXPECT_EQ(spr_file_mirrored(row), 0);
    for (int frame = 0; frame < 3; ++frame) spr_draw_frame(twice.get(), row, frame, 20, 20);
    EXPECT_EQ(pixels(twice.get()), pixels(before.get()));
    EXPECT_EQ(f->frames[0].overlay.info.offset_x, -3);
}

TEST_F(SpriteTest, mirror_without_new_surfaces_mirrors_in_place) {
    std::int32_t row = load(write("m.spr", testkit::simple_sprite(1, 3, 1)));
    ASSERT_EQ(row, 0);
    sprtest::fail_at() = 1;
    spr_file_mirror(dd.get(), row, sprtest::make_surface);
    SprSurface screen = target(3, 1);
    spr_draw_frame(screen.get(), row, 0, 0, 0);
    EXPECT_EQ(pixels(screen.get()), (std::vector<std::uint16_t>{3, 2, 1}));
}

std::vector<std::string> register_names;
std::vector<int> freed, played_at;

TEST_F(SpriteTest, frame_sounds_register_play_and_free_through_the_hooks) {
    register_names.clear();
    freed.clear();
    played_at.clear();
    sprite_sound_hooks.register_sound = [](const char* name) {
        register_names.push_back(name);
        return 7;
    };
    sprite_sound_hooks.free_sound = [](int slot) { freed.push_back(slot); };
    sprite_sound_hooks.play_at = [](int slot, int x, int y) { played_at.insert(played_at.end(), {slot, x, y}); };
    testkit::SprFileLayout layout = testkit::simple_sprite(2, 1, 1, 3);
    layout.frames[1].sound = "boom.wav";
    std::string path = write("s.spr", layout);
    std::int32_t a = load(path), b = load(path);
    ASSERT_EQ(a, 0);
    ASSERT_EQ(b, 1);  // at this level the same path takes two rows
    EXPECT_EQ(register_names, (std::vector<std::string>{"boom.wav", "boom.wav"}));
    SprSurface screen = target(4, 4);
    spr_draw_frame_snd(screen.get(), a, 1, 2, 3, 2);  // hold below repeat: no sound
    spr_draw_frame_snd(screen.get(), a, 1, 2, 3, 3);
    spr_draw_frame_snd(screen.get(), a, 0, 2, 3, 3);  // frame 0 has none
    EXPECT_EQ(played_at, (std::vector<int>{7, 2, 3}));
    spr_file_free(a);
    EXPECT_EQ(freed, (std::vector<int>{7}));
    // Freeing the whole table forgets the slots without freeing them.
    spr_files_free_all();
    EXPECT_EQ(freed, (std::vector<int>{7}));
    EXPECT_EQ(spr_file_valid(b), 0);
    EXPECT_EQ(sprtest::live_surfaces(), 1);  // only the screen
}

TEST_F(SpriteTest, refuses_unopenable_wrong_magic_and_full_table_with_messages) {
    testkit::SprFileLayout layout = testkit::simple_sprite(1, 1, 1);
    std::string good = write("g.spr", layout);
    layout.magic = "SPR1.01";
    std::string bad = write("b.spr", layout);
    for (int i = 0; i < 3; ++i) testkit::answer_message(pf::IDOK);
    EXPECT_EQ(load("missing.spr"), -1);
    EXPECT_EQ(load(bad), -1);
    EXPECT_EQ(spr_file_find_free(), 0);
    ASSERT_EQ(testkit::boxes().size(), 2u);
    EXPECT_EQ(testkit::boxes()[0].caption, "sprite_fileload message");
    EXPECT_EQ(testkit::boxes()[0].text, "sprite_fileload() - 화일을 open할수 없읍니다.");
    EXPECT_EQ(testkit::boxes()[1].text, "스프라이트가 형식이 틀립니다.");
    for (int i = 0; i < SPRITE_FILE_ROWS; ++i) ASSERT_EQ(load(good), i);
    EXPECT_EQ(load(good), -1);
    EXPECT_EQ(testkit::boxes().back().text, "스프라이트를 더이상 등록 할수 없읍니다.");
    ASSERT_EQ(testkit::boxes().size(), 3u);
    EXPECT_EQ(testkit::boxes()[2].caption, "sprite_fileload message");
    EXPECT_EQ(testkit::boxes()[2].owner, pf::get_active_window());
    EXPECT_FALSE(testkit::boxes()[2].unanswered);
}

TEST_F(SpriteTest, refuses_truncated_file_and_failed_surface_without_leftovers) {
    const std::string whole = testkit::sprite_file_bytes(layered_sprite());
    for (std::size_t n = 0; n + 4 < whole.size(); ++n) {
        testkit::answer_message(pf::IDOK);
        std::int32_t row = load(write_bytes("t.spr", whole.substr(0, n)));
        ASSERT_EQ(row, -1) << n;
        ASSERT_EQ(sprtest::live_surfaces(), 0) << n;
    }
    EXPECT_EQ(spr_file_find_free(), 0);
    std::string path = write_bytes("w.spr", whole);
    for (int failing = 1; failing <= 4; ++failing) {
        sprtest::fail_at() = failing;
        EXPECT_EQ(load(path), -1) << failing;
        EXPECT_EQ(sprtest::live_surfaces(), 0);
        EXPECT_EQ(spr_file_valid(0), 0);
    }
    sprtest::fail_at() = 0;
    EXPECT_EQ(load(path), 0);
}

TEST_F(SpriteTest, first_frame_readers) {
    std::string path = write("f.spr", layered_sprite());
    std::int32_t w = 0, h = 0;
    EXPECT_EQ(spr_first_frame_size(&w, &h, path.c_str()), 1);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 3);
    SprSurface first = spr_load_first_frame(dd.get(), path.c_str(), sprtest::make_surface);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 4);
    EXPECT_EQ(pixel(first.get(), 3, 2), 12);
    SprSurface into = target(4, 3);
    EXPECT_EQ(spr_read_first_frame_into(into.get(), 4, 3, path.c_str()), 1);
    EXPECT_EQ(pixels(into.get()), pixels(first.get()));
    EXPECT_TRUE(testkit::boxes().empty());
    EXPECT_TRUE(pf::beep_log().empty());
    // Another size beeps and reads nothing; a missing file fails silently.
    SprSurface other = target(3, 3);
    EXPECT_EQ(spr_read_first_frame_into(other.get(), 3, 3, path.c_str()), 0);
    EXPECT_EQ(pf::beep_log().size(), 1u);
    EXPECT_EQ(spr_first_frame_size(&w, &h, "missing.spr"), 0);
    EXPECT_EQ(spr_read_first_frame_into(other.get(), 3, 3, nullptr), 0);
    EXPECT_EQ(pf::beep_log().size(), 1u);
    testkit::SprFileLayout wrong = layered_sprite();
    wrong.magic = "SPR1.0X";
    EXPECT_FALSE(spr_load_first_frame(dd.get(), write("x.spr", wrong).c_str(), sprtest::make_surface));
    EXPECT_EQ(pf::beep_log().size(), 2u);
    EXPECT_TRUE(testkit::boxes().empty());
    EXPECT_EQ(spr_file_find_free(), 0);  // the table was not touched
}

}  // namespace

namespace {

TEST_F(SpriteTest, pictures_follow_a_555_library_format) {
    testkit::SprFileLayout layout = testkit::simple_sprite(1, 2, 1);
    layout.frames[0].base.pixels = {0xFFFF, 0x0020};
    surf_format = 555;
    std::int32_t row = load(write("f.spr", layout));
    surf_format = 565;
    ASSERT_EQ(row, 0);
    EXPECT_EQ(pixels(spr_frame_surface(row, 0)), (std::vector<std::uint16_t>{surf_555_table[0xFFFF], surf_555_table[0x0020]}));
    EXPECT_NE(pixels(spr_frame_surface(row, 0))[1], 0);  // a non-zero colour stays non-zero
}

TEST_F(SpriteTest, stored_paths_with_backslashes_and_any_case_load) {
    std::filesystem::create_directories("Sprites");
    write("Sprites/Hero.spr", testkit::simple_sprite(2, 2, 2));
    EXPECT_EQ(load("sprites\\HERO.SPR"), 0);
    std::int32_t w = 0, h = 0;
    EXPECT_EQ(spr_first_frame_size(&w, &h, "SPRITES\\hero.spr"), 1);
}

}  // namespace

namespace {

TEST_F(SpriteTest, frame_sounds_register_with_the_library_sound_effects) {
    std::ofstream("hit.wav", std::ios::binary)
        << sndfix::wav_file(22050, 1, 16, sndfix::samples16(sndfix::sine(440, 22050, 2205, 3000)));
    testkit::SprFileLayout layout = testkit::simple_sprite(1, 1, 1);
    layout.frames[0].sound = "hit.wav";
    std::string path = write("s.spr", layout);
    // Without a sound device a frame has no sound.
    std::int32_t silent = load(path);
    ASSERT_GE(silent, 0);
    EXPECT_EQ(spr_file_row(silent)->frames[0].sound_slot, -1);
    spr_file_free(silent);

    ASSERT_EQ(snd_start(0, 320, 240, 300, 640), 1);
    std::int32_t a = load(path), b = load(path);
    const SoundSlot slot = spr_file_row(a)->frames[0].sound_slot;
    ASSERT_GE(slot, 0);
    EXPECT_EQ(spr_file_row(b)->frames[0].sound_slot, slot);
    // The slots are not counted: freeing one row frees the sound for both.
    spr_file_free(a);
    EXPECT_EQ(snd_slot_valid(slot), 0);
    snd_stop();
}

}  // namespace

namespace {

// Placements of every extreme a damaged file may hold: drawing, placing and mirroring them
// overflows nothing (the sanitizer build checks it), and boxes are held to the int32 range.
TEST_F(SpriteTest, extreme_offsets_and_rectangles_from_a_file_are_drawn_placed_and_mirrored_safely) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t offset_x, offset_y;
        pf::Rect rect;  // the stored absolute rectangle
    };
    const Case cases[] = {{kMin, kMin, {kMin, kMin, kMax, kMax}},
                          {kMax, kMax, {kMax - 1, kMax - 1, kMax, kMax}},
                          {kMin, kMax, {kMax, kMin, kMin, kMax}},
                          {-1, kMin + 1, {-1, -1, kMin, kMin}}};
    for (const Case& k : cases) {
        testkit::SprFileLayout layout = testkit::simple_sprite(1, 3, 2);
        for (testkit::SprLayerLayout* l : {&layout.frames[0].base, &layout.frames[0].overlay}) {
            l->offset_x = k.offset_x;
            l->offset_y = k.offset_y;
            l->left = k.rect.left;
            l->top = k.rect.top;
            l->right = k.rect.right;
            l->bottom = k.rect.bottom;
        }
        layout.frames[0].overlay = testkit::sprite_layer(2, 2, 50);
        layout.frames[0].overlay.offset_x = k.offset_x;
        layout.frames[0].overlay.offset_y = k.offset_y;
        layout.frames[0].overlay_flag = 1;
        const std::int32_t row = load(write("x.spr", layout));
        ASSERT_GE(row, 0);
        SprSurface t = target(8, 8, 0x1234);
        for (const std::int32_t at : {kMin, -5, 0, 5, kMax}) {
            spr_draw_frame(t.get(), row, 0, at, at);
            pf::Rect box{}, layer{}, whole{};
            ASSERT_EQ(spr_frame_box(at, at, row, 0, &box), 1);
            EXPECT_EQ(box.left, util_clamp32(std::int64_t{at} - k.offset_x));
            EXPECT_EQ(box.top, util_clamp32(std::int64_t{at} - k.offset_y));
            spr_layer_rect(at, at, row, 0, 1, &layer);
            spr_frame_rect(at, at, row, 0, &whole);
        }
        spr_draw_frame_abs(t.get(), row, 0);
        spr_file_mirror(dd.get(), row, sprtest::make_surface);
        spr_draw_frame(t.get(), row, 0, 0, 0);
        spr_file_free(row);
    }
}

}  // namespace
