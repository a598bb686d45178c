// The sdl host's cost of one frame: twenty overlapping windows composited from their
// client stores, and the exclusive screen presented from a changed back buffer (one
// texture upload a frame). Runs on SDL's offscreen driver with the software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/ddraw.h"
#include "platform/sdl/sdl_host.h"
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

}  // namespace
