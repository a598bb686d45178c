#include "apps/battle_shot.h"

// Only the sdl host takes screenshots.
#ifdef QV_HAVE_SDL_HOST

#include <cstdio>
#include <string>

#include "battle/battle_list.h"
#include "battle/battle_loop.h"
#include "platform/dinput.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "runtime/field.h"
#include "apps/shot_run.h"
#include "runtime/game.h"

namespace {

constexpr int kBattleFrame = 4;  // the game frame that starts the battle
constexpr int kTurnFrames = 30;  // frames of the hero's turn before the shot

struct BattleShot {
    ShotRun run;
    int turn_frames = 0;
    bool saved = false;
    bool started = false;
};
BattleShot state;

void battle_frame(int) {
    if (state.saved || !battle_loop().command_pending) return;
    if (++state.turn_frames < kTurnFrames) return;
    state.saved = state.run.save_frame(state.run.path, "battle shot");
    pf::input_key(pf::SC_F1, true);
    pf::input_key(pf::SC_F1, false);
}

void game_frame(int frame) {
    if (frame == kBattleFrame && !state.started) {
        state.started = true;
        battle_mark_field();
        battle_clear_file();
        const std::int32_t result = game_hooks().battle_run(game_get_ddraw(), game_get_primary(), game_get_back());
        std::fprintf(stderr, "editor: battle shot: the battle ended with %d\n", result);
    }
    if (state.started && frame > kBattleFrame) game_request_quit();
}

void timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    if (!state.run.stood(4, id)) return;
    game_hooks().after_frame = game_frame;
    battle_loop_hooks().frame_drawn = battle_frame;
    ShotRun::run_test_play();
    pf::post_quit(state.saved ? 0 : 12);
}

}  // namespace

int battle_shot_saved() { return state.saved ? 1 : 0; }

void arm_battle_shot(pf::SdlHost* sdl, const std::string& path) {
    state.run.start(sdl, path, 0x5141, timer);
}

#else

void arm_battle_shot(pf::SdlHost*, const std::string&) {}
int battle_shot_saved() { return 0; }

#endif
