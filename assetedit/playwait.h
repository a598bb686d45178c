// The wait between two frames of an editor's playback: the clock is polled and the host's
// messages pumped, so the windows stay drawn and a play ends in headless runs too.
#pragma once
#include <cstdint>

// Waits until more than interval ms have passed since `since` (tick count), pumping
// messages; input for the windows (keys, mouse moves, commands) is dropped meanwhile.
// True as soon as a left or right mouse button is pressed, or a quit is asked for (the
// quit is posted again for the main loop); false when the time has passed.
bool playwait_frame(std::uint32_t since, int interval);
// Waits until the tick count reaches due, sleeping and dispatching every message
// meanwhile (a player that nothing stops but its end). false as soon as a quit is asked
// for (posted again for the main loop), else true.
bool playwait_until(std::uint32_t due);
