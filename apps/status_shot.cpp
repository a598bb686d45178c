#include "apps/status_shot.h"

// Only the sdl host takes screenshots.
#ifdef QV_HAVE_SDL_HOST

#include <cstdio>
#include <string>

#include "apps/shot_run.h"
#include "gameui/itemwnd.h"
#include "gameui/status.h"
#include "media/mouse.h"
#include "platform/dinput.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "runtime/field.h"
#include "runtime/game.h"
#include "runtime/inv.h"

namespace {

constexpr const char* kHelmet = "item\\helmet.itm";
constexpr int kPressFrame = 4;     // the game frame that presses the status button
constexpr int kPickFrame = 60;     // the screen's frame that picks the helmet up
constexpr int kShotFrame = 80;     // the screen's frame saved
const pf::Point kStatusButton{440, 384 + 68};  // the sample panel's status button

struct StatusShot {
    ShotRun run;
    bool saved = false;
    bool opened = false;
};
StatusShot state;

void button(pf::Point at, int which, bool down) {
    mouse_set_pos(at);
    pf::input_mouse_button(which, down);
    mouse_poll(nullptr);
}

pf::Point centre(int frame) {
    const pf::Rect r = status_frame_rect(frame);
    return pf::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void screen_frame(int frame) {
    state.opened = true;
    if (frame == 2) button(centre(13), 1, true);
    if (frame == 3) button(centre(13), 1, false);
    if (frame == kPickFrame) {
        const int cell = itemwnd_find_slot(1, inv_find_file(kHelmet)) - itemwnd_top(1);
        button(centre(21 + cell), 0, true);
    }
    if (frame == kPickFrame + 2) {
        mouse_set_pos(pf::Point{centre(13).x + 10, centre(13).y + 6});
        mouse_poll(nullptr);
    }
    if (frame == kShotFrame) {
        state.saved = state.run.save_frame(state.run.path, "status shot");
        button(centre(13), 0, false);
    }
    if (frame == kShotFrame + 4) {
        pf::input_key(pf::SC_ESCAPE, true);
        pf::input_key(pf::SC_ESCAPE, false);
    }
}

void game_frame(int frame) {
    if (frame == kPressFrame) button(kStatusButton, 0, true);
    if (frame == kPressFrame + 1) button(kStatusButton, 0, false);
    if (state.opened || frame == 300) game_request_quit();
}

void timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    if (!state.run.stood(4, id)) return;
    game_hooks().after_frame = game_frame;
    status_hooks().frame_drawn = screen_frame;
    ShotRun::run_test_play();
    pf::post_quit(state.saved ? 0 : 12);
}

}  // namespace

int status_shot_saved() { return state.saved ? 1 : 0; }

void arm_status_shot(pf::SdlHost* sdl, const std::string& path) {
    state.run.start(sdl, path, 0x5142, timer);
}

#else

void arm_status_shot(pf::SdlHost*, const std::string&) {}
int status_shot_saved() { return 0; }

#endif
