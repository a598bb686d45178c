// One frame of the sample's battle (the first field's two slimes against the hero) during
// the hero's turn: the background, the command menu with its status fields and list, the
// poses animated, the gauge bars, the turn screen with the hero outlined, and the frame
// presented, beside one full-screen memcpy of a 640 x 480 16-bit picture: the goal is 6
// memcpys a frame. The presenter's wait for vertical blank runs on the headless host's
// virtual clock, so it costs no real time here.
#include <benchmark/benchmark.h>

#include <string>

#include "battle/battle_hooks.h"
#include "battle/battle_list.h"
#include "battle/battle_loop.h"
#include "battle/battle_pose.h"
#include "battle/battle_sides.h"
#include "bench/bench_kit.h"
#include "bench/sample_play.h"
#include "gameui/gameui_hooks.h"
#include "media/spr.h"
#include "media/surf.h"
#include "platform/clock.h"
#include "runtime/depth.h"
#include "runtime/fchar_level.h"
#include "runtime/present.h"

namespace {

struct World {
    benchkit::SamplePlay play;
    pf::DisplayRef dd;
    pf::SurfaceRef primary, back, shown;
    std::string music;
    bool ready = false;
    World() {
        if (!play.ready) return;
        gameui_install_hooks();
        battle_install_hooks();
        dd = surf_create_dd(pf::kNoWindow);
        primary = surf_create_cleared(dd.get(), 640, 480);
        back = surf_create_cleared(dd.get(), 640, 480);
        shown = surf_create_cleared(dd.get(), 640, 480);
        if (!present_init(dd.get(), primary.get(), &back, &shown)) return;
        const int hero = field_get_player();
        if (hero < 0) return;
        fchar_at(hero)->party_member = 1;
        fchar_at(hero)->ability[kAbilityHp] = 500;
        battle_load_map_list("field1.mad");
        battle_mark_field();
        battle_clear_file();
        if (!battle_begin(dd.get(), &music)) return;
        // The hero's turn: the menu and the turn screen stand every frame.
        battle_queue_push(1, 0);
        battle_select_turn_unit(0);
        ready = true;
    }
};

World& world() {
    static World w;
    return w;
}

void BM_full_screen_memcpy(benchmark::State& state) { benchkit::full_screen_memcpy(state); }
BENCHMARK(BM_full_screen_memcpy);

void BM_battle_frame_on_the_heros_turn(benchmark::State& state) {
    World& w = world();
    if (!w.ready) {
        state.SkipWithError("the sample's battle did not set up");
        return;
    }
    for (auto _ : state) {
        pf::clock_advance(16);
        pf::DdSurface* back = present_get_back();
        benchmark::DoNotOptimize(battle_frame_input(back));
        if (field_shadows_enabled()) battle_draw_shadows(back);  // as battle_run's frame does
        battle_update_frame(back);
    }
    if (!battle_loop().command_pending) state.SkipWithError("the hero's turn ended");
}
BENCHMARK(BM_battle_frame_on_the_heros_turn);

}  // namespace
