// The program's exit answered by a person on the sdl host: the Exit command's question
// clicked OK, then the object editor's save question clicked Cancel, with SDL's own mouse
// events on the boxes where the host shows them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assetedit/asset_install.h"
#include "assetedit/osced.h"
#include "platform/dlg.h"
#include "platform/msgbox.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "shell/app.h"
#include "shell/app_dispatch.h"
#include "shell/pbox.h"
#include "tests/assetedit/editor_fixture.h"
#include "tests/runtime/osc_fixture.h"

namespace {

class ExitOnSdlHost : public assettest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        pf::SdlHostOptions o;
        o.width = 1024;
        o.height = 768;
        o.software = true;
        o.audio = false;
        std::string error;
        host_ = pf::sdl_host_install(o, &error);
        ASSERT_NE(host_, nullptr) << error;
        host_->keep_frames(true);
        uninstall();
        OpenEditorFlags = {};
        osced = OscedState{};
        osced_hooks() = OscedHooks{};
        assetedit_install();
        int code = 0;
        ASSERT_TRUE(app_enter(0, pf::SW_SHOWNORMAL, &code));
        if (const pf::Hwnd splash = app_splash_window()) pf::send_message(splash, pf::WM_CLOSE, 0, 0);
    }
    void TearDown() override {
        if (pf::is_window(main_window)) pf::destroy_window(main_window);
        main_window = pf::kNoWindow;
        osced = OscedState{};
        uninstall();
        pbox_readers() = PboxReaders{};
        OpenEditorFlags = {};
        pf::host_install_headless();
        EditorTest::TearDown();
    }
    SDL_Event mouse_event(Uint32 type, pf::Point p) const {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = host_->sdl_window_id();
            e.motion.x = p.x;
            e.motion.y = p.y;
        } else {
            e.button.windowID = host_->sdl_window_id();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = p.x;
            e.button.y = p.y;
        }
        return e;
    }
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
    app_dispatch_command(main_window, kCmdObjectEditor, 0);
    ASSERT_TRUE(osced.dialog);
    osctest::set_frame(osced.frames, 0, osced.dd.get(), 1, 1, osctest::solid(5));
    ObjFrame& f = osced.frames.frame[0];
    osced_install_frame(0, std::move(f.cells), std::move(f.picture), 16, 16);
    osced.changed = 1;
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
