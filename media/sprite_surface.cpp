#include "media/sprite_surface.h"

namespace media {

SurfaceLock::SurfaceLock(pf::DdSurface* surface) : surface_(surface) {
    if (!surface_) return;
    pf::LockedRect locked;
    if (surface_->lock(nullptr, pf::DDLOCK_WAIT, &locked) != pf::DD_OK) return;
    locked_ = true;
    pixels_ = Pixels16{locked.pixels, locked.pitch, locked.width, locked.height};
}

SurfaceLock::~SurfaceLock() {
    if (locked_) surface_->unlock();
}

bool surface_fill_from_le565(pf::DdSurface* surface, const std::uint8_t* pixels, std::int32_t width,
                             std::int32_t height) {
    SurfaceLock lock(surface);
    if (!lock.ok() || lock.pixels().width < width || lock.pixels().height < height) return false;
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint16_t* row = lock.pixels().row(y);
        const std::uint8_t* src = pixels + static_cast<std::size_t>(y) * width * 2;
        for (std::int32_t x = 0; x < width; ++x, src += 2)
            row[x] = static_cast<std::uint16_t>(src[0] | (src[1] << 8));
    }
    return true;
}

}  // namespace media
