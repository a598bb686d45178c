// One frame of the list selection on the sample's "jselect.dlg" (the mouse routed to its
// widgets, the darkened backdrop, the list of ten cursed items and the buttons drawn, the
// frame presented), with the pointer on a line (its hover line pulsing) and beside the
// list, beside one full-screen memcpy of a 640 x 480 16-bit picture: the goal is 3
// memcpys a frame. The presenter's wait for vertical blank
// runs on the headless host's virtual clock, so it costs no real time here.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/bench_kit.h"
#include "bench/sample_play.h"
#include "gameui/gmenu.h"
#include "gameui/jselect.h"
#include "media/surf.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/host.h"
#include "runtime/inv.h"
#include "runtime/item.h"
#include "runtime/present.h"
#include "gameui/widget.h"
#include "tests/testkit/testkit.h"

namespace {

struct World {
    testkit::TempFolder folder;
    pf::DisplayRef dd;
    pf::SurfaceRef primary, back, shown, backdrop;
    bool ready = false;
    World() {
        if (!benchkit::open_sample_project(folder)) return;
        dd = surf_create_dd(pf::kNoWindow);
        primary = surf_create_cleared(dd.get(), 640, 480);
        back = surf_create_cleared(dd.get(), 640, 480);
        shown = surf_create_cleared(dd.get(), 640, 480);
        if (!present_init(dd.get(), primary.get(), &back, &shown)) return;
        for (int i = 0; i < 10; ++i) {
            ItemRecord r;
            r.name = "저주반지" + std::to_string(i);
            r.cursed = 1;
            const std::string file = "item\\cursed" + std::to_string(i) + ".itm";
            item_save(file.c_str(), r, {});
            inv_add_item(file.c_str());
        }
        if (!jselect_open()) return;
        GameScreen& s = *jselect_screen();
        backdrop = surf_create_sysmem(dd.get(), 640, 480);
        surf_bltfast(backdrop.get(), 0, 0, shown.get(), nullptr, pf::DDBLTFAST_NOCOLORKEY);
        gmenu_dim_screen(backdrop.get());
        s.gscreen_draw_background(pf::kNoWindow, backdrop.get());
        s.backdrop = backdrop.get();
        ready = true;
    }
};

World& world() {
    static World w;
    return w;
}

void BM_full_screen_memcpy(benchmark::State& state) { benchkit::full_screen_memcpy(state); }
BENCHMARK(BM_full_screen_memcpy);

// Frames 11 ms apart with the pointer at (x, y) of the list screen.
void list_frames(benchmark::State& state, std::int32_t x, std::int32_t y) {
    World& w = world();
    if (!w.ready) {
        state.SkipWithError("the sample's list screen did not open");
        return;
    }
    const pf::Rect at = jselect_screen()->rect;
    MouseInput m;
    m.x = at.left + x;
    m.y = at.top + y;
    char out[kJselectResult] = {};
    for (auto _ : state) {
        pf::clock_advance(11);
        benchmark::DoNotOptimize(jselect_step(present_get_back(), m, out));
        present_frame_basic(pf::tick_count());
    }
}

// The pointer on the list's second line: its hover line pulses, so every frame draws the
// list's lines again.
void BM_list_selection_frame_pointer_on_a_line(benchmark::State& state) { list_frames(state, 40, 36 + 2 + 16 + 8); }
BENCHMARK(BM_list_selection_frame_pointer_on_a_line);

// The pointer beside the list: the lines drawn before are used again.
void BM_list_selection_frame_pointer_beside_the_list(benchmark::State& state) { list_frames(state, 250, 20); }
BENCHMARK(BM_list_selection_frame_pointer_beside_the_list);

}  // namespace
