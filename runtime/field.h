// The field model: the values kept with the field tables that the field editor and the
// runtime share: environment, size, arrival and move points, shadow, background colour,
// links, map movement, script areas, the current path and name, the player character,
// the editor's display object and the hooks towards the field editor. The cell grid and
// tile pool are maded_grid's, the placements fobj's, the object panel objpanel's, the
// field file mad's. Texts are CP949; paths are stored relative to the project folder.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/ddraw.h"

// Field size limits in 16-pixel cells.
constexpr std::int32_t kFieldMinWidth = 40;
constexpr std::int32_t kFieldMinHeight = 30;
constexpr std::int32_t kFieldMaxWidth = 120;
constexpr std::int32_t kFieldMaxHeight = 120;

// Calls towards the field editor, which sits above this room. Each default does what
// the runtime needs when no field editor is open: nothing.
struct FieldHooks {
    void (*minimap_refresh)() = nullptr;      // a painted cell changed the minimap
    void (*minimap_redraw)() = nullptr;       // the whole minimap is stale (size fitted, field loaded)
    void (*drop_objects_outside)() = nullptr; // placements beyond a smaller field go
    void (*repaint)() = nullptr;              // the field editor redraws its view
    void (*undo_reset)() = nullptr;           // the undo ring restarts (a field loaded, tiles discarded)
    void (*battle_list_load)(const char* path) = nullptr;  // the field's random battles
    pf::DdSurface* (*minimap_surface)() = nullptr;  // the tool box's 120 x 120 minimap; null none
    void (*minimap_objects)() = nullptr;            // the placements drawn onto the minimap
    void (*objpanel_cleared)() = nullptr;  // the panel was emptied: no current entry is left
};
// The hooks in force (all defaults until the field editor installs its own).
FieldHooks& field_hooks();
// Puts every hook back to its default.
void field_hooks_reset();

// The field size in cells (40 x 30 until a field sets it).
void fsize_get(std::int32_t& width, std::int32_t& height);
// Sets the size; 1, or 0 (nothing changed) outside 40..120 x 30..120.
int fsize_set(std::int32_t width, std::int32_t height);

// The display object whose system-memory surfaces hold the tiles (the field editor's);
// null until set, and then no tile surface can be made.
pf::DdDisplay* field_get_ddraw();
// Sets it; the model holds it until it is set again (null lets it go).
void field_set_ddraw(pf::DisplayRef display);

// Buffer sizes of the field's texts, terminator included (bytes): a stored text is at
// most one less.
constexpr int kFieldPathSize = 300;
constexpr int kFieldMusicSize = 260;
constexpr int kFieldNameSize = 200;
constexpr int kFieldPoints = 50;     // arrival points, and move points
constexpr int kFieldAreas = 5;       // script areas

// The field's environment.
struct FieldEnv {
    std::string music;               // background music file
    std::string battle_background;   // .16i picture
    std::int32_t battle_interval_s = 30;
    std::int32_t battle_interval_ms = 30000;
    std::string player_package;      // .CHP of the player character
};

// A rectangle in field pixels.
struct FieldRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct ArrivalPoint {
    std::int32_t used = 0;
    FieldRect rect;
    std::string name;
    std::string keyword;  // the action the player takes on arrival
};

struct MovePoint {
    std::int32_t used = 0;
    std::int32_t inner = 0;  // the "내부" flag (0/1)
    FieldRect rect;
    std::string target_field;    // .MAD
    std::string target_arrival;  // an arrival point's name there
};

// The characters' shadow: direction 0..3 or -1 for none, size 0..31.
struct ShadowSetting {
    std::int32_t direction = 2;
    std::int32_t size = 8;
};

// The neighbouring fields entered by walking off an edge; empty for none.
struct FieldLinks {
    std::string up, down, left, right;
};

// The rectangle within which the map layer moves, when enabled ("맵이동가능").
struct MapMovement {
    std::int32_t enabled = 0;
    FieldRect rect;
};

struct ScriptArea {
    std::int32_t used = 0;
    FieldRect rect;
    std::uint8_t sequence = 0;   // the order of mode 0
    std::string script;          // run when the area triggers
    std::int32_t mode = 0;       // 0 by sequence, 1 not run yet, 2 once per entry
    std::string keyword_condition;
    std::string script_condition;
};

// The field's values besides its grid, placements, panel, stairs and characters.
struct FieldModel {
    std::string path;  // the current .MAD (at most 299 bytes)
    std::string name;  // project folder + "\" + file (at most 199 bytes)
    FieldEnv env;
    std::array<ArrivalPoint, kFieldPoints> arrivals{};
    std::array<MovePoint, kFieldPoints> moves{};
    std::int32_t pixel_width = kFieldMinWidth * 16;
    std::int32_t pixel_height = kFieldMinHeight * 16;
    ShadowSetting shadow;
    std::uint16_t background = 0;  // 16-bit colour
    FieldLinks links;
    MapMovement map_movement;
    std::array<ScriptArea, kFieldAreas> areas{};
    std::int32_t player = 9999999;  // instance index; 9999999 none
    std::int32_t player_x = 0, player_y = 0;  // the player's placed position when chosen
    std::int32_t game_running = 0;  // 1 while a test play runs (set by the test play)
    std::int32_t scroll_x = 0, scroll_y = 0;  // the view origin, field pixels
};
extern FieldModel field_model;

// Every value back to a new field's (the size too); the path, the name, the player and
// the running flag stay.
void field_model_clear();
// Makes path (null: none) the current .MAD path, cut to 299 bytes, and the name the
// project folder + "\" + path, cut to 199 bytes.
void field_set_path(const char* path);
// The current .MAD path; empty when none.
const char* mad_get_path();
// The current field's name, from which per-field file names are built.
const char* field_get_name();
// The linked field of each edge (project-relative); empty for none.
const char* fieldlinks_get_up();
const char* fieldlinks_get_down();
const char* fieldlinks_get_left();
const char* fieldlinks_get_right();
// The field's background music file; empty for none.
const char* maded_get_env_music();
// The player character's instance; 9999999 when none.
int field_get_player();
// 1 when the field has a player character.
int field_has_player();
// Makes a used instance of the party kind the player and remembers its placed position;
// 1, or 0 (nothing changed) for any other instance.
int field_set_player(int instance);
// The view origin in field pixels.
void field_get_scroll(std::int32_t& x, std::int32_t& y);
// Draws the field onto the tool box's 120 x 120 minimap (nothing without one): grey
// (150, 150, 150), one pixel per used cell of the field in its tile's minimap colour,
// the field centred; then the placements.
void field_draw_minimap();
