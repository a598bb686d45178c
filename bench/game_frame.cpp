// One frame of the game loop on the sample project (its first field with the hero, the
// pointer drawn, presented to the full screen), beside one full-screen memcpy of a 640 x
// 480 16-bit picture: the frame should stay within 20 memcpys. The frame's pacing wait
// runs on the headless host's virtual clock, so it costs no real time here.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "media/surf.h"
#include "platform/file.h"
#include "platform/host.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/game.h"
#include "runtime/mad.h"
#include "runtime/maded_grid.h"
#include "shell/app_state.h"
#include "tests/testkit/testkit.h"

namespace {

pf::Lresult field_proc(pf::Hwnd w, std::uint32_t m, pf::Wparam wp, pf::Lparam lp) {
    return pf::def_window_proc(w, m, wp, lp);
}

struct World {
    testkit::TempFolder folder;
    pf::Hwnd window = 0;
    bool ready = false;
    World() {
        const std::string command =
            std::string("\"") + QV_MAKE_SAMPLE_PROGRAM + "\" \"" + folder.path().string() + "\" >/dev/null";
        if (std::system(command.c_str()) != 0) return;
        pf::host_install_headless();
        pf::file_set_project_folder(folder.path().string());
        pf::file_set_current_folder(folder.path().string());
        app_fill_start_folder();
        field_set_ddraw(surf_create_dd(pf::kNoWindow));
        maded_grid_init();
        chartype_table_init();
        clip_table_init();
        fchar_table_init();
        pf::register_class(pf::WndClass{"qv-bench-field", field_proc});
        window = pf::create_window(0, "qv-bench-field", "게임 마당", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                   pf::Rect{0, 0, 700, 520}, 0);
        ready = mad_load("field1.mad") == 1 && game_place_env_player() == 1;
    }
};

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

void BM_full_screen_memcpy(benchmark::State& state) {
    std::vector<std::uint16_t> from(640 * 480, 0x1234), to(640 * 480);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 2);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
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
