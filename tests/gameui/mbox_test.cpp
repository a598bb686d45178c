// The message and choice boxes: the line buffers' limits, the box geometry, the modal
// questions of the hospital, the inn and the store under keys and the mouse, and the
// battle's target box with its press rules and hover pulse.
#include "gameui/mbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "media/dd.h"
#include "media/fx16.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "platform/dinput.h"
#include "tests/gameui/gameui_fixture.h"
#include "tests/runtime/talk_fixture.h"
#include "tests/testkit/ui.h"

namespace {

using uitest::at;

class MboxTest : public talktest::TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        mbox_reset();
        mbox_battle_hooks() = MboxBattleHooks{};
        gmes_clear();
        gmes_clear1();
    }
    void TearDown() override {
        mbox_hooks() = MboxHooks{};
        mbox_battle_hooks() = MboxBattleHooks{};
        TalkFixture::TearDown();
    }
};

TEST_F(MboxTest, lines_over_80_bytes_are_refused_and_past_59_never_show) {
    testkit::answer_message(pf::IDOK);
    gmes_set(std::string(81, 'a').c_str());
    ASSERT_EQ(testkit::boxes().size(), 1u);
    EXPECT_EQ(testkit::boxes()[0].text, "gmes_set is over");
    EXPECT_EQ(gmes_buffer.count, 0);
    gmes_set(std::string(80, 'b').c_str());
    EXPECT_EQ(gmes_buffer.count, 1);
    EXPECT_EQ(gmes_buffer.widest, 80);
    testkit::answer_message(pf::IDOK);
    gmes_set1(std::string(81, 'a').c_str());
    EXPECT_EQ(testkit::boxes().back().text, "gmes_set1 is over");
    for (int i = 1; i < 70; ++i) gmes_set(("줄" + std::to_string(i)).c_str());
    EXPECT_EQ(gmes_buffer.count, 59);
    EXPECT_STREQ(gmes_get_line(58), "줄58");
    EXPECT_STREQ(gmes_get_line(59), "줄69");  // overwritten again and again, never shown
}

TEST_F(MboxTest, title_only_box_and_the_keep_inside_rule) {
    gmes_set("제목");
    pf::SurfaceRef s = uitest::solid(dd.get(), 640, 480, 0x4208);
    EXPECT_TRUE(mbox_draw_menu(s.get(), 100, 100, kMboxChoiceColour).empty());
    EXPECT_NE(uitest::pixel(s.get(), 85, 100), 0x4208);  // inside the title box
    EXPECT_EQ(uitest::pixel(s.get(), 85, 140), 0x4208);  // no list under it
    gmes_set("하나");
    const pf::Rect list = mbox_draw_menu(s.get(), 5, 100, kMboxChoiceColour);
    EXPECT_EQ(list.left, 10);                 // the title box moved right so its left edge is 10
    EXPECT_EQ(gmes_buffer.hit[1].left, 30);   // and the text with it
    EXPECT_EQ(gmes_buffer.hit[1].right, 30 + 8 * 4);
    pf::Rect r{600, 470, 700, 490};
    std::int32_t x = 620, y = 475;
    mbox_keep_inside(r, x, y);
    EXPECT_EQ(r.left, 530);
    EXPECT_EQ(r.right, 630);
    EXPECT_EQ(r.top, 450);
    EXPECT_EQ(r.bottom, 480);
    EXPECT_EQ(x, 550);
    EXPECT_EQ(y, 455);
}

// The modal questions with keys or the mouse fed through the devices frame by frame.
struct Feed {
    enum Kind { key, move, dbl } kind;
    int value;     // scan code, or the line whose rectangle the pointer goes to
};
std::vector<Feed> feeds;

void feed_frame(const char*, int frame) {
    if (frame < 1 || frame > static_cast<int>(feeds.size())) return;
    const Feed f = feeds[static_cast<std::size_t>(frame - 1)];
    const pf::Rect r = f.kind == Feed::key ? pf::Rect{} : gmes_buffer.hit[static_cast<std::size_t>(f.value)];
    switch (f.kind) {
        case Feed::key:
            pf::input_key(static_cast<std::uint8_t>(f.value), true);
            pf::input_key(static_cast<std::uint8_t>(f.value), false);
            break;
        case Feed::move:
            mouse_set_pos({r.left + 2, r.top + 2});
            mouse_poll(nullptr);
            break;
        case Feed::dbl:
            mouse_set_pos({r.left + 2, r.top + 2});
            for (int i = 0; i < 2; ++i) {
                pf::input_mouse_button(0, true);
                mouse_poll(nullptr);
                pf::input_mouse_button(0, false);
                mouse_poll(nullptr);
            }
            break;
    }
}

TEST_F(MboxTest, questions_answer_to_keys_a_double_click_and_esc) {
    ASSERT_EQ(kbd_init(0), 1);
    ASSERT_EQ(mouse_init(0), 1);
    mouse_handle_stop();
    mbox_hooks().question_frame = feed_frame;
    using K = Feed::Kind;
    struct Case {
        const char* what;
        int (*box)(pf::DdDisplay*, pf::DdSurface*);
        std::vector<Feed> feeds;
        int answer;
    };
    const Case cases[] = {
        {"hospital enter", mbox_hospital, {{K::key, pf::SC_RETURN}}, 1},
        {"hospital down enter", mbox_hospital, {{K::key, pf::SC_DOWN}, {K::key, pf::SC_RETURN}}, 0},
        {"hospital esc", mbox_hospital, {{K::key, pf::SC_ESCAPE}}, 0},
        {"esc line not picked", mbox_hospital, {{K::move, 3}, {K::key, pf::SC_RETURN}}, 1},
        {"inn double click", mbox_inn, {{K::dbl, 1}}, 1},
        {"inn pointer", mbox_inn, {{K::move, 2}, {K::key, pf::SC_RETURN}}, 0},
        {"store down down", mbox_store, {{K::key, pf::SC_DOWN}, {K::key, pf::SC_DOWN}, {K::key, pf::SC_DOWN}, {K::key, pf::SC_RETURN}}, 3},
        {"store sell", mbox_store, {{K::key, pf::SC_DOWN}, {K::key, pf::SC_RETURN}}, 2},
        {"store esc", mbox_store, {{K::key, pf::SC_ESCAPE}}, 3},
    };
    for (const Case& c : cases) {
        feeds = c.feeds;
        advance(1000);  // no double click across cases
        EXPECT_EQ(c.box(dd.get(), primary.get()), c.answer) << c.what;
    }
    mouse_shutdown();
    kbd_shutdown();
}

int enemy_pick = 0, closed = 0;

class PickTest : public MboxTest {
protected:
    void SetUp() override {
        MboxTest::SetUp();
        enemy_pick = 0;
        closed = 0;
        MboxBattleHooks& h = mbox_battle_hooks();
        h.enemy_pick_count = [] { return 3; };
        h.enemy_pick = [] { return enemy_pick; };
        h.set_enemy_pick = [](int p) { enemy_pick = p; };
        h.close_enemy_pick = [] { ++closed; };
        gmes_set("적캐릭터 선택");
        for (const char* n : {"슬라임", "박쥐", "늑대"}) gmes_set(n);
        surface = surf_create_cleared(dd.get(), 640, 480);
        mbox_pick_enemy(surface.get(), at(0, 0), 0);  // lays the box out
    }
    int pick(const pf::Rect& r, int code, int key = 0) { return mbox_pick_enemy(surface.get(), at(r.left + 1, r.top + 1, code), key); }
    const pf::Rect& line(int i) { return gmes_buffer.hit[static_cast<std::size_t>(i)]; }
    pf::SurfaceRef surface;
};

TEST_F(PickTest, target_box_confirms_only_a_release_over_the_pressed_button) {
    const int select = mbox_enemy_select_line();
    EXPECT_EQ(select, 4);
    EXPECT_STREQ(gmes_get_line(select + 1), "취소");
    EXPECT_EQ(pick(line(2), 1), -1);  // a press on a candidate picks it
    EXPECT_EQ(enemy_pick, 1);
    EXPECT_EQ(pick(line(select), 1), -1);
    EXPECT_EQ(pick(line(1), 2), -1);  // released elsewhere: no decision, the press is gone
    EXPECT_EQ(pick(line(select), 2), -1);
    EXPECT_EQ(pick(line(select), 1), -1);
    EXPECT_EQ(pick(line(select), 2), 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(pick(line(select + 1), 1), -1);
    EXPECT_EQ(pick(line(select + 1), 2), -2);
    EXPECT_EQ(pick(line(1), 0, pf::SC_ESCAPE), -2);
    EXPECT_EQ(pick(line(1), 0, pf::SC_RETURN), 1);
    EXPECT_EQ(closed, 4);
}

TEST_F(PickTest, hover_pulse_swings_between_160_and_254_in_20_ms_steps) {
    std::int32_t low = 999, high = 0;
    for (int i = 0; i < 400; ++i) {
        advance(21);
        pick(line(2), 0);
        low = std::min(low, mbox_hover_level());
        high = std::max(high, mbox_hover_level());
    }
    EXPECT_EQ(low, 160);
    EXPECT_EQ(high, 254);
    const std::int32_t level = mbox_hover_level();
    advance(20);
    pick(line(2), 0);
    EXPECT_EQ(mbox_hover_level(), level);  // 20 ms is not more than 20
}

TEST_F(MboxTest, full_buffer_keeps_its_buttons_inside_the_table) {
    for (int i = 0; i < 70; ++i) gmes_set(("이름" + std::to_string(i)).c_str());
    pf::SurfaceRef s = surf_create_cleared(dd.get(), 640, 480);
    mbox_draw_pick_enemy(s.get(), 10, -1, kMboxChoiceColour);
    EXPECT_EQ(mbox_enemy_select_line(), 59);
    EXPECT_STREQ(gmes_get_line(59), "선택");
    EXPECT_STREQ(gmes_get_line(60), "취소");
    EXPECT_STREQ(gmes_get_line(58), "이름58");
    EXPECT_GT(gmes_buffer.hit[60].right, gmes_buffer.hit[59].right);
}

}  // namespace

namespace {

// The plain message box: where it stands, what it shows and how it grows.
TEST_F(MboxTest, message_box_is_centred_kept_inside_and_framed_around_white_lines) {
    pf::SurfaceRef s = uitest::solid(dd.get(), 640, 480, 0x4208);
    EXPECT_TRUE(mbox_draw(s.get(), -1, -1).empty());  // nothing for an empty buffer
    EXPECT_EQ(uitest::pixel(s.get(), 320, 240), 0x4208);
    gmes_set("첫 줄입니다");   // 11 bytes
    gmes_set("둘째");
    const pf::Rect centred = mbox_draw(s.get(), -1, -1);
    const std::int32_t x = (640 - 8 * 11) >> 1, y = (480 - 40) >> 1;
    EXPECT_EQ(centred, (pf::Rect{x - 10, y - 10, x + 88 + 10, y + 40 + 10}));
    EXPECT_EQ(uitest::pixel(s.get(), centred.left, centred.top + 5), std_colours[kStdBlue] ? std_colours[kStdBlue] : dd_rgb16(0, 0, 255));
    const pf::Rect pushed = mbox_draw(s.get(), 600, 470);
    EXPECT_EQ(pushed.right, 630);
    EXPECT_EQ(pushed.bottom, 480);
    pf::Point p{100, 300};
    mbox_raise_by_height(&p);
    EXPECT_EQ(p, (pf::Point{100, 300 - (20 * 2 + 30)}));
}

TEST_F(MboxTest, menu_plain_draws_its_choices_in_red) {
    fx16_init();
    gmes_set("제목");
    gmes_set("하나");
    pf::SurfaceRef plain = surf_create_cleared(dd.get(), 640, 480);
    pf::SurfaceRef menu = surf_create_cleared(dd.get(), 640, 480);
    const pf::Rect a = mbox_draw_menu_plain(plain.get(), 100, 100);
    const pf::Rect b = mbox_draw_menu(menu.get(), 100, 100, kMboxChoiceColour);
    EXPECT_EQ(a, b);  // the same geometry, only its colours differ
    EXPECT_NE(uitest::pixel(plain.get(), a.left + 5, a.top + 3), uitest::pixel(menu.get(), a.left + 5, a.top + 3));
}

TEST_F(MboxTest, growth_draws_three_steps_towards_the_box_then_starts_again) {
    fx16_init();
    gmes_set("자라는 상자");
    const pf::Rect box = mbox_draw(surf_create_cleared(dd.get(), 640, 480).get(), 200, 200);
    mbox_grow_begin({0, 0}, {600, 400}, 1);
    // Step k draws the rectangle k/4 of the way from (0, 0) to the box's corners.
    for (int k : {1, 2, 3, 1}) {
        const std::int32_t right = box.right * k / 4, top = box.top * k / 4, bottom = box.bottom * k / 4;
        const std::int32_t row = top + (bottom - top) / 4;
        pf::SurfaceRef s = surf_create_cleared(dd.get(), 640, 480);
        EXPECT_EQ(mbox_grow_step(s.get(), 200, 200, 1), k == 3 ? 1 : 0) << k;
        EXPECT_NE(uitest::pixel(s.get(), right - 1, row), 0) << k;
        EXPECT_EQ(uitest::pixel(s.get(), right + 1, row), 0) << k;
        EXPECT_EQ(uitest::pixel(s.get(), right - 1, top - 1), 0) << k;
    }
}

pf::SurfaceRef wait_front;
std::uint16_t wait_seen = 0;

TEST_F(MboxTest, show_wait_copies_the_box_to_the_front_until_esc) {
    ASSERT_EQ(kbd_init(0), 1);
    wait_front = surf_create_cleared(dd.get(), 640, 480);
    pf::SurfaceRef s = uitest::solid(dd.get(), 640, 480, 0x1234);
    mbox_show_wait(wait_front.get(), s.get(), -1, -1);  // an empty buffer: at once, nothing shown
    EXPECT_EQ(uitest::pixel(wait_front.get(), 5, 5), 0);
    gmes_set("알림");
    pf::input_key(pf::SC_RETURN, true);  // a key queued before is dropped, not taken as Esc
    pf::input_key(pf::SC_RETURN, false);
    wait_seen = 0;
    // Esc once the box stands on the front surface (the key drop pumps waits too).
    pf::headless_queue_step([] {
        wait_seen = uitest::pixel(wait_front.get(), 5, 5);
        if (wait_seen != 0x1234) return false;
        pf::input_key(pf::SC_ESCAPE, true);
        pf::input_key(pf::SC_ESCAPE, false);
        return true;
    });
    mbox_show_wait(wait_front.get(), s.get(), -1, -1);
    EXPECT_EQ(wait_seen, 0x1234);
    EXPECT_EQ(gmes_buffer.widest, static_cast<std::int32_t>(std::strlen("복귀 : ESC")));
    kbd_shutdown();
    wait_front.reset();
}

TEST_F(MboxTest, show_copies_the_drawn_part_to_the_front) {
    gmes_set("보여줌");
    pf::SurfaceRef front = surf_create_cleared(dd.get(), 640, 480);
    pf::SurfaceRef s = uitest::solid(dd.get(), 640, 480, 0x2222);
    const pf::Rect part{0, 0, 320, 240};
    mbox_show(front.get(), s.get(), &part, -1, -1);
    EXPECT_EQ(uitest::pixel(front.get(), 10, 10), 0x2222);
    EXPECT_EQ(uitest::pixel(front.get(), 400, 300), 0);  // outside the source part
}

}  // namespace
