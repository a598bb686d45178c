#include "apps/battle_fight_shot.h"

// Only the sdl host takes screenshots.
#ifdef QV_HAVE_SDL_HOST

#include <cstdio>
#include <string>

#include "apps/shot_run.h"
#include "battle/battle_command.h"
#include "battle/battle_loop.h"
#include "battle/battle_sides.h"
#include "gameui/gscreen.h"
#include "media/mouse.h"
#include "platform/dinput.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "runtime/field.h"
#include "runtime/game.h"
#include "runtime/script.h"

namespace {

constexpr const char* kScript = "script\\chief.scr";
constexpr int kScriptFrame = 4;     // the game frame that starts the script
constexpr int kDamageFrames = 6;    // battle frames after the first damage number
constexpr int kVictoryFrames = 20;  // battle frames of the victory box before its shot
constexpr int kGiveUpFrames = 30000;
constexpr int kClickRetryFrames = 30;

struct FightShot {
    ShotRun run;  // its path is the shots' prefix
    bool started = false, battle_over = false;
    int saved = 0;
    bool damage_saved = false, victory_saved = false;
    int damage_frames = -1, victory_frames = 0;
    int click_step = -1;
    int clicked = -1;  // the frame of a command click that has not opened the enemy box yet
    bool key_down = false;
    int frames_after = 0;
};
FightShot state;

bool save(const char* suffix) {
    const bool ok = state.run.save_frame(state.run.path + suffix, "battle fight shot");
    if (ok) ++state.saved;
    return ok;
}

// A key pressed on one frame and let go on the next.
void tap(int key) {
    state.key_down = !state.key_down;
    pf::input_key(static_cast<std::uint8_t>(key), state.key_down);
}

void battle_frame(int frame) {
    const BattleState& b = battle_state();
    const BattleLoop& l = battle_loop();
    if (frame > kGiveUpFrames) {
        pf::input_key(pf::SC_F1, true);
        return;
    }
    if (!state.damage_saved) {
        if (state.damage_frames < 0 && b.enemies.damage[0] > 0) state.damage_frames = 0;
        if (state.damage_frames >= 0 && ++state.damage_frames >= kDamageFrames) state.damage_saved = save("-damage.png");
    }
    if (state.click_step >= 0) {
        const pf::Point at = battle_turn_screen()->gscreen_widget_centre(pf::kNoWindow, "TURN_COMMAND");
        if (state.click_step == 0) mouse_set_pos(at);
        pf::input_mouse_button(0, state.click_step == 0);
        state.click_step = state.click_step == 0 ? 1 : -1;
        return;
    }
    if (l.result == kBattleWon) {
        if (!state.victory_saved && ++state.victory_frames >= kVictoryFrames) state.victory_saved = save("-victory.png");
        if (state.victory_saved) tap(pf::SC_RETURN);
        return;
    }
    if (battle_pick_is_open(kPickEnemies)) {
        state.clicked = -1;
        tap(pf::SC_RETURN);
        return;
    }
    // A click the turn screen did not take is repeated.
    if (!l.command_pending || frame - state.clicked > kClickRetryFrames) state.clicked = -1;
    if (l.command_pending && state.clicked < 0 && battle_turn_screen()) {
        state.clicked = frame;
        state.click_step = 0;
    }
}

void game_frame(int frame) {
    if (frame == kScriptFrame && !state.started) {
        state.started = true;
        std::fprintf(stderr, "editor: battle fight shot: script %s %s\n", kScript, scr_start(kScript) ? "started" : "missing");
    }
    if (state.started && frame > kScriptFrame && !scr_state().running && ++state.frames_after > 10) game_request_quit();
    if (frame > kScriptFrame + 2000) game_request_quit();
}

void timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    if (!state.run.stood(4, id)) return;
    game_hooks().after_frame = game_frame;
    battle_loop_hooks().frame_drawn = battle_frame;
    ShotRun::run_test_play();
    pf::post_quit(state.saved == 2 ? 0 : 12);
}

}  // namespace

int battle_fight_shot_saved() { return state.saved; }

void arm_battle_fight_shot(pf::SdlHost* sdl, const std::string& prefix) {
    state.run.start(sdl, prefix, 0x5142, timer);
}

#else

void arm_battle_fight_shot(pf::SdlHost*, const std::string&) {}
int battle_fight_shot_saved() { return 0; }

#endif
