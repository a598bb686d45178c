#include "media/dd.h"

#include <algorithm>
#include <cstddef>

#include "media/fx16.h"

std::int32_t dd_format = 565;
std::array<std::uint16_t, kStdColourCount> std_colours{};

std::uint16_t dd_rgb16(int r, int g, int b) {
    const auto& s = colour_scale;
    const int cr = (r & 0xFF) >> s.reduce[0], cg = (g & 0xFF) >> s.reduce[1], cb = (b & 0xFF) >> s.reduce[2];
    return static_cast<std::uint16_t>((cr << colour_masks.red_shift) | (cg << colour_masks.green_shift) | cb);
}

void dd_palette_to_565(const std::uint8_t* palette768, std::uint16_t* out256) {
    if (!palette768 || !out256) return;
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* p = palette768 + 3 * i;
        out256[i] = static_cast<std::uint16_t>(((p[1] >> 2) << 5) | (p[2] >> 3) | ((p[0] >> 3) << 11));
    }
}

void dd_buf_hline(std::uint16_t* bits, int pitch_px, int height, int y, int x1, int x2, std::uint16_t colour) {
    if (!bits || y < 0 || y >= height) return;
    const int x0 = std::max(std::min(x1, x2), 0), xe = std::min(std::max(x1, x2), pitch_px - 1);
    std::uint16_t* row = bits + static_cast<std::ptrdiff_t>(y) * pitch_px;
    for (int x = x0; x <= xe; ++x) row[x] = colour;
}

void dd_buf_vline(std::uint16_t* bits, int pitch_px, int height, int x, int y1, int y2, std::uint16_t colour) {
    if (!bits || x < 0 || x >= pitch_px) return;
    const int y0 = std::max(std::min(y1, y2), 0), ye = std::min(std::max(y1, y2), height - 1);
    for (int y = y0; y <= ye; ++y) bits[static_cast<std::ptrdiff_t>(y) * pitch_px + x] = colour;
}
