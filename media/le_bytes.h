// Little-endian field reading and writing over bytes held in memory. The picture and
// sprite readers load a whole file first and then take it apart with a ByteReader, so a
// short or corrupt file can only make a read fail, never run past the buffer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

namespace media {

// Reads fields in order from a byte span. The first read that does not fit marks the
// reader failed; every later read then fails too and yields 0, so a caller may read a
// whole record and check ok() once.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // True while every read so far fitted in the bytes.
    bool ok() const { return ok_; }
    // Bytes not yet read (0 once failed).
    std::size_t remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }
    // Position of the next read, in bytes from the start.
    std::size_t position() const { return pos_; }
    // All the bytes the reader reads from.
    std::span<const std::uint8_t> bytes() const { return bytes_; }

    // Whether n more bytes are there; does not fail the reader.
    bool has(std::size_t n) const { return ok_ && n <= bytes_.size() - pos_; }

    // Pointer to the next n bytes, and moves past them; null (and failed) when short.
    const std::uint8_t* take(std::size_t n) {
        if (!has(n)) {
            ok_ = false;
            return nullptr;
        }
        const std::uint8_t* p = bytes_.data() + pos_;
        pos_ += n;
        return p;
    }
    // Moves past n bytes; false (and failed) when short.
    bool skip(std::size_t n) { return take(n) != nullptr || n == 0; }
    // Moves to an absolute position; false (and failed) when beyond the end.
    bool seek(std::size_t pos) {
        if (!ok_ || pos > bytes_.size()) {
            ok_ = false;
            return false;
        }
        pos_ = pos;
        return true;
    }

    // The next field as an unsigned byte, 16-bit or 32-bit little-endian value; 0 once failed.
    std::uint8_t u8() {
        const std::uint8_t* p = take(1);
        return p ? p[0] : 0;
    }
    std::uint16_t u16() {
        const std::uint8_t* p = take(2);
        return p ? static_cast<std::uint16_t>(p[0] | (p[1] << 8)) : 0;
    }
    // The next signed 16-bit field; 0 once failed.
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() {
        const std::uint8_t* p = take(4);
        if (!p) return 0;
        return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
               (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
    // The next signed 32-bit field; 0 once failed.
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// Appends little-endian fields to a growing byte vector.
class ByteWriter {
public:
    // Appends one field: a byte, a 16-bit or a 32-bit value, low byte first.
    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v) {
        out_.push_back(static_cast<std::uint8_t>(v));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    // Appends n raw bytes.
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out_.insert(out_.end(), b, b + n);
    }
    // Appends a text's bytes without a terminator.
    void text(const std::string& s) { bytes(s.data(), s.size()); }
    // Overwrites four bytes at pos with v (for offsets patched after the fact).
    void patch_i32(std::size_t pos, std::int32_t v) {
        for (int i = 0; i < 4; ++i) out_[pos + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    }
    // Bytes written so far.
    std::size_t size() const { return out_.size(); }
    // The bytes written.
    const std::vector<std::uint8_t>& data() const { return out_; }
    std::vector<std::uint8_t>& data() { return out_; }

private:
    std::vector<std::uint8_t> out_;
};

// A 32-bit little-endian field at a fixed offset of a record whose size the caller has
// checked (records kept as raw structure images, written and read field by field).
inline void store_i32(std::uint8_t* at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}
inline std::int32_t load_i32(const std::uint8_t* at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
                                     (static_cast<std::uint32_t>(at[2]) << 16) |
                                     (static_cast<std::uint32_t>(at[3]) << 24));
}

// A rectangle as four int32 fields: left, top, right, bottom.
inline void put_rect(ByteWriter& w, const pf::Rect& r) {
    w.i32(r.left);
    w.i32(r.top);
    w.i32(r.right);
    w.i32(r.bottom);
}
inline pf::Rect get_rect(ByteReader& in) {
    pf::Rect r;
    r.left = in.i32();
    r.top = in.i32();
    r.right = in.i32();
    r.bottom = in.i32();
    return r;
}

}  // namespace media
