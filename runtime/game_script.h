// The game loop's side of the running script: each frame's step of the script's wait
// mode (flash, quake, fades, talk, sprites, view glides) and the end test of the glides,
// the script sprite and the sprite group they wait for, and the movies a script plays.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/ddraw.h"

inline constexpr int kSpriteGroupSize = 50;
inline constexpr int kCharGroupSize = 50;

// Forgets the one-time start of a wait mode and the fade timer (the loop's set-up).
void game_wait_reset();
// The wait-mode step of one frame (only while a script runs and waits): advances the
// mode's counters, draws its effect into back and clears the waiting flag when the mode
// has ended. tick: the frame's tick in ms.
void game_wait_step(pf::DdSurface* back, std::uint32_t tick);
// The end test of the view glides (modes 4, 5, 6, 12) once their start has run.
void game_wait_end_test();

// Flash: counts the phase 1, 2, 1, 2 ...; on phase 1 brightens back by 15 and counts one
// flash off. 1 when the count is 0 or less (the flash is over).
int game_flash_step(pf::DdSurface* back);
// Quake: the view moves to the base origin plus a random offset of -9..9 a direction, never
// below 0, and counts one off. 1 when the count is 0 or less; the view is then back at
// the base.
int game_quake_step();
// Fade out: darkens back by the level; more than 20 ms after the last step the level grows
// by 2. 1 once the level is above 63 (the pointer draws again).
int game_fade_out_step(pf::DdSurface* back, std::uint32_t tick);
// Fade in: scales back by the level (at most 63) in every channel, then as the fade out.
int game_fade_in_step(pf::DdSurface* back, std::uint32_t tick);

// The script sprite: loads the sprite file (nothing for an empty name) and plays it once
// at the map point (x, y).
void game_play_sprite_at(const char* file, std::int32_t x, std::int32_t y);
// 1 while the script sprite plays.
int game_script_sprite_playing();
// Releases the script sprite.
void game_free_script_sprite();

// The sprite group of 50: marks every entry free.
void game_clear_sprite_group();
// The first free entry, -1 when all are used.
int game_find_free_sprite_slot();
// Loads the sprite into the first free entry and plays it once at the map point (x, y);
// nothing for an empty name or a full group.
void game_queue_group_sprite(const char* file, std::int32_t x, std::int32_t y);
// 1 when no used entry still plays.
int game_sprite_group_done();
// Moves every playing group sprite to its map point less the view origin.
void game_move_group_sprites(std::int32_t view_x, std::int32_t view_y);
// Releases the sprite of every used entry.
void game_free_sprite_group();

// The character animation group: clips that field characters play together, each
// starting at once or when another actor's clip has reached a frame.
struct CharGroupEntry {
    std::string actor;        // the actor's name, as the trigger of other entries names it
    std::string package;      // the instance that plays (its lower-cased package name)
    std::string clip_file;    // the .CHR added to its type
    std::string trigger;      // empty: starts at once
    std::int32_t trigger_frame = -1;
    std::int32_t used = 0, started = 0, done = 0;
    std::int32_t clip = -1;      // in the actor's type
    std::int32_t instance = -1;  // the actor's field character
};
const std::array<CharGroupEntry, kCharGroupSize>& game_char_group();
void game_clear_char_group();
// Adds an entry in the first free place (actor, package and clip file must not be empty);
// 1, or 0 when refused or the group is full.
int game_add_char_ready(const char* actor, const char* package, const char* clip_file, const char* trigger,
                        std::int32_t trigger_frame);
// At the line char_play_group_start: the group is cleared and the following char_ready
// lines are read up to the line char_play_group_end (or the script's end); the script's
// current line is left so that its next step runs the end line.
void game_read_char_group();
// At char_play_group_end: each entry's clip is added to its actor; an entry whose clip
// loaded is used, not started, not done.
void game_start_char_group();
// 1 when every used entry is done.
int game_char_group_done();
// 1 when the first used, started entry of the actor has reached the frame; else 0.
int game_char_reached_frame(const char* actor, std::int32_t frame);
// Starts every waiting entry whose trigger has come (one frame of wait mode 10).
void game_step_char_group();
// The finished list: a group actor's clip ended (called by the character motion).
void game_clear_finished_chars();
void game_note_finished_char(int instance);
// Marks the first started entry of each finished actor done and empties the list.
void game_flush_finished_chars();
// The end of a frame: in wait mode 10, the finished actors' entries are marked done.
void game_wait_frame_end();

// The movies of a play. Outside a play: the file name followed by "동영상은 게임 실행시에만
// 작동합니다." and 0. A missing file: 1 at once. Else the movie plays (full screen, or at
// (x, y) of the window framed by two rectangles), the music pausing, and 1.
int game_play_movie_full(const char* file);
int game_play_movie_at(const char* file, std::int32_t x, std::int32_t y);
