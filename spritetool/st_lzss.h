// The LZSS packing of the tool's "I1.1" pictures and of "MENU1.0" menu pictures.
#pragma once
#include <cstdint>
#include <span>

// Unpacks packed into out: groups of a flag byte and up to eight tokens (most significant
// bit first), a set bit a literal byte, a clear bit a two-byte reference to 3..18 bytes of
// the output itself, resolved against the 4096-byte block of the previous reference.
// Stops once out is full; a last reference is cut at its end. Returns the bytes written
// (less than out.size() when packed ends early), or -1 when a reference resolves before
// the start of the output or to a byte not yet written (decoding stops there).
std::int64_t st_lzss_decode(std::span<std::uint8_t> out, std::span<const std::uint8_t> packed);
// The most bytes packed data of that many bytes can unpack to: callers refuse a larger
// promised size before they allocate for it.
std::uint64_t st_lzss_max_unpacked(std::uint64_t packed_bytes);
