// Effect blits: a source picture laid over a destination pixel by pixel through the
// colour tables (darken, brighten, alpha, cellophane, smoke, shimmer), outlines and
// slanted shadows. Pixels are 565; the tables must have been built by fx16_init.
#pragma once
#include <cstdint>

#include "media/pixels16.h"
#include "platform/ddraw.h"
#include "platform/types.h"

// Which rule an effect blit applies to a destination pixel d under a source pixel s.
enum class Fx16Kind {
    dark,                 // d darkened at level 0..8
    bright,               // d brightened at level 0..8
    dark_onecolor,        // s == key: d darkened; else d = s
    bright_onecolor,      // s == key: d brightened; else d = s
    alpha,                // s over d at level 0..18 (5 % .. 95 % of s)
    alpha_onecolor,       // s == key: as alpha; else d = s
    cellophane,           // colour over d at level 0..18
    cellophane_onecolor,  // s == key: as cellophane; else d = s
    alpha_step,           // s over d at the level its brightness gives (step 0..2)
    smoke,                // (r, g, b) over d as dense as s is bright (step 0..2); shape only
    transparent,          // shimmer: d copied two rows up where s darkened at level is non-0
    red_channel,          // d = s's red alone; shape only
};

// The arguments of one effect blit; members a kind does not use are ignored.
struct Fx16Effect {
    Fx16Kind kind = Fx16Kind::alpha;
    int opaque = 0;              // 0 shape mode (source pixels of 0 skipped), non-0 rectangle mode
    int level = 0;               // dark/bright/shimmer 0..8, alpha/cellophane 0..18; clamped
    std::uint16_t key = 0;       // the one colour of the _onecolor kinds
    std::uint16_t colour = 0;    // the cellophane colour
    int step = 0;                // alpha_step and smoke: 0..2; 3 or more draws nothing
    int r = 0, g = 0, b = 0;     // the smoke colour, 0..255 per channel
};

// Lays the source rectangle (the whole source when null) with its top-left at (x, y) of
// dst. Returns 0 when the placement lies wholly outside dst or a smoke/alpha_step step is
// 3 or more, else 1. Nothing outside either buffer is read or written: a source rectangle
// reaching past its buffer is cut to the part inside it.
int fx16_buf_effect(Pixels16 dst, int x, int y, Pixels16 src, const pf::Rect* src_rect, const Fx16Effect& fx);

// Writes colour into dst at the ends of every horizontal run of src's non-zero shape (the
// whole first and last rows), at the same coordinates, cut to dst. Returns 1.
int fx16_buf_outline(Pixels16 src, Pixels16 dst, std::uint16_t colour);

// Which way a slanted shadow leans and how far its top row is displaced.
enum class Fx16Lean {
    field,  // upper right, top row displaced by rows - 2
    right,  // upper right, by rows - 1
    left,   // upper left, by -(rows - 1)
};

// Darkens dst through fx16_shadow_tab under a sheared, half-height copy of src's shape
// (destination row k reads source row 2k from the source rectangle's top-left, or (0, 0)).
// Returns 0 when the shadow's top is at or below dst's height or its bottom above row 0,
// else 1. Rows and columns past src are cut, never read.
int fx16_buf_shadow(Pixels16 dst, const pf::Rect& shadow, Pixels16 src, const pf::Rect* src_rect, Fx16Lean lean);

// The shadow rectangle of a figure's picture rectangle standing on ground_y (pixels).
pf::Rect fx16_shadow_cast_rect(const pf::Rect& picture, int ground_y);

// The battle's centre line (x in pixels): shadows of figures left of it lean left.
extern std::int32_t fx16_shadow_centre;
// Sets the centre line to screen_width >> 1; returns the new centre.
std::int32_t fx16_set_shadow_centre(std::int32_t screen_width);

// The effect blits on surfaces: (destination, x, y, source, source rectangle or null,
// effect arguments) -> 1/0. Each surface is locked once per call (retrying a lost one);
// 0 when a lock fails (nothing left locked) or as fx16_buf_effect says.
int fx16_effect_blit(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect,
                     const Fx16Effect& fx);
// Darkens dst under the placed source at level 0..8 (opaque: the whole rectangle).
int fx16_dark(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int opaque, int level);
// Brightens dst under the placed source at level 0..8.
int fx16_bright(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int opaque, int level);
// Where the source is key: dst darkened at level; elsewhere the source copied.
int fx16_dark_onecolor(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int opaque,
                       int level, std::uint16_t key);
// Where the source is key: dst brightened at level; elsewhere the source copied.
int fx16_bright_onecolor(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int opaque,
                         int level, std::uint16_t key);
// The source over dst at level 0..18 (5 % .. 95 % of the source).
int fx16_alpha(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int opaque, int level);
// Where the source is key: blended as fx16_alpha; elsewhere the source copied.
int fx16_alpha_onecolor(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int opaque,
                        int level, std::uint16_t key);
// The colour laid over dst at level 0..18 under the placed source.
int fx16_cellophane(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int opaque,
                    int level, std::uint16_t colour);
// Where the source is key: as fx16_cellophane; elsewhere the source copied.
int fx16_cellophane_onecolor(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect,
                             int opaque, int level, std::uint16_t key, std::uint16_t colour);
// The source over dst as dense as it is bright (step 0..2; 3 or more: nothing, 0).
int fx16_alpha_step(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int step,
                    int opaque);
// The colour (r, g, b 0..255) over dst as dense as the source is bright (step 0..2).
int fx16_smoke(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int step, int r, int g,
               int b);
// Shimmer: dst copied two rows up where the source darkened at level is not 0.
int fx16_transparent(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect, int level);
// dst becomes the source's red alone where the source is not 0.
int fx16_red_channel(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, const pf::Rect* src_rect);

// See fx16_buf_outline; 0 when a lock fails.
int fx16_outline_shape(pf::DdSurface* src, pf::DdSurface* dst, std::uint16_t colour);

// Slanted shadows (see fx16_buf_shadow); 1/0.
// The field shadow, leaning to the upper right, top row displaced by rows - 2.
int fx16_shadow_slant(pf::DdSurface* dst, const pf::Rect& shadow, pf::DdSurface* src, const pf::Rect* src_rect);
// The battle shadow right of the centre line, top row displaced by rows - 1.
int fx16_shadow_slant_right(pf::DdSurface* dst, const pf::Rect& shadow, pf::DdSurface* src, const pf::Rect* src_rect);
// The battle shadow left of the centre line, top row displaced by -(rows - 1).
int fx16_shadow_slant_left(pf::DdSurface* dst, const pf::Rect& shadow, pf::DdSurface* src, const pf::Rect* src_rect);
// A figure's battle shadow: the rectangle of fx16_shadow_cast_rect, leaning left when the
// picture's middle is left of fx16_shadow_centre, else right, with the whole source.
void fx16_shadow_baseline(pf::DdSurface* dst, pf::DdSurface* src, const pf::Rect& picture, int ground_y);
