// The store's shot (--store-shot FILE, with --field naming the sample's first field): test
// play starts, the merchant's talk is armed, its pages go on by Enter, and once the buy
// screen has stood a few frames over the darkened field the screen is saved as FILE; then
// Esc leaves the store, the talk ends and so do the play and the program (code 0 when the
// shot was saved).
#pragma once
#include <string>

namespace pf {
class SdlHost;
}

// Starts the steps on a timer of the main window; the message loop runs them.
void arm_store_shot(pf::SdlHost* sdl, const std::string& path);
// The pictures the steps saved (0 or 1).
int store_shot_saved();
