#include "storyedit/timfile.h"

#include <cstring>

#include "media/le_bytes.h"
#include "media/sprite.h"
#include "media/surf.h"
#include "shell/le_io.h"

namespace {

constexpr std::size_t kMagicLen = 6;

void put_pixels(std::string& out, const std::vector<std::uint16_t>& pixels) {
    for (std::uint16_t px : pixels) {
        out.push_back(static_cast<char>(px & 0xFF));
        out.push_back(static_cast<char>(px >> 8));
    }
}

bool size_allowed(std::int32_t w, std::int32_t h) { return w >= 1 && w <= kTimMaxW && h >= 1 && h <= kTimMaxH; }

bool read_picture(media::ByteReader& r, TimPicture& p) {
    p.x = r.i32();
    p.y = r.i32();
    p.dx = r.i32();
    p.dy = r.i32();
    p.width = r.i32();
    p.height = r.i32();
    if (!r.ok() || !timfile_corner_fits(p.x, p.y) || !size_allowed(p.width, p.height)) return false;
    const std::size_t count = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
    const std::uint8_t* bytes = r.take(count * 2);
    if (!bytes) return false;
    p.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        p.pixels[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return true;
}

}  // namespace

std::string timfile_bytes(const TimFile& tim) {
    if (tim.pictures.empty() || tim.pictures.size() > static_cast<std::size_t>(kTimMaxPictures)) return {};
    std::string out(kTimMagic, kMagicLen);
    le_put_i32(out, static_cast<std::int32_t>(tim.pictures.size()));
    le_put_i32(out, tim.speed);
    const TimPicture& first = tim.pictures.front();
    for (const TimPicture& p : tim.pictures) {
        if (p.width < 1 || p.height < 1 ||
            p.pixels.size() != static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height))
            return {};
        for (std::int32_t v : {p.x, p.y, p.x - first.x, p.y - first.y, p.width, p.height}) le_put_i32(out, v);
        put_pixels(out, p.pixels);
    }
    return out;
}

RegRead timfile_parse(const std::string& bytes, TimFile* out) {
    media::ByteReader r = regfile_reader(bytes);
    const std::uint8_t* magic = r.take(kMagicLen);
    if (!magic || std::memcmp(magic, kTimMagic, kMagicLen) != 0) return RegRead::refused;
    const std::int32_t count = r.i32();
    TimFile read;
    read.speed = r.i32();
    if (!r.ok() || count < 1 || count > kTimMaxPictures) return RegRead::refused;
    read.pictures.resize(static_cast<std::size_t>(count));
    for (TimPicture& p : read.pictures)
        if (!read_picture(r, p)) return RegRead::refused;
    if (out) *out = std::move(read);
    return RegRead::ok;
}

RegRead timfile_read(const char* path, TimFile* out) {
    std::string bytes;
    if (!path || regfile_load(path, &bytes) != RegRead::ok) return RegRead::missing;
    return timfile_parse(bytes, out);
}

bool timfile_write(const char* path, const TimFile& tim) {
    const std::string bytes = timfile_bytes(tim);
    return path && !bytes.empty() && regfile_write(path, bytes);
}

pf::SurfaceRef tim_load_preview(pf::DdDisplay* dd, const char* path) {
    TimFile tim;
    if (!dd || timfile_read(path, &tim) != RegRead::ok) return nullptr;
    return tim_picture_surface(dd, tim.pictures.front());
}

pf::SurfaceRef tim_picture_surface(pf::DdDisplay* dd, const TimPicture& p) {
    if (!dd) return nullptr;
    pf::SurfaceRef s = surf_create_cleared(dd, p.width, p.height);
    if (!s) return nullptr;
    std::string rows;
    put_pixels(rows, p.pixels);
    if (!spr_read_pixels(s.get(), reinterpret_cast<const std::uint8_t*>(rows.data()), p.width, p.height)) return nullptr;
    return s;
}
