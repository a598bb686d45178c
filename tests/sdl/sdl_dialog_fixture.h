// A modeless dialog of a template on the sdl host (SDL's offscreen driver), operated by SDL
// events as a person would: pointer moves, clicks, keys and the input method's events.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ctl.h"
#include "platform/dlg.h"
#include "platform/restpl.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "tests/sdl/sdl_offscreen.h"
#include "tests/testkit/testkit.h"

namespace sdltest {

class SdlDialogFixture : public testkit::HostTest {
protected:
    // Starts the host with a screen of width x height, loads the template text and
    // creates its dialog dialog_id with proc.
    void open(const char* templates, int dialog_id, pf::DlgProc proc, int width = 820, int height = 420) {
        std::string error;
        host_ = sdltest::offscreen_host(width, height, &error);
        ASSERT_NE(host_, nullptr) << error;
        host_->keep_frames(true);
        ASSERT_TRUE(pf::res_load_text(templates, "test", &error)) << error;
        dlg_ = pf::create_dialog(dialog_id, pf::kNoWindow, proc);
        ASSERT_NE(dlg_, pf::kNoWindow) << pf::res_last_error();
    }
    void TearDown() override {
        pf::res_clear();
        pf::host_install_headless();
        HostTest::TearDown();
    }
    // A few frames, each followed by the message loop of a program with a modeless dialog.
    void frames(int n = 3) {
        for (int i = 0; i < n; ++i) {
            host_->draw_next_frame();
            host_->pump();
            pf::Msg m;
            while (pf::peek_message(&m, pf::PM_REMOVE)) {
                if (!pf::is_dialog_message(dlg_, m)) {
                    pf::translate_message(m);
                    pf::dispatch_message(m);
                }
            }
        }
    }
    void push(SDL_Event e, int then_frames = 2) {
        SDL_PushEvent(&e);
        frames(then_frames);
    }
    void move_to(pf::Point p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = host_->sdl_window_id();
        e.motion.x = p.x;
        e.motion.y = p.y;
        push(e);
    }
    // The left button goes down or up at a screen point, as SDL reports it.
    void button(pf::Point p, bool down, int clicks = 1, int then_frames = 2) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = host_->sdl_window_id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = static_cast<Uint8>(clicks);
        e.button.x = p.x;
        e.button.y = p.y;
        push(e, then_frames);
    }
    // A left click at a screen point.
    void click(pf::Point p) {
        move_to(p);
        button(p, true);
        button(p, false);
    }
    // A key goes down or up, with the modifiers SDL reports along with it.
    void key(SDL_Scancode sc, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = host_->sdl_window_id();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        e.key.keysym.mod = mod;
        push(e);
    }
    void tap(SDL_Scancode sc, Uint16 mod = KMOD_NONE) {
        key(sc, true, mod);
        key(sc, false, mod);
    }
    // A key pressed with a modifier key held (its own press and release around it).
    void tap_with(SDL_Scancode modifier, Uint16 mod, SDL_Scancode sc) {
        key(modifier, true, mod);
        tap(sc, mod);
        key(modifier, false);
    }
    void text_event(Uint32 type, const char8_t* utf8) {
        SDL_Event e{};
        e.type = type;
        char* dst = type == SDL_TEXTINPUT ? e.text.text : e.edit.text;
        std::strncpy(dst, reinterpret_cast<const char*>(utf8), SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
        if (type == SDL_TEXTINPUT) e.text.windowID = host_->sdl_window_id();
        else e.edit.windowID = host_->sdl_window_id();
        push(e);
    }
    pf::Point centre(int id) const {
        const pf::Rect r = pf::get_window_rect(pf::get_dlg_item(dlg_, id));
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    pf::Rect rect(int id) const { return pf::get_window_rect(pf::get_dlg_item(dlg_, id)); }
    pf::Hwnd item(int id) const { return pf::get_dlg_item(dlg_, id); }
    bool shot(const std::string& name) {
        if (const char* dir = std::getenv("QV_SHOTS")) host_->save_screenshot(std::string(dir) + "/" + name);
        return host_->save_screenshot((project() / name).string());
    }

    pf::SdlHost* host_ = nullptr;
    pf::Hwnd dlg_ = pf::kNoWindow;
};

}  // namespace sdltest
