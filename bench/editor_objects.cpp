// The field editor's drawing of placements in its normal view (each placement's first
// frame cell by cell, keyed, cut to the window) with 2000 placements of a two by two cell
// object, beside one full-screen memcpy of a 640 x 480 16-bit picture: spread over a
// 120 x 120 cell field (what a scrolled view meets) and all 2000 inside the view. Goal:
// at most 10 memcpys spread over the field; the 2000 inside the view write 8000 cells,
// about 6.8 times the memcpy's bytes, which bounds that case from below.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_kit.h"
#include "fieldedit/maded.h"
#include "fieldedit/maded_objdraw.h"
#include "media/dd.h"
#include "media/surf.h"
#include "platform/host.h"
#include "platform/wnd.h"
#include "runtime/field.h"
#include "runtime/fobj.h"
#include "runtime/osc.h"

namespace {

pf::Lresult plain_proc(pf::Hwnd w, std::uint32_t m, pf::Wparam wp, pf::Lparam lp) {
    return pf::def_window_proc(w, m, wp, lp);
}

// A tile with a pattern of its own and a transparent corner.
pf::SurfaceRef tile(int seed) {
    pf::SurfaceRef s = dd_create_offscreen(field_get_ddraw(), 16, 16);
    SurfLock lock(s.get());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            lock.view().row(y)[x] = x + y < 4 ? 0 : static_cast<std::uint16_t>(0x1000 + seed * 97 + x * 3 + y * 5);
    return s;
}

struct EditorView {
    OscObject object;
    pf::SurfaceRef view;
    EditorView() {
        pf::host_install_headless();
        field_set_ddraw(surf_create_dd(pf::kNoWindow));
        pf::register_class(pf::WndClass{"qv-bench-editor", plain_proc});
        // The editor's window of its default size; its client area bounds the drawing.
        maded.window = pf::create_window(0, "qv-bench-editor", "게임 마당", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE,
                                         pf::Rect{0, 83, 640, 563}, 0);
        maded.zoom = 1;
        view = dd_create_offscreen(field_get_ddraw(), 640, 480);
        fsize_set(120, 120);
        object.header.kind = kOscSingle;
        object.header.frame_count = 1;
        object.header.width = object.header.height = 32;
        OscFrame f;
        f.rows = f.cols = 2;
        f.levels = {1, 2};
        for (int i = 0; i < 4; ++i) {
            object.tiles.push_back(tile(i));
            OscCell c;
            c.key_colour = i == 3 ? kOscKeyOpaque : kOscKeyBlack;
            c.tile = object.tiles.back().get();
            f.cells.push_back(c);
        }
        object.frames.push_back(std::move(f));
        maded_objdraw_install();
    }
    // 2000 placements over width x height pixels.
    void place(int width, int height) {
        fobj_reset_all();
        for (int i = 0; i < kFobjCount; ++i) {
            FieldObject& p = fobj_table[static_cast<std::size_t>(i)];
            p.used = 1;
            p.def = &object;
            p.x = (i * 389) % (width - 32);
            p.y = ((i * 7919) / 13) % (height - 32);
        }
    }
};

EditorView& editor() {
    static EditorView e;
    return e;
}

void BM_full_screen_memcpy(benchmark::State& state) { benchkit::full_screen_memcpy(state); }
BENCHMARK(BM_full_screen_memcpy);

void draw_placements(benchmark::State& state, int width, int height) {
    EditorView& e = editor();
    e.place(width, height);
    for (auto _ : state) {
        fobj_draw_editor_view(e.view.get(), 0, 0);
        benchmark::ClobberMemory();
    }
    pf::Rect box;
    state.counters["bounded"] = fobj_get_bounds(&box);
}

void BM_editor_placements_spread_over_the_field(benchmark::State& state) { draw_placements(state, 120 * 16, 120 * 16); }
BENCHMARK(BM_editor_placements_spread_over_the_field);

void BM_editor_placements_all_in_view(benchmark::State& state) { draw_placements(state, 640, 400); }
BENCHMARK(BM_editor_placements_all_in_view);

}  // namespace
