// The inner loops of every blit. The keyed copy is the hot one (sprites, the pointer, the
// picture windows): it works eight pixels at a time where the machine allows.
#include <cstring>

#include "platform/ddraw.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pf {

void dd_copy_rows(std::uint16_t* dst, std::int32_t dst_pitch, const std::uint16_t* src, std::int32_t src_pitch,
                  std::int32_t width, std::int32_t height) {
    if (width <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(width) * 2;
    for (std::int32_t y = 0; y < height; ++y)
        std::memmove(dst + static_cast<std::ptrdiff_t>(y) * dst_pitch, src + static_cast<std::ptrdiff_t>(y) * src_pitch,
                     bytes);
}

namespace {

// A pixel is transparent when (v - low) lies within (high - low), counted unsigned: one
// comparison covers the whole key range.
inline void keyed_row_scalar(std::uint16_t* out, const std::uint16_t* in, std::int32_t n, std::uint16_t low,
                             std::uint16_t range) {
    for (std::int32_t i = 0; i < n; ++i) {
        const std::uint16_t v = in[i];
        if (static_cast<std::uint16_t>(v - low) > range) out[i] = v;
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QV_HAVE_AVX2_PATH 1

// Sixteen pixels a step where the processor has AVX2; the caller checks that it has.
__attribute__((target("avx2"))) void keyed_rows_avx2(std::uint16_t* dst, std::int32_t dst_pitch,
                                                     const std::uint16_t* src, std::int32_t src_pitch,
                                                     std::int32_t width, std::int32_t height, std::uint16_t key_low,
                                                     std::uint16_t range) {
    const __m256i low = _mm256_set1_epi16(static_cast<short>(key_low));
    const __m256i rng = _mm256_set1_epi16(static_cast<short>(range));
    const __m256i zero = _mm256_setzero_si256();
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint16_t* out = dst + static_cast<std::ptrdiff_t>(y) * dst_pitch;
        const std::uint16_t* in = src + static_cast<std::ptrdiff_t>(y) * src_pitch;
        std::int32_t i = 0;
        for (; i + 16 <= width; i += 16) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
            const __m256i keyed = _mm256_cmpeq_epi16(_mm256_subs_epu16(_mm256_sub_epi16(v, low), rng), zero);
            const int mask = _mm256_movemask_epi8(keyed);
            if (mask == 0) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), v);
            } else if (mask != -1) {
                const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_blendv_epi8(v, d, keyed));
            }
        }
        keyed_row_scalar(out + i, in + i, width - i, key_low, range);
    }
}

bool has_avx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif

}  // namespace

void dd_copy_rows_keyed(std::uint16_t* dst, std::int32_t dst_pitch, const std::uint16_t* src, std::int32_t src_pitch,
                        std::int32_t width, std::int32_t height, std::uint16_t key_low, std::uint16_t key_high) {
    if (width <= 0 || key_high < key_low) {
        // An empty key range keys nothing out.
        dd_copy_rows(dst, dst_pitch, src, src_pitch, width, height);
        return;
    }
    const std::uint16_t range = static_cast<std::uint16_t>(key_high - key_low);
#if defined(QV_HAVE_AVX2_PATH)
    if (has_avx2()) {
        keyed_rows_avx2(dst, dst_pitch, src, src_pitch, width, height, key_low, range);
        return;
    }
#endif
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint16_t* out = dst + static_cast<std::ptrdiff_t>(y) * dst_pitch;
        const std::uint16_t* in = src + static_cast<std::ptrdiff_t>(y) * src_pitch;
        std::int32_t i = 0;
#if defined(__SSE2__)
        const __m128i low = _mm_set1_epi16(static_cast<short>(key_low));
        const __m128i rng = _mm_set1_epi16(static_cast<short>(range));
        const __m128i zero = _mm_setzero_si128();
        for (; i + 8 <= width; i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            // Saturating subtraction is zero exactly where v - low <= range (unsigned).
            const __m128i keyed = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, low), rng), zero);
            const int mask = _mm_movemask_epi8(keyed);
            if (mask == 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
                continue;
            }
            if (mask == 0xFFFF) continue;
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
            const __m128i r = _mm_or_si128(_mm_and_si128(keyed, d), _mm_andnot_si128(keyed, v));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), r);
        }
#endif
        keyed_row_scalar(out + i, in + i, width - i, key_low, range);
    }
}

}  // namespace pf
