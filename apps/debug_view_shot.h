// The debug view's shots (--debug-view-shot FILE, with --field naming a field): the field
// editor shows its move and arrival points and its characters' boxes, test play starts
// with the debug view on and the screen is saved as FILE; the V key's release turns the
// view off and the screen is saved as FILE-off.png; V turns it on again and the play and
// the program end (code 0 when both shots were saved).
#pragma once
#include <string>

namespace pf {
class SdlHost;
}

// Starts the steps on a timer of the main window; the message loop runs them.
void arm_debug_view_shot(pf::SdlHost* sdl, const std::string& path);
// The pictures the steps saved (0 to 2).
int debug_view_shot_saved();
