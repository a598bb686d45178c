// The in-game main menu's shared darkening: the backdrop behind the menu and its screens,
// the choice boxes, the list selection and the stores is the last frame with every colour
// channel halved.
#pragma once
#include "platform/ddraw.h"

inline constexpr int kGmenuScreenW = 640;
inline constexpr int kGmenuScreenH = 480;

// Halves the three colour channels of every pixel of the first 640 x 480 pixels of the
// surface in place (fewer when the surface is smaller); nothing when it cannot be locked.
void gmenu_dim_screen(pf::DdSurface* surface);
