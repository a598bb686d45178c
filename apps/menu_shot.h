// The main menu's shots (--menu-shot FILE, with --field naming the sample's first field):
// test play starts, the bottom panel is hidden (F4) and the menu key opens the cross menu
// around the hero; the right arrow selects "옵션" and the screen is saved as FILE; Enter
// opens the option screen, saved as FILE-option.png; Esc, then down and Enter open the exit
// menu, saved as FILE-exit.png; "계속" goes back, Esc leaves the cross, and the play and
// the program end (code 0 when all three shots were saved).
#pragma once
#include <string>

namespace pf {
class SdlHost;
}

// Starts the steps on a timer of the main window; the message loop runs them.
void arm_menu_shot(pf::SdlHost* sdl, const std::string& path);
// The pictures the steps saved (0 to 3).
int menu_shot_saved();
