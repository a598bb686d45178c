#include "media/bmp.h"

#include <array>
#include <climits>
#include <cstring>

#include "media/le_bytes.h"
#include "media/pic_file.h"
#include "media/msg.h"
#include "media/dd.h"
#include "media/pcx.h"
#include "media/surf.h"

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::size_t kHeadersBytes = kFileHeaderBytes + kInfoHeaderBytes;

struct BmpLayout {
    BmpInfo info;
    std::uint32_t used_colours = 0;  // palette entries stored in the file (8-bit only)
};

BmpStatus parse_layout(std::span<const std::uint8_t> bytes, BmpLayout& layout) {
    media::ByteReader r(bytes);
    std::uint16_t type = r.u16();
    r.skip(12);
    std::uint32_t info_size = r.u32();
    std::int32_t width = r.i32();
    std::int32_t height = r.i32();
    r.u16();  // planes
    std::uint16_t bits = r.u16();
    std::uint32_t compression = r.u32();
    r.skip(12);  // image size, resolution
    std::uint32_t used = r.u32();
    r.skip(4);  // important colours
    if (!r.ok() || type != 0x4D42 || info_size != kInfoHeaderBytes || compression != 0)
        return BmpStatus::unknown_format;
    if (bits != 8 && bits != 24) return BmpStatus::unsupported_depth;
    if (width <= 0 || height <= 0) return BmpStatus::bad_size;
    layout.info = BmpInfo{bits, width, height};
    layout.used_colours = bits == 8 ? (used == 0 ? 256u : used) : 0u;
    return BmpStatus::ok;
}

// The palette of an 8-bit file: the stored entries (at most 256), the rest black.
std::array<std::uint16_t, 256> read_palette(media::ByteReader& r, std::uint32_t used) {
    std::array<std::uint8_t, 768> rgb{};
    std::uint32_t taken = used < 256 ? used : 256;
    for (std::uint32_t i = 0; i < taken; ++i) {
        std::uint8_t b = r.u8(), g = r.u8(), red = r.u8();
        r.u8();
        rgb[i * 3] = red;
        rgb[i * 3 + 1] = g;
        rgb[i * 3 + 2] = b;
    }
    r.skip(static_cast<std::size_t>(used - taken) * 4);
    std::array<std::uint16_t, 256> palette{};
    pcx_palette_to_565(rgb.data(), palette.data());
    for (std::uint32_t i = taken; i < 256; ++i) palette[i] = 0;
    return palette;
}

}  // namespace

BmpStatus bmp_parse_info(std::span<const std::uint8_t> bytes, BmpInfo& info) {
    BmpLayout layout;
    BmpStatus status = parse_layout(bytes, layout);
    if (status == BmpStatus::ok) info = layout.info;
    return status;
}

BmpStatus bmp_decode(std::span<const std::uint8_t> bytes, media::Picture565& out,
                     std::int32_t row_stride) {
    BmpLayout layout;
    BmpStatus status = parse_layout(bytes, layout);
    if (status != BmpStatus::ok) return status;
    const std::int32_t width = layout.info.width;
    const std::int32_t height = layout.info.height;
    media::ByteReader r(bytes);
    r.skip(kHeadersBytes);
    std::array<std::uint16_t, 256> palette{};
    if (layout.info.bits == 8) palette = read_palette(r, layout.used_colours);
    const std::uint64_t pixel_bytes = layout.info.bits == 8 ? 1 : 3;
    const std::uint64_t file_row = (pixel_bytes * static_cast<std::uint64_t>(width) + 3) & ~std::uint64_t{3};
    if (!r.ok() || file_row * static_cast<std::uint64_t>(height) > r.remaining())
        return BmpStatus::unknown_format;
    const std::uint8_t* rows = r.take(static_cast<std::size_t>(file_row * height));
    out.resize(width, height, row_stride >= width ? row_stride : width);
    for (std::int32_t y = 0; y < height; ++y) {
        // The file holds the bottom row first.
        const std::uint8_t* src = rows + file_row * static_cast<std::uint64_t>(height - 1 - y);
        std::uint16_t* dst = out.row(y);
        if (layout.info.bits == 8) {
            for (std::int32_t x = 0; x < width; ++x) dst[x] = palette[src[x]];
        } else {
            for (std::int32_t x = 0; x < width; ++x, src += 3) dst[x] = media::rgb_to_565(src[2], src[1], src[0]);
        }
    }
    return BmpStatus::ok;
}

void bmp_show_refusal(BmpStatus status) {
    if (status == BmpStatus::unknown_format)
        msg_show("압축된 BMP이거나, 알수없는 형식을 갖고 있읍니다. ");
    else if (status == BmpStatus::unsupported_depth)
        msg_show("8BIT 나 24BIT만 지원합니다.");
}

int bmp_read_info(const char* path, std::int32_t* bits, std::int32_t* width, std::int32_t* height) {
    std::vector<std::uint8_t> bytes;
    if (!media::pic_read_whole(path, bytes)) return 0;
    BmpInfo info;
    BmpStatus status = bmp_parse_info(bytes, info);
    if (status != BmpStatus::ok) {
        bmp_show_refusal(status);
        return 0;
    }
    if (bits) *bits = info.bits;
    if (width) *width = info.width;
    if (height) *height = info.height;
    return 1;
}

int bmp_load_picture(const char* path, media::Picture565& out) {
    std::vector<std::uint8_t> bytes;
    if (!media::pic_read_whole(path, bytes)) return 0;
    BmpStatus status = bmp_decode(bytes, out);
    if (status != BmpStatus::ok) {
        bmp_show_refusal(status);
        return 0;
    }
    return 1;
}

std::vector<std::uint16_t> bmp_load_pixels(const char* path) {
    std::vector<std::uint8_t> bytes;
    if (!media::pic_read_whole(path, bytes)) return {};
    BmpInfo info;
    BmpStatus status = bmp_parse_info(bytes, info);
    media::Picture565 picture;
    if (status == BmpStatus::ok) {
        // Rows padded to 4 pixels; a width this large is refused by the decoder anyway.
        std::int32_t stride = info.width > INT32_MAX - 3 ? info.width : (info.width + 3) & ~3;
        status = bmp_decode(bytes, picture, stride);
    }
    if (status != BmpStatus::ok) {
        bmp_show_refusal(status);
        return {};
    }
    return std::move(picture.pixels);
}

pf::SurfaceRef bmp_load_surface(pf::DdDisplay* dd, const char* path) {
    media::Picture565 picture;
    if (!bmp_load_picture(path, picture)) return nullptr;
    pf::SurfaceRef surface = dd_create_offscreen_cb(dd, picture.width, picture.height);
    if (!surface || !media::picture_to_surface(picture, surface.get())) return nullptr;
    return surface;
}
