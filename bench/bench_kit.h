// What several benchmark programs share: the full-screen memcpy that frame costs are
// compared with, and the count of allocations made while a program asks for it (the
// operators are replaced for the whole program, so include this in one file of it).
#pragma once
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace benchkit {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

// One memcpy of a 640 x 480 16-bit picture per iteration.
inline void full_screen_memcpy(benchmark::State& state) {
    std::vector<std::uint16_t> from(640 * 480, 0x1234), to(640 * 480);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 2);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace benchkit

// The replacements pair malloc with free on purpose; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (benchkit::counting.load(std::memory_order_relaxed)) benchkit::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
