// The map source editor: the tile sheet of 120 rows by 40 columns of 16 x 16 cells that
// fields are built from, its .MAP file, the import of pictures cut into cells, the
// selection that the other map tools copy from, and its picture window with menu 123
// and dialog 141.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ddraw.h"
#include "platform/types.h"

constexpr int MAPSRC_ROWS = 120;
constexpr int MAPSRC_COLS = 40;
constexpr int MAPSRC_CELLS = MAPSRC_ROWS * MAPSRC_COLS;
constexpr int MAPSRC_SEL_MAX = 2000;
constexpr int kMapTilePixels = 256;      // 16 x 16
constexpr int kMapTileBytes = 512;
constexpr int kMapFileHead = 1292;       // magic, count, two palettes
constexpr int kMapFileRecord = 528;      // row, column, x, y, pixels
constexpr char kMapSrcMagic[] = "16MAPSRC";

constexpr int kMapsrcMenu = 123;
constexpr int kMapsrcDialog = 141;
constexpr int kWaitCursor = 128;
constexpr char kMapsrcCaption[] = "맵 소스";

// Menu 123.
enum : int {
    kMapsrcCmdNew = 40027,
    kMapsrcCmdImportOpt = 40022,
    kMapsrcCmdImportAll = 40085,
    kMapsrcCmdLoad = 40023,
    kMapsrcCmdSave = 40024,
    kMapsrcCmdSaveAs = 40026,
    kMapsrcCmdEnd = 40025,
    kMapsrcCmdRedraw = 40032,
    kMapsrcCmdZoom1 = 40042,
    kMapsrcCmdZoom2 = 40043,
    kMapsrcCmdZoom4 = 40044,
    kMapsrcCmdZoom8 = 40045,
};
// Dialog 141.
enum : int { kMapsrcEditCell = 1024, kMapsrcGridOn = 1022, kMapsrcGridOff = 1021, kMapsrcDlgCancel = 1023 };

using MapTile = std::array<std::uint16_t, kMapTilePixels>;

// One cell of the sheet; x and y are its sheet pixels (column x 16, row x 16).
struct MapSrcCell {
    std::int32_t used = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    MapTile pixels{};
};

struct MapSrcSelEntry {
    std::int32_t used = 0;
    std::int32_t row = 0;
    std::int32_t column = 0;
};

// The editor's whole state (one editor).
struct MapSrcState {
    std::vector<MapSrcCell> sheet = std::vector<MapSrcCell>(MAPSRC_CELLS);  // [row * 40 + column]
    std::int32_t tile_count = 0;
    std::vector<MapSrcSelEntry> selection = std::vector<MapSrcSelEntry>(MAPSRC_SEL_MAX);
    pf::Rect band{};          // selection rectangle in sheet pixels, right/bottom exclusive
    int band_shown = 0;
    int dragging = 0;
    int view_x = 0, view_y = 0;
    int extent_w = 0, extent_h = 0;  // largest x + 16 and y + 16 of the used cells
    int zoom = 1;
    int grid = 1;
    std::array<std::uint8_t, 768> rgb_palette{};
    std::array<std::uint16_t, 256> palette16{};
    int palette_valid = 0;
    std::string file_name;
    int changed = 0;
    int ready = 0;
    pf::Hwnd window = 0;
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef back;
};
MapSrcState& mapsrc_state();

// What the editor asks of other parts of the program; members left null do nothing.
struct MapSrcHooks {
    // Called after the sheet or its selection changed (the field editor may redraw).
    void (*sheet_changed)() = nullptr;
    // The map combination window that opens beside this one and closes with it.
    void (*partner_open)() = nullptr;
    void (*partner_close)() = nullptr;         // releases it (both were asked) and posts it WM_CLOSE
    pf::Hwnd (*partner_window)() = nullptr;
    // Asks about the partner's unsaved work before both close; 1 when it may close.
    int (*partner_confirm_close)() = nullptr;
    // The paint dialog on one selected cell (owner, row, column, its pixels).
    void (*paint_open)(pf::Hwnd owner, int row, int column, const std::uint16_t* pixels) = nullptr;
};
MapSrcHooks& mapsrc_hooks();

// ---- block comparisons ----------------------------------------------------------------
// 1 when the first n bytes of a and b are equal, else 0.
int bytes_equal(const void* a, const void* b, int n);
// 1 when the first n bytes of block are all zero, else 0.
int bytes_all_zero(const void* block, int n);
// 1 when the first n 16-bit words of a and b are equal, else 0.
int words_equal(const std::uint16_t* a, const std::uint16_t* b, int n);

// ---- whole files ------------------------------------------------------------------------
// Creates the file (through a temporary file) with n bytes of buffer; 1, or 0 when it
// could not be written whole (the old file then stays).
int file_write_all(const char* path, const void* buffer, int n);
// Reads the whole file into buffer, at most capacity bytes; the bytes read, or -1 when
// the file is missing or longer than capacity.
int file_read_all(const char* path, void* buffer, int capacity);

// ---- the sheet ------------------------------------------------------------------------
// Empties every cell (x, y back to column x 16, row x 16), the tile count, the selection,
// the band and the content extent; the palettes' bytes stay but are no longer valid.
void mapsrc_clear_sheet();
// Adds a tile in the first empty cell (row-major): the cell's index, or -1 when the sheet
// is full (nothing said). Grows the extent, sets the changed flag, counts the tile.
int mapsrc_add_tile(const std::uint16_t* pixels);
// Cuts a picture of width x height 565 pixels (rows of stride pixels) into 16 x 16 blocks
// row-major, the incomplete right and bottom strips left out, and adds them: mode 0 skips
// blank blocks and blocks equal to a used cell, mode 1 keeps every block. Cells added.
int mapsrc_import_pixels(const std::uint16_t* picture, int width, int height, int stride, int mode);
// Imports a BMP picture file in the mode, with the size questions; cells added, -1 when
// refused or stopped.
int mapsrc_import_bmp(const char* path, int mode);
// Imports an 8-bit PCX from its open file, keeping every block (all) or not; the file's
// palette becomes the sheet's. Cells added, -1 when refused or stopped.
int mapsrc_import_pcx(std::FILE* file);
int mapsrc_import_pcx_all(std::FILE* file);

// The .MAP image of the sheet, used cells row-major.
std::vector<std::uint8_t> mapsrc_file_bytes();
// Writes the .MAP file through a temporary file: 1, after which the changed flag is clear
// and the file name is the path; 0 when it could not be written (flag kept).
int mapsrc_write(const char* path);
// Reads a .MAP file into the sheet after checking all of it (magic, count, length, rows,
// columns, coordinates, no cell twice, no cell already used); 1, or 0 with the sheet as it
// was (a wrong file is said, a missing one is not).
int mapsrc_read(const char* path);
// The same in place of the whole sheet, which is emptied only once the file proved sound;
// the changed flag is clear afterwards. 1, or 0 with the sheet untouched.
int mapsrc_load(const char* path);

// ---- selection --------------------------------------------------------------------------
// The drag of the band: the press on sheet pixel (x, y), a move to it, the release.
void mapsrc_band_press(int x, int y);
void mapsrc_band_move(int x, int y);
void mapsrc_band_release();
// Empties the selection list.
void mapsrc_clear_selection();
// The number of selection entries in use.
int mapsrc_selection_count();

// ---- queries for the other map tools ---------------------------------------------------
// 1 when the window is open and something is selected, else 0.
int mapsrc_has_selection();
// Selection size in pixels / in cells (rows first); 0 when closed or nothing selected.
int mapsrc_get_selection_px(int* width, int* height);
int mapsrc_get_selection_cells(int* rows, int* columns);
// Pixels of selection entry k with its row and column; null when closed, unused or out
// of 0..1999.
const std::uint16_t* mapsrc_get_selected(int k, int* row, int* column);
// Copies both palettes; 1, or 0 when no palette is valid.
int mapsrc_get_palettes(std::uint8_t* rgb768, std::uint16_t* palette256);
// Pixels of the cell, null when empty or outside the sheet.
const std::uint16_t* mapsrc_get_cell(int row, int column);
// 1 with the first empty cell, 0 when all 4800 are used.
int mapsrc_find_free_cell(int* row, int* column);
// Adds a painted tile as a new cell and repaints; 1, or 0 when the sheet is full.
int mapsrc_append_tile(const std::uint16_t* pixels);

// ---- the window ----------------------------------------------------------------------
// Opens the editor (and the map combination window beside it); nothing when open.
void mapsrc_open();
// The window, 0 when closed.
pf::Hwnd mapsrc_get_hwnd();
// Posts WM_CLOSE to the window when it is open.
void mapsrc_close();
// Offers to save a changed sheet (yes saves through the save box); the flag is cleared
// after a save or a no. 1 when the sheet may be let go, 0 when a save was wanted but did
// not happen (the flag then stays).
int mapsrc_ask_save();
// Sets the changed flag.
void mapsrc_set_changed(int changed);
// The save box proposing name, then the write; 1 written, 0 cancelled or failed.
int mapsrc_save_as(const char* name);
// The question of a close the user started: 1 when the window may close (saved, or not
// wanted), 0 after Cancel or a save that did not happen.
int mapsrc_confirm_close();
// Releases the sheet and the window's objects as the closing window does (the asking is
// the caller's); the placement is saved.
void mapsrc_release(pf::Hwnd window);
