#include "spritetool/st_image.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "media/le_bytes.h"
#include "media/pic_file.h"
#include "media/surf.h"
#include "platform/cp949.h"
#include "spritetool/st_lzss.h"
#include "spritetool/st_surf.h"

namespace {

constexpr std::size_t k16iHeader = 256;
constexpr std::size_t kPcxHeader = 128;
constexpr std::size_t kPcxPalette = 768;
constexpr std::size_t kBmpFileHeader = 14;
constexpr std::size_t kBmpInfoHeader = 40;

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// A new picture surface with its pixels filled by fill(view); null when it cannot be made
// or locked.
template <class Fill>
pf::SurfaceRef make_picture(pf::DdDisplay* dd, int width, int height, Fill fill) {
    if (width <= 0 || height <= 0) return nullptr;
    pf::SurfaceRef s = st_create_surface_sys(dd, width, height);
    if (!s) return nullptr;
    SurfLock lock(s.get());
    if (!lock.ok()) return nullptr;
    fill(lock.view());
    return s;
}

}  // namespace

int st_file_type(const char* path) {
    if (!path) return ST_TYPE_NONE;
    const std::string_view p(path);
    if (p.size() < 4) return ST_TYPE_NONE;
    static constexpr std::array<const char*, 7> kEndings = {".PCX", ".BMP", ".16I", ".GCU", ".MNE", ".MNU", ".SPR"};
    const std::string_view tail = p.substr(p.size() - 4);
    for (std::size_t i = 0; i < kEndings.size(); ++i)
        if (pf::cp949_equal_nocase(tail, kEndings[i])) return static_cast<int>(i);
    return ST_TYPE_NONE;
}

pf::SurfaceRef st_read_16i(pf::DdDisplay* dd, const char* path) {
    std::vector<std::uint8_t> bytes;
    if (!path || !media::pic_read_whole(path, bytes)) return nullptr;
    if (bytes.size() < k16iHeader + 4 || std::memcmp(bytes.data(), "I1.1", 4) != 0) return nullptr;
    const int width = le16(bytes.data() + 12);
    const int height = le16(bytes.data() + 14);
    media::ByteReader r(bytes);
    r.seek(k16iHeader);
    const std::uint32_t packed_len = r.u32();
    const std::uint8_t* packed = r.take(packed_len);
    if (!packed || width <= 0 || height <= 0) return nullptr;
    const int w4 = (width + 3) & ~3;
    const std::uint64_t unpacked = static_cast<std::uint64_t>(w4) * static_cast<std::uint64_t>(height) * 2;
    if (unpacked > st_lzss_max_unpacked(packed_len)) return nullptr;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(unpacked));
    // A picture that unpacks short or refers outside what it unpacked is refused whole.
    if (st_lzss_decode(rows, std::span<const std::uint8_t>(packed, packed_len)) != static_cast<std::int64_t>(unpacked))
        return nullptr;
    return make_picture(dd, width, height, [&](const Pixels16& v) {
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* src = rows.data() + static_cast<std::size_t>(y) * w4 * 2;
            for (int x = 0; x < width; ++x) v.row(y)[x] = le16(src + x * 2);
        }
    });
}

pf::SurfaceRef st_read_bmp(pf::DdDisplay* dd, const char* path) {
    std::vector<std::uint8_t> bytes;
    if (!path || !media::pic_read_whole(path, bytes)) return nullptr;
    media::ByteReader r(bytes);
    const std::uint8_t* type = r.take(2);
    r.skip(kBmpFileHeader - 2);
    const std::uint32_t info_size = r.u32();
    const std::int32_t width = r.i32();
    const std::int32_t height = r.i32();
    r.u16();  // planes
    const int bits = r.u16();
    const std::uint32_t compression = r.u32();
    r.skip(12);  // image size, resolutions
    std::uint32_t colours = r.u32();
    r.u32();  // important colours
    if (!r.ok() || std::memcmp(type, "BM", 2) != 0 || info_size != kBmpInfoHeader || compression != 0) return nullptr;
    if ((bits != 8 && bits != 24) || width <= 0 || height <= 0) return nullptr;

    std::array<std::uint16_t, 256> table{};
    if (bits == 8) {
        if (colours == 0) colours = 256;
        if (static_cast<std::uint64_t>(colours) * 4 > r.remaining()) return nullptr;
        const std::uint8_t* entries = r.take(static_cast<std::size_t>(colours) * 4);
        for (std::uint32_t i = 0; i < colours && i < table.size(); ++i)
            table[i] = st_rgb565(entries[i * 4 + 2], entries[i * 4 + 1], entries[i * 4]);
    }
    const std::uint64_t row_bytes = bits == 8 ? ((static_cast<std::uint64_t>(width) + 3) & ~3ull)
                                              : ((static_cast<std::uint64_t>(width) * 3 + 3) & ~3ull);
    if (row_bytes * static_cast<std::uint64_t>(height) > r.remaining()) return nullptr;
    const std::uint8_t* data = r.take(static_cast<std::size_t>(row_bytes * height));
    return make_picture(dd, width, height, [&](const Pixels16& v) {
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* src = data + static_cast<std::size_t>(height - 1 - y) * row_bytes;
            std::uint16_t* dst = v.row(y);
            for (int x = 0; x < width; ++x)
                dst[x] = bits == 8 ? table[src[x]] : st_rgb565(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]);
        }
    });
}

int st_pcx_header(std::span<const std::uint8_t> bytes, StPcxHeader& out) {
    if (bytes.size() < kPcxHeader) return 0;
    const std::uint8_t* h = bytes.data();
    StPcxHeader p;
    p.bits = h[3];
    p.planes = h[65];
    p.bytes_per_line = le16(h + 66);
    p.width = static_cast<std::int16_t>(le16(h + 8)) - static_cast<std::int16_t>(le16(h + 4)) + 1;
    p.height = static_cast<std::int16_t>(le16(h + 10)) - static_cast<std::int16_t>(le16(h + 6)) + 1;
    if (p.bits != 8 || (p.planes != 1 && p.planes != 3)) return 0;
    if (p.width <= 0 || p.height <= 0 || p.bytes_per_line < p.width) return 0;
    out = p;
    return 1;
}

int st_pcx_palette(std::span<const std::uint8_t> bytes, std::array<std::uint16_t, 256>& out) {
    if (bytes.size() < kPcxHeader + kPcxPalette) return 0;
    st_palette_to_565(bytes.data() + bytes.size() - kPcxPalette, out.data());
    return 1;
}

std::size_t st_pcx_unpack(std::span<const std::uint8_t> body, std::span<std::uint8_t> out, std::size_t scanline) {
    if (scanline == 0) return 0;
    std::size_t pos = 0, in = 0;
    while (pos < out.size() && in < body.size()) {
        std::uint8_t b = body[in++];
        std::size_t run = 1;
        if (b >= 192) {
            if (in >= body.size()) break;
            run = b & 0x3F;
            b = body[in++];
        }
        // The rest of a run past the end of its scanline is dropped.
        const std::size_t line_end = (pos / scanline + 1) * scanline;
        const std::size_t stop = std::min(std::min(pos + run, line_end), out.size());
        while (pos < stop) out[pos++] = b;
    }
    return pos;
}

pf::SurfaceRef st_read_pcx(pf::DdDisplay* dd, const char* path) {
    std::vector<std::uint8_t> bytes;
    if (!path || !media::pic_read_whole(path, bytes)) return nullptr;
    StPcxHeader h;
    if (!st_pcx_header(bytes, h)) return nullptr;
    std::array<std::uint16_t, 256> palette{};
    if (h.planes == 1 && !st_pcx_palette(bytes, palette)) return nullptr;
    const std::size_t scanline = static_cast<std::size_t>(h.planes) * h.bytes_per_line;
    const std::span<const std::uint8_t> body = std::span<const std::uint8_t>(bytes).subspan(kPcxHeader);
    // Only what the body can produce is held (a byte pair gives at most 63); the rest of
    // the picture reads as 0.
    const std::uint64_t full = static_cast<std::uint64_t>(scanline) * static_cast<std::uint64_t>(h.height);
    std::vector<std::uint8_t> unpacked(static_cast<std::size_t>(std::min<std::uint64_t>(full, body.size() * 63ull)), 0);
    st_pcx_unpack(body, unpacked, scanline);
    const auto at = [&](std::size_t i) -> std::uint8_t { return i < unpacked.size() ? unpacked[i] : 0; };
    const std::size_t bpl = static_cast<std::size_t>(h.bytes_per_line);
    return make_picture(dd, h.width, h.height, [&](const Pixels16& v) {
        for (int y = 0; y < h.height; ++y) {
            const std::size_t line = static_cast<std::size_t>(y) * scanline;
            std::uint16_t* dst = v.row(y);
            for (int x = 0; x < h.width; ++x) {
                const std::size_t i = line + static_cast<std::size_t>(x);
                dst[x] = h.planes == 1 ? palette[at(i)] : st_rgb565(at(i), at(i + bpl), at(i + 2 * bpl));
            }
        }
    });
}

pf::SurfaceRef st_load_image(pf::DdDisplay* dd, const char* path) {
    switch (st_file_type(path)) {
    case ST_TYPE_PCX: return st_read_pcx(dd, path);
    case ST_TYPE_BMP: return st_read_bmp(dd, path);
    case ST_TYPE_16I: return st_read_16i(dd, path);
    default: return nullptr;
    }
}
