#include "runtime/maxval.h"

#include <algorithm>

#include "shell/le_io.h"

namespace {

MaxValues runtime_values{};

}  // namespace

MaxValues maxval_clamp(MaxValues v) {
    v.maxLevel = std::clamp(v.maxLevel, kMaxLevelLow, kMaxLevelHigh);
    v.maxStat = std::max(v.maxStat, kMaxStatLow);
    return v;
}

RegRead maxval_read_file(MaxValues* out) {
    std::string bytes;
    const RegRead got = regfile_load(kMaxValFileName, &bytes);
    if (got != RegRead::ok) return got;
    media::ByteReader r = regfile_reader(bytes);
    MaxValues v;
    v.maxStat = r.i32();
    v.maxLevel = r.i32();
    if (!r.ok()) return RegRead::refused;
    *out = v;
    return RegRead::ok;
}

bool maxval_write_file(MaxValues v) {
    std::string bytes;
    le_put_i32(bytes, v.maxStat);
    le_put_i32(bytes, v.maxLevel);
    return regfile_write(kMaxValFileName, bytes);
}

RegRead maxval_load() {
    MaxValues v;
    const RegRead got = maxval_read_file(&v);
    // A file written by hand or by an older tool may hold a 0 the formulas divide by.
    runtime_values = got == RegRead::ok ? maxval_clamp(v) : MaxValues{};
    return got;
}

void maxval_get(std::int32_t* max_level, std::int32_t* max_stat) {
    if (max_level) *max_level = runtime_values.maxLevel;
    if (max_stat) *max_stat = runtime_values.maxStat;
}

std::int32_t maxval_get_level() { return runtime_values.maxLevel; }

std::int32_t maxval_get_stat() { return runtime_values.maxStat; }
