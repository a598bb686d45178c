// The battle's shot (--battle-shot FILE, with --field naming the sample's first field):
// test play starts, the field's random battle is run on an early frame, and once the
// hero's turn has stood a few frames with the command menu and the turn screen the screen
// is saved as FILE; then F1 ends the battle, and the play and the program end (code 0
// when the shot was saved).
#pragma once
#include <string>

namespace pf {
class SdlHost;
}

// Starts the steps on a timer of the main window; the message loop runs them.
void arm_battle_shot(pf::SdlHost* sdl, const std::string& path);
// The pictures the steps saved (0 or 1).
int battle_shot_saved();
