// The bottom control panel: the viewport it sets, the press-and-release rule of its
// buttons, the gauges' widths, and the message log made even without the panel sprite.
#include "gameui/panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "gameui/msglog.h"
#include "media/dd.h"
#include "media/snd.h"
#include "media/spr.h"
#include "platform/file.h"
#include "runtime/chartype.h"
#include "runtime/depth.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/maineff.h"
#include "runtime/party_gold.h"
#include "runtime/game.h"
#include "tests/gameui/gameui_fixture.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/ui.h"

namespace {

constexpr const char* kPanelPath = "sprite\\mmenu.spr";

// A layer of w x h placed at (x, y) of the panel (the panel's top-left is (0, 0)).
constexpr auto panel_part = testkit::sprite_part;

// Where number frame f (16..25) sits on the panel: two rows of five, 56 pixels apart.
int number_x(int f) { return 10 + ((f - 16) % 5) * 56; }
int number_y(int f) { return 50 + ((f - 16) / 5) * 22; }

// A panel of the given height: background, strip, buttons 2..8 of 40 x 20 side by side
// from x 300, lit images, number and name positions, gauges of 100 x 8 at x 150.
std::string panel_bytes(int height, int frames = 31) {
    testkit::SprFileLayout l;
    l.frames.push_back(panel_part(640, height, 0, 0, 1));
    l.frames.push_back(panel_part(640, 8, 0, 0, 2));
    for (int b = 2; b <= 8; ++b) l.frames.push_back(panel_part(40, 20, 300 + (b - 2) * 40, 10, 100));
    for (int f = 9; f <= 15; ++f) l.frames.push_back(panel_part(40, 20, 300 + (f - 9) * 40, 10, 200));
    for (int f = 16; f <= 25; ++f) l.frames.push_back(panel_part(4, 4, number_x(f), number_y(f), 300));
    l.frames.push_back(panel_part(4, 4, 10, 4, 300));   // 26 name
    l.frames.push_back(panel_part(4, 4, 600, 4, 300));  // 27 face
    for (int f = 28; f <= 30; ++f) l.frames.push_back(panel_part(100, 8, 150, 10 + (f - 28) * 10, 400));
    l.frames.resize(static_cast<std::size_t>(frames));
    return testkit::sprite_file_bytes(l);
}

GameMouseRecord mouse(int x, int y, int code, int left) { return GameMouseRecord{x, y, code, left, 0}; }

int status_opened = 0;

// A party member with a personal name, placed on the field (instance number).
int add_member(const std::string& person) {
    const int type = chartype_find_free();
    CharType& t = chartype_table[static_cast<std::size_t>(type)];
    t.used = 1;
    t.name_key = "party\\" + person + ".chp";
    t.person_name = person;
    t.kind = t.run_kind = kCharKindPlayer;
    const int i = fchar_find_free();
    Fchar& c = fchar_table[static_cast<std::size_t>(i)];
    c.used = 1;
    c.shown = 1;
    c.type = type;
    c.name = t.name_key.c_str();
    return i;
}

class PanelTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        spr_init();
        pf::file_create_folder("sprite");
        status_opened = 0;
        panel_hooks() = PanelHooks{};
        panel_hooks().open_status = [](pf::DdDisplay*, pf::DdSurface*) -> std::int32_t {
            ++status_opened;
            return 0;
        };
        game_options().panel_shown = 1;
        chartype_table_init();
        fchar_table_init();
        game_hooks().panel_rebuild_party = panel_rebuild_party;
        back = surf_create_cleared(dd.get(), 640, 480);
    }
    void TearDown() override {
        panel_unload();
        msglog_free();
        spr_free_all();
        panel_hooks() = PanelHooks{};
        game_options().panel_shown = 1;
        game_set_viewport(GameViewport{});
        game_hooks_reset();
        fchar_table_init();
        chartype_table_init();
        UiTest::TearDown();
    }
    void load(int height = 96) {
        ASSERT_TRUE(pf::file_write_replace(kPanelPath, panel_bytes(height)));
        ASSERT_EQ(panel_load(dd.get(), kPanelPath, dd_create_offscreen_cb), 1);
    }
    std::int32_t frame(int x, int y, int code, int left) { return panel_frame(back.get(), mouse(x, y, code, left), 0); }
    // Presses and releases button b (2..8) of the test panel.
    std::int32_t click(int b) {
        const int x = 300 + (b - 2) * 40 + 5, y = 384 + 15;
        frame(x, y, 1, 1);
        return frame(x, y, 2, 0);
    }
    pf::SurfaceRef back;
};

TEST_F(PanelTest, viewport_is_the_screen_less_the_panel_when_shown) {
    load(96);
    EXPECT_EQ(game_viewport().width, 640);
    EXPECT_EQ(game_viewport().height, 384);
    EXPECT_EQ(depth_viewport_height(), 384);  // the field drawing follows
    EXPECT_EQ(panel_get_top(), 384 - 8);
    EXPECT_EQ(msglog_bottom_line(), 384 - 8 - 20 - 16);  // the log follows the strip's top
    game_options().panel_shown = 0;
    panel_set_viewport();
    EXPECT_EQ(game_viewport().height, 480);
    EXPECT_EQ(depth_viewport_height(), 480);
}

TEST_F(PanelTest, the_log_sits_on_the_screens_bottom_while_the_loaded_panel_is_hidden) {
    constexpr std::int32_t kShownLine = 384 - 8 - 20 - 16, kHiddenLine = 480 - 20 - 16;
    // A play that starts with the panel hidden.
    game_options().panel_shown = 0;
    load(96);
    EXPECT_EQ(msglog_bottom_line(), kHiddenLine);
    // Showing and hiding it as F4 does.
    for (int shown : {1, 0, 1}) {
        game_options().panel_shown = shown;
        panel_set_viewport();
        msglog_place();
        EXPECT_EQ(msglog_bottom_line(), shown ? kShownLine : kHiddenLine) << shown;
    }
}

TEST_F(PanelTest, hiding_the_panel_at_the_fields_bottom_moves_the_view_up_to_the_bottom) {
    load(96);
    game_init_camera(1616, 960, 800, 950);  // the view ends at the field's bottom above the panel
    ASSERT_EQ(game_camera().view_y, 960 - 384);
    game_options().panel_shown = 0;  // as F4 does
    panel_set_viewport();
    EXPECT_EQ(game_camera().view_y, 960 - 480);
    game_options().panel_shown = 1;  // no player: showing it again moves nothing
    panel_set_viewport();
    EXPECT_EQ(game_camera().view_y, 960 - 480);
}

TEST_F(PanelTest, button_acts_only_when_released_inside_the_one_pressed) {
    load(96);
    const int status_x = 300 + 2 * 40 + 5, status_y = 384 + 15, outside_x = 20;
    struct Case {
        int press_x, drag_x, release_x;
        int held_after_drag, opened;
    } cases[] = {
        {status_x, status_x, status_x, 4, 1},      // pressed and released inside: acts
        {status_x, status_x, outside_x, 4, 0},     // released outside: forgotten
        {outside_x, status_x, status_x, 4, 1},     // pressed outside, moved on while held
        {outside_x, outside_x, status_x, -1, 0},   // never held: a release alone does nothing
    };
    for (const Case& c : cases) {
        status_opened = 0;
        frame(c.press_x, status_y, 1, 1);
        frame(c.drag_x, status_y, 0, 1);
        EXPECT_EQ(panel_held_button(), c.held_after_drag) << c.press_x << " " << c.drag_x;
        frame(c.release_x, status_y, 2, 0);
        EXPECT_EQ(panel_held_button(), -1);
        EXPECT_EQ(status_opened, c.opened) << c.press_x << " " << c.release_x;
    }
    EXPECT_EQ(panel_lit_frame(), 11);  // the status button's lit image
    // The lit image survives a reload (the next test play).
    panel_unload();
    load(96);
    EXPECT_EQ(panel_lit_frame(), 11);
}

TEST_F(PanelTest, member_buttons_with_no_members_keep_the_list_empty) {
    load(96);
    ASSERT_EQ(panel_member_count(), 0);
    for (int b : {2, 3}) {
        const int x = 300 + (b - 2) * 40 + 5, y = 384 + 15;
        frame(x, y, 1, 1);
        EXPECT_EQ(frame(x, y, 2, 0), 0);
        EXPECT_EQ(panel_member_count(), 0);
        EXPECT_EQ(panel_member_index(panel_member_position()), -1);
    }
}

TEST_F(PanelTest, a_switch_of_player_from_outside_the_panel_moves_the_shown_member) {
    const int a = add_member("가"), b = add_member("나"), c = add_member("다");
    ASSERT_EQ(field_set_player(a), 1);
    load(96);
    ASSERT_EQ(panel_member_count(), 3);
    EXPECT_EQ(panel_member_position(), 0);
    game_switch_player(c);  // as a script's control command does
    EXPECT_EQ(panel_member_position(), 2);
    EXPECT_EQ(panel_member_index(2), c);
    game_switch_player(b);
    EXPECT_EQ(panel_member_position(), 1);
    game_switch_player(-1);  // refused: the list still shows the player
    EXPECT_EQ(field_get_player(), b);
    EXPECT_EQ(panel_member_position(), 1);
}

TEST_F(PanelTest, previous_on_the_first_member_and_next_on_the_last_keep_that_member) {
    const int a = add_member("가"), b = add_member("나");
    ASSERT_EQ(field_set_player(a), 1);
    load(96);
    struct Step {
        int button, position, player;
    } steps[] = {{2, 0, a}, {3, 1, b}, {3, 1, b}, {2, 0, a}};
    for (const Step& s : steps) {
        EXPECT_EQ(click(s.button), 0);
        EXPECT_EQ(panel_member_position(), s.position) << s.button;
        EXPECT_EQ(field_get_player(), s.player) << s.button;
    }
}

// The voices of a sound file sounding now; -1 when it is not loaded.
int voices_of(const char* file) {
    for (const SoundNameRow& row : snd_names)
        if (std::strcmp(row.name.data(), file) == 0) return snd_voices_playing(row.buffer_index);
    return -1;
}

TEST_F(PanelTest, a_press_sounds_the_down_effect_and_only_a_release_inside_the_up_effect) {
    ASSERT_TRUE(pf::file_write_replace("down.wav", uitest::silent_wav(5000)));
    ASSERT_TRUE(pf::file_write_replace("up.wav", uitest::silent_wav(5000)));
    MainEffectNames names;
    names[kEffMouseDown] = "down.wav";
    names[kEffMouseUp] = "up.wav";
    ASSERT_TRUE(maineff_write_file(names));
    ASSERT_EQ(snd_start(0, 320, 240, 300, 640), 1);
    maineff_reset();
    ASSERT_EQ(maineff_load(), 1);
    load(96);
    const int status_x = 300 + 2 * 40 + 5, y = 384 + 15;
    struct Case {
        int press_x, release_x, downs, ups;
    } cases[] = {{status_x, status_x, 1, 1}, {status_x, 20, 1, 0}, {20, 20, 0, 0}};
    for (const Case& c : cases) {
        const int downs = voices_of("down.wav"), ups = voices_of("up.wav");
        frame(c.press_x, y, 1, 1);
        frame(c.press_x, y, 0, 1);  // still held: the down effect sounds once a press
        EXPECT_EQ(voices_of("down.wav") - downs, c.downs) << c.press_x << " " << c.release_x;
        frame(c.release_x, y, 2, 0);
        EXPECT_EQ(voices_of("up.wav") - ups, c.ups) << c.press_x << " " << c.release_x;
    }
    maineff_free();
    snd_stop();
}

std::vector<std::uint16_t> pixels_of(pf::DdSurface* s) {
    std::vector<std::uint16_t> out;
    SurfLock lock(s);
    if (!lock.ok()) return out;
    for (int y = 0; y < 480; ++y) out.insert(out.end(), lock.view().row(y), lock.view().row(y) + 640);
    return out;
}

// The box around the pixels that differ (left, top, right, bottom); empty when none do.
pf::Rect changed_box(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b) {
    pf::Rect box{640, 480, 0, 0};
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (a[static_cast<std::size_t>(y * 640 + x)] != b[static_cast<std::size_t>(y * 640 + x)])
                box = pf::Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                               std::max(box.bottom, y + 1)};
    return box;
}

TEST_F(PanelTest, the_ten_numbers_sit_at_frames_16_to_25_with_the_party_gold_at_24) {
    const int hero = add_member("가");
    ASSERT_EQ(field_set_player(hero), 1);
    load(96);
    Fchar& c = fchar_table[static_cast<std::size_t>(hero)];
    party_gold_reset();
    struct Case {
        const char* what;
        int frame;  // -1: not shown
        void (*set)(Fchar&, std::int32_t);
    } cases[] = {
        {"level", 16, [](Fchar& f, std::int32_t v) { f.level_index = v - 1; }},
        {"HP", 17, [](Fchar& f, std::int32_t v) { f.ability[0] = v; }},
        {"MP", 18, [](Fchar& f, std::int32_t v) { f.ability[1] = v; }},
        {"Ki", 19, [](Fchar& f, std::int32_t v) { f.ability[2] = v; }},
        {"attack", 20, [](Fchar& f, std::int32_t v) { f.ability[3] = v; }},
        {"defence", 21, [](Fchar& f, std::int32_t v) { f.ability[4] = v; }},
        {"ability 5", 22, [](Fchar& f, std::int32_t v) { f.ability[5] = v; }},
        {"experience", 23, [](Fchar& f, std::int32_t v) { f.ability[6] = v; }},
        {"party gold", 24, [](Fchar&, std::int32_t v) { party_gold_reset(); party_gold_add(v); }},
        {"ability 8", 25, [](Fchar& f, std::int32_t v) { f.ability[8] = v; }},
        {"own gold", -1, [](Fchar& f, std::int32_t v) { f.ability[7] = v; }},
    };
    for (const Case& k : cases) {
        k.set(c, 1);
        frame(320, 100, 0, 0);
        const std::vector<std::uint16_t> before = pixels_of(back.get());
        k.set(c, 8888);
        frame(320, 100, 0, 0);
        const pf::Rect box = changed_box(before, pixels_of(back.get()));
        k.set(c, 1);
        if (k.frame < 0) {
            EXPECT_TRUE(box.right <= box.left) << k.what;
            continue;
        }
        const int x = number_x(k.frame), y = 384 + number_y(k.frame);
        ASSERT_LT(box.left, box.right) << k.what << ": nothing drawn";
        EXPECT_GE(box.left, x) << k.what;
        EXPECT_LE(box.right, x + 40) << k.what;  // four digits of 8 pixels, and a little
        EXPECT_GE(box.top, y) << k.what;
        EXPECT_LE(box.bottom, y + 20) << k.what;
    }
    party_gold_reset();
}

TEST_F(PanelTest, a_gauge_over_its_maximum_is_full_and_one_without_a_maximum_is_empty) {
    const int hero = add_member("가");
    ASSERT_EQ(field_set_player(hero), 1);
    load(96);
    Fchar& c = fchar_table[static_cast<std::size_t>(hero)];
    static const std::int32_t hundred = 100, zero = 0;
    c.max[0] = &hundred;  // HP 150 of 100
    c.ability[0] = 150;
    c.max[1] = &zero;  // MP 50 of 0
    c.ability[1] = 50;
    c.max[2] = &hundred;  // Ki 50 of 100
    c.ability[2] = 50;
    frame(320, 100, 0, 0);
    // Gauge k's picture is 100 x 8 at (150, 394 + 10 k); its pixel (col, row) is 400 + 100 row + col.
    auto drawn = [&](int k, int col) {
        return uitest::pixel(back.get(), 150 + col, 394 + 10 * k + 3) == 400 + 300 + col;
    };
    struct Case {
        int gauge, col;
        bool drawn;
    } cases[] = {{0, 0, true}, {0, 99, true}, {1, 0, false}, {1, 99, false}, {2, 49, true}, {2, 50, false}};
    for (const Case& k : cases) EXPECT_EQ(drawn(k.gauge, k.col), k.drawn) << k.gauge << " " << k.col;
}

TEST_F(PanelTest, gauges_stop_at_full_and_are_empty_without_a_maximum) {
    struct Case {
        int full, percent, width;
    } cases[] = {{100, 50, 50}, {100, 100, 100}, {100, 250, 100}, {100, 0, 0}, {100, -5, 0}, {0, 100, 0}};
    for (const Case& c : cases) EXPECT_EQ(panel_gauge_width(c.full, c.percent), c.width) << c.percent;
}

TEST_F(PanelTest, missing_or_short_sprite_still_makes_the_log_and_draws_safely) {
    msglog_free();
    testkit::answer_message(pf::IDOK);  // the loader reports the missing file
    EXPECT_EQ(panel_load(dd.get(), "sprite\\none.spr", dd_create_offscreen_cb), 0);
    EXPECT_TRUE(msglog_exists());
    EXPECT_EQ(game_viewport().height, 480);
    EXPECT_EQ(frame(300, 400, 1, 1), 0);
    EXPECT_EQ(panel_held_button(), -1);
    // A sprite of three frames: buttons past its end draw nothing and do not answer.
    ASSERT_TRUE(pf::file_write_replace(kPanelPath, panel_bytes(96, 3)));
    ASSERT_EQ(panel_load(dd.get(), kPanelPath, dd_create_offscreen_cb), 1);
    frame(300 + 2 * 40 + 5, 399, 1, 1);
    EXPECT_EQ(panel_held_button(), -1);
    frame(305, 399, 1, 1);
    EXPECT_EQ(panel_held_button(), 2);
}

}  // namespace
