#include "platform/rand.h"

#include <atomic>

namespace pf {
namespace {

std::atomic<std::uint32_t> g_state{1};

// A linear congruential step whose high bits give 15 well-spread bits.
std::uint32_t step(std::uint32_t s) { return s * 214013u + 2531011u; }

}  // namespace

void rand_seed(std::uint32_t seed) { g_state.store(seed); }

int rand_next() {
    std::uint32_t old = g_state.load();
    while (!g_state.compare_exchange_weak(old, step(old))) {
    }
    return static_cast<int>((step(old) >> 16) & 0x7FFF);
}

}  // namespace pf
