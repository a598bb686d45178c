// The units on the battle screen: each member shows one playing pose sprite, started with
// its slot's effect key and drawn by the battle loop. Choosing and starting the poses,
// their places on the standing points, the pose upkeep when nothing animates, the status
// marks beside the heads, the gauge bars with the miss and guard notes and the damage
// numbers, the debug shadows and the allies' lines after a victory.
#pragma once
#include <cstdint>

#include "battle/battle_sides.h"
#include "platform/ddraw.h"
#include "platform/types.h"

// Sides of the pose calls: 2 enemies, any other value allies.
constexpr int kSideAllies = 1;
constexpr int kSideEnemies = 2;
constexpr std::int32_t kBattleNoteMs = 4000;  // how long a note or a damage number shows

// Play modes of the sprite library.
constexpr std::int32_t kPlayOnce = 2;
constexpr std::int32_t kPlayLoop = 4;
constexpr std::int32_t kPlayHold = 8;

BattleSide& battle_side(int side);

// Where a pose picture of width w and height h stands: allies with their left edge on the
// point, enemies with their right edge; both on the point's y. The centre places the
// picture against x = 320.
pf::Point battle_standing_point(int side, int slot, std::int32_t w, std::int32_t h);
pf::Point battle_centre_point(int side, int slot, std::int32_t w, std::int32_t h);
// The standing / centre place of the pose whose sprite equals sprite (p unchanged when the
// sprite is none of the nine).
void battle_pose_pos(pf::Point* p, int slot, int side, const std::array<BattlePoseSprite, kBattlePoses>& poses,
                     std::int32_t sprite);
void battle_pose_pos_centre(pf::Point* p, int slot, int side,
                            const std::array<BattlePoseSprite, kBattlePoses>& poses, std::int32_t sprite);
// The centre place by the sprite's own frame 0.
void battle_sprite_pos_centre(pf::Point* p, int slot, int side, std::int32_t sprite);

// Pose players: nothing for a slot without an instance; the started sprite and instance
// become the slot's current pose.
void battle_pose_standard(int side, int slot);
void battle_pose_tired(int side, int slot);
void battle_pose_dying(int side, int slot);
void battle_pose_item(int side, int slot);
// Stops the current pose, plays the item pose and sets the acting flag.
void battle_start_item_pose(int side, int slot);
void battle_play_pose_once(int side, int slot, std::int32_t sprite);
void battle_play_pose_loop(int side, int slot, std::int32_t sprite);
void battle_play_pose_centre(int side, int slot, std::int32_t sprite);
// A skill or magic sprite once at the centre, by its own frame 0.
void battle_play_action_sprite(int side, int slot, std::int32_t sprite);
// Stops the slot's current pose (nothing without one).
void battle_stop_pose(int side, int slot);
// Every bound member in its standard pose (enemies and allies alternately, slot by slot).
void battle_start_poses();
// Kind 1 guard, 2 taking damage, 5 basic attack, 8 asleep (side 1 allies, other enemies).
void battle_request_pose(int side, int slot, int kind);
// The skill's / magic's own sprite at the centre, paying its Ki / MP (never below 0); 0.
int battle_start_skill_pose(int side, int slot, const char* skill);
int battle_start_magic_pose(int side, int slot, const char* magic);
// The pose index the slot shows now (-1 none).
int battle_current_pose(int side, int slot);

// Pose upkeep, in this order, while nothing animates.
void battle_update_sleep_poses();
void battle_update_dying_poses();
void battle_update_tired_poses();
void battle_update_revived_poses();

// Status marks.
void battle_update_status_marks();
void battle_move_status_marks(int side, int slot);
void battle_stop_status_marks(int side, int slot);
void battle_stop_all_status_marks();

// Drawing over the units.
void battle_draw_unit_bars(pf::DdSurface* surface, std::uint32_t now);
void battle_draw_shadows(pf::DdSurface* surface);
// The victory lines ("아군 캐릭터현상태" and one line an ally) and the victory box.
void battle_show_victory_status(pf::DdSurface* surface);
