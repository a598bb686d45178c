// The run-time player of composed "SPR1.0" sprites: 100 slots, each holding one file's
// frames as 16-bit off-screen surfaces with their offsets from the file's anchor.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/ddraw.h"
#include "platform/types.h"

constexpr int PLAYER_SLOTS = 100;

struct PlayerFrame {
    std::int32_t dx = 0, dy = 0;  // shown with its top-left at (anchor x - dx, anchor y - dy)
    std::int32_t width = 0, height = 0;  // pixels
    pf::SurfaceRef surface;  // shared with the previous frame when same_as_previous is set
    std::int32_t same_as_previous = 0;
};

struct PlayerSlot {
    std::int32_t frame_count = 0;  // 0: the slot is free
    std::int32_t current = 0;      // current frame index
    std::int32_t ms_per_frame = 0;  // 1000 / the file's frames per second, 0 for 0
    std::int32_t anchor_x = 0, anchor_y = 0;  // pixels
    std::int32_t under_effect = 0;  // "+Data" flags, 0 without the block
    std::int32_t in_place = 0;
    std::vector<PlayerFrame> frames;
};

// Marks every slot free (test-play start).
void sprplay_init();
// Releases every loaded slot's frames; a surface shared by several frames goes once.
void sprplay_free_all();
// Reads the "SPR1.0" file at path into the slot (0..99), releasing what the slot held:
// 1; 0 with the slot unchanged when the slot is out of range, the file cannot be opened,
// it is cut short or damaged, or a frame's surface (dd_create_offscreen) cannot be made.
int sprplay_read(pf::DdDisplay* dd, const char* path, std::int32_t slot);
// The slot for reading, null outside 0..99.
const PlayerSlot* sprplay_slot(std::int32_t slot);

// Reads the file into the first free slot and returns that slot; -1 when all 100 are in
// use. A file that cannot be read leaves the returned slot without frames (still free),
// so drawing it ends at once.
std::int32_t sprplay_load(pf::DdDisplay* dd, const char* path);
// Makes frame 0 the current frame again; nothing outside 0..99.
void sprplay_rewind(std::int32_t slot);
// Milliseconds each frame is shown (1000 / the file's frames per second, 0 for 0); 0
// outside 0..99.
std::int32_t sprplay_frame_ms(std::int32_t slot);
// Moves the slot's anchor so that the box around all its frames lies centred in rect
// (left, top, right, bottom in pixels); nothing for a slot without frames.
void sprplay_center_in_rect(std::int32_t slot, const pf::Rect& rect);
// Draws the current frame with its top-left at (anchor x - dx, anchor y - dy), colour 0
// transparent and cut to the surface, and moves on to the next: the index drawn, -1 when
// the last frame was drawn already (or the slot is empty or out of range).
std::int32_t sprplay_draw_next(pf::DdSurface* target, std::int32_t slot);
// Draws one frame as sprplay_draw_next does, without moving on: the frame, -1 when the
// slot or the frame is invalid.
std::int32_t sprplay_draw_frame(pf::DdSurface* target, std::int32_t slot, std::int32_t frame);
// Releases the slot's frames (a surface shared by several frames once); the slot is free.
void sprplay_free(std::int32_t slot);
