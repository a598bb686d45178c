// The talk boxes of a play: the ten boxes of talkbox\talkbox.box (a picture, its size, a
// transparent colour with a blend level and six points), the current box the talks are
// drawn in, and the layout of a talk page derived from it. The talk box editor writes the
// same file through tbox_save_file.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/ddraw.h"

inline constexpr int kTboxCount = 10;
inline constexpr int kTboxMaxW = 640, kTboxMaxH = 240;  // pixels of a box picture
inline constexpr std::size_t kTboxNameMax = 99;          // bytes of a box name kept
inline constexpr std::size_t kTboxPictureNameMax = 29;   // bytes of a picture file name kept
inline constexpr const char* kTboxFile = "talkbox\\talkbox.box";

struct TboxPoint {
    std::int32_t x = 0, y = 0;  // pixels from the box picture's top-left corner
};
// A point lies on the largest box picture or at most its width or height off it: x in
// -640..1280, y in -240..480. The reader holds every point it reads to these bounds.
inline constexpr int kTboxPointMinX = -kTboxMaxW, kTboxPointMaxX = 2 * kTboxMaxW;
inline constexpr int kTboxPointMinY = -kTboxMaxH, kTboxPointMaxY = 2 * kTboxMaxH;

// One box. The points are kept as the file stores them (P1..P6): the opponent's face
// corner, the opponent's text start and end, me's face corner, me's text start and end.
struct TalkBox {
    std::int32_t used = 0;
    std::string name;
    std::string picture_file;  // "talkbox\boxN.16i" unless the file names another
    std::int32_t width = 0, height = 0;
    std::int32_t level = 0;    // above 0: drawn blended with its transparent colour
    std::uint16_t key = 0;     // transparent colour (565), 0 none
    std::array<TboxPoint, 6> points{};
    pf::SurfaceRef picture;    // loaded for the current box only
};
extern std::array<TalkBox, kTboxCount> tbox_table;

// Which side of the screen a talk page is on.
enum TboxSide : int { kTboxOpponent = 0, kTboxMe = 1 };

// The layout of a talk page in the current box, in screen pixels (text rectangles and
// face points relative to their box's top-left corner).
struct TboxGeometry {
    pf::Rect top_box;     // the opponent's pages
    pf::Rect bottom_box;  // me's pages (its bottom is not used: it equals its top)
    pf::Rect opponent_text;
    pf::Rect me_text;
    pf::Point opponent_face;  // bottom-left corner of the opponent's face
    pf::Point me_face;        // bottom-right corner of me's face
};

// Empties the table and reads kTboxFile (project folder) into it, pictures not loaded.
// 1; 0 when the file is missing or damaged (every box is then not in use). A box whose
// size lies outside 1..640 x 1..240 is not in use; longer names are cut.
int tbox_load_runtime(pf::DdDisplay* dd);
// Releases the pictures and empties the table.
void tbox_unload_runtime();
// Releases the pictures of all ten boxes.
void tbox_free_pictures();
// Releases all pictures, then loads the current box's picture when that box is in use.
void tbox_load_picture(pf::DdDisplay* dd);
// The current box's picture again (start of a play, after the option screen).
void tbox_reload_current(pf::DdDisplay* dd);
// Makes the box (0..9; others are refused) current and loads its picture.
void tbox_select(pf::DdDisplay* dd, int box);
// The current box index (0 until selected).
int tbox_get_current();
// Makes the box (0..9; others are refused) current without loading its picture (the run
// options give it before the display exists).
void tbox_set_current(int box);
// The box's name; null when it is not in use or outside 0..9.
const char* tbox_get_name(int box);
// The layout of the current box; all zero when it is not in use.
TboxGeometry tbox_get_geometry();
// Draws the current box at the top (opponent) or bottom (me) position: blended at its
// level with its transparent colour when the level is above 0, else copied opaque.
// Nothing when the box is not in use or has no picture.
void tbox_draw(pf::DdSurface* surface, int side);
// "talkbox\boxN.16i" of box N (0..9).
std::string tbox_default_picture(int box);
// Reads kTboxFile (project folder) into a table of ten boxes, pictures not loaded; the
// table changes only when the whole file reads (1; 0 for a missing or damaged file).
int tbox_read_file(std::array<TalkBox, kTboxCount>& table);
// The bytes of kTboxFile for a table: per box its used word, and for a used box its name,
// picture name, size, level, key and points.
std::string tbox_file_bytes(const std::array<TalkBox, kTboxCount>& table);
// Writes a table to kTboxFile through a temporary file, making the folder when missing;
// 1, or 0.
int tbox_write_file(const std::array<TalkBox, kTboxCount>& table);
// Writes the table (names, picture names, sizes, levels, keys, points; no pictures) to
// kTboxFile through a temporary file, making the folder when missing; 1, or 0.
int tbox_save_file();
