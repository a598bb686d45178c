#include "gameui/gmenu.h"

#include <algorithm>

#include "media/fx16.h"
#include "media/surf.h"

void gmenu_dim_screen(pf::DdSurface* surface) {
    std::uint16_t* bits = nullptr;
    std::int32_t pitch = 0;
    if (!surface || !surf_lock_bits(surface, bits, pitch)) return;
    const ColourMasks& m = colour_masks;
    const int w = std::min(kGmenuScreenW, surface->width()), h = std::min(kGmenuScreenH, surface->height());
    for (int y = 0; y < h; ++y) {
        std::uint16_t* row = bits + static_cast<std::ptrdiff_t>(y) * (pitch / 2);
        for (int x = 0; x < w; ++x) {
            const std::uint16_t p = row[x];
            row[x] = static_cast<std::uint16_t>(((p & m.blue_mask) >> 1) |
                                                ((((p & m.red_mask) >> m.red_shift) >> 1) << m.red_shift) |
                                                ((((p & m.green_mask) >> m.green_shift) >> 1) << m.green_shift));
        }
    }
    surf_unlock(surface);
}
