// How fast a movie decodes and scales: a 640 x 480 movie of two seconds at 25 pictures a
// second, played in virtual time into the 640 x 374 box of the movie window.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/movie.h"

extern char** environ;

namespace {

struct CountingSink : pf::MovieFrameSink {
    std::uint64_t sum = 0;
    void movie_frame(const std::uint16_t* pixels, int, int, int) override { sum += pixels[0]; }
};

struct DroppingSound : pf::MovieAudioSink {
    std::size_t movie_audio(const std::int16_t*, std::size_t frames) override { return frames; }
};

// The movie, encoded once per run and removed when the program ends; empty path when
// ffmpeg is missing or fails.
struct BenchMovie {
    std::filesystem::path file;
    BenchMovie() {
        const auto path = std::filesystem::temp_directory_path() / ("bench_movie_" + std::to_string(getpid()) + ".mov");
        std::vector<std::string> args = {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
                                         "-f", "lavfi", "-i", "testsrc=s=640x480:r=25:d=2",
                                         "-f", "lavfi", "-i", "sine=frequency=440:duration=2",
                                         "-c:v", "mpeg4", "-q:v", "4", "-c:a", "aac", path.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) return;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) file = path;
    }
    ~BenchMovie() {
        std::error_code ignored;
        if (!file.empty()) std::filesystem::remove(file, ignored);
    }
};

const std::string& bench_movie() {
    static const BenchMovie movie;
    static const std::string path = movie.file.string();
    return path;
}

void BM_movie_play_into_window_box(benchmark::State& state) {
    if (bench_movie().empty()) {
        state.SkipWithError("ffmpeg could not make the movie");
        return;
    }
    CountingSink frames;
    DroppingSound sound;
    int shown = 0;
    for (auto _ : state) {
        pf::clock_set_virtual(true, 0);
        auto movie = pf::movie_open(bench_movie());
        if (!movie) {
            state.SkipWithError("the movie did not open");
            return;
        }
        movie->set_output_size(640, 374);
        movie->set_frame_sink(&frames);
        movie->set_audio_sink(&sound);
        movie->start();
        while (!movie->poll()) pf::clock_advance(40);
        shown += movie->frames_shown();
    }
    benchmark::DoNotOptimize(frames.sum);
    state.counters["pictures/s"] = benchmark::Counter(shown, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_movie_play_into_window_box)->Unit(benchmark::kMillisecond);

}  // namespace
