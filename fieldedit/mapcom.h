// The map combination editor: cells of the map source sheet placed on a free canvas, the
// area selection that the field editor copies from, the .MCO file, and its picture
// window with menu 131 and dialog 132.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "fieldedit/mapsrc.h"
#include "platform/ddraw.h"
#include "platform/types.h"

constexpr int MAPCOM_TILE_MAX = 4000;
constexpr char kMapComMagic[] = "16MAPCOM";
constexpr int kMapcomMenu = 131;
constexpr int kMapcomDialog = 132;
constexpr char kMapcomCaption[] = "맵 조합";
constexpr int kPlaceCursor = 138, kDeleteCursor = 139, kAreaCursor = 140;

// Menu 131.
enum : int {
    kMapcomCmdNew = 40028,
    kMapcomCmdLoad = 40029,
    kMapcomCmdSave = 40030,
    kMapcomCmdSaveAs = 40037,
    kMapcomCmdEnd = 40031,
    kMapcomCmdRedraw = 40033,
    kMapcomCmdZoom1 = 40041,
    kMapcomCmdZoom2 = 40038,
    kMapcomCmdZoom4 = 40039,
    kMapcomCmdZoom8 = 40040,
};
// Dialog 132.
enum : int {
    kMapcomPlace = 1023,
    kMapcomDelete = 1021,
    kMapcomArea = 1022,
    kMapcomGridOn = 1025,
    kMapcomGridOff = 1026,
    kMapcomDlgCancel = 1024,
};

struct MapComTile {
    std::int32_t used = 0;
    std::int32_t src_row = 0, src_col = 0;  // the map source cell it was taken from
    std::int32_t x = 0, y = 0;              // canvas pixels, multiples of 16
    MapTile pixels{};
};

struct MapComSelEntry {
    std::int32_t used = 0;
    std::int32_t tile = -1;  // index in the tile table
};

struct MapComState {
    std::vector<MapComTile> tiles = std::vector<MapComTile>(MAPCOM_TILE_MAX);
    std::vector<MapComSelEntry> selection = std::vector<MapComSelEntry>(MAPCOM_TILE_MAX);
    pf::Rect band{};  // the area-selection rectangle, right/bottom exclusive
    int area_drag = 0;
    int placing = 0;  // the left button is down in tool 0 or 1
    int origin_row = 0, origin_col = 0;
    int tool = 0;     // 0 place, 1 delete, 2 area select
    int view_x = 0, view_y = 0;
    int extent_w = 0, extent_h = 0;
    int zoom = 1;
    int grid = 1;
    int changed = 0;
    std::string file_name;
    pf::Hwnd window = 0;
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef back;
};
MapComState& mapcom_state();

// ---- the canvas ---------------------------------------------------------------------------
// Places the map source selection with its first cell on canvas point (x, y), keeping the
// cells' arrangement; a covered cell takes the new content. Points left of or above the
// canvas are skipped; a full table ends the walk. Tiles placed or replaced.
int mapcom_place(int x, int y);
// Deletes the first tile covering canvas point (x, y); 1, or 0 when none.
int mapcom_delete_at(int x, int y);
// Frees every tile and empties the selection and the extents.
void mapcom_clear();
// The area drag: press on a canvas point, move, release.
void mapcom_area_press(int x, int y);
void mapcom_area_move(int x, int y);
void mapcom_area_release();
// Tiles in use.
int mapcom_tile_count();

// ---- queries for the field editor ---------------------------------------------------------
// 1 when the window is open and the area selection is not empty.
int mapcom_has_data();
// The selection's bounds in pixels / in cells (rows first); 0 when closed or empty.
int mapcom_get_bounds_px(int* width, int* height);
int mapcom_get_bounds_cells(int* rows, int* columns);
// Pixels of selection entry k with its row and column from the rectangle's corner; null
// when closed, unused or outside 0..3999.
const std::uint16_t* mapcom_get_tile(int k, int* row, int* column);
// Pixels for a pattern fill at (row, column) repeating rows x columns; (0, 0) takes the
// origin anew. Null when closed, nothing there, or rows or columns not positive.
const std::uint16_t* mapcom_get_tile_at(int row, int column, int rows, int columns);
// The border zone of a block holding (x, y): 0..7, or -1.
int mapcom_zone_at(int left, int top, int right, int bottom, int x, int y);

// ---- files ------------------------------------------------------------------------------
// The .MCO image of the placed tiles (each with its own pixels) and the palette area.
std::vector<std::uint8_t> mapcom_file_bytes();
// Writes the .MCO file through a temporary file; 1, or 0 when it could not be written.
int mapcom_write(const char* path);
// Reads a .MCO after checking all of it (magic, count, length, points, no cell twice) in
// place of the combination; 1, or 0 with the combination untouched (a wrong file said).
int mapcom_load(const char* path);
// The open box, then mapcom_load; 1 loaded.
int mapcom_read();
// "저장할 데이타가 없읍니다." for an empty combination (0); else the save box (0 when
// cancelled or failed), or the given name; 1 written.
int mapcom_save_as();
int mapcom_save_to(const char* name);
int mapcom_save();
// New: asks about unsaved work (Cancel or a failed save keeps it); 1 when emptied.
int mapcom_new();
// The question of a close: 1 when the window may close.
int mapcom_confirm_close();

// ---- the window -------------------------------------------------------------------------
// Opens the window (the map source editor does); nothing when open.
void mapcom_open();
pf::Hwnd mapcom_get_hwnd();
// Posts WM_CLOSE when open.
void mapcom_close();
// Releases the tiles and the window's objects (a second call does nothing).
void mapcom_release(pf::Hwnd window);
// The tool's pointer shape.
void mapcom_set_tool(int tool);
