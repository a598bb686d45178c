// Sprite files: the table of 1000 loaded "SPR1.00" files with their frames as 16-bit
// surfaces, drawing one frame (base layer and overlay) at an anchor or at its stored
// canvas place through the effect blits, mirroring, and the first-frame readers.
// Sprite object row i (spr.h) always uses file row i.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "media/sprite_image.h"
#include "media/surf.h"
#include "platform/ddraw.h"
#include "platform/types.h"

constexpr int SPRITE_FILE_ROWS = 1000;

// A surface the sprite library owns (null: none).
using SprSurface = pf::SurfaceRef;
constexpr int SPRITE_DEFAULT_SPEED = 18;  // speed of a cleared row

// One picture layer: its fields and its surface (null: the layer is absent).
struct SpriteLayer {
    SpriteLayerInfo info;
    SprSurface surface;
};

struct SpriteFrame {
    SpriteLayer base;
    std::int32_t repeat = 0;       // animation steps the frame stays on screen
    std::int32_t sound_slot = -1;  // the frame's sound, -1 none
    SpriteLayer overlay;           // surface null: no overlay
    std::array<std::optional<SpriteBox>, 3> collision;
    std::array<std::optional<SpriteBox>, 3> hit;
};

struct SpriteFile {
    std::int32_t used = 0;
    std::int32_t speed = SPRITE_DEFAULT_SPEED;  // frames per second as stored
    std::int32_t frame_count = 0;
    std::int32_t abs_x = 0, abs_y = 0, abs_flag = 0;  // kept as read, not interpreted
    std::int32_t anim_type = 0;                       // 0 normal, 1 ping-pong
    std::vector<SpriteFrame> frames;
    std::int32_t mirrored = 0;  // toggled by every mirror
};

// The sound effects a sprite's frames use: by default the library's sound effects (snd.h),
// which answer -1 and play nothing while there is no sound device. Tests put their own here.
struct SpriteSoundHooks {
    // The slot of a registered WAV path (CP949), or -1 when none could be had.
    int (*register_sound)(const char* path);
    // Frees a slot (>= 0).
    void (*free_sound)(int slot);
    // Plays a slot (>= 0) placed at (x, y) on the screen, not looping.
    void (*play_at)(int slot, int x, int y);
    // Plays a slot (>= 0) unplaced; loop non-zero repeats it.
    void (*play)(int slot, int loop);
};
extern SpriteSoundHooks sprite_sound_hooks;
// The hooks' defaults: snd_register, snd_free, snd_play_at and snd_play.
SpriteSoundHooks sprite_sound_hooks_default();

// Loading and rows.

// Loads the file at path into the first free file row: the row (0..999), or -1 when the
// table is full, the file cannot be opened, its magic is wrong or it is damaged (with the
// loader's message), or a picture's surface could not be made (then nothing stays made).
// On success fills *frame_count, *speed (frames per second) and *event_frame (-1 none).
std::int32_t sprite_fileload(pf::DdDisplay* display, const char* path, std::int32_t* frame_count,
                             std::int32_t* speed, std::int32_t* event_frame, CreateSurfaceFn create);
// Clears all rows without releasing anything (start-up): used 0, speed 18, no frames.
void spr_files_init();
// Frees every used row (their sound slots are forgotten, not freed).
void spr_files_free_all();
// Frees one used row: its sounds, surfaces and frames; nothing for a row not in use.
void spr_file_free(std::int32_t row);
// 1 when row is 0..999 and in use, else 0.
int spr_file_valid(std::int32_t row);
// The first row not in use, or -1 when all are.
std::int32_t spr_file_find_free();
// Forgets every frame's sound slot and surfaces and clears mirrored; nothing for an invalid row.
void spr_file_reset_frames(std::int32_t row);
// The row's anim_type (0 normal, 1 ping-pong), -1 for an invalid row.
std::int32_t spr_file_anim_type(std::int32_t row);
// The row's frame count, -1 for an invalid row.
std::int32_t spr_file_frame_count(std::int32_t row);
// The row's mirrored flag, 0 for an invalid row.
std::int32_t spr_file_mirrored(std::int32_t row);
// A frame's repeat, -1 for an invalid row or a frame outside 0..frame_count-1.
std::int32_t spr_frame_repeat(std::int32_t row, std::int32_t frame);
// A frame's base picture size in pixels: 1, or 0 for an invalid row or frame.
int spr_file_frame_size(std::int32_t row, std::int32_t frame, std::int32_t* width, std::int32_t* height);
// A frame's base surface (still the row's; do not release), null for an invalid row or frame.
pf::DdSurface* spr_frame_surface(std::int32_t row, std::int32_t frame);
// The base picture's rectangle at anchor (x, y), not clipped: 1, or 0 for an invalid row or frame.
int spr_frame_box(std::int32_t x, std::int32_t y, std::int32_t row, std::int32_t frame, pf::Rect* out);
// Reads width x height little-endian 565 pixels (rows from the top, packed) into the
// surface from its top-left, through the 565-to-555 table when surf_format is 555; nothing
// when the surface is null, cannot be locked or is smaller. 1 when read, else 0.
int spr_read_pixels(pf::DdSurface* surface, const std::uint8_t* pixels, std::int32_t width, std::int32_t height);
// Mirrors every frame of the row left-right (offsets and pictures); nothing for an invalid row.
void spr_file_mirror(pf::DdDisplay* display, std::int32_t row, CreateSurfaceFn create);
// The row itself for reading, null for an invalid row.
const SpriteFile* spr_file_row(std::int32_t row);

// Drawing onto a 16-bit target surface, clipped to the sprite clip area. Every call does
// nothing for an invalid row or a frame outside the row's frames.

// Draws the frame's base layer and then its overlay with their top-left corners at
// (x - offset_x, y - offset_y).
void spr_draw_frame(pf::DdSurface* target, std::int32_t row, std::int32_t frame, std::int32_t x,
                    std::int32_t y);
// As spr_draw_frame, first playing the frame's sound at (x, y) when hold equals its repeat.
void spr_draw_frame_snd(pf::DdSurface* target, std::int32_t row, std::int32_t frame, std::int32_t x,
                        std::int32_t y, std::int32_t hold);
// Draws both layers at their stored canvas rectangles.
void spr_draw_frame_abs(pf::DdSurface* target, std::int32_t row, std::int32_t frame);
// As spr_draw_frame_abs, first playing the sound unplaced when hold equals the repeat.
void spr_draw_frame_abs_snd(pf::DdSurface* target, std::int32_t row, std::int32_t frame, std::int32_t hold);
// Draws frame modulo the frame count (nothing for a file without frames).
void spr_draw_frame_wrap(pf::DdSurface* target, std::int32_t row, std::int32_t frame, std::int32_t x,
                         std::int32_t y);
// Draws nothing when frame >= the frame count, else as spr_draw_frame.
void spr_draw_frame_checked(pf::DdSurface* target, std::int32_t row, std::int32_t frame, std::int32_t x,
                            std::int32_t y);
// 0 for an invalid row, else draws as spr_draw_frame and returns 1.
int spr_draw_frame_valid(pf::DdSurface* target, std::int32_t row, std::int32_t frame, std::int32_t x,
                         std::int32_t y);
// Draws one layer (0 base, 1 overlay) at anchor (x, y).
void spr_frame_blit(pf::DdSurface* target, std::int32_t x, std::int32_t y, std::int32_t row,
                    std::int32_t frame, int layer);
// Draws one layer (0 base, 1 overlay) at its stored rectangle.
void spr_frame_blit_abs(pf::DdSurface* target, std::int32_t row, std::int32_t frame, int layer);
// The layer's rectangle at anchor (x, y) (the overlay one pixel larger at the right and
// bottom), clamped to the clip area; an invalid row or frame gives {0, 0, 0, 0}.
void spr_layer_rect(std::int32_t x, std::int32_t y, std::int32_t row, std::int32_t frame, int layer,
                    pf::Rect* out);
// The union of the base and overlay rectangles at anchor (x, y), clamped to the clip area.
void spr_frame_rect(std::int32_t x, std::int32_t y, std::int32_t row, std::int32_t frame, pf::Rect* out);
// The smallest left and top and the largest right and bottom of a and b.
void spr_rect_union(const pf::Rect& a, const pf::Rect& b, pf::Rect* out);
// Sets the sprite clip area to (0, 0)-(width, height) pixels.
void spr_set_clip_size(std::int32_t width, std::int32_t height);
// The sprite clip area's width and height in pixels.
std::int32_t spr_clip_width();
std::int32_t spr_clip_height();
// Copies the source's rectangle (null: the whole source) to (x, y) of target, cut to the
// clip area, keyed with the source colour key unless opaque is non-zero.
void spr_blit_clipped(pf::DdSurface* target, std::int32_t x, std::int32_t y, pf::DdSurface* source,
                      const pf::Rect* source_rect, int opaque);

// First-frame readers: frame 0's base picture through the file's first-frame offset,
// without touching the table.

// A new surface holding the first frame's base picture; null when the file cannot be
// opened (silently), has a wrong magic or is damaged (with a beep), or the surface cannot
// be made or filled.
SprSurface spr_load_first_frame(pf::DdDisplay* display, const char* path, CreateSurfaceFn create);
// Reads the first frame's pixels into surface when its size is (width, height): 1; 0 for a
// null path or unopenable file, with a beep for a wrong magic, damage or another size.
int spr_read_first_frame_into(pf::DdSurface* surface, std::int32_t width, std::int32_t height,
                              const char* path);
// The first frame's base size in pixels: 1; 0 for a null path or unopenable file, with a
// beep for a wrong magic or damage.
int spr_first_frame_size(std::int32_t* width, std::int32_t* height, const char* path);
