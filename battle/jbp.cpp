#include "battle/jbp.h"

#include <cstring>

#include "media/sprite.h"
#include "media/surf.h"

namespace {

constexpr std::size_t kPictureBytes = std::size_t{kJbpWidth} * kJbpHeight * 2;

void read_points(media::ByteReader& r, std::array<pf::Point, kJbpPoints>* points) {
    for (pf::Point& p : *points) {
        p.x = r.i32();
        p.y = r.i32();
    }
}

void put_points(media::ByteWriter& w, const std::array<pf::Point, kJbpPoints>& points) {
    for (const pf::Point& p : points) {
        w.i32(p.x);
        w.i32(p.y);
    }
}

}  // namespace

RegRead jbp_read(std::string_view path, JbpFile* jbp) {
    std::string bytes;
    const RegRead got = regfile_load(path, &bytes);
    if (got != RegRead::ok) return got;
    media::ByteReader r = regfile_reader(bytes);
    const std::uint8_t* magic = r.take(8);
    if (!magic || std::memcmp(magic, kJbpMagic, 8) != 0) return RegRead::refused;
    const std::int32_t offset = r.i32();
    JbpFile j;
    for (std::int32_t& v : j.composer) v = r.i32();
    read_points(r, &j.enemy_points);
    read_points(r, &j.ally_points);
    if (!r.ok() || offset < 0 || static_cast<std::size_t>(offset) > bytes.size() ||
        bytes.size() - static_cast<std::size_t>(offset) < kPictureBytes)
        return RegRead::refused;
    r.seek(static_cast<std::size_t>(offset));
    j.pixels.resize(std::size_t{kJbpWidth} * kJbpHeight);
    for (std::uint16_t& px : j.pixels) px = r.u16();
    *jbp = std::move(j);
    return RegRead::ok;
}

std::string jbp_bytes(const JbpFile& jbp) {
    media::ByteWriter w;
    w.bytes(kJbpMagic, 8);
    w.i32(static_cast<std::int32_t>(kJbpHeaderBytes));
    for (std::int32_t v : jbp.composer) w.i32(v);
    put_points(w, jbp.enemy_points);
    put_points(w, jbp.ally_points);
    for (std::size_t i = w.size(); i < kJbpHeaderBytes; ++i) w.u8(0);  // the reserved bytes
    const bool whole = jbp.pixels.size() == std::size_t{kJbpWidth} * kJbpHeight;
    for (std::size_t i = 0; i < std::size_t{kJbpWidth} * kJbpHeight; ++i) w.u16(whole ? jbp.pixels[i] : 0);
    return std::string(reinterpret_cast<const char*>(w.data().data()), w.size());
}

bool jbp_write(std::string_view path, const JbpFile& jbp) { return regfile_write(path, jbp_bytes(jbp)); }

pf::SurfaceRef jbped_load_for_battle(pf::DdDisplay* dd, const char* path, std::array<pf::Point, kJbpPoints>* enemy,
                                     std::array<pf::Point, kJbpPoints>* ally) {
    JbpFile jbp;
    if (!path || jbp_read(path, &jbp) != RegRead::ok) return nullptr;
    pf::SurfaceRef surface = surf_create_cleared(dd, kJbpWidth, kJbpHeight);
    if (!surface) return nullptr;
    media::ByteWriter rows;  // little-endian 565, as the sprite reader takes pixels
    for (std::uint16_t px : jbp.pixels) rows.u16(px);
    spr_read_pixels(surface.get(), rows.data().data(), kJbpWidth, kJbpHeight);
    if (enemy) *enemy = jbp.enemy_points;
    if (ally) *ally = jbp.ally_points;
    return surface;
}
