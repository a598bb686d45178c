// The talk picture editor: where a cut lands, its size refusals, stepping over the slots,
// DEL, the .TIM it writes and reads, NEW's question, and the window with dialog 199.
#include "storyedit/timed.h"

#include <gtest/gtest.h>

#include <cstring>

#include "assetedit/chared.h"
#include "media/surf.h"
#include "platform/clock.h"
#include "platform/ctl.h"
#include "platform/inject.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "shell/app_dispatch.h"
#include "storyedit/tboxed.h"
#include "storyedit/story_install.h"
#include "tests/storyedit/story_fixture.h"

namespace {

class TimedTest : public storytest::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        dd = surf_create_dd(pf::kNoWindow);
        timed_clear();
        timed.saved = 1;
        timed.speed = 0;
        timed.path.clear();
    }
    void TearDown() override {
        timed_clear();
        timed.dd.reset();
        StoryTest::TearDown();
    }
    int add(int w, int h, std::uint16_t colour = 0x1234) {
        pf::SurfaceRef s = surf_create_cleared(dd.get(), w, h);
        std::uint16_t* bits = nullptr;
        std::int32_t pitch = 0;
        if (surf_lock_bits(s.get(), bits, pitch)) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(bits) + y * pitch)[x] = colour;
            surf_unlock(s.get());
        }
        return tim_add_picture(0, s.get(), w, h);
    }
    void add_three() {
        for (int i = 0; i < 3; ++i) {
            timed.current = i;
            ASSERT_EQ(add(10 + i, 10), 1);
        }
    }
    pf::DisplayRef dd;
};

TEST_F(TimedTest, a_cut_stands_on_the_cross_and_too_large_cuts_are_refused) {
    ASSERT_EQ(add(100, 80), 1);
    EXPECT_EQ(timed.slots[0].x, 270);
    EXPECT_EQ(timed.slots[0].y, 220);
    EXPECT_EQ(timed.saved, 0);
    struct Case { int w, h; const char* text; } cases[] = {
        {641, 10, "가로크기가 제한범위를 벗어났읍니다."}, {10, 321, "세로크기가 제한범위를 벗어났읍니다."}};
    timed.current = 1;
    for (const Case& c : cases) {
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(add(c.w, c.h), 0);
        EXPECT_EQ(last_box_text(), c.text);
        EXPECT_EQ(timed.slots[1].used, 0);
    }
}

TEST_F(TimedTest, stepping_over_three_pictures_and_deleting_the_middle_one) {
    timed_step(kTimedFf);
    EXPECT_EQ(timed.current, 0);  // an empty dialog stays on slot 0
    add_three();
    timed_step(kTimedLast);
    EXPECT_EQ(timed.current, 2);
    timed_step(kTimedFf);
    EXPECT_EQ(timed.current, 3);
    timed_step(kTimedFf);
    EXPECT_EQ(timed.current, 2);
    timed.current = 1;
    testkit::answer_message(pf::IDYES);
    timed_delete();
    EXPECT_EQ(timed_count(), 2);
    EXPECT_EQ(timed.slots[1].width, 12);
    EXPECT_EQ(timed.slots[2].used, 0);
}

TEST_F(TimedTest, written_pictures_store_offsets_and_a_load_replaces_what_is_held) {
    ASSERT_EQ(add(100, 80), 1);  // at (270, 220)
    timed.current = 1;
    ASSERT_EQ(add(40, 100), 1);
    timed.slots[1].x = 300;
    timed.slots[1].y = 200;
    ASSERT_EQ(tim_write("two.TIM"), 1);
    TimFile tim;
    ASSERT_EQ(timfile_read("two.TIM", &tim), RegRead::ok);
    EXPECT_EQ(tim.pictures[1].dx, 30);
    EXPECT_EQ(tim.pictures[1].dy, -20);
    EXPECT_EQ(tim.pictures[1].pixels[0], 0x1234);

    timed_clear();
    for (int i = 0; i < 5; ++i) {
        timed.current = i;
        ASSERT_EQ(add(5, 5), 1);
    }
    ASSERT_EQ(tim_read("two.TIM"), 1);
    EXPECT_EQ(timed_count(), 2);
    EXPECT_EQ(timed.slots[2].used, 0);
    EXPECT_EQ(timed.slots[1].x, 300);
    EXPECT_EQ(timed.saved, 1);
    pf::file_write_replace("bad.TIM", "TIM1.0");
    EXPECT_EQ(tim_read("bad.TIM"), 0);
    EXPECT_EQ(timed_count(), 2);
}

TEST_F(TimedTest, new_after_changes_asks_and_cancel_or_a_failed_save_keeps_the_pictures) {
    add_three();
    testkit::answer_message(pf::IDCANCEL);
    timed_new();
    EXPECT_EQ(last_box_text(), "데아타가 변경되었읍니다\n저장할까요?");
    EXPECT_EQ(timed_count(), 3);
    testkit::answer_message(pf::IDYES);
    testkit::answer_file_cancel(true);
    timed_new();
    EXPECT_EQ(timed_count(), 3);
    testkit::answer_message(pf::IDNO);
    timed_new();
    EXPECT_EQ(timed_count(), 0);
    EXPECT_TRUE(timed.path.empty());
}

TEST_F(TimedTest, a_save_that_cannot_write_keeps_the_changed_flag_says_so_and_stops_new) {
    add_three();
    pf::file_write_replace("faces", "a file where the folder belongs");
    timed.path = "faces\\guard.TIM";
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(timed_save(false), 0);
    EXPECT_EQ(timed.saved, 0);
    EXPECT_EQ(last_box_text(), "화일을 저장할수 없읍니다.");
    // NEW's save fails the same way: the pictures stay.
    testkit::answer_message(pf::IDYES);
    testkit::answer_message(pf::IDOK);
    timed_new();
    EXPECT_EQ(last_box_text(), "화일을 저장할수 없읍니다.");
    EXPECT_EQ(timed_count(), 3);
    EXPECT_EQ(timed.saved, 0);
    EXPECT_EQ(timed.path, "faces\\guard.TIM");
}

TEST_F(TimedTest, the_window_cuts_a_band_into_the_dialog) {
    write_bmp("face.bmp", 200, 150, [](int x, int y) -> std::array<std::uint8_t, 3> {
        return x >= 50 && x < 150 && y >= 20 && y < 100 ? std::array<std::uint8_t, 3>{255, 0, 0}
                                                        : std::array<std::uint8_t, 3>{0, 0, 0};
    });
    bool ran = false;
    testkit::when_window("대화 캐릭터그림", [&](pf::Hwnd d) {
        ran = true;
        EXPECT_NE(tim_get_hwnd(), pf::kNoWindow);
        ASSERT_EQ(tim_load_bmp("face.bmp"), 1);
        EXPECT_EQ(tim_cut(0, 0, 40, 10), 0);  // transparent pixels only
        EXPECT_EQ(tim_cut(0, 0, 199, 149), 1);
        EXPECT_EQ(timed.slots[0].width, 100);
        EXPECT_EQ(timed.slots[0].x, 270);
        EXPECT_EQ(pf::get_dlg_item_text(d, kTimedCount), "1");
        timed.current = 1;
        EXPECT_EQ(tim_cut(0, 0, 199, 149), 1);
        timed.speed = 10;
        static pf::Point press;
        press = pf::client_to_screen(d, {200, 200});
        pf::set_timer(d, 77, 350, [](pf::Hwnd h, std::uint32_t, std::uintptr_t id, std::uint32_t) {
            pf::kill_timer(h, id);
            pf::inject_mouse_button(press, 1, true);
        });
        const std::uint32_t start = pf::tick_count();
        EXPECT_EQ(timed_play(), 4);  // at 0, 100, 200 and 300 ms
        EXPECT_GE(pf::tick_count() - start, 350u);
        EXPECT_EQ(timed.current, 1);
        pf::inject_mouse_button(press, 1, false);
        testkit::pump();
        pf::send_message(tim_get_hwnd(), pf::WM_CLOSE, 0, 0);
    });
    tim_open();
    EXPECT_TRUE(ran);
    EXPECT_EQ(tim_get_hwnd(), pf::kNoWindow);
}

TEST_F(TimedTest, the_character_editors_talk_picture_button_opens_the_window_without_a_name) {
    storyedit_install();
    bool opened = false;
    testkit::when_window("캐릭터 에디터", [&](pf::Hwnd c) {
        EXPECT_TRUE(pf::get_dlg_item_text(c, kCharedNameField).empty());
        testkit::when_window("대화 캐릭터그림", [&](pf::Hwnd) {
            opened = tim_get_hwnd() != pf::kNoWindow;
            pf::send_message(tim_get_hwnd(), pf::WM_CLOSE, 0, 0);
        });
        EXPECT_TRUE(pf::act_click_id(c, kCharedTalkPictures));
        pf::act_click_id(c, kCharedOk);
    });
    chared_open();
    chared_hooks() = CharedHooks{};
    EXPECT_TRUE(opened);
    EXPECT_TRUE(testkit::boxes().empty()) << last_box_text();
}

// The picture window's client area on the screen at picture pixel (x, y).
std::uint16_t picture_window_pixel(int x, int y) {
    const pf::Point at = pf::client_to_screen(tim_get_hwnd(), {x, y});
    const std::vector<std::uint16_t> screen = pf::read_screen();
    const pf::Point size = pf::screen_size();
    return at.x >= 0 && at.y >= 0 && at.x < size.x && at.y < size.y
               ? screen[static_cast<std::size_t>(at.y * size.x + at.x)]
               : 0;
}

TEST_F(TimedTest, the_window_shows_its_picture_after_the_talk_box_editor_was_open) {
    storyedit_install();
    write_bmp("face.bmp", 60, 40, [](int, int) { return std::array<std::uint8_t, 3>{255, 0, 0}; });
    testkit::when_window("대화박스", [&](pf::Hwnd d) {
        EXPECT_EQ(tbox_load_bmp("face.bmp"), 1);
        pf::act_click_id(d, kTboxedOk);
    });
    app_dispatch_command(pf::kNoWindow, kCmdTalkBox, 0);
    ASSERT_EQ(tbox_get_hwnd(), pf::kNoWindow);
    std::uint16_t shown = 0;
    testkit::when_window("대화 캐릭터그림", [&](pf::Hwnd) {
        EXPECT_EQ(tim_load_bmp("face.bmp"), 1);
        testkit::pump();
        shown = picture_window_pixel(10, 10);
        pf::send_message(tim_get_hwnd(), pf::WM_CLOSE, 0, 0);
    });
    tim_open();
    EXPECT_EQ(shown, 0xF800);
    app_register_editor(AppEditor::tbox, AppEditorOps{});
    chared_hooks() = CharedHooks{};
}

}  // namespace
