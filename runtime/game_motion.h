// Test play's characters move with the character motion and its collisions: the game
// loop's character update, the movement's camera, view scroll, field change at an edge and
// frame key, the motion's input switches, message owner and end of a script's walk wait,
// and the job table's test of a running play are filled from the game loop and the script.
#pragma once
#include <cstdint>

// Fills those hooks (game_hooks, move_hooks, fmotion_hooks, jobreg_hooks); the object and
// drawing hooks are left as they are.
void game_motion_install();

// The game loop's character update: every character's motion of one frame with the
// player's clip state of the last frame (the hook game_motion_install puts in place).
void game_motion_update(int player, std::uint32_t tick, std::int32_t view_x, std::int32_t view_y);
