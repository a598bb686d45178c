// One frame of the bottom panel on the sample (its "sprite\mmenu.spr", the hero 한별 with
// his name, menu face, ten numbers and three gauges), idle and with the status button
// held, beside one full-screen memcpy of a 640 x 480 16-bit picture: the goal is at most
// one memcpy a frame.
#include <benchmark/benchmark.h>

#include "bench/bench_kit.h"
#include "bench/sample_play.h"
#include "gameui/msglog.h"
#include "gameui/panel.h"
#include "media/dd.h"
#include "media/spr.h"
#include "media/surf.h"
#include "runtime/fchar.h"
#include "runtime/field.h"

namespace {

struct World {
    benchkit::SamplePlay play;
    pf::SurfaceRef back;
    bool ready = false;
    World() {
        if (!play.ready) return;
        spr_init();
        game_options().panel_shown = 1;
        if (panel_load(field_get_ddraw(), "sprite\\mmenu.spr", dd_create_offscreen_cb) != 1) return;
        back = surf_create_cleared(field_get_ddraw(), 640, 480);
        ready = back && panel_member_count() >= 1 && fchar_get_face_surface(field_get_player());
    }
};

World& world() {
    static World w;
    return w;
}

void BM_full_screen_memcpy(benchmark::State& state) { benchkit::full_screen_memcpy(state); }
BENCHMARK(BM_full_screen_memcpy);

void panel_frames(benchmark::State& state, const GameMouseRecord& mouse) {
    World& w = world();
    if (!w.ready) {
        state.SkipWithError("the sample's panel did not load with its hero");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(panel_frame(w.back.get(), mouse, 0));
    panel_release_button();
}

// The pointer over the field, no button: background, strip, lit button, texts, face, gauges.
void BM_panel_frame_idle(benchmark::State& state) { panel_frames(state, GameMouseRecord{320, 200, 0, 0, 0}); }
BENCHMARK(BM_panel_frame_idle);

// The status button held down: its pressed frame is drawn too.
void BM_panel_frame_button_held(benchmark::State& state) {
    panel_frames(state, GameMouseRecord{440, 384 + 68, 0, 1, 0});
}
BENCHMARK(BM_panel_frame_button_held);

}  // namespace
