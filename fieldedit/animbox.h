// The box-zoom presentation of a black sprite: a frame picture grows from the screen's
// centre to a box, the sprite plays inside the box, and the frame shrinks back.
#pragma once
#include "platform/ddraw.h"

// The sprite calls it makes; defaults (null) fail at once, so nothing is shown.
struct AnimBoxHooks {
    // Loads the black sprite file; 1, or 0 when it cannot.
    int (*bsp_load)(const char* path) = nullptr;
    // 1 when the loaded sprite plays over the whole screen.
    int (*bsp_is_fullscreen)() = nullptr;
    // Plays the loaded sprite onto target inside rect (the whole screen when null).
    void (*bsp_play)(pf::DdDisplay* dd, pf::DdSurface* target, const pf::Rect* rect) = nullptr;
    // The first frame of a sprite file as a surface with its colour key; null when missing.
    pf::SurfaceRef (*load_preview)(pf::DdDisplay* dd, const char* path) = nullptr;
};
AnimBoxHooks& animbox_hooks();

// Presents the black sprite at path over background (640 x 480) on target; 1 when it
// played, 0 when the sprite or the box pictures could not be loaded.
int animbox_play(pf::DdDisplay* dd, pf::DdSurface* target, pf::DdSurface* background, const char* path);
