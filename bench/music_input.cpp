// The cost of the work done again and again during a test play: one 80 ms refill of the
// streamed music, and one frame's keyboard and mouse polling. Neither may allocate; a
// replaced operator new counts what is allocated inside the measured calls.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "bench/bench_kit.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "media/music.h"
#include "media/snd.h"
#include "platform/clock.h"
#include "platform/dinput.h"
#include "platform/host.h"
#include "tests/testkit/testkit.h"

using benchkit::allocations;
using benchkit::counting;

namespace {

// A headless host, a project folder as the working folder, and 5 s of 44100 Hz 16-bit stereo
// music in it.
struct Stage {
    testkit::TempFolder folder;
    std::filesystem::path old_cwd = std::filesystem::current_path();
    Stage() {
        pf::host_install_headless();
        std::filesystem::current_path(folder.path());
        std::string data(5 * 176400, '\0');
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
        std::string file = "RIFF";
        auto put32 = [&](std::uint32_t v) {
            for (int b = 0; b < 4; ++b) file.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
        };
        auto put16 = [&](std::uint16_t v) {
            file.push_back(static_cast<char>(v & 0xFF));
            file.push_back(static_cast<char>(v >> 8));
        };
        put32(static_cast<std::uint32_t>(36 + data.size()));
        file += "WAVEfmt ";
        put32(16);
        put16(1), put16(2), put32(44100), put32(176400), put16(4), put16(16);
        file += "data";
        put32(static_cast<std::uint32_t>(data.size()));
        file += data;
        std::ofstream("music.wav", std::ios::binary) << file;
    }
    ~Stage() { std::filesystem::current_path(old_cwd); }
};

void report(benchmark::State& state, long allocated) {
    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0) state.SkipWithError("the measured calls allocated");
}

void BM_music_refill_80ms(benchmark::State& state) {
    Stage stage;
    snd_start(0, 320, 240, 300, 640);
    music_play("music.wav");
    music_timer_stop();  // the benchmark runs the refills itself
    long allocated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pf::clock_advance(80);  // the mixer plays 80 ms
        allocations = 0;
        counting = true;
        state.ResumeTiming();
        music_refill_tick();
        state.PauseTiming();
        counting = false;
        allocated += allocations.load();
        state.ResumeTiming();
    }
    report(state, allocated);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 14112);
    snd_stop();
}
BENCHMARK(BM_music_refill_80ms);

void BM_frame_key_and_mouse_polling(benchmark::State& state) {
    Stage stage;
    kbd_init(0);
    mouse_init(0);
    mouse_handle_stop();  // the frame reads the mouse itself, as with the cursor off
    long allocated = 0;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto key = static_cast<std::uint8_t>(pf::SC_A + frame % 20);
        pf::input_key(key, true);
        pf::input_key(key, false);
        pf::input_mouse_move(frame % 3 - 1, 1 - frame % 3);
        pf::input_mouse_button(0, frame % 2 == 0);
        ++frame;
        allocations = 0;
        counting = true;
        state.ResumeTiming();
        kbd_poll();
        benchmark::DoNotOptimize(kbd_pop());
        mouse_poll(nullptr);
        pf::Point p;
        std::int32_t code = 0, left = 0, right = 0;
        mouse_get_event(&p, &code, &left, &right);
        benchmark::DoNotOptimize(code);
        state.PauseTiming();
        counting = false;
        allocated += allocations.load();
        state.ResumeTiming();
    }
    report(state, allocated);
    mouse_shutdown();
    kbd_shutdown();
}
BENCHMARK(BM_frame_key_and_mouse_polling);

}  // namespace
