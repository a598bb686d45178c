// The run-time player of composed "SPR1.0" sprites: 100 slots, each holding one file's
// frames as 16-bit off-screen surfaces with their offsets from the file's anchor.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/ddraw.h"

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
