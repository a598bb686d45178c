// Reading a surface's pixels back in tests of the media library.
#pragma once
#include <cstdint>
#include <vector>

#include "media/surf.h"

namespace mediatest {

// Every pixel of the surface, rows from the top; empty when it cannot be locked.
inline std::vector<std::uint16_t> surface_pixels(pf::DdSurface* s) {
    SurfLock lock(s);
    std::vector<std::uint16_t> out;
    if (!lock.ok()) return out;
    for (int y = 0; y < lock.view().height; ++y)
        out.insert(out.end(), lock.view().row(y), lock.view().row(y) + lock.view().width);
    return out;
}

}  // namespace mediatest
