// The message log of test play: up to twelve short-lived lines drawn above the bottom of
// the game screen (the inventory reports gained items through it). Each line keeps its
// row: the newest is on the bottom row, older ones above it, and an expired line leaves
// its row empty until the lines after it expire too.
#pragma once
#include <array>
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"

inline constexpr int kMsglogLines = 12;
inline constexpr int kMsglogTextBytes = 100;
inline constexpr std::uint32_t kMsglogLifeMs = 5000;
inline constexpr std::int32_t kMsglogRowHeight = 16;

struct MsgLogLine {
    std::int32_t shown = 0;
    std::uint32_t tick = 0;
    pf::ColorRef colour = 0;
    std::array<char, kMsglogTextBytes> text{};
};

// Makes the twelve empty lines with the default colour, a life of 5000 ms and the text at
// x 10 with a bottom margin of 20 (a log that exists is replaced).
void msglog_init(pf::ColorRef colour);
// Frees the log (the end of a test play); nothing when there is none.
void msglog_free();
// 1 while a log exists.
int msglog_exists();
// Adds a line (cut to 99 bytes at a whole character) in the colour after the highest shown
// line, scrolling the others up when line 11 is shown; a log in white is made first when
// none exists (the game loop's own until the bottom panel makes it).
void msglog_add(const char* text, pf::ColorRef colour);
void msglog_add_default(const char* text);
// Recomputes the bottom line: 480 (the bottom panel's top once there is one) - 20 - 16.
void msglog_place();
// The y of the bottom row.
std::int32_t msglog_bottom_line();
// Draws the live lines (from the bottom line up) and lets those older than their life go.
void msglog_draw(pf::DdSurface* surface);
void msglog_set_life(std::uint32_t ms);
void msglog_set_origin(std::int32_t x, std::int32_t margin);
// The line after the highest shown one (0 when none), -1 when line 11 is shown.
int msglog_next_slot();
void msglog_scroll_up();
// The first line not shown, -1 when all are.
int msglog_first_free();
// Line i (0..11), null without a log or for another i.
const MsgLogLine* msglog_line(int i);
