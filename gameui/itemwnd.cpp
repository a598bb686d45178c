#include "gameui/itemwnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "gameui/status.h"
#include "media/fx16_blit.h"
#include "media/sprite.h"
#include "media/surf.h"
#include "media/text.h"
#include "runtime/fchar_equip.h"
#include "runtime/inv.h"
#include "runtime/inv_use.h"
#include "runtime/item.h"

namespace {

constexpr int kHandLeft = 2, kHandRight = 4;
constexpr int kDarkLevel = 1;

struct Category {
    std::int32_t count = 0;
    std::int32_t top = 0;
    std::array<std::int32_t, kItemwndCapacity> slots{};
};

struct Picture {
    std::string key;
    bool used = false;
    pf::SurfaceRef surface;
};

template <std::size_t N>
struct PictureCache {
    std::array<Picture, N> slots;

    void clear_marks() {
        for (Picture& p : slots) p.used = false;
    }
    void mark(const std::string& key) {
        for (Picture& p : slots)
            if (p.surface && p.key == key) p.used = true;
    }
    // The cached picture of the file, loaded into the first slot not used this frame.
    pf::DdSurface* get(const std::string& file) {
        for (Picture& p : slots)
            if (p.surface && p.key == file) {
                p.used = true;
                return p.surface.get();
            }
        for (Picture& p : slots) {
            if (!p.surface || p.used) continue;
            surf_clear(p.surface.get());
            item_load_image(nullptr, p.surface.get(), file.c_str());
            p.key = file;
            p.used = true;
            return p.surface.get();
        }
        return nullptr;
    }
    void make(pf::DdDisplay* dd) {
        for (Picture& p : slots) {
            p = Picture{};
            p.surface = surf_create_sysmem(dd, kItemwndCellSize, kItemwndCellSize);
        }
    }
    void release() {
        for (Picture& p : slots) p = Picture{};
    }
};

std::array<Category, kItemwndCategories> categories;
std::array<pf::Rect, kItemwndCells> cells{};
std::array<pf::Rect, kItemwndEquipCells> equip_cells{};
int equip_cell_next = 0;
PictureCache<kItemwndCells> list_pictures;
PictureCache<kItemwndEquipCells> equip_pictures;

bool category_ok(int c) { return c >= 0 && c < kItemwndCategories; }

const ItemRecord* item_at(int slot) {
    return inv_is_used(slot) ? &inv_table[static_cast<std::size_t>(slot)] : nullptr;
}

void fill(int c) {
    Category& cat = categories[static_cast<std::size_t>(c)];
    cat.count = 0;
    for (int slot = 0; slot < INV_SLOTS && cat.count < kItemwndCapacity; ++slot) {
        const ItemRecord* item = item_at(slot);
        if (item && item->wear == c) cat.slots[static_cast<std::size_t>(cat.count++)] = slot;
    }
}

bool cursed_in(int member, int body_slot) { return inv_is_cursed(fchar_get_equip_item(member, body_slot)) != 0; }

void use_general(int member, int slot) {
    const ItemRecord* item = item_at(slot);
    if (!item || !inv_can_equip(slot, member)) return;
    if (item->has_effect) {
        if (item->effect_kind != kEffectAntidote) return;  // other effects are for battle
        inv_effect_antidote(member, slot);
    }
    inv_use_or_equip(member, slot);
    itemwnd_rebuild(0);
}

void equip(int member, int category, int slot) {
    if (!itemwnd_fits_slot(category)) return;
    const int chosen = status_get_equip_slot();
    const ItemRecord* item = item_at(slot);
    const bool two_handed = fchar_hand_item_test(member) || (item && item->hands == 2);
    if ((chosen == kHandLeft || chosen == kHandRight) && two_handed &&
        (cursed_in(member, kHandLeft) || cursed_in(member, kHandRight)))
        return;
    if (cursed_in(member, chosen) || !item) return;
    inv_use_or_equip(member, slot);
    itemwnd_rebuild(category);
}

}  // namespace

void itemwnd_build(pf::DdDisplay* dd, const std::array<pf::Rect, kItemwndCells>& cell_frames) {
    for (int i = 0; i < kItemwndCells; ++i) {
        const pf::Rect& f = cell_frames[static_cast<std::size_t>(i)];
        const int x = f.left + ((f.right - f.left - kItemwndCellSize) >> 1);
        const int y = f.top + ((f.bottom - f.top - kItemwndCellSize) >> 1);
        cells[static_cast<std::size_t>(i)] = pf::Rect{x, y, x + kItemwndCellSize, y + kItemwndCellSize};
    }
    list_pictures.make(dd);
    equip_pictures.make(dd);
    itemwnd_clear_all();
    for (int c = 0; c < kItemwndCategories; ++c) fill(c);
}

void itemwnd_clear_all() {
    for (Category& c : categories) {
        c.count = 0;
        c.top = 0;
    }
}

int itemwnd_rebuild(int category) {
    if (!category_ok(category)) return 0;
    Category& c = categories[static_cast<std::size_t>(category)];
    fill(category);
    c.top = itemwnd_clamp_top(c.top, c.count);
    return c.top;
}

int itemwnd_clamp_top(int top, int count) {
    if (count <= kItemwndCells) return 0;
    return std::clamp(top, 0, count - kItemwndCells);
}

void itemwnd_scroll(int category, int delta) {
    if (!category_ok(category)) return;
    Category& c = categories[static_cast<std::size_t>(category)];
    if (c.count <= kItemwndCells) return;
    c.top = std::clamp(c.top + delta, 0, c.count - kItemwndCells);
}

void itemwnd_scroll_to(int category, int inventory_slot) {
    const int i = itemwnd_find_slot(category, inventory_slot);
    if (i <= kItemwndCells - 1) return;
    Category& c = categories[static_cast<std::size_t>(category)];
    if (i <= c.top || i > c.top + kItemwndCells - 1) c.top = i - (kItemwndCells - 1);
}

int itemwnd_count(int category) { return category_ok(category) ? categories[static_cast<std::size_t>(category)].count : 0; }
int itemwnd_top(int category) { return category_ok(category) ? categories[static_cast<std::size_t>(category)].top : 0; }
std::int32_t* itemwnd_top_ptr(int category) {
    return category_ok(category) ? &categories[static_cast<std::size_t>(category)].top : nullptr;
}

int itemwnd_find_slot(int category, int inventory_slot) {
    if (!category_ok(category)) return -1;
    const Category& c = categories[static_cast<std::size_t>(category)];
    for (int i = 0; i < c.count; ++i)
        if (c.slots[static_cast<std::size_t>(i)] == inventory_slot) return i;
    return -1;
}

int itemwnd_entry_slot(int category, int position) {
    if (!category_ok(category)) return -1;
    const Category& c = categories[static_cast<std::size_t>(category)];
    if (position < 0 || position >= c.count) return -1;
    return c.slots[static_cast<std::size_t>(position)];
}

int itemwnd_cell_slot(int category, int cell) {
    if (cell < 0 || cell >= kItemwndCells) return -1;
    const int slot = itemwnd_entry_slot(category, itemwnd_top(category) + cell);
    return inv_is_used(slot) ? slot : -1;
}

const char* itemwnd_cell_text(int category, int cell) {
    const ItemRecord* item = item_at(itemwnd_cell_slot(category, cell));
    return item ? item->description.c_str() : nullptr;
}

pf::Rect itemwnd_cell_rect(int cell) {
    return cell >= 0 && cell < kItemwndCells ? cells[static_cast<std::size_t>(cell)] : pf::Rect{};
}

void itemwnd_draw_list(pf::DdSurface* surface, int category, std::array<const char*, kItemwndCells>& names,
                       std::array<pf::ColorRef, kItemwndCells>& colours) {
    names.fill(nullptr);
    colours.fill(kItemwndNameColour);
    list_pictures.clear_marks();
    for (int i = 0; i < kItemwndCells; ++i)
        if (const ItemRecord* item = item_at(itemwnd_cell_slot(category, i))) list_pictures.mark(item->file);
    for (int i = 0; i < kItemwndCells; ++i) {
        const ItemRecord* item = item_at(itemwnd_cell_slot(category, i));
        if (!item) break;
        names[static_cast<std::size_t>(i)] = item->name.c_str();
        if (item->cursed) colours[static_cast<std::size_t>(i)] = kItemwndCursedColour;
        const pf::Rect& cell = cells[static_cast<std::size_t>(i)];
        if (pf::DdSurface* pic = list_pictures.get(item->file); pic && surface) {
            fx16_dark(surface, cell.left, cell.top, pic, nullptr, 0, kDarkLevel);
            if (item->carried >= 1) {
                if (item->cursed) fx16_red_channel(surface, cell.left, cell.top, pic, nullptr);
                else spr_blit_clipped(surface, cell.left, cell.top, pic, nullptr, 0);
            }
        }
        char count[16];
        std::snprintf(count, sizeof count, "%d", static_cast<int>(item->carried));
        text_out_trans(surface, cell.left + 2, cell.top + 2, count, kItemwndCountColour);
    }
}

void itemwnd_equip_cells_reset() {
    equip_cells = {};
    equip_cell_next = 0;
}

void itemwnd_add_equip_cell(const pf::Rect& rect) {
    equip_cells[static_cast<std::size_t>(equip_cell_next)] = rect;
    equip_cell_next = (equip_cell_next + 1) % kItemwndEquipCells;
}

void itemwnd_draw_equipment(pf::DdSurface* surface, int member) {
    if (!surface) return;
    equip_pictures.clear_marks();
    for (int k = 0; k < kItemwndEquipCells; ++k) {
        const std::int32_t value = fchar_get_equip_slot(member, kItemwndCellBodySlot[static_cast<std::size_t>(k)]);
        if (value < 0) continue;
        const bool marked = value >= EQUIP_MARK;
        const ItemRecord* item = item_at(marked ? value - EQUIP_MARK : value);
        if (!item) continue;
        pf::DdSurface* pic = equip_pictures.get(item->file);
        if (!pic) continue;
        const pf::Rect& cell = equip_cells[static_cast<std::size_t>(k)];
        fx16_dark(surface, cell.left + 2, cell.top + 2, pic, nullptr, 0, kDarkLevel);
        if (marked) continue;
        if (item->cursed) fx16_red_channel(surface, cell.left, cell.top, pic, nullptr);
        else spr_blit_clipped(surface, cell.left, cell.top, pic, nullptr, 0);
    }
}

int itemwnd_fits_slot(int category) {
    const int slot = status_get_equip_slot();
    switch (category) {
    case 0: return 1;
    case 1: return slot == 0;
    case 2: return slot == 1;
    case 3: return slot == 2 || slot == 4;
    case 4: return slot == 3 || slot == 5;
    case 5: return slot == 6;
    case 6: return slot == 7;
    default: return 0;
    }
}

void itemwnd_use_or_equip(int member, int category, int cell) {
    const int slot = itemwnd_cell_slot(category, cell);
    if (slot < 0) return;
    if (category == 0) use_general(member, slot);
    else equip(member, category, slot);
}

void itemwnd_free_pictures() {
    list_pictures.release();
    equip_pictures.release();
}
