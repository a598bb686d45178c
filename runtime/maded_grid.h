// The field's cell grid and its tile pool: 120 x 120 cells of 16 x 16 pixels, each naming
// one of 4000 tile slots; identical pictures are stored once. Slot 0 is the blank tile
// (all pixels 0) that cells without a picture of their own show. Rows and columns are
// 0..119; every operation refuses others.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "platform/ddraw.h"
#include "shell/edu.h"  // MAP_CELL_W, MAP_CELL_H

constexpr int kGridRows = 120;
constexpr int kGridCols = 120;
constexpr int kTileSlots = 4000;
constexpr int kTilePixels = MAP_CELL_W * MAP_CELL_H;  // 256
constexpr int kTileBytes = kTilePixels * 2;            // 512: 16 rows of 32 bytes

// One slot of the pool. A used slot always holds its surface.
struct TileSlot {
    std::int32_t used = 0;
    pf::SurfaceRef surface;           // 16 x 16, 16-bit, system memory
    std::int16_t minimap_colour = 0;  // the tile's top-left pixel
};

// The pool (read freely; change it through the operations).
extern std::array<TileSlot, kTileSlots> tile_slots;

// A cell's picture: the surface of the slot the cell was last set to, looked up in the
// pool. A cell holds no reference of its own, so setting the whole grid costs no
// reference counting and a slot's surface is never kept alive by a cell; null until
// set and after reset.
class CellSurface {
public:
    pf::DdSurface* get() const { return slot_ >= 0 && slot_ < kTileSlots ? tile_slots[slot_].surface.get() : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    pf::DdSurface* operator->() const { return get(); }
    void set(std::int32_t slot) { slot_ = slot; }
    void reset() { slot_ = -1; }
    friend bool operator==(const CellSurface& c, const pf::SurfaceRef& s) { return c.get() == s.get(); }

private:
    std::int32_t slot_ = -1;
};

// One cell of the grid. A used cell names a used slot and shows that slot's surface.
struct FieldCell {
    std::int32_t used = 0;
    std::int32_t x = 0;  // pixels: column x 16
    std::int32_t y = 0;  // pixels: row x 16
    std::int32_t tile = 0;
    CellSurface surface;
};

// The grid (row-major). Read freely; change it through the operations.
extern std::array<FieldCell, kGridRows * kGridCols> field_cells;

// 1 when 0 <= row < 120 and 0 <= col < 120 (here, so a reader checking 14400 cell
// records makes no call for each).
inline int maded_cell_in_grid(int row, int col) { return row >= 0 && row < kGridRows && col >= 0 && col < kGridCols; }
// The cell at (row, col); null outside the grid.
FieldCell* maded_cell(int row, int col);
// x = col x 16, y = row x 16 (pixels); 1, or 0 outside the grid (x, y untouched).
int maded_cell_to_px(int row, int col, std::int32_t& x, std::int32_t& y);
// Slot 0's surface; null when the pool has no blank tile.
pf::DdSurface* maded_tile0_surface();
// The cell's slot (-1 outside the grid) and its surface (null outside or none).
pf::DdSurface* maded_cell_get_tile(int row, int col, std::int32_t& slot);
// Sets the cell's slot and that slot's surface (the used flag is not touched); 1, or 0
// outside the grid or for a slot outside 0..3999.
int maded_cell_set_tile(int row, int col, std::int32_t slot);

// Every cell used with slot 0 at its pixel position.
void maded_cells_fill_tile0();
// Every cell unused.
void maded_cells_clear();
// Slot 0 used with a new blank surface on the field's display; slots 1..3999 empty,
// nothing released. Slot 0 stays unused when its surface cannot be made.
void maded_tiles_init();
// Releases every slot's surface and marks it unused.
void maded_tiles_free_all();
// The same for slots 1..3999.
void maded_tiles_free_user();
// maded_tiles_init, then maded_cells_fill_tile0 (the field editor opens).
void maded_grid_init();
// maded_cells_clear, then maded_tiles_free_all (the field editor closes).
void maded_grid_free();
// maded_tiles_free_user, then maded_cells_fill_tile0 (a new field).
void maded_grid_reset();
// Every cell used at its pixel position with its slot from slots (row-major, one a cell)
// and that slot's surface; a slot outside the pool or without a picture is read as 0.
void maded_cells_set_all(std::span<const std::uint16_t, kGridRows * kGridCols> slots);

// Result of maded_intern_tile when no surface could be made for a new tile.
constexpr int kTileNoSurface = -2;
// The slot holding these 256 pixels: the first used slot with the same pixels, or the
// first unused slot (filled with them), whichever comes first; -1 when the pool is full,
// kTileNoSurface when the new tile's surface cannot be made (the slot stays unused).
int maded_intern_tile(const std::uint16_t* pixels);
// Paints the 256 pixels into the cell through the pool. Nothing outside the field size.
// A full pool beeps and shows "BATANG_OPT OVER"; no surface beeps; the cell then stays.
void maded_put_tile(int row, int col, const std::uint16_t* pixels);
// Stores 512 bytes of pixels (16 rows of 32 bytes, little-endian) into the slot, making
// its surface first when it has none; the minimap colour becomes the top-left pixel.
// 1, or 0 for a slot outside 0..3999 or when no surface can be made (slot left unused).
int maded_tile_store_raw(int slot, const std::uint8_t* bytes);
// The same for each (slot, 512 bytes) of a field being loaded, whose cells are all set
// again afterwards (maded_cells_set_all): a used slot's own surface takes the new pixels
// (no new surface), written a few dozen to a trip through the display lock; a slot whose
// surface cannot take them gets a spare or new one. The minimap colour is the tile's
// top-left pixel as the caller read it beside the slot (tile_load_of), so the pixels are
// not visited again after the copy.
struct TileLoad {
    int slot = 0;
    const std::uint8_t* bytes = nullptr;
    std::int16_t minimap_colour = 0;
};
inline TileLoad tile_load_of(int slot, const std::uint8_t* bytes) {
    return {slot, bytes, static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8))};
}
void maded_tiles_load_raw(std::span<const TileLoad> tiles);
// Copies the slot's 256 pixels out as 512 little-endian bytes; 1, or 0 for a slot that
// is outside, unused or cannot be locked.
int maded_tile_read_raw(int slot, std::uint8_t* bytes);
// Releases the slot's surface and marks it unused (the minimap colour stays); nothing
// for a slot outside 0..3999.
void maded_tile_release(int slot);

// 1 when some used cell names the slot.
int maded_tile_in_use(int slot);
// Releases every used slot 1..3999 with a surface that no used cell names.
void maded_discard_unused_tiles();
// Fits the grid to the field size: cells outside become unused, unused cells inside get
// slot 0, unused tiles are discarded, placements and characters outside are removed.
void maded_fit_size();
// Used cells of the whole grid.
int maded_count_used_cells();
// Used slots of the pool.
int maded_count_used_tiles();
// Used slots that hold a surface.
int maded_count_tiles_with_surface();
// The first unused slot, -1 when all 4000 are used.
int maded_find_free_tile();
