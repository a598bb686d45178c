// Message traffic of the window model: post, get and dispatch, and direct sends.
#include <benchmark/benchmark.h>

#include "platform/host.h"
#include "platform/msg.h"
#include "platform/wnd.h"

namespace {

pf::Lresult counting_proc(pf::Hwnd h, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp) {
    static std::uint64_t seen = 0;
    if (msg == pf::WM_USER) return static_cast<pf::Lresult>(++seen);
    return pf::def_window_proc(h, msg, wp, lp);
}

pf::Hwnd make_window() {
    pf::host_install_headless();
    pf::register_class({"bench", &counting_proc});
    return pf::create_window(0, "bench", "", pf::WS_POPUP, {0, 0, 10, 10}, 0);
}

void post_get_dispatch(benchmark::State& state) {
    pf::Hwnd w = make_window();
    const int batch = static_cast<int>(state.range(0));
    pf::Msg m;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) pf::post_message(w, pf::WM_USER, static_cast<pf::Wparam>(i), 0);
        for (int i = 0; i < batch; ++i) {
            pf::get_message(&m);
            benchmark::DoNotOptimize(pf::dispatch_message(m));
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
    pf::wnd_reset_all();
}
BENCHMARK(post_get_dispatch)->Arg(1)->Arg(64)->Arg(1024);

void send_same_thread(benchmark::State& state) {
    pf::Hwnd w = make_window();
    for (auto _ : state) benchmark::DoNotOptimize(pf::send_message(w, pf::WM_USER, 0, 0));
    state.SetItemsProcessed(state.iterations());
    pf::wnd_reset_all();
}
BENCHMARK(send_same_thread);

void peek_empty_queue(benchmark::State& state) {
    make_window();
    pf::Msg m;
    while (pf::peek_message(&m, pf::PM_REMOVE)) {}
    for (auto _ : state) benchmark::DoNotOptimize(pf::peek_message(&m, pf::PM_REMOVE));
    pf::wnd_reset_all();
}
BENCHMARK(peek_empty_queue);

}  // namespace
