// The field change through a move point: the player's foot point on one of the field's
// move points finds the named arrival point of the target field, and the jump loads that
// field with the player on the arrival point, playing its action keyword.
#pragma once

// The first used move point whose rectangle, less the view offset, holds (x, y) (edges
// included): 1 when its target field holds its arrival point (remembered for the jump);
// 0 for no hit, and 0 after a beep, the game-over flag and a message when the target or
// its arrival point is missing.
int flink_check_move_points(int x, int y, int view_x, int view_y);
// The target field's arrival point of the move point found last (its remembered path and
// rectangle): 1 when found.
int flink_find_arrival(const char* target_field, const char* arrival_name);
// Loads the remembered field with the player at the arrival rectangle's bottom centre and
// plays the arrival's keyword on the player; nothing without one. Forgets it.
void flink_jump();

inline constexpr const char* kFlinkMissing = "이동필드의 이동이름이 없거나 \n이동필드화일이 없읍니다.\n수정을 요구합니다.";
