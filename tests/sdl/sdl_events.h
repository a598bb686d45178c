// SDL's own mouse events as a person's mouse gives them to the sdl host, for the tests
// that operate the program through it.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/types.h"

namespace sdltest {

// A motion to p, or a left button press or release at p, in the host's window.
inline SDL_Event mouse_event(std::uint32_t window_id, Uint32 type, pf::Point p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = window_id;
        e.motion.x = p.x;
        e.motion.y = p.y;
    } else {
        e.button.windowID = window_id;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = p.x;
        e.button.y = p.y;
    }
    return e;
}

// A key press (SDL_KEYDOWN) or release (SDL_KEYUP).
inline SDL_Event key_event(Uint32 type, SDL_Scancode code, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    return e;
}

}  // namespace sdltest
