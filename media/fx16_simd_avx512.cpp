// The effect blits' kernels on AVX-512 with 16-bit lanes (BW): 32 pixels a step. Only this
// file is compiled for AVX-512 (through the target region below, so the build needs no
// flags); it runs only on a processor that has it.
#include "media/fx16_simd.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

FX16_TARGET_BEGIN("avx512f,avx512bw")

namespace {

struct Avx512 {
    using reg = __m512i;
    using lane = std::uint16_t;
    static constexpr int kLanes = 32;
    static reg load(const lane* p) { return _mm512_loadu_si512(reinterpret_cast<const __m512i*>(p)); }
    static void store(lane* p, reg v) { _mm512_storeu_si512(reinterpret_cast<__m512i*>(p), v); }
    static reg set1(int v) { return _mm512_set1_epi16(static_cast<short>(v)); }
    static reg add(reg a, reg b) { return _mm512_add_epi16(a, b); }
    static reg sub(reg a, reg b) { return _mm512_sub_epi16(a, b); }
    static reg mullo(reg a, reg b) { return _mm512_mullo_epi16(a, b); }
    static reg mulhi(reg a, reg b) { return _mm512_mulhi_epu16(a, b); }
    static reg and_(reg a, reg b) { return _mm512_and_si512(a, b); }
    static reg or_(reg a, reg b) { return _mm512_or_si512(a, b); }
    static reg xor_(reg a, reg b) { return _mm512_xor_si512(a, b); }
    static reg subs(reg a, reg b) { return _mm512_subs_epu16(a, b); }
    static reg adds(reg a, reg b) { return _mm512_adds_epu16(a, b); }
    static reg min(reg a, reg b) { return _mm512_min_epi16(a, b); }
    static reg max(reg a, reg b) { return _mm512_max_epi16(a, b); }
    // Masks are a bit a lane.
    using mask = __mmask32;
    static mask eq(reg a, reg b) { return _mm512_cmpeq_epi16_mask(a, b); }
    // Non-zero when any lane is set.
    static unsigned bits(mask m) { return static_cast<unsigned>(m); }
    static reg srl(reg a, int n) { return _mm512_srli_epi16(a, n); }
    static reg sll(reg a, int n) { return _mm512_slli_epi16(a, n); }
    static reg select(mask m, reg a, reg b) { return _mm512_mask_blend_epi16(m, b, a); }
    static reg clear(mask m, reg a) { return _mm512_maskz_mov_epi16(static_cast<mask>(~m), a); }
};

#include "media/fx16_simd_rules.h"

}  // namespace

void fx16_simd_run_avx512(const Fx16SimdArgs& args) { fx16_simd_detail::run<Avx512>(args); }

FX16_TARGET_END
#endif
