// The map source paint dialog (dialog 146): one cell of the sheet painted pixel by pixel
// with a left and a right colour, a palette of the 16-bit colours, an eyedropper, and the
// result kept as a new cell of the sheet.
#pragma once
#include <array>
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"

constexpr int kMapPaintDialog = 146;
constexpr char kMapPaintCaption[] = "맵소스 페인트";
enum : int { kMapPaintFinish = 1023, kMapPaintPick = 1024 };

// The drawn areas, from the dialog window rectangle's top-left corner (screen pixels).
constexpr pf::Rect kMapPaintTileView{18, 47, 146, 175};
constexpr pf::Rect kMapPaintPaletteView{169, 47, 425, 303};
constexpr pf::Rect kMapPaintStripView{445, 67, 465, 291};
constexpr pf::Rect kMapPaintLeftSwatch{182, 319, 242, 351};
constexpr pf::Rect kMapPaintRightSwatch{272, 319, 332, 351};
constexpr pf::Rect kMapPaintPickedSwatch{359, 319, 419, 351};

struct MapPaintState {
    pf::Hwnd dialog = 0;
    const std::uint16_t* source = nullptr;   // the cell it was opened on; never written
    std::array<std::uint16_t, 256> tile{};   // the working copy
    int changed = 0;
    std::uint16_t left = 0, right = 0, picked = 0;  // kept from one opening to the next
    int pick_mode = 0;
    int red_level = 0;                       // the palette's red, 0..31
    int chosen = -1;                         // the palette entry shown white, -1 none
    std::uint16_t strip_base = 0;
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef tile_surface, palette, strip, left_swatch, right_swatch, picked_swatch;
};
MapPaintState& mappaint_state();

// Runs the dialog modally over owner on the cell's 256 pixels; activates it when open.
// Row and column are not used.
void mappaint_open(pf::Hwnd owner, int row, int column, const std::uint16_t* pixels);
// The dialog window, 0 while closed.
pf::Hwnd mappaint_get_hwnd();

// The palette surface's entry (row r, column c): red level x 2048 + r x 32 + c, or
// 0xFFFF for the chosen entry.
std::uint16_t mappaint_palette_entry(int r, int c);
// Band i (0..31, top first) of the strip: the chosen green and blue with red i.
std::uint16_t mappaint_strip_band(int i);
// Paints the tile pixel under a screen point with colour v; 1 when a pixel was painted.
int mappaint_paint_at(int sx, int sy, std::uint16_t v);
// Chooses the palette entry under a screen point and refills the strip; 1 when chosen.
int mappaint_choose_at(int sx, int sy);
// Steps the palette's red level by one (beep at 31 going up; never below 0).
void mappaint_red_up();
void mappaint_red_down();
// The finishing step (button 1023 or a close): asks when changed, keeps the tile on Yes;
// 1 when the dialog ended, 0 when Cancel kept it open.
int mappaint_finish();
