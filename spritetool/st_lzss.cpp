#include "spritetool/st_lzss.h"

namespace {

constexpr std::int64_t kBlock = 4096;

// The absolute output position a reference's 12-bit position stands for, given the block
// of the previous reference and the current output position.
std::int64_t resolve(std::int64_t base, std::int64_t p, std::int64_t pos) {
    const std::int64_t c = base + p;
    if (c > pos) return c - kBlock;
    if (c + kBlock <= pos) return c + kBlock;
    return c;
}

}  // namespace

std::uint64_t st_lzss_max_unpacked(std::uint64_t packed_bytes) {
    // Two bytes of a reference give at most 18, so no byte of packed data gives more than 9.
    return packed_bytes * 9;
}

std::int64_t st_lzss_decode(std::span<std::uint8_t> out, std::span<const std::uint8_t> packed) {
    const std::size_t end = out.size();
    std::size_t pos = 0, in = 0;
    std::int64_t base = 0;
    while (pos < end && in < packed.size()) {
        const std::uint8_t flags = packed[in++];
        for (int bit = 0x80; bit != 0 && pos < end; bit >>= 1) {
            if (flags & bit) {
                if (in >= packed.size()) return static_cast<std::int64_t>(pos);
                out[pos++] = packed[in++];
                continue;
            }
            if (in + 2 > packed.size()) return static_cast<std::int64_t>(pos);
            const std::uint8_t b0 = packed[in], b1 = packed[in + 1];
            in += 2;
            const std::int64_t p = b0 * 16 + (b1 >> 4);
            const std::size_t n = static_cast<std::size_t>((b1 & 0x0F) + 3);
            const std::int64_t from = resolve(base, p, static_cast<std::int64_t>(pos));
            // Only bytes already written may be copied; anything else is damage.
            if (from < 0 || from >= static_cast<std::int64_t>(pos)) return -1;
            base = (static_cast<std::int64_t>(pos) / kBlock) * kBlock;
            for (std::size_t k = 0; k < n && pos < end; ++k) out[pos++] = out[static_cast<std::size_t>(from) + k];
        }
    }
    return static_cast<std::int64_t>(pos);
}
