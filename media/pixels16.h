// A view of 16-bit pixel memory: a locked surface or a plain buffer. The pitch is in bytes
// and may be wider than width * 2, so rows are always found through it.
#pragma once
#include <cstddef>
#include <cstdint>

struct Pixels16 {
    std::uint16_t* bits = nullptr;
    std::int32_t pitch = 0;  // bytes from one row to the next
    std::int32_t width = 0;  // pixels
    std::int32_t height = 0;

    // The first pixel of row y (0 <= y < height).
    std::uint16_t* row(std::int32_t y) const {
        return reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(bits) +
                                                static_cast<std::ptrdiff_t>(y) * pitch);
    }
    // The row stride in whole pixels.
    std::int32_t stride() const { return pitch / 2; }
    bool valid() const { return bits != nullptr && width >= 0 && height >= 0; }
};
