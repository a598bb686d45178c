#include "apps/debug_view_shot.h"

// Only the sdl host takes screenshots.
#ifdef QV_HAVE_SDL_HOST

#include <string>

#include "apps/shot_run.h"
#include "fieldedit/char_edit.h"
#include "fieldedit/movept.h"
#include "gameui/textin.h"
#include "platform/msg.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "runtime/game.h"

namespace {

constexpr int kOnFrame = 6;    // the game frame saved with the view on
constexpr int kKeyFrame = 7;   // the frame whose end releases V
constexpr int kOffFrame = 11;  // the game frame saved with the view off
constexpr pf::Wparam kVkV = 0x56;

struct DebugViewShot {
    ShotRun run;
    bool on_saved = false, off_saved = false;
};
DebugViewShot state;

void release_v() { pf::send_message(game_get_window(), pf::WM_KEYUP, kVkV, 0); }

void game_frame(int frame) {
    if (frame == kOnFrame) state.on_saved = textin_view_flag() && state.run.save_frame(state.run.path, "debug view shot");
    if (frame == kKeyFrame) release_v();
    if (frame == kOffFrame) {
        state.off_saved = !textin_view_flag() && state.run.save_frame(state.run.with_suffix("-off"), "debug view shot");
        release_v();  // on again, as a person would leave it
        game_request_quit();
    }
}

void timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    if (!state.run.stood(4, id)) return;
    // What the designer ticks in the point and character tools' dialogs.
    movept_state().show_moves = 1;
    movept_state().show_arrivals = 1;
    char_edit_state().show_boxes = 1;
    game_hooks().after_frame = game_frame;
    ShotRun::run_test_play();
    game_hooks().after_frame = nullptr;
    pf::post_quit(state.on_saved && state.off_saved ? 0 : 11);
}

}  // namespace

int debug_view_shot_saved() { return (state.on_saved ? 1 : 0) + (state.off_saved ? 1 : 0); }

void arm_debug_view_shot(pf::SdlHost* sdl, const std::string& path) { state.run.start(sdl, path, 0x5170, timer); }

#else

void arm_debug_view_shot(pf::SdlHost*, const std::string&) {}
int debug_view_shot_saved() { return 0; }

#endif
