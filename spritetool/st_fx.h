// The effect previews of the sprite tool's work area: each picture layer of a frame drawn
// with its effect code (0 Normal, 1 Alpha Blend, 2 Dark, 3 Bright, 4 "투명", 5 Alpha Step,
// 6 Cellopan, 7 Smoke), level, opaque flag and one-colour choice, through the media
// library's colour tables.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"
#include "spritetool/st_frame.h"

// Effect codes of a picture layer.
enum StEffect : std::uint8_t {
    ST_FX_NORMAL = 0,
    ST_FX_ALPHA = 1,       // levels 0..18 (5 % .. 95 %)
    ST_FX_DARK = 2,        // levels 0..8
    ST_FX_BRIGHT = 3,      // levels 0..8
    ST_FX_TRANSPARENT = 4,  // "투명", levels 0..8
    ST_FX_ALPHA_STEP = 5,  // levels 0..2 (LOW, MIDDLE, HIGH)
    ST_FX_CELLOPHANE = 6,  // levels 0..18
    ST_FX_SMOKE = 7,       // levels 0..2
};
// The number of levels in each effect's list (Normal has none).
int st_effect_level_count(int effect);

// Builds the channel, alpha, alpha-step, dark and bright tables; once at start-up.
void st_init_effect_tables();

// Draws one layer at its rectangle onto dest, cut to the 640 x 480 work area and to dest.
// A level beyond its effect's list is taken as the list's last level, except that Alpha
// Step and Smoke draw nothing from 3 on; an unknown effect code draws as Normal. 1 when
// something was drawn, 0 when nothing was (no picture, outside, or a lock failed).
int st_draw_layer(pf::DdSurface* dest, const StLayer& layer);
// st_draw_layer of a frame's base picture (overlay 0) or overlay (1); 0 for an invalid slot.
int st_editor_draw_layer(pf::DdSurface* dest, int slot, int overlay);
// The source (whole, or its rectangle) over dest at (x, y) at an alpha level 0..18 (the
// ghosts of the previous and next frame use level 4, not opaque). 1/0.
int st_fx_alpha(pf::DdSurface* dest, int x, int y, pf::DdSurface* source, const pf::Rect* source_rect, int opaque,
                int level);
