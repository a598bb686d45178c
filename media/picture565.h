// A picture of 565 pixels held in memory, as the picture and sprite readers decode it
// before it is handed to a surface.
#pragma once
#include <cstdint>
#include <vector>

namespace media {

struct Picture565 {
    std::int32_t width = 0;   // pixels
    std::int32_t height = 0;  // pixels
    std::int32_t stride = 0;  // pixels from one row to the next (>= width)
    std::vector<std::uint16_t> pixels;  // height rows of stride pixels

    // Sets the size and clears every pixel to 0; stride 0 means width.
    void resize(std::int32_t w, std::int32_t h, std::int32_t row_stride = 0) {
        width = w;
        height = h;
        stride = row_stride > 0 ? row_stride : w;
        pixels.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h), 0);
    }
    // The first pixel of row y.
    std::uint16_t* row(std::int32_t y) { return pixels.data() + static_cast<std::size_t>(y) * stride; }
    const std::uint16_t* row(std::int32_t y) const {
        return pixels.data() + static_cast<std::size_t>(y) * stride;
    }
    // The pixel at (x, y); the caller keeps inside the picture.
    std::uint16_t at(std::int32_t x, std::int32_t y) const { return row(y)[x]; }
};

// The 565 colour of 8-bit red, green and blue: the top 5, 6 and 5 bits of each.
constexpr std::uint16_t rgb_to_565(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

}  // namespace media

namespace pf {
class DdSurface;
}

namespace media {
// Copies the picture into the surface from its top-left (one lock); false when the
// surface is null, cannot be locked or is smaller than the picture.
bool picture_to_surface(const Picture565& picture, pf::DdSurface* surface);
}  // namespace media
