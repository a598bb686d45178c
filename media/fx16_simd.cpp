#include "media/fx16_simd.h"

#include "media/fx16.h"

#include <algorithm>
#include <utility>

namespace {

#if defined(__x86_64__) || defined(__i386__)
constexpr bool kVectorKernels = true;

Fx16Path probe_processor() {
    __builtin_cpu_init();  // the processor's features may be asked before main
    if (__builtin_cpu_supports("avx512bw")) return Fx16Path::avx512;
    if (__builtin_cpu_supports("avx2")) return Fx16Path::avx2;
    if (__builtin_cpu_supports("sse2")) return Fx16Path::sse2;
    return Fx16Path::table;
}
#else
constexpr bool kVectorKernels = false;
Fx16Path probe_processor() { return Fx16Path::table; }
#endif

// Both are found on first use, so that code running before main (a benchmark's
// registration, say) already sees the processor's path.
Fx16Path best_path() {
    static const Fx16Path best = probe_processor();
    return best;
}

Fx16Path& path_in_force() {
    static Fx16Path path = best_path();
    return path;
}

bool overlaps(const Pixels16& a, const Pixels16& b) {
    const auto span = [](const Pixels16& p) {
        const auto* first = reinterpret_cast<const unsigned char*>(p.bits);
        const auto* last = reinterpret_cast<const unsigned char*>(p.row(p.height > 0 ? p.height - 1 : 0) + p.width);
        return std::pair{std::min(first, last), std::max(first, last)};
    };
    const auto [a0, a1] = span(a);
    const auto [b0, b1] = span(b);
    return a0 < b1 && b0 < a1;
}

// The rows, the mode and the constants of the rule, from the effect's arguments.
Fx16SimdArgs kernel_args(const Pixels16& dst, const Pixels16& src, const Fx16Area& area, const Fx16Effect& fx) {
    Fx16SimdArgs a{};
    int y0 = area.y0;
    if (fx.kind == Fx16Kind::transparent) y0 = std::max(y0, 2);  // rows 0 and 1 have no row two above
    a.width = area.x1 - area.x0;
    a.rows = area.y1 - y0;
    if (a.width <= 0 || a.rows <= 0) return a;  // nothing to draw: no row pointers
    a.dst = dst.row(y0) + area.x0;
    a.src = src.row(y0 + area.dy) + area.x0 + area.dx;
    a.dst_pitch = dst.pitch;
    a.src_pitch = src.pitch;
    a.kind = fx.kind;
    a.shape = !fx.opaque || fx.kind == Fx16Kind::smoke || fx.kind == Fx16Kind::red_channel;
    a.keyed = fx.kind == Fx16Kind::dark_onecolor || fx.kind == Fx16Kind::bright_onecolor ||
              fx.kind == Fx16Kind::alpha_onecolor || fx.kind == Fx16Kind::cellophane_onecolor;
    a.key = fx.key;
    const int dark = fx16_clamp_dark_level(fx.level);
    a.sub5 = static_cast<std::uint16_t>(3 * dark + 3);
    a.sub6 = static_cast<std::uint16_t>(7 * dark + 6);
    a.weight = static_cast<std::uint16_t>(fx16_clamp_alpha_level(fx.level) + 1);
    if (fx.kind == Fx16Kind::smoke) {
        a.cr = static_cast<std::uint16_t>((fx.r & 0xFF) >> 3);
        a.cg = static_cast<std::uint16_t>((fx.g & 0xFF) >> 2);
        a.cb = static_cast<std::uint16_t>((fx.b & 0xFF) >> 3);
    } else {
        a.cr = static_cast<std::uint16_t>(fx16_r(fx.colour));
        a.cg = static_cast<std::uint16_t>(fx16_g(fx.colour));
        a.cb = static_cast<std::uint16_t>(fx16_b(fx.colour));
    }
    a.scale = static_cast<std::uint16_t>(6 * (fx.step + 1));
    return a;
}

}  // namespace

Fx16Path fx16_simd_best() { return best_path(); }
Fx16Path fx16_simd_path() { return path_in_force(); }

Fx16Path fx16_simd_use(Fx16Path path) {
    path_in_force() = static_cast<int>(path) <= static_cast<int>(best_path()) ? path : best_path();
    return path_in_force();
}

namespace {

// The shadow's rows pixel by pixel through the table.
void shadow_by_table(const Fx16ShadowArgs& a) {
    for (int k = 0; k < a.rows; ++k) {
        const std::int64_t sy = a.oy + 2 * static_cast<std::int64_t>(k);
        if (sy < 0) continue;
        if (sy >= a.src.height) break;
        std::int64_t shift = a.rows - 1 - k;
        if (a.lean == Fx16Lean::field) shift = a.rows - 2 - k;
        if (a.lean == Fx16Lean::left) shift = -shift;
        const std::int64_t left = a.shadow.left + shift;
        const std::int64_t x0 = std::max({left, std::int64_t{0}, left - a.ox});
        const std::int64_t x1 = std::min({static_cast<std::int64_t>(a.shadow.right) + shift,
                                          static_cast<std::int64_t>(a.dst.width), left - a.ox + a.src.width});
        std::uint16_t* d = a.dst.row(a.top + k);
        const std::uint16_t* s = a.src.row(static_cast<int>(sy));
        for (std::int64_t x = x0; x < x1; ++x)
            if (s[a.ox + x - left] != 0) d[x] = a.table[d[x]];
    }
}

void keyed_copy_by_pixels(std::uint16_t* dst, std::ptrdiff_t dst_pitch, const std::uint16_t* src,
                          std::ptrdiff_t src_pitch, int width, int rows) {
    for (int y = 0; y < rows; ++y) {
        const auto* s = reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const unsigned char*>(src) + src_pitch * y);
        auto* d = reinterpret_cast<std::uint16_t*>(reinterpret_cast<unsigned char*>(dst) + dst_pitch * y);
        for (int x = 0; x < width; ++x)
            if (s[x]) d[x] = s[x];
    }
}

}  // namespace

void fx16_simd_keyed_copy(std::uint16_t* dst, std::ptrdiff_t dst_pitch, const std::uint16_t* src,
                          std::ptrdiff_t src_pitch, int width, int rows) {
    if (width <= 0 || rows <= 0) return;
#if defined(__x86_64__) || defined(__i386__)
    switch (path_in_force()) {
    case Fx16Path::avx512:
    case Fx16Path::avx2: fx16_simd_keyed_copy_avx2(dst, dst_pitch, src, src_pitch, width, rows); return;
    case Fx16Path::sse2: fx16_simd_keyed_copy_sse2(dst, dst_pitch, src, src_pitch, width, rows); return;
    case Fx16Path::table: break;
    }
#endif
    keyed_copy_by_pixels(dst, dst_pitch, src, src_pitch, width, rows);
}

void fx16_simd_shadow(const Fx16ShadowArgs& a) {
#if defined(__x86_64__) || defined(__i386__)
    switch (path_in_force()) {
    case Fx16Path::avx512:
    case Fx16Path::avx2: fx16_simd_shadow_avx2(a); return;
    case Fx16Path::sse2: fx16_simd_shadow_sse2(a); return;
    case Fx16Path::table: break;
    }
#endif
    shadow_by_table(a);
}

bool fx16_simd_effect(Pixels16 dst, Pixels16 src, const Fx16Area& area, const Fx16Effect& fx) {
    const Fx16Path path = path_in_force();
    if (!kVectorKernels || path == Fx16Path::table) return false;
    if ((fx.kind == Fx16Kind::alpha_step || fx.kind == Fx16Kind::smoke) && (fx.step < 0 || fx.step > 2)) return false;
    if (overlaps(dst, src)) return false;
    const Fx16SimdArgs args = kernel_args(dst, src, area, fx);
    if (args.width <= 0 || args.rows <= 0) return true;
#if defined(__x86_64__) || defined(__i386__)
    switch (path) {
    case Fx16Path::avx512: fx16_simd_run_avx512(args); break;
    case Fx16Path::avx2: fx16_simd_run_avx2(args); break;
    default: fx16_simd_run_sse2(args); break;
    }
#endif
    return true;
}
