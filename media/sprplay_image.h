// The parsed form of a composed "SPR1.0" sprite file: the header, the optional "+Data"
// block and the main frames, checked against the file's length, with each picture left in
// place in the file bytes; the composer's "HapSp" merged frames on request; and the
// file's writer.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

struct PlayerFrameImage {
    std::int32_t dx = 0, dy = 0;          // shown at (anchor x - dx, anchor y - dy)
    std::int32_t width = 0, height = 0;   // pixels
    std::int32_t same_as_previous = 0;    // non-zero: no pixels of its own (never on frame 0)
    const std::uint8_t* pixels = nullptr;  // width x height little-endian 565 values, null when shared
};

struct PlayerFileImage {
    std::int32_t fps = 0;  // frames per second as stored
    std::int32_t anchor_x = 0, anchor_y = 0;
    std::int32_t in_place = 0;      // "+Data" flags, 0 without the block
    std::int32_t under_effect = 0;
    std::vector<PlayerFrameImage> frames;
    // The "HapSp" merged frames (merged frame k goes with frame k); only
    // sprplay_parse_merged reads them.
    std::vector<PlayerFrameImage> merged;
};

// Parses a whole "SPR1.0" file; the 6-byte magic is skipped without comparing it, as
// files of this kind have always been read. false when the file is cut short or holds a
// negative or impossible count or size. The pixels point into bytes.
bool sprplay_parse(std::span<const std::uint8_t> bytes, PlayerFileImage& out);
// As sprplay_parse, then also the optional "HapSp" part after the frames (absent: no
// merged frames); false when that part is cut short or holds an impossible count or size.
bool sprplay_parse_merged(std::span<const std::uint8_t> bytes, PlayerFileImage& out);
// The bytes of the file: "SPR1.0", the header, always the "+Data" block, the frames
// (pixels only for frames that are not same-as-previous) and, when there are merged
// frames, the "HapSp" part. Every frame with pixels must point at width x height values.
std::vector<std::uint8_t> sprplay_encode(const PlayerFileImage& image);
