// Map-mode editing of the field editor: the left button by map tool (pasting the map
// source selection or the map combination, erasing cells, filling a dragged area with a
// repeated pattern, copying areas of the field itself), the pointer's feedback while it
// moves, and the two copy buffers with their frames. Every step is recorded in the undo
// ring (maded_undo.h) once per stroke: a press or a drag, however many cells it crosses.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"

// Where the paste tools take their tiles: the map source editor's selection and the map
// combination editor's tiles (maded_map_install fills it from those editors). Each member
// may stay null; the source then has nothing.
// Pixel pointers point at 256 16-bit 565 values.
struct MapPasteSource {
    int (*mapsrc_has_selection)() = nullptr;  // 1 when a selection exists
    // The selection's size in cells (rows first); 1, or 0 without one.
    int (*mapsrc_get_selection_cells)(int* rows, int* columns) = nullptr;
    // Selection entry k (row-major) with its sheet row and column; null past the last.
    const std::uint16_t* (*mapsrc_get_selected)(int k, int* row, int* column) = nullptr;
    int (*mapcom_has_data)() = nullptr;  // 1 when the combination has tiles
    int (*mapcom_get_bounds_cells)(int* rows, int* columns) = nullptr;
    // Entry k with its row and column offset from the combination's corner; null past it.
    const std::uint16_t* (*mapcom_get_tile)(int k, int* row, int* column) = nullptr;
    // The pattern tile at (row, column) of a rows x columns repetition; null for none.
    const std::uint16_t* (*mapcom_get_tile_at)(int row, int column, int rows, int columns) = nullptr;
};
// The source in force (all null until maded_map_install).
MapPasteSource& maded_paste_source();

// Texts of the tools.
inline constexpr const char* kNoMapSource = "선택된 맵소스가 없읍니다.";
inline constexpr const char* kNoMapCom = "선택된 맵조합이 없읍니다.";
inline constexpr const char* kWholeCopyTooMany = "전체영역복사는 오브젝트를 500개까지만 복사합니다.";
constexpr int kWholeCopyObjects = 500;

// The left button in map mode (WM_LBUTTONDOWN or WM_LBUTTONUP), by the map tool.
void maded_map_lbutton(pf::Hwnd window, std::uint32_t msg);
// The pointer moved in map mode: drag feedback and the continuous paste and erase.
void maded_map_mousemove(pf::Hwnd window);

// Pastes the map source selection / the map combination with its first cell at the
// pointer's cell; cells outside the field are skipped.
void maded_paste_mapsrc(pf::Hwnd window);
void maded_paste_mapcom(pf::Hwnd window);
// Erases the pointer's cell (slot 0) when it lies inside the field.
void maded_erase_at_cursor(pf::Hwnd window);
// Starts a drag at the pointer's cell; 1, or 0 (no drag) outside the 120 x 120 grid.
int maded_drag_start(pf::Hwnd window);
// The drag's cells clamped to the field: first and last (x column, y row); 0 when the
// field has no cell under the drag.
int maded_drag_cells(pf::Point* first, pf::Point* last);
// Erases every cell of the drag rectangle.
void maded_erase_area(pf::Hwnd window);
// Fills the drag rectangle with the map source selection (1192) or the combination (1193)
// repeated from its top-left.
void maded_area_fill_from_source(pf::Hwnd window, int tool);

// ---- the map-area copy (tools 1196 and 1195) -------------------------------------------
void maded_area_copy_clear();
// Copies the drag rectangle's used cells (their positions, not their pictures).
void maded_area_copy_take();
int maded_area_copy_has_data();
// The copied area's frame (field pixels, inclusive); 0 when empty.
int maded_area_copy_frame(pf::Rect* frame);
// Pastes the copy with its top-left at the cell (row, col); cells are read from the field
// at paste time, so an overlapping paste reads cells it has just written.
void maded_area_copy_paste_at(pf::Hwnd window, int row, int col);

// ---- the whole-area copy (tools 1197 and 1199) -------------------------------------------
void maded_whole_copy_clear();
void maded_whole_copy_clear_objects();
// Copies the rectangle of cells (first, last: x column, y row) with the placements wholly
// inside it (at most 500; more are left out with a message).
void maded_whole_copy_take(pf::Point first, pf::Point last);
int maded_whole_copy_has_data();
int maded_whole_copy_frame(pf::Rect* frame);
// The number of placements held.
int maded_whole_copy_object_count();
// Pastes the copy at the cell (row, col): cells inside the field, then the placements at
// their places relative to the frame.
void maded_whole_copy_paste_at(pf::Hwnd window, int row, int col);

// Fills the paste source from the map editors and the field editor's map-mode and copy
// hooks.
void maded_map_install();
