// The store's shot (--store-shot FILE, with --field naming the sample's first field): test
// play starts, the merchant's talk is armed, its pages go on by Enter, the store's
// buy/sell question is saved as FILE-question.png and answered "산다", and once the buy
// screen has stood a few frames over the darkened field the screen is saved as FILE; then
// Esc leaves the store, the talk ends and so do the play and the program (code 0 when both
// shots were saved).
#pragma once
#include <string>

namespace pf {
class SdlHost;
}

// Starts the steps on a timer of the main window; the message loop runs them.
void arm_store_shot(pf::SdlHost* sdl, const std::string& path);
// The text entry's shot (--textin-shot FILE, with --field): in test play a name is typed
// into the entry with a Hangul syllable being composed, the screen is saved as FILE, and
// Enter ends the entry, the play and the program.
void arm_textin_shot(pf::SdlHost* sdl, const std::string& path);
// The pictures the steps saved (0 to 2).
int store_shot_saved();
