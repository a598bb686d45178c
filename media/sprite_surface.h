// How the picture and sprite modules hold, make and fill surfaces: the types they pass
// around and a scoped lock that ends when it goes out of scope.
#pragma once
#include <cstdint>

#include "media/pixels16.h"
#include "platform/ddraw.h"

// The DirectDraw object a caller hands to the loaders, and a surface they own.
using SprDisplay = pf::DisplayRef;
using SprSurface = pf::SurfaceRef;

// The callback (DirectDraw object, width, height) -> new surface or null that the sprite
// loaders call once for every picture they read.
using CreateSurfaceFn = SprSurface (*)(const SprDisplay& display, std::int32_t width, std::int32_t height);

namespace media {

// The whole surface locked (waiting) for as long as the object lives; ok() false when
// the surface is null or the lock failed.
class SurfaceLock {
public:
    explicit SurfaceLock(pf::DdSurface* surface);
    ~SurfaceLock();
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;
    bool ok() const { return locked_; }
    // The locked pixels (width, height, pitch in bytes).
    const Pixels16& pixels() const { return pixels_; }

private:
    pf::DdSurface* surface_ = nullptr;
    bool locked_ = false;
    Pixels16 pixels_;
};

// Copies width x height little-endian 565 pixels (rows from the top, packed) into the
// surface from its top-left; false when the surface is null, cannot be locked or is smaller.
bool surface_fill_from_le565(pf::DdSurface* surface, const std::uint8_t* pixels, std::int32_t width,
                             std::int32_t height);

}  // namespace media
