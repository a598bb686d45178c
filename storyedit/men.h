// The menu editor's pages and its work file (.MEN): up to 15 pages of 640 x 480 pictures,
// page 1 the background and every other page an animation page or a selection page with
// up to 50 boxes; and the game menu file (.MNU) made from them, whose background the
// file boxes of kind 8 preview. The game reads neither file.
//
// .MEN, little-endian: int32 CD track, int32 fps, int32 N pages; per page int32 kind,
// int32 640, int32 480, its rows of 565 pixels (top row first), int32 M boxes; per box
// int32 left, top, right, bottom, and for kinds other than animation also int32 exit flag
// and two strings (int32 byte count, the bytes): sound and menu file. Only used pages and
// boxes are stored, so they renumber on reading.
//
// .MNU, little-endian, no magic: int32 CD track, fps, 640, 480; the background's rows;
// int32 N1 and the animation boxes (rectangle, then the (right - left) x (bottom - top)
// pixels under it); int32 N2 and the selection boxes (rectangle, exit flag, sound, menu,
// then their pixels), in page order and, within a page, in slot order.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ddraw.h"

constexpr int MEN_PAGES = 15;
constexpr int MEN_BOXES = 50;
constexpr int MEN_W = 640, MEN_H = 480;  // pixels of every page
constexpr int MEN_MAX_TEXT = 299;        // bytes of a box's sound or menu file
constexpr int MEN_CD_NONE = -1;
constexpr int MEN_FPS = 18;              // frames per second of a new book

enum MenuPageKind : std::int32_t { kMenuBackground = 0, kMenuAnimation = 1, kMenuSelection = 2 };

struct MenuBox {
    std::int32_t used = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // page pixels, right and bottom one past
    std::int32_t exit_flag = 0;  // "Exit 속성"
    std::string sound;           // WAV, project-relative; empty = none
    std::string menu;            // .MNU it leads to, project-relative; empty = none
};

struct MenuPage {
    std::int32_t used = 0;  // a picture was loaded or read
    std::int32_t kind = kMenuSelection;
    std::vector<std::uint16_t> pixels;  // MEN_W x MEN_H while used, rows from the top
    std::array<MenuBox, MEN_BOXES> boxes{};
};

struct MenuBook {
    std::int32_t cd_track = MEN_CD_NONE;
    std::int32_t fps = MEN_FPS;
    std::array<MenuPage, MEN_PAGES> pages{};  // page 0 is the background
};

// The kind a page starts with: background for page 0, selection for the others.
std::int32_t men_start_kind(int page);
// Empties a page: no picture, its starting kind, no boxes.
void men_clear_page(MenuBook& book, int page);
// Empties the book: CD track -1, fps 18, every page empty.
void men_clear(MenuBook& book);
// True when some page holds a picture.
bool men_any_used(const MenuBook& book);

// The .MEN bytes of the book's used pages and boxes.
std::vector<std::uint8_t> men_encode(const MenuBook& book);
enum class MenError {
    none,
    missing,  // the file does not open
    damaged,  // cut short, more than 15 pages or 50 boxes, a page kind other than 1 and 2 (0 only
              // for the first), a text over 299 bytes or of negative length
};
// Takes .MEN bytes apart into book (cleared first); book is untouched unless none.
MenError men_decode(std::span<const std::uint8_t> bytes, MenuBook& book);
// Writes the book through a temporary file beside path; 1, or 0 when it cannot be written.
int men_write(const char* path, const MenuBook& book);
// Reads a .MEN file (see men_decode).
MenError men_read(const char* path, MenuBook& book);

enum class MnuError {
    none,
    no_background,  // page 1 holds no picture
    bad_box,        // a box's rectangle does not lie on its page with an area
};
// The .MNU bytes of the book; empty with the reason when it cannot be made.
std::vector<std::uint8_t> mnu_encode(const MenuBook& book, MnuError* error);
// The background of a .MNU file as a new 640 x 480 surface on dd; null when the file is
// missing, is cut short or holds another size, or the surface cannot be made.
pf::SurfaceRef menued_load_mnu_preview(pf::DdDisplay* dd, const char* path);
