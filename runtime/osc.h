// Object files (.OSC): the one reader and writer of the format. The field's object panel
// loads run-time objects with osc_load and previews with osc_load_image; the object
// editor builds the shared tile table from its frames, writes with osc_fsave /
// osc_fsave_single and reads back with osc_read_into_editor.
//
// Layout (little-endian; int32 unless said): a 32-byte header (uint8 kind, uint8 animation
// mode, 2 zero bytes, frame count, ms per frame, width, height, tile width 16, tile height
// 16, tile count); tile count tiles of 256 565 pixels (512 bytes, top row first); then
// for an animation file (kind 0) frame count blocks {yOffset, rows, cols, rows levels,
// effect, rows x cols cells}, the movement block (1213, start x, start y, step x, step y)
// and the shadow; for a single-frame file (kind 1) one block without yOffset and the
// shadow. A cell: uint8 play mode, int32 WAV path length n, n bytes, uint8 key colour,
// uint8 event, int32 tile index. Cells and levels go row by row from the BOTTOM row of the
// picture, each row left to right: cell k = i * cols + j is picture row i counted from the
// bottom.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/ddraw.h"

constexpr int OBJ_MAX_FRAMES = 50;
constexpr int OBJ_MAX_ROWS = 60;     // cell rows of a frame (960 pixels)
constexpr int OSC_MAX_TILES = 5000;  // a file holds at most OSC_MAX_TILES - 1 tiles
constexpr std::int32_t OSC_MOVE_MARK = 1213;
constexpr int OSC_TILE_PIXELS = 256;  // 16 x 16
constexpr int OSC_MAX_WAV = 99;       // bytes of a cell's WAV path without terminator
constexpr int OSC_HEADER_BYTES = 32;

// File kinds.
constexpr std::uint8_t kOscAnimation = 0;
constexpr std::uint8_t kOscSingle = 1;

// Cell values.
constexpr std::uint8_t kOscPlayNone = 255;  // play modes: 0 Once, 1 X_once, 2 Repeat, 3 X_Rep
constexpr std::uint8_t kOscKeyBlack = 0;    // colour 0 is transparent
constexpr std::uint8_t kOscKeyOpaque = 1;
constexpr std::uint8_t kOscKeyAlways = 2;   // the whole cell counts as transparent
constexpr std::uint8_t kOscKeyAuto = 3;     // not decided yet (new cells)
constexpr std::uint8_t kOscEventWall = 0;
constexpr std::uint8_t kOscEventFire = 1;   // left click or Enter
constexpr std::uint8_t kOscEventNone = 2;

// Animation modes.
constexpr std::uint8_t kOscPingPong = 0, kOscRepeat = 1, kOscOnce = 2, kOscEventMode = 3;

// The file's header.
struct OscHeader {
    std::uint8_t kind = kOscAnimation;
    std::uint8_t anim_mode = kOscRepeat;
    std::int32_t frame_count = 0;
    std::int32_t ms_per_frame = 0;
    std::int32_t width = 0, height = 0;  // pixels
    std::int32_t tile_width = 16, tile_height = 16;
    std::int32_t tile_count = 0;
    friend bool operator==(const OscHeader&, const OscHeader&) = default;
};

// The header's first four bytes as one int32 (kind | animation mode << 8), which the field
// file tests to know whether a placement keeps movement values.
std::int32_t osc_header_word(const OscHeader& header);

// ---- the file as plain data ------------------------------------------------------------

using OscTile = std::array<std::uint16_t, OSC_TILE_PIXELS>;

struct OscFileCell {
    std::uint8_t play_mode = kOscPlayNone;
    std::string wav;  // as stored; empty = none
    std::uint8_t key_colour = kOscKeyAuto;
    std::uint8_t event = kOscEventNone;
    std::int32_t tile = 0;
};

struct OscFileFrame {
    std::int32_t y_offset = 0;  // animation files only
    std::int32_t rows = 0, cols = 0;
    std::vector<std::int32_t> levels;  // rows values, bottom row first
    std::int32_t effect = 0;
    std::vector<OscFileCell> cells;    // rows x cols, bottom row first
};

struct OscFile {
    OscHeader header;
    std::vector<OscTile> tiles;
    std::vector<OscFileFrame> frames;  // frame_count of them (one for a single-frame file)
    bool has_move = false;             // animation files: the movement block was there
    std::int32_t start_x = 0, start_y = 0, step_x = 0, step_y = 0;
    std::int32_t shadow = 0;
};

// Why a file was refused.
enum class OscError {
    none,
    missing,          // does not open
    truncated,        // ends inside the header, a tile or a frame block
    bad_kind,         // a kind byte other than 0 and 1
    bad_header,       // tile size not 16 x 16, or width / height disagreeing with frame 0
    bad_frame_count,  // animation: outside 1..OBJ_MAX_FRAMES; single frame: not 1
    bad_tile_count,   // below 0 or OSC_MAX_TILES or more
    bad_size,         // rows outside 1..OBJ_MAX_ROWS or cols below 1
    bad_tile_index,   // a cell's tile outside the file's tiles
    bad_wav,          // a WAV path longer than OSC_MAX_WAV bytes
};

// Reads a whole file from bytes into file (replaced; emptied on a refusal). A file ending
// before the shadow gives shadow 0. An animation file whose int32 after the frames is not
// 1213 has no movement block: that int32 is dropped and the shadow is read after it.
OscError osc_parse(std::span<const std::uint8_t> bytes, OscFile& file);
// osc_parse of the file at path (stored form, relative to the working folder).
OscError osc_read(const char* path, OscFile& file);
// The bytes of a file. The header's kind chooses the layout; frame_count and tile_count
// are written as the header holds them.
std::vector<std::uint8_t> osc_encode(const OscFile& file);
// 0 (animation), 1 (single frame), or -1 when the file does not open or its kind byte is
// another value.
int osc_read_kind(const char* path);

// ---- run-time objects ------------------------------------------------------------------

struct OscCell {
    std::uint8_t play_mode = kOscPlayNone;
    std::string wav;               // empty = none
    std::int32_t sound_slot = -1;  // snd_register of wav; -1 none or not registered
    std::uint8_t key_colour = kOscKeyAuto;
    std::uint8_t event = kOscEventNone;
    pf::DdSurface* tile = nullptr;  // the object's tile (not owned)
    std::uint16_t centre_colour = 0;  // the tile's pixel at (8, 8)
};

struct OscFrame {
    std::int32_t y_offset = 0;  // 0 for a single-frame object
    std::int32_t rows = 0, cols = 0;
    std::int32_t effect = 0;
    std::vector<std::int32_t> levels;  // bottom row first
    std::vector<OscCell> cells;        // bottom row first
    // Each row's cell pictures side by side (cols * 16 x 16 pixels a row, top row first as
    // on the screen, 0 where a cell has no tile), so that the field drawing copies and
    // shades a run of cells in one piece; made by osc_build_rows, empty when not made.
    std::vector<std::uint16_t> row_pixels;
};

struct OscObject {
    std::int32_t moving = 0;  // 1 when the movement block has a non-zero step
    std::int32_t start_x = 0, start_y = 0, step_x = 0, step_y = 0;
    OscHeader header;
    std::vector<pf::SurfaceRef> tiles;  // 16 x 16, keyed with 0
    std::vector<OscFrame> frames;
    std::int32_t shadow = 0;
};

// Loads a run-time object: its tiles as 16 x 16 surfaces of the display and every cell's
// sound registered (snd_register). The caller owns it and frees it with osc_free; null
// when the file does not open or is refused (osc_parse), or a tile surface cannot be made.
OscObject* osc_load(pf::DdDisplay* dd, const char* path);
// Makes every frame's row pictures from its cells' tiles (osc_load does); a frame whose
// tiles cannot all be read keeps none and is drawn cell by cell.
void osc_build_rows(OscObject& object);
// Registers every cell's WAV again and keeps the new slot; cells without one are skipped.
void osc_load_sounds(OscObject* object);
// Releases the cells' sound slots, the tiles and the object; null is ignored.
void osc_free(OscObject* object);
// Frees the object it holds with osc_free.
struct OscFreeDeleter {
    void operator()(OscObject* object) const { osc_free(object); }
};
using OscObjectRef = std::unique_ptr<OscObject, OscFreeDeleter>;

// A new header width x header height surface of the display holding frame 0 drawn whole
// (keyed with 0); null when the file does not open or is refused.
pf::SurfaceRef osc_load_image(pf::DdDisplay* dd, const char* path);

// Draws the tiles of a frame's cells into pixel memory of cols * 16 x rows * 16 pixels
// (pitch in pixels), cell k = i * cols + j at column j, row rows - 1 - i.
void osc_draw_cells(const OscFile& file, const OscFileFrame& frame, std::uint16_t* bits, int pitch_px);

// ---- the object editor's records -------------------------------------------------------

// One cell in the editor.
struct ObjAttrCell {
    std::uint8_t play_mode = kOscPlayNone;
    std::array<char, OSC_MAX_WAV + 1> wav{};  // NUL-terminated, empty = none
    std::uint8_t key_colour = kOscKeyAuto;
    std::uint8_t event = kOscEventNone;
    std::int32_t tile_index = 0;  // set while saving
};

// One of the editor's frames.
struct ObjFrame {
    std::int32_t used = 0;
    std::int32_t level_top = 0;
    std::int32_t height = 0, width = 0;  // pixels, multiples of 16
    std::array<std::int32_t, OBJ_MAX_ROWS> levels{};
    pf::SurfaceRef picture;  // width x height
    std::int32_t scroll_x = 0, scroll_y = 0;
    std::int32_t v_scroll = 0, h_scroll = 0;
    std::array<char, 300> file_name{};
    std::int32_t rows = 0, cols = 0;
    std::int32_t row_scroll = 0, col_scroll = 0;
    std::vector<ObjAttrCell> cells;  // rows x cols, bottom row first
    std::int32_t visible_rows = 0;
    std::int32_t effect = 0;
};

struct OscFrames {
    std::array<ObjFrame, OBJ_MAX_FRAMES> frame;
    int current = 0;
};

// rows x cols cells with their initial values; empty for a size outside 1..OBJ_MAX_ROWS
// rows or below 1 column.
std::vector<ObjAttrCell> objattr_new_grid(int rows, int cols);
// Sets row i's level to i + 1 for every one of the OBJ_MAX_ROWS levels.
void objframe_default_levels(ObjFrame& frame);
// Empties a frame (picture and cells released, every field back to its initial value).
void objframe_clear(ObjFrame& frame);
// The number of used frames from frame 0 up to the first empty one.
int osc_used_frames(const OscFrames& frames);

// The tile table a build fills and a writer writes.
struct OscTileEntry {
    std::int32_t used = 0;
    OscTile pixels{};
};
struct OscTileTable {
    std::array<OscTileEntry, OSC_MAX_TILES> entry;
    int count = 0;
};
extern OscTileTable osc_tile_table;
// Empties the table.
void osc_tile_table_clear();

// Copies tile (i, j) of a frame picture of rows x cols cells (i counted from the bottom)
// into out; 1, or 0 when the picture cannot be read (out is then zeroed).
int osc_cut_tile(pf::DdSurface* picture, int rows, int cols, int i, int j, OscTile& out);
// Fills the tile table from every used frame from frame 0 up to the first empty one or
// max_frames, storing each cell's tile index; equal tiles are stored once. 1, or 0 after
// " make_oscgekja_anim() is over" when the table reaches OSC_MAX_TILES.
int make_oscgekja_anim(OscFrames& frames, int max_frames = OBJ_MAX_FRAMES);
// The same for one frame (" make_oscgekja_edit() is over").
int make_oscgekja_edit(OscFrames& frames, int max_frames, int index);

// What the editor writes besides its frames.
struct OscSaveExtras {
    std::int32_t start_x = 0, start_y = 0, step_x = 0, step_y = 0;
    std::int32_t shadow = 0;
};
// Writes an animation file of the used frames (the header's tile count is set from the
// table) through a temporary file renamed over path, then empties the table. 1, or 0 when
// the file cannot be written (an old file stays as it was), a frame breaks the limits, or
// an entry of the table is empty (a beep and "osc_fsave() of error"). The table is
// emptied in every case.
int osc_fsave(const char* path, OscHeader header, const OscFrames& frames, int max_frames,
              const OscSaveExtras& extras);
// Writes a single-frame file of frame index the same way (no yOffset, no movement block).
int osc_fsave_single(const char* path, OscHeader header, const OscFrames& frames, int index,
                     const OscSaveExtras& extras);

// What osc_read_into_editor found besides the frames, for the editor's controls.
struct OscEditorRead {
    int kind = -1;  // -1: nothing read
    OscHeader header;
    OscSaveExtras extras;
};
// The hand-over of a frame read from a file: the editor installs picture, cells and size
// as frame index (its levels were set before).
using OscInstallFrameFn = void (*)(int index, std::vector<ObjAttrCell> cells, pf::SurfaceRef picture, int width,
                                   int height);
// Reads a file into the editor: an animation file into frames 0.. (frames after the file's
// left as they are), a single-frame file into the current frame; each frame's levels are
// reset and read, and its picture drawn from the tiles on dd and handed to install.
// Nothing happens (kind -1) when the file does not open or is refused.
OscEditorRead osc_read_into_editor(const char* path, OscFrames& frames, pf::DdDisplay* dd,
                                   OscInstallFrameFn install);

// objattrib.dat (the cell dialog's folder): the folder into a buffer of size bytes; the
// current folder (after a beep) when the file is missing, and the current folder when
// the length is incomplete or longer than 299. 1 when the file gave the folder.
int osc_attrib_folder_read(char* folder, int size);
// Writes the folder (at most 299 bytes); 1/0.
int osc_attrib_folder_write(const char* folder);
