// The game environment: the keys of the menu, the event (talking to an NPC, opening an
// object), the cancel, the music and effect switches, quit, special effect, map and help,
// the attribute bonus and the flee level difference. edit.set of the project folder holds
// them as eleven int32 in that order; this module is that file's one reader and writer,
// used by the game environment dialog and by test play.
#pragma once
#include <cstdint>

#include "runtime/regfile.h"

inline constexpr const char* kGameEnvFileName = "edit.set";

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

// The program-wide environment that the dialog and the runtime share (the defaults until
// a file was read).
GameEnv& gameenv();
// Reads edit.set into *env: ok with the nine keys and, where the file holds them, the
// bonus and the flee difference (50 and 10 when it ends after the keys); missing, or
// refused for a file that ends inside the keys, both with *env untouched.
RegRead gameenv_read_file(GameEnv* env);
// Reads edit.set into gameenv() when it reads; a missing or refused file keeps the values
// in memory.
void gameenv_load_runtime();
// Writes the eleven values to edit.set through a temporary file; 1, or 0 (the file as it was).
int gameenv_save(const GameEnv& env);
// The attribute bonus in percent (value 9), read by battle magic.
std::int32_t gameenv_get_attr_bonus();
// The enemy flee level difference (value 10), read by the battle.
std::int32_t gameenv_get_flee_gap();
