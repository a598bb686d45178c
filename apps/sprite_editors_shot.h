// The sprite editors' shots (--sprite-editors-shot FILE): the selected sprite editor with
// two pictures cut from the sample's walking figure beside its picture window (FILE), the
// sprite composer with two frames cut and saved as sample\flame.spr (FILE-composer.png),
// and the black sprite editor naming that sprite with a sound (FILE-bsp.png); then the
// program ends (code 0 when every step and shot worked).
#pragma once
#include <string>

namespace pf {
class SdlHost;
}

// Starts the steps on a timer of the main window; the message loop runs them.
void arm_sprite_editors_shot(pf::SdlHost* sdl, const std::string& path);
// The pictures the steps saved.
int sprite_editors_shot_saved();
