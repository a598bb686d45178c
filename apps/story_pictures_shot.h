// The talk box and talk picture editors' shots (--story-pictures-shot FILE): the talk box
// window on the sample sheet beside dialog 186 with the sample's box and its six marks
// (FILE-tbox.png), then the talk picture window opened from the character editor beside
// dialog 199 with a cut of the sheet standing on the cross (FILE-tim.png); then the
// program ends (code 0 when every step and shot worked).
#pragma once
#include <string>

namespace pf {
class SdlHost;
}

// Starts the steps on a timer of the main window; the message loop runs them.
void arm_story_pictures_shot(pf::SdlHost* sdl, const std::string& path);
// The pictures the steps saved.
int story_pictures_shot_saved();
