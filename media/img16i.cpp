#include "media/img16i.h"

#include <cstring>

#include "media/dd.h"
#include "media/le_bytes.h"
#include "media/pic_file.h"
#include "media/surf.h"
#include "platform/msgbox.h"

namespace {
constexpr char kMagic[] = "16i1.00";
constexpr std::size_t kMagicLen = 7;
}  // namespace

std::vector<std::uint8_t> img16i_encode(const std::uint16_t* pixels, std::int32_t stride_pixels,
                                        std::int32_t width, std::int32_t height,
                                        std::int32_t reserved1, std::int32_t reserved2) {
    media::ByteWriter w;
    w.bytes(kMagic, kMagicLen);
    w.i32(width);
    w.i32(height);
    w.i32(reserved1);
    w.i32(reserved2);
    if (width > 0 && height > 0 && pixels) {
        w.data().reserve(IMG16I_HEADER_BYTES + static_cast<std::size_t>(width) * height * 2);
        for (std::int32_t y = 0; y < height; ++y) {
            const std::uint16_t* row = pixels + static_cast<std::size_t>(y) * stride_pixels;
            for (std::int32_t x = 0; x < width; ++x) w.u16(row[x]);
        }
    }
    return std::move(w.data());
}

Img16iStatus img16i_decode(std::span<const std::uint8_t> bytes, media::Picture565& out) {
    media::ByteReader r(bytes);
    const std::uint8_t* magic = r.take(kMagicLen);
    if (!magic || std::memcmp(magic, kMagic, kMagicLen) != 0) return Img16iStatus::bad_magic;
    std::int32_t width = r.i32();
    std::int32_t height = r.i32();
    r.skip(8);
    if (!r.ok()) return Img16iStatus::truncated;
    if (width <= 0 || height <= 0) return Img16iStatus::bad_size;
    std::uint64_t need = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 2;
    if (need > r.remaining()) return Img16iStatus::truncated;
    out.resize(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint16_t* row = out.row(y);
        for (std::int32_t x = 0; x < width; ++x) row[x] = r.u16();
    }
    return Img16iStatus::ok;
}

void img16i_show_not_16i() { pf::message_box(pf::kNoWindow, "16i 화일이 아닙니다", ".16i files", pf::MB_OK); }

int img16i_write(pf::DdSurface* surface, const char* path, std::int32_t reserved1, std::int32_t reserved2) {
    if (!path) return 0;
    std::vector<std::uint8_t> bytes;
    {
        SurfLock lock(surface);
        if (!lock.ok()) return 0;
        const Pixels16& v = lock.view();
        bytes = img16i_encode(v.bits, v.stride(), v.width, v.height, reserved1, reserved2);
    }
    return media::pic_write_replace(path, bytes) ? 1 : 0;
}

pf::SurfaceRef img16i_read(pf::DdDisplay* dd, const char* path) {
    std::vector<std::uint8_t> bytes;
    if (!media::pic_read_whole(path, bytes)) return nullptr;
    media::Picture565 picture;
    Img16iStatus status = img16i_decode(bytes, picture);
    if (status == Img16iStatus::bad_magic) img16i_show_not_16i();
    if (status != Img16iStatus::ok) return nullptr;
    pf::SurfaceRef surface = dd_create_offscreen(dd, picture.width, picture.height);
    if (!surface || !media::picture_to_surface(picture, surface.get())) return nullptr;
    return surface;
}

pf::SurfaceRef img16i_read_alt(pf::DdDisplay* dd, const char* path) { return img16i_read(dd, path); }
