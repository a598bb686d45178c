// The sprite library's costs: loading a thousand sprite files, one frame of spr_animate
// with 200 instances of each of 20 objects, and one frame drawn with its clipping beside
// the plain keyed blit of the same picture.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "media/fx16.h"
#include "media/spr.h"
#include "media/sprite.h"
#include "media/surf.h"
#include "platform/host.h"
#include "tests/testkit/sprite_writer.h"
#include "tests/testkit/testkit.h"

namespace {

struct World {
    testkit::TempFolder folder;
    pf::DisplayRef dd;
    pf::SurfaceRef screen;
    World() {
        pf::host_install_headless();
        fx16_init();
        dd = surf_create_dd(pf::kNoWindow);
        screen = surf_create_cleared(dd.get(), 640, 480);
    }
    // Writes a sprite of frames x (w x h) pictures and returns its path.
    std::string write(const std::string& name, int frames, int w, int h) {
        testkit::SprFileLayout layout = testkit::simple_sprite(frames, w, h, 2, 30);
        std::string path = (folder.path() / name).string();
        std::string bytes = testkit::sprite_file_bytes(layout);
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
};

World& world() {
    static World w;
    return w;
}

void BM_load_1000_sprite_files(benchmark::State& state) {
    std::vector<std::string> paths;
    for (int i = 0; i < 1000; ++i) paths.push_back(world().write("s" + std::to_string(i) + ".spr", 4, 32, 48));
    for (auto _ : state) {
        spr_init();
        for (const std::string& p : paths) benchmark::DoNotOptimize(spr_load(world().dd.get(), p.c_str(), surf_create_sysmem));
        spr_free_all();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_load_1000_sprite_files)->Unit(benchmark::kMillisecond);

void BM_animate_20_objects_200_instances(benchmark::State& state) {
    spr_init();
    for (int o = 0; o < 20; ++o) {
        std::int32_t row = spr_load(world().dd.get(), world().write("a" + std::to_string(o) + ".spr", 6, 24, 32).c_str(),
                                    surf_create_sysmem);
        for (int i = 0; i < SPRITE_INSTANCES; ++i)
            spr_start(row, (i * 37) % 660 - 10, (i * 53 + o * 11) % 500 - 10, 0, SPRITE_MODE_LOOP);
    }
    std::uint32_t now = 0;
    for (auto _ : state) {
        now += 16;
        spr_animate(world().screen.get(), now);
    }
    state.SetItemsProcessed(state.iterations() * 20 * SPRITE_INSTANCES);
    spr_free_all();
}
BENCHMARK(BM_animate_20_objects_200_instances)->Unit(benchmark::kMillisecond);

// A 64 x 64 frame half outside the clip area's left edge, drawn by the sprite library ...
void BM_frame_draw_clipped(benchmark::State& state) {
    spr_init();
    std::int32_t row = spr_load(world().dd.get(), world().write("d.spr", 1, 64, 64).c_str(), surf_create_sysmem);
    for (auto _ : state) spr_draw_frame(world().screen.get(), row, 0, -32, 100);
    spr_free_all();
}
BENCHMARK(BM_frame_draw_clipped);

// ... and the same visible part copied by the keyed blit alone.
void BM_plain_keyed_blit(benchmark::State& state) {
    pf::SurfaceRef picture = surf_create_cleared(world().dd.get(), 64, 64);
    const pf::Rect part{32, 0, 64, 64};
    for (auto _ : state) surf_bltfast(world().screen.get(), 0, 100, picture.get(), &part, pf::DDBLTFAST_SRCCOLORKEY);
}
BENCHMARK(BM_plain_keyed_blit);

}  // namespace
