// The map layer of a test play: the field's 16 x 16 cells drawn under everything else,
// moving at half the view's speed on a field with map movement. The cells of the field
// are listed once per field (after every field load and at the game loop start) and, when
// a surface can be had for it, composed once into one picture of the whole field, so that
// a frame draws the layer with one blit; without that picture each visible row is drawn
// cell by cell.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"

// Lists the used cells of the field (rows 0..H-1, columns 0..W-1 of the field size), sets
// the map-movement offsets to 0 and composes the layer's picture on the field's display.
void maded_build_cell_list();
// The number of cells listed by the last build.
int maded_cell_list_count();
// 1 when the last build could compose the whole field into one picture.
int maded_map_layer_cached();
// Forgets the list and lets the picture go (test-play end).
void maded_free_cell_list();

// Draws the map layer into surface for the play's view origin; dx, dy are the frame's
// pending scroll steps (half the view's), which move the layer on a field with map
// movement. The rectangle plays no part. Tiles are drawn without colour key; what lies
// outside the field is left as it is.
void field_draw_map_layer(pf::DdSurface* surface, const pf::Rect* rect, std::int32_t dx, std::int32_t dy);
// The same drawing cell by cell, never through the composed picture (both draw the same
// pixels).
void field_draw_map_layer_cells(pf::DdSurface* surface, std::int32_t dx, std::int32_t dy);
// The layer's origin of the last drawing (field pixels at the surface's top-left).
void maded_map_layer_origin(std::int32_t& x, std::int32_t& y);
