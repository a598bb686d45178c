// The sdl host's cost of one frame: twenty overlapping windows composited from their
// client stores, and the exclusive screen presented from a changed back buffer (one
// upload a frame). Runs on SDL's offscreen driver, drawn on the processor. Beside them
// the full-screen game's picture at twice its size (640 x 480 16-bit into 1280 x 960
// 32-bit window pixels): our scaler, SDL's software renderer scaling a 565 texture with
// blending as the game was once shown, and the limit, a memcpy of the 1280 x 960 window
// pixels; the scaler should stay within 3 memcpys.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ddraw.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdlpix.h"
#include "platform/window_target.h"
#include "platform/wnd.h"

namespace {

pf::SdlHost* start_host() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pf::host_install_headless();
    pf::SdlHostOptions o;
    o.width = 1024;
    o.height = 768;
    o.software = true;
    o.audio = false;
    return pf::sdl_host_install(o);
}

void BM_TwentyWindows(benchmark::State& state) {
    pf::SdlHost* host = start_host();
    if (!host) {
        state.SkipWithError("no sdl host");
        return;
    }
    pf::WndClass c;
    c.name = "benchwin";
    c.proc = pf::def_window_proc;
    pf::register_class(c);
    for (int i = 0; i < 20; ++i) {
        const pf::Rect r{20 + i * 30, 20 + i * 20, 20 + i * 30 + 320, 20 + i * 20 + 240};
        const pf::Hwnd h = pf::create_window(0, "benchwin", "window", pf::WS_OVERLAPPEDWINDOW | pf::WS_VISIBLE, r, 0);
        pf::ClientStore cs;
        if (pf::window_target_hooks().client_store(h, &cs)) {
            for (int y = 0; y < cs.client_on_screen.height(); ++y) {
                for (int x = 0; x < cs.client_on_screen.width(); ++x) {
                    cs.pixels[y * cs.pitch_pixels + x] = static_cast<std::uint16_t>(x * 31 + y * 2048 + i);
                }
            }
        }
    }
    for (auto _ : state) host->draw_frame();
    state.counters["uploads/frame"] =
        benchmark::Counter(static_cast<double>(host->texture_uploads()) / static_cast<double>(host->frames_drawn()));
    pf::wnd_reset_all();
    pf::host_install_headless();
}
BENCHMARK(BM_TwentyWindows)->Unit(benchmark::kMillisecond);

void BM_ExclusivePresent(benchmark::State& state) {
    pf::SdlHost* host = start_host();
    if (!host) {
        state.SkipWithError("no sdl host");
        return;
    }
    pf::WndClass c;
    c.name = "benchgame";
    c.proc = pf::def_window_proc;
    pf::register_class(c);
    const pf::Hwnd w = pf::create_window(0, "benchgame", "game", pf::WS_POPUP | pf::WS_VISIBLE, {0, 0, 640, 480}, 0);
    pf::DisplayRef dd;
    pf::dd_create(pf::DdDevice::default_device, nullptr, &dd);
    dd->set_cooperative_level(w, pf::DDSCL_EXCLUSIVE | pf::DDSCL_FULLSCREEN);
    dd->set_display_mode(640, 480, 16);
    pf::SurfaceDesc desc;
    desc.flags = pf::DDSD_CAPS;
    desc.caps = pf::DDSCAPS_PRIMARYSURFACE;
    pf::SurfaceRef primary;
    dd->create_surface(desc, &primary);
    pf::DdBltFx fx;
    std::uint16_t colour = 0;
    const auto uploads_before = host->texture_uploads();
    for (auto _ : state) {
        fx.fill_color = colour++;  // a new frame each time, as test play presents one
        primary->blt(nullptr, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx);
        host->draw_frame();
    }
    state.counters["uploads/frame"] = benchmark::Counter(
        static_cast<double>(host->texture_uploads() - uploads_before) / static_cast<double>(state.iterations()));
    primary.reset();
    dd.reset();
    pf::wnd_reset_all();
    pf::host_install_headless();
}
BENCHMARK(BM_ExclusivePresent)->Unit(benchmark::kMillisecond);

constexpr int kGameW = 640;
constexpr int kGameH = 480;
constexpr int kShownW = 1280;
constexpr int kShownH = 960;

std::vector<std::uint16_t> game_picture() {
    std::vector<std::uint16_t> p(static_cast<std::size_t>(kGameW) * kGameH);
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint16_t>(i * 40503u);
    return p;
}

void BM_ShownPixelsMemcpy(benchmark::State& state) {
    std::vector<std::uint32_t> from(static_cast<std::size_t>(kShownW) * kShownH, 0x123456), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ShownPixelsMemcpy)->Unit(benchmark::kMicrosecond);

void BM_ScaleTwiceIntoWindowPixels(benchmark::State& state) {
    const std::vector<std::uint16_t> game = game_picture();
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(kShownW) * kShownH);
    const bool from_555 = state.range(0) != 0;
    for (auto _ : state) {
        pf::sdlpix_scale_to_xrgb(game.data(), kGameW, kGameW, kGameH, from_555, shown.data(), kShownW, kShownW, kShownH);
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScaleTwiceIntoWindowPixels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 2.25 times (a 1920 x 1080 desktop): the general path with its column map.
void BM_ScaleNonIntegerIntoWindowPixels(benchmark::State& state) {
    const std::vector<std::uint16_t> game = game_picture();
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(1440) * 1080);
    for (auto _ : state) {
        pf::sdlpix_scale_to_xrgb(game.data(), kGameW, kGameW, kGameH, false, shown.data(), 1440, 1440, 1080);
        benchmark::DoNotOptimize(shown.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScaleNonIntegerIntoWindowPixels)->Unit(benchmark::kMicrosecond);

void BM_SdlSoftwareRendererScaledCopy(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kShownW, kShownH + 64, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Texture* t = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, kGameW, kGameH) : nullptr;
    if (!t) {
        state.SkipWithError("no software renderer");
    } else {
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        const std::vector<std::uint16_t> game = game_picture();
        const SDL_Rect dst{0, 32, kShownW, kShownH};
        for (auto _ : state) {
            SDL_UpdateTexture(t, nullptr, game.data(), kGameW * 2);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 0xFF);
            SDL_RenderClear(r);
            SDL_RenderCopy(r, t, nullptr, &dst);
            SDL_RenderPresent(r);
            benchmark::ClobberMemory();
        }
    }
    if (t) SDL_DestroyTexture(t);
    if (r) SDL_DestroyRenderer(r);
    if (target) SDL_FreeSurface(target);
}
BENCHMARK(BM_SdlSoftwareRendererScaledCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
