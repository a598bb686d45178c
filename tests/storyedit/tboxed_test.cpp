// The talk box editor: the size refusal of a cut, the box file it writes through the talk
// player's reader and writer (used words, stored mark corners, pictures at their own
// index), the marks' drag rules, "Cls" and the transparent colour pick.
#include "storyedit/tboxed.h"

#include <gtest/gtest.h>

#include <string>

#include "media/img16i.h"
#include "media/surf.h"
#include "platform/file.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/msgbox.h"
#include "shell/app_dispatch.h"
#include "shell/edu.h"
#include "storyedit/story_install.h"
#include "tests/storyedit/story_fixture.h"

namespace {

std::int32_t i32_at(const std::string& b, std::size_t at) {
    if (at + 4 > b.size()) return -1;
    return static_cast<std::int32_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
                                     static_cast<std::uint8_t>(b[at + 2]) << 16 |
                                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24);
}

std::string read_all(const char* path) { return pf::file_read_all(path).value_or(""); }

class TboxedTest : public storytest::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        dd = surf_create_dd(pf::kNoWindow);
        tboxed_reset();
        tboxed.current = 0;
        tboxed.picking = 0;
        tboxed.dragging = -1;
    }
    void TearDown() override {
        app_register_editor(AppEditor::tbox, AppEditorOps{});
        tboxed_reset();
        tboxed.dd.reset();
        StoryTest::TearDown();
    }
    // A w x h cut whose pixel (x, y) is x + 1 + 7 * y.
    pf::SurfaceRef cut(int w, int h) {
        pf::SurfaceRef s = surf_create_cleared(dd.get(), w, h);
        std::uint16_t* bits = nullptr;
        std::int32_t pitch = 0;
        if (s && surf_lock_bits(s.get(), bits, pitch)) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(bits) + y * pitch)[x] =
                        static_cast<std::uint16_t>(x + 1 + 7 * y);
            surf_unlock(s.get());
        }
        return s;
    }
    int add(int box, int w, int h) {
        tboxed.current = box;
        pf::SurfaceRef s = cut(w, h);
        return tbox_set_picture(0, s.get(), w, h);
    }
    pf::DisplayRef dd;
};

TEST_F(TboxedTest, cut_sizes_up_to_640_by_240_are_taken) {
    struct Case { int w, h, taken; } cases[] = {{640, 240, 1}, {641, 10, 0}, {10, 241, 0}, {100, 60, 1}};
    for (const Case& c : cases) {
        tboxed_reset();
        if (!c.taken) testkit::answer_message(pf::IDOK);
        EXPECT_EQ(add(0, c.w, c.h), c.taken) << c.w << " x " << c.h;
        EXPECT_EQ(tboxed.boxes[0].used, c.taken);
        if (c.taken) {
            EXPECT_EQ(tboxed.boxes[0].width, c.w);
            EXPECT_EQ(tboxed.boxes[0].height, c.h);
        } else {
            EXPECT_EQ(last_box_text(), "대화박스의 크기는 640*240 이상이 될수 없읍니다.");
        }
    }
}

TEST_F(TboxedTest, saved_file_holds_used_words_default_corners_and_pictures_at_their_own_index) {
    ASSERT_EQ(add(0, 120, 40), 1);
    ASSERT_EQ(add(2, 30, 20), 1);
    tboxed.boxes[2].picture_file = "talkbox\\other.16i";  // a name read from an older file
    ASSERT_EQ(tboxed_save(), 1);

    const std::string bytes = read_all(kTboxFile);
    // Box 1: its record; box 2: used word 0 only; box 3: its record; seven used words 0.
    auto record_size = [](const TalkBox& b) { return 4 + 4 + b.name.size() + 4 + 16 + 12 + 2 + 48; };
    const std::size_t first = record_size(tboxed.boxes[0]);
    EXPECT_EQ(bytes.size(), first + 4 + record_size(tboxed.boxes[2]) + 7 * 4);
    EXPECT_EQ(i32_at(bytes, first), 0);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(i32_at(bytes, bytes.size() - 4 * (i + 1)), 0);
    // The left character is stored at its bottom-left corner, the right at its bottom-right.
    const std::size_t points = first - 48;
    EXPECT_EQ(i32_at(bytes, points), 20);
    EXPECT_EQ(i32_at(bytes, points + 4), 220);
    EXPECT_EQ(i32_at(bytes, points + 24), 290);
    EXPECT_EQ(i32_at(bytes, points + 28), 220);
    EXPECT_TRUE(pf::file_exists("talkbox\\box2.16i"));
    EXPECT_FALSE(pf::file_exists("talkbox\\other.16i"));

    // Read back into the editor and saved again: the same bytes and the same pictures.
    const std::string picture = read_all("talkbox\\box2.16i");
    ASSERT_FALSE(picture.empty());
    tboxed_reset();
    ASSERT_EQ(tboxed_load(), 1);
    EXPECT_EQ(tboxed.boxes[0].points[kMarkLeftChar].y, 170);
    EXPECT_EQ(tboxed.boxes[1].used, 0);
    EXPECT_EQ(tboxed.boxes[1].name, "대화박스 2");
    ASSERT_EQ(tboxed_save(), 1);
    EXPECT_EQ(read_all(kTboxFile), bytes);
    EXPECT_EQ(read_all("talkbox\\box2.16i"), picture);
}

TEST_F(TboxedTest, a_save_that_cannot_write_says_so) {
    ASSERT_EQ(add(0, 20, 20), 1);
    pf::file_write_replace("talkbox", "a file where the folder belongs");
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(tboxed_save(), 0);
    EXPECT_EQ(last_box_text(), "화일을 저장할수 없읍니다.");
}

TEST_F(TboxedTest, dragging_a_mark_moves_its_partners) {
    ASSERT_EQ(add(0, 640, 240), 1);
    const TboxPoint start = tboxed.boxes[0].points[kMarkLeftStart];  // (100, 190)
    tboxed_mouse(pf::WM_LBUTTONDOWN, {start.x + 5, start.y + 5});
    tboxed_mouse(pf::WM_MOUSEMOVE, {start.x + 25, start.y + 5});
    tboxed_mouse(pf::WM_LBUTTONUP, {start.x + 35, start.y + 3});
    const std::array<TboxPoint, 6>& m = tboxed.boxes[0].points;
    EXPECT_EQ(m[kMarkLeftStart].x, 130);
    EXPECT_EQ(m[kMarkLeftStart].y, 188);
    EXPECT_EQ(m[kMarkLeftEnd].x, 130);
    EXPECT_EQ(m[kMarkLeftEnd].y, 190);
    EXPECT_EQ(m[kMarkRightStart].y, 188);
    EXPECT_EQ(m[kMarkRightStart].x, 320);
    EXPECT_EQ(tboxed.dragging, -1);
    // The left character is hit first where it overlaps nothing else; a right press ends a drag.
    tboxed_mouse(pf::WM_LBUTTONDOWN, {20, 170});
    tboxed_mouse(pf::WM_MOUSEMOVE, {20, 160});
    tboxed_mouse(pf::WM_RBUTTONDOWN, {20, 100});
    tboxed_mouse(pf::WM_MOUSEMOVE, {20, 50});
    EXPECT_EQ(m[kMarkLeftChar].y, 160);
    EXPECT_EQ(m[kMarkRightChar].y, 160);
}

// A mark dragged far off the preview stops a picture's size off it, and what is saved
// reads back as it was; a file's far points load within the reader's bounds.
TEST_F(TboxedTest, a_mark_dragged_far_away_stops_where_its_saved_point_reads_back) {
    ASSERT_EQ(add(0, 640, 240), 1);
    const TboxPoint start = tboxed.boxes[0].points[kMarkLeftStart];
    tboxed_mouse(pf::WM_LBUTTONDOWN, {start.x + 5, start.y + 5});
    tboxed_mouse(pf::WM_MOUSEMOVE, {start.x + 5 + 100000, start.y + 5 - 100000});
    tboxed_mouse(pf::WM_LBUTTONUP, {start.x + 5 + 100000, start.y + 5 - 100000});
    const std::array<TboxPoint, 6> dragged = tboxed.boxes[0].points;
    EXPECT_EQ(dragged[kMarkLeftStart].x, kTboxMaxW);
    EXPECT_EQ(dragged[kMarkLeftStart].y, -kTboxMaxH);
    ASSERT_EQ(tboxed_save(), 1);
    tboxed_reset();
    ASSERT_EQ(tboxed_load(), 1);
    for (std::size_t m = 0; m < 6; ++m) {
        EXPECT_EQ(tboxed.boxes[0].points[m].x, dragged[m].x) << m;
        EXPECT_EQ(tboxed.boxes[0].points[m].y, dragged[m].y) << m;
    }
}

TEST_F(TboxedTest, cls_of_another_box_beeps_and_of_the_current_asks) {
    ASSERT_EQ(add(3, 20, 20), 1);
    ASSERT_EQ(add(1, 20, 20), 1);
    const std::size_t beeps = pf::beep_log().size();
    tboxed_cls(3);
    EXPECT_EQ(pf::beep_log().size(), beeps + 1);
    EXPECT_EQ(tboxed.boxes[3].used, 1);
    testkit::answer_message(pf::IDYES);
    tboxed.boxes[1].name = "고친 이름";
    tboxed_cls(1);
    EXPECT_EQ(tboxed.boxes[1].used, 0);
    EXPECT_EQ(tboxed.boxes[1].name, "대화박스 2");
    EXPECT_FALSE(tboxed.boxes[1].picture);
}

TEST_F(TboxedTest, colour_pick_takes_the_pixel_inside_the_picture_and_none_outside) {
    ASSERT_EQ(add(0, 30, 20), 1);
    tboxed_arm_pick();
    tboxed_mouse(pf::WM_LBUTTONDOWN, {2, 1});
    EXPECT_EQ(tboxed.boxes[0].key, 2 + 1 + 7);
    EXPECT_EQ(tboxed.picking, 0);
    tboxed_arm_pick();
    tboxed_mouse(pf::WM_LBUTTONDOWN, {30, 5});
    EXPECT_EQ(tboxed.boxes[0].key, 0);
    tboxed_set_level(200);
    EXPECT_EQ(tboxed.boxes[0].level, 127);
}

TEST_F(TboxedTest, a_cut_without_a_surface_keeps_the_old_picture) {
    ASSERT_EQ(add(0, 30, 20), 1);
    const pf::DdSurface* old = tboxed.boxes[0].picture.get();
    // A display that was never given its cooperative level makes no surfaces.
    pf::DisplayRef keep = tboxed.dd, failing;
    ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, &failing), pf::DD_OK);
    tboxed.dd = failing;
    testkit::answer_message(pf::IDYES);  // "테이타가 존재합니다.\n복사할까요?"
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(add(0, 40, 10), 0);
    EXPECT_EQ(last_box_text(), "DX_BUFF OVER.");
    EXPECT_EQ(tboxed.boxes[0].picture.get(), old);
    EXPECT_EQ(tboxed.boxes[0].width, 30);
    EXPECT_EQ(tboxed.boxes[0].height, 20);
    tboxed.dd = keep;
}

TEST_F(TboxedTest, long_names_are_cut_to_their_fields) {
    ASSERT_EQ(add(0, 20, 20), 1);
    tboxed.boxes[0].name = std::string(120, 'n');
    ASSERT_EQ(tboxed_save(), 1);
    std::array<TalkBox, kTboxCount> read;
    ASSERT_EQ(tbox_read_file(read), 1);
    EXPECT_EQ(read[0].name, std::string(kTboxNameMax, 'n'));
    EXPECT_EQ(read[0].picture_file, "talkbox\\box0.16i");
    // A stored picture name past its field is cut by the shared writer and reader.
    read[0].picture_file = "talkbox\\" + std::string(40, 'p') + ".16i";
    ASSERT_EQ(tbox_write_file(read), 1);
    ASSERT_EQ(tbox_read_file(read), 1);
    EXPECT_EQ(read[0].picture_file.size(), kTboxPictureNameMax);
}

// The swatch beside the level shows the picked colour, or "없음" over black for none.
int swatch_pixels_not(std::uint16_t colour) {
    std::uint16_t* bits = nullptr;
    std::int32_t pitch = 0;
    if (!tboxed.swatch || !surf_lock_bits(tboxed.swatch.get(), bits, pitch)) return -1;
    int n = 0;
    for (int y = 0; y < kTboxedSwatchH; ++y)
        for (int x = 0; x < kTboxedSwatchW; ++x)
            n += reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(bits) + y * pitch)[x] != colour;
    surf_unlock(tboxed.swatch.get());
    return n;
}

TEST_F(TboxedTest, a_colour_picked_in_the_dialog_fills_the_swatch_and_outside_the_picture_shows_none) {
    storyedit_install();
    write_bmp("frame.bmp", 300, 120, [](int x, int y) -> std::array<std::uint8_t, 3> {
        return x < 200 && y < 80 ? std::array<std::uint8_t, 3>{0, 0, 255} : std::array<std::uint8_t, 3>{0, 0, 0};
    });
    bool ran = false;
    testkit::when_window("대화박스", [&](pf::Hwnd d) {
        ran = true;
        ASSERT_EQ(tbox_load_bmp("frame.bmp"), 1);
        ASSERT_EQ(tbox_cut(0, 0, 299, 119), 1);
        struct Case { pf::Point at; std::uint16_t key; } cases[] = {{{150, 60}, 0x001F}, {{250, 60}, 0}, {{5, 5}, 0x001F}};
        for (const Case& c : cases) {
            pf::act_click_id(d, kTboxedPickColour);
            drag_picture(d, kTboxedPreviewDx, kTboxedPreviewDy, c.at, c.at);
            EXPECT_EQ(tboxed.boxes[0].key, c.key) << c.at.x;
            EXPECT_EQ(tboxed.picking, 0);
            edu_send_paint(d);
            if (c.key) EXPECT_EQ(swatch_pixels_not(c.key), 0) << c.at.x;
            else EXPECT_GT(swatch_pixels_not(0), 20) << "no \"없음\" on the swatch";
        }
        pf::act_click_id(d, kTboxedOk);
    });
    app_dispatch_command(pf::kNoWindow, kCmdTalkBox, 0);
    EXPECT_TRUE(ran);
}

TEST_F(TboxedTest, the_menu_command_opens_the_window_and_dialog_that_cut_and_save_a_box) {
    storyedit_install();
    write_bmp("frame.bmp", 300, 120, [](int x, int y) -> std::array<std::uint8_t, 3> {
        return x >= 10 && x < 210 && y >= 5 && y < 85 ? std::array<std::uint8_t, 3>{0, 0, 255} : std::array<std::uint8_t, 3>{0, 0, 0};
    });
    bool ran = false;
    testkit::when_window("대화박스", [&](pf::Hwnd d) {
        ran = true;
        EXPECT_NE(tbox_get_hwnd(), pf::kNoWindow);
        EXPECT_EQ(app_editor_window(AppEditor::tbox), tbox_get_hwnd());
        pf::act_click_id(d, tboxed_number_id(2));
        EXPECT_FALSE(pf::is_window_enabled(pf::get_dlg_item(d, tboxed_name_id(0))));
        EXPECT_TRUE(pf::is_window_enabled(pf::get_dlg_item(d, tboxed_name_id(2))));
        ASSERT_EQ(tbox_load_bmp("frame.bmp"), 1);
        EXPECT_EQ(tbox_cut(0, 0, 299, 119), 1);  // trimmed to the blue 200 x 80
        pf::set_dlg_item_text(d, tboxed_name_id(2), "파란 상자");
        pf::act_click_id(d, kTboxedSave);
        EXPECT_TRUE(pf::act_click_id(d, kTboxedOk));
        EXPECT_EQ(tboxed.dialog, pf::kNoWindow);
        EXPECT_EQ(tbox_get_hwnd(), pf::kNoWindow);
    });
    app_dispatch_command(pf::kNoWindow, kCmdTalkBox, 0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(tbox_get_hwnd(), pf::kNoWindow);
    std::array<TalkBox, kTboxCount> read;
    ASSERT_EQ(tbox_read_file(read), 1);
    EXPECT_EQ(read[2].used, 1);
    EXPECT_EQ(read[2].name, "파란 상자");
    EXPECT_EQ(read[2].width, 200);
    EXPECT_EQ(read[2].height, 80);
    EXPECT_TRUE(pf::file_exists("talkbox\\box2.16i"));
    EXPECT_EQ(tboxed.current, 2);  // kept for the next opening
}

}  // namespace
