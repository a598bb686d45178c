// The main menu's opener of the status screen (the bottom panel's status button): the
// screen runs over a darkened copy of the frame being built.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"

// Runs the status screen over a darkened 640 x 480 copy of source with dd; -1 (the play
// goes on), also when the copy cannot be made or the screen's sprite is missing.
std::int32_t gmenu_open_status(pf::DdDisplay* dd, pf::DdSurface* source);
