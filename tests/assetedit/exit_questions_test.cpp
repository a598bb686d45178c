// The program's exit with the object editor and the motion editor holding unsaved work:
// their save questions come before anything closes, and a Cancel or a Yes that was not
// saved keeps the program, every window and every edit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assetedit/asset_install.h"
#include "assetedit/motion.h"
#include "assetedit/osced.h"
#include "media/dd.h"
#include "platform/msgbox.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"
#include "shell/app_hooks.h"
#include "tests/assetedit/editor_fixture.h"
#include "tests/runtime/osc_fixture.h"
#include "tests/sdl/sdl_events.h"
#include "tests/sdl/sdl_offscreen.h"
#include "tests/testkit/ui.h"

namespace {

constexpr const char* kObjectQuestion = "오브젝트가 변경되었읍니다. 저장할까요?";
constexpr const char* kMotionQuestion = "저장할까요?";
constexpr const char* kStoppedText = "저장하지 못해 에디터를 종료하지 않습니다.";

class ExitQuestions : public assettest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        uninstall();
        OpenEditorFlags = {};
        osced = OscedState{};
        osced_hooks() = OscedHooks{};
        motion_ed = MotionEditor{};
        motion_pic = MotionPicture{};
        motion_editor_hooks() = MotionEditorHooks{};
        install_host();
        assetedit_install();
        int code = 0;
        ASSERT_TRUE(app_enter(0, pf::SW_SHOWNORMAL, &code));
    }
    // The host the program runs on: the test kit's headless one unless a test says.
    virtual void install_host() {}
    void TearDown() override {
        if (pf::is_window(main_window)) pf::destroy_window(main_window);
        main_window = pf::kNoWindow;
        osced = OscedState{};
        motion_ed = MotionEditor{};
        motion_pic = MotionPicture{};
        uninstall();
        pbox_readers() = PboxReaders{};
        OpenEditorFlags = {};
        EditorTest::TearDown();
    }

    // Opens the object editor from the main menu with one changed frame in it.
    static void open_changed_object() {
        app_dispatch_command(main_window, kCmdObjectEditor, 0);
        ASSERT_TRUE(osced.dialog);
        osctest::set_frame(osced.frames, 0, osced.dd.get(), 1, 1, osctest::solid(5));
        ObjFrame& f = osced.frames.frame[0];
        osced_install_frame(0, std::move(f.cells), std::move(f.picture), 16, 16);
        osced.changed = 1;
    }
    // Puts a changed 4 x 4 frame into the open motion editor.
    static void change_motion_clip() {
        pf::SurfaceRef s = dd_create_offscreen(motion_ed.dd.get(), 4, 4);
        dd_fill_pixels(s.get(), 0xF800);
        ASSERT_EQ(motion_place_frame(0, s.get(), 4, 4), 1);
        ASSERT_EQ(motion_ed.changed, 1);
    }
    static int count_boxes(const std::string& text) {
        int n = 0;
        for (const pf::BoxRecord& b : testkit::boxes()) n += b.text == text;
        return n;
    }
    static void exit_program() { pf::send_message(main_window, pf::WM_CLOSE, 0, 0); }

    // How the person stops the exit: Cancel, or a Yes whose save box is cancelled.
    struct Stop {
        const char* name;
        int button;
        bool says_why;
    };
    static constexpr Stop kStops[] = {{"cancel", pf::IDCANCEL, false}, {"yes not saved", pf::IDYES, true}};
    static void answer(const Stop& s) {
        testkit::answer_message(s.button);
        if (s.button != pf::IDYES) return;
        testkit::answer_file_cancel(true);
        testkit::answer_message(pf::IDOK);  // the notice that the exit stops
    }
};

TEST_F(ExitQuestions, a_cancelled_or_unsaved_object_question_keeps_the_program_and_the_object) {
    open_changed_object();
    const pf::Hwnd picture = osced.picture_wnd, dialog = osced.dialog;
    for (const Stop& s : kStops) {
        SCOPED_TRACE(s.name);
        const int stopped_before = count_boxes(kStoppedText);
        answer(s);
        exit_program();
        ASSERT_TRUE(pf::is_window(main_window));
        EXPECT_EQ(osced.picture_wnd, picture);
        EXPECT_EQ(osced.dialog, dialog);
        EXPECT_TRUE(pf::is_window(picture) && pf::is_window(dialog));
        EXPECT_EQ(osced.changed, 1);
        EXPECT_TRUE(osced.frames.frame[0].used);
        EXPECT_EQ(OpenEditorFlags[kOpenObject], 1);
        EXPECT_FALSE(std::filesystem::exists(project() / kOpenEditorsFile)) << "nothing written yet";
        EXPECT_EQ(count_boxes(kStoppedText), stopped_before + (s.says_why ? 1 : 0));
    }
    // No lets the exit go on, and the closing editor asks nothing more.
    const int asked = count_boxes(kObjectQuestion);
    testkit::answer_message(pf::IDNO);
    exit_program();
    EXPECT_FALSE(pf::is_window(main_window));
    EXPECT_FALSE(osced.picture_wnd);
    EXPECT_FALSE(pf::is_window(picture));
    EXPECT_EQ(count_boxes(kObjectQuestion), asked + 1);
    EXPECT_TRUE(std::filesystem::exists(project() / kOpenEditorsFile));
}

TEST_F(ExitQuestions, a_cancelled_or_unsaved_motion_question_keeps_both_editors_and_their_work) {
    open_changed_object();
    bool ran = false;
    testkit::when_window(kMotionDialogCaption, [&](pf::Hwnd d) {
        ran = true;
        change_motion_clip();
        const pf::Hwnd picture = motion_get_hwnd();
        for (const Stop& s : kStops) {
            SCOPED_TRACE(s.name);
            testkit::answer_message(pf::IDNO);  // the object editor's question comes first
            answer(s);
            exit_program();
            ASSERT_TRUE(pf::is_window(main_window));
            EXPECT_EQ(motion_get_dialog(), d);
            EXPECT_EQ(motion_get_hwnd(), picture);
            EXPECT_EQ(motion_ed.changed, 1);
            EXPECT_EQ(motion_count_frames(), 1);
            // The object editor's No does not count until the exit goes on.
            EXPECT_TRUE(osced.dialog);
            EXPECT_EQ(osced.changed, 1);
        }
        const int object_asked = count_boxes(kObjectQuestion), motion_asked = count_boxes(kMotionQuestion);
        testkit::answer_message(pf::IDNO);
        testkit::answer_message(pf::IDNO);
        exit_program();
        EXPECT_FALSE(pf::is_window(main_window));
        EXPECT_EQ(motion_get_dialog(), pf::kNoWindow);
        EXPECT_FALSE(osced.picture_wnd);
        EXPECT_EQ(count_boxes(kObjectQuestion), object_asked + 1);
        EXPECT_EQ(count_boxes(kMotionQuestion), motion_asked + 1);
    });
    app_dispatch_command(main_window, kCmdMotionEditor, 0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(motion_get_hwnd(), pf::kNoWindow);
}

// The same exit answered by a person on the sdl host: the Exit command's question clicked
// OK, then the object editor's save question clicked Cancel, with SDL's own mouse events
// on the boxes where the host shows them.
class ExitOnSdlHost : public ExitQuestions {
protected:
    void install_host() override {
        std::string error;
        host_ = sdltest::offscreen_host(1024, 768, &error);
        ASSERT_NE(host_, nullptr) << error;
        host_->keep_frames(true);
    }
    void SetUp() override {
        ExitQuestions::SetUp();
        if (const pf::Hwnd splash = app_splash_window()) pf::send_message(splash, pf::WM_CLOSE, 0, 0);
    }
    void TearDown() override {
        ExitQuestions::TearDown();
        pf::host_install_headless();
    }
    SDL_Event mouse_event(Uint32 type, pf::Point p) const { return sdltest::mouse_event(host_->sdl_window_id(), type, p); }
    // Clicks, in order, on button id of the box titled caption once that box is the active
    // window: the pointer moves there, the button goes down and comes up, a frame apart.
    struct BoxClick {
        std::string caption;
        int id;
    };
    void click_in_boxes(std::vector<BoxClick> clicks) {
        auto left = std::make_shared<std::vector<BoxClick>>(std::move(clicks));
        queue_next_click(left);
    }
    void queue_next_click(const std::shared_ptr<std::vector<BoxClick>>& left) {
        if (left->empty()) return;
        host_->queue_frame_step([this, left] {
            const BoxClick c = left->front();
            const pf::Hwnd box = pf::get_active_window();
            if (pf::get_window_text(box) != c.caption) return queue_next_click(left);  // not up yet
            const pf::Rect r = pf::get_window_rect(pf::get_dlg_item(box, c.id));
            const pf::Point at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            left->erase(left->begin());
            push(mouse_event(SDL_MOUSEMOTION, at));
            host_->queue_frame_step([this, at, id = c.id] {
                // The box has been drawn by now: the shot shows what the person sees.
                if (const char* dir = std::getenv("QV_SHOTS"))
                    host_->save_screenshot(std::string(dir) + "/exit-box-" + std::to_string(id) + ".png");
                push(mouse_event(SDL_MOUSEBUTTONDOWN, at));
            });
            host_->queue_frame_step([this, at, left] {
                push(mouse_event(SDL_MOUSEBUTTONUP, at));
                queue_next_click(left);
            });
        });
    }
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    // Frames of the program's message loop.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            host_->draw_next_frame();
            host_->pump();
            pf::Msg m;
            while (pf::peek_message(&m, pf::PM_REMOVE)) {
                pf::translate_message(m);
                pf::dispatch_message(m);
            }
        }
    }
    pf::SdlHost* host_ = nullptr;
};

TEST_F(ExitOnSdlHost, cancel_clicked_in_the_object_editors_question_keeps_the_program_and_the_object) {
    open_changed_object();
    frames(3);
    click_in_boxes({{"에디터 종료", pf::IDOK}, {"OBJECT EDIT - NEW", pf::IDCANCEL}});
    app_dispatch_command(main_window, kCmdExit, 0);  // its question, then the posted close
    frames(5);
    if (const char* dir = std::getenv("QV_SHOTS")) host_->save_screenshot(std::string(dir) + "/exit-cancelled.png");
    ASSERT_TRUE(pf::is_window(main_window));
    EXPECT_TRUE(pf::is_window(osced.picture_wnd));
    EXPECT_TRUE(pf::is_window(osced.dialog));
    EXPECT_EQ(osced.changed, 1);
    EXPECT_TRUE(osced.frames.frame[0].used);
}

}  // namespace
