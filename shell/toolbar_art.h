// The toolbars' pictures, drawn here rather than taken from anywhere: for each toolbar
// bitmap a strip of square pixel-art icons side by side (20 x 20, the field toolbar's
// 16 x 16), image i showing what the command at image i of its toolbar does. The strips
// are kept as resources/bitmaps/<id>.bmp, which the display host loads (tools/
// toolbar_bitmaps rewrites them); light grey is transparent.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Images in a toolbar bitmap (311: 13, 321: 18, 332: 10, 272: 23); 0 for another id.
int toolbar_art_image_count(int bitmap_id);
// Pixel size of one (square) image of the bitmap; 0 for an unknown id.
int toolbar_art_image_size(int bitmap_id);
// The strip as 0x00RRGGBB pixels, rows from the top, count x size wide; empty when unknown.
std::vector<std::uint32_t> toolbar_art_pixels(int bitmap_id);
// The strip as the bytes of a 24-bit BMP file; empty when unknown.
std::string toolbar_art_bmp(int bitmap_id);
