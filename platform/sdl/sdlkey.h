// Keys of the sdl host: SDL scan codes turned into the PC set-1 codes that the keyboard
// device buffers (extended keys as 0x80 + their code after the 0xE0 prefix) and into the
// virtual-key codes that key messages carry, by key position (US layout).
#pragma once
#include <cstdint>

namespace pf {

// The set-1 code of an SDL scan code (SDL_Scancode value), extended keys numbered
// 0x80 + code (right Ctrl 0x9D, Up 0xC8); 0 for a key the keyboard device has no code for.
std::uint8_t sdlkey_to_set1(int sdl_scancode);

// The virtual-key code of an SDL scan code for key messages (VK_LEFT 0x25, 'A' 0x41);
// 0 for a key without one.
std::uint8_t sdlkey_to_vk(int sdl_scancode);

// The control character a key also types as a character message (8 Backspace, 9 Tab,
// 13 Enter, 27 Esc), which SDL's text input never delivers; 0 for other keys.
char sdlkey_control_char(int sdl_scancode);
// Whether a key ends a Hangul composition without typing anything: Enter, Tab, Esc, the
// arrows and the keys that move or delete (a space or a '/' ends one too, but types).
bool sdlkey_ends_composition(int sdl_scancode);

}  // namespace pf
