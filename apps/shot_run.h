// What the editor's step-by-step shots share: the program's screen, the shot's path and
// the steps done and failed so far.
#pragma once
#include <cstdio>
#include <string>

#include "fieldedit/maded.h"
#include "platform/msg.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "shell/app.h"

struct ShotRun {
    pf::SdlHost* sdl = nullptr;
    std::string path;  // FILE.png
    int ticks = 0;     // timer steps so far
    int failures = 0;  // steps or shots that did not work
    int saved = 0;     // pictures saved

    // The shot's path with a suffix before its ".png".
    std::string with_suffix(const char* suffix) const {
        const std::size_t dot = path.rfind(".png");
        return (dot == std::string::npos ? path : path.substr(0, dot)) + suffix + ".png";
    }
    // Starts the shot: the screen keeps its frames and step runs every 50 ms on the main
    // window's timer `timer`.
    void start(pf::SdlHost* host, const std::string& file, std::uintptr_t timer, pf::TimerProc step) {
        host->keep_frames(true);
        sdl = host;
        path = file;
        pf::set_timer(main_window, timer, 50, step);
    }
    // Ends the steps and the program: status 0 when every step and shot worked, else 7.
    void finish(std::uintptr_t timer) const {
        pf::kill_timer(main_window, timer);
        pf::post_quit(failures == 0 ? 0 : 7);
    }
    // Counts one step of the main window's timer `timer`; true, with the timer killed, on
    // the steps-th step (the program's windows have stood that long).
    bool stood(int steps, std::uintptr_t timer) {
        if (++ticks < steps) return false;
        pf::kill_timer(main_window, timer);
        return true;
    }
    // Runs test play of the field editor's field as its Run command does; returns once
    // the play has ended (at once without a field editor).
    static void run_test_play() {
        if (const pf::Hwnd field = field_get_editor_hwnd()) pf::send_message(field, pf::WM_COMMAND, kMadCmdRun, 0);
    }
    // Closes the splash and sends the main strip a command, as a click on it would.
    static void open_from_strip(std::uint32_t command) {
        if (const pf::Hwnd splash = app_splash_window()) pf::send_message(splash, pf::WM_CLOSE, 0, 0);
        pf::post_message(main_window, pf::WM_COMMAND, command, 0);
    }
    // Saves the screen as file, says so on standard error and counts it saved or failed.
    void save(const std::string& file, const char* what) {
        const bool ok = sdl->save_screenshot(file);
        std::fprintf(stderr, "editor: %s %s %s\n", what, file.c_str(), ok ? "saved" : "failed");
        if (ok) ++saved;
        else ++failures;
    }
    // Draws the play's frame to the screen first, then saves it as save does; true when saved.
    bool save_frame(const std::string& file, const char* what) {
        sdl->draw_frame();
        const int before = saved;
        save(file, what);
        return saved > before;
    }
};
