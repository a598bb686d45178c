// The sprite tool's costs: one work-area layer drawn with each effect, and a sprite of 50
// frames written and read back.
#include <benchmark/benchmark.h>

#include <string>

#include "media/fx16.h"
#include "media/surf.h"
#include "platform/file.h"
#include "platform/host.h"
#include "spritetool/st_frame.h"
#include "spritetool/st_fx.h"
#include "spritetool/st_spr.h"
#include "spritetool/st_surf.h"
#include "tests/testkit/testkit.h"

namespace {

struct World {
    testkit::TempFolder folder;
    pf::DisplayRef dd;
    pf::SurfaceRef work;
    World() {
        pf::host_install_headless();
        pf::file_set_project_folder(folder.path().string());
        pf::file_set_current_folder(folder.path().string());
        st_init_effect_tables();
        dd = surf_create_dd(pf::kNoWindow);
        work = st_create_surface(dd.get(), ST_WORK_W, ST_WORK_H);
        st_frames_init();
    }
    // A picture of w x h with every pixel different and not 0.
    pf::SurfaceRef picture(int w, int h) {
        pf::SurfaceRef s = st_create_surface(dd.get(), w, h);
        SurfLock lock(s.get());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) lock.view().row(y)[x] = static_cast<std::uint16_t>(1 + y * w + x);
        return s;
    }
};

World& world() {
    static World w;
    return w;
}

void BM_draw_layer(benchmark::State& state) {
    World& w = world();
    StLayer layer;
    layer.picture = w.picture(320, 240);
    layer.rect = {100, 100, 420, 340};
    layer.effect = static_cast<std::uint8_t>(state.range(0));
    layer.level = 2;
    for (auto _ : state) benchmark::DoNotOptimize(st_draw_layer(w.work.get(), layer));
    state.SetItemsProcessed(state.iterations() * 320 * 240);
}
BENCHMARK(BM_draw_layer)->DenseRange(0, 7);

void BM_write_and_read_50_frames(benchmark::State& state) {
    World& w = world();
    st_frames_clear();
    for (int i = 0; i < 50; ++i) {
        StFrame& f = *st_frame_at(i);
        f.used = 1;
        f.base.picture = w.picture(64, 64);
        f.base.rect = {i, i, i + 64, i + 64};
    }
    for (auto _ : state) {
        st_spr_write("bench.spr");
        st_frames_clear();
        st_spr_read(w.dd.get(), "bench.spr");
    }
}
BENCHMARK(BM_write_and_read_50_frames);

}  // namespace
