// The game menu file "gmenu\gmenu.gmn": the six selection sprites (.SSP, runtime/sspfile.h)
// of the in-game main menu, in the order cross up, left, right, down, exit-menu end and
// exit-menu continue, and three menu files (.MNU) that the game does not read. The game
// menu editor writes it; the in-game main menu reads it through gmn_load and gmn_free.
//
// Layout, little-endian: "GMENU1.0" (8 bytes, no terminator), then nine strings (int32
// byte count, then the bytes, no terminator), sprites 0..5 and menus 0..2; a count of 0
// or less is an empty name. Names are paths relative to the project folder.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr int GMN_SPRITES = 6;
constexpr int GMN_MENUS = 3;
constexpr int GMN_MAX_NAME = 299;  // bytes of a stored name
constexpr const char* kGmnPath = "gmenu\\gmenu.gmn";  // in the project folder

struct GmenuFiles {
    std::array<std::string, GMN_SPRITES> sprites;  // empty = none
    std::array<std::string, GMN_MENUS> menus;
};

enum class GmnError {
    none,
    missing,  // the file does not open
    foreign,  // it does not start with "GMENU1.0"
    damaged,  // cut short, or a name longer than 299 bytes
};

// Takes the file's bytes apart; out is untouched unless the result is none.
GmnError gmn_decode(std::span<const std::uint8_t> bytes, GmenuFiles& out);
// The file's bytes (names cut to 299 bytes).
std::vector<std::uint8_t> gmn_encode(const GmenuFiles& files);
// Reads the file at path (see gmn_decode).
GmnError gmn_read(const char* path, GmenuFiles& out);
// Writes the file through a temporary file beside it; 1, or 0 when it cannot be written.
int gmn_write(const char* path, const GmenuFiles& files);

// ---- the run-time copy of the in-game main menu --------------------------------------
// Reads start_folder's gmenu\gmenu.gmn into the run-time names: 1; 0 with every name
// empty when the file is missing, foreign or damaged.
int gmn_load();
// Empties the run-time names.
void gmn_free();
// Sprite k (0..5) or menu k (0..2) of the run-time copy; null when empty or out of range.
const char* gmn_sprite(int k);
const char* gmn_menu(int k);
