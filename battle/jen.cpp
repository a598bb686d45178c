#include "battle/jen.h"

#include "platform/cp949.h"
#include "shell/le_io.h"

namespace {

// A string of the file cut to max bytes; false (the reader failed) when its bytes run
// past the end.
bool read_string(media::ByteReader& r, std::size_t max, std::string* out) {
    const std::int32_t n = r.i32();
    if (!r.ok()) return false;
    out->clear();
    if (n <= 0) return true;
    const std::uint8_t* p = r.take(static_cast<std::size_t>(n));
    if (!p) return false;
    *out = pf::cp949_cut(std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)), max);
    return true;
}

void put_string(std::string& bytes, const std::string& s, std::size_t max) { le_put_str(bytes, pf::cp949_cut(s, max)); }

}  // namespace

RegRead jen_read(std::string_view path, JenFile* jen) {
    *jen = JenFile{};
    std::string bytes;
    const RegRead got = regfile_load(path, &bytes);
    if (got != RegRead::ok) return got;
    media::ByteReader r = regfile_reader(bytes);
    JenFile j;
    bool ok = read_string(r, kJenFileMax, &j.background);
    for (int i = 0; ok && i < kJenPairs; ++i)
        ok = read_string(r, kJenNameMax, &j.enemy[i]) && read_string(r, kJenNameMax, &j.ally[i]);
    ok = ok && read_string(r, kJenNameMax, &j.hp_end_name);
    j.hp_end_percent = r.i32();
    for (int i = 0; ok && i < kJenRewards; ++i) ok = read_string(r, kJenNameMax, &j.rewards[i]);
    j.allies_from_party = r.i32();
    ok = ok && read_string(r, kJenFileMax, &j.music) && r.ok();
    if (!ok) return RegRead::refused;
    j.gold = r.has(4) ? r.i32() : 0;
    *jen = std::move(j);
    return RegRead::ok;
}

std::string jen_bytes(const JenFile& jen) {
    std::string b;
    put_string(b, jen.background, kJenFileMax);
    for (int i = 0; i < kJenPairs; ++i) {
        put_string(b, jen.enemy[i], kJenNameMax);
        put_string(b, jen.ally[i], kJenNameMax);
    }
    put_string(b, jen.hp_end_name, kJenNameMax);
    le_put_i32(b, jen.hp_end_percent);
    for (const std::string& item : jen.rewards) put_string(b, item, kJenNameMax);
    le_put_i32(b, jen.allies_from_party);
    put_string(b, jen.music, kJenFileMax);
    le_put_i32(b, jen.gold);
    return b;
}

bool jen_write(std::string_view path, const JenFile& jen) { return regfile_write(path, jen_bytes(jen)); }
