// The system's own 16-bit picture file ".16i": the magic "16i1.00", int32 width and
// height, two reserved int32 and the 565 pixels row by row from the top.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "media/picture565.h"
#include "platform/ddraw.h"

constexpr int IMG16I_HEADER_BYTES = 23;  // magic 7 + width, height, two reserved: 4 each

enum class Img16iStatus { ok, bad_magic, bad_size, truncated };

// The bytes of a .16i file holding the picture (width x height pixels, rows of
// stride pixels in memory); the reserved fields are written as given.
std::vector<std::uint8_t> img16i_encode(const std::uint16_t* pixels, std::int32_t stride_pixels,
                                        std::int32_t width, std::int32_t height,
                                        std::int32_t reserved1, std::int32_t reserved2);

// Decodes a .16i file's bytes into out; ok, or why it was refused (a wrong magic, a
// negative or zero size, fewer pixel bytes than the size needs). out is untouched unless ok.
Img16iStatus img16i_decode(std::span<const std::uint8_t> bytes, media::Picture565& out);

// Shows the .16i refusal message ("16i 화일이 아닙니다", caption ".16i files").
void img16i_show_not_16i();

// Writes the surface's pixels as a .16i file at path (reserved1 and reserved2 go into the
// two reserved fields). The file is written beside path and renamed over it only when
// complete, so an unlockable surface or a failed write leaves what was at path untouched.
// 1 when written, 0 otherwise (the callers ignore it).
int img16i_write(pf::DdSurface* surface, const char* path, std::int32_t reserved1, std::int32_t reserved2);

// Reads a .16i file into a new system-memory surface (cleared, colour key 0) of its size;
// null when the file is missing, not a .16i (with the message), damaged, or the surface
// cannot be made or locked.
pf::SurfaceRef img16i_read(pf::DdDisplay* dd, const char* path);
// img16i_read under its second name.
pf::SurfaceRef img16i_read_alt(pf::DdDisplay* dd, const char* path);
