#include "platform/sdl/sdlpix.h"

#include <cstring>

namespace pf {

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
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint16_t p = s[x];
            const std::uint16_t rg = static_cast<std::uint16_t>((p & 0x7FE0) << 1);
            const std::uint16_t g_low = static_cast<std::uint16_t>((p >> 4) & 0x20);
            d[x] = static_cast<std::uint16_t>(rg | g_low | (p & 0x1F));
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
