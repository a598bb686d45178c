// The sdl host as the tests start it: on SDL's offscreen video driver with the software
// renderer and the dummy audio driver, so it runs without a display or a sound card.
#pragma once
#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_host.h"

namespace sdltest {

// Installs the sdl host on a screen of width x height pixels, with sound only when audio is
// set; null, with SDL's reason in *error, when the host cannot start.
inline pf::SdlHost* offscreen_host(int width, int height, std::string* error, bool audio = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pf::SdlHostOptions o;
    o.width = width;
    o.height = height;
    o.software = true;
    o.audio = audio;
    return pf::sdl_host_install(o, error);
}

}  // namespace sdltest
