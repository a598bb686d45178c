// Resolving stored paths (backslashes, another case) in a project folder of 5000 files in
// 10 folders: the first look at each folder, and lookups once the listings are known.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/file.h"
#include "tests/testkit/testkit.h"

namespace {

constexpr int kFolders = 10;
constexpr int kFilesPerFolder = 500;

struct Project {
    testkit::TempFolder folder;
    std::vector<std::string> stored;  // every file, as a file of the system would name it
    Project() {
        for (int d = 0; d < kFolders; ++d) {
            const auto dir = folder.path() / ("cetem" + std::to_string(d));
            std::filesystem::create_directories(dir);
            for (int f = 0; f < kFilesPerFolder; ++f) {
                const std::string name = "hero" + std::to_string(f) + ".chp";
                std::ofstream(dir / name) << "x";
                stored.push_back("CETEM" + std::to_string(d) + "\\Hero" + std::to_string(f) + ".CHP");
            }
        }
        pf::file_set_project_folder(folder.path().string());
        pf::file_set_current_folder(folder.path().string());
    }
};

Project& project() {
    static Project p;
    return p;
}

void BM_resolve_known_folders(benchmark::State& state) {
    auto& p = project();
    for (const auto& s : p.stored) pf::file_host_path(s, pf::FileAccess::read);
    const auto reads = pf::file_folder_reads();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pf::file_host_path(p.stored[i], pf::FileAccess::read));
        i = (i + 1) % p.stored.size();
    }
    if (pf::file_folder_reads() != reads) state.SkipWithError("a known folder was read again");
}
BENCHMARK(BM_resolve_known_folders);

void BM_resolve_first_look(benchmark::State& state) {
    auto& p = project();
    std::size_t i = 0;
    for (auto _ : state) {
        pf::file_forget_listings();
        benchmark::DoNotOptimize(pf::file_host_path(p.stored[i], pf::FileAccess::read));
        i = (i + 1) % p.stored.size();
    }
}
BENCHMARK(BM_resolve_first_look);

void BM_open_and_close_known(benchmark::State& state) {
    auto& p = project();
    std::size_t i = 0;
    for (auto _ : state) {
        auto f = pf::file_open(p.stored[i], "rb");
        benchmark::DoNotOptimize(f.get());
        i = (i + 1) % p.stored.size();
    }
}
BENCHMARK(BM_open_and_close_known);

}  // namespace
