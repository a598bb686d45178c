// Writers of sprite files for tests: "SPR1.00" sprite files field by field, and the
// composed "SPR1.0" files of the run-time player, built from small descriptions in code.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

struct SprBoxLayout {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
};

// One picture layer. pixels holds width x height 565 values, rows from the top.
struct SprLayerLayout {
    std::int32_t offset_x = 0, offset_y = 0;
    std::uint8_t effect = 0, level = 0;
    std::int32_t one_colour = 0;
    std::uint16_t one_colour_value = 0;
    std::int32_t cellophane_colour = 0, smoke_colour = 0, opaque = 0;
    std::int32_t width = 0, height = 0;
    std::vector<std::uint16_t> pixels;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct SprFrameLayout {
    SprLayerLayout base;
    std::int32_t repeat = 1;
    std::string sound;            // written with its length, no terminator
    std::uint8_t overlay_flag = 0;  // 1 writes the overlay; any other value is written alone
    SprLayerLayout overlay;
    std::array<std::optional<SprBoxLayout>, 3> collision;
    std::array<std::optional<SprBoxLayout>, 3> hit;
};

struct SprFileLayout {
    std::string magic = "SPR1.00";
    std::int32_t speed = 10;
    std::int32_t abs_x = 0, abs_y = 0, abs_flag = 0;
    std::int32_t anim_type = 0;
    std::vector<SprFrameLayout> frames;
    std::optional<std::int32_t> frame_count;  // written instead of frames.size() when set
    std::optional<std::int32_t> event_frame;  // left out when not set
};

// A layer of w x h whose pixel (x, y) is seed + y * w + x (never 0 for seed >= 1), placed
// at (left, top) on the canvas.
SprLayerLayout sprite_layer(std::int32_t w, std::int32_t h, std::uint16_t seed, std::int32_t left = 0,
                          std::int32_t top = 0);

// A frame whose base is sprite_layer(w, h, seed) placed with its top-left at (x, y) from
// the sprite's anchor (a screen's part at its place on the screen).
SprFrameLayout sprite_part(std::int32_t w, std::int32_t h, std::int32_t x, std::int32_t y, std::uint16_t seed);

// The bytes of the sprite file. The first-frame offset points at frame 0's base width.
std::string sprite_file_bytes(const SprFileLayout& layout);

// A simple sprite: frames pictures of w x h (distinct pixels), each with the given repeat.
SprFileLayout simple_sprite(int frames, std::int32_t w, std::int32_t h, std::int32_t repeat = 1,
                          std::int32_t speed = 10);

// One frame of the run-time player's file.
struct Spr10FrameLayout {
    std::int32_t dx = 0, dy = 0, width = 0, height = 0;
    std::int32_t same_as_previous = 0;
    std::vector<std::uint16_t> pixels;  // left out when same_as_previous is set
};

struct Spr10Layout {
    std::int32_t fps = 10;
    std::int32_t anchor_x = 0, anchor_y = 0;
    bool data_block = false;  // writes "+Data" with the two flags and the frames' flags
    std::int32_t in_place = 0, under_effect = 0;
    std::vector<Spr10FrameLayout> frames;
    std::optional<std::int32_t> frame_count;  // written instead of frames.size() when set
    bool merged_block = false;  // adds a "HapSp" block of one 1 x 1 frame
};

// The bytes of an "SPR1.0" player file.
std::string spr10_file_bytes(const Spr10Layout& layout);

// The bytes of an uncompressed BMP (8 bits with palette or 24 bits) of width x height.
// For 8 bits, indices gives the pixels (rows from the top) and palette the (r, g, b)
// entries written (used-colours count = palette size, or 0 when used_zero); for 24 bits,
// rgb gives r, g, b per pixel. Rows are written bottom first, padded to 4 bytes.
struct BmpPicture {
    std::int32_t width = 0, height = 0;
    std::uint16_t bits = 8;
    std::uint32_t compression = 0;
    std::vector<std::uint8_t> indices;
    std::vector<std::array<std::uint8_t, 3>> palette;
    bool used_zero = false;
    std::vector<std::array<std::uint8_t, 3>> rgb;
};
std::string bmp_file_bytes(const BmpPicture& layout);

}  // namespace testkit
