// The game environment a play runs with: the keys of the menu, the event (talking to an
// NPC, opening an object), the cancel, the music and effect switches, quit, special
// effect, map and help, the attribute bonus and the flee level difference, read from
// edit.set of the project folder (eleven int32 in that order).
#pragma once
#include <cstdint>

// Key codes are scan codes; 0 is no key and matches nothing.
struct GameEnv {
    std::int32_t menu_key = 0;
    std::int32_t event_key = 0;
    std::int32_t cancel_key = 0;
    std::int32_t music_key = 0;
    std::int32_t effects_key = 0;
    std::int32_t quit_key = 1;
    std::int32_t effect_key = 2;
    std::int32_t map_key = 3;
    std::int32_t help_key = 59;
    std::int32_t attribute_bonus = 50;  // percent
    std::int32_t flee_levels = 10;      // level difference
};

// The environment in force (the defaults until read).
GameEnv& gameenv();
// Reads edit.set; the defaults above when it is missing or shorter than eleven values.
void gameenv_load_runtime();
// Writes the environment to edit.set through a temporary file; 1, or 0.
int gameenv_save(const GameEnv& env);
