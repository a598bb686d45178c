// The option files of test play: config.set (the eight run options the option screen
// changes, in the current folder) and game.byu (eight values kept from one test play to
// the next in the project folder, the chosen talk box among them). Both are 32 bytes of
// eight little-endian int32 without a magic; a missing file gives the defaults, a short
// one replaces only the fields it holds, a file that cannot be written is skipped.
#pragma once
#include <array>
#include <cstdint>

inline constexpr int kOptionWords = 8;
inline constexpr const char* kOptionConfigFile = "config.set";
inline constexpr const char* kOptionByuFile = "game.byu";

// config.set: talk page wait, mouse event-position flag, game speed, mouse speed, music
// on, music volume, effects on, effects volume.
using RunOptions = std::array<std::int32_t, kOptionWords>;
// game.byu: talk page wait kept for the next start, music volume, effects volume, three
// reserved flags, a reserved word, the current talk box (0..9).
using ByuOptions = std::array<std::int32_t, kOptionWords>;

// The defaults of a missing config.set: 100, 0, 100, 100, 1, 100, 1, 100.
RunOptions option_config_defaults();
// Reads config.set (or takes the defaults) and applies the eight values in their order.
void option_load_config();
// Writes the eight values in force to config.set.
void option_save_config();
// The record as last loaded or collected.
const RunOptions& option_config();
// The values in force, from their getters.
RunOptions option_config_collect();
void option_config_apply(const RunOptions& values);

// Reads the project's game.byu: offset 0 is kept and applied as the talk page wait, the
// volumes at 4 and 8 applied, the reserved words kept, the talk box at 28 made current (an
// index outside 0..9 becomes 0). Missing: talk wait 100, flags 1, talk box 0, the volumes
// and the reserved word as they are.
void option_load_byu();
// Writes game.byu: the kept offset 0, the two volumes, the kept words, the current talk box.
void option_save_byu();
// The record as last read or written.
const ByuOptions& option_byu();
// Puts both records back to zero (program start).
void option_reset();
