#include "runtime/maded_grid.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "media/msg.h"
#include "media/surf.h"
#include "runtime/fchar.h"
#include "runtime/field.h"

std::array<TileSlot, kTileSlots> tile_slots;
std::array<FieldCell, kGridRows * kGridCols> field_cells;

namespace {

bool slot_in_pool(int slot) { return slot >= 0 && slot < kTileSlots; }

// Copies the tile's 16 rows out of (or into) its surface, row by row past the pitch.
bool tile_copy_out(pf::DdSurface* surface, std::uint16_t* out) {
    if (!surface) return false;
    std::uint16_t* bits = nullptr;
    std::int32_t pitch = 0;
    if (!surf_lock_bits(surface, bits, pitch)) return false;
    const auto* row = reinterpret_cast<const std::uint8_t*>(bits);
    for (int y = 0; y < MAP_CELL_H; ++y, row += pitch) std::memcpy(out + y * MAP_CELL_W, row, MAP_CELL_W * 2);
    surf_unlock(surface);
    return true;
}

// Whether the tile's surface holds these pixels, compared in place row by row so that a
// search through thousands of slots stops at the first differing row of each.
bool tile_holds(pf::DdSurface* surface, const std::uint16_t* pixels) {
    if (!surface) return false;
    std::uint16_t* bits = nullptr;
    std::int32_t pitch = 0;
    if (!surf_lock_bits(surface, bits, pitch)) return false;
    const auto* row = reinterpret_cast<const std::uint8_t*>(bits);
    bool same = true;
    for (int y = 0; same && y < MAP_CELL_H; ++y, row += pitch)
        same = std::memcmp(row, pixels + y * MAP_CELL_W, MAP_CELL_W * 2) == 0;
    surf_unlock(surface);
    return same;
}

bool tile_copy_in(pf::DdSurface* surface, const void* in) {
    // The quick copy serves a plain surface; a busy, lost or faulted one goes the lock's
    // way with its waits and retries.
    const pf::Rect whole{0, 0, MAP_CELL_W, MAP_CELL_H};
    if (surface && surface->write_pixels(whole, static_cast<const std::uint16_t*>(in), MAP_CELL_W * 2) == pf::DD_OK)
        return true;
    std::uint16_t* bits = nullptr;
    std::int32_t pitch = 0;
    if (!surf_lock_bits(surface, bits, pitch)) return false;
    auto* row = reinterpret_cast<std::uint8_t*>(bits);
    const auto* src = static_cast<const std::uint8_t*>(in);
    for (int y = 0; y < MAP_CELL_H; ++y, row += pitch) std::memcpy(row, src + y * MAP_CELL_W * 2, MAP_CELL_W * 2);
    surf_unlock(surface);
    return true;
}

// Tile surfaces of released slots, kept for the next tiles: loading a field fills
// thousands of slots, and making a surface costs far more than the copy of its pixels. A
// spare is handed out only when nothing else holds it any more, and only on the display
// it was made on.
struct SpareTiles {
    std::vector<pf::SurfaceRef> surfaces;
    pf::DdDisplay* display = nullptr;
};
SpareTiles spare_tiles;

// Every surface a slot holds is a 16 x 16 tile made or handed out here.
void keep_spare_tile(pf::SurfaceRef surface) {
    if (!surface) return;
    if (spare_tiles.display != field_get_ddraw()) {
        spare_tiles.surfaces.clear();
        spare_tiles.display = field_get_ddraw();
    }
    if (spare_tiles.surfaces.size() < static_cast<std::size_t>(kTileSlots)) spare_tiles.surfaces.push_back(std::move(surface));
}

// A spare surface no one else holds that took the pixels (a lost or busy one is dropped),
// or a new one with them; null when none could be made or filled.
pf::SurfaceRef take_tile_surface_with(const void* pixels) {
    if (spare_tiles.display != field_get_ddraw()) spare_tiles.surfaces.clear();
    auto& list = spare_tiles.surfaces;
    const pf::Rect whole{0, 0, MAP_CELL_W, MAP_CELL_H};
    while (!list.empty()) {
        pf::SurfaceRef s = std::move(list.back());
        list.pop_back();
        if (s.use_count() == 1 &&
            s->write_pixels(whole, static_cast<const std::uint16_t*>(pixels), MAP_CELL_W * 2) == pf::DD_OK)
            return s;
    }
    pf::SurfaceRef s = surf_create_sysmem(field_get_ddraw(), MAP_CELL_W, MAP_CELL_H);
    return s && tile_copy_in(s.get(), pixels) ? s : nullptr;
}

// Fills a free slot with the pixels. The slot becomes used only once its surface exists
// and holds them, so no later step meets a used slot without a picture.
bool tile_fill_free_slot(TileSlot& slot, const void* pixels) {
    pf::SurfaceRef surface = take_tile_surface_with(pixels);
    if (!surface) return false;
    std::uint16_t first = 0;
    std::memcpy(&first, pixels, 2);
    slot.surface = std::move(surface);
    slot.minimap_colour = static_cast<std::int16_t>(first);
    slot.used = 1;
    return true;
}

// Which slots the used cells name, one pass over the grid.
std::vector<bool> slots_named_by_cells() {
    std::vector<bool> named(kTileSlots, false);
    for (const FieldCell& cell : field_cells)
        if (cell.used && slot_in_pool(cell.tile)) named[cell.tile] = true;
    return named;
}

void call(void (*hook)()) {
    if (hook) hook();
}

}  // namespace

FieldCell* maded_cell(int row, int col) {
    return maded_cell_in_grid(row, col) ? &field_cells[row * kGridCols + col] : nullptr;
}

int maded_cell_to_px(int row, int col, std::int32_t& x, std::int32_t& y) {
    if (!maded_cell_in_grid(row, col)) return 0;
    x = col * MAP_CELL_W;
    y = row * MAP_CELL_H;
    return 1;
}

pf::DdSurface* maded_tile0_surface() { return tile_slots[0].surface.get(); }

pf::DdSurface* maded_cell_get_tile(int row, int col, std::int32_t& slot) {
    FieldCell* cell = maded_cell(row, col);
    if (!cell) {
        slot = -1;
        return nullptr;
    }
    slot = cell->tile;
    return cell->surface.get();
}

int maded_cell_set_tile(int row, int col, std::int32_t slot) {
    FieldCell* cell = maded_cell(row, col);
    if (!cell || !slot_in_pool(slot)) return 0;
    cell->tile = slot;
    cell->surface.set(slot);
    return 1;
}

void maded_cells_fill_tile0() {
    for (int row = 0; row < kGridRows; ++row)
        for (int col = 0; col < kGridCols; ++col) {
            FieldCell& cell = field_cells[row * kGridCols + col];
            cell.used = 1;
            cell.tile = 0;
            cell.surface.set(0);
            cell.x = col * MAP_CELL_W;
            cell.y = row * MAP_CELL_H;
        }
}

void maded_cells_clear() {
    for (FieldCell& cell : field_cells) {
        cell.used = 0;
        cell.surface.reset();
    }
}

void maded_tiles_init() {
    for (TileSlot& slot : tile_slots) slot = TileSlot{};
    pf::SurfaceRef blank = surf_create_cleared(field_get_ddraw(), MAP_CELL_W, MAP_CELL_H);
    if (blank) {
        tile_slots[0].surface = std::move(blank);
        tile_slots[0].used = 1;
    }
}

void maded_tile_release(int slot) {
    if (!slot_in_pool(slot)) return;
    if (slot > 0) keep_spare_tile(std::move(tile_slots[slot].surface));
    tile_slots[slot].surface.reset();
    tile_slots[slot].used = 0;
}

void maded_tiles_free_all() {
    for (int i = 0; i < kTileSlots; ++i) maded_tile_release(i);
    spare_tiles = SpareTiles{};
}

void maded_tiles_free_user() {
    for (int i = 1; i < kTileSlots; ++i) maded_tile_release(i);
}

void maded_grid_init() {
    maded_tiles_init();
    maded_cells_fill_tile0();
}

void maded_grid_free() {
    maded_cells_clear();
    maded_tiles_free_all();
}

void maded_grid_reset() {
    maded_tiles_free_user();
    maded_cells_fill_tile0();
}

void maded_cells_set_all(std::span<const std::uint16_t, kGridRows * kGridCols> slots) {
    for (int row = 0; row < kGridRows; ++row)
        for (int col = 0; col < kGridCols; ++col) {
            const int i = row * kGridCols + col;
            int slot = slots[static_cast<std::size_t>(i)];
            if (!slot_in_pool(slot) || !tile_slots[slot].used) slot = 0;
            FieldCell& cell = field_cells[i];
            cell.used = 1;
            cell.x = col * MAP_CELL_W;
            cell.y = row * MAP_CELL_H;
            cell.tile = slot;
            cell.surface.set(slot);
        }
}

int maded_intern_tile(const std::uint16_t* pixels) {
    for (int i = 0; i < kTileSlots; ++i) {
        TileSlot& slot = tile_slots[i];
        if (!slot.used) return tile_fill_free_slot(slot, pixels) ? i : kTileNoSurface;
        if (tile_holds(slot.surface.get(), pixels)) return i;
    }
    return -1;
}

void maded_put_tile(int row, int col, const std::uint16_t* pixels) {
    std::int32_t width = 0, height = 0;
    fsize_get(width, height);
    if (row < 0 || col < 0 || row >= height || col >= width || !maded_cell_in_grid(row, col)) return;
    const int slot = maded_intern_tile(pixels);
    if (slot < 0) {
        msg_beep();
        if (slot == -1) msg_show("BATANG_OPT OVER");
        return;
    }
    field_cells[row * kGridCols + col].used = 1;
    maded_cell_set_tile(row, col, slot);
    call(field_hooks().minimap_refresh);
}

int maded_tile_store_raw(int slot, const std::uint8_t* bytes) {
    if (!slot_in_pool(slot)) return 0;
    TileSlot& tile = tile_slots[slot];
    if (!tile.used || !tile.surface) {
        tile.used = 0;
        return tile_fill_free_slot(tile, bytes) ? 1 : 0;
    }
    if (!tile_copy_in(tile.surface.get(), bytes)) return 0;
    tile.minimap_colour = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
    return 1;
}

namespace {

// Tiles written in one trip through the display lock: few enough that their list stays
// in the nearest cache, many enough that the trips cost nothing beside the copies.
constexpr std::size_t kTilesATrip = 64;

void load_tiles_in_one_trip(std::span<const TileLoad> tiles) {
    const pf::Rect whole{0, 0, MAP_CELL_W, MAP_CELL_H};
    std::array<pf::DdSurface::PixelWrite, kTilesATrip> list;
    const std::span<pf::DdSurface::PixelWrite> writes(list.data(), tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const TileLoad& t = tiles[i];
        const bool own = slot_in_pool(t.slot) && t.slot > 0 && tile_slots[t.slot].used && tile_slots[t.slot].surface;
        writes[i] = {own ? tile_slots[t.slot].surface.get() : nullptr, whole,
                     reinterpret_cast<const std::uint16_t*>(t.bytes), MAP_CELL_W * 2, pf::DD_OK};
    }
    pf::DdSurface::write_pixels_each(writes);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const TileLoad& t = tiles[i];
        if (writes[i].surface && writes[i].result == pf::DD_OK) {
            tile_slots[t.slot].minimap_colour = t.minimap_colour;
            continue;
        }
        // A surface that refused the pixels (lost or busy) is let go, and the slot filled
        // as a free one; a slot without a surface of its own (the blank tile among them)
        // is stored as any tile is.
        if (writes[i].surface) {
            tile_slots[t.slot].surface.reset();
            tile_slots[t.slot].used = 0;
        }
        maded_tile_store_raw(t.slot, t.bytes);
    }
}

}  // namespace

void maded_tiles_load_raw(std::span<const TileLoad> tiles) {
    for (std::size_t at = 0; at < tiles.size(); at += kTilesATrip)
        load_tiles_in_one_trip(tiles.subspan(at, std::min(kTilesATrip, tiles.size() - at)));
}

int maded_tile_read_raw(int slot, std::uint8_t* bytes) {
    if (!slot_in_pool(slot) || !tile_slots[slot].used) return 0;
    std::array<std::uint16_t, kTilePixels> pixels{};
    if (!tile_copy_out(tile_slots[slot].surface.get(), pixels.data())) return 0;
    std::memcpy(bytes, pixels.data(), kTileBytes);
    return 1;
}

int maded_tile_in_use(int slot) {
    for (const FieldCell& cell : field_cells)
        if (cell.used && cell.tile == slot) return 1;
    return 0;
}

void maded_discard_unused_tiles() {
    const std::vector<bool> named = slots_named_by_cells();
    bool released = false;
    for (int i = 1; i < kTileSlots; ++i)
        if (tile_slots[i].used && tile_slots[i].surface && !named[i]) {
            maded_tile_release(i);
            released = true;
        }
    // Older undo snapshots may name a released slot that a later picture takes over.
    if (released) call(field_hooks().undo_reset);
}

void maded_fit_size() {
    std::int32_t width = 0, height = 0;
    fsize_get(width, height);
    for (int row = 0; row < kGridRows; ++row)
        for (int col = 0; col < kGridCols; ++col) {
            FieldCell& cell = field_cells[row * kGridCols + col];
            if (row >= height || col >= width) {
                cell.used = 0;
                cell.surface.reset();
            } else if (!cell.used) {
                cell.used = 1;
                maded_cell_set_tile(row, col, 0);
            }
        }
    maded_discard_unused_tiles();
    call(field_hooks().drop_objects_outside);
    fchar_remove_outside_field();
    call(field_hooks().minimap_redraw);
}

int maded_count_used_cells() {
    int n = 0;
    for (const FieldCell& cell : field_cells) n += cell.used ? 1 : 0;
    return n;
}

int maded_count_used_tiles() {
    int n = 0;
    for (const TileSlot& slot : tile_slots) n += slot.used ? 1 : 0;
    return n;
}

int maded_count_tiles_with_surface() {
    int n = 0;
    for (const TileSlot& slot : tile_slots) n += (slot.used && slot.surface) ? 1 : 0;
    return n;
}

int maded_find_free_tile() {
    for (int i = 0; i < kTileSlots; ++i)
        if (!tile_slots[i].used) return i;
    return -1;
}
