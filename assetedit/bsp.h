// Black sprite files (.BSP): an animation shown over the game screen, naming a composed
// "SPR1.0" sprite (assetedit/sprmk.h), up to three sounds each with the frame it belongs
// to, and whether it fills the screen. The black sprite editor (bsped.h) writes them; the
// player here plays them for the field editor's box-zoom presentation.
//
// Layout, little-endian, no magic: four strings (int32 byte count, then the bytes, no
// terminator; 0 = none) for the sprite and the three sounds, all relative to the project
// folder; three int32 frame numbers (-1 = none); one byte, 1 when the animation fills the
// screen.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ddraw.h"
#include "platform/types.h"

constexpr int BSP_MAX_NAME = 299;  // bytes of a stored name
constexpr int BSP_SOUNDS = 3;

struct BlackSprite {
    std::string sprite;                          // "B-SPr1"; empty = none
    std::array<std::string, BSP_SOUNDS> sounds;  // "효과음1" .. "효과음3"; empty = none
    std::array<std::int32_t, BSP_SOUNDS> frames{-1, -1, -1};  // "번 프레임에출력"; -1 = none
    std::int32_t full_screen = 0;                // "전화면출력": 1 fills the screen
};

enum class BspError {
    none,
    missing,  // the file does not open
    damaged,  // cut short, or a name longer than 299 bytes or of negative length
};

// Takes the file's bytes apart; out is untouched unless the result is none.
BspError bsp_decode(std::span<const std::uint8_t> bytes, BlackSprite& out);
// The file's bytes (names cut to 299 bytes, the full-screen flag as 0 or 1).
std::vector<std::uint8_t> bsp_encode(const BlackSprite& sprite);
// Reads the file at path into out (see bsp_decode).
BspError bsp_read(const char* path, BlackSprite& out);
// Writes the file through a temporary file beside it; 1, or 0 when it cannot be written
// (an old file then stays as it was).
int bsp_write(const char* path, const BlackSprite& sprite);

// ---- the player -------------------------------------------------------------------------
// Reads the black sprite at path for bsp_play; 1, or 0 (nothing loaded) when the file is
// missing or damaged or names no sprite.
int bsp_load(const char* path);
// 1 when the loaded black sprite fills the screen, else 0.
int bsp_is_fullscreen();
// Plays the loaded sprite once onto target (a 640 x 480 presentation surface): frame
// after frame, each 1000 / fps ms after the one before (sleeping and pumping messages
// meanwhile), presented whole at (0, 0). Inside rect its frames are centred, under what
// target showed when the play began (colour 0 of it lets the sprite through); with a null
// rect it plays over the whole screen at its own position. Nothing when no sprite is
// loaded or its file does not read; the loaded sprite is forgotten afterwards. The sounds
// are not played.
void bsp_play(pf::DdDisplay* dd, pf::DdSurface* target, const pf::Rect* rect);
