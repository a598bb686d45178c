// The run options a test play reads at its start and writes at its end: game.byu (eight
// int32, the talk page wait and the talk box among them) and config.set (eight int32:
// talk wait, mouse event-position option, game speed, mouse speed, music on, music
// volume, effects on, effects volume), both in the project folder. A missing or short
// file gives the defaults.
#pragma once
#include <array>
#include <cstdint>

constexpr int kOptionValues = 8;

// game.byu: [0] talk page wait (0..100), [1] [2] [3] switches kept as read, [4] talk box.
std::array<std::int32_t, kOptionValues> option_byu_defaults();
// config.set in its order; defaults 0, 0, 100, the mouse's default speed, 1, 100, 1, 100.
std::array<std::int32_t, kOptionValues> option_config_defaults();

// Reads game.byu and applies its talk page wait; the defaults when it is missing or short.
void option_load_byu();
// Writes the game.byu values back; 1, or 0 when the file could not be written.
int option_save_byu();
// Reads config.set and applies it in its order (talk wait, event-position option, speed,
// mouse speed, music, music volume, effects, effects volume).
void option_load_config();
// Collects the same values and writes config.set; 1/0 as above.
int option_save_config();
// The values in force.
const std::array<std::int32_t, kOptionValues>& option_byu();
// Clamps the value to 0..100 and sets the talk page time-out to (100 - value) x 150 ms,
// 1 ms at 100.
void talk_wait_set(std::int32_t value);
// The talk page time-out in ms (15000 until first set).
std::int32_t talk_wait_ms();
