// One frame of test play on a full-size field (120 x 120 cells) with C characters in view
// (0, 50, 100) and N object placements (two by two cells, casting shadows) spread over the
// field, beside one full-screen memcpy of a 640 x 480 16-bit picture. The frame runs
// through the hooks test play installs (the character motion and the depth-sorted field
// drawing). Goals: at most 10 memcpys at 2000 placements and 100 characters, and the frame
// at 2000 placements within 1.5 times the frame at 500. The field drawing alone (map layer
// and depth-sorted objects and characters) is measured as well. Both count the
// allocations made inside the measured frames; there should be none.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_kit.h"
#include "bench/sample_play.h"
#include "media/dd.h"
#include "media/surf.h"
#include "platform/file.h"
#include "platform/host.h"
#include "platform/wnd.h"
#include "runtime/chartype.h"
#include "runtime/clip.h"
#include "runtime/depth.h"
#include "runtime/fchar.h"
#include "runtime/fchar_draw.h"
#include "runtime/field.h"
#include "runtime/fobj.h"
#include "runtime/fobj_run.h"
#include "runtime/game.h"
#include "runtime/mad.h"
#include "runtime/maded_grid.h"
#include "runtime/maplayer.h"
#include "runtime/osc.h"
#include "shell/app_state.h"
#include "tests/testkit/testkit.h"

using benchkit::allocations;
using benchkit::counting;

namespace {

constexpr int kCols = 120, kRows = 120;
constexpr int kCharacters = 100;

// A tile with a pattern of its own and a transparent corner.
pf::SurfaceRef tile(int seed) {
    pf::SurfaceRef s = dd_create_offscreen(field_get_ddraw(), 16, 16);
    SurfLock lock(s.get());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            lock.view().row(y)[x] = x + y < 4 ? 0 : static_cast<std::uint16_t>(0x1000 + seed * 97 + x * 3 + y * 5);
    return s;
}

struct World : benchkit::SamplePlay {
    OscObject object;
    World() {
        if (!ready) return;
        make_field();
        make_object();
        make_characters();
    }
    void make_field() {
        fsize_set(kCols, kRows);
        maded_cells_fill_tile0();
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                std::uint16_t px[kTilePixels];
                for (int i = 0; i < kTilePixels; ++i) px[i] = static_cast<std::uint16_t>(0x2000 + ((r * 7 + c * 3) % 50) * 31 + i);
                maded_put_tile(r, c, px);
            }
        field_model.pixel_width = kCols * 16;
        field_model.pixel_height = kRows * 16;
    }
    void make_object() {
        object.header.kind = kOscSingle;
        object.header.frame_count = 1;
        object.shadow = 1;
        OscFrame f;
        f.rows = 2;
        f.cols = 2;
        f.levels = {1, 2};
        for (int i = 0; i < 4; ++i) {
            object.tiles.push_back(tile(i));
            OscCell c;
            c.key_colour = kOscKeyBlack;
            c.event = i < 2 ? kOscEventWall : kOscEventNone;
            c.tile = object.tiles.back().get();
            f.cells.push_back(c);
        }
        object.frames.push_back(std::move(f));
        osc_build_rows(object);  // as a loaded object has
    }
    std::vector<int> others;  // the other characters' instances, all in view
    // The player in the middle of the field and 99 others around it, all in view.
    void make_characters() {
        Fchar& player = fchar_table[static_cast<std::size_t>(field_get_player())];
        player.x = kCols * 8;
        player.y = kRows * 8;
        int placed = 1;
        for (int i = 0; i < kFcharCount && placed < kCharacters; ++i) {
            if (fchar_table[static_cast<std::size_t>(i)].used) continue;
            Fchar c = player;
            c.self_index = i;
            c.party_member = 0;
            c.x = player.x - 300 + (placed * 61) % 600;
            c.y = player.y - 200 + (placed * 37) % 420;
            c.layer = placed % 3;
            fchar_table[static_cast<std::size_t>(i)] = c;
            others.push_back(i);
            ++placed;
        }
        fchar_build_active_list();
    }
    // n characters on the field: the player and the first n - 1 others (none for 0).
    void show_characters(int n) {
        fchar_table[static_cast<std::size_t>(field_get_player())].shown = n > 0 ? 1 : 0;
        for (std::size_t k = 0; k < others.size(); ++k)
            fchar_table[static_cast<std::size_t>(others[k])].shown = static_cast<int>(k) + 1 < n ? 1 : 0;
        fchar_build_active_list();
    }
    // n placements spread evenly over the field.
    void place_objects(int n) {
        fobj_reset_all();
        for (int i = 0; i < n && i < kFobjCount; ++i) {
            FieldObject& p = fobj_table[static_cast<std::size_t>(i)];
            p.used = 1;
            p.def = &object;
            p.x = (i * 389) % (kCols * 16 - 32);
            p.y = ((i * 7919) / 13) % (kRows * 16 - 32);
        }
        fobj_build_active_list();
    }
};

World& world() {
    static World w;
    return w;
}

benchmark::State* frame_state = nullptr;

void counted_frames(benchmark::State& state, void (*frame)()) {
    allocations = 0;
    counting = true;
    for (auto _ : state) frame();
    counting = false;
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load()) / static_cast<double>(state.iterations()));
    if (allocations.load() != 0) state.SkipWithError("a frame allocated");
}

// Runs inside the play: the measured frames, then the end of the play.
void measure_frames(int) {
    game_hooks().after_frame = nullptr;
    const std::uint32_t kept_before = field_frames_from_kept_picture();
    counted_frames(*frame_state, [] { benchmark::DoNotOptimize(game_run_frame()); });
    // The share of frames that copied the kept picture of the still objects.
    frame_state->counters["kept_picture_frames"] = benchmark::Counter(
        static_cast<double>(field_frames_from_kept_picture() - kept_before) / static_cast<double>(frame_state->iterations()));
    game_request_quit();
}

void BM_full_screen_memcpy(benchmark::State& state) { benchkit::full_screen_memcpy(state); }
BENCHMARK(BM_full_screen_memcpy);

void BM_game_frame(benchmark::State& state) {
    World& w = world();
    if (!w.ready) {
        state.SkipWithError("the sample project did not open");
        return;
    }
    w.place_objects(static_cast<int>(state.range(0)));
    w.show_characters(static_cast<int>(state.range(1)));
    frame_state = &state;
    game_hooks().after_frame = measure_frames;
    game_run_test_play(w.window);
    game_hooks().after_frame = nullptr;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_game_frame)->ArgNames({"placements", "characters"})->ArgsProduct({{500, 1000, 2000}, {0, 50, 100}});

pf::SurfaceRef drawing_surface;

void BM_field_drawing_100_characters(benchmark::State& state) {
    World& w = world();
    if (!w.ready) {
        state.SkipWithError("the sample project did not open");
        return;
    }
    w.place_objects(static_cast<int>(state.range(0)));
    w.show_characters(kCharacters);
    drawing_surface = dd_create_offscreen(field_get_ddraw(), 640, 480);
    std::int32_t px = 0, py = 0;
    fchar_get_pos(field_get_player(), px, py);
    game_init_camera(field_model.pixel_width, field_model.pixel_height, px, py);
    depth_set_viewport(640, 480);
    fchar_set_view_size_to(640, 480);
    maded_build_cell_list();
    const auto frame = [] {
        std::int32_t vx = 0, vy = 0;
        game_get_view_origin(&vx, &vy);
        field_draw_map_layer(drawing_surface.get(), nullptr, 0, 0);
        field_draw_frame(drawing_surface.get(), vx, vy, 0);
    };
    frame();  // the play's first frame, which makes what later frames keep
    counted_frames(state, frame);
    int entries = 0;
    for (const DepthList& l : depth_lists.lists) entries += l.count;
    state.counters["entries"] = entries;
    state.counters["blocking_cells"] = block_list_count;
    maded_free_cell_list();
    drawing_surface.reset();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_field_drawing_100_characters)->Arg(500)->Arg(1000)->Arg(2000)->Complexity();

}  // namespace
