// The system's own 16-bit picture file ".16i": the magic "16i1.00", int32 width and
// height, two reserved int32 and the 565 pixels row by row from the top.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "media/picture565.h"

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
