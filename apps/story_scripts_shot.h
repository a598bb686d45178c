// The script and battle background shots (--story-scripts-shot FILE): the script editor
// with a few lines and its keyword list (FILE-script.png), then the battle background
// composer on the sample's meadow with its sixteen place boxes and place sprites (FILE); then the program
// ends (code 0 when every step and shot worked).
#pragma once
#include <string>

namespace pf {
class SdlHost;
}

// Starts the steps on a timer of the main window; the message loop runs them.
void arm_story_scripts_shot(pf::SdlHost* sdl, const std::string& path);
// The pictures the steps saved.
int story_scripts_shot_saved();
