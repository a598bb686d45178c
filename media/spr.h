// Sprite objects and their playing instances: up to 1000 loaded sprites known by path and
// shared by reference count, each with up to 200 instances that the frame loop draws and
// advances. Object row i always uses sprite file row i (sprite.h).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "media/sprite.h"

constexpr int SPRITE_OBJECT_ROWS = 1000;
constexpr int SPRITE_INSTANCES = 200;
constexpr std::int32_t SPRITE_KEY_DEFAULT = 999999;  // instances spr_animate draws
constexpr std::int32_t SPRITE_FLAG_TRAIL = 0x10000;   // start flag: draw the next four frames too

// Playing modes (the low 16 bits of a start argument).
constexpr std::int32_t SPRITE_MODE_STORED = 1;  // at the frames' stored canvas places
constexpr std::int32_t SPRITE_MODE_ONCE = 2;    // at the anchor, then stops
constexpr std::int32_t SPRITE_MODE_LOOP = 4;    // at the anchor, again from frame 0
constexpr std::int32_t SPRITE_MODE_HOLD = 8;    // at the anchor, the last frame stays

struct SpriteInstance {
    std::int32_t active = 0;
    std::int32_t frame = 0;
    std::int32_t shown_frame = 0;  // frame drawn last; -100 after a start
    std::int32_t mode = 1;
    std::int32_t x = 0, y = 0;     // anchor on the target surface, pixels
    std::int32_t hold = 0;         // steps left on the current frame
    std::int32_t flags = 0;        // the start argument's high 16 bits, in place
    std::uint32_t last_tick = 0;   // milliseconds of the last step
    std::int32_t direction = 1;    // ping-pong: 1 forward, 0 backward
    std::int32_t key = 0;
};

struct SpriteObject {
    std::int32_t used = 0;
    std::int32_t file_row = -1;
    std::int32_t frame_count = 0;
    std::int32_t anim_type = 0;  // 0 normal, 1 ping-pong
    std::string name;            // the path it was loaded from (CP949), empty when free
    std::int32_t ref_count = 0;
    std::int32_t ms_per_frame = 0;  // 1000 / speed, 0 for speed 0
    std::int32_t event_frame = -1;
    std::int32_t active_count = 0;  // instances active now, so idle rows are passed at once
    std::array<SpriteInstance, SPRITE_INSTANCES> instances;
};

// Registry.

// Forgets every object and clears the file table (start-up, or after spr_free_all); the
// clip area becomes 640 x 480.
void spr_init();
// Frees every object (names, files, their sounds) and then the whole file table.
void spr_free_all();
// The object row of the sprite file at path: an object already loaded from exactly this
// path gains a reference; otherwise the file is loaded into the first free row. -1 when the
// table is full or the file cannot be loaded (with the file loader's message).
std::int32_t spr_load(pf::DdDisplay* display, const char* path, CreateSurfaceFn create);
// Drops one reference; the last one empties the row. Nothing for a row not in use.
void spr_release(std::int32_t row);
// Empties the row whatever its references; nothing for a row outside 0..999.
void spr_unload(std::int32_t row);
// The first object row not in use, or -1.
std::int32_t spr_find_free_obj();
// The first used row loaded from exactly path (case counts), or -1.
std::int32_t spr_find_by_name(const char* path);
// 1 when row is 0..999 and in use, else 0.
int spr_obj_used(std::int32_t row);
// Mirrors the row's pictures left-right (every holder and instance sees it); nothing when unused.
void spr_mirror(pf::DdDisplay* display, std::int32_t row, CreateSurfaceFn create);
// The row's file row, -1 when not used.
std::int32_t spr_obj_file_row(std::int32_t row);
// The row's frame count, -1 when not used.
std::int32_t spr_obj_frame_count(std::int32_t row);
// The row's event frame, -1 when not used or none.
std::int32_t spr_obj_event_frame(std::int32_t row);
// A frame's base picture size in pixels: 1, or 0 when not used or the frame is outside.
int spr_obj_frame_size(std::int32_t row, std::int32_t frame, std::int32_t* width, std::int32_t* height);
// The same by file row.
int spr_frame_size(std::int32_t file_row, std::int32_t frame, std::int32_t* width, std::int32_t* height);
// The object itself for reading, null when the row is not in use.
const SpriteObject* spr_object(std::int32_t row);

// Instances.

// Starts the first inactive instance of the row at anchor (x, y), time now_ms, with
// mode_flags = mode | flags (flags in the high 16 bits) and key SPRITE_KEY_DEFAULT: the
// instance 0..199, or -1 when the row is not in use or all 200 instances are playing.
std::int32_t spr_start(std::int32_t row, std::int32_t x, std::int32_t y, std::uint32_t now_ms,
                       std::int32_t mode_flags);
// As spr_start with the given key (drawn only by spr_animate_key with that key).
std::int32_t spr_start_keyed(std::int32_t row, std::int32_t x, std::int32_t y, std::uint32_t now_ms,
                             std::int32_t mode_flags, std::int32_t key);
// The first inactive instance of the row, or -1 (also for a row not in use).
std::int32_t spr_find_free_inst(std::int32_t row);
// Stops one instance; nothing unless the row is used and 0 <= inst < 200.
void spr_stop(std::int32_t row, std::int32_t inst);
// Stops every instance of a used row.
void spr_stop_all_of(std::int32_t row);
// Stops every instance of every used row.
void spr_stop_everything();
// Moves an instance's anchor; nothing unless the row is used and 0 <= inst < 200.
void spr_move(std::int32_t row, std::int32_t inst, std::int32_t x, std::int32_t y);
// The same (kept for the callers that hold their instance in range themselves).
void spr_move_unchecked(std::int32_t row, std::int32_t inst, std::int32_t x, std::int32_t y);
// An instance's anchor, when the row is used and inst in range (else untouched).
void spr_get_pos(std::int32_t row, std::int32_t inst, std::int32_t* x, std::int32_t* y);
// Every instance of a used row, playing or not: x -= dx, y -= dy (the view scrolled).
void spr_shift_all(std::int32_t row, std::int32_t dx, std::int32_t dy);
// An instance's active word, 0 when the row is not used or inst out of range.
std::int32_t spr_inst_active(std::int32_t row, std::int32_t inst);
// An instance's current frame, -1 when it is not active.
std::int32_t spr_inst_frame(std::int32_t row, std::int32_t inst);
// 1 when the row is 0..999 and any of its instances is active.
int spr_obj_any_active(std::int32_t row);
// The rectangle of an active instance's current frame at its anchor (spr_frame_rect): 1, or 0.
int spr_inst_rect(std::int32_t row, std::int32_t inst, pf::Rect* out);

// Animation: every active instance visited (rows 0..999, instances 0..199, so lower ones
// lie further back) is drawn and then advanced by at most one step. Drawing: mode 1 at the
// frames' stored places with unplaced sounds, modes 2, 4, 8 at the anchor with sounds placed
// there; a frame's sound plays on its first drawing after it was entered; with the trail
// flag (exactly SPRITE_FLAG_TRAIL) modes 2, 4, 8 also draw the next four frames. A step
// happens when now_ms - last tick (unsigned) exceeds ms_per_frame: hold drops by one, and
// at 0 the frame moves on and hold becomes its repeat. Past the last frame mode 1 stops
// (ping-pong type: turns back, never stops), mode 2 stops, mode 4 starts again at frame 0,
// mode 8 stays on the last frame. Other modes are neither drawn nor advanced.

// For the instances with key SPRITE_KEY_DEFAULT.
void spr_animate(pf::DdSurface* target, std::uint32_t now_ms);
// For the instances with the given key.
void spr_animate_key(pf::DdSurface* target, std::uint32_t now_ms, std::int32_t key);
// 1 when an instance started with the key plays (spr_animate_key would draw it).
int spr_any_playing_with_key(std::int32_t key);
// For one instance (the pointer): 0 when the row is not used or the instance not active;
// otherwise its current frame's rectangle goes to *out, that part of target is copied to
// save at (0, 0), and modes 1, 2 and 4 are drawn and advanced (mode 8 neither); 1.
int spr_animate_one(pf::DdSurface* target, std::uint32_t now_ms, std::int32_t row, std::int32_t inst,
                    pf::DdSurface* save, pf::Rect* out);
