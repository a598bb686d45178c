// The object editor: cuts into frames, the view's level boxes, moves, deletes, play
// order and the play loop, saves and loads, the questions over unsaved work, and the
// attribute dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assetedit/asset_install.h"
#include "assetedit/objattr.h"
#include "assetedit/osced.h"
#include "media/dd.h"
#include "platform/clock.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/file.h"
#include "platform/headless/responder.h"
#include "platform/inject.h"
#include "platform/msg.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"
#include "shell/app_hooks.h"
#include "shell/edu.h"
#include "shell/pbox.h"
#include "tests/media/surface_pixels.h"
#include "tests/runtime/clip_fixture.h"
#include "tests/runtime/osc_fixture.h"
#include "tests/testkit/ui.h"

namespace {

std::uint16_t source_pixel(int x, int y) { return static_cast<std::uint16_t>(1 + x + 300 * y); }

class Osced : public cliptest::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        // The templates stay loaded from one test to the next in this program.
        if (!pf::res_dialog(kOscedDialog) || !pf::res_dialog(kObjCellDialog) || !pf::res_menu(kOscedMenu)) {
            std::string error;
            pf::res_clear();
            ASSERT_TRUE(pf::res_load_folder(QV_RESOURCE_DIR, &error)) << error;
        }
        osced = OscedState{};
        osced_hooks() = OscedHooks{};
        osced_open();
        ASSERT_TRUE(osced.picture_wnd);
        ASSERT_TRUE(osced.dialog);
        testkit::pump();
    }
    void TearDown() override {
        osced.changed = 0;
        if (osced.picture_wnd) pf::send_message(osced.picture_wnd, pf::WM_CLOSE, 0, 0);
        osced = OscedState{};
        HostTest::TearDown();
    }
    // The picture window's picture: w x h of source_pixel, or of pixel.
    void picture(int w, int h, const osctest::PixelFn& pixel = source_pixel) {
        osced.picture = osctest::picture(osced.pic_dd.get(), w, h, pixel);
        osced.picture_w = w;
        osced.picture_h = h;
    }
    // Makes frame n a used frame of rows x cols cells drawn by pixel.
    void frame(int n, int rows, int cols, const osctest::PixelFn& pixel = osctest::solid(5)) {
        osctest::set_frame(osced.frames, n, osced.dd.get(), rows, cols, pixel);
        ObjFrame& f = osced.frames.frame[static_cast<std::size_t>(n)];
        osced_install_frame(n, std::move(f.cells), std::move(f.picture), cols * 16, rows * 16);
    }
    ObjFrame& cur() { return osced.frames.frame[static_cast<std::size_t>(osced.frames.current)]; }
    pf::Hwnd item(int id) { return pf::get_dlg_item(osced.dialog, id); }
    void click(int id) { pf::act_click(item(id)); }
    void set_animation(bool on) {
        if ((edu_is_dlg_checked(osced.dialog, kOscedAnimation) != 0) != on) click(kOscedAnimation);
    }
    std::vector<std::string> box_texts() {
        std::vector<std::string> out;
        for (const pf::BoxRecord& b : pf::transcript()) out.push_back(b.kind == pf::BoxKind::message ? b.text : b.caption);
        return out;
    }
};

TEST_F(Osced, a_cut_is_rounded_up_to_whole_cells_standing_on_its_bottom_left_corner) {
    picture(100, 100);
    const struct {
        pf::Rect cut;
        int w, h, rows, cols, top_band;
    } cases[] = {
        {{5, 7, 24, 26}, 32, 32, 2, 2, 12},  // 20 x 20
        {{0, 0, 15, 15}, 16, 16, 1, 1, 0},   // exactly one cell
        {{-8, -3, 16, 9}, 32, 16, 1, 2, 6},  // corners left of and above the picture clamp
    };
    for (const auto& k : cases) {
        osced.frames.frame[0] = ObjFrame{};
        ASSERT_EQ(osced_cut(k.cut), 1);
        const ObjFrame& f = osced.frames.frame[0];
        EXPECT_EQ(f.width, k.w);
        EXPECT_EQ(f.height, k.h);
        EXPECT_EQ(f.rows, k.rows);
        EXPECT_EQ(f.cols, k.cols);
        EXPECT_EQ(f.cells.size(), static_cast<std::size_t>(k.rows * k.cols));
        const pf::Rect src{std::max(k.cut.left, 0), std::max(k.cut.top, 0), k.cut.right, k.cut.bottom};
        const int cw = src.right - src.left + 1, ch = src.bottom - src.top + 1;
        const std::vector<std::uint16_t> px = mediatest::surface_pixels(f.picture.get());
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const bool inside = y >= k.top_band && x < cw && y - k.top_band < ch;
                const std::uint16_t want = inside ? source_pixel(src.left + x, src.top + y - k.top_band) : 0;
                ASSERT_EQ(px[static_cast<std::size_t>(y * f.width + x)], want) << x << "," << y;
            }
        EXPECT_EQ(f.levels[0], 1);
        EXPECT_EQ(osced.changed, 1);
        EXPECT_EQ(osced.selection, src);
    }
}

TEST_F(Osced, a_cut_of_transparent_pixels_only_is_dropped) {
    picture(64, 64, [](int x, int y) -> std::uint16_t { return x >= 32 && y >= 32 ? 9 : 0; });
    EXPECT_EQ(osced_cut({0, 0, 20, 20}), 0);
    EXPECT_EQ(osced.selection.left, kOscedNoSelection);
    EXPECT_FALSE(osced.frames.frame[0].used);
    // Cut to its non-zero pixels.
    ASSERT_EQ(osced_cut({10, 10, 63, 50}), 1);
    EXPECT_EQ(osced.selection, (pf::Rect{32, 32, 63, 50}));
    EXPECT_EQ(osced.frames.frame[0].height, 32);
}

TEST_F(Osced, refuses_a_cut_taller_than_960_pixels) {
    picture(16, 1000, osctest::solid(3));
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(osced_cut({0, 0, 15, 999}), 0);
    EXPECT_FALSE(osced.frames.frame[0].used);
    EXPECT_EQ(osced_cut({0, 0, 15, 959}), 1);
    EXPECT_EQ(osced.frames.frame[0].rows, 60);
}

TEST_F(Osced, a_second_cut_into_a_used_frame_asks_first) {
    picture(64, 64);
    ASSERT_EQ(osced_cut({0, 0, 15, 15}), 1);
    testkit::answer_message(pf::IDNO);
    EXPECT_EQ(osced_cut({0, 0, 31, 31}), 0);
    EXPECT_EQ(osced.frames.frame[0].width, 16);
    testkit::answer_message(pf::IDYES);
    EXPECT_EQ(osced_cut({0, 0, 31, 31}), 1);
    EXPECT_EQ(osced.frames.frame[0].width, 32);
    EXPECT_EQ(box_texts().back(), "오브젝트에 이미지가 존재합니다\n복사할까요?");
}

TEST_F(Osced, a_rubber_band_cut_opens_the_overall_attributes_dialog) {
    picture(64, 64);
    bool seen_no_event = false;
    testkit::when_window("오브젝트 전체속성", [&](pf::Hwnd d) {
        seen_no_event = edu_is_dlg_checked(d, kObjAllNoEvent) != 0;
        pf::act_click(pf::get_dlg_item(d, kObjAllWall));
        pf::act_click(pf::get_dlg_item(d, kObjAllKeyOpaque));
        pf::act_click(pf::get_dlg_item(d, pf::IDOK));
    });
    pf::send_message(osced.picture_wnd, pf::WM_LBUTTONDOWN, 0, pf::make_lparam(2, 3));
    pf::send_message(osced.picture_wnd, pf::WM_MOUSEMOVE, 0, pf::make_lparam(21, 22));
    pf::send_message(osced.picture_wnd, pf::WM_LBUTTONUP, 0, pf::make_lparam(21, 22));
    const ObjFrame& f = osced.frames.frame[0];
    ASSERT_TRUE(f.used);
    EXPECT_EQ(f.width, 32);
    EXPECT_TRUE(seen_no_event);
    for (const ObjAttrCell& c : f.cells) {
        EXPECT_EQ(c.event, kOscEventWall);
        EXPECT_EQ(c.key_colour, kOscKeyOpaque);
    }
}

TEST_F(Osced, a_tall_frame_shows_its_bottom_rows_and_their_levels) {
    frame(0, 25, 2);
    osced_paint_dialog();
    auto shown = [&](int box) { return edu_get_dlg_int(osced.dialog, kOscedLevelIds[static_cast<std::size_t>(box)]); };
    auto number = [&](int i) { return edu_get_dlg_int(osced.dialog, kOscedRowNumber + i); };
    EXPECT_EQ(shown(0), 1);
    EXPECT_EQ(shown(19), 20);
    EXPECT_EQ(number(0), 20);   // the top row of the view
    EXPECT_EQ(number(19), 1);
    pf::act_scroll(item(kOscedVScroll), pf::SB_THUMBPOSITION, 0);
    EXPECT_EQ(cur().row_scroll, 0);
    EXPECT_EQ(shown(0), 6);
    EXPECT_EQ(shown(19), 25);
    EXPECT_EQ(number(0), 25);
    EXPECT_EQ(number(19), 6);
}

TEST_F(Osced, a_level_of_150_becomes_99_and_marks_the_object_changed) {
    frame(0, 2, 1);
    osced_paint_dialog();
    osced.changed = 0;
    const pf::Hwnd box = item(kOscedLevelIds[1]);
    pf::set_window_text(box, "");
    pf::act_type(box, "150");
    EXPECT_EQ(cur().levels[1], 99);
    EXPECT_EQ(pf::get_window_text(box), "99");
    EXPECT_EQ(osced.changed, 1);
}

TEST_F(Osced, value_edits_mark_the_object_changed) {
    const struct {
        int id;
        std::int32_t OscedState::*field;
    } cases[] = {{kOscedFps, &OscedState::fps},
                 {kOscedStartX, &OscedState::start_x},
                 {kOscedStepY, &OscedState::step_y}};
    set_animation(true);
    for (const auto& k : cases) {
        osced.changed = 0;
        pf::set_window_text(item(k.id), "");
        pf::act_type(item(k.id), "7");
        EXPECT_EQ(osced.*k.field, 7) << k.id;
        EXPECT_EQ(osced.changed, 1) << k.id;
    }
    osced.changed = 0;
    click(kOscedPingPong);
    EXPECT_EQ(osced.anim_mode, kOscPingPong);
    EXPECT_EQ(osced.changed, 1);
}

TEST_F(Osced, play_order_of_each_mode) {
    const struct {
        std::uint8_t mode;
        int n;
        std::vector<int> want;
    } cases[] = {
        {kOscPingPong, 3, {0, 1, 2, 2, 1, 0, 1, 2, 2}},
        {kOscRepeat, 3, {0, 1, 2, 0, 1}},
        {kOscOnce, 3, {0, 1, 2, -1}},
        {kOscEventMode, 2, {0, 1, -1}},
        {kOscPingPong, 1, {0, 0, 0}},  // one frame stays on frame 0
        {kOscRepeat, 1, {0, 0}},
    };
    for (const auto& k : cases) {
        std::vector<int> got{0};
        int dir = 1, cur_frame = 0;
        while (got.size() < k.want.size()) {
            cur_frame = osced_next_play_frame(k.mode, k.n, cur_frame, dir);
            got.push_back(cur_frame);
            if (cur_frame < 0) break;
        }
        EXPECT_EQ(got, k.want) << int(k.mode) << " " << k.n;
    }
}

TEST_F(Osced, the_play_loop_waits_by_the_clock_and_ends_on_a_click) {
    for (int n = 0; n < 3; ++n) frame(n, 1, 1, osctest::solid(static_cast<std::uint16_t>(n + 1)));
    set_animation(true);
    osced.fps = 10;
    click(kOscedPingPong + kOscOnce);
    osced.frames.current = 2;
    std::uint32_t start = pf::tick_count();
    EXPECT_EQ(osced_play(), 3);
    EXPECT_GE(pf::tick_count() - start, 200u);
    EXPECT_EQ(osced.frames.current, 2);  // the frame before the play
    // Repeat runs until a mouse button is pressed.
    click(kOscedPingPong + kOscRepeat);
    int waits = 0;
    std::function<void()> later = [&] {
        if (++waits < 500) return testkit::at_next_wait(later);
        const pf::Rect r = pf::get_window_rect(osced.dialog);
        pf::inject_click({r.left + kOscedViewDx + 100, r.top + kOscedViewDy + 100});
    };
    testkit::at_next_wait(later);
    start = pf::tick_count();
    const int shown = osced_play();
    EXPECT_GT(shown, 3);
    EXPECT_GE(pf::tick_count() - start, static_cast<std::uint32_t>((shown - 1) * 100));
    // Without the animation box: a beep and a refusal.
    set_animation(false);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(osced_play(), 0);
    EXPECT_EQ(box_texts().back(), "애니매이션화일이 아닙니다.");
}

TEST_F(Osced, automatic_transparency_looks_for_a_black_pixel_in_each_cell) {
    frame(0, 1, 2, [](int x, int y) -> std::uint16_t { return x == 3 && y == 9 ? 0 : 8; });
    object_data_keyall_set(cur(), kOscKeyAuto);
    EXPECT_EQ(cur().cells[0].key_colour, kOscKeyBlack);
    EXPECT_EQ(cur().cells[1].key_colour, kOscKeyOpaque);
    object_data_keyall_set(cur(), kOscKeyAlways);
    EXPECT_EQ(cur().cells[0].key_colour, kOscKeyAlways);
    object_data_keyall_set(cur(), kObjNoChange);
    EXPECT_EQ(cur().cells[1].key_colour, kOscKeyAlways);
}

TEST_F(Osced, moves_are_limited_to_the_empty_edge_and_rebuild_the_frame) {
    // Content in columns 2..11 and rows 0..13 of a 16 x 16 frame; the bottom 2 rows empty.
    auto content = [](int x, int y) -> std::uint16_t { return x >= 2 && x < 12 && y < 14 ? 4 : 0; };
    const struct {
        OscedMove dir;
        int step;
        int height;
        int first_x, last_x, last_y;  // the content's box in the result
    } cases[] = {
        {OscedMove::left, 4, 16, 0, 9, 13},    // only by the 2 empty columns
        {OscedMove::right, 3, 16, 5, 14, 13},
        {OscedMove::down, 5, 16, 2, 11, 15},   // only by the 2 empty rows
        {OscedMove::up, 4, 32, 2, 11, 25},     // 20 rows high: a new cell row on the top
    };
    for (const auto& k : cases) {
        frame(0, 1, 1, content);
        osced.move_step = k.step;
        ASSERT_EQ(osced_move_picture(k.dir), 1);
        const ObjFrame& f = cur();
        EXPECT_EQ(f.width, 16);
        EXPECT_EQ(f.height, k.height);
        const std::vector<std::uint16_t> px = mediatest::surface_pixels(f.picture.get());
        int first_x = f.width, last_x = -1, last_y = -1;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (px[static_cast<std::size_t>(y * f.width + x)]) {
                    first_x = std::min(first_x, x);
                    last_x = std::max(last_x, x);
                    last_y = std::max(last_y, y);
                }
        EXPECT_EQ(first_x, k.first_x);
        EXPECT_EQ(last_x, k.last_x);
        EXPECT_EQ(last_y, k.last_y);
        for (const ObjAttrCell& c : f.cells) EXPECT_NE(c.key_colour, kOscKeyAuto);
    }
}

TEST_F(Osced, refused_moves_say_why) {
    const struct {
        int rows, cols, step;
        OscedMove dir;
        const char* text;
    } cases[] = {
        {1, 1, 16, OscedMove::left, "이동간격이 그림넓이보다 큽니다."},
        {1, 2, 16, OscedMove::left, "이동간격이 그림높이보다 큽니다."},
        {1, 1, 0, OscedMove::right, "이동을 할수없읍니다."},
        {1, 1, 4, OscedMove::left, "이동을 할수없읍니다."},  // no empty column at the left
        {60, 1, 8, OscedMove::up, "그림높이가 960을 넘습니다."},
    };
    for (const auto& k : cases) {
        frame(0, k.rows, k.cols);
        osced.move_step = k.step;
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(osced_move_picture(k.dir), 0) << k.text;
        EXPECT_EQ(box_texts().back(), k.text);
        EXPECT_EQ(cur().rows, k.rows);
    }
}

TEST_F(Osced, deleting_frame_1_of_4_moves_the_later_frames_down) {
    for (int n = 0; n < 4; ++n) {
        frame(n, 1, n + 1);
        std::snprintf(osced.frames.frame[static_cast<std::size_t>(n)].file_name.data(), 300, "f%d.osc", n);
        osced.frames.frame[static_cast<std::size_t>(n)].effect = n;
    }
    osced.frames.current = 1;
    testkit::answer_message(pf::IDYES);
    ASSERT_EQ(osced_delete_frame(), 1);
    EXPECT_EQ(osced_used_frames(), 3);
    EXPECT_EQ(osced.frames.frame[1].cols, 3);
    EXPECT_STREQ(osced.frames.frame[2].file_name.data(), "f3.osc");
    EXPECT_EQ(osced.frames.frame[2].effect, 3);
    EXPECT_FALSE(osced.frames.frame[3].used);
    EXPECT_EQ(osced.changed, 1);
}

TEST_F(Osced, frame_forward_stops_at_an_empty_frame) {
    frame(0, 1, 1);
    click(kOscedFf);
    EXPECT_EQ(osced.frames.current, 1);
    click(kOscedFf);
    EXPECT_EQ(osced.frames.current, 1);
    click(kOscedLast);
    EXPECT_EQ(osced.frames.current, 0);
}

TEST_F(Osced, a_single_frame_save_asks_only_for_frames_without_a_name) {
    std::vector<std::string> told;
    static std::vector<std::string>* sink = nullptr;
    sink = &told;
    osced_hooks().objpanel_on_object_saved = [](const char* path) { sink->push_back(path); };
    for (int n = 0; n < 3; ++n) frame(n, 1, 1, osctest::solid(static_cast<std::uint16_t>(n + 1)));
    std::strcpy(osced.frames.frame[1].file_name.data(), "one.osc");
    osced.changed = 1;
    testkit::answer_save("zero.osc");
    testkit::answer_save("two.osc");
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(osced_save_cmd(), 1);
    std::vector<std::string> titles;
    for (const pf::BoxRecord& b : pf::transcript())
        if (b.kind == pf::BoxKind::save_file) titles.push_back(b.caption);
    EXPECT_EQ(titles, (std::vector<std::string>{"오브젝트 화일 저장 Frame - 0", "오브젝트 화일 저장 Frame - 2"}));
    EXPECT_EQ(box_texts().back(), "저장 완료!");
    EXPECT_EQ(osced.changed, 0);
    EXPECT_EQ(told, (std::vector<std::string>{"zero.osc", "one.osc", "two.osc"}));
    for (const char* name : {"zero.osc", "one.osc", "two.osc"}) EXPECT_EQ(osc_read_kind(name), 1) << name;
}

TEST_F(Osced, keeps_the_changed_flag_when_the_save_fails) {
    frame(0, 1, 1);
    set_animation(true);
    osced.changed = 1;
    testkit::answer_save("nofolder\\a.osc");
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(osced_save_cmd(), 0);
    EXPECT_EQ(osced.changed, 1);
    EXPECT_EQ(box_texts().back(), "a.osc을 저장할수없읍니다.");
    EXPECT_EQ(osc_tile_table.count, 0);
    // An animation without frame 0.
    osced.frames.frame[0] = ObjFrame{};
    frame(1, 1, 1);
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(osced_save(), 0);
    EXPECT_EQ(box_texts().back(), "0번 프레임이 없읍니다.");
}

TEST_F(Osced, an_animation_saved_and_loaded_comes_back_whole) {
    frame(0, 2, 2, osctest::tile_numbers(2));
    frame(1, 1, 2, osctest::tile_numbers(2, 50));
    cur().cells[1].event = kOscEventFire;
    cur().levels[1] = 42;
    set_animation(true);
    osced.start_x = 4;
    osced.step_y = -2;
    click(kOscedShadow);
    click(kOscedPingPong);
    testkit::answer_save("anim.osc");
    testkit::answer_message(pf::IDOK);
    ASSERT_EQ(osced_save_cmd(), 1);
    const std::string bytes = pf::file_read_all("anim.osc").value_or("");
    // NEW asks, then the editor is empty.
    testkit::answer_message(pf::IDYES);
    ASSERT_EQ(osced_new(), 1);
    EXPECT_EQ(osced_used_frames(), 0);
    EXPECT_EQ(osced.start_x, 0);
    testkit::answer_open("anim.osc");
    ASSERT_EQ(osced_load(), 1);
    EXPECT_EQ(osced_used_frames(), 2);
    EXPECT_EQ(osced.frames.frame[0].cells[1].event, kOscEventFire);
    EXPECT_EQ(osced.frames.frame[0].levels[1], 42);
    EXPECT_EQ(osced.anim_mode, kOscPingPong);
    EXPECT_EQ(osced.start_x, 4);
    EXPECT_EQ(osced.step_y, -2);
    EXPECT_EQ(edu_is_dlg_checked(osced.dialog, kOscedShadow), 1);
    EXPECT_EQ(osced.changed, 0);
    EXPECT_EQ(mediatest::surface_pixels(osced.frames.frame[1].picture.get()),
              mediatest::surface_pixels(osctest::picture(osced.dd.get(), 32, 16, osctest::tile_numbers(2, 50)).get()));
    // Saved again under its name: the same bytes.
    osced.changed = 1;
    testkit::answer_message(pf::IDOK);
    ASSERT_EQ(osced_save_cmd(), 1);
    EXPECT_EQ(pf::file_read_all("anim.osc").value_or(""), bytes);
}

TEST_F(Osced, a_single_frame_file_replaces_only_the_current_frame) {
    frame(0, 1, 1, osctest::solid(3));
    testkit::answer_save("one.osc");
    testkit::answer_message(pf::IDOK);
    ASSERT_EQ(osced_save_cmd(), 1);
    frame(1, 2, 2);
    osced.frames.current = 1;
    osced_open_file("one.osc");
    EXPECT_EQ(osced.frames.frame[1].rows, 1);
    EXPECT_STREQ(osced.frames.frame[1].file_name.data(), "one.osc");
    EXPECT_TRUE(osced.frames.frame[0].used);
    EXPECT_EQ(osced.changed, 0);
}

TEST_F(Osced, refuses_a_damaged_file_before_emptying_the_editor) {
    frame(0, 1, 1);
    ASSERT_TRUE(pf::file_write_replace("bad.osc", std::string("\0\1\0\0", 4) + std::string(20, '\xff')));
    testkit::answer_open("bad.osc");
    EXPECT_EQ(osced_load(), 0);
    EXPECT_TRUE(osced.frames.frame[0].used);
}

TEST_F(Osced, unsaved_work_is_asked_about_before_new_load_and_close) {
    frame(0, 1, 1);
    osced.changed = 1;
    testkit::answer_message(pf::IDYES);     // "새로할까요?"
    testkit::answer_message(pf::IDCANCEL);  // the save question
    EXPECT_EQ(osced_new(), 0);
    EXPECT_TRUE(osced.frames.frame[0].used);
    testkit::answer_message(pf::IDCANCEL);
    EXPECT_EQ(osced_load(), 0);
    testkit::answer_message(pf::IDCANCEL);
    pf::send_message(osced.picture_wnd, pf::WM_CLOSE, 0, 0);
    EXPECT_TRUE(osced.picture_wnd);
    EXPECT_EQ(box_texts().back(), "오브젝트가 변경되었읍니다. 저장할까요?");
    // No: it closes without saving.
    testkit::answer_message(pf::IDNO);
    pf::send_message(osced.picture_wnd, pf::WM_CLOSE, 0, 0);
    EXPECT_FALSE(osced.picture_wnd);
    EXPECT_FALSE(osced.dialog);
}

TEST_F(Osced, a_click_in_the_view_opens_the_cell_dialog_for_that_cell) {
    frame(0, 3, 2);
    osced_paint_dialog();
    const pf::Rect wr = pf::get_window_rect(osced.dialog);
    const int view_left = wr.left + kOscedViewDx, view_bottom = wr.top + kOscedViewDy + kOscedViewH;
    // The bottom row of the view is the frame's bottom row; column 1 is cell 1.
    EXPECT_EQ(objattr_cell_at(osced.dialog, {view_left + 20, view_bottom - 1}, cur()), 1);
    EXPECT_EQ(objattr_cell_at(osced.dialog, {view_left + 20, view_bottom - 16}, cur()), 1);
    EXPECT_EQ(objattr_cell_at(osced.dialog, {view_left + 5, view_bottom - 40}, cur()), 4);
    EXPECT_EQ(objattr_cell_at(osced.dialog, {view_left + 40, view_bottom - 1}, cur()), -1);
    EXPECT_EQ(objattr_cell_at(osced.dialog, {view_left + 5, view_bottom - 60}, cur()), -1);
    osced.changed = 0;
    testkit::when_window("오브젝트 속성", [](pf::Hwnd d) {
        pf::act_click(pf::get_dlg_item(d, kObjCellEvent + kOscEventWall));
        pf::act_click(pf::get_dlg_item(d, kObjCellKey + kOscKeyAlways));
        pf::act_click(pf::get_dlg_item(d, pf::IDOK));
    });
    const pf::Point at = pf::client_to_screen(osced.dialog, {0, 0});
    pf::send_message(osced.dialog, pf::WM_LBUTTONDOWN, 0,
                     pf::make_lparam(view_left + 20 - at.x, view_bottom - 1 - at.y));
    EXPECT_EQ(cur().cells[1].event, kOscEventWall);
    EXPECT_EQ(cur().cells[1].key_colour, kOscKeyAlways);
    EXPECT_EQ(cur().cells[0].event, kOscEventNone);
    EXPECT_EQ(osced.changed, 1);
    EXPECT_EQ(osced.cursor_cell, (pf::Point{16, kOscedViewH - 16}));
    EXPECT_TRUE(pf::file_exists("objattrib.dat"));
}

TEST_F(Osced, the_cell_dialog_takes_a_project_wav_and_clears_it_marking_the_object_changed) {
    frame(0, 1, 1);
    osced_paint_dialog();
    ASSERT_TRUE(pf::file_write_replace("step.wav", std::string(64, '\0')));
    const std::string chosen = (project() / "step.wav").string();
    const pf::Rect wr = pf::get_window_rect(osced.dialog);
    const pf::Point in_cell{wr.left + kOscedViewDx + 4, wr.top + kOscedViewDy + kOscedViewH - 4};
    const struct {
        int button;
        const char* want;
    } cases[] = {{kObjCellWavPick, "step.wav"}, {kObjCellWavClear, ""}};
    for (const auto& k : cases) {
        osced.changed = 0;
        if (k.button == kObjCellWavPick) testkit::answer_open(chosen);
        testkit::when_window("오브젝트 속성", [&](pf::Hwnd d) {
            pf::act_click(pf::get_dlg_item(d, k.button));
            EXPECT_EQ(pf::get_window_text(pf::get_dlg_item(d, kObjCellWav)), k.want);
            pf::act_click(pf::get_dlg_item(d, pf::IDOK));
        });
        objattr_cell_open(osced.dialog, in_cell, cur());
        EXPECT_STREQ(cur().cells[0].wav.data(), k.want);
        EXPECT_EQ(osced.changed, 1) << k.want;
    }
}

TEST_F(Osced, the_cell_dialog_closes_when_its_frame_is_deleted_replaced_or_moved) {
    auto content = [](int x, int y) -> std::uint16_t { return x < 12 && y < 14 ? 4 : 0; };
    const struct {
        const char* what;
        void (*change)();
    } cases[] = {
        {"deleted", [] {
             testkit::answer_message(pf::IDYES);
             osced_delete_frame();
         }},
        {"replaced", [] {
             const pf::SurfaceRef other = osctest::picture(osced.dd.get(), 48, 48, osctest::solid(7));
             osced_frame_from_picture(other.get(), 48, 48, false);
         }},
        {"moved", [] {
             osced.move_step = 2;
             osced_move_picture(OscedMove::right);
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        frame(0, 1, 1, content);
        frame(1, 2, 2);
        osced.frames.current = 0;
        osced_paint_dialog();
        const pf::Rect wr = pf::get_window_rect(osced.dialog);
        const pf::Point in_cell{wr.left + kOscedViewDx + 4, wr.top + kOscedViewDy + kOscedViewH - 4};
        static bool closed = false;
        static void (*change)() = nullptr;
        closed = false;
        change = k.change;
        testkit::when_window("오브젝트 속성", [](pf::Hwnd d) {
            change();
            closed = objattr_cell_dialog() == 0;
            // A click in a dialog still standing would write to the frame's old cells.
            if (!closed) pf::act_click(pf::get_dlg_item(d, kObjCellKey + kOscKeyAlways));
            if (objattr_cell_dialog()) pf::act_click(pf::get_dlg_item(d, pf::IDOK));
        });
        objattr_cell_open(osced.dialog, in_cell, cur());
        EXPECT_TRUE(closed);
        EXPECT_EQ(objattr_cell_dialog(), 0u);
    }
}

TEST_F(Osced, the_overall_attributes_dialog_sets_the_effect_and_spreads_it_in_an_animation) {
    frame(0, 1, 1);
    frame(1, 1, 1);
    set_animation(true);
    testkit::when_window("오브젝트 전체속성", [](pf::Hwnd d) {
        pf::act_click(pf::get_dlg_item(d, kObjAllDark));
        pf::act_scroll(pf::get_dlg_item(d, kObjAllScroll), pf::SB_THUMBPOSITION, 12);
        pf::act_scroll(pf::get_dlg_item(d, kObjAllScroll), pf::SB_LINELEFT, 0);
        pf::act_click(pf::get_dlg_item(d, pf::IDOK));
    });
    osced.changed = 0;
    click(kOscedAllAttr);
    EXPECT_EQ(osced.frames.frame[0].effect, (1 << 16) | 11);
    EXPECT_EQ(osced.frames.frame[1].effect, (1 << 16) | 11);
    EXPECT_EQ(osced.changed, 1);
    // Cancel changes nothing.
    testkit::when_window("오브젝트 전체속성", [](pf::Hwnd d) {
        pf::act_click(pf::get_dlg_item(d, kObjAllAlpha));
        pf::act_click(pf::get_dlg_item(d, pf::IDCANCEL));
    });
    click(kOscedAllAttr);
    EXPECT_EQ(osced.frames.frame[0].effect, (1 << 16) | 11);
}

TEST_F(Osced, the_installer_fills_the_shell_entry_hooks_and_preview) {
    assetedit_install();
    EXPECT_EQ(app_editor_ops(AppEditor::osced).window(), osced.picture_wnd);
    EXPECT_EQ(app_hooks().osced_open_dialog, &osced_open_dialog);
    EXPECT_EQ(pbox_readers().picture[kPreviewOsc], &osc_load_image);
    app_editor_ops(AppEditor::osced).close();
    testkit::pump();
    EXPECT_FALSE(osced.picture_wnd);
    EXPECT_FALSE(pf::is_window(osced.dialog));
    // The start-up halves: the window, then its dialog.
    osced_open_dialog();
    EXPECT_FALSE(osced.dialog);
    osced_create_window();
    EXPECT_TRUE(osced.picture_wnd);
    EXPECT_FALSE(osced.dialog);
    osced_open_dialog();
    EXPECT_TRUE(osced.dialog);
    // The menu command: closed, it opens the editor and records it as open.
    pf::send_message(osced.picture_wnd, pf::WM_CLOSE, 0, 0);
    EXPECT_EQ(OpenEditorFlags[kOpenObject], 0);
    app_open_object_editor();
    EXPECT_TRUE(osced.picture_wnd);
    EXPECT_TRUE(osced.dialog);
    EXPECT_EQ(OpenEditorFlags[kOpenObject], 1);
    const pf::Hwnd first = osced.picture_wnd;
    // Open already: the image window comes forward, then the dialog in front of it.
    pf::set_active_window(pf::kNoWindow);
    app_open_object_editor();
    EXPECT_EQ(osced.picture_wnd, first);
    EXPECT_EQ(pf::get_active_window(), osced.dialog);
    app_register_editor(AppEditor::osced, AppEditorOps{});
    app_hooks() = AppHooks{};
    pbox_readers() = PboxReaders{};
}

}  // namespace
