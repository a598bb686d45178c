// The menu editors' shots (--story-menus-shot FILE): the game menu editor with its nine
// names filled (FILE-gmenu.png), then the menu editor on a selection page drawn in code
// with three boxes dragged over its items (FILE); then the program ends (code 0 when
// every step and shot worked).
#pragma once
#include <string>

namespace pf {
class SdlHost;
}

// Starts the steps on a timer of the main window; the message loop runs them.
void arm_story_menus_shot(pf::SdlHost* sdl, const std::string& path);
// The pictures the steps saved.
int story_menus_shot_saved();
