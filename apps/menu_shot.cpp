#include "apps/menu_shot.h"

// Only the sdl host takes screenshots.
#ifdef QV_HAVE_SDL_HOST

#include <string>

#include "apps/shot_run.h"
#include "gameui/gmenu.h"
#include "gameui/optscr.h"
#include "platform/dinput.h"
#include "platform/msg.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "runtime/game.h"
#include "runtime/gameenv.h"

namespace {

constexpr int kHideFrame = 4;   // the game frame that hides the panel
constexpr int kMenuFrame = 8;   // the game frame that presses the menu key
constexpr int kShotFrame = 12;  // the menu's frame that is saved
constexpr pf::Wparam kVkF4 = 0x73;

struct MenuShot {
    ShotRun run;
    bool cross_saved = false, option_saved = false, exit_saved = false, done = false;
    int after_option = 0;  // cross frames since the option screen closed
};
MenuShot state;

void tap(std::uint8_t key) {
    pf::input_key(key, true);
    pf::input_key(key, false);
}

bool save(const std::string& file) { return state.run.save_frame(file, "menu shot"); }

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
            state.exit_saved = save(state.run.with_suffix("-exit"));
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
        state.cross_saved = save(state.run.path);
        tap(pf::SC_RETURN);
    }
}

void option_frame(int frame) {
    if (frame != kShotFrame) return;
    state.option_saved = save(state.run.with_suffix("-option"));
    tap(pf::SC_ESCAPE);
}

void timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    if (!state.run.stood(4, id)) return;
    game_hooks().after_frame = game_frame;
    gmenu_hooks().frame_drawn = menu_frame;
    optscr_hooks().frame_drawn = option_frame;
    ShotRun::run_test_play();
    pf::post_quit(state.cross_saved && state.option_saved && state.exit_saved ? 0 : 11);
}

}  // namespace

int menu_shot_saved() { return (state.cross_saved ? 1 : 0) + (state.option_saved ? 1 : 0) + (state.exit_saved ? 1 : 0); }

void arm_menu_shot(pf::SdlHost* sdl, const std::string& path) {
    state.run.start(sdl, path, 0x5150, timer);
}

#else

void arm_menu_shot(pf::SdlHost*, const std::string&) {}
int menu_shot_saved() { return 0; }

#endif
