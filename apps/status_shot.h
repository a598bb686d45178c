// The status screen's shot (--status-shot FILE, with --field naming the sample's first
// field): test play starts, the bottom panel's status button is clicked, the head cell is
// right-clicked so the window shows the head items, the helmet is picked up and held over
// the head cell, the screen is saved as FILE, and the helmet is dropped there; Esc closes
// the screen and the play and the program end (code 0 when the shot was saved).
#pragma once
#include <string>

namespace pf {
class SdlHost;
}

// Starts the steps on a timer of the main window; the message loop runs them.
void arm_status_shot(pf::SdlHost* sdl, const std::string& path);
// 1 when the shot was saved.
int status_shot_saved();
