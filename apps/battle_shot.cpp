#include "apps/battle_shot.h"

// Only the sdl host takes screenshots.
#ifdef QV_HAVE_SDL_HOST

#include <cstdio>
#include <string>

#include "battle/battle_list.h"
#include "battle/battle_loop.h"
#include "fieldedit/maded.h"
#include "platform/dinput.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "runtime/field.h"
#include "runtime/game.h"
#include "shell/app.h"

namespace {

constexpr int kBattleFrame = 4;  // the game frame that starts the battle
constexpr int kTurnFrames = 30;  // frames of the hero's turn before the shot

struct BattleShot {
    pf::SdlHost* sdl = nullptr;
    std::string path;
    int ticks = 0;
    int turn_frames = 0;
    bool saved = false;
    bool started = false;
};
BattleShot state;

void battle_frame(int) {
    if (state.saved || !battle_loop().command_pending) return;
    if (++state.turn_frames < kTurnFrames) return;
    state.sdl->draw_frame();
    state.saved = state.sdl->save_screenshot(state.path);
    std::fprintf(stderr, "editor: battle shot %s %s\n", state.path.c_str(), state.saved ? "saved" : "failed");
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
    if (++state.ticks < 4) return;
    pf::kill_timer(main_window, id);
    game_hooks().after_frame = game_frame;
    battle_loop_hooks().frame_drawn = battle_frame;
    if (const pf::Hwnd field = field_get_editor_hwnd()) pf::send_message(field, pf::WM_COMMAND, kMadCmdRun, 0);
    pf::post_quit(state.saved ? 0 : 12);
}

}  // namespace

int battle_shot_saved() { return state.saved ? 1 : 0; }

void arm_battle_shot(pf::SdlHost* sdl, const std::string& path) {
    sdl->keep_frames(true);
    state.sdl = sdl;
    state.path = path;
    pf::set_timer(main_window, 0x5141, 50, timer);
}

#else

void arm_battle_shot(pf::SdlHost*, const std::string&) {}
int battle_shot_saved() { return 0; }

#endif
