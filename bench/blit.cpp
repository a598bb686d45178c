// A colour-keyed copy of a full 640 x 480 565 picture: our blit (through the surface API and
// its bare inner loop), SDL2's keyed blit of the same pixels, and memcpy of the same bytes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/ddraw.h"

namespace {

constexpr int kW = 640;
constexpr int kH = 480;

// A sprite-like picture: runs of transparent 0 between runs of colour, about a third keyed.
std::uint16_t picture_pixel(int x, int y) {
    const int run = (x / 7 + y / 5) % 3;
    return run == 0 ? 0 : static_cast<std::uint16_t>(0x0841 * ((x + y) % 31) + 1);
}

struct DdPair {
    pf::DisplayRef dd;
    pf::SurfaceRef src, dst;
    DdPair() {
        pf::dd_create(pf::DdDevice::emulation_only, nullptr, &dd);
        dd->set_cooperative_level(pf::kNoWindow, pf::DDSCL_NORMAL);
        pf::SurfaceDesc desc;
        desc.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT;
        desc.caps = pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_SYSTEMMEMORY;
        desc.width = kW;
        desc.height = kH;
        dd->create_surface(desc, &src);
        dd->create_surface(desc, &dst);
        pf::LockedRect lr;
        src->lock(nullptr, pf::DDLOCK_WAIT, &lr);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) lr.pixels[y * (lr.pitch / 2) + x] = picture_pixel(x, y);
        src->unlock();
        const pf::ColorKey key{0, 0};
        src->set_color_key(pf::DDCKEY_SRCBLT, &key);
    }
};

void BM_dd_keyed_blt_fast(benchmark::State& state) {
    DdPair p;
    for (auto _ : state) {
        p.dst->blt_fast(0, 0, p.src.get(), nullptr, pf::DDBLTFAST_SRCCOLORKEY | pf::DDBLTFAST_WAIT);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_dd_keyed_blt_fast);

void BM_dd_keyed_kernel(benchmark::State& state) {
    std::vector<std::uint16_t> src(kW * kH), dst(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) src[y * kW + x] = picture_pixel(x, y);
    for (auto _ : state) {
        pf::dd_copy_rows_keyed(dst.data(), kW, src.data(), kW, kW, kH, 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_dd_keyed_kernel);

void sdl_keyed(benchmark::State& state, bool rle) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
    if (!src || !dst) {
        state.SkipWithError("SDL surfaces could not be made");
        return;
    }
    for (int y = 0; y < kH; ++y) {
        auto* row = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < kW; ++x) row[x] = picture_pixel(x, y);
    }
    SDL_SetColorKey(src, SDL_TRUE, 0);
    if (rle) SDL_SetSurfaceRLE(src, 1);
    for (auto _ : state) {
        SDL_BlitSurface(src, nullptr, dst, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kW * kH * 2);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

void BM_sdl_keyed_blit(benchmark::State& state) { sdl_keyed(state, false); }
BENCHMARK(BM_sdl_keyed_blit);

void BM_sdl_keyed_blit_rle(benchmark::State& state) { sdl_keyed(state, true); }
BENCHMARK(BM_sdl_keyed_blit_rle);

void BM_memcpy(benchmark::State& state) {
    std::vector<std::uint16_t> src(kW * kH, 0x1234), dst(kW * kH);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * 2);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kW * kH * 2);
}
BENCHMARK(BM_memcpy);

}  // namespace
