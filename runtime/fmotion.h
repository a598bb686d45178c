// Once a frame of test play every field character moves and animates: the player by the
// action keys bound to its keywords or towards a clicked point, its following party
// members in step, the non-player characters wandering between their path points, and
// characters that a script sends along a path. The clip end rules (hold, loop, back and
// forth, linked clip) live here; one step's collisions are fmove's.
#pragma once
#include <cstdint>

#include "platform/types.h"

// Calls towards the game loop, the script interpreter and the input layer. Each default
// does what the motion does without them, as listed.
struct FmotionHooks {
    // 1 when the scan code is held. Default: kbd_is_down.
    int (*key_down)(int scan_code) = nullptr;
    // 1 while the left mouse button is held. Default: 0.
    int (*left_held)() = nullptr;
    // The animation-timing switch: 1 makes keyword-driven clips wait for their frame
    // delay. Default: 0 (one frame every game frame).
    int (*timing_on)() = nullptr;
    // 1 while the game's input is disabled (a script move runs). Default: 0.
    int (*input_disabled)() = nullptr;
    // Input back on after script moves. Default: nothing.
    void (*enable_input)() = nullptr;
    // The script stops waiting for the script moves. Default: nothing.
    void (*script_moves_done)() = nullptr;
    // A character's "SCRIP_CHAR_ANIM" clip ended. Default: nothing.
    void (*note_finished_char)(int instance) = nullptr;
    // A random number 0..RAND_MAX for NPC wandering. Default: std::rand (seeded by the
    // game loop).
    int (*random)() = nullptr;
    // The window that owns the motion's message boxes (the game window). Default: none.
    pf::Hwnd (*message_owner)() = nullptr;
};

FmotionHooks& fmotion_hooks();
void fmotion_hooks_reset();

// The player's clip state kept between frames by the game loop: 0 no action key held,
// 1 the held key's clip is the current one, 2 it was switched this frame.
enum PlayerClipState : int { kClipNoKey = 0, kClipHeld = 1, kClipSwitched = 2 };

// The player's walk towards a clicked point (field pixels).
struct WalkTarget {
    std::int32_t active = 0;
    pf::Point from;    // the player's foot point at the start and after each step
    pf::Point target;  // the clicked map point
    std::int32_t go_right = 0, go_down = 0;
    std::int32_t arrived = 0;
};
extern WalkTarget walk_target;

// Consecutive frames whose step needed a slide (drives the walk frame while pushing).
extern std::int32_t fchar_push_counter;
// 1 while script moves run (set by the command that loads move files).
extern std::int32_t fchar_script_moves_running;

// One frame of all character movement; now in ms.
void fchar_update_all(int player, int clip_state, std::int32_t now, int view_x, int view_y);
// One keyword-driven frame of the instance: frame advance, end rules, then the step.
void fchar_step_by_keyword(int instance, int clip_state, std::int32_t now, int view_x, int view_y);
// One frame along the instance's script path (no collisions).
void fchar_follow_path(int instance, std::int32_t now, int view_x, int view_y);
// One frame of an NPC wandering between its path points.
void fchar_npc_animate(int instance, std::int32_t now, int view_x, int view_y);
// The end rules: frame is the index that ran past the end, n the clip's frame count.
void fchar_clip_end_hold(int instance, int clip, int n);
void fchar_clip_end_cycle(int instance, int clip, int n);
// The clip of the action key held now (key with its control key first), -1 none; a
// held key cancels the walk target. Also counts the frames that needed a slide.
int fchar_key_clip(int player);
// Steers the instance from path point i - 1 to i; 1 when its clip changed or the path
// ended this frame.
int fchar_path_steer(int instance);
// 1 when the instance has reached the point under its path cursor in its direction.
int fchar_path_target_reached(int instance);
// Picks the next path point of a wandering NPC; 0 while the cursor point lies ahead.
int fchar_npc_choose_path_point(int instance);

// ---- walk target ---------------------------------------------------------------------
void walk_target_start(int button, pf::Point from, pf::Point target);
void walk_target_update(pf::Point point);
// Turns the player towards the target once a frame; ends the walk once there with the
// button up.
void walk_target_steer();
// At each keyword step: the foot point becomes the start; arrived when no step is wanted.
void walk_target_track();
void walk_target_clear();
void walk_target_cancel();
// 1 while active and not arrived.
int walk_target_steering();
// The wanted step towards the target: 8 pixels an axis farther than 15 pixels, else 0.
void walk_target_wanted_step(int& dx, int& dy);

// ---- player --------------------------------------------------------------------------
// The player's foot point in field pixels; 0 without a player or clip frame.
int fchar_player_foot_point(pf::Point& out);
// The player's position, placed and current; nothing without a player.
void fchar_set_player_pos(int x, int y);
// Turns the player to the walk clip of the step's direction when it has one.
void fchar_player_face_step(int dx, int dy);
// The player's last non-zero clip step.
void fchar_reset_player_anchor();
void fchar_update_player_anchor(int player);
void fchar_get_player_anchor(std::int32_t& x, std::int32_t& y);

// The player's current frame rectangle minus the view origin (left, top, right, bottom);
// 1, or 0 without a player or clip frame (out untouched).
int fchar_player_view_rect(int view_x, int view_y, pf::Rect& out);
// Where the instance is drawn: its position minus the view origin, aux always -1; 1, or 0
// for a free record or an index outside (outputs untouched).
int fchar_get_draw_pos(int instance, std::int32_t& aux, std::int32_t& x, std::int32_t& y, int view_x,
                       int view_y);

// ---- the player's touch record (stored once a frame for the object touch tests) -----------
// Stores the player's box in field pixels, its current clip and its index; a player
// without type stores an empty record (clip -1).
void fchar_store_player_touch(int player);
// The stored box (field pixels) / clip (-1 none) / player index (-1 none).
void fchar_get_player_touch_rect(pf::Rect& out);
void fchar_get_player_clip_no(std::int32_t& clip);
int fchar_get_player_touch_index();
// The keyword's clip in the stored player's type and that clip's link; both -9999999
// when the type lacks the keyword; nothing for a null keyword.
constexpr std::int32_t kNoKeywordClip = -9999999;
void fchar_find_player_clip(const char* keyword, std::int32_t& clip, std::int32_t& link);

// The player plays the action keyword on arrival: the keyword's link clip; the keyword's
// own clip (after a message) when it has no link; the start clip (after a message) when
// the player's type lacks the keyword. Set centred. Nothing for a null or empty keyword
// or without a player.
void fchar_play_keyword_test(const char* keyword);

// ---- start -----------------------------------------------------------------------------
// Every record back to its start clip and placed position, its path cursor at point 0
// (which becomes the placed position).
void fchar_reset_all_to_start();
// The same, except that party members keep where they stand.
void fchar_reset_npcs_to_start();
// Script moves: ends them when no path is left / ends them now (former party members
// rejoin).
void fchar_script_moves_check_done();
void fchar_script_moves_end();
