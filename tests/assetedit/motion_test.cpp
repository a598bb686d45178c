// The motion editor: cutting frames from a picture with the mouse, the frame commands,
// the clip file as the runtime reads it, the refusals, the questions and playback.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "assetedit/asset_install.h"
#include "assetedit/motion.h"
#include "media/dd.h"
#include "platform/clock.h"
#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/inject.h"
#include "platform/msgbox.h"
#include "platform/restpl.h"
#include "platform/wnd.h"
#include "runtime/clip.h"
#include "shell/app_dispatch.h"
#include "shell/app_hooks.h"
#include "shell/pbox.h"
#include "tests/assetedit/editor_fixture.h"
#include "tests/runtime/clip_fixture.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/ui.h"

namespace {

std::string g_reloaded;

class Motion : public assettest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        motion_ed = MotionEditor{};
        motion_pic = MotionPicture{};
        motion_editor_hooks() = MotionEditorHooks{};
        g_reloaded.clear();
        clip_table_init();
    }
    void TearDown() override {
        clip_free_all();
        motion_ed = MotionEditor{};
        motion_pic = MotionPicture{};
        EditorTest::TearDown();
    }

    // Opens the editor; body runs with dialog 167 up, then the editor is closed (its
    // changes dropped).
    void with_editor(const std::function<void(pf::Hwnd)>& body) {
        const int opened = run_editor(kMotionDialogCaption, [] { return motion_open(0); }, body, [](pf::Hwnd d) {
            if (!motion_get_dialog()) return;
            motion_ed.changed = 0;
            pf::act_click_id(d, kMotionOk);
        });
        ASSERT_EQ(opened, 1);
        EXPECT_EQ(motion_get_hwnd(), pf::kNoWindow);
        EXPECT_EQ(motion_get_dialog(), pf::kNoWindow);
    }

    // A 24-bit BMP of w x h, black with a red block over [x0, x1) x [y0, y1).
    std::string write_bmp(const std::string& name, int w, int h, int x0, int y0, int x1, int y1) {
        return EditorTest::write_bmp(name, w, h, {{x0, y0, x1, y1}});
    }
    void write_file(const std::string& name, const std::string& bytes) {
        std::FILE* f = std::fopen((project() / name).c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    // Drags the left button over the picture window between two client points.
    void drag_picture(pf::Point from, pf::Point to) { drag_left(motion_get_hwnd(), from, to); }

    // Puts a w x h frame of one colour into slot i (on the dialog's display when open).
    static void put_frame(int i, int w, int h, std::uint16_t colour = 0xF800) {
        pf::DisplayRef own;
        pf::DdDisplay* dd = motion_ed.dd.get();
        if (!dd) {
            pf::dd_create(pf::DdDevice::default_device, nullptr, &own);
            own->set_cooperative_level(0, pf::DDSCL_NORMAL);
            dd = own.get();
        }
        pf::SurfaceRef s = dd_create_offscreen(dd, w, h);
        dd_fill_pixels(s.get(), colour);
        const int keep = motion_ed.current;
        motion_ed.current = i;
        ASSERT_EQ(motion_place_frame(0, s.get(), w, h), 1);
        motion_ed.current = keep;
    }

    static std::string last_box_text() {
        return testkit::boxes().empty() ? "" : testkit::boxes().back().text;
    }
};

TEST_F(Motion, a_dragged_rectangle_is_trimmed_to_the_pose_and_centred_at_both_zooms) {
    const std::string bmp = write_bmp("poses.bmp", 60, 40, 10, 5, 25, 18);  // a 15 x 13 pose
    with_editor([&](pf::Hwnd d) {
        ASSERT_EQ(motion_set_picture(bmp.c_str()), 1);
        drag_picture({2, 2}, {40, 30});
        const MotionFrame& f0 = motion_ed.frames[0];
        ASSERT_TRUE(f0.picture);
        EXPECT_EQ(f0.width, 15);
        EXPECT_EQ(f0.height, 13);
        EXPECT_EQ(f0.dx, -7);  // -(w >> 1): one pixel more to the left for an odd width
        EXPECT_EQ(f0.dy, -6);
        EXPECT_EQ(f0.box, (std::array<std::int32_t, 4>{185, 170, 200, 183}));
        EXPECT_EQ(motion_pic.band, (std::array<std::int32_t, 4>{10, 5, 24, 17}));
        EXPECT_EQ(motion_ed.changed, 1);

        ASSERT_TRUE(pf::act_click_id(d, kMotionFf));
        ASSERT_TRUE(pf::act_click_id(d, kMotionZoom));
        EXPECT_EQ(motion_ed.zoom, 2);
        EXPECT_EQ(pf::get_dlg_item_text(d, kMotionZoom), "축소");
        drag_picture({40, 30}, {2, 2});  // dragged backwards
        EXPECT_EQ(motion_ed.frames[1].width, 15);
        EXPECT_EQ(motion_ed.frames[1].dx, -7);

        ASSERT_TRUE(pf::act_click_id(d, kMotionFf));
        drag_picture({12, 9}, {-30, -40});  // released outside the window: clamped to 0
        EXPECT_EQ(motion_pic.band, (std::array<std::int32_t, 4>{10, 5, 12, 9}));
        EXPECT_EQ(motion_ed.frames[2].width, 3);
        EXPECT_EQ(motion_ed.frames[2].height, 5);
        EXPECT_EQ(pf::get_dlg_item_text(d, kMotionCount), "3");

        drag_picture({30, 25}, {50, 35});  // only colour 0: no frame, no band
        EXPECT_EQ(motion_pic.band[0], MOTION_NO_RECT);
        EXPECT_EQ(motion_count_frames(), 3);
    });
}

TEST_F(Motion, cuts_wider_than_384_or_higher_than_352_are_refused_with_their_message) {
    const std::string bmp = write_bmp("big.bmp", 400, 360, 0, 0, 400, 360);
    with_editor([&](pf::Hwnd) {
        ASSERT_EQ(motion_set_picture(bmp.c_str()), 1);
        const struct {
            std::array<std::int32_t, 4> band;
            int placed;
            const char* message;
        } cases[] = {
            {{0, 0, 384, 100}, 0, "가로크기가 제한범위를 벗어났읍니다."},
            {{0, 0, 100, 352}, 0, "세로크기가 제한범위를 벗어났읍니다."},
            {{0, 0, 383, 351}, 1, nullptr},
        };
        for (const auto& k : cases) {
            motion_pic.band = k.band;
            if (k.message) testkit::answer_message(pf::IDOK);
            EXPECT_EQ(motion_cut_frame(), k.placed);
            if (k.message) {
                EXPECT_EQ(last_box_text(), k.message);
            }
        }
        EXPECT_EQ(motion_ed.frames[0].width, 384);
        EXPECT_EQ(motion_ed.frames[0].height, 352);
        // A cut over an existing frame asks first; No keeps it.
        motion_pic.band = {0, 0, 9, 9};
        testkit::answer_message(pf::IDNO);
        EXPECT_EQ(motion_cut_frame(), 0);
        EXPECT_EQ(motion_ed.frames[0].width, 384);
    });
}

TEST_F(Motion, a_saved_clip_plays_in_the_runtime_with_its_frames_sounds_link_and_end_mode) {
    write_file("stand.chr", cliptest::bytes_of(cliptest::clip(1)));
    put_frame(0, 10, 2, 0x1234);
    put_frame(1, 5, 20, 0x07E0);
    motion_ed.frames[1].box[0] = MOTION_NO_RECT;
    ASSERT_EQ(motion_set_sound("snd\\step.wav"), 1);
    ASSERT_EQ(motion_set_link((std::string(start_folder) + "/stand.chr").c_str()), 1);
    EXPECT_STREQ(motion_ed.link, "stand.chr");  // kept relative to the project
    motion_ed.fps = 12;
    motion_ed.step_x = 4;
    motion_set_end_mode(kChrEndPingPong);
    ASSERT_EQ(motion_write("walk.chr"), 1);

    ChrClip file;
    ASSERT_EQ(chr_read("walk.chr", file, ChrMagic::check), ChrError::none);
    EXPECT_EQ(file.frames[0].box, (std::array<std::int32_t, 4>{-5, -1, 5, 1}));  // relative to the origin
    EXPECT_EQ(file.frames[1].box[0], 9999807);                                   // no box

    const int clip = clip_load("walk.chr", 0, nullptr);
    ASSERT_GE(clip, 0);
    const AnimClip& c = clip_table[static_cast<std::size_t>(clip)];
    EXPECT_EQ(c.frame_count, 2);
    EXPECT_EQ(c.frame_delay, 83);
    EXPECT_EQ(c.step_x, 4);
    EXPECT_EQ(c.end_mode, kChrEndPingPong);
    EXPECT_STREQ(clip_get_name(clip_get_link(clip)), "stand");
    EXPECT_EQ(c.frames[0]->sound_file, "snd\\step.wav");
    EXPECT_EQ(c.frames[1]->x, -2);
    EXPECT_EQ(c.frames[1]->band_count, 2);
    EXPECT_EQ(cliptest::surface_pixels(c.frames[1]->bands[1].get()), std::vector<std::uint16_t>(5 * 4, 0x07E0));

    ASSERT_EQ(motion_read("walk.chr"), 1);
    EXPECT_EQ(motion_ed.count, 2);
    EXPECT_EQ(motion_ed.frames[0].box, (std::array<std::int32_t, 4>{187, 175, 197, 177}));
    EXPECT_EQ(motion_ed.frames[1].box[0], MOTION_NO_RECT);
    EXPECT_STREQ(motion_ed.frames[0].sound, "snd\\step.wav");
    EXPECT_EQ(motion_ed.end_mode, kChrEndPingPong);
    EXPECT_EQ(motion_ed.changed, 0);

    motion_clear();
    put_frame(0, 10, 2);
    ASSERT_EQ(motion_write("small.chr"), 1);
    EXPECT_EQ(std::filesystem::file_size(project() / "small.chr"), 108u);
}

TEST_F(Motion, frame_commands_step_delete_and_mark_changes) {
    with_editor([&](pf::Hwnd d) {
        ASSERT_TRUE(pf::act_click_id(d, kMotionLast));
        EXPECT_EQ(motion_ed.current, 0);                // no frames: stays on 0
        EXPECT_EQ(motion_play(), 0);                     // nothing to play
        for (int i = 0; i < 5; ++i) put_frame(i, 4 + i, 4);
        std::strcpy(motion_ed.frames[4].sound, "last.wav");
        motion_ed.changed = 0;

        pf::set_dlg_item_text(d, kMotionStepX, "3");   // steps mark the clip changed
        EXPECT_EQ(motion_ed.step_x, 3);
        EXPECT_EQ(motion_ed.changed, 1);
        pf::set_dlg_item_text(d, kMotionFps, "12");
        EXPECT_EQ(motion_ed.fps, 12);
        pf::set_dlg_item_text(d, kMotionFps, "x");     // no number: 0
        EXPECT_EQ(motion_ed.fps, 0);

        write_file("stand.chr", cliptest::bytes_of(cliptest::clip(1)));
        testkit::answer_open(std::string(start_folder) + "/stand.chr");
        ASSERT_TRUE(pf::act_click_id(d, kMotionLink));
        EXPECT_STREQ(motion_ed.link, "stand.chr");
        EXPECT_EQ(pf::get_dlg_item_text(d, kMotionLinkName), "stand.chr");
        testkit::answer_message(pf::IDYES);
        ASSERT_TRUE(pf::act_click_id(d, kMotionUnlink));
        EXPECT_STREQ(motion_ed.link, "");

        motion_ed.current = 2;
        testkit::answer_message(pf::IDYES);
        ASSERT_TRUE(pf::act_click_id(d, kMotionDel));
        EXPECT_EQ(motion_ed.count, 4);
        const int widths[] = {4, 5, 7, 8};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(motion_ed.frames[static_cast<std::size_t>(i)].width, widths[i]) << i;
        EXPECT_STREQ(motion_ed.frames[3].sound, "last.wav");
        EXPECT_FALSE(motion_ed.frames[4].picture);
        EXPECT_STREQ(motion_ed.frames[4].sound, "");

        motion_ed.changed = 0;
        motion_ed.current = 3;
        ASSERT_TRUE(pf::act_click_id(d, kMotionSoundClear));  // clearing a sound is a change
        EXPECT_EQ(motion_ed.changed, 1);

        put_frame(49, 4, 4);
        motion_ed.current = 49;
        testkit::answer_message(pf::IDOK);
        ASSERT_TRUE(pf::act_click_id(d, kMotionFf));
        EXPECT_EQ(last_box_text(), "한정프레임수를 초과합니다.");
        EXPECT_EQ(motion_ed.current, 49);

        ASSERT_TRUE(pf::act_click_id(d, kMotionEndRepeat));
        EXPECT_EQ(pf::is_dlg_button_checked(d, kMotionEndRepeat), pf::BST_CHECKED);
        EXPECT_EQ(pf::is_dlg_button_checked(d, kMotionEndNormal), 0);
    });
}

TEST_F(Motion, keeps_clip_and_changed_flag_when_the_file_cannot_be_written) {
    motion_editor_hooks().maded_reload_char_type = [](const char* path) { g_reloaded = path; };
    with_editor([&](pf::Hwnd d) {
        EXPECT_EQ(motion_save(), 0);  // no frames: nothing
        put_frame(0, 6, 6);
        testkit::answer_save(std::string(start_folder) + "/no/such/folder/a.chr");
        testkit::answer_message(pf::IDOK);
        ASSERT_TRUE(pf::act_click_id(d, kMotionSaveAs));
        EXPECT_EQ(last_box_text(), "화일을 열수 없읍니다.");
        EXPECT_EQ(motion_ed.changed, 1);
        EXPECT_EQ(motion_count_frames(), 1);
        EXPECT_TRUE(g_reloaded.empty());

        testkit::answer_save(std::string(start_folder) + "/a.chr");
        ASSERT_TRUE(pf::act_click_id(d, kMotionSaveAs));
        EXPECT_EQ(motion_ed.changed, 0);
        EXPECT_STREQ(motion_ed.path, "a.chr");
        EXPECT_EQ(g_reloaded, "a.chr");
        EXPECT_EQ(pf::get_dlg_item_text(d, kMotionFileName), "   ");

        motion_ed.changed = 1;
        testkit::answer_message(pf::IDOK);
        ASSERT_TRUE(pf::act_click_id(d, kMotionSave));  // under its path, then "저장"
        EXPECT_EQ(last_box_text(), "저장");
    });
    for (const auto& e : std::filesystem::directory_iterator(project()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(Motion, loading_refuses_files_that_are_no_clip_or_are_damaged) {
    const std::string good = cliptest::bytes_of(cliptest::clip(2));
    std::string magic = good, count = good, cut = good.substr(0, good.size() - 5);
    magic[0] = 'X';
    count[20] = 51;
    write_file("magic.chr", magic);
    write_file("count.chr", count);
    write_file("cut.chr", cut);
    for (const char* name : {"magic.chr", "count.chr", "cut.chr"}) {
        put_frame(0, 4, 4);
        const std::size_t beeps = pf::beep_log().size();
        testkit::answer_message(pf::IDOK);
        EXPECT_EQ(motion_read(name), 0) << name;
        EXPECT_EQ(last_box_text(), "캐릭터화일이 아닙니다.") << name;
        EXPECT_EQ(pf::beep_log().size(), beeps + 1) << name;
        EXPECT_EQ(motion_ed.count, 0) << name;  // the editor stays empty
    }
    const std::size_t shown = testkit::boxes().size();
    EXPECT_EQ(motion_read("missing.chr"), 0);
    EXPECT_EQ(testkit::boxes().size(), shown);
}

TEST_F(Motion, link_and_sound_are_kept_relative_and_within_their_lengths) {
    testkit::TempFolder outside;
    outside.write("x.chr", "CHARANIM");
    write_file("in.chr", "CHARANIM");
    const struct {
        std::string chosen;
        int link_ok, sound_ok;
    } cases[] = {
        {std::string(start_folder) + "/in.chr", 1, 1},
        {(outside.path() / "x.chr").string(), 0, 0},
        {std::string(CHR_MAX_SOUND, 's'), 1, 1},
        {std::string(CHR_MAX_SOUND + 1, 's'), 1, 0},
        {std::string(CHR_MAX_LINK, 'l'), 1, 0},
        {std::string(CHR_MAX_LINK + 1, 'l'), 0, 0},
    };
    put_frame(0, 4, 4);
    for (const auto& k : cases) {
        std::memset(motion_ed.link, 0, sizeof motion_ed.link);
        EXPECT_EQ(motion_set_link(k.chosen.c_str()), k.link_ok) << k.chosen.size();
        EXPECT_EQ(motion_set_sound(k.chosen.c_str()), k.sound_ok) << k.chosen.size();
        EXPECT_LE(std::strlen(motion_ed.link), static_cast<std::size_t>(CHR_MAX_LINK));
    }
}

TEST_F(Motion, closing_new_and_load_ask_about_a_changed_clip) {
    with_editor([&](pf::Hwnd d) {
        put_frame(0, 4, 4);
        testkit::answer_message(pf::IDCANCEL);
        ASSERT_TRUE(pf::act_click_id(d, kMotionOk));
        EXPECT_EQ(motion_get_dialog(), d);  // cancelled: still open
        testkit::answer_message(pf::IDCANCEL);
        ASSERT_TRUE(pf::act_click_id(d, kMotionNew));
        EXPECT_EQ(motion_count_frames(), 1);
        testkit::answer_message(pf::IDNO);
        ASSERT_TRUE(pf::act_click_id(d, kMotionNew));
        EXPECT_EQ(motion_count_frames(), 0);
        put_frame(0, 4, 4);
        testkit::answer_message(pf::IDNO);
        pf::send_message(motion_get_hwnd(), pf::WM_CLOSE, 0, 0);  // the picture window closes both
        EXPECT_EQ(motion_get_dialog(), pf::kNoWindow);
    });
}

TEST_F(Motion, playback_waits_by_the_clock_stops_on_a_click_and_puts_the_frame_back) {
    with_editor([&](pf::Hwnd d) {
        for (int i = 0; i < 3; ++i) put_frame(i, 4, 4);
        motion_ed.current = 1;
        motion_ed.fps = 10;
        static pf::Point press;
        press = pf::client_to_screen(d, {200, 200});
        pf::set_timer(d, 77, 350, [](pf::Hwnd h, std::uint32_t, std::uintptr_t id, std::uint32_t) {
            pf::kill_timer(h, id);
            pf::inject_mouse_button(press, 1, true);
        });
        const std::uint32_t start = pf::tick_count();
        const int shown = motion_play();
        EXPECT_EQ(shown, 4);  // at 0, 100, 200 and 300 ms
        EXPECT_GE(pf::tick_count() - start, 350u);
        EXPECT_EQ(motion_ed.current, 1);
        EXPECT_EQ(motion_ed.playing, 0);
        pf::inject_mouse_button(press, 1, false);
        testkit::pump();
    });
}

TEST_F(Motion, box_and_frame_drags_on_the_work_area_follow_the_zoom) {
    with_editor([&](pf::Hwnd d) {
        put_frame(0, 20, 20);  // the frame rectangle is (182, 166)-(202, 186)
        const pf::Rect w = pf::get_window_rect(d);
        auto at = [&](int x, int y) { return pf::Point{w.left + kMotionWorkDx + x, w.top + kMotionWorkDy + y}; };
        auto drag = [&](pf::Point a, pf::Point b, int button) {
            pf::set_active_window(d);
            pf::inject_mouse_move(a);
            pf::inject_mouse_button(a, button, true);
            testkit::pump();
            pf::inject_mouse_move(b);
            pf::inject_mouse_button(b, button, false);
            testkit::pump();
        };
        drag(at(170, 160), at(190, 180), 0);  // a box over the frame's corner is cut to it
        EXPECT_EQ(motion_ed.frames[0].box, (std::array<std::int32_t, 4>{182, 166, 190, 180}));
        const std::size_t beeps = pf::beep_log().size();
        drag(at(10, 10), at(30, 30), 0);      // beside the frame: a beep and no box
        EXPECT_EQ(motion_ed.frames[0].box[0], MOTION_NO_RECT);
        EXPECT_EQ(pf::beep_log().size(), beeps + 1);

        ASSERT_TRUE(pf::act_click_id(d, kMotionZoom));
        // At zoom 2 the screen point (192 + 2 * 4, 176) shows work pixel (196, 176)...
        const pf::Point grip = at(2 * (196 - 96), 2 * (176 - 88));
        drag(grip, {grip.x + 10, grip.y - 6}, 1);  // ...and 10 screen pixels move it by 5
        EXPECT_EQ(motion_ed.frames[0].dx, -10 + 5);
        EXPECT_EQ(motion_ed.frames[0].dy, -10 - 3);
        EXPECT_EQ(motion_ed.frame_dragging, 0);
    });
}

TEST_F(Motion, the_dialog_keeps_its_place_and_folder_in_chardlg_ret) {
    with_editor([&](pf::Hwnd d) {
        pf::move_window(d, 40, 60, pf::get_window_rect(d).width(), pf::get_window_rect(d).height());
        std::strcpy(motion_ed.folder, "clips");
    });
    std::memset(motion_ed.folder, 0, sizeof motion_ed.folder);
    with_editor([&](pf::Hwnd d) {
        EXPECT_EQ(pf::get_window_rect(d).left, 40);
        EXPECT_EQ(pf::get_window_rect(d).top, 60);
        EXPECT_STREQ(motion_ed.folder, "clips");
    });
}

TEST_F(Motion, the_preview_box_shows_a_clips_first_frame) {
    assetedit_install();
    ChrClip c = cliptest::clip(2, "next.chr", 3, 5);
    write_file("pose.chr", cliptest::bytes_of(c));
    pf::DisplayRef dd;
    ASSERT_EQ(pf::dd_create(pf::DdDevice::default_device, nullptr, &dd), pf::DD_OK);
    dd->set_cooperative_level(0, pf::DDSCL_NORMAL);
    pf::SurfaceRef s = pbox_readers().picture[kPreviewChr](dd.get(), "pose.chr");
    ASSERT_TRUE(s);
    EXPECT_EQ(cliptest::surface_pixels(s.get()), c.frames[0].pixels);
    app_register_editor(AppEditor::motion, AppEditorOps{});
    pbox_readers().picture[kPreviewChr] = nullptr;
}

TEST_F(Motion, the_main_menu_opens_it_and_the_toolbar_button_closes_it) {
    assetedit_install();
    bool ran = false;
    testkit::when_window(kMotionDialogCaption, [&](pf::Hwnd) {
        ran = true;
        EXPECT_TRUE(motion_get_hwnd());
        put_frame(0, 4, 4);
        testkit::answer_message(pf::IDNO);                       // changed: asked, not saved
        app_dispatch_command(pf::kNoWindow, kBtnMotion, 0);  // the toggle closes it
    });
    app_dispatch_command(pf::kNoWindow, kCmdMotionEditor, 0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(motion_get_hwnd(), pf::kNoWindow);
    EXPECT_EQ(motion_get_dialog(), pf::kNoWindow);
    EXPECT_TRUE(std::filesystem::exists(project() / "char.ret"));
    EXPECT_TRUE(std::filesystem::exists(project() / "chardlg.ret"));
    app_register_editor(AppEditor::motion, AppEditorOps{});
    pbox_readers().picture[kPreviewChr] = nullptr;
}

TEST_F(Motion, the_cursor_export_writes_sizes_box_offsets_and_plain_rows) {
    EXPECT_EQ(motion_export_cursor(1), 0);  // no frames
    put_frame(0, 3, 2, 0x0101);
    put_frame(1, 2, 1, 0x0202);
    motion_ed.frames[1].box[0] += 4;
    motion_ed.frames[1].box[1] -= 1;
    ASSERT_EQ(motion_export_cursor(1), 1);
    std::string want = "MC1.0";
    want.push_back('\x01');
    auto put = [&](std::int32_t v) {
        for (int i = 0; i < 4; ++i) want.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    };
    put(2);
    // Frame 0's box starts at (191, 175); frame 1's at (191 + 4, 176 - 1).
    put(3), put(2), put(6), put(0), put(0);
    want.append(12, '\x01');
    put(2), put(1), put(2), put(4), put(0);
    want.append(4, '\x02');
    std::FILE* f = std::fopen((project() / "Lmouse.psy").c_str(), "rb");
    ASSERT_TRUE(f);
    std::string got(200, '\0');
    got.resize(std::fread(got.data(), 1, got.size(), f));
    std::fclose(f);
    EXPECT_EQ(got, want);
}

TEST_F(Motion, the_installer_fills_the_editor_entry_and_the_clip_preview) {
    assetedit_install();
    EXPECT_TRUE(app_editor_ops(AppEditor::motion).open);
    EXPECT_EQ(app_editor_ops(AppEditor::motion).window, &motion_get_hwnd);
    EXPECT_EQ(pbox_readers().picture[kPreviewChr], &motion_load_first_frame);
    app_register_editor(AppEditor::motion, AppEditorOps{});
    pbox_readers().picture[kPreviewChr] = nullptr;
}

}  // namespace
