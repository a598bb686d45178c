// What the story editors with a picture in their dialog share when they paint.
#pragma once
#include "platform/ddraw.h"
#include "platform/types.h"

// Copies the work picture (w x h) to the screen at (dx, dy) from the dialog window's
// top-left corner, fixed for a 555 display; a lost primary is restored and the copy made
// once more.
void story_blit_to_dialog(pf::Hwnd dialog, pf::DdSurface* primary, pf::DdSurface* work, int dx, int dy, int w, int h);
