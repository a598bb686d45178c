// The parsed form of a composed "SPR1.0" sprite file of the run-time player: the header,
// the optional "+Data" block and the main frames, checked against the file's length, with
// each picture left in place in the file bytes. The "HapSp" merged frames are not read.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

struct PlayerFrameImage {
    std::int32_t dx = 0, dy = 0;          // shown at (anchor x - dx, anchor y - dy)
    std::int32_t width = 0, height = 0;   // pixels
    std::int32_t same_as_previous = 0;    // non-zero: no pixels of its own (never on frame 0)
    const std::uint8_t* pixels = nullptr;  // width x height 565 values, null when shared
};

struct PlayerFileImage {
    std::int32_t fps = 0;  // frames per second as stored
    std::int32_t anchor_x = 0, anchor_y = 0;
    std::int32_t in_place = 0;      // "+Data" flags, 0 without the block
    std::int32_t under_effect = 0;
    std::vector<PlayerFrameImage> frames;
};

// Parses a whole "SPR1.0" file; the 6-byte magic is skipped without comparing it, as
// files of this kind have always been read. false when the file is cut short or holds a
// negative or impossible count or size. The pixels point into bytes.
bool sprplay_parse(std::span<const std::uint8_t> bytes, PlayerFileImage& out);
