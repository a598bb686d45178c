#include "shell/toolbar_art.h"

#include <array>

#include "shell/toolbar.h"

namespace {

constexpr std::uint32_t kTransparent = 0xC0C0C0;
constexpr std::uint32_t kInk = 0xFFFFFF;
constexpr std::uint32_t kEdge = 0x202020;

struct Art {
    int id, count, size;
    std::uint32_t tile;
};
constexpr std::array<Art, 4> kArts = {{
    {kBar1Bitmap, 13, 20, 0x2060C0},
    {kBar2Bitmap, 18, 20, 0x20A040},
    {kBar3Bitmap, 10, 20, 0xC06020},
    {kFieldBarBitmap, 23, 16, 0x806090},
}};

// Digits 0..9 in a 3 x 5 font, one row a byte (bit 2 the left column).
constexpr std::array<std::array<std::uint8_t, 5>, 10> kDigits = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

const Art* find_art(int id) {
    for (const Art& a : kArts)
        if (a.id == id) return &a;
    return nullptr;
}

void draw_digit(std::vector<std::uint32_t>& px, int stride, int x0, int y0, int digit) {
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            if (kDigits[static_cast<std::size_t>(digit)][static_cast<std::size_t>(y)] & (4 >> x))
                px[static_cast<std::size_t>((y0 + y) * stride + x0 + x)] = kInk;
}

// One image: a tile with a dark edge and a transparent margin of one pixel, and the
// image number centred on it.
void draw_image(std::vector<std::uint32_t>& px, int stride, const Art& a, int index) {
    const int x0 = index * a.size;
    for (int y = 1; y < a.size - 1; ++y)
        for (int x = 1; x < a.size - 1; ++x) {
            const bool edge = y == 1 || x == 1 || y == a.size - 2 || x == a.size - 2;
            px[static_cast<std::size_t>(y * stride + x0 + x)] = edge ? kEdge : a.tile;
        }
    const int digits = index >= 10 ? 2 : 1;
    const int w = digits * 4 - 1;
    int x = x0 + (a.size - w) / 2;
    const int y = (a.size - 5) / 2;
    if (digits == 2) {
        draw_digit(px, stride, x, y, index / 10);
        x += 4;
    }
    draw_digit(px, stride, x, y, index % 10);
}

void put_le(std::string& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

int toolbar_art_image_count(int bitmap_id) {
    const Art* a = find_art(bitmap_id);
    return a ? a->count : 0;
}

int toolbar_art_image_size(int bitmap_id) {
    const Art* a = find_art(bitmap_id);
    return a ? a->size : 0;
}

std::vector<std::uint32_t> toolbar_art_pixels(int bitmap_id) {
    const Art* a = find_art(bitmap_id);
    if (!a) return {};
    const int stride = a->count * a->size;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(stride * a->size), kTransparent);
    for (int i = 0; i < a->count; ++i) draw_image(px, stride, *a, i);
    return px;
}

std::string toolbar_art_bmp(int bitmap_id) {
    const std::vector<std::uint32_t> px = toolbar_art_pixels(bitmap_id);
    if (px.empty()) return {};
    const int h = toolbar_art_image_size(bitmap_id);
    const int w = static_cast<int>(px.size()) / h;
    const int row_bytes = (w * 3 + 3) / 4 * 4;
    std::string rows;
    for (int y = h - 1; y >= 0; --y) {  // bottom row first
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = px[static_cast<std::size_t>(y * w + x)];
            rows.push_back(static_cast<char>(c & 0xFF));
            rows.push_back(static_cast<char>((c >> 8) & 0xFF));
            rows.push_back(static_cast<char>((c >> 16) & 0xFF));
        }
        rows.append(static_cast<std::size_t>(row_bytes - w * 3), '\0');
    }
    std::string b = "BM";
    put_le(b, 54 + static_cast<std::uint32_t>(rows.size()), 4);
    put_le(b, 0, 4);
    put_le(b, 54, 4);
    put_le(b, 40, 4);
    put_le(b, static_cast<std::uint32_t>(w), 4);
    put_le(b, static_cast<std::uint32_t>(h), 4);
    put_le(b, 1, 2);
    put_le(b, 24, 2);
    put_le(b, 0, 4);
    put_le(b, static_cast<std::uint32_t>(rows.size()), 4);
    put_le(b, 2835, 4);
    put_le(b, 2835, 4);
    put_le(b, 0, 4);
    put_le(b, 0, 4);
    return b + rows;
}
