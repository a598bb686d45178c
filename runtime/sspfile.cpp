#include "runtime/sspfile.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "media/dd.h"
#include "media/le_bytes.h"
#include "media/pic_file.h"
#include "platform/file.h"
#include "runtime/chr.h"

namespace {

constexpr char kMagic[] = "SPR1.0";
constexpr std::size_t kMagicLen = 6;
constexpr std::size_t kReserved = 20;

bool read_picture(media::ByteReader& r, SspPicture& p) {
    p.width = r.i32();
    p.height = r.i32();
    // No upper bound of its own: the pixels must be in the file, which bounds both sides.
    if (!r.ok() || p.width < SSP_MIN_SIDE || p.height < SSP_MIN_SIDE) return false;
    const std::size_t n = static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height);
    if (n * 2 > r.remaining()) return false;
    p.pixels.resize(n);
    for (std::uint16_t& v : p.pixels) v = r.u16();
    return r.ok();
}

void write_picture(media::ByteWriter& w, const SspPicture& p) {
    w.i32(p.width);
    w.i32(p.height);
    for (std::uint16_t v : p.pixels) w.u16(v);
}

}  // namespace

SspError sspfile_decode(std::span<const std::uint8_t> bytes, SspFile& out, bool first_only) {
    if (bytes.size() < kMagicLen || std::memcmp(bytes.data(), kMagic, kMagicLen) != 0) return SspError::foreign;
    media::ByteReader r(bytes);
    r.skip(kMagicLen + kReserved);
    SspFile file;
    if (!read_picture(r, file.normal)) return SspError::damaged;
    if (!first_only && !read_picture(r, file.selected)) return SspError::damaged;
    out = std::move(file);
    return SspError::none;
}

std::vector<std::uint8_t> sspfile_encode(const SspFile& file) {
    media::ByteWriter w;
    w.bytes(kMagic, kMagicLen);
    for (std::size_t i = 0; i < kReserved; ++i) w.u8(0);
    write_picture(w, file.normal);
    write_picture(w, file.selected);
    return std::move(w.data());
}

SspError sspfile_read(const char* path, SspFile& out, bool first_only) {
    std::vector<std::uint8_t> bytes;
    if (!path || !media::pic_read_whole(path, bytes)) return SspError::missing;
    return sspfile_decode(bytes, out, first_only);
}

int sspfile_write(const char* path, const SspFile& file) {
    return path && *path && media::pic_write_replace(path, sspfile_encode(file)) ? 1 : 0;
}

pf::SurfaceRef sspfile_surface(pf::DdDisplay* dd, const SspPicture& picture) {
    if (!dd || picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() < static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
        return nullptr;
    pf::SurfaceRef s = dd_create_offscreen(dd, picture.width, picture.height);
    if (!s || !chr_pixels_to_surface(picture.pixels.data(), picture.width, picture.height, s.get())) return nullptr;
    return s;
}
