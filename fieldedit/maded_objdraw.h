// The field editor's drawing of placements and characters in its view: the normal view
// (each placement's first frame cell by cell, then the characters band by band), the game
// view (the run time's depth-sorted drawing of both) and the whole-field view (every
// placement whole at its place), and the bounding box of the placements drawn last.
#pragma once
#include "platform/ddraw.h"
#include "platform/types.h"

// Draws onto the view from the scroll position (field pixels) by the editor's view mode;
// nothing without a field window. Every used placement, hidden or not, widens the box.
void fobj_draw_editor_view(pf::DdSurface* view, int scroll_x, int scroll_y);
// The box of the last drawing (field pixels); 1, or 0 when no placement was drawn.
int fobj_get_bounds(pf::Rect* box);
// Every used character's first frame of its clip, band by band, keyed, cut to the view.
void maded_draw_characters(pf::DdSurface* view, int scroll_x, int scroll_y);
// Fills the editor's placement drawing hooks.
void maded_objdraw_install();
