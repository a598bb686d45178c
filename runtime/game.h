// Test play: the field editor's window turns into the full-screen 640 x 480 game, every
// run-time part starts in a fixed order, the game loop runs frame by frame until the play
// ends, and everything is torn down and the window given back. Also the record of the
// running play, its run options, the camera, the frame pacing, the object change queue
// and the field change through a field's edge.
#pragma once
#include <array>
#include <cstdint>

#include "media/surf.h"
#include "platform/ddraw.h"
#include "platform/msg.h"

class ProgressRecord;

// The result in-game screens and the battle give to end the whole play.
constexpr std::int32_t kGameEndPlay = -1111;
constexpr int kObjectQueueSize = 50;
// Edges of the field, as field_load_at_edge takes them.
enum GameEdge : int { kEdgeUp = 0, kEdgeDown = 1, kEdgeLeft = 2, kEdgeRight = 3 };

// The frame's mouse record: x, y, event (1 left pressed .. 6 right double click, 0 none),
// left held, right held.
using GameMouseRecord = std::array<std::int32_t, 5>;

// Calls of the field editor, the in-game interface, the battle and the character motion
// and drawing, which sit above or beside this module. Each default does what the play
// does without that part: no bottom panel, no in-game menu, no help screen, Esc ends the
// play, no random battle, the characters stand where they are and the player walks with
// the arrow keys, the field's cells and characters are drawn plainly.
struct GameHooks {
    // ---- field editor ----
    void (*editor_hide_tools)() = nullptr;     // tool box and field toolbar hidden
    void (*editor_restore_tools)() = nullptr;  // shown again as they were
    void (*editor_set_open)(int open) = nullptr;  // its open flag (repaints do nothing while 0)
    void (*editor_after_play)() = nullptr;     // scroll ranges, surfaces, clipper, refresh, repaint
    void (*editor_forget_path)() = nullptr;    // the field it holds has no file of its own
    // The debug view's share of the field editor: the move and arrival points and the
    // characters' boxes, each only where the editor shows them (default: nothing drawn).
    void (*editor_debug_points)(pf::DdSurface* back, std::int32_t view_x, std::int32_t view_y) = nullptr;
    void (*editor_debug_char_boxes)(pf::DdSurface* back, std::int32_t view_x, std::int32_t view_y) = nullptr;
    // ---- in-game interface ----
    pf::WndProc game_wndproc = nullptr;        // the game window's procedure (default: def_window_proc)
    int (*debug_view_on)() = nullptr;          // 1 while the V key's debug view is on (default: off)
    int (*panel_load)(pf::DdDisplay* dd, const char* sprite, CreateSurfaceFn create) = nullptr;  // 1/0
    void (*panel_unload)() = nullptr;
    std::int32_t (*panel_frame)(pf::DdSurface* back, const GameMouseRecord& mouse, int key) = nullptr;
    std::int32_t (*panel_open_menu)(pf::DdSurface* shown) = nullptr;  // default: kGameEndPlay
    void (*panel_rebuild_party)() = nullptr;  // after game_switch_player (default: no list to rebuild)
    void (*panel_reset_pause_total)() = nullptr;  // at the start of every frame (default: no total)
    // The in-game main menu over the width x height back surface around the player's draw
    // position (cx, cy); kGameEndPlay ends the play.
    std::int32_t (*gmenu_run)(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* back, std::int32_t width,
                              std::int32_t height, std::int32_t cx, std::int32_t cy) = nullptr;
    void (*textin_show_help)(pf::DdDisplay* dd, pf::DdSurface* primary) = nullptr;
    void (*msglog_draw)(pf::DdSurface* back) = nullptr;
    void (*msglog_free)() = nullptr;
    // The option files: game.byu read first at the play's start and written at its end,
    // config.set read by the loop's set-up and written by its teardown (default: none is
    // read or written; the talk page wait stays as it is).
    void (*option_load_byu)() = nullptr;
    void (*option_save_byu)() = nullptr;
    void (*option_load_config)() = nullptr;
    void (*option_save_config)() = nullptr;
    void (*save_apply_pending_load)() = nullptr;
    // ---- battle ----
    int (*battle_encounter_due)(std::uint32_t tick) = nullptr;  // 1 when a random battle is due
    std::int32_t (*battle_run)(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* back) = nullptr;
    void (*skill_load)() = nullptr;          // the skill catalogue, at the play's start
    void (*wskill_init_groups)() = nullptr;  // the weapon skills' groups, once the loop starts
    void (*skill_free)() = nullptr;          // at the play's end
    // ---- characters ----
    // Moves the player and the other characters (edges and move points change fields);
    // game_motion_install fills it with the character motion and its collisions.
    void (*fchar_update_all)(int player, std::uint32_t tick, std::int32_t view_x, std::int32_t view_y) = nullptr;
    // Draws the map layer (dx, dy: the frame's pending scroll steps) / the objects and
    // characters of the frame.
    void (*field_draw_map_layer)(pf::DdSurface* back, std::int32_t view_x, std::int32_t view_y, std::int32_t dx,
                                 std::int32_t dy) = nullptr;
    void (*field_draw_frame)(pf::DdSurface* back, std::int32_t view_x, std::int32_t view_y, std::uint32_t tick) = nullptr;
    // ---- tests ----
    // Called at the end of every frame with its number (from 0); default nothing.
    void (*after_frame)(int frame) = nullptr;
};
GameHooks& game_hooks();
void game_hooks_reset();

// The run options (input, panel, map layer, music, effects, speed 0..100 with the frame
// interval 1000 / speed ms, 1000 at 0).
struct GameOptions {
    std::int32_t input_enabled = 1;
    std::int32_t panel_shown = 1;
    std::int32_t map_layer = 1;
    std::int32_t music_on = 1;
    std::int32_t effects_on = 1;
    std::int32_t speed = 100;
    std::int32_t frame_interval_ms = 10;
};
GameOptions& game_options();

// The camera: the field's pixel width less 16 and its height, the field rectangle in view
// coordinates and the view origin; its height in view is the viewport's.
struct GameCamera {
    std::int32_t width = 0, height = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t view_x = 0, view_y = 0;
};
GameCamera& game_camera();

// The part of the 640 x 480 game screen the field is drawn in (pixels): the whole screen,
// or the screen above the bottom panel while that is shown.
struct GameViewport {
    std::int32_t x = 0, y = 0, width = 640, height = 480;
};
const GameViewport& game_viewport();
// Sets the viewport. The bottom panel (panel_set_viewport) is its one caller, so the
// field drawing, the camera and the characters' view all follow the panel.
void game_set_viewport(const GameViewport& viewport);

// The whole test play from the field window: refused with a beep for an empty field and
// with "진행 캐릭터를 선택하세요" without a player (0); else 1 once the play has ended and
// the window is the editor's again.
int game_run_test_play(pf::Hwnd window);
// Set-up, frames and teardown of the loop in the game window; 1, or 0 when the display
// or the presenter could not be set up (the play ends with its message).
int game_main_loop(pf::Hwnd window);
// One frame of the loop; 0 when the loop is to be left.
int game_run_frame();
// Waits, sleeping and pumping messages, until the frame interval has passed since the
// last frame's end; the end time becomes now.
void game_wait_frame();

int game_is_running();
// 1 from the end of the game loop's set-up to its end.
int game_loop_is_active();
// The player's clip state of the last frame (0 no action key held, 1 the held key's clip
// unchanged, 2 switched), 0 at the loop's start.
int game_get_player_clip_state();
// Switches the player to the clip its held action keys select: 1 when it is the current
// clip already, 2 when switched, 0 when no key selects one (the push counter is reset).
int game_update_player_clip(int player);
pf::Hwnd game_get_window();
pf::DdDisplay* game_get_ddraw();
// The full-screen primary surface and the back surface the next frame is drawn into;
// null outside the loop.
pf::DdSurface* game_get_primary();
pf::DdSurface* game_get_back();
// The running play's progress record; null outside a play.
ProgressRecord* game_progress();
// A fresh progress record made the current one (the play's start) / released.
ProgressRecord& game_create_progress();
void game_free_progress();
// Arms a talk that the next frame runs between drawing and presenting: the talk table
// file, the talk data handed on to it, the NPC speaking (-1 for a script's talk).
void game_arm_talk(const char* talk_file, const char* data, int speaker);
// The player touched the NPC: arms the NPC's talk table when the NPC is shown and names
// one. A table that does not exist shows its name with "화일이 존재하지않읍니다." and is
// forgotten for this NPC.
void game_arm_npc_talk(int npc, int player);
// 1 while a talk is armed and not yet run.
int game_talk_armed();
int game_get_last_key();
const GameMouseRecord& game_get_mouse_state();
void game_get_view_origin(std::int32_t* x, std::int32_t* y);
// Takes and clears the pending scroll steps.
void game_get_scroll(std::int32_t* dx, std::int32_t* dy);
// Ends the play at the next check.
void game_set_over();
int game_is_over();
// Ends the play, as the quit screen does (the end flag).
void game_request_quit();
// The script's GAME_END: the end flag, only while a script runs.
void game_request_end();
void game_set_loading();
void game_clear_loading();
// 1 when the play changed fields.
int game_is_loading();

int game_music_enabled();
int game_effects_enabled();
void game_set_music_enabled(int on);
void game_set_effects_enabled(int on);
void game_toggle_music();
void game_toggle_effects();
std::int32_t game_get_speed();
// Clamps to 0..100 and sets the frame interval.
void game_set_speed(std::int32_t speed);

// Camera.
void game_init_camera(std::int32_t pixel_width, std::int32_t pixel_height, std::int32_t x, std::int32_t y);
// After the viewport grew to the whole screen: a view whose 480 rows run past the field's
// bottom moves up until they end at it (never above the field's top).
void game_fit_camera_bottom();
// After the viewport shrank to viewport_h rows: a player whose frame's lower edge lies
// below them moves the view down until that edge is the viewport's bottom. Nothing
// without a player.
void game_fit_camera_player(std::int32_t viewport_h);
void game_scroll_left(std::int32_t dx);
void game_scroll_up(std::int32_t dy);

// Play clock.
void game_set_play_start(std::uint32_t tick);
std::uint32_t game_play_time_ms();
// "%2d:%2d:%2d" of hours, minutes and seconds into a buffer of at least 16 bytes.
void game_play_time_text(char* out);

// The object change queue (a ring of 50): entries are stored only while a game window
// exists; 1 when stored, 0 when refused (no window, or 50 waiting).
int game_queue_object_change(std::int32_t kind, std::int32_t placement, std::int32_t a, std::int32_t b,
                             std::int32_t c);
void game_reset_object_queue();
// Applies the waiting entries: kind 0 marks its placement hidden in the progress record.
void game_apply_object_queue();

// The field through an edge: loads the linked field and places the player on the other
// side (hw, hh = half its box). 1, or 0 (the play goes on in the old field) when the
// field cannot be loaded.
int field_load_at_edge(const char* link, int edge, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
// The field at a point: loads it and places the player at (x, y). 1/0 as above.
int field_load_at(const char* path, std::int32_t x, std::int32_t y);

// The field a running script's loadmap changes to: loads it (the old field's own characters
// go, the party stays), places the player at (x, y) when both are non-zero, centres the
// view on the player and plays the field music. 1/0 as field_load_at.
int field_change_in_game(const char* path, std::int32_t x, std::int32_t y);
// The field a script's loadmap loads before the play starts: every character and type
// goes, the per-map state is cleared and the file is read into the editor's tables
// (ScriptHooks::field_loaded_pre_run then tells the editor). 1, or 0 with the field as
// it was when the file is missing or not a whole field file.
int field_load_pre_run(const char* path);
// Starts the test play from the field window with the script already running; the play's
// result (game_run_test_play).
int field_start_script_run(pf::Hwnd window);

// When the field has no player and its environment names a character package: registers
// the package and places its character at the bottom middle of the first arrival point
// (the field's middle without one). 1 when the field has a player afterwards, else 0.
int game_place_env_player();

// Makes the instance the player in the current player's place: it takes the player's
// position and the walk clip of the player's last step. Nothing for a free record or an
// instance that cannot be the player (field_set_player refuses it). Either way the bottom
// panel's party list is rebuilt (panel_rebuild_party) so that it shows the player.
void game_switch_player(int instance);
// While the game loop runs: the bottom panel is unloaded and loaded again, so that its
// list of members follows the party. Nothing outside the loop.
void game_reload_map_menu();
// Asks for that reload at the start of the next frame (a character joined or left the
// party, or was changed); nothing outside the loop.
void game_request_map_menu_reload();

// The defaults of the drawing and moving hooks (benchmarks and the field editor use them).
void game_draw_cells(pf::DdSurface* back, std::int32_t view_x, std::int32_t view_y);
void game_draw_chars(pf::DdSurface* back, std::int32_t view_x, std::int32_t view_y, std::uint32_t tick);
void game_move_player_by_keys(int player, std::uint32_t tick, std::int32_t view_x, std::int32_t view_y);
