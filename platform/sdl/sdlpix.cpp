#include "platform/sdl/sdlpix.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace pf {

namespace {

std::uint16_t to_565(std::uint16_t p) {
    const auto rg = static_cast<std::uint16_t>((p & 0x7FE0) << 1);
    const auto g_low = static_cast<std::uint16_t>((p >> 4) & 0x20);
    return static_cast<std::uint16_t>(rg | g_low | (p & 0x1F));
}

std::uint32_t widen(std::uint32_t v, std::uint32_t max) { return (v * 255 + max / 2) / max; }

std::uint32_t xrgb_of(std::uint32_t p565) {
    return 0xFF000000u | widen(p565 >> 11, 31) << 16 | widen((p565 >> 5) & 0x3F, 63) << 8 | widen(p565 & 0x1F, 31);
}

// Every 565 pixel's window pixel, and every 555 pixel's, made once: a look-up costs less
// than the arithmetic.
struct XrgbTables {
    std::array<std::uint32_t, 65536> of_565;
    std::array<std::uint32_t, 32768> of_555;
};

const XrgbTables& xrgb_tables() {
    static const auto tables = [] {
        auto t = std::make_unique<XrgbTables>();
        for (std::uint32_t p = 0; p < 65536; ++p) t->of_565[p] = xrgb_of(p);
        for (std::uint32_t p = 0; p < 32768; ++p) t->of_555[p] = xrgb_of(to_565(static_cast<std::uint16_t>(p)));
        return t;
    }();
    return *tables;
}

// Two window rows of one frame row at twice its width: each pixel turned once and
// written four times, two pixels to a store.
void double_row(const std::uint16_t* s, std::uint32_t* d0, std::uint32_t* d1, std::int32_t src_w,
                const std::uint32_t* table, std::uint16_t mask) {
    for (std::int32_t x = 0; x < src_w; ++x) {
        const std::uint64_t c = table[s[x] & mask];
        const std::uint64_t pair = c | c << 32;
        std::memcpy(d0 + 2 * x, &pair, 8);
        std::memcpy(d1 + 2 * x, &pair, 8);
    }
}

void map_row(const std::uint16_t* s, std::uint32_t* d, const std::vector<std::int32_t>& columns,
             const std::uint32_t* table, std::uint16_t mask) {
    const std::size_t n = columns.size();
    for (std::size_t x = 0; x < n; ++x) d[x] = table[s[columns[x]] & mask];
}

}  // namespace

void sdlpix_copy_to_565(const std::uint16_t* src, std::int32_t src_pitch, std::uint16_t* dst,
                        std::int32_t dst_pitch, std::int32_t width, std::int32_t rows, bool from_555) {
    if (!src || !dst || width <= 0 || rows <= 0) return;
    for (std::int32_t y = 0; y < rows; ++y) {
        const std::uint16_t* s = src + static_cast<std::ptrdiff_t>(y) * src_pitch;
        std::uint16_t* d = dst + static_cast<std::ptrdiff_t>(y) * dst_pitch;
        if (!from_555) {
            std::memcpy(d, s, static_cast<std::size_t>(width) * 2);
            continue;
        }
        for (std::int32_t x = 0; x < width; ++x) d[x] = to_565(s[x]);
    }
}

std::uint32_t sdlpix_xrgb_of_565(std::uint16_t p) { return xrgb_tables().of_565[p]; }

void sdlpix_scale_to_xrgb(const std::uint16_t* src, std::int32_t src_pitch, std::int32_t src_w, std::int32_t src_h,
                          bool from_555, std::uint32_t* dst, std::int32_t dst_pitch, std::int32_t dst_w,
                          std::int32_t dst_h) {
    if (!src || !dst || src_w <= 0 || src_h <= 0 || dst_w <= 0 || dst_h <= 0) return;
    const XrgbTables& tables = xrgb_tables();
    const std::uint32_t* table = from_555 ? tables.of_555.data() : tables.of_565.data();
    const std::uint16_t mask = from_555 ? 0x7FFF : 0xFFFF;  // 555's unused top bit is ignored
    if (dst_w == 2 * src_w && dst_h == 2 * src_h) {
        for (std::int32_t y = 0; y < src_h; ++y) {
            std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(2 * y) * dst_pitch;
            double_row(src + static_cast<std::ptrdiff_t>(y) * src_pitch, d, d + dst_pitch, src_w, table, mask);
        }
        return;
    }
    std::vector<std::int32_t> columns(static_cast<std::size_t>(dst_w));
    for (std::int32_t x = 0; x < dst_w; ++x)
        columns[static_cast<std::size_t>(x)] = static_cast<std::int32_t>(static_cast<std::int64_t>(x) * src_w / dst_w);
    const std::size_t row_bytes = static_cast<std::size_t>(dst_w) * 4;
    std::int32_t made_from = -1;  // the frame row the last window row shows
    for (std::int32_t y = 0; y < dst_h; ++y) {
        const auto sy = static_cast<std::int32_t>(static_cast<std::int64_t>(y) * src_h / dst_h);
        std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(y) * dst_pitch;
        if (sy == made_from) {  // the same frame row again: a copy of the row above
            std::memcpy(d, d - dst_pitch, row_bytes);
        } else {
            map_row(src + static_cast<std::ptrdiff_t>(sy) * src_pitch, d, columns, table, mask);
            made_from = sy;
        }
    }
}

Rect sdlpix_fit(std::int32_t frame_w, std::int32_t frame_h, std::int32_t area_w, std::int32_t area_h) {
    if (frame_w <= 0 || frame_h <= 0 || area_w <= 0 || area_h <= 0) return Rect{};
    // Compare area_w / area_h with frame_w / frame_h without rounding.
    std::int64_t w = area_w;
    std::int64_t h = area_h;
    if (static_cast<std::int64_t>(area_w) * frame_h > static_cast<std::int64_t>(area_h) * frame_w) {
        w = static_cast<std::int64_t>(area_h) * frame_w / frame_h;
    } else {
        h = static_cast<std::int64_t>(area_w) * frame_h / frame_w;
    }
    const auto left = static_cast<std::int32_t>((area_w - w) / 2);
    const auto top = static_cast<std::int32_t>((area_h - h) / 2);
    return Rect{left, top, left + static_cast<std::int32_t>(w), top + static_cast<std::int32_t>(h)};
}

}  // namespace pf
