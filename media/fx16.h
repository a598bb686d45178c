// Colour tables of the 16-bit pixel effects and the colour operations on whole surfaces
// or rectangles (fades, flashes, translucent boxes, the talk boxes' translucent key).
// Every pixel here is 565: red in bits 11..15 (0..31), green 5..10 (0..63), blue 0..4.
#pragma once
#include <array>
#include <cstdint>

#include "media/pixels16.h"
#include "platform/ddraw.h"

// The channel masks and shifts of the 565 layout; valid from static initialisation on.
struct ColourMasks {
    std::uint16_t red_mask = 0xF800;
    std::uint16_t green_mask = 0x07E0;
    std::uint16_t blue_mask = 0x001F;
    std::uint16_t red_shift = 11;
    std::uint16_t green_shift = 5;
};
extern ColourMasks colour_masks;

// Bits dropped from an 8-bit channel (red, green, blue) and each channel's maximum.
struct ChannelScale {
    std::array<int, 3> reduce{3, 2, 3};
    std::array<int, 3> maximum{31, 63, 31};
};
extern ChannelScale colour_scale;

constexpr int kFx16AlphaLevels = 19;  // levels 0..18 show 5 % .. 95 % of the foreground
constexpr int kFx16DarkLevels = 9;    // darken and brighten rows 0..8
constexpr int kFx16BlendMax = 128;    // fx16_blend_pixel's level range is 0..128

// Channel values of a 565 colour.
constexpr int fx16_r(std::uint16_t c) { return c >> 11; }
constexpr int fx16_g(std::uint16_t c) { return (c >> 5) & 0x3F; }
constexpr int fx16_b(std::uint16_t c) { return c & 0x1F; }
// A 565 colour from channel values already in range (red 0..31, green 0..63, blue 0..31).
constexpr std::uint16_t fx16_pack(int r, int g, int b) {
    return static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
}

// The tables, read-only between builds. Index by a 565 colour or by channel values.
extern std::array<std::array<std::uint8_t, 3>, 65536> fx16_split;  // R, G, B of a colour
extern std::array<std::uint8_t, 65536> fx16_chan_r;
extern std::array<std::uint8_t, 65536> fx16_chan_g;
extern std::array<std::uint8_t, 65536> fx16_chan_b;
// [level][foreground channel][background channel]: the blended channel value.
extern std::array<std::array<std::array<std::uint16_t, 64>, 64>, kFx16AlphaLevels> fx16_alpha_tab;
// [table 0..2][colour]: the colour's brightness as an alpha level 0..6, 0..12, 0..18.
extern std::array<std::array<std::uint16_t, 65536>, 3> fx16_alpha_level;
extern std::array<std::array<std::uint8_t, 32>, kFx16DarkLevels> fx16_dark5;
extern std::array<std::array<std::uint8_t, 64>, kFx16DarkLevels> fx16_dark6;
extern std::array<std::array<std::uint8_t, 32>, kFx16DarkLevels> fx16_bright5;
extern std::array<std::array<std::uint8_t, 64>, kFx16DarkLevels> fx16_bright6;
// Every colour darkened at level 2 (the shadows' darkening), and the level it was built at.
extern std::array<std::uint16_t, 65536> fx16_shadow_tab;
extern int fx16_shadow_level;
// [i][j] = i * j; one row more than the 128 of the level range so level 128 stays inside.
extern std::array<std::array<std::int32_t, 64>, kFx16BlendMax + 1> fx16_product;

// Table set-up.
// Fixes the library's pixel format (565) and builds the split, alpha, dark, shadow and
// bright tables; called at start-up and again when a test play starts.
void fx16_init();
// Sets colour_masks and colour_scale to the 565 values.
void fx16_set_masks565();
// Builds fx16_product.
void fx16_build_blend_tables();
// Sets colour_masks; builds the channel tables, fx16_alpha_tab and fx16_alpha_level.
void fx16_build_alpha_tables();
// Builds fx16_dark5, fx16_dark6 and fx16_shadow_tab (at level 2).
void fx16_build_dark_tables();
// Fills fx16_shadow_tab with every colour darkened at the level (0..8; above 8 is 8).
void fx16_build_level_table(int level);
// Builds fx16_bright5 and fx16_bright6.
void fx16_build_bright_tables();

// Levels as the tables take them: above the last row the last row, below 0 row 0.
int fx16_clamp_alpha_level(int level);  // 0..18
// The same for dark, bright and shimmer levels: 0..8.
int fx16_clamp_dark_level(int level);

// One pixel.
// Per channel (second * level + first * (128 - level)) >> 7; level 0..128 (clamped).
std::uint16_t fx16_blend_pixel(std::uint16_t first, std::uint16_t second, int level);
// Red + amount, green + 2 * amount, blue + amount, each held at its maximum; amount >= 0.
std::uint16_t fx16_brighten_pixel(std::uint16_t colour, int amount);
// The colour darkened through dark5/dark6 at a level 0..8.
std::uint16_t fx16_dark_pixel(std::uint16_t colour, int level);
// The colour brightened through bright5/bright6 at a level 0..8.
std::uint16_t fx16_bright_pixel(std::uint16_t colour, int level);

// The same operations on pixel memory already in hand (a locked surface or a buffer).
// Every pixel of the buffer through fx16_brighten_pixel.
void fx16_buf_brighten(Pixels16 buf, int amount);
// Adds dr, dg (twice, on the 6-bit scale) and db to every pixel, 0 included, clamped.
void fx16_buf_tint(Pixels16 buf, int dr, int dg, int db);
// Scales every pixel: red by (r >> 1) / 32, green by g / 64, blue by (b >> 1) / 32.
void fx16_buf_modulate(Pixels16 buf, int r, int g, int b);
// Steps every channel of buf that differs from target by the deltas (green twice unless
// the first step reaches the target); returns 0 when the sizes differ, else 1.
int fx16_buf_tint_diff(Pixels16 target, Pixels16 buf, int dr, int dg, int db);
// Copies src to (x, y) of dst; a pixel equal to key blends key over dst at level / 128.
// Only the part inside dst is written.
void fx16_buf_keyed_blend(Pixels16 dst, int x, int y, Pixels16 src, std::uint16_t key, int level);
// Blends the non-zero pixels of src, placed at (x, y), into dst: per channel
// (src * level + dst * (128 - level)) >> 7, level 0..127 (clamped); only the part inside
// both dst and the 640 x 480 screen is written.
void fx16_buf_translucent(Pixels16 dst, int x, int y, Pixels16 src, int level);
// Blends the colour over rows y1..y2-1, columns x1..x2-1 (cut to the buffer) at level 0..18.
void fx16_buf_blend_rect(Pixels16 buf, int x1, int y1, int x2, int y2, int level, std::uint16_t colour);
// A gradient from (r, g, b) down to black over rows y1..y2-1, blended at level 0..18;
// returns 0 when y1 == y2, 1 otherwise (nothing drawn when y1 > y2).
int fx16_buf_blend_gradient(Pixels16 buf, int x1, int y1, int x2, int y2, int level, int r, int g, int b);

// The same operations on surfaces. Locks through surf_lock (retrying a lost surface);
// 0 when a lock fails, and no surface is left locked.
// Brightens every pixel (test play's flash uses 15), through the editor layer's pixel access.
void fx16_brighten_surface(pf::DdSurface* surface, int amount);
// See fx16_buf_tint; 1/0.
int fx16_tint_surface(pf::DdSurface* surface, int dr, int dg, int db);
// See fx16_buf_modulate (factors 0..63); 1/0.
int fx16_modulate_surface(pf::DdSurface* surface, int r, int g, int b);
// See fx16_buf_tint_diff; 0 also when the sizes differ.
int fx16_tint_diff(pf::DdSurface* target, pf::DdSurface* surface, int dr, int dg, int db);
// See fx16_buf_keyed_blend, at (0, 0), through the editor layer's pixel access.
void fx16_blit_keyed_blend(pf::DdSurface* dst, pf::DdSurface* src, std::uint16_t key, int level);
// See fx16_buf_keyed_blend, at (x, y) of dst.
void fx16_blit_keyed_blend_at(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, std::uint16_t key, int level);
// See fx16_buf_translucent, through the editor layer's pixel access; nothing when a
// surface cannot be had.
void fx16_blit_translucent(pf::DdSurface* dst, int x, int y, pf::DdSurface* src, int level);
// See fx16_buf_blend_rect; 1/0.
int fx16_blend_rect(pf::DdSurface* surface, int x1, int y1, int x2, int y2, int level, std::uint16_t colour);
// See fx16_buf_blend_gradient; 0 also when the lock fails.
int fx16_blend_gradient(pf::DdSurface* surface, int x1, int y1, int x2, int y2, int level, int r, int g, int b);
