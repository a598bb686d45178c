// A plain 16-bit pixel buffer for tests, with a pitch wider than its rows by default so
// that code which ignores the pitch is caught; pad 0 gives an exact allocation for
// out-of-bounds checks under AddressSanitizer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/pixels16.h"

struct Buffer16 {
    int w, h;
    int stride;
    std::vector<std::uint16_t> mem;
    Buffer16(int w_, int h_, std::uint16_t fill = 0, int pad = 3)
        : w(w_), h(h_), stride(w_ + pad), mem(static_cast<std::size_t>(stride) * h_, fill) {}
    Pixels16 view() { return Pixels16{mem.data(), stride * 2, w, h}; }
    std::uint16_t& at(int x, int y) { return mem[static_cast<std::size_t>(y) * stride + x]; }
};
