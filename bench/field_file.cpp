// Loading a field file of 120 x 120 cells with 4000 distinct tiles, beside a plain read
// of the same bytes: the load should stay within 5 times the read. The same file loaded
// again finds its tiles in the same slots and cells; two fields loaded in turn (other
// pictures, other cells) show the cost of a field change.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "media/surf.h"
#include "platform/file.h"
#include "platform/host.h"
#include "runtime/field.h"
#include "runtime/fobj.h"
#include "runtime/mad.h"
#include "runtime/maded_grid.h"
#include "tests/testkit/testkit.h"

namespace {

constexpr char kField[] = "big.mad";
constexpr char kOtherField[] = "other.mad";
constexpr char kPlacedField[] = "placed.mad";

// A full field: 3999 tiles of their own (pixels from seed) and every cell naming one.
void write_field(const char* path, int seed) {
    maded_grid_reset();
    fsize_set(kGridCols, kGridRows);
    std::uint8_t raw[kTileBytes];
    for (int slot = 1; slot < kTileSlots; ++slot) {
        for (int i = 0; i < kTileBytes; ++i) raw[i] = static_cast<std::uint8_t>(slot * seed + i);
        maded_tile_store_raw(slot, raw);
    }
    for (int row = 0; row < kGridRows; ++row)
        for (int col = 0; col < kGridCols; ++col)
            maded_cell_set_tile(row, col, (row * kGridCols + col + seed * 101) % kTileSlots);
    mad_write(path);
}

struct World {
    testkit::TempFolder folder;
    World() {
        pf::host_install_headless();
        pf::file_set_project_folder(folder.path().string());
        pf::file_set_current_folder(folder.path().string());
        field_set_ddraw(surf_create_dd(pf::kNoWindow));
        maded_grid_init();
        write_field(kOtherField, 17);
        write_field(kField, 31);
        // The same field with every placement used, each with a keyword and an item event.
        for (int i = 0; i < kFobjCount; ++i) {
            FieldObject& o = fobj_table[i];
            o.used = 1;
            o.x = (i % 100) * 19;
            o.y = (i / 100) * 23;
            o.event_kind = kFobjEventItem;
            o.keyword = "object" + std::to_string(i);
            o.item_file = "item\\key.itm";
        }
        mad_write(kPlacedField);
        fobj_reset_all();
    }
};

World& world() {
    static World w;
    return w;
}

// The limit: open and read(2) a file's bytes into a buffer made once.
void plain_reads_of(benchmark::State& state, const char* file) {
    const std::string path = (world().folder.path() / file).string();
    std::vector<char> buffer(std::filesystem::file_size(path));
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        std::size_t have = 0;
        while (have < buffer.size()) {
            const ssize_t n = ::read(fd, buffer.data() + have, buffer.size() - have);
            if (n <= 0) break;
            have += static_cast<std::size_t>(n);
        }
        ::close(fd);
        benchmark::DoNotOptimize(buffer.data());
    }
}

void BM_plain_read_of_the_field_file(benchmark::State& state) { plain_reads_of(state, kField); }
BENCHMARK(BM_plain_read_of_the_field_file)->Unit(benchmark::kMillisecond);

void BM_load_field_120x120_4000_tiles(benchmark::State& state) {
    world();
    for (auto _ : state) benchmark::DoNotOptimize(mad_load(kField));
    if (maded_count_used_tiles() != kTileSlots) state.SkipWithError("the tiles did not all load");
}
BENCHMARK(BM_load_field_120x120_4000_tiles)->Unit(benchmark::kMillisecond);

void BM_load_field_120x120_4000_tiles_2000_placements(benchmark::State& state) {
    world();
    for (auto _ : state) benchmark::DoNotOptimize(mad_load(kPlacedField));
    if (fobj_count() != kFobjCount) state.SkipWithError("the placements did not all load");
}
BENCHMARK(BM_load_field_120x120_4000_tiles_2000_placements)->Unit(benchmark::kMillisecond);

// The limit for the field with placements.
void BM_plain_read_of_the_field_file_with_placements(benchmark::State& state) { plain_reads_of(state, kPlacedField); }
BENCHMARK(BM_plain_read_of_the_field_file_with_placements)->Unit(benchmark::kMillisecond);

// One load a step, the two fields in turn.
void BM_load_two_fields_120x120_4000_tiles_in_turn(benchmark::State& state) {
    world();
    bool other = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mad_load(other ? kOtherField : kField));
        other = !other;
    }
    if (maded_count_used_tiles() != kTileSlots) state.SkipWithError("the tiles did not all load");
}
BENCHMARK(BM_load_two_fields_120x120_4000_tiles_in_turn)->Unit(benchmark::kMillisecond);

}  // namespace
