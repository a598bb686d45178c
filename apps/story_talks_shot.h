// The talk editors' shots (--story-talks-shot FILE): the dialogue content editor with a
// conversation in its rows (FILE-vtk.png) and its keyword picker (FILE-keywords.png), then the talk table editor filled with the
// sample's talks (FILE); then the program ends (code 0 when every step and shot worked).
#pragma once
#include <string>

namespace pf {
class SdlHost;
}

// Starts the steps on a timer of the main window; the message loop runs them.
void arm_story_talks_shot(pf::SdlHost* sdl, const std::string& path);
// The pictures the steps saved.
int story_talks_shot_saved();
