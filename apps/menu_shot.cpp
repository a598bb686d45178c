#include "apps/menu_shot.h"

// Only the sdl host takes screenshots.
#ifdef QV_HAVE_SDL_HOST

#include <cstdio>
#include <string>

#include "fieldedit/maded.h"
#include "gameui/gmenu.h"
#include "gameui/optscr.h"
#include "platform/dinput.h"
#include "platform/msg.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "runtime/game.h"
#include "runtime/gameenv.h"
#include "shell/app.h"

namespace {

constexpr int kHideFrame = 4;   // the game frame that hides the panel
constexpr int kMenuFrame = 8;   // the game frame that presses the menu key
constexpr int kShotFrame = 12;  // the menu's frame that is saved
constexpr pf::Wparam kVkF4 = 0x73;

struct MenuShot {
    pf::SdlHost* sdl = nullptr;
    std::string path;
    int ticks = 0;
    bool cross_saved = false, option_saved = false, exit_saved = false, done = false;
    int after_option = 0;  // cross frames since the option screen closed
};
MenuShot state;

void tap(std::uint8_t key) {
    pf::input_key(key, true);
    pf::input_key(key, false);
}

std::string path_with(const char* suffix) {
    const std::size_t dot = state.path.rfind(".png");
    return (dot == std::string::npos ? state.path : state.path.substr(0, dot)) + suffix + ".png";
}

bool save(const std::string& file) {
    state.sdl->draw_frame();
    const bool ok = state.sdl->save_screenshot(file);
    std::fprintf(stderr, "editor: menu shot %s %s\n", file.c_str(), ok ? "saved" : "failed");
    return ok;
}

void game_frame(int frame) {
    if (frame == kHideFrame) pf::send_message(game_get_window(), pf::WM_KEYUP, kVkF4, 0);
    if (frame == kMenuFrame) {
        if (gameenv().menu_key > 0) tap(static_cast<std::uint8_t>(gameenv().menu_key));
        else state.done = true;
    }
    if (state.done && frame > kMenuFrame) game_request_quit();
}

// The cross: the right arrow, the shot, Enter into the option screen; after it, down and
// Enter into the exit menu; after that, Esc.
void menu_frame(int menu, int frame) {
    if (menu == 1) {
        if (frame == kShotFrame) {
            state.exit_saved = save(path_with("-exit"));
            tap(pf::SC_RIGHT);  // "계속"
        }
        if (frame == kShotFrame + 2) tap(pf::SC_RETURN);
        return;
    }
    if (state.exit_saved || state.done) {
        state.done = true;
        tap(pf::SC_ESCAPE);
        return;
    }
    if (state.option_saved) {
        if (++state.after_option == 2) tap(pf::SC_DOWN);
        if (state.after_option == 4) tap(pf::SC_RETURN);
        return;
    }
    if (frame == 2) tap(pf::SC_RIGHT);
    if (frame == kShotFrame) {
        state.cross_saved = save(state.path);
        tap(pf::SC_RETURN);
    }
}

void option_frame(int frame) {
    if (frame != kShotFrame) return;
    state.option_saved = save(path_with("-option"));
    tap(pf::SC_ESCAPE);
}

void timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    if (++state.ticks < 4) return;
    pf::kill_timer(main_window, id);
    game_hooks().after_frame = game_frame;
    gmenu_hooks().frame_drawn = menu_frame;
    optscr_hooks().frame_drawn = option_frame;
    if (const pf::Hwnd field = field_get_editor_hwnd()) pf::send_message(field, pf::WM_COMMAND, kMadCmdRun, 0);
    pf::post_quit(state.cross_saved && state.option_saved && state.exit_saved ? 0 : 11);
}

}  // namespace

int menu_shot_saved() { return (state.cross_saved ? 1 : 0) + (state.option_saved ? 1 : 0) + (state.exit_saved ? 1 : 0); }

void arm_menu_shot(pf::SdlHost* sdl, const std::string& path) {
    sdl->keep_frames(true);
    state.sdl = sdl;
    state.path = path;
    pf::set_timer(main_window, 0x5150, 50, timer);
}

#else

void arm_menu_shot(pf::SdlHost*, const std::string&) {}
int menu_shot_saved() { return 0; }

#endif
