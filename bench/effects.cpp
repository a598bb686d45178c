// The effect blits over a full 640 x 480 screen on every path this processor runs (the
// table loops, SSE2, AVX2), beside a plain copy of the same bytes and SDL2's own
// alpha-blended blit of 565 pixels. Each effect row also reports its time in memcpys of the
// screen ("memcpys") and in SDL2 blends ("sdl_blends"), both measured at start in this run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "media/dd.h"
#include "media/fx16.h"
#include "media/fx16_blit.h"
#include "media/fx16_simd.h"
#include "media/surf.h"

namespace {

constexpr int kW = 640, kH = 480;
constexpr std::uint16_t kKey = 0x1234;

// A display, a source like a sprite sheet (a quarter of its pixels 0 around the shapes, a
// quarter the one-colour forms' key) and a destination.
struct Scene {
    pf::DisplayRef dd;
    pf::SurfaceRef src, dst;
    Scene() {
        fx16_init();
        dd = dd_create(pf::kNoWindow);
        src = dd_create_offscreen(dd.get(), kW, kH);
        dst = dd_create_offscreen(dd.get(), kW, kH);
        std::int32_t w = 0, h = 0, pitch = 0;
        std::uint16_t* s = dd_surface_bits_layout(src.get(), w, h, pitch);
        std::uint16_t* d = dd_surface_bits(dst.get());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int block = (x / 8 + y / 8) % 4;
                s[y * (pitch / 2) + x] =
                    block == 0 ? 0 : block == 1 ? kKey : static_cast<std::uint16_t>(x * 97 + y * 31 + 1);
                d[y * (pitch / 2) + x] = static_cast<std::uint16_t>(x * 13 + y * 101);
            }
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

// The fastest of several timed batches of work, in seconds a call: a reference that other
// programs on the machine disturb as little as possible.
template <class Work>
double fastest_call(int calls, Work work) {
    double best = 1e9;
    for (int batch = 0; batch < 15; ++batch) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i) work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
        best = std::min(best, took.count() / calls);
    }
    return best;
}

struct Sdl565 {
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
    explicit Sdl565(bool keyed, int alpha = 128) {
        SDL_FillRect(a, nullptr, 0x7BEF);
        if (keyed) SDL_SetColorKey(a, SDL_TRUE, 0);
        SDL_SetSurfaceBlendMode(a, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(a, static_cast<Uint8>(alpha));
    }
    Sdl565(const Sdl565&) = delete;
    Sdl565& operator=(const Sdl565&) = delete;
    ~Sdl565() {
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
    void blit() { SDL_BlitSurface(a, nullptr, b, nullptr); }
};

struct Screens {
    std::vector<std::uint16_t> a = std::vector<std::uint16_t>(kW * kH, 1), b = std::vector<std::uint16_t>(kW * kH, 2);
    void copy() {
        std::memcpy(b.data(), a.data(), a.size() * 2);
        benchmark::ClobberMemory();
    }
};

double memcpy_seconds() {
    static const double s = [] {
        Screens m;
        return fastest_call(200, [&] { m.copy(); });
    }();
    return s;
}

double sdl_blend_seconds() {
    static const double s = [] {
        Sdl565 sdl(false);
        return fastest_call(20, [&] { sdl.blit(); });
    }();
    return s;
}

// With --benchmark_repetitions: the fastest repetition, the figure least disturbed by other
// programs on the machine.
double fastest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

// Times the loop of work and reports it in bytes a second and in memcpys and SDL2 blends.
template <class Work>
void measure(benchmark::State& state, Work work) {
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    state.SetBytesProcessed(state.iterations() * kW * kH * 2);
    using C = benchmark::Counter;
    state.counters["memcpys"] = C(took.count() / memcpy_seconds(), C::kAvgIterations);
    state.counters["sdl_blends"] = C(took.count() / sdl_blend_seconds(), C::kAvgIterations);
}

void BM_memcpy(benchmark::State& state) {
    Screens m;
    measure(state, [&] { m.copy(); });
}
BENCHMARK(BM_memcpy)->ComputeStatistics("min", fastest);

// SDL2's blend at half strength (its quickest case, kept apart from the others), with or
// without its colour key, and at 30 % (its loop for every other strength).
void sdl_blend(benchmark::State& state, bool keyed, int alpha) {
    Sdl565 sdl(keyed, alpha);
    measure(state, [&] {
        sdl.blit();
        benchmark::ClobberMemory();
    });
}
BENCHMARK_CAPTURE(sdl_blend, BM_sdl_blend_565, false, 128)->Name("BM_sdl_blend_565")->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(sdl_blend, BM_sdl_blend_565_keyed, true, 128)->Name("BM_sdl_blend_565_keyed");
BENCHMARK_CAPTURE(sdl_blend, BM_sdl_blend_565_30, false, 77)->Name("BM_sdl_blend_565_30")->ComputeStatistics("min", fastest);

using Blit = int (*)(pf::DdSurface* dst, pf::DdSurface* src);

struct Effect {
    const char* name;
    Blit blit;
};

// Level 9 is half strength, which alpha and cellophane draw with a quicker rule than the
// other levels; the rows "_30" (level 5, 30 %) time that general rule.
const Effect kEffects[] = {
    {"alpha", [](auto d, auto s) { return fx16_alpha(d, 0, 0, s, nullptr, 0, 9); }},
    {"alpha_rect", [](auto d, auto s) { return fx16_alpha(d, 0, 0, s, nullptr, 1, 9); }},
    {"alpha_30", [](auto d, auto s) { return fx16_alpha(d, 0, 0, s, nullptr, 0, 5); }},
    {"alpha_rect_30", [](auto d, auto s) { return fx16_alpha(d, 0, 0, s, nullptr, 1, 5); }},
    {"alpha_onecolor", [](auto d, auto s) { return fx16_alpha_onecolor(d, 0, 0, s, nullptr, 0, 9, kKey); }},
    {"alpha_onecolor_rect", [](auto d, auto s) { return fx16_alpha_onecolor(d, 0, 0, s, nullptr, 1, 9, kKey); }},
    {"alpha_step", [](auto d, auto s) { return fx16_alpha_step(d, 0, 0, s, nullptr, 2, 0); }},
    {"alpha_step_rect", [](auto d, auto s) { return fx16_alpha_step(d, 0, 0, s, nullptr, 2, 1); }},
    {"dark", [](auto d, auto s) { return fx16_dark(d, 0, 0, s, nullptr, 0, 4); }},
    {"dark_rect", [](auto d, auto s) { return fx16_dark(d, 0, 0, s, nullptr, 1, 4); }},
    {"dark_onecolor", [](auto d, auto s) { return fx16_dark_onecolor(d, 0, 0, s, nullptr, 0, 4, kKey); }},
    {"bright", [](auto d, auto s) { return fx16_bright(d, 0, 0, s, nullptr, 0, 4); }},
    {"bright_rect", [](auto d, auto s) { return fx16_bright(d, 0, 0, s, nullptr, 1, 4); }},
    {"bright_onecolor", [](auto d, auto s) { return fx16_bright_onecolor(d, 0, 0, s, nullptr, 0, 4, kKey); }},
    {"cellophane", [](auto d, auto s) { return fx16_cellophane(d, 0, 0, s, nullptr, 0, 9, 0x001F); }},
    {"cellophane_30", [](auto d, auto s) { return fx16_cellophane(d, 0, 0, s, nullptr, 0, 5, 0x001F); }},
    {"cellophane_rect", [](auto d, auto s) { return fx16_cellophane(d, 0, 0, s, nullptr, 1, 9, 0x001F); }},
    {"cellophane_onecolor",
     [](auto d, auto s) { return fx16_cellophane_onecolor(d, 0, 0, s, nullptr, 0, 9, kKey, 0x001F); }},
    {"smoke", [](auto d, auto s) { return fx16_smoke(d, 0, 0, s, nullptr, 2, 200, 200, 255); }},
    {"transparent", [](auto d, auto s) { return fx16_transparent(d, 0, 0, s, nullptr, 2); }},
    {"red_channel", [](auto d, auto s) { return fx16_red_channel(d, 0, 0, s, nullptr); }},
};

void run_effect(benchmark::State& state, Blit blit, Fx16Path path) {
    Scene& s = scene();
    fx16_simd_use(path);
    measure(state, [&] { benchmark::DoNotOptimize(blit(s.dst.get(), s.src.get())); });
    fx16_simd_use(fx16_simd_best());
}

const char* path_name(Fx16Path p) {
    const char* names[] = {"table", "sse2", "avx2", "avx512"};
    return names[static_cast<int>(p)];
}

// Every effect on every path the processor runs, fastest path first.
const bool effects_registered = [] {
    for (const Effect& e : kEffects)
        for (Fx16Path p : {Fx16Path::avx512, Fx16Path::avx2, Fx16Path::sse2, Fx16Path::table}) {
            if (static_cast<int>(p) > static_cast<int>(fx16_simd_best())) continue;
            const std::string name = std::string("BM_") + e.name + "/" + path_name(p);
            benchmark::RegisterBenchmark(name.c_str(), run_effect, e.blit, p)->ComputeStatistics("min", fastest);
        }
    return true;
}();

// The shadow and the keyed copy have no vector kernels of this library's own.
void BM_shadow(benchmark::State& state) {
    // A full-width shadow of the whole picture: 480 rows read from every other source row.
    Scene& s = scene();
    measure(state, [&] {
        benchmark::DoNotOptimize(fx16_shadow_slant_right(s.dst.get(), pf::Rect{0, 0, kW, kH}, s.src.get(), nullptr));
    });
}
void BM_keyed_copy(benchmark::State& state) {
    Scene& s = scene();
    measure(state, [&] {
        benchmark::DoNotOptimize(surf_bltfast(s.dst.get(), 0, 0, s.src.get(), nullptr, pf::DDBLTFAST_SRCCOLORKEY));
    });
}
BENCHMARK(BM_shadow)->ComputeStatistics("min", fastest);
BENCHMARK(BM_keyed_copy)->ComputeStatistics("min", fastest);

}  // namespace
