// One frame of the game loop on the sample project (its first field with the hero, the
// pointer drawn, presented to the full screen), beside one full-screen memcpy of a 640 x
// 480 16-bit picture: the frame should stay within 20 memcpys. The frame's pacing wait
// runs on the headless host's virtual clock, so it costs no real time here.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_kit.h"
#include "bench/sample_play.h"
#include "runtime/game.h"

namespace {

using World = benchkit::SamplePlay;

World& world() {
    static World w;
    return w;
}

benchmark::State* frame_state = nullptr;

// Runs inside the play: the measured frames, then the end of the play.
void measure_frames(int) {
    game_hooks().after_frame = nullptr;
    for (auto _ : *frame_state) benchmark::DoNotOptimize(game_run_frame());
    game_request_quit();
}

void BM_full_screen_memcpy(benchmark::State& state) { benchkit::full_screen_memcpy(state); }
BENCHMARK(BM_full_screen_memcpy);

void BM_game_loop_frame_on_the_sample_field(benchmark::State& state) {
    World& w = world();
    if (!w.ready) {
        state.SkipWithError("the sample project did not open");
        return;
    }
    frame_state = &state;
    game_hooks().after_frame = measure_frames;
    game_run_test_play(w.window);
    game_hooks().after_frame = nullptr;
}
BENCHMARK(BM_game_loop_frame_on_the_sample_field);

}  // namespace
