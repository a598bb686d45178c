// Vector kernels of the effect blits. The colour tables stay the definition of every
// effect; each per-channel table is a small formula of its level (a percentage blend, a
// saturating subtraction or addition), which these kernels compute on 8 (SSE2) or 16 (AVX2)
// pixels at a time and so give exactly the tables' pixels. The path is chosen once at start
// from what the processor has; tests and benchmarks may force another one.
#pragma once
#include <cstddef>
#include <cstdint>

#include "media/fx16_blit.h"
#include "media/pixels16.h"

// Which code runs the effect blits' pixel loops.
enum class Fx16Path {
    table,  // the scalar loops through the colour tables (every processor)
    sse2,   // 8 pixels a step
    avx2,   // 16 pixels a step
    avx512,  // 32 pixels a step (AVX-512 with 16-bit lanes)
};

// The fastest path this processor has (table where it has no vector kernels).
Fx16Path fx16_simd_best();
// The path in force: fx16_simd_best() from the start unless fx16_simd_use changed it.
Fx16Path fx16_simd_path();
// Puts a path in force for the effect blits that follow; a path the processor lacks gives
// the best one it has below it. Returns the path now in force.
Fx16Path fx16_simd_use(Fx16Path path);

// The destination area of an effect blit, already cut to both buffers: rows y0..y1-1,
// columns x0..x1-1 of the destination, the source pixel under (X, Y) being (X + dx, Y + dy).
struct Fx16Area {
    int x0, x1, y0, y1;
    int dx, dy;
};

// Runs the effect over the area with the path in force. False (nothing drawn) when the
// table path is in force, when the two buffers share memory (the table loops then keep
// their pixel-by-pixel order) or when the effect has no vector kernel; the caller then runs
// the table loops. The area must lie inside both buffers and the step be 0..2.
bool fx16_simd_effect(Pixels16 dst, Pixels16 src, const Fx16Area& area, const Fx16Effect& fx);

// The field drawing's row kernels on the path in force. A keyed copy: rows x width pixels
// of src over dst (pitches in bytes, the two not overlapping), colour 0 left out.
void fx16_simd_keyed_copy(std::uint16_t* dst, std::ptrdiff_t dst_pitch, const std::uint16_t* src,
                          std::ptrdiff_t src_pitch, int width, int rows);
// A whole slanted shadow, cut as fx16_buf_shadow says: destination rows top..top+rows-1,
// row k darkened under source row oy + 2k of the source rectangle whose corner is (ox, oy).
struct Fx16ShadowArgs {
    Pixels16 dst, src;
    pf::Rect shadow;
    std::int64_t ox, oy;
    int top, rows;
    Fx16Lean lean;
    int level;                   // the shadow level, 0..8
    const std::uint16_t* table;  // fx16_shadow_tab: every colour darkened at that level
};
// Darkens the shadow's rows on the path in force.
void fx16_simd_shadow(const Fx16ShadowArgs& args);

// What one vector kernel needs: the rows, the rule and its constants, all derived from the
// effect's arguments by fx16_simd_effect. Plain data: the kernels of each instruction set
// read it in their own translation unit.
struct Fx16SimdArgs {
    std::uint16_t* dst;       // first pixel of the area's first row
    const std::uint16_t* src;  // the source pixel under it
    std::ptrdiff_t dst_pitch;  // bytes from row to row
    std::ptrdiff_t src_pitch;
    int width;  // pixels a row, > 0
    int rows;   // > 0
    Fx16Kind kind;
    bool shape;          // source pixels of 0 leave the destination alone
    bool keyed;          // the rule applies only under the key; other source pixels are copied
    std::uint16_t key;
    std::uint16_t sub5;  // dark and bright: the amount on a 5-bit channel; shimmer: its dark amount
    std::uint16_t sub6;  // the same on the 6-bit green channel
    std::uint16_t weight;  // alpha and cellophane: twentieths of the source or colour shown, 1..19
    std::uint16_t cr, cg, cb;  // cellophane and smoke: the colour's channels (31, 63, 31 scale)
    std::uint16_t scale;       // alpha step and smoke: 6, 12 or 18 (the brightness-to-level factor)
};

// Opens and closes a region of functions compiled for one instruction set (isa: a string
// such as "avx2"), in the forms GCC and clang each take; the kernels' files put their
// code between the two, after their includes.
#define FX16_STRINGIFY(...) #__VA_ARGS__
#if defined(__clang__)
#define FX16_TARGET_BEGIN(isa) \
    _Pragma(FX16_STRINGIFY(clang attribute push(__attribute__((target(isa))), apply_to = function)))
#define FX16_TARGET_END _Pragma("clang attribute pop")
#else
#define FX16_TARGET_BEGIN(isa) _Pragma("GCC push_options") _Pragma(FX16_STRINGIFY(GCC target(isa)))
#define FX16_TARGET_END _Pragma("GCC pop_options")
#endif

// The kernels of each instruction set over args (the processor must have it).
void fx16_simd_run_sse2(const Fx16SimdArgs& args);
void fx16_simd_run_avx2(const Fx16SimdArgs& args);
void fx16_simd_run_avx512(const Fx16SimdArgs& args);
void fx16_simd_keyed_copy_sse2(std::uint16_t* dst, std::ptrdiff_t dst_pitch, const std::uint16_t* src,
                               std::ptrdiff_t src_pitch, int width, int rows);
void fx16_simd_keyed_copy_avx2(std::uint16_t* dst, std::ptrdiff_t dst_pitch, const std::uint16_t* src,
                               std::ptrdiff_t src_pitch, int width, int rows);
void fx16_simd_shadow_sse2(const Fx16ShadowArgs& args);
void fx16_simd_shadow_avx2(const Fx16ShadowArgs& args);
