#include "gameui/gmn.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "media/le_bytes.h"
#include "media/pic_file.h"
#include "platform/file.h"
#include "shell/app_state.h"

namespace {

constexpr char kMagic[] = "GMENU1.0";
constexpr std::size_t kMagicLen = 8;

bool read_name(media::ByteReader& r, std::string& out) {
    const std::int32_t n = r.i32();
    if (!r.ok() || n > GMN_MAX_NAME) return false;
    out.clear();
    if (n <= 0) return true;
    const std::uint8_t* p = r.take(static_cast<std::size_t>(n));
    if (!p) return false;
    out.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    return true;
}

void write_name(media::ByteWriter& w, const std::string& name) {
    const std::size_t n = name.size() > static_cast<std::size_t>(GMN_MAX_NAME) ? GMN_MAX_NAME : name.size();
    w.i32(static_cast<std::int32_t>(n));
    w.bytes(name.data(), n);
}

GmenuFiles& run_time() {
    static GmenuFiles files;
    return files;
}

const char* name_or_null(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

}  // namespace

GmnError gmn_decode(std::span<const std::uint8_t> bytes, GmenuFiles& out) {
    if (bytes.size() < kMagicLen || std::memcmp(bytes.data(), kMagic, kMagicLen) != 0) return GmnError::foreign;
    media::ByteReader r(bytes);
    r.skip(kMagicLen);
    GmenuFiles f;
    for (std::string& s : f.sprites)
        if (!read_name(r, s)) return GmnError::damaged;
    for (std::string& s : f.menus)
        if (!read_name(r, s)) return GmnError::damaged;
    out = std::move(f);
    return GmnError::none;
}

std::vector<std::uint8_t> gmn_encode(const GmenuFiles& files) {
    media::ByteWriter w;
    w.bytes(kMagic, kMagicLen);
    for (const std::string& s : files.sprites) write_name(w, s);
    for (const std::string& s : files.menus) write_name(w, s);
    return std::move(w.data());
}

GmnError gmn_read(const char* path, GmenuFiles& out) {
    std::vector<std::uint8_t> bytes;
    if (!path || !media::pic_read_whole(path, bytes)) return GmnError::missing;
    return gmn_decode(bytes, out);
}

int gmn_write(const char* path, const GmenuFiles& files) {
    return path && *path && media::pic_write_replace(path, gmn_encode(files)) ? 1 : 0;
}

int gmn_load() {
    gmn_free();
    const std::string path = std::string(start_folder) + "\\" + kGmnPath;
    return gmn_read(path.c_str(), run_time()) == GmnError::none ? 1 : 0;
}

void gmn_free() { run_time() = GmenuFiles{}; }

const char* gmn_sprite(int k) {
    return k >= 0 && k < GMN_SPRITES ? name_or_null(run_time().sprites[static_cast<std::size_t>(k)]) : nullptr;
}

const char* gmn_menu(int k) {
    return k >= 0 && k < GMN_MENUS ? name_or_null(run_time().menus[static_cast<std::size_t>(k)]) : nullptr;
}
