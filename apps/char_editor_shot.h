// The character editor's shots (--char-shot FILE): dialog 168 with the sample's hero
// chosen and its stat page (FILE-stats.png), then its keyword page (FILE); then the
// program ends (code 0 when every step and shot worked).
#pragma once
#include <string>

namespace pf {
class SdlHost;
}

// Starts the steps on a timer of the main window; the message loop runs them.
void arm_char_editor_shot(pf::SdlHost* sdl, const std::string& path);
// The pictures the steps saved.
int char_editor_shot_saved();
