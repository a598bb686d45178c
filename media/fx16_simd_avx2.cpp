// The effect blits' kernels on AVX2: 16 pixels a step. Only this file is compiled for AVX2
// (through the target region below, so the build needs no flags); it runs only on a
// processor that has it.
#include "media/fx16_simd.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

FX16_TARGET_BEGIN("avx2")

namespace {

struct Avx2 {
    using reg = __m256i;
    using lane = std::uint16_t;
    static constexpr int kLanes = 16;
    static reg load(const lane* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void store(lane* p, reg v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static reg set1(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
    static reg add(reg a, reg b) { return _mm256_add_epi16(a, b); }
    static reg sub(reg a, reg b) { return _mm256_sub_epi16(a, b); }
    static reg mullo(reg a, reg b) { return _mm256_mullo_epi16(a, b); }
    static reg mulhi(reg a, reg b) { return _mm256_mulhi_epu16(a, b); }
    static reg and_(reg a, reg b) { return _mm256_and_si256(a, b); }
    static reg or_(reg a, reg b) { return _mm256_or_si256(a, b); }
    static reg xor_(reg a, reg b) { return _mm256_xor_si256(a, b); }
    static reg subs(reg a, reg b) { return _mm256_subs_epu16(a, b); }
    static reg adds(reg a, reg b) { return _mm256_adds_epu16(a, b); }
    static reg min(reg a, reg b) { return _mm256_min_epi16(a, b); }
    static reg max(reg a, reg b) { return _mm256_max_epi16(a, b); }
    static reg eq(reg a, reg b) { return _mm256_cmpeq_epi16(a, b); }
    // Non-zero when any lane of a mask from eq is set.
    static unsigned bits(reg mask) { return static_cast<unsigned>(_mm256_movemask_epi8(mask)); }
    static reg srl(reg a, int n) { return _mm256_srli_epi16(a, n); }
    static reg sll(reg a, int n) { return _mm256_slli_epi16(a, n); }
    static reg select(reg mask, reg a, reg b) { return _mm256_blendv_epi8(b, a, mask); }
    static reg clear(reg mask, reg a) { return _mm256_andnot_si256(mask, a); }
};

// The same operations on 8 lanes, for the last part of a row narrower than 16 pixels.
struct Avx2Half {
    using reg = __m128i;
    using lane = std::uint16_t;
    static constexpr int kLanes = 8;
    static reg load(const lane* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void store(lane* p, reg v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static reg set1(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
    static reg and_(reg a, reg b) { return _mm_and_si128(a, b); }
    static reg or_(reg a, reg b) { return _mm_or_si128(a, b); }
    static reg subs(reg a, reg b) { return _mm_subs_epu16(a, b); }
    static reg eq(reg a, reg b) { return _mm_cmpeq_epi16(a, b); }
    static reg select(reg mask, reg a, reg b) { return _mm_blendv_epi8(b, a, mask); }
    static unsigned bits(reg mask) { return static_cast<unsigned>(_mm_movemask_epi8(mask)); }
};

#include "media/fx16_simd_rules.h"

}  // namespace

void fx16_simd_run_avx2(const Fx16SimdArgs& args) { fx16_simd_detail::run<Avx2>(args); }

void fx16_simd_keyed_copy_avx2(std::uint16_t* dst, std::ptrdiff_t dst_pitch, const std::uint16_t* src,
                               std::ptrdiff_t src_pitch, int width, int rows) {
    fx16_simd_detail::keyed_rows<Avx2>(dst, dst_pitch, src, src_pitch, width, rows);
}

void fx16_simd_shadow_avx2(const Fx16ShadowArgs& args) { fx16_simd_detail::shadow_rows<Avx2, Avx2Half>(args); }

FX16_TARGET_END
#endif
