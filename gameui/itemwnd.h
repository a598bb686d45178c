// The item windows of the status screen: the party inventory sorted into seven categories
// by each item's wear position (0 general, 1 head, 2 around the head, 3 hand, 4 hand area,
// 5 body, 6 feet), five 72 x 72 cells showing a scrollable window onto one category, the
// pictures of the items a member wears in the eight equipment cells, and the rules by
// which the item in a cell is used or equipped. Entries hold inventory slots and read the
// item's name, file and counts from the inventory when drawn, so a freed slot never
// leaves a dangling text behind.
#pragma once
#include <array>
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"

constexpr int kItemwndCategories = 7;
constexpr int kItemwndCells = 5;
constexpr int kItemwndCellSize = 72;
// A category holds as many entries as the inventory has slots.
constexpr int kItemwndCapacity = 1000;
constexpr int kItemwndEquipCells = 8;
constexpr pf::ColorRef kItemwndNameColour = 0xC8C8C8;
constexpr pf::ColorRef kItemwndCursedColour = 0x3232C8;
constexpr pf::ColorRef kItemwndCountColour = 0xFFFFFF;
// The body slots the equipment cells show, in the order of the cells.
constexpr std::array<int, kItemwndEquipCells> kItemwndCellBodySlot = {0, 1, 2, 6, 4, 3, 7, 5};

// Lays out the five cells (each 72 x 72, centred in its cell frame), makes the 13 picture
// surfaces on dd and fills every category from the used inventory slots in slot order.
void itemwnd_build(pf::DdDisplay* dd, const std::array<pf::Rect, kItemwndCells>& cell_frames);
// Empties every category (counts and tops 0).
void itemwnd_clear_all();
// Refills one category from the inventory keeping its top, clamped; the new top (0 for a
// category outside 0..6).
int itemwnd_rebuild(int category);
// 0 when count is 5 or less; otherwise top kept within 0..count - 5.
int itemwnd_clamp_top(int top, int count);
// Moves the top by delta within 0..count - 5; nothing with fewer than 6 entries.
void itemwnd_scroll(int category, int delta);
// Brings the inventory slot's entry into the last cell when it lies past the fifth entry
// and is not visible.
void itemwnd_scroll_to(int category, int inventory_slot);
int itemwnd_count(int category);
int itemwnd_top(int category);
// The top's address (the status screen's knob moves it); null outside 0..6.
std::int32_t* itemwnd_top_ptr(int category);
// The entry of the inventory slot in the category, -1 when none.
int itemwnd_find_slot(int category, int inventory_slot);
// The inventory slot of entry position, -1 outside the category.
int itemwnd_entry_slot(int category, int position);
// The inventory slot shown in visible cell 0..4, -1 when the cell is empty.
int itemwnd_cell_slot(int category, int cell);
// The description of the item in the cell, null when the cell is empty.
const char* itemwnd_cell_text(int category, int cell);
// The cell's 72 x 72 rectangle (as laid out by itemwnd_build).
pf::Rect itemwnd_cell_rect(int cell);

// Draws the visible cells of the category (a darkened picture, the picture again when a
// unit is carried: only its red channel for a cursed item, the carried count) and gives
// back each drawn cell's name and colour (null and kItemwndNameColour for the others).
void itemwnd_draw_list(pf::DdSurface* surface, int category, std::array<const char*, kItemwndCells>& names,
                       std::array<pf::ColorRef, kItemwndCells>& colours);
// Forgets the equipment cells / registers the next one (only its left and top are used;
// the ninth wraps to the first).
void itemwnd_equip_cells_reset();
void itemwnd_add_equip_cell(const pf::Rect& rect);
// Draws the member's worn items into the equipment cells: a shadow, then the picture (red
// channel only when cursed); an item marked as being dragged shows only its shadow.
void itemwnd_draw_equipment(pf::DdSurface* surface, int member);
// 1 when items of the category may go into the body slot chosen on the status screen.
int itemwnd_fits_slot(int category);
// Uses or equips the item in the cell for the member (the rules of the status screen);
// the category's top is kept.
void itemwnd_use_or_equip(int member, int category, int cell);
// Releases the 13 picture surfaces and forgets their keys.
void itemwnd_free_pictures();
