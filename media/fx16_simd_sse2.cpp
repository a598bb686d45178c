// The effect blits' kernels on SSE2: 8 pixels a step.
#include "media/fx16_simd.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

FX16_TARGET_BEGIN("sse2")

namespace {

struct Sse2 {
    using reg = __m128i;
    using lane = std::uint16_t;
    static constexpr int kLanes = 8;
    // A blend in shape mode skips a vector whose source pixels are all 0: on 8 lanes such
    // vectors are common (a sprite's margins) and the arithmetic it saves costs more than
    // the test.
    static constexpr bool kSkipsBlank = true;
    static reg load(const lane* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void store(lane* p, reg v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static reg set1(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
    static reg add(reg a, reg b) { return _mm_add_epi16(a, b); }
    static reg sub(reg a, reg b) { return _mm_sub_epi16(a, b); }
    static reg mullo(reg a, reg b) { return _mm_mullo_epi16(a, b); }
    static reg mulhi(reg a, reg b) { return _mm_mulhi_epu16(a, b); }  // unsigned (a * b) >> 16
    static reg and_(reg a, reg b) { return _mm_and_si128(a, b); }
    static reg or_(reg a, reg b) { return _mm_or_si128(a, b); }
    static reg xor_(reg a, reg b) { return _mm_xor_si128(a, b); }
    static reg subs(reg a, reg b) { return _mm_subs_epu16(a, b); }  // unsigned, held at 0
    static reg adds(reg a, reg b) { return _mm_adds_epu16(a, b); }  // unsigned, held at 0xFFFF
    static reg min(reg a, reg b) { return _mm_min_epi16(a, b); }    // signed; channels are small
    static reg max(reg a, reg b) { return _mm_max_epi16(a, b); }
    static reg eq(reg a, reg b) { return _mm_cmpeq_epi16(a, b); }
    // Non-zero when any lane of a mask from eq is set.
    static unsigned bits(reg mask) { return static_cast<unsigned>(_mm_movemask_epi8(mask)); }
    static reg srl(reg a, int n) { return _mm_srli_epi16(a, n); }
    static reg sll(reg a, int n) { return _mm_slli_epi16(a, n); }
    // Lanes of a where mask is set, of b elsewhere.
    static reg select(reg mask, reg a, reg b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
    // The same for a b that is 0 wherever mask is set: one operation fewer.
    static reg lay_in(reg mask, reg a, reg b) { return _mm_or_si128(b, _mm_and_si128(mask, a)); }
    // Lanes of a where mask is not set, 0 elsewhere.
    static reg clear(reg mask, reg a) { return _mm_andnot_si128(mask, a); }
};

#include "media/fx16_simd_rules.h"

}  // namespace

void fx16_simd_run_sse2(const Fx16SimdArgs& args) { fx16_simd_detail::run<Sse2>(args); }

void fx16_simd_keyed_copy_sse2(std::uint16_t* dst, std::ptrdiff_t dst_pitch, const std::uint16_t* src,
                               std::ptrdiff_t src_pitch, int width, int rows) {
    fx16_simd_detail::keyed_rows<Sse2>(dst, dst_pitch, src, src_pitch, width, rows);
}

void fx16_simd_shadow_sse2(const Fx16ShadowArgs& args) { fx16_simd_detail::shadow_rows<Sse2, Sse2>(args); }

FX16_TARGET_END
#endif
