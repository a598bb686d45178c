// The program's random numbers: one seedable generator with the C library's rand() range,
// shared by the whole program, so that a test that seeds it sees the same sequence again.
#pragma once
#include <cstdint>

namespace pf {

// The largest value rand_next() returns.
inline constexpr int kRandMax = 32767;

// Restarts the sequence from seed (the generator starts as if seeded with 1).
void rand_seed(std::uint32_t seed);

// The next number, 0..kRandMax. Safe to call from any thread.
int rand_next();

}  // namespace pf
