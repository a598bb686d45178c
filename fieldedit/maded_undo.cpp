#include "fieldedit/maded_undo.h"

#include <array>
#include <cstdint>
#include <memory>

#include "fieldedit/maded_hooks.h"
#include "media/msg.h"
#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/fobj.h"
#include "runtime/maded_grid.h"
#include "runtime/objpanel.h"

namespace {

struct UndoSnapshot {
    std::array<std::int32_t, kGridRows * kGridCols> tiles{};
    std::array<std::array<std::uint8_t, kFcharImageBytes>, kFcharCount> chars{};
    std::array<FieldObject, kFobjCount> objects{};
};

struct UndoRing {
    std::array<UndoSnapshot, kUndoSlots> slots;
    int head = 0;
    int tail = 0;
};

// One table for the program's run, made on first use (it is large).
UndoRing& ring() {
    static const std::unique_ptr<UndoRing> table = std::make_unique<UndoRing>();
    return *table;
}

void store(UndoSnapshot& s) {
    for (int i = 0; i < kGridRows * kGridCols; ++i) s.tiles[i] = field_cells[i].tile;
    for (int i = 0; i < kFcharCount; ++i) fchar_write_image(fchar_table[i], s.chars[i].data());
    s.objects = fobj_table;
}

// A slot the pool no longer holds shows the blank tile.
int live_slot(std::int32_t slot) {
    if (slot <= 0 || slot >= kTileSlots) return 0;
    const TileSlot& t = tile_slots[slot];
    return t.used && t.surface ? slot : 0;
}

void restore(const UndoSnapshot& s) {
    for (int row = 0; row < kGridRows; ++row)
        for (int col = 0; col < kGridCols; ++col)
            maded_cell_set_tile(row, col, live_slot(s.tiles[row * kGridCols + col]));
    for (int i = 0; i < kFcharCount; ++i) fchar_read_image(s.chars[i].data(), fchar_table[i]);
    fchar_bind_type_names();
    for (int i = 0; i < kFobjCount; ++i) {
        fobj_table[i] = s.objects[i];
        FieldObject& o = fobj_table[i];
        o.def = o.used ? objpanel_get_object(o.panel_page, o.panel_slot) : nullptr;
    }
}

}  // namespace

void undo_reset() {
    UndoRing& r = ring();
    r.head = r.tail = 0;
    store(r.slots[0]);
}

void undo_push() {
    UndoRing& r = ring();
    r.head = (r.head + 1) % kUndoSlots;
    if (r.head == r.tail) r.tail = (r.tail + 1) % kUndoSlots;
    store(r.slots[r.head]);
}

void undo_store_head() { store(ring().slots[ring().head]); }

int undo_step_back() {
    UndoRing& r = ring();
    if (r.head == r.tail) {
        msg_beep();
        return 0;
    }
    r.head = (r.head + kUndoSlots - 1) % kUndoSlots;
    restore(r.slots[r.head]);
    return 1;
}

int undo_depth() {
    const UndoRing& r = ring();
    return (r.head - r.tail + kUndoSlots) % kUndoSlots;
}

void maded_undo_install() {
    maded_hooks().undo_reset = undo_reset;
    maded_hooks().undo_step_back = [] { undo_step_back(); };
}
