#include "apps/store_shot.h"

// Only the sdl host takes screenshots.
#ifdef QV_HAVE_SDL_HOST

#include <cstdio>
#include <string>
#include <vector>

#include "apps/shot_run.h"
#include "fieldedit/maded.h"
#include "gameui/gstore.h"
#include "gameui/mbox.h"
#include "gameui/textin.h"
#include "platform/inject.h"
#include "runtime/present.h"
#include "platform/dinput.h"
#include "platform/sdl/sdl_host.h"
#include "platform/wnd.h"
#include "platform/cp949.h"
#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/game.h"
#include "runtime/talk.h"
#include "shell/app.h"

namespace {

constexpr const char* kMerchant = "npc\\merchant.chp";
constexpr int kArmFrame = 4;     // the game frame that arms the merchant's talk
constexpr int kShotFrame = 20;   // the buy screen's frame at which the frame before is saved

struct StoreShot {
    ShotRun run;
    bool saved = false;
    bool question_saved = false;
    bool done = false;
    bool textin = false;  // the text entry's shot instead of the store's
    int entry_ticks = 0;
};
StoreShot state;

void tap(std::uint8_t key) {
    pf::input_key(key, true);
    pf::input_key(key, false);
}

int merchant_instance() {
    for (int i = 0; i < static_cast<int>(fchar_table.size()); ++i) {
        const Fchar& c = fchar_table[static_cast<std::size_t>(i)];
        if (c.used && c.type >= 0 && pf::cp949_lower(chartype_table[static_cast<std::size_t>(c.type)].name_key) == kMerchant)
            return i;
    }
    return -1;
}

// While the entry runs: once it has stood a while, the shot, then Enter ends it.
void entry_timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    if (++state.entry_ticks < 8) return;
    pf::kill_timer(main_window, id);
    state.saved = state.question_saved = state.run.save_frame(state.run.path, "text entry shot");
    pf::inject_chars("\r");
}

// A text entry over the field with two typed syllables and a third being composed.
void run_entry() {
    const pf::Hwnd game = field_get_editor_hwnd();
    pf::set_focus(game);
    pf::ime_set_open(true);
    pf::inject_chars("저장");
    pf::ime_start_composition();
    pf::ime_update_composition("한");
    pf::set_timer(main_window, 0x5141, 50, entry_timer);
    std::int32_t result = 0;
    textin_set_capacity(20);
    textin_run(game, 20, 440, "이름 : ", game_get_ddraw(), present_get_primary(), present_get_shown(), surf_create_sysmem,
               0xFFFFFF, &result);
    pf::ime_set_open(false);
    state.done = true;
}

void game_frame(int frame) {
    if (state.textin) {
        if (frame == kArmFrame) run_entry();
        if (state.done && frame > kArmFrame) game_request_quit();
        return;
    }
    if (frame == kArmFrame) {
        const int merchant = merchant_instance();
        std::fprintf(stderr, "editor: store shot: merchant %d\n", merchant);
        if (merchant >= 0) game_arm_npc_talk(merchant, field_get_player());
        else state.done = true;
    }
    if (state.done && frame > kArmFrame) game_request_quit();
}

// The store's buy/sell question: saved once it has stood a few frames, then "산다" by Enter.
void question_frame(const char*, int frame) {
    if (frame != kShotFrame) return;
    state.question_saved = state.run.save_frame(state.run.with_suffix("-question"), "store question shot");
    tap(pf::SC_RETURN);
}

void store_frame(StoreScreen screen, int frame) {
    if (screen != StoreScreen::buy || frame != kShotFrame) return;
    state.saved = state.run.save_frame(state.run.path, "store shot");
    state.done = true;
    tap(pf::SC_ESCAPE);
}

void timer(pf::Hwnd, std::uint32_t, std::uintptr_t id, std::uint32_t) {
    if (!state.run.stood(4, id)) return;
    game_hooks().after_frame = game_frame;
    talk_hooks().page_presented = [](const std::vector<std::string>&, int, int) { tap(pf::SC_RETURN); };
    gstore_hooks().frame_drawn = store_frame;
    mbox_hooks().question_frame = question_frame;
    ShotRun::run_test_play();
    pf::post_quit(state.saved && state.question_saved ? 0 : 11);
}

}  // namespace

int store_shot_saved() { return (state.saved ? 1 : 0) + (state.question_saved ? 1 : 0); }

void arm_textin_shot(pf::SdlHost* sdl, const std::string& path) {
    state.textin = true;
    arm_store_shot(sdl, path);
}

void arm_store_shot(pf::SdlHost* sdl, const std::string& path) {
    state.run.start(sdl, path, 0x5140, timer);
}

#else

void arm_store_shot(pf::SdlHost*, const std::string&) {}
void arm_textin_shot(pf::SdlHost*, const std::string&) {}
int store_shot_saved() { return 0; }

#endif
