// The map layer of a test play: the field's 16 x 16 cells drawn under everything else,
// moving at half the view's speed on a field with map movement. The cells of the field
// are listed once per field (after every field load and at the game loop start) with
// their tiles' pixels, so that a frame copies the visible cells' rows straight into the
// locked surface; rows and runs outside the view are skipped by index arithmetic.
#pragma once
#include <cstdint>

#include "media/pixels16.h"
#include "platform/ddraw.h"
#include "platform/types.h"

// Lists the used cells of the field (rows 0..H-1, columns 0..W-1 of the field size) with
// their tiles' pixels, sets the map-movement offsets to 0 and makes the player's inner
// margin box the active one on a field with map movement, else the outer one.
void maded_build_cell_list();
// The number of cells listed by the last build.
int maded_cell_list_count();
// 1 when the last build had every listed tile's pixels (else frames blit cell by cell).
int maded_map_layer_direct();
// Forgets the list (test-play end).
void maded_free_cell_list();

// Draws the map layer into surface for the play's view origin; dx, dy are the frame's
// pending scroll steps (half the view's), which move the layer on a field with map
// movement. The rectangle plays no part. Tiles are drawn without colour key; what lies
// outside the field is left as it is.
void field_draw_map_layer(pf::DdSurface* surface, const pf::Rect* rect, std::int32_t dx, std::int32_t dy);
// The same drawing by one blit a cell, never straight into the surface's pixels (both draw
// the same pixels).
void field_draw_map_layer_cells(pf::DdSurface* surface, std::int32_t dx, std::int32_t dy);
// What the last drawing of the layer left in the target's viewport part: when `kept`, exactly
// the kept layer of cell list build `build` at origin (x, y), width x height pixels; a
// drawing by blits, one that did not cover the viewport part, or a list built or freed
// since leaves `kept` false. Another drawing kept over the layer is valid again only on
// the same mark.
struct MapLayerMark {
    bool kept = false;
    std::uint32_t build = 0;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const MapLayerMark&) const = default;
};
MapLayerMark field_map_layer_mark();
// field_draw_map_layer, except that when the kept layer fits the target's viewport part
// it is not drawn: true then, and the caller puts it there (field_map_layer_put) or covers
// it whole; the mark is the kept layer's either way.
bool field_map_layer_draw_or_put_off(pf::DdSurface* surface, std::int32_t dx, std::int32_t dy);
// Puts the kept layer into the target's viewport part, as the last drawing left it; false
// (nothing written) when that drawing did not leave the kept layer or it does not fit.
bool field_map_layer_put(const Pixels16& target);
// The kept layer's pixels as the last drawing left them in the viewport part (rows
// packed); an empty view when that drawing did not leave the kept layer.
Pixels16 field_map_layer_kept_view();

// The layer's origin of the last drawing (field pixels at the surface's top-left).
void maded_map_layer_origin(std::int32_t& x, std::int32_t& y);
