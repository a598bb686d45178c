// The map layer of a test play: the field's 16 x 16 cells drawn under everything else,
// moving at half the view's speed on a field with map movement. The cells of the field
// are listed once per field (after every field load and at the game loop start) with
// their tiles' pixels, so that a frame copies the visible cells' rows straight into the
// locked surface; rows and runs outside the view are skipped by index arithmetic.
#pragma once
#include <cstdint>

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
// The layer's origin of the last drawing (field pixels at the surface's top-left).
void maded_map_layer_origin(std::int32_t& x, std::int32_t& y);
