// The parsed form of an "SPR1.00" sprite file: every field of the header and frames,
// checked against the file's length, with each picture left in place in the file bytes.
// The sprite file table turns it into surfaces; the first-frame readers and the tests
// read it directly.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

constexpr int SPRITE_SOUND_NAME_MAX = 199;  // bytes of a frame's sound name that are kept

// A collision or hit box: x and y from the base picture's top-left corner, in pixels.
struct SpriteBox {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const SpriteBox&, const SpriteBox&) = default;
};

// Everything of one picture layer except its pixels.
struct SpriteLayerInfo {
    pf::Rect rect;  // the picture's place on the sprite tool's canvas (absolute drawing)
    std::int32_t offset_x = 0;  // drawn with its top-left at (anchor x - offset_x, ...)
    std::int32_t offset_y = 0;
    std::int32_t width = 0;   // pixels
    std::int32_t height = 0;  // pixels
    std::uint8_t effect = 0;  // 0 normal, 1 alpha, 2 dark, 3 bright, 4 transparent,
                              // 5 alpha step, 6 cellophane, 7 smoke
    std::uint8_t level = 0;
    std::int32_t one_colour = 0;  // non-zero: effects 1, 2, 3, 6 use one_colour_value
    std::uint16_t one_colour_value = 0;
    std::int32_t cellophane_colour = 0;  // COLORREF
    std::int32_t smoke_colour = 0;       // COLORREF
    std::int32_t opaque = 0;             // non-zero: drawn without the colour key
};

// A layer as parsed: its fields and its 565 pixels (width x height, rows from the top),
// pointing into the file bytes the image was parsed from.
struct SpriteLayerImage {
    SpriteLayerInfo info;
    const std::uint8_t* pixels = nullptr;

    // The pixel at (x, y) of the layer.
    std::uint16_t pixel(std::int32_t x, std::int32_t y) const {
        const std::uint8_t* p = pixels + (static_cast<std::size_t>(y) * info.width + x) * 2;
        return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
};

struct SpriteFrameImage {
    SpriteLayerImage base;
    std::int32_t repeat = 0;      // animation steps the frame stays
    std::string sound;            // WAV path, CP949, empty for none (at most 199 bytes)
    std::optional<SpriteLayerImage> overlay;
    std::array<std::optional<SpriteBox>, 3> collision;
    std::array<std::optional<SpriteBox>, 3> hit;
};

struct SpriteFileImage {
    std::int32_t first_frame_offset = 0;  // file position of frame 0's base width
    std::int32_t speed = 0;               // frames per second
    std::int32_t abs_x = 0, abs_y = 0, abs_flag = 0;
    std::int32_t anim_type = 0;  // 0 normal, 1 ping-pong
    std::vector<SpriteFrameImage> frames;
    std::int32_t event_frame = -1;  // -1 none, also when the file ends before it
};

enum class SpriteParseStatus {
    ok,
    bad_magic,  // the first 7 bytes are not "SPR1.00"
    corrupt,    // cut short, or a negative or impossible count, length or size
};

// Parses a whole "SPR1.00" file. The pixels of out point into bytes, which must outlive
// out. A sound name longer than 199 bytes keeps its first 199.
SpriteParseStatus sprite_parse(std::span<const std::uint8_t> bytes, SpriteFileImage& out);

// Reads frame 0's base picture through the first-frame offset, without parsing the rest:
// ok with width, height and pixels (pointing into bytes) filled.
SpriteParseStatus sprite_parse_first_frame(std::span<const std::uint8_t> bytes,
                                           SpriteLayerImage& out);
