#include "media/fx16.h"

#include "media/dd.h"
#include "media/surf.h"

#include <algorithm>
#include <cmath>

ColourMasks colour_masks;
ChannelScale colour_scale;

std::array<std::array<std::uint8_t, 3>, 65536> fx16_split;
std::array<std::uint8_t, 65536> fx16_chan_r;
std::array<std::uint8_t, 65536> fx16_chan_g;
std::array<std::uint8_t, 65536> fx16_chan_b;
std::array<std::array<std::array<std::uint16_t, 64>, 64>, kFx16AlphaLevels> fx16_alpha_tab;
std::array<std::array<std::uint16_t, 65536>, 3> fx16_alpha_level;
std::array<std::array<std::uint8_t, 32>, kFx16DarkLevels> fx16_dark5;
std::array<std::array<std::uint8_t, 64>, kFx16DarkLevels> fx16_dark6;
std::array<std::array<std::uint8_t, 32>, kFx16DarkLevels> fx16_bright5;
std::array<std::array<std::uint8_t, 64>, kFx16DarkLevels> fx16_bright6;
std::array<std::uint16_t, 65536> fx16_shadow_tab;
int fx16_shadow_level = 2;
std::array<std::array<std::int32_t, 64>, kFx16BlendMax + 1> fx16_product;

namespace {

void build_split_table() {
    for (int c = 0; c < 65536; ++c) {
        auto colour = static_cast<std::uint16_t>(c);
        fx16_split[c] = {static_cast<std::uint8_t>(fx16_r(colour)), static_cast<std::uint8_t>(fx16_g(colour)),
                         static_cast<std::uint8_t>(fx16_b(colour))};
    }
}

// Rows and columns of a rectangle cut to the buffer; empty when nothing is left.
struct Span {
    int x0, x1, y0, y1;  // x1 and y1 exclusive
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Span cut_to_buffer(const Pixels16& buf, int x1, int y1, int x2, int y2) {
    return Span{std::max(x1, 0), std::min(x2, buf.width), std::max(y1, 0), std::min(y2, buf.height)};
}

std::uint16_t blend_with_colour(const std::array<std::array<std::uint16_t, 64>, 64>& alpha, int cr, int cg, int cb,
                                std::uint16_t d) {
    const auto& sd = fx16_split[d];
    return fx16_pack(alpha[cr][sd[0]], alpha[cg][sd[1]], alpha[cb][sd[2]]);
}

// The product table needs no start-up order: it holds its values before any code runs,
// and fx16_build_blend_tables builds the same values again.
struct BuildProductAtStart {
    BuildProductAtStart() { fx16_build_blend_tables(); }
} build_product_at_start;

int clamp_int(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

int fx16_clamp_alpha_level(int level) { return clamp_int(level, 0, kFx16AlphaLevels - 1); }
int fx16_clamp_dark_level(int level) { return clamp_int(level, 0, kFx16DarkLevels - 1); }

void fx16_set_masks565() {
    colour_masks = ColourMasks{};
    colour_scale = ChannelScale{};
}

void fx16_build_blend_tables() {
    for (int i = 0; i <= kFx16BlendMax; ++i)
        for (int j = 0; j < 64; ++j) fx16_product[i][j] = i * j;
}

void fx16_build_alpha_tables() {
    colour_masks = ColourMasks{};
    for (int c = 0; c < 65536; ++c) {
        auto colour = static_cast<std::uint16_t>(c);
        fx16_chan_r[c] = static_cast<std::uint8_t>(fx16_r(colour));
        fx16_chan_g[c] = static_cast<std::uint8_t>(fx16_g(colour));
        fx16_chan_b[c] = static_cast<std::uint8_t>(fx16_b(colour));
    }
    for (int t = 0; t < kFx16AlphaLevels; ++t) {
        const int a = 5 * (t + 1);
        for (int i = 0; i < 64; ++i)
            for (int j = 0; j < 64; ++j)
                fx16_alpha_tab[t][i][j] = static_cast<std::uint16_t>((a * i + (100 - a) * j) / 100);
    }
    for (int table = 0; table < 3; ++table) {
        const int scale = 6 * (table + 1);
        for (int c = 0; c < 65536; ++c) {
            auto colour = static_cast<std::uint16_t>(c);
            const int m = std::max({2 * fx16_r(colour), fx16_g(colour), 2 * fx16_b(colour)});
            fx16_alpha_level[table][c] = static_cast<std::uint16_t>((scale * m + scale) / 64);
        }
    }
}

void fx16_build_level_table(int level) {
    const int l = fx16_clamp_dark_level(level);
    for (int c = 0; c < 65536; ++c) fx16_shadow_tab[c] = fx16_dark_pixel(static_cast<std::uint16_t>(c), l);
    fx16_shadow_level = l;
}

void fx16_build_dark_tables() {
    for (int l = 0; l < kFx16DarkLevels; ++l) {
        for (int v = 0; v < 32; ++v) fx16_dark5[l][v] = static_cast<std::uint8_t>(std::max(0, v - (3 * l + 3)));
        for (int v = 0; v < 64; ++v) fx16_dark6[l][v] = static_cast<std::uint8_t>(std::max(0, v - (7 * l + 6)));
    }
    fx16_build_level_table(2);
}

void fx16_build_bright_tables() {
    for (int l = 0; l < kFx16DarkLevels; ++l) {
        for (int v = 0; v < 32; ++v) fx16_bright5[l][v] = static_cast<std::uint8_t>(std::min(31, v + 3 * l + 3));
        for (int v = 0; v < 64; ++v) fx16_bright6[l][v] = static_cast<std::uint8_t>(std::min(63, v + 7 * l + 6));
    }
}

void fx16_init() {
    // The library's format is fixed at 565 whatever the display does; a 555 display is
    // served by converting at presentation.
    {
        pf::DisplayRef dd = surf_create_dd(pf::kNoWindow);
        pf::SurfaceRef probe = dd ? surf_create_offscreen(dd.get(), 10, 10) : nullptr;
        surf_init_format(probe.get());
    }
    build_split_table();
    fx16_build_alpha_tables();
    fx16_build_dark_tables();
    fx16_build_bright_tables();
}

std::uint16_t fx16_blend_pixel(std::uint16_t first, std::uint16_t second, int level) {
    const int l = clamp_int(level, 0, kFx16BlendMax);
    const auto& p = fx16_product[l];
    const auto& q = fx16_product[kFx16BlendMax - l];
    const auto& a = fx16_split[first];
    const auto& b = fx16_split[second];
    return fx16_pack((p[b[0]] + q[a[0]]) >> 7, (p[b[1]] + q[a[1]]) >> 7, (p[b[2]] + q[a[2]]) >> 7);
}

std::uint16_t fx16_brighten_pixel(std::uint16_t colour, int amount) {
    const int n = std::max(amount, 0);
    return fx16_pack(std::min(fx16_r(colour) + n, colour_scale.maximum[0]),
                     std::min(fx16_g(colour) + 2 * n, colour_scale.maximum[1]),
                     std::min(fx16_b(colour) + n, colour_scale.maximum[2]));
}

std::uint16_t fx16_dark_pixel(std::uint16_t colour, int level) {
    const int l = fx16_clamp_dark_level(level);
    const auto& s = fx16_split[colour];
    return fx16_pack(fx16_dark5[l][s[0]], fx16_dark6[l][s[1]], fx16_dark5[l][s[2]]);
}

std::uint16_t fx16_bright_pixel(std::uint16_t colour, int level) {
    const int l = fx16_clamp_dark_level(level);
    const auto& s = fx16_split[colour];
    return fx16_pack(fx16_bright5[l][s[0]], fx16_bright6[l][s[1]], fx16_bright5[l][s[2]]);
}

void fx16_buf_brighten(Pixels16 buf, int amount) {
    for (int y = 0; y < buf.height; ++y) {
        std::uint16_t* row = buf.row(y);
        for (int x = 0; x < buf.width; ++x) row[x] = fx16_brighten_pixel(row[x], amount);
    }
}

void fx16_buf_tint(Pixels16 buf, int dr, int dg, int db) {
    for (int y = 0; y < buf.height; ++y) {
        std::uint16_t* row = buf.row(y);
        for (int x = 0; x < buf.width; ++x) {
            const auto& s = fx16_split[row[x]];
            row[x] = fx16_pack(clamp_int(s[0] + dr, 0, 31), clamp_int(s[1] + 2 * dg, 0, 63), clamp_int(s[2] + db, 0, 31));
        }
    }
}

void fx16_buf_modulate(Pixels16 buf, int r, int g, int b) {
    const int fr = clamp_int(r, 0, 63) >> 1;
    const int fg = clamp_int(g, 0, 63);
    const int fb = clamp_int(b, 0, 63) >> 1;
    for (int y = 0; y < buf.height; ++y) {
        std::uint16_t* row = buf.row(y);
        for (int x = 0; x < buf.width; ++x) {
            const auto& s = fx16_split[row[x]];
            row[x] = fx16_pack((fr * s[0]) >> 5, (fg * s[1]) >> 6, (fb * s[2]) >> 5);
        }
    }
}

namespace {

// One channel of the step back toward the saved picture.
int step_channel(int value, int target, int delta, int maximum) {
    if (value == target) return value;
    return clamp_int(value + delta, 0, maximum);
}

}  // namespace

int fx16_buf_tint_diff(Pixels16 target, Pixels16 buf, int dr, int dg, int db) {
    if (target.width != buf.width || target.height != buf.height) return 0;
    for (int y = 0; y < buf.height; ++y) {
        std::uint16_t* row = buf.row(y);
        const std::uint16_t* trow = target.row(y);
        for (int x = 0; x < buf.width; ++x) {
            const auto& p = fx16_split[row[x]];
            const auto& t = fx16_split[trow[x]];
            const int r = step_channel(p[0], t[0], dr, 31);
            const int g = step_channel(step_channel(p[1], t[1], dg, 63), t[1], dg, 63);
            const int b = step_channel(p[2], t[2], db, 31);
            row[x] = fx16_pack(r, g, b);
        }
    }
    return 1;
}

void fx16_buf_keyed_blend(Pixels16 dst, int x, int y, Pixels16 src, std::uint16_t key, int level) {
    // The source is placed at (x, y); only the part of it that lands inside dst is drawn.
    const Span span = cut_to_buffer(dst, x, y, x + src.width, y + src.height);
    if (span.empty()) return;
    for (int dy = span.y0; dy < span.y1; ++dy) {
        std::uint16_t* drow = dst.row(dy);
        const std::uint16_t* srow = src.row(dy - y);
        for (int dx = span.x0; dx < span.x1; ++dx) {
            const std::uint16_t s = srow[dx - x];
            drow[dx] = (s == key) ? fx16_blend_pixel(drow[dx], key, level) : s;
        }
    }
}

void fx16_buf_translucent(Pixels16 dst, int x, int y, Pixels16 src, int level) {
    level = std::clamp(level, 0, 127);
    // Wide sums: a placement from a file cannot overflow the edges.
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + src.width, 640);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + src.height, 480);
    if (right <= 0 || bottom <= 0) return;
    const Span span = cut_to_buffer(dst, x, y, static_cast<int>(right), static_cast<int>(bottom));
    if (span.empty()) return;
    for (int dy = span.y0; dy < span.y1; ++dy) {
        std::uint16_t* drow = dst.row(dy);
        const std::uint16_t* srow = src.row(dy - y);
        for (int dx = span.x0; dx < span.x1; ++dx)
            if (const std::uint16_t s = srow[dx - x]) drow[dx] = fx16_blend_pixel(drow[dx], s, level);
    }
}

void fx16_buf_blend_rect(Pixels16 buf, int x1, int y1, int x2, int y2, int level, std::uint16_t colour) {
    const Span span = cut_to_buffer(buf, x1, y1, x2, y2);
    if (span.empty()) return;
    const auto& alpha = fx16_alpha_tab[fx16_clamp_alpha_level(level)];
    const auto& c = fx16_split[colour];
    for (int y = span.y0; y < span.y1; ++y) {
        std::uint16_t* row = buf.row(y);
        for (int x = span.x0; x < span.x1; ++x) row[x] = blend_with_colour(alpha, c[0], c[1], c[2], row[x]);
    }
}

int fx16_buf_blend_gradient(Pixels16 buf, int x1, int y1, int x2, int y2, int level, int r, int g, int b) {
    if (y1 == y2) return 0;
    if (y1 > y2) return 1;
    const auto& alpha = fx16_alpha_tab[fx16_clamp_alpha_level(level)];
    const int rows = y2 - y1;
    double fr = r, fg = g, fb = b;
    const double step_r = static_cast<double>(r) / rows;
    const double step_g = static_cast<double>(g) / rows;
    const double step_b = static_cast<double>(b) / rows;
    const int cx0 = std::max(x1, 0);
    const int cx1 = std::min(x2, buf.width);
    for (int y = y1; y < y2; ++y) {
        // Red takes no part in the row colour: the boxes only ever fade blue.
        const auto row_colour = static_cast<std::uint16_t>(
            (static_cast<int>(std::trunc(fg)) & 0xE0) | (static_cast<int>(std::trunc(fb)) & 0xFF) | 1);
        if (y >= 0 && y < buf.height && cx0 < cx1) {
            const auto& c = fx16_split[row_colour];
            std::uint16_t* row = buf.row(y);
            for (int x = cx0; x < cx1; ++x) row[x] = blend_with_colour(alpha, c[0], c[1], c[2], row[x]);
        }
        fr = std::max(0.0, fr - step_r);
        fg = std::max(0.0, fg - step_g);
        fb = std::max(0.0, fb - step_b);
    }
    return 1;
}

// ---- surfaces

void fx16_brighten_surface(pf::DdSurface* surface, int amount) {
    Pixels16 v;
    if (dd_surface_view(surface, v)) fx16_buf_brighten(v, amount);
}

int fx16_tint_surface(pf::DdSurface* surface, int dr, int dg, int db) {
    SurfLock lock(surface);
    if (!lock.ok()) return 0;
    fx16_buf_tint(lock.view(), dr, dg, db);
    return 1;
}

int fx16_modulate_surface(pf::DdSurface* surface, int r, int g, int b) {
    SurfLock lock(surface);
    if (!lock.ok()) return 0;
    fx16_buf_modulate(lock.view(), r, g, b);
    return 1;
}

int fx16_tint_diff(pf::DdSurface* target, pf::DdSurface* surface, int dr, int dg, int db) {
    if (!target || !surface) return 0;
    SurfLock t(target);
    if (target == surface) return t.ok() ? 1 : 0;  // already equal everywhere: nothing moves
    if (!t.ok()) return 0;
    SurfLock s(surface);
    if (!s.ok()) return 0;
    return fx16_buf_tint_diff(t.view(), s.view(), dr, dg, db);
}

void fx16_blit_keyed_blend_at(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, std::uint16_t key, int level) {
    Pixels16 d, s;
    if (!dd_surface_view(dst, d) || !dd_surface_view(src, s)) return;
    fx16_buf_keyed_blend(d, x, y, s, key, level);
}

void fx16_blit_keyed_blend(pf::DdSurface* dst, pf::DdSurface* src, std::uint16_t key, int level) {
    fx16_blit_keyed_blend_at(dst, 0, 0, src, key, level);
}

void fx16_blit_translucent(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, int level) {
    Pixels16 d, s;
    if (!dd_surface_view(dst, d) || !dd_surface_view(src, s)) return;
    fx16_buf_translucent(d, x, y, s, level);
}

int fx16_blend_rect(pf::DdSurface* surface, int x1, int y1, int x2, int y2, int level, std::uint16_t colour) {
    SurfLock lock(surface);
    if (!lock.ok()) return 0;
    fx16_buf_blend_rect(lock.view(), x1, y1, x2, y2, level, colour);
    return 1;
}

int fx16_blend_gradient(pf::DdSurface* surface, int x1, int y1, int x2, int y2, int level, int r, int g, int b) {
    SurfLock lock(surface);
    if (!lock.ok()) return 0;
    return fx16_buf_blend_gradient(lock.view(), x1, y1, x2, y2, level, r, g, b);
}
