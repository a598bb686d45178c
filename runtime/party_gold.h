// The party's gold: one signed 32-bit value for the whole play.
#pragma once
#include <cstdint>

// Back to 0 (test-play start).
void party_gold_reset();
// Adds the amount (negative spends) and returns the new total; the sum does not wrap as
// 32-bit arithmetic does: it stops at the int32 limits. No lower bound: callers that
// charge check the total first.
std::int32_t party_gold_add(std::int32_t amount);
// The gold.
std::int32_t party_gold_get();
