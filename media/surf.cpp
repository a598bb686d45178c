#include "media/surf.h"

#include <algorithm>

#include "media/fx16.h"

std::int32_t surf_format = 565;
std::array<std::uint16_t, 65536> surf_555_table;

namespace {

constexpr std::uint16_t to555(std::uint16_t p) { return static_cast<std::uint16_t>(((p >> 1) & 0x7FE0) | (p & 0x001F)); }

// The table is ready before any other code runs, as the pointer drawing on the mouse
// thread reads it without a lock.
struct Build555AtStart {
    Build555AtStart() { surf_build_555_table(); }
} build_555_at_start;

}  // namespace

void surf_build_555_table() {
    for (int c = 0; c < 65536; ++c) {
        const std::uint16_t v = to555(static_cast<std::uint16_t>(c));
        surf_555_table[c] = (v == 0 && c != 0) ? 1 : v;
    }
}

std::uint16_t surf_rgb16(pf::ColorRef colour) {
    const int r = pf::colorref_r(colour), g = pf::colorref_g(colour), b = pf::colorref_b(colour);
    if (surf_format == 555) return static_cast<std::uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

void surf_split_rgb(std::uint16_t colour, std::int32_t& r, std::int32_t& g, std::int32_t& b) {
    const auto& s = fx16_split[colour];
    r = s[0] << 3;
    g = s[1] << (surf_format == 555 ? 3 : 2);
    b = s[2] << 3;
}

void surf_split_colorref(pf::ColorRef colour, std::uint16_t& r, std::uint16_t& g, std::uint16_t& b) {
    std::int32_t sr = 0, sg = 0, sb = 0;
    surf_split_rgb(surf_rgb16(colour), sr, sg, sb);
    r = static_cast<std::uint16_t>(sr);
    g = static_cast<std::uint16_t>(sg);
    b = static_cast<std::uint16_t>(sb);
}

void surf_buf_to555(Pixels16 buf) {
    for (int y = 0; y < buf.height; ++y) {
        std::uint16_t* row = buf.row(y);
        for (int x = 0; x < buf.width; ++x)
            if (row[x] != 0) row[x] = to555(row[x]);
    }
}

void surf_buf_blt_to555(Pixels16 dst, int x, int y, Pixels16 src, const pf::Rect* src_rect) {
    pf::Rect from = src_rect ? *src_rect : pf::Rect{0, 0, src.width, src.height};
    // Cut the source rectangle to the source, moving the place it lands with it.
    const pf::Rect inside = pf::rect_intersect(from, pf::Rect{0, 0, src.width, src.height});
    if (inside.empty()) return;
    const std::int64_t px = static_cast<std::int64_t>(x) + (inside.left - from.left);
    const std::int64_t py = static_cast<std::int64_t>(y) + (inside.top - from.top);
    const std::int64_t x0 = std::max<std::int64_t>(px, 0), x1 = std::min<std::int64_t>(px + inside.width(), dst.width);
    const std::int64_t y0 = std::max<std::int64_t>(py, 0), y1 = std::min<std::int64_t>(py + inside.height(), dst.height);
    for (std::int64_t dy = y0; dy < y1; ++dy) {
        std::uint16_t* d = dst.row(static_cast<int>(dy));
        const std::uint16_t* s = src.row(static_cast<int>(inside.top + dy - py)) + (inside.left - px);
        for (std::int64_t dx = x0; dx < x1; ++dx) d[dx] = surf_555_table[s[dx]];
    }
}

namespace {

void buf_row_span(Pixels16 buf, int y, int xa, int xb, std::uint16_t colour) {
    if (y < 0 || y >= buf.height) return;
    const int x0 = std::max(std::min(xa, xb), 0), x1 = std::min(std::max(xa, xb), buf.stride() - 1);
    std::uint16_t* row = buf.row(y);
    for (int x = x0; x <= x1; ++x) row[x] = colour;
}

void buf_column_span(Pixels16 buf, int x, int ya, int yb, std::uint16_t colour) {
    if (x < 0 || x >= buf.stride()) return;
    const int y0 = std::max(std::min(ya, yb), 0), y1 = std::min(std::max(ya, yb), buf.height - 1);
    for (int y = y0; y <= y1; ++y) buf.row(y)[x] = colour;
}

}  // namespace

void surf_buf_draw_rect(Pixels16 buf, int x1, int y1, int x2, int y2, std::uint16_t colour) {
    if (!buf.valid()) return;
    buf_row_span(buf, y1, x1, x2, colour);
    buf_row_span(buf, y2, x1, x2, colour);
    buf_column_span(buf, x1, y1, y2, colour);
    buf_column_span(buf, x2, y1, y2, colour);
}
