#include "apps/saveload_shot.h"

// Only the sdl host takes screenshots.
#ifdef QV_HAVE_SDL_HOST

#include <string>

#include "apps/shot_run.h"
#include "gameui/save.h"
#include "gameui/savescr.h"
#include "media/mouse.h"
#include "platform/dinput.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "runtime/field.h"
#include "runtime/game.h"
#include "runtime/party_gold.h"

namespace {

constexpr int kFirstSaveFrame = 4, kSecondSaveFrame = 30;  // game frames that save
constexpr int kPressFrame = 34;                             // the game frame that presses load
constexpr int kShotFrame = 40;                              // the screen's frame saved
const pf::Point kLoadButton{572, 384 + 68};                 // the sample panel's load button

struct SaveloadShot {
    ShotRun run;
    bool saved = false;
    bool opened = false;
};
SaveloadShot state;

void button(pf::Point at, bool down) {
    mouse_set_pos(at);
    pf::input_mouse_button(0, down);
    mouse_poll(nullptr);
}

void screen_frame(int frame) {
    state.opened = true;
    if (frame == 2) {
        const pf::Rect line = savescr_line_rect(1);
        mouse_set_pos(pf::Point{line.left + 40, (line.top + line.bottom) / 2});
        mouse_poll(nullptr);
    }
    if (frame == kShotFrame) {
        state.saved = state.run.save_frame(state.run.path, "save/load shot");
    }
    if (frame == kShotFrame + 2) {
        pf::input_key(pf::SC_ESCAPE, true);
        pf::input_key(pf::SC_ESCAPE, false);
    }
}

void game_frame(int frame) {
    if (frame == kFirstSaveFrame) save_write("숲속 입구");
    // The hero walks right between the two saves.
    if (frame == kFirstSaveFrame + 1) pf::input_key(pf::SC_RIGHT, true);
    if (frame == kSecondSaveFrame - 1) pf::input_key(pf::SC_RIGHT, false);
    if (frame == kSecondSaveFrame) {
        party_gold_add(15);
        save_write("상점 앞에서");
    }
    if (frame == kPressFrame) button(kLoadButton, true);
    if (frame == kPressFrame + 1) button(kLoadButton, false);
    if (state.opened || frame == 400) game_request_quit();
}

void timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    if (!state.run.stood(4, id)) return;
    game_hooks().after_frame = game_frame;
    savescr_hooks().frame_drawn = screen_frame;
    ShotRun::run_test_play();
    pf::post_quit(state.saved ? 0 : 12);
}

}  // namespace

int saveload_shot_saved() { return state.saved ? 1 : 0; }

void arm_saveload_shot(pf::SdlHost* sdl, const std::string& path) {
    state.run.start(sdl, path, 0x5143, timer);
}

#else

void arm_saveload_shot(pf::SdlHost*, const std::string&) {}
int saveload_shot_saved() { return 0; }

#endif
