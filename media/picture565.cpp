#include "media/picture565.h"

#include <algorithm>

#include "media/surf.h"

namespace media {

bool picture_to_surface(const Picture565& picture, pf::DdSurface* surface) {
    SurfLock lock(surface);
    if (!lock.ok() || lock.view().width < picture.width || lock.view().height < picture.height) return false;
    for (std::int32_t y = 0; y < picture.height; ++y)
        std::copy_n(picture.row(y), picture.width, lock.view().row(y));
    return true;
}

}  // namespace media
