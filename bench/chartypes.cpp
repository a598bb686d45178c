// Registering character types: 100 packages with 8 clips each (every clip four 48 x 64
// frames, cut into band surfaces), beside a plain read(2) of the same files' bytes: the
// registration should stay within 3 times the read.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/host.h"
#include "runtime/chartype.h"
#include "runtime/chr.h"
#include "runtime/clip.h"
#include "shell/app_state.h"
#include "tests/runtime/chp_fixture.h"
#include "tests/testkit/testkit.h"

namespace {

constexpr int kPackages = 100;
constexpr int kClipsEach = 8;

ChrClip bench_clip(int seed) {
    ChrClip c;
    c.fps = 12;
    for (int f = 0; f < 4; ++f) {
        ChrFrame fr;
        fr.x = -24;
        fr.y = -64;
        fr.w = 48;
        fr.h = 64;
        fr.pixels.assign(48 * 64, static_cast<std::uint16_t>(seed + f + 1));
        c.frames.push_back(std::move(fr));
    }
    return c;
}

struct World {
    testkit::TempFolder folder;
    std::vector<std::string> packages;  // stored paths
    std::vector<std::string> files;     // every file a registration reads
    World() {
        pf::host_install_headless();
        pf::file_set_project_folder(folder.path().string());
        pf::file_set_current_folder(folder.path().string());
        app_fill_start_folder();
        for (int p = 0; p < kPackages; ++p) {
            chptest::Package pkg;
            for (int k = 0; k < kClipsEach; ++k) {
                const std::string chr = "c" + std::to_string(p) + "_" + std::to_string(k) + ".chr";
                chr_write(chr.c_str(), bench_clip(p * kClipsEach + k));
                pkg.keywords.push_back({"KEY" + std::to_string(k), k, 0, chr});
                files.push_back(chr);
            }
            const std::string name = "p" + std::to_string(p) + ".chp";
            const std::string bytes = chptest::bytes_of(pkg);
            std::ofstream(folder.path() / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            packages.push_back(name);
            files.push_back(name);
        }
        chartype_table_init();
    }
};

World& world() {
    static World w;
    return w;
}

void BM_register_100_packages_of_8_clips(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        for (const std::string& p : w.packages) benchmark::DoNotOptimize(chartype_register(p.c_str(), p.c_str()));
        state.PauseTiming();
        chartype_clear_all();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPackages);
}
BENCHMARK(BM_register_100_packages_of_8_clips)->Unit(benchmark::kMillisecond);

// The limit: open and read(2) every file's bytes into one buffer made once.
void BM_plain_read_of_the_same_files(benchmark::State& state) {
    World& w = world();
    std::vector<std::string> paths;
    std::size_t largest = 0;
    for (const std::string& f : w.files) {
        paths.push_back((w.folder.path() / f).string());
        largest = std::max<std::size_t>(largest, std::filesystem::file_size(paths.back()));
    }
    std::vector<char> buffer(largest);
    for (auto _ : state)
        for (const std::string& path : paths) {
            const int fd = ::open(path.c_str(), O_RDONLY);
            while (::read(fd, buffer.data(), buffer.size()) > 0) {
            }
            ::close(fd);
            benchmark::DoNotOptimize(buffer.data());
        }
    state.SetItemsProcessed(state.iterations() * kPackages);
}
BENCHMARK(BM_plain_read_of_the_same_files)->Unit(benchmark::kMillisecond);

}  // namespace
