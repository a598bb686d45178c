// The talk page wait: the option value 0..100 that the option screen and config.set keep,
// and the page time-out derived from it, which the talk runtime reads.
#pragma once
#include <cstdint>

// 100.
std::int32_t talk_wait_default();
// Clamps the value to 0..100 and sets the talk page time-out to (100 - value) x 150 ms,
// 1 ms at 100.
void talk_wait_set(std::int32_t value);
// The value last set (0..100; 0 before any).
std::int32_t talk_wait_get();
// The talk page time-out in ms (15000 until first set).
std::int32_t talk_wait_ms();
