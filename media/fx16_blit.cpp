#include "media/fx16_blit.h"

#include <algorithm>

#include "media/fx16.h"
#include "media/fx16_simd.h"
#include "media/surf.h"

std::int32_t fx16_shadow_centre = 320;

namespace {

using AlphaLevel = std::array<std::array<std::uint16_t, 64>, 64>;

// Where the placed source lands: destination rows y0..y1-1, columns x0..x1-1, and the
// source pixel under destination (X, Y) is (X + dx, Y + dy).
struct Placement {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    int dx = 0, dy = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// The placement of the source rectangle at (x, y), cut to both buffers. False when the
// placement lies wholly outside the destination (the caller's "nothing done" result).
bool place(const Pixels16& dst, std::int64_t x, std::int64_t y, const Pixels16& src, const pf::Rect* rect,
           Placement& out) {
    std::int64_t sx = 0, sy = 0, w = src.width, h = src.height;
    if (rect) {
        sx = rect->left;
        sy = rect->top;
        w = static_cast<std::int64_t>(rect->right) - rect->left;
        h = static_cast<std::int64_t>(rect->bottom) - rect->top;
    }
    if (x >= dst.width || y >= dst.height || x + w < 0 || y + h < 0) return false;
    // A source rectangle reaching past its own buffer is cut to what lies inside it; the
    // part that remains keeps its place on the destination.
    if (sx < 0) { x -= sx; w += sx; sx = 0; }
    if (sy < 0) { y -= sy; h += sy; sy = 0; }
    w = std::min<std::int64_t>(w, src.width - sx);
    h = std::min<std::int64_t>(h, src.height - sy);
    out = Placement{};
    if (w <= 0 || h <= 0) return true;
    const std::int64_t x0 = std::max<std::int64_t>(x, 0), x1 = std::min<std::int64_t>(x + w, dst.width);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0), y1 = std::min<std::int64_t>(y + h, dst.height);
    if (x0 >= x1 || y0 >= y1) return true;
    out = Placement{static_cast<int>(x0), static_cast<int>(x1), static_cast<int>(y0), static_cast<int>(y1),
                    static_cast<int>(sx - x), static_cast<int>(sy - y)};
    return true;
}

// Runs rule(s, d) -> new d over the placement; in shape mode source pixels of 0 are skipped.
template <bool Shape, class Rule>
void apply(const Placement& p, const Pixels16& dst, const Pixels16& src, Rule rule) {
    for (int y = p.y0; y < p.y1; ++y) {
        std::uint16_t* d = dst.row(y);
        const std::uint16_t* s = src.row(y + p.dy) + p.dx;
        for (int x = p.x0; x < p.x1; ++x) {
            const std::uint16_t sv = s[x];
            if (Shape && sv == 0) continue;
            d[x] = rule(sv, d[x]);
        }
    }
}

template <class Rule>
void apply_mode(int opaque, const Placement& p, const Pixels16& dst, const Pixels16& src, Rule rule) {
    if (opaque)
        apply<false>(p, dst, src, rule);
    else
        apply<true>(p, dst, src, rule);
}

// A rule that applies inner only where s is the key colour and copies s elsewhere.
template <class Rule>
auto only_key(std::uint16_t key, Rule inner) {
    return [key, inner](std::uint16_t s, std::uint16_t d) { return s == key ? inner(s, d) : s; };
}

auto dark_rule(int level) {
    const auto& d5 = fx16_dark5[fx16_clamp_dark_level(level)];
    const auto& d6 = fx16_dark6[fx16_clamp_dark_level(level)];
    return [&d5, &d6](std::uint16_t, std::uint16_t d) {
        return fx16_pack(d5[fx16_r(d)], d6[fx16_g(d)], d5[fx16_b(d)]);
    };
}

auto bright_rule(int level) {
    const auto& b5 = fx16_bright5[fx16_clamp_dark_level(level)];
    const auto& b6 = fx16_bright6[fx16_clamp_dark_level(level)];
    return [&b5, &b6](std::uint16_t, std::uint16_t d) {
        return fx16_pack(b5[fx16_r(d)], b6[fx16_g(d)], b5[fx16_b(d)]);
    };
}

auto alpha_rule(int level) {
    const AlphaLevel& a = fx16_alpha_tab[fx16_clamp_alpha_level(level)];
    return [&a](std::uint16_t s, std::uint16_t d) {
        return fx16_pack(a[fx16_r(s)][fx16_r(d)], a[fx16_g(s)][fx16_g(d)], a[fx16_b(s)][fx16_b(d)]);
    };
}

auto cellophane_rule(int level, std::uint16_t colour) {
    const AlphaLevel& a = fx16_alpha_tab[fx16_clamp_alpha_level(level)];
    const auto& cc = fx16_split[colour];
    const int r = cc[0], g = cc[1], b = cc[2];
    return [&a, r, g, b](std::uint16_t, std::uint16_t d) {
        return fx16_pack(a[r][fx16_r(d)], a[g][fx16_g(d)], a[b][fx16_b(d)]);
    };
}

auto alpha_step_rule(int step) {
    const auto& levels = fx16_alpha_level[step];
    return [&levels](std::uint16_t s, std::uint16_t d) {
        const AlphaLevel& a = fx16_alpha_tab[levels[s]];
        return fx16_pack(a[fx16_r(s)][fx16_r(d)], a[fx16_g(s)][fx16_g(d)], a[fx16_b(s)][fx16_b(d)]);
    };
}

auto smoke_rule(int step, int r, int g, int b) {
    const auto& levels = fx16_alpha_level[step];
    const int cr = (r & 0xFF) >> 3, cg = (g & 0xFF) >> 2, cb = (b & 0xFF) >> 3;
    return [&levels, cr, cg, cb](std::uint16_t s, std::uint16_t d) {
        const AlphaLevel& a = fx16_alpha_tab[levels[s]];
        return fx16_pack(a[cr][fx16_r(d)], a[cg][fx16_g(d)], a[cb][fx16_b(d)]);
    };
}

// The shimmer moves pixels upward; rows run top to bottom so a moved pixel is not moved
// again, and a row two above the placement's top that lies outside dst gets nothing.
void shimmer(const Placement& p, const Pixels16& dst, const Pixels16& src, int level) {
    const int l = fx16_clamp_dark_level(level);
    const auto& d5 = fx16_dark5[l];
    const auto& d6 = fx16_dark6[l];
    for (int y = std::max(p.y0, 2); y < p.y1; ++y) {
        const std::uint16_t* d = dst.row(y);
        std::uint16_t* up = dst.row(y - 2);
        const std::uint16_t* s = src.row(y + p.dy) + p.dx;
        for (int x = p.x0; x < p.x1; ++x) {
            const std::uint16_t v = s[x];
            if ((d5[fx16_r(v)] | d6[fx16_g(v)] | d5[fx16_b(v)]) != 0) up[x] = d[x];
        }
    }
}

bool step_in_range(int step) { return step >= 0 && step <= 2; }

}  // namespace

int fx16_buf_effect(Pixels16 dst, int x, int y, Pixels16 src, const pf::Rect* src_rect, const Fx16Effect& fx) {
    if ((fx.kind == Fx16Kind::alpha_step || fx.kind == Fx16Kind::smoke) && !step_in_range(fx.step)) return 0;
    if (!dst.valid() || !src.valid()) return 0;
    Placement p;
    if (!place(dst, x, y, src, src_rect, p)) return 0;
    if (p.empty()) return 1;
    if (fx16_simd_effect(dst, src, Fx16Area{p.x0, p.x1, p.y0, p.y1, p.dx, p.dy}, fx)) return 1;
    switch (fx.kind) {
    case Fx16Kind::dark: apply_mode(fx.opaque, p, dst, src, dark_rule(fx.level)); break;
    case Fx16Kind::bright: apply_mode(fx.opaque, p, dst, src, bright_rule(fx.level)); break;
    case Fx16Kind::dark_onecolor: apply_mode(fx.opaque, p, dst, src, only_key(fx.key, dark_rule(fx.level))); break;
    case Fx16Kind::bright_onecolor:
        apply_mode(fx.opaque, p, dst, src, only_key(fx.key, bright_rule(fx.level)));
        break;
    case Fx16Kind::alpha: apply_mode(fx.opaque, p, dst, src, alpha_rule(fx.level)); break;
    case Fx16Kind::alpha_onecolor: apply_mode(fx.opaque, p, dst, src, only_key(fx.key, alpha_rule(fx.level))); break;
    case Fx16Kind::cellophane: apply_mode(fx.opaque, p, dst, src, cellophane_rule(fx.level, fx.colour)); break;
    case Fx16Kind::cellophane_onecolor:
        apply_mode(fx.opaque, p, dst, src, only_key(fx.key, cellophane_rule(fx.level, fx.colour)));
        break;
    case Fx16Kind::alpha_step: apply_mode(fx.opaque, p, dst, src, alpha_step_rule(fx.step)); break;
    case Fx16Kind::smoke: apply<true>(p, dst, src, smoke_rule(fx.step, fx.r, fx.g, fx.b)); break;
    case Fx16Kind::transparent: shimmer(p, dst, src, fx.level); break;
    case Fx16Kind::red_channel:
        apply<true>(p, dst, src, [](std::uint16_t s, std::uint16_t) { return static_cast<std::uint16_t>(s & 0xF800); });
        break;
    }
    return 1;
}

int fx16_buf_outline(Pixels16 src, Pixels16 dst, std::uint16_t colour) {
    if (!src.valid() || !dst.valid()) return 0;
    auto mark = [&](int x, int y) {
        if (x < dst.width && y < dst.height) dst.row(y)[x] = colour;
    };
    auto mark_every = [&](int y) {
        const std::uint16_t* s = src.row(y);
        for (int x = 0; x < src.width; ++x)
            if (s[x] != 0) mark(x, y);
    };
    auto mark_run_ends = [&](int y) {
        const std::uint16_t* s = src.row(y);
        for (int x = 0; x < src.width; ++x) {
            if (s[x] == 0) continue;
            const bool starts = (x == 0 || s[x - 1] == 0);
            const bool ends = (x + 1 == src.width || s[x + 1] == 0);
            if (starts || ends) mark(x, y);
        }
    };
    if (src.height <= 0) return 1;
    mark_every(0);
    for (int y = 1; y + 1 < src.height; ++y) mark_run_ends(y);
    if (src.height > 1) mark_every(src.height - 1);
    return 1;
}

int fx16_buf_shadow(Pixels16 dst, const pf::Rect& shadow, Pixels16 src, const pf::Rect* src_rect, Fx16Lean lean) {
    if (!dst.valid() || !src.valid()) return 0;
    if (shadow.top >= dst.height || shadow.bottom < 0) return 0;
    // Destination row k (from the cut top) reads source row 2k of the source rectangle,
    // sheared by the lean; columns whose source column falls outside the source are not
    // drawn, and the shadow is as tall as the picture allows, no taller.
    const int top = std::max(shadow.top, 0);
    const int rows = std::min(shadow.bottom, dst.height) - top;
    const std::int64_t ox = src_rect ? src_rect->left : 0;
    const std::int64_t oy = src_rect ? src_rect->top : 0;
    fx16_simd_shadow(Fx16ShadowArgs{dst, src, shadow, ox, oy, top, rows, lean, fx16_shadow_level, fx16_shadow_tab.data()});
    return 1;
}

pf::Rect fx16_shadow_cast_rect(const pf::Rect& picture, int ground_y) {
    const int bottom = ground_y < picture.bottom ? picture.bottom : ground_y - ((ground_y - picture.bottom) >> 1);
    const int top = bottom - ((picture.bottom - picture.top) >> 1);
    return pf::Rect{picture.left, top, picture.right, bottom};
}

std::int32_t fx16_set_shadow_centre(std::int32_t screen_width) {
    fx16_shadow_centre = screen_width >> 1;
    return fx16_shadow_centre;
}

// ---- surfaces

namespace {

// Locks the destination and the source once each (once in all when they are the same
// surface) and runs work on the two views; 0 when a lock fails.
template <class Work>
int with_both_locked(pf::DdSurface* dst, pf::DdSurface* src, Work work) {
    if (!dst || !src) return 0;
    SurfLock d(dst);
    if (!d.ok()) return 0;
    if (src == dst) return work(d.view(), d.view());
    SurfLock s(src);
    if (!s.ok()) return 0;
    return work(d.view(), s.view());
}

int shadow_on_surfaces(pf::DdSurface* dst, const pf::Rect& shadow, pf::DdSurface* src, const pf::Rect* src_rect,
                       Fx16Lean lean) {
    return with_both_locked(dst, src, [&](Pixels16 d, Pixels16 s) { return fx16_buf_shadow(d, shadow, s, src_rect, lean); });
}

}  // namespace

int fx16_effect_blit(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect,
                     const Fx16Effect& fx) {
    if ((fx.kind == Fx16Kind::alpha_step || fx.kind == Fx16Kind::smoke) && !step_in_range(fx.step)) return 0;
    return with_both_locked(dst, src, [&](Pixels16 d, Pixels16 s) { return fx16_buf_effect(d, x, y, s, src_rect, fx); });
}

int fx16_dark(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int opaque, int level) {
    return fx16_effect_blit(dst, x, y, src, src_rect, Fx16Effect{Fx16Kind::dark, opaque, level});
}
int fx16_bright(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int opaque,
                int level) {
    return fx16_effect_blit(dst, x, y, src, src_rect, Fx16Effect{Fx16Kind::bright, opaque, level});
}
int fx16_dark_onecolor(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int opaque,
                       int level, std::uint16_t key) {
    return fx16_effect_blit(dst, x, y, src, src_rect, Fx16Effect{Fx16Kind::dark_onecolor, opaque, level, key});
}
int fx16_bright_onecolor(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int opaque,
                         int level, std::uint16_t key) {
    return fx16_effect_blit(dst, x, y, src, src_rect, Fx16Effect{Fx16Kind::bright_onecolor, opaque, level, key});
}
int fx16_alpha(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int opaque, int level) {
    return fx16_effect_blit(dst, x, y, src, src_rect, Fx16Effect{Fx16Kind::alpha, opaque, level});
}
int fx16_alpha_onecolor(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int opaque,
                        int level, std::uint16_t key) {
    return fx16_effect_blit(dst, x, y, src, src_rect, Fx16Effect{Fx16Kind::alpha_onecolor, opaque, level, key});
}
int fx16_cellophane(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int opaque,
                    int level, std::uint16_t colour) {
    return fx16_effect_blit(dst, x, y, src, src_rect, Fx16Effect{Fx16Kind::cellophane, opaque, level, 0, colour});
}
int fx16_cellophane_onecolor(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect,
                             int opaque, int level, std::uint16_t key, std::uint16_t colour) {
    return fx16_effect_blit(dst, x, y, src, src_rect,
                            Fx16Effect{Fx16Kind::cellophane_onecolor, opaque, level, key, colour});
}
int fx16_alpha_step(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int step,
                    int opaque) {
    Fx16Effect fx{Fx16Kind::alpha_step, opaque};
    fx.step = step;
    return fx16_effect_blit(dst, x, y, src, src_rect, fx);
}
int fx16_smoke(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int step, int r, int g,
               int b) {
    Fx16Effect fx{Fx16Kind::smoke};
    fx.step = step;
    fx.r = r;
    fx.g = g;
    fx.b = b;
    return fx16_effect_blit(dst, x, y, src, src_rect, fx);
}
int fx16_transparent(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int level) {
    return fx16_effect_blit(dst, x, y, src, src_rect, Fx16Effect{Fx16Kind::transparent, 0, level});
}
int fx16_red_channel(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect) {
    return fx16_effect_blit(dst, x, y, src, src_rect, Fx16Effect{Fx16Kind::red_channel});
}

int fx16_outline_shape(pf::DdSurface* src, pf::DdSurface* dst, std::uint16_t colour) {
    return with_both_locked(dst, src, [&](Pixels16 d, Pixels16 s) { return fx16_buf_outline(s, d, colour); });
}

int fx16_shadow_slant(pf::DdSurface* dst, const pf::Rect& shadow, pf::DdSurface* src, const pf::Rect* src_rect) {
    return shadow_on_surfaces(dst, shadow, src, src_rect, Fx16Lean::field);
}
int fx16_shadow_slant_right(pf::DdSurface* dst, const pf::Rect& shadow, pf::DdSurface* src, const pf::Rect* src_rect) {
    return shadow_on_surfaces(dst, shadow, src, src_rect, Fx16Lean::right);
}
int fx16_shadow_slant_left(pf::DdSurface* dst, const pf::Rect& shadow, pf::DdSurface* src, const pf::Rect* src_rect) {
    return shadow_on_surfaces(dst, shadow, src, src_rect, Fx16Lean::left);
}

void fx16_shadow_baseline(pf::DdSurface* dst, pf::DdSurface* src, const pf::Rect& picture, int ground_y) {
    const pf::Rect shadow = fx16_shadow_cast_rect(picture, ground_y);
    if (((picture.left + picture.right) >> 1) < fx16_shadow_centre)
        fx16_shadow_slant_left(dst, shadow, src, nullptr);
    else
        fx16_shadow_slant_right(dst, shadow, src, nullptr);
}
