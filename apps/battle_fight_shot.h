// The fight's shots (--battle-fight-shot PREFIX, with --field naming the sample's first
// field): test play starts, the first field's area script is started and its battle line
// fights the slime chief; the hero attacks through the turn screen and the enemy box, and
// the screen is saved as PREFIX-damage.png a few frames after the first damage number
// shows over the chief, and as PREFIX-victory.png once the victory box stands; Enter
// confirms it, and the play and the program end (code 0 when both were saved).
#pragma once
#include <string>

namespace pf {
class SdlHost;
}

// Starts the steps on a timer of the main window; the message loop runs them.
void arm_battle_fight_shot(pf::SdlHost* sdl, const std::string& prefix);
// The pictures the steps saved (0..2).
int battle_fight_shot_saved();
