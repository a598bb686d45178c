// The sprite tool as a person meets it: started with its command line on the headless
// host, both windows, pictures opened through the open box, selections dragged with the
// mouse, clips handed to the editor, and the editor's save, read back by the media
// library's sprite loader.
#include <array>
#include <string>
#include <vector>

#include "media/msg.h"
#include "media/sprite.h"
#include "platform/ctl.h"
#include "platform/dinput.h"
#include "platform/dlg.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/headless/responder.h"
#include "platform/inject.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "spritetool/st_editor.h"
#include "spritetool/st_main.h"
#include "tests/spritetool/st_fixture.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/ui.h"

namespace {

using sttest::ToolTest;

const char* const kGoodArgs[] = {"sprite", "1366687762", "124", "100", "140", "140"};

class StProgramTest : public sttest::ToolTest {
public:
    using ToolTest = sttest::ToolTest;
protected:
protected:
    // The tool's windows close as at exit (sound stopped, objects released), unasked.
    void TearDown() override {
        st_sprite.saved = 1;
        if (main_window()) pf::send_message(main_window(), pf::WM_CLOSE, 0, 0);
        st_editor_close();
        drain();
        sttest::ToolTest::TearDown();
    }
    int start() { return st_start(6, kGoodArgs); }
    static pf::Hwnd main_window() { return st_app().main; }
    static pf::Hwnd editor() { return st_editor_get_hwnd(); }
    // Handles every queued message the way the tool's loop does.
    static void drain() {
        pf::Msg m;
        while (pf::peek_message(&m, pf::PM_REMOVE)) {
            if (m.message == pf::WM_QUIT) return;
            st_handle_message(m);
        }
    }
    static pf::Point main_client(int x, int y) { return pf::client_to_screen(main_window(), {x, y}); }
    static pf::Point work_area(int x, int y) {
        const pf::Rect w = pf::get_window_rect(editor());
        return {w.left + ST_WORK_X + x, w.top + ST_WORK_Y + y};
    }
    // A 24-bit BMP of w x h, black with a red block over [bx0, bx1) x [by0, by1).
    std::string write_bmp(const std::string& name, int w, int h, int bx0, int by0, int bx1, int by1) {
        testkit::BmpPicture layout;
        layout.width = w;
        layout.height = h;
        layout.bits = 24;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool in = x >= bx0 && x < bx1 && y >= by0 && y < by1;
                layout.rgb.push_back({static_cast<std::uint8_t>(in ? 255 : 0), 0, 0});
            }
        return project_file(name, testkit::bmp_file_bytes(layout));
    }
    std::string project_file(const std::string& name, const std::string& bytes) {
        const auto path = project() / name;
        std::filesystem::create_directories(path.parent_path());
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return pf::file_current_folder() + "/" + name;
    }
    void open_picture(const std::string& path) {
        testkit::answer_open(path);
        pf::send_message(main_window(), pf::WM_COMMAND, ST_CMD_OPEN, 0);
        ASSERT_TRUE(st_app().picture) << "picture did not load";
    }
    // Drags from one client point of the main window to another with the left button.
    void drag_main(pf::Point from, pf::Point to) {
        pf::set_active_window(main_window());
        pf::inject_mouse_move(main_client(from.x, from.y));
        pf::inject_mouse_button(main_client(from.x, from.y), 0, true);
        pf::inject_mouse_move(main_client(to.x, to.y));
        pf::inject_mouse_button(main_client(to.x, to.y), 0, false);
        drain();
    }
    static pf::Point picture_size_of_frame(int slot) {
        const StFrame* f = st_frame_at(slot);
        if (!f || !f->base.picture) return {-1, -1};
        return {f->base.picture->width(), f->base.picture->height()};
    }
};

TEST(StCommandLine, reads_the_five_numbers_as_a_formatted_scan_would) {
    struct Case {
        std::vector<const char*> argv;
        StCommandLine want;
    };
    const Case cases[] = {
        {{"C:\\Program Files\\sprite.exe", "7", "124", "100", "140", "140"}, {7, 124, 100, 140, 140}},
        {{"sprite"}, {0, 0, 0, 0, 0}},
        {{"sprite", "5", "x", "100"}, {5, 0, 0, 0, 0}},
        {{"sprite", "-3", "1", "2"}, {-3, 1, 2, 0, 0}},
    };
    for (const auto& k : cases) {
        const StCommandLine c = st_parse_command_line(static_cast<int>(k.argv.size()), k.argv.data());
        EXPECT_EQ(c.guard, k.want.guard) << k.argv[0];
        EXPECT_EQ(c.menu_w, k.want.menu_w);
        EXPECT_EQ(c.menu_h, k.want.menu_h);
        EXPECT_EQ(c.talk_w, k.want.talk_w);
        EXPECT_EQ(c.talk_h, k.want.talk_h);
    }
    EXPECT_EQ(std::stol(kGoodArgs[1]), ST_LAUNCH_GUARD);
}

TEST_F(StProgramTest, wrong_guard_or_four_zero_sizes_are_refused_with_minus_one) {
    const std::vector<std::vector<const char*>> cases = {
        {"sprite", "12345", "124", "100", "140", "140"},
        {"sprite", "1366687762", "0", "0", "0", "0"},
        {"sprite"},
    };
    for (const auto& argv : cases) {
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(st_winmain(static_cast<int>(argv.size()), argv.data()), -1);
        ASSERT_FALSE(testkit::boxes().empty());
        EXPECT_EQ(testkit::boxes().back().text, "Quorvane용 프로그램 입니다");
    }
    EXPECT_EQ(main_window(), pf::kNoWindow);
}

pf::Lresult plain_proc(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pf::def_window_proc(h, m, w, l); }

TEST_F(StProgramTest, second_copy_ends_with_zero_when_both_windows_exist) {
    pf::register_class(pf::WndClass{"other", &plain_proc, 0, 0});
    const pf::Rect r{0, 0, 100, 100};
    pf::create_window(0, "other", ST_MAIN_TITLE, pf::WS_POPUP | pf::WS_VISIBLE, r, 0);
    const pf::Hwnd ed = pf::create_window(0, "other", ST_EDITOR_TITLE, pf::WS_POPUP | pf::WS_VISIBLE, r, 0);
    const pf::Hwnd front = pf::create_window(0, "other", "front", pf::WS_POPUP | pf::WS_VISIBLE, r, 0);
    pf::set_active_window(front);
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(main_window(), pf::kNoWindow);
    EXPECT_EQ(pf::get_foreground_window(), ed);  // brought forward, the editor last
}

TEST_F(StProgramTest, starts_while_only_the_main_window_of_another_copy_exists) {
    pf::register_class(pf::WndClass{"other", &plain_proc, 0, 0});
    pf::create_window(0, "other", ST_MAIN_TITLE, pf::WS_POPUP | pf::WS_VISIBLE, pf::Rect{0, 0, 10, 10}, 0);
    const pf::Hwnd front = pf::create_window(0, "other", "front", pf::WS_POPUP | pf::WS_VISIBLE, pf::Rect{0, 0, 10, 10}, 0);
    pf::set_active_window(front);
    EXPECT_EQ(start(), 1);
    EXPECT_NE(editor(), pf::kNoWindow);
}

TEST_F(StProgramTest, a_desktop_that_is_not_16_bit_is_refused_with_its_message_and_closes) {
    pf::dd_desktop().bits = 32;
    testkit::answer_message(pf::IDOK);
    ASSERT_EQ(start(), 1);
    ASSERT_FALSE(testkit::boxes().empty());
    EXPECT_EQ(testkit::boxes().back().text, "이프로그램은 하이칼라(16bit)모드에서만 사용가능합니다.");
    EXPECT_EQ(editor(), pf::kNoWindow);
    EXPECT_EQ(st_run_loop(), 0);
    EXPECT_EQ(main_window(), pf::kNoWindow);
}

TEST_F(StProgramTest, opens_both_windows_with_titles_placements_and_face_sizes_then_closes_with_zero) {
    ASSERT_EQ(start(), 1);
    ASSERT_NE(main_window(), pf::kNoWindow);
    ASSERT_NE(editor(), pf::kNoWindow);
    EXPECT_EQ(pf::get_window_text(main_window()), ST_MAIN_TITLE);
    EXPECT_EQ(pf::get_window_text(editor()), ST_EDITOR_TITLE);
    EXPECT_EQ(pf::get_window_rect(main_window()), (pf::Rect{192, 144, 832, 624}));  // 640 x 480 centred
    EXPECT_TRUE(pf::is_window_visible(editor()));
    std::vector<std::string> texts;
    for (const auto& top : pf::menu_items(pf::get_menu(main_window())))
        for (const auto& it : pf::menu_items(top.popup)) texts.push_back(it.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Quorvane용 ---메뉴얼굴(124*100)"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Quorvane용 ---대화얼굴(140*140)"), texts.end());
    EXPECT_EQ(pf::get_menu_state(pf::get_menu(main_window()), ST_CMD_AUTO_CLIP, 0) & pf::MF_CHECKED, pf::MF_CHECKED);
    EXPECT_EQ(pf::get_menu_state(pf::get_menu(main_window()), ST_CMD_FREE_SIZE, 0) & pf::MF_CHECKED, pf::MF_CHECKED);
    EXPECT_EQ(pf::status_parts(st_app().status).at(0).text, "File-non selected Xres-0 Yres-0");

    pf::post_message(main_window(), pf::WM_CLOSE, 0, 0);
    EXPECT_EQ(st_run_loop(), 0);
    EXPECT_EQ(editor(), pf::kNoWindow);
    const auto ret = pf::file_read_all(std::string(ST_MAIN_TITLE) + ".ret");
    ASSERT_TRUE(ret.has_value());
    ASSERT_EQ(ret->size(), 16u + 5 * 4 + 0);  // rectangle, five empty strings
    EXPECT_EQ(static_cast<unsigned char>((*ret)[0]), 192);
    EXPECT_TRUE(pf::file_exists(std::string(ST_EDITOR_TITLE) + ".ret"));
}

TEST_F(StProgramTest, picture_from_the_open_box_and_a_dragged_selection_clip_to_its_pixels) {
    ASSERT_EQ(start(), 1);
    open_picture(write_bmp("pics/a.bmp", 60, 40, 10, 5, 30, 25));
    EXPECT_EQ(st_app().picture_w, 60);
    EXPECT_NE(pf::status_parts(st_app().status).at(0).text.find("Xres-60 Yres-40"), std::string::npos);
    // Picture pixel (x, y) is at client (x + 20, y + 20); drag from right-bottom to left-top.
    drag_main({20 + 59, 20 + 39}, {20, 20});
    EXPECT_EQ(picture_size_of_frame(0), (pf::Point{20, 20}));
    EXPECT_EQ(st_app().selection, (pf::Rect{10, 5, 29, 24}));  // picture coordinates
    EXPECT_EQ(st_sprite.abs_x, 10);
    EXPECT_EQ(st_sprite.abs_y, 5);
    EXPECT_EQ(st_frame_at(0)->base.rect, (pf::Rect{310, 230, 330, 250}));  // centred in the work area
}

TEST_F(StProgramTest, whole_picture_clip_is_the_picture_or_its_pixels_by_clip_option) {
    struct Case {
        int option;
        pf::Point size;
    };
    for (const Case k : {Case{ST_CMD_USER_CLIP, {60, 40}}, Case{ST_CMD_AUTO_CLIP, {20, 20}}}) {
        ASSERT_EQ(start(), 1);
        open_picture(write_bmp("w.bmp", 60, 40, 10, 5, 30, 25));
        pf::send_message(main_window(), pf::WM_COMMAND, k.option, 0);
        pf::send_message(main_window(), pf::WM_COMMAND, ST_CMD_WHOLE_CLIP, 0);
        EXPECT_EQ(picture_size_of_frame(0), k.size) << k.option;
        testkit::answer_message(pf::IDNO);  // unsaved changes on close
        pf::send_message(main_window(), pf::WM_CLOSE, 0, 0);
        drain();
    }
}

TEST_F(StProgramTest, face_mode_click_clips_at_the_command_line_size) {
    ASSERT_EQ(start(), 1);
    open_picture(write_bmp("big.bmp", 300, 200, 0, 0, 300, 200));
    pf::send_message(main_window(), pf::WM_COMMAND, ST_CMD_USER_CLIP, 0);
    pf::send_message(main_window(), pf::WM_COMMAND, ST_CMD_MENU_FACE, 0);
    drag_main({50, 40}, {50, 40});
    EXPECT_EQ(picture_size_of_frame(0), (pf::Point{124, 100}));
    EXPECT_EQ(st_app().selection, (pf::Rect{30, 20, 153, 119}));
    // A second clip into the same frame asks first; No keeps the first one.
    pf::send_message(main_window(), pf::WM_COMMAND, ST_CMD_TALK_FACE, 0);
    testkit::answer_message(pf::IDNO);
    drag_main({60, 60}, {60, 60});
    EXPECT_EQ(picture_size_of_frame(0), (pf::Point{124, 100}));
    testkit::answer_message(pf::IDYES);
    drag_main({60, 60}, {60, 60});
    EXPECT_EQ(picture_size_of_frame(0), (pf::Point{140, 140}));
}

TEST_F(StProgramTest, editor_adds_frames_sets_an_effect_draws_a_box_and_saves_a_sprite_media_reads) {
    ASSERT_EQ(start(), 1);
    pf::SurfaceRef src = filled(30, 20, 0x1234);
    const pf::Rect sel{0, 0, 29, 19};
    pf::SurfaceRef clip = st_user_clip(dd.get(), src.get(), sel);
    ASSERT_TRUE(clip);
    ASSERT_EQ(st_editor_take_clip(main_window(), clip.get(), sel), 1);
    pf::send_message(editor(), pf::WM_COMMAND, kIdNext, 0);
    ASSERT_EQ(st_editor_take_clip(main_window(), clip.get(), pf::Rect{5, 5, 34, 24}), 1);
    EXPECT_EQ(st_frame_count(), 2);
    EXPECT_EQ(pf::get_dlg_item_text(editor(), kIdCount), "2/400");
    EXPECT_EQ(pf::get_dlg_item_text(editor(), kIdCurrent), "2/2");

    ASSERT_TRUE(pf::act_click_id(editor(), kIdDark));  // every frame, with the Dark list's level
    EXPECT_EQ(st_frame_at(0)->base.effect, 2);
    EXPECT_EQ(st_frame_at(1)->base.level, 4);

    ASSERT_TRUE(pf::act_click_id(editor(), kIdModeCollision));
    pf::set_active_window(editor());
    pf::inject_mouse_move(work_area(100, 110));
    pf::inject_mouse_button(work_area(100, 110), 0, true);
    pf::inject_mouse_move(work_area(60, 70));
    pf::inject_mouse_button(work_area(60, 70), 0, false);
    drain();
    ASSERT_TRUE(st_frame_at(1)->collision[0].has_value());
    EXPECT_EQ(*st_frame_at(1)->collision[0], (StBox{60, 70, 100, 110}));

    const std::string out = pf::file_current_folder() + "/out/made.spr";
    std::filesystem::create_directories(project() / "out");
    testkit::answer_save(out);
    ASSERT_TRUE(pf::act_click_id(editor(), kIdSave));
    EXPECT_EQ(st_sprite.saved, 1);
    EXPECT_EQ(st_sprite.file_name, testkit::system_path(out));
    EXPECT_EQ(pf::file_current_folder(), st_app().start_folder);

    std::int32_t count = 0, speed = 0, event = 0;
    const std::int32_t row = sprite_fileload(dd.get(), out.c_str(), &count, &speed, &event, &st_create_surface_sys);
    ASSERT_GE(row, 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(speed, 18);
    const SpriteFile* f = spr_file_row(row);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->frames[0].base.info.effect, 2);
    EXPECT_EQ(f->frames[1].base.info.width, 30);
    EXPECT_TRUE(f->frames[1].collision[0].has_value());
}

TEST_F(StProgramTest, closing_with_unsaved_changes_asks_to_save) {
    ASSERT_EQ(start(), 1);
    pf::SurfaceRef src = filled(8, 8, 7);
    ASSERT_EQ(st_editor_take_clip(main_window(), src.get(), pf::Rect{0, 0, 7, 7}), 1);
    EXPECT_EQ(st_sprite.saved, 0);
    testkit::answer_message(pf::IDNO);
    pf::send_message(editor(), pf::WM_CLOSE, 0, 0);
    EXPECT_EQ(editor(), pf::kNoWindow);
    ASSERT_FALSE(testkit::boxes().empty());
    EXPECT_EQ(testkit::boxes().back().text, "변경된 데이타를 저장할까요?");
    drain();  // the main window closes with it
    EXPECT_EQ(main_window(), pf::kNoWindow);
}

TEST_F(StProgramTest, plain_letter_keys_do_not_fire_while_an_edit_has_the_focus) {
    ASSERT_EQ(start(), 1);
    for (int i = 0; i < 3; ++i) st_frame_at(i)->used = 1;
    st_sprite.current = 2;
    pf::set_focus(pf::get_dlg_item(editor(), kIdSpeed));
    pf::inject_key_press('Q');
    drain();
    EXPECT_EQ(st_sprite.current, 2);
    pf::set_focus(main_window());
    pf::inject_key_press('Q');
    drain();
    EXPECT_EQ(st_sprite.current, 0);
}

TEST_F(StProgramTest, clips_up_to_the_work_area_size_are_taken_and_overlays_need_a_frame) {
    ASSERT_EQ(start(), 1);
    struct Case {
        int w, h;
        int taken;
    };
    for (const Case k : {Case{641, 480, 0}, Case{640, 481, 0}, Case{640, 480, 1}}) {
        pf::SurfaceRef c = filled(k.w, k.h, 3);
        if (!k.taken) testkit::answer_message(pf::IDOK);
        EXPECT_EQ(st_editor_take_clip(main_window(), c.get(), pf::Rect{1, 2, k.w, k.h + 1}), k.taken) << k.w;
        if (!k.taken) {
            EXPECT_EQ(testkit::boxes().back().text, "640X480 이상의 해상도를 지원하지않읍니다");
        }
    }
    EXPECT_EQ(st_frame_at(0)->base.rect, (pf::Rect{0, 0, 640, 480}));
    ASSERT_TRUE(pf::act_click_id(editor(), kIdLayerOverlay));
    pf::SurfaceRef small = filled(10, 10, 5);
    st_sprite.current = 1;  // empty slot
    testkit::answer_message(pf::IDOK);
    EXPECT_EQ(st_editor_take_clip(main_window(), small.get(), pf::Rect{7, 8, 16, 17}), 0);
    EXPECT_EQ(testkit::boxes().back().text, "밑바탕의 그림이 있어야 위그림을 연결할수 있읍니다");
    st_sprite.current = 0;
    EXPECT_EQ(st_editor_take_clip(main_window(), small.get(), pf::Rect{7, 8, 16, 17}), 1);
    EXPECT_EQ(st_sprite.abs_x, 7);
    EXPECT_EQ(st_sprite.abs_y, 8);
    EXPECT_EQ(st_frame_at(0)->overlay.rect, (pf::Rect{315, 235, 325, 245}));
}

TEST_F(StProgramTest, new_and_save_without_frames_ask_nothing_and_last_stops_at_399) {
    ASSERT_EQ(start(), 1);
    st_sprite.saved = 0;
    EXPECT_EQ(st_editor_new(), 1);
    EXPECT_EQ(st_editor_save(), 0);
    EXPECT_TRUE(testkit::boxes().empty());
    for (int i = 0; i < ST_MAX_FRAMES; ++i) st_frame_at(i)->used = 1;
    pf::send_message(editor(), pf::WM_COMMAND, kIdLast, 0);
    EXPECT_EQ(st_sprite.current, 399);
    pf::send_message(editor(), pf::WM_COMMAND, kIdNext, 0);
    EXPECT_EQ(st_sprite.current, 399);
    EXPECT_FALSE(pf::beep_log().empty());
}

TEST_F(StProgramTest, x_only_drag_moves_horizontally_and_leaving_the_area_puts_everything_back) {
    ASSERT_EQ(start(), 1);
    pf::SurfaceRef c = filled(40, 40, 9);
    ASSERT_EQ(st_editor_take_clip(main_window(), c.get(), pf::Rect{0, 0, 39, 39}), 1);
    st_frame_at(0)->hit[0] = StBox{300, 220, 310, 230};
    st_sprite.saved = 1;
    ASSERT_TRUE(pf::act_click_id(editor(), kIdMoveX));
    pf::set_active_window(editor());
    pf::inject_mouse_move(work_area(320, 240));
    pf::inject_mouse_button(work_area(320, 240), 0, true);
    pf::inject_mouse_move(work_area(330, 260));
    pf::inject_mouse_button(work_area(330, 260), 0, false);
    drain();
    EXPECT_EQ(st_frame_at(0)->base.rect, (pf::Rect{310, 220, 350, 260}));
    EXPECT_EQ(*st_frame_at(0)->hit[0], (StBox{310, 220, 320, 230}));
    EXPECT_EQ(st_sprite.saved, 0);
    EXPECT_EQ(st_sprite.abs_x, 310);
    // A drag that leaves the work area restores the frame as it was at the press.
    pf::inject_mouse_move(work_area(320, 240));
    pf::inject_mouse_button(work_area(320, 240), 0, true);
    drain();  // the press takes the mouse before the next moves are aimed
    pf::inject_mouse_move(work_area(300, 240));
    pf::inject_mouse_move(work_area(700, 240));
    drain();
    EXPECT_EQ(st_frame_at(0)->base.rect, (pf::Rect{310, 220, 350, 260}));
    EXPECT_EQ(*st_frame_at(0)->hit[0], (StBox{310, 220, 320, 230}));
}

TEST_F(StProgramTest, a_fourth_collision_box_is_refused_and_absolute_frames_do_not_align) {
    ASSERT_EQ(start(), 1);
    pf::SurfaceRef c = filled(40, 40, 9);
    ASSERT_EQ(st_editor_take_clip(main_window(), c.get(), pf::Rect{0, 0, 39, 39}), 1);
    for (auto& b : st_frame_at(0)->collision) b = StBox{1, 1, 2, 2};
    ASSERT_TRUE(pf::act_click_id(editor(), kIdModeCollision));
    pf::set_active_window(editor());
    testkit::answer_message(pf::IDOK);
    pf::inject_mouse_move(work_area(10, 10));
    pf::inject_mouse_button(work_area(10, 10), 0, true);
    drain();
    EXPECT_EQ(testkit::boxes().back().text,
              "충돌박스를 3개이상등록할수 없읍니다.\n마우스오른쪽버튼으로 삭제후사용하세요.");
    pf::inject_mouse_button(work_area(10, 10), 0, false);
    drain();
    ASSERT_TRUE(pf::act_click_id(editor(), kIdModeHit));
    pf::inject_mouse_button(work_area(10, 10), 0, true);
    pf::inject_mouse_move(work_area(20, 30));
    pf::inject_mouse_button(work_area(20, 30), 0, false);
    drain();
    EXPECT_EQ(*st_frame_at(0)->hit[0], (StBox{10, 10, 20, 30}));

    ASSERT_TRUE(pf::act_click_id(editor(), kIdAbsFlag));
    EXPECT_EQ(st_sprite.abs_flag, 1);
    testkit::answer_message(pf::IDOK);
    ASSERT_TRUE(pf::act_click_id(editor(), kIdAlign));
    EXPECT_EQ(testkit::boxes().back().text, "절대좌표로 지정되어 위치변경을 할수없읍니다.");
}

TEST_F(StProgramTest, play_runs_until_a_left_click_and_returns_to_the_current_frame) {
    ASSERT_EQ(start(), 1);
    for (int i = 0; i < 3; ++i) st_frame_at(i)->used = 1;
    st_sprite.current = 1;
    pf::send_message(editor(), pf::WM_PAINT, 0, 0);  // the count playback goes by
    int waits = 0;
    std::uint32_t stopped_at = 0;
    pf::headless_queue_step([&] {
        if (++waits < 200) return false;
        stopped_at = pf::tick_count();
        pf::inject_mouse_button(work_area(5, 5), 0, true);
        return true;
    });
    const std::uint32_t t0 = pf::tick_count();
    pf::send_message(editor(), pf::WM_COMMAND, kIdPlay, 0);
    EXPECT_GT(stopped_at - t0, 100u);  // it played on the clock until the click
    EXPECT_LE(pf::tick_count() - stopped_at, 60u);
    EXPECT_EQ(st_sprite.current, 1);
    EXPECT_FALSE(st_play_is_playing());
    pf::inject_mouse_button(work_area(5, 5), 0, false);
    drain();
}

TEST_F(StProgramTest, play_stops_on_a_left_button_held_anywhere_on_the_screen) {
    ASSERT_EQ(start(), 1);
    for (int i = 0; i < 2; ++i) st_frame_at(i)->used = 1;
    pf::send_message(editor(), pf::WM_PAINT, 0, 0);
    int waits = 0;
    pf::headless_queue_step([&] {
        if (++waits < 50) return false;
        pf::input_mouse_button(1, true);  // the right button goes on playing
        return true;
    });
    pf::headless_queue_step([&] {
        if (++waits < 100) return false;
        pf::input_mouse_button(0, true);  // over no window of the tool: no message reaches it
        return true;
    });
    pf::send_message(editor(), pf::WM_COMMAND, kIdPlay, 0);
    EXPECT_GE(waits, 100);
    EXPECT_FALSE(st_play_is_playing());
    pf::input_mouse_button(0, false);
    pf::input_mouse_button(1, false);
}

TEST_F(StProgramTest, the_two_windows_minimise_and_restore_together) {
    ASSERT_EQ(start(), 1);
    pf::show_window(main_window(), pf::SW_MINIMIZE);
    EXPECT_TRUE(pf::is_iconic(editor()));
    pf::show_window(editor(), pf::SW_RESTORE);
    EXPECT_FALSE(pf::is_iconic(main_window()));
    EXPECT_FALSE(pf::is_iconic(editor()));
}

TEST_F(StProgramTest, colour_pick_shows_the_selected_layer_as_normal_and_takes_its_pixel) {
    ASSERT_EQ(start(), 1);
    pf::SurfaceRef c = filled(10, 10, 0x7BEF);
    ASSERT_EQ(st_editor_take_clip(main_window(), c.get(), pf::Rect{0, 0, 9, 9}), 1);
    StLayer& base = st_frame_at(0)->base;
    base.effect = 2;  // Dark
    base.level = 4;
    st_editor_repaint();  // the controls of a Dark layer: the pick is enabled
    const pf::Point at{base.rect.left + 2, base.rect.top + 3};
    st_editor_render();
    const auto pixel_at = [&] {
        SurfLock lock(st_editor().work.get());
        return lock.view().row(at.y)[at.x];
    };
    ASSERT_NE(pixel_at(), 0x7BEF);  // drawn dark
    ASSERT_TRUE(pf::act_click_id(editor(), kIdPick));
    pf::set_active_window(editor());
    pf::inject_mouse_move(work_area(at.x, at.y));
    drain();
    EXPECT_EQ(pixel_at(), 0x7BEF) << "the pick shows the picture's own colour";
    EXPECT_EQ(base.effect, 2);
    pf::inject_mouse_button(work_area(at.x, at.y), 0, true);
    pf::inject_mouse_button(work_area(at.x, at.y), 0, false);
    drain();
    EXPECT_EQ(base.one_colour, 0x7BEF);
    EXPECT_FALSE(st_editor().pick_armed);
}

TEST_F(StProgramTest, colours_and_sounds_go_to_the_selected_layer_and_below_the_start_folder) {
    ASSERT_EQ(start(), 1);
    pf::SurfaceRef c = filled(10, 10, 9);
    ASSERT_EQ(st_editor_take_clip(main_window(), c.get(), pf::Rect{0, 0, 9, 9}), 1);
    ASSERT_TRUE(pf::act_click_id(editor(), kIdLayerOverlay));
    ASSERT_EQ(st_editor_take_clip(main_window(), c.get(), pf::Rect{0, 0, 9, 9}), 1);
    testkit::answer_color(pf::rgb(1, 2, 3));
    ASSERT_TRUE(pf::act_click_id(editor(), kIdCellopanPick));
    EXPECT_EQ(st_frame_at(0)->overlay.cellophane_colour, static_cast<std::int32_t>(pf::rgb(1, 2, 3)));
    EXPECT_EQ(st_frame_at(0)->base.cellophane_colour, 0);
    EXPECT_EQ(pf::get_dlg_item_int(editor(), kIdCellopanColour), static_cast<int>(pf::rgb(1, 2, 3)));

    const std::string root = pf::file_current_folder();
    project_file("snd/hit.wav", "RIFF");
    testkit::answer_open(root + "/snd/hit.wav");
    ASSERT_TRUE(pf::act_click_id(editor(), kIdWav));
    EXPECT_EQ(st_frame_at(0)->sound, "snd\\hit.wav");
    EXPECT_EQ(pf::get_dlg_item_text(editor(), kIdSound), "snd\\hit.wav");
    // A sound path that would not fit the frame's 99 bytes keeps the old sound.
    const std::string deep = "snd/" + std::string(100, 'd') + ".wav";
    testkit::answer_open(root + "/" + deep);
    testkit::answer_message(pf::IDOK);
    ASSERT_TRUE(pf::act_click_id(editor(), kIdWav));
    EXPECT_EQ(st_frame_at(0)->sound, "snd\\hit.wav");
    // Outside the start folder: refused with the message, and the sound is emptied.
    testkit::answer_open("/elsewhere/x.wav");
    testkit::answer_message(pf::IDOK);
    ASSERT_TRUE(pf::act_click_id(editor(), kIdWav));
    EXPECT_EQ(st_frame_at(0)->sound, "");
}

TEST_F(ToolTest, auto_clip_refuses_empty_and_one_pixel_wide_selections_user_clip_takes_them) {
    pf::SurfaceRef s = filled(20, 10, 0);
    {
        SurfLock lock(s.get());
        for (int y = 2; y < 8; ++y) lock.view().row(y)[5] = 0xFFFF;  // one column
    }
    struct Case {
        pf::Rect r;
        bool auto_ok;
    };
    const Case cases[] = {{{10, 0, 19, 9}, false}, {{0, 0, 19, 9}, false}};
    for (const auto& k : cases) {
        pf::Rect r = k.r;
        EXPECT_EQ(st_auto_clip(dd.get(), s.get(), r) != nullptr, k.auto_ok);
        pf::SurfaceRef u = st_user_clip(dd.get(), s.get(), k.r);
        ASSERT_TRUE(u);
        EXPECT_EQ(u->width(), k.r.right - k.r.left + 1);
        EXPECT_EQ(u->height(), k.r.bottom - k.r.top + 1);
    }
    // Outside the picture, or nothing left after clamping: no clip at all.
    EXPECT_FALSE(st_user_clip(dd.get(), s.get(), pf::Rect{21, 0, 30, 5}));
    EXPECT_FALSE(st_user_clip(dd.get(), s.get(), pf::Rect{20, 0, 30, 5}));
    EXPECT_FALSE(st_user_clip(dd.get(), s.get(), pf::Rect{-9, -9, -1, 3}));
}

TEST(StFindBounds, shrinks_to_the_non_zero_pixels) {
    // 6 x 4, pixels at (1, 1) and (4, 2).
    std::array<std::uint16_t, 24> px{};
    px[1 * 6 + 1] = 1;
    px[2 * 6 + 4] = 9;
    pf::Rect r{0, 0, 5, 3};
    EXPECT_EQ(st_find_bounds(px.data(), 6, r), 1);
    EXPECT_EQ(r, (pf::Rect{1, 1, 4, 2}));
    std::array<std::uint16_t, 24> none{};
    pf::Rect e{0, 0, 5, 3};
    EXPECT_EQ(st_find_bounds(none.data(), 6, e), 0);
    EXPECT_EQ(e.top, 0);
    EXPECT_EQ(e.bottom, 0);
}

TEST_F(ToolTest, data_paths_must_lie_below_the_start_folder_by_whole_components) {
    struct Case {
        const char* folder;
        const char* path;
        int ok;
        const char* rel;
    };
    const Case cases[] = {
        {"/home/me/proj", "/home/me/proj/snd/a.wav", 1, "snd\\a.wav"},
        {"/home/me/proj/", "/home/me/proj/a.wav", 1, "a.wav"},
        {"C:\\game", "C:\\game\\snd\\b.wav", 1, "snd\\b.wav"},
        {"/home/me/proj", "/home/me/project2/a.wav", 0, ""},
        {"/home/me/proj", "/home/me/proj", 0, ""},
        {"C:\\game", "D:\\game\\a.wav", 0, ""},
    };
    for (const auto& k : cases) {
        std::string out = "untouched";
        if (!k.ok) testkit::answer_message(pf::IDOK);
        EXPECT_EQ(st_relative_data_path(k.folder, k.path, out), k.ok) << k.path;
        EXPECT_EQ(out, k.ok ? std::string(k.rel) : std::string("untouched")) << k.path;
        if (!k.ok) {
            EXPECT_EQ(testkit::boxes().back().text,
                      std::string(k.path) + "화일은 " + k.folder + "의 하위디렉토리에 테이타가 존재해야합니다.");
        }
    }
}

pf::Lresult ret_proc(pf::Hwnd h, std::uint32_t m, pf::Wparam w, pf::Lparam l) { return pf::def_window_proc(h, m, w, l); }

TEST_F(ToolTest, ret_files_keep_the_rectangle_and_five_strings_cut_to_their_buffers) {
    pf::register_class(pf::WndClass{"retw", &ret_proc, 0, 0});
    const pf::Hwnd w = pf::create_window(0, "retw", "창", pf::WS_POPUP | pf::WS_CAPTION | pf::WS_VISIBLE,
                                         pf::Rect{10, 20, 310, 220}, 0);
    const std::string folder = pf::file_current_folder();
    const std::string long_text(400, 'a');
    ASSERT_EQ(st_ret_write(w, folder, {"one", "", long_text, "four", "다섯"}), 1);
    pf::move_window(w, 0, 0, 50, 50);
    std::array<std::string, 5> got;
    ASSERT_EQ(st_ret_read(w, folder, got), 1);
    EXPECT_EQ(pf::get_window_rect(w), (pf::Rect{10, 20, 310, 220}));
    EXPECT_EQ(got[0], "one");
    EXPECT_EQ(got[2], std::string(259, 'a'));
    EXPECT_EQ(got[4], "다섯");
    // Minimised: nothing written.
    pf::file_delete(folder + "/창.ret");
    pf::show_window(w, pf::SW_MINIMIZE);
    EXPECT_EQ(st_ret_write(w, folder, {}), 0);
    EXPECT_FALSE(pf::file_exists(folder + "/창.ret"));
    // A damaged file changes nothing.
    pf::file_write_replace(folder + "/창.ret", std::string("\x01\x02", 2));
    EXPECT_EQ(st_ret_read(w, folder, got), 0);
}

}  // namespace
