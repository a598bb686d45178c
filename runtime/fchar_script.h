// What scripts do with field characters, by instance name (the lower-cased package name
// that an instance's type is registered under): place, turn, show, hide, play an action,
// walk along move files, hand the player's control to another party member, remove,
// leave the party, set levels, and glide the view to a character and back. Also the
// script move file (.SMO) with the field editor's preview of it, the player character a
// field's environment names, and the level-up by experience of battle rewards.
//
// .SMO, little-endian, no magic: int32 n (the start point included), then n x {int32 x,
// int32 y} in field pixels, in walking order. A file of n points is 4 + 8n bytes.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/ddraw.h"
#include "runtime/fchar.h"

// The places of the move-file preview: as many as a character's path holds, so that
// every path the field editor records can be saved and walked again.
constexpr int kSmoPreviewPoints = kFcharPathPoints;

// The move-file preview: the last .SMO read or written.
struct SmoPreview {
    std::int32_t count = 0;
    std::array<FcharPoint, kSmoPreviewPoints> points{};
};
extern SmoPreview smo_preview;

// Calls towards the game loop's menu, which is built above this module. The default
// does what the play does without it, as listed.
struct FcharScriptHooks {
    // Asks the game loop to reload its map menu at the next frame. Default: nothing.
    void (*game_reload_map_menu)() = nullptr;
};
FcharScriptHooks& fchar_script_hooks();
void fchar_script_hooks_reset();

// ---- lookup and accessors ----------------------------------------------------------------
// The job name of the instance's type; null for a free record or an index outside.
const char* fchar_get_job_name(int instance);
// The instance's name without testing it is used; null for an index outside 0..99.
const char* fchar_get_name_nocheck(int instance);
// The talk file of the instance's NPC event; null without one.
const char* fchar_get_npc_talk_file(int instance);
// The address of the NPC's talk state; null without an NPC event or outside.
std::int32_t* fchar_get_npc_talk_data(int instance);
// 1 when used and a party member, else 0.
int fchar_is_party_member(int instance);
// The number of used party members.
int fchar_count_party();
// The current position and the player's last step (the anchor); 1, or 0 for a free
// record or an index outside (outputs untouched).
int fchar_get_pos_and_anchor(int instance, std::int32_t& x, std::int32_t& y, std::int32_t& anchor_x,
                             std::int32_t& anchor_y);
// Current position = (x, y), then the walk clip of the direction of (dx, dy); that clip,
// or -1 with the clip unchanged for (0, 0), no such clip or an unused instance.
int fchar_set_pos_facing_step(int instance, std::int32_t x, std::int32_t y, int dx, int dy);
// 1 when the first used instance whose type's personal name equals the name exactly
// became the player; 0 for a null or empty name or no match.
int fchar_set_player_by_person_name(const char* person_name);

// ---- script operations --------------------------------------------------------------------
// The registered type of that name, else the package is registered under its own name;
// the type index, or -1 when it could not be registered.
int chartype_get_or_register(const char* package);
// A character of a registered package at (x, y) field pixels facing "up", "down", "left"
// or "right" (another word keeps its start clip). An existing instance of that name is
// returned unmoved. The instance; -1 for an unregistered package or a refused placement.
int fchar_script_place(const char* package, std::int32_t x, std::int32_t y, const char* direction);
// Turns the character to the walk clip's linked clip of the direction word, which becomes
// its start clip; 0, or -1 when the name or that clip is missing (no linked clip: the clip
// stays). Another word does nothing (0).
int fchar_script_turn(const char* name, const char* direction);
// Shows the character (a party member follows again) and moves it: a non-empty x / y
// text (read as a decimal integer) sets that coordinate, placed and current; an empty one
// keeps it. The instance, -1 when no instance has the name.
int fchar_script_set_pos(const char* name, const char* x_text, const char* y_text);
// Hides the character (not shown, not following); the instance, or -1.
int fchar_script_halt(const char* name);
// Plays the type's clip of that keyword once; the instance, -1 when the name or the clip
// is missing.
int fchar_script_set_clip_keyword(const char* name, const char* keyword);
// Hands the player's control to a used party member of that name; the instance, -1 when
// there is none.
int fchar_script_take_control(const char* name);
// Removes every instance of the package's type and frees the type once no instance uses
// it: the only party member, when it is the player, stays on the field (and keeps its
// type); a player among more party members hands control on and lets its equipment go.
// 0, or -1 when the package is not registered.
int fchar_script_kill(const char* package);
// The type leaves the party: its run-time kind 1 becomes 0 and each used instance a
// former party member. 0, or -1 when not registered.
int fchar_script_leave_party(const char* package);
// The type's run-time kind becomes 1 (the party) / 1 becomes 0. Nothing outside 0..99.
void chartype_set_party_kind(int type);
void chartype_clear_party_kind(int type);
// Reads up to 5 "name file" pairs (blank-separated words of up to 199 bytes) and sends
// each named character along its move file; the game's input is switched off and the
// script walk starts (fchar_script_moves_running). A name without an instance is skipped
// (a line naming no one on the field ends its walk at once); a file that cannot be read
// gives an empty path.
void fchar_script_move_files(const char* text);
// Raises the character to level number level (>= 1); nothing for an unknown name.
void fchar_script_set_level(const char* name, int level);
// Raises the character n levels, one at a time; nothing for an unknown name.
void fchar_script_add_level(const char* name, int n);
// Gives a used party member (or former one) its type's start-level values, its gold to
// the party and its type's equipment to the inventory, worn where it names a worn slot.
// Nothing for another instance.
void fchar_init_joined_stats(int instance);

// ---- levels ------------------------------------------------------------------------------
// One level up.
void fchar_level_up(int instance);
// The experience value of that level index's row of the type's table; -1 for a free
// record, an index outside or a level index outside 0..98.
std::int32_t fchar_exp_needed(int instance, int level_index);
// Levels up while the next level is below the maximum level, needs more experience than
// the current one and the instance's experience reaches it.
void fchar_level_up_by_exp(int instance);

// ---- the field's player character and control --------------------------------------------
// When the current field's environment names a player package, fchar_set_player_character.
void field_apply_player_character();
// Control passes to the used instance of that package; without one the package is
// registered, its character placed at (0, 0) and given control. Nothing when it cannot
// be registered.
void fchar_set_player_character(const char* package);
// 1 when a used instance of exactly that name exists and control passed to it, else 0.
int fchar_control_by_name(const char* name);
// The first used party member other than the excluded instance gets control.
void fchar_pass_control(int excluded);

// ---- the scripted view glide -----------------------------------------------------------
enum GlideState : int { kGlideIdle = 0, kGlideGoing = 1, kGlideReturnAsked = 2, kGlideReturning = 3 };
struct FcharGlide {
    std::int32_t active = 0;
    std::int32_t state = kGlideIdle;
    std::int32_t origin = 0;  // instance
    std::string origin_name;  // up to 299 bytes
    std::int32_t speed = 1;   // pixels of the next step, growing by 1 each step
    std::int32_t x = 0, y = 0;                // the moving point, field pixels
    std::int32_t target_x = 0, target_y = 0;  // field pixels
    std::int32_t sx = 0, sy = 0;              // -1, 0 (arrived on that axis), 1
};
// The glide as it stands.
const FcharGlide& fchar_glide();
// Starts a glide from the origin (the player when idle) to the named character; an
// unknown name switches the glide off.
void fchar_view_scroll_to(const char* name);
// Starts a glide from the view's centre to the named character; the state stays.
void fchar_view_scroll_from_centre(const char* name);
// While going to a character: the glide back to the origin starts.
void fchar_glide_return();
// The glide off and idle (also the game loop start: fchar_glide_reset).
void fchar_glide_end();
void fchar_glide_reset();
// The per-frame steps of the waiting modes; each moves the view one step. To a character
// and back: 0 once back. To a character and wait there: 0 once there (also when it
// arrives during a return). The return: 0 once back. From the centre: 1 once there.
int fchar_glide_step_and_return();
int fchar_glide_step_start();
int fchar_glide_step_return();
int fchar_glide_step_centre();

// ---- test-play bookkeeping -------------------------------------------------------------
// Every used type's start level from its copy (test-play end).
void chartype_restore_start_levels();
// The script walk flag (fchar_script_moves_running) cleared (game loop start).
void fchar_script_walk_reset();

// ---- move files ----------------------------------------------------------------------------
// Writes the instance's path (count and points) to path through a temporary file and
// copies it to the preview. 1; 0 (nothing written, the preview as it was) for a free
// record, an index outside, a count outside 1..50 or a file that cannot be made.
int smo_write(int instance, const char* path);
// Reads the file into the preview. 1; 0 with the preview count 0 when the file cannot be
// opened, is shorter than its count says, or holds a count outside 0..50.
int smo_read(const char* path);
// Preview count 0 (new field, clear).
void smo_preview_clear();
// Draws the preview for 2 or more points, moved by the view origin: " 자동이동점" in
// white at the first point and the outline of the rectangle each pair of consecutive
// points spans in black.
void smo_preview_draw(pf::DdSurface* surface, std::int32_t view_x, std::int32_t view_y);
