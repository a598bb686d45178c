// The effect blits over a full 640 x 480 screen, beside a plain copy of the same bytes and
// SDL2's own alpha-blended blit of 565 pixels.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "media/dd.h"
#include "media/fx16.h"
#include "media/fx16_blit.h"
#include "media/surf.h"

namespace {

constexpr int kW = 640, kH = 480;

// A display, a source with a shape (a quarter of its pixels 0) and a destination.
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
                s[y * (pitch / 2) + x] = ((x / 8 + y / 8) % 4 == 0) ? 0 : static_cast<std::uint16_t>(x * 97 + y * 31);
                d[y * (pitch / 2) + x] = static_cast<std::uint16_t>(x * 13 + y * 101);
            }
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void bytes(benchmark::State& state) { state.SetBytesProcessed(state.iterations() * kW * kH * 2); }

template <class Blit>
void run(benchmark::State& state, Blit blit) {
    Scene& s = scene();
    for (auto _ : state) benchmark::DoNotOptimize(blit(s.dst.get(), s.src.get()));
    bytes(state);
}

void BM_memcpy(benchmark::State& state) {
    std::vector<std::uint16_t> a(kW * kH, 1), b(kW * kH, 2);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 2);
        benchmark::ClobberMemory();
    }
    bytes(state);
}
BENCHMARK(BM_memcpy);

void BM_sdl_blend_565(benchmark::State& state) {
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
    SDL_FillRect(a, nullptr, 0x7BEF);
    SDL_SetSurfaceBlendMode(a, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(a, 128);
    for (auto _ : state) {
        SDL_BlitSurface(a, nullptr, b, nullptr);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    bytes(state);
}
BENCHMARK(BM_sdl_blend_565);

void BM_sdl_blend_565_keyed(benchmark::State& state) {
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
    SDL_FillRect(a, nullptr, 0x7BEF);
    SDL_SetColorKey(a, SDL_TRUE, 0);
    SDL_SetSurfaceBlendMode(a, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(a, 128);
    for (auto _ : state) {
        SDL_BlitSurface(a, nullptr, b, nullptr);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    bytes(state);
}
BENCHMARK(BM_sdl_blend_565_keyed);

void BM_alpha(benchmark::State& st) {
    run(st, [](auto d, auto s) { return fx16_alpha(d, 0, 0, s, nullptr, 0, 9); });
}
void BM_alpha_rect(benchmark::State& st) {
    run(st, [](auto d, auto s) { return fx16_alpha(d, 0, 0, s, nullptr, 1, 9); });
}
void BM_alpha_onecolor(benchmark::State& st) {
    run(st, [](auto d, auto s) { return fx16_alpha_onecolor(d, 0, 0, s, nullptr, 0, 9, 0x1234); });
}
void BM_alpha_step(benchmark::State& st) {
    run(st, [](auto d, auto s) { return fx16_alpha_step(d, 0, 0, s, nullptr, 2, 0); });
}
void BM_dark(benchmark::State& st) {
    run(st, [](auto d, auto s) { return fx16_dark(d, 0, 0, s, nullptr, 0, 4); });
}
void BM_dark_onecolor(benchmark::State& st) {
    run(st, [](auto d, auto s) { return fx16_dark_onecolor(d, 0, 0, s, nullptr, 0, 4, 0x1234); });
}
void BM_bright(benchmark::State& st) {
    run(st, [](auto d, auto s) { return fx16_bright(d, 0, 0, s, nullptr, 0, 4); });
}
void BM_bright_onecolor(benchmark::State& st) {
    run(st, [](auto d, auto s) { return fx16_bright_onecolor(d, 0, 0, s, nullptr, 0, 4, 0x1234); });
}
void BM_cellophane(benchmark::State& st) {
    run(st, [](auto d, auto s) { return fx16_cellophane(d, 0, 0, s, nullptr, 0, 9, 0x001F); });
}
void BM_cellophane_onecolor(benchmark::State& st) {
    run(st, [](auto d, auto s) { return fx16_cellophane_onecolor(d, 0, 0, s, nullptr, 0, 9, 0x1234, 0x001F); });
}
void BM_smoke(benchmark::State& st) {
    run(st, [](auto d, auto s) { return fx16_smoke(d, 0, 0, s, nullptr, 2, 200, 200, 255); });
}
void BM_transparent(benchmark::State& st) {
    run(st, [](auto d, auto s) { return fx16_transparent(d, 0, 0, s, nullptr, 2); });
}
void BM_red_channel(benchmark::State& st) {
    run(st, [](auto d, auto s) { return fx16_red_channel(d, 0, 0, s, nullptr); });
}
void BM_shadow(benchmark::State& st) {
    // A full-width shadow of the whole picture: 480 rows read from every other source row.
    run(st, [](auto d, auto s) { return fx16_shadow_slant_right(d, pf::Rect{0, 0, kW, kH}, s, nullptr); });
}
void BM_keyed_copy(benchmark::State& st) {
    run(st, [](auto d, auto s) { return surf_bltfast(d, 0, 0, s, nullptr, pf::DDBLTFAST_SRCCOLORKEY); });
}
BENCHMARK(BM_alpha);
BENCHMARK(BM_alpha_rect);
BENCHMARK(BM_alpha_onecolor);
BENCHMARK(BM_alpha_step);
BENCHMARK(BM_dark);
BENCHMARK(BM_dark_onecolor);
BENCHMARK(BM_bright);
BENCHMARK(BM_bright_onecolor);
BENCHMARK(BM_cellophane);
BENCHMARK(BM_cellophane_onecolor);
BENCHMARK(BM_smoke);
BENCHMARK(BM_transparent);
BENCHMARK(BM_red_channel);
BENCHMARK(BM_shadow);
BENCHMARK(BM_keyed_copy);

}  // namespace
