// The two line buffers of the in-game message and choice boxes: the caller fills one with
// gmes_set (buffer 1) or gmes_set1 (buffer 2) just before drawing; line 0 is the title.
// The drawing records each line's (and button's) rectangle in frame pixels.
#pragma once
#include <array>
#include <cstdint>

#include "platform/types.h"

inline constexpr int kGmesLines = 60;        // lines a buffer shows at most: 0..58 (59 is scratch)
inline constexpr int kGmesButtonLines = 2;   // places for a box's button texts after its lines
inline constexpr int kGmesLineBytes = 100;
inline constexpr std::size_t kGmesMaxText = 80;  // bytes a line may hold

struct GmesBuffer {
    std::array<std::array<char, kGmesLineBytes>, kGmesLines + kGmesButtonLines> lines{};
    std::array<pf::Rect, kGmesLines + kGmesButtonLines> hit{};
    std::int32_t count = 0;   // lines in use, 0..59
    std::int32_t widest = 0;  // bytes of the longest line added since the last clear
};
extern GmesBuffer gmes_buffer;   // buffer 1
extern GmesBuffer gmes_buffer1;  // buffer 2

// Empties buffer 1 / 2; 1.
int gmes_clear();
int gmes_clear1();
// Appends a line to buffer 1 / 2; a text over 80 bytes shows "gmes_set is over" ("gmes_set1
// is over") and is not added. Past 59 lines a new line overwrites line 59, never shown.
void gmes_set(const char* text);
void gmes_set1(const char* text);
// Line i (0..61) of buffer 1 / 2; "" outside.
const char* gmes_get_line(int i);
const char* gmes_get_line1(int i);
// Appends to the given buffer (the two above through one rule).
void gmes_append(GmesBuffer& buffer, const char* text, const char* refusal);
