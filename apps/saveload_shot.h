// The save/load screen's shot (--saveload-shot FILE, with --field naming the sample's first
// field): test play starts, the game is saved twice (the hero a few steps apart), the
// bottom panel's load button is clicked, the pointer rests on the second save, the screen
// is saved as FILE, and Esc closes the screen and the play; the program ends (code 0 when
// the shot was saved).
#pragma once
#include <string>

namespace pf {
class SdlHost;
}

// Starts the steps on a timer of the main window; the message loop runs them.
void arm_saveload_shot(pf::SdlHost* sdl, const std::string& path);
// 1 when the shot was saved.
int saveload_shot_saved();
