#include "runtime/chr.h"

#include <bit>
#include <cstring>
#include <optional>
#include <string_view>

#include "runtime/coord.h"
#include "media/dd.h"
#include "media/le_bytes.h"
#include "media/msg.h"
#include "platform/file.h"

namespace {

constexpr char kMagic[8] = {'C', 'H', 'A', 'R', 'A', 'N', 'I', 'M'};

// A stored string of at most max_len bytes; false (reader failed or length refused) else.
// A length of 0 or below is no string.
bool read_text(media::ByteReader& in, int max_len, std::string& out, bool& too_long) {
    const std::int32_t n = in.i32();
    if (!in.ok()) return false;
    if (n <= 0) {
        out.clear();
        return true;
    }
    if (n > max_len) {
        too_long = true;
        return false;
    }
    const std::uint8_t* p = in.take(static_cast<std::size_t>(n));
    if (!p) return false;
    out.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    return true;
}

// Reads a frame's banded picture into plain rows (top row first).
bool read_picture(media::ByteReader& in, ChrFrame& f) {
    const std::size_t row_bytes = static_cast<std::size_t>(f.w) * 2;
    if (!in.has(row_bytes * static_cast<std::size_t>(f.h))) return false;
    f.pixels.assign(static_cast<std::size_t>(f.w) * static_cast<std::size_t>(f.h), 0);
    for (int b = 0; b < chr_band_count(f.h); ++b) {
        int first = 0, rows = 0;
        chr_band_rows(f.h, b, &first, &rows);
        for (int r = first; r < first + rows; ++r) {
            const std::uint8_t* p = in.take(row_bytes);
            std::uint16_t* dst = f.pixels.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(f.w);
            for (int x = 0; x < f.w; ++x) dst[x] = static_cast<std::uint16_t>(p[2 * x] | (p[2 * x + 1] << 8));
        }
    }
    return true;
}

// Leaves the banded picture where the file holds it; the bands follow one another, so a
// band's bytes are one run.
bool keep_stored_picture(media::ByteReader& in, ChrFrame& f) {
    const std::size_t size = static_cast<std::size_t>(f.w) * 2 * static_cast<std::size_t>(f.h);
    const std::uint8_t* p = in.has(size) ? in.take(size) : nullptr;
    if (!p) return false;
    f.stored = std::span<const std::uint8_t>(p, size);
    return true;
}

// How a frame's picture is read: decoded into plain rows, or left in the file's bytes.
enum class Picture { decode, keep_stored };

ChrError parse_frame(media::ByteReader& in, ChrFrame& f, Picture picture) {
    f.x = coord_hold(in.i32());
    f.y = coord_hold(in.i32());
    f.w = in.i32();
    f.h = in.i32();
    if (!in.ok()) return ChrError::truncated;
    if (f.w < 1 || f.w > CHR_MAX_WIDTH || f.h < 1 || f.h > CHR_MAX_HEIGHT) return ChrError::bad_size;
    bool too_long = false;
    if (!read_text(in, CHR_MAX_SOUND, f.sound, too_long)) return too_long ? ChrError::bad_sound : ChrError::truncated;
    for (std::int32_t& v : f.box) v = in.i32();
    if (!in.ok()) return ChrError::truncated;
    const bool read = picture == Picture::decode ? read_picture(in, f) : keep_stored_picture(in, f);
    return read ? ChrError::none : ChrError::truncated;
}

ChrError parse_clip(std::span<const std::uint8_t> bytes, ChrClip& clip, ChrMagic magic, int max_frames,
                    Picture picture) {
    media::ByteReader in(bytes);
    const std::uint8_t* head = in.take(sizeof kMagic);
    if (!head) return magic == ChrMagic::check ? ChrError::bad_magic : ChrError::truncated;
    if (magic == ChrMagic::check && std::memcmp(head, kMagic, sizeof kMagic) != 0) return ChrError::bad_magic;
    clip.fps = in.i32();
    clip.step_x = in.i32();
    clip.step_y = in.i32();
    const std::int32_t count = in.i32();
    if (!in.ok()) return ChrError::truncated;
    if (count < 0 || count > MOTION_MAX_FRAMES) return ChrError::bad_frame_count;
    bool too_long = false;
    if (!read_text(in, CHR_MAX_LINK, clip.link, too_long)) return too_long ? ChrError::bad_link : ChrError::truncated;
    clip.end_mode = in.i32();
    if (!in.ok()) return ChrError::truncated;
    const int wanted = std::min<int>(count, std::max(0, max_frames));
    clip.frames.resize(static_cast<std::size_t>(wanted));
    for (ChrFrame& f : clip.frames) {
        const ChrError e = parse_frame(in, f, picture);
        if (e != ChrError::none) return e;
    }
    return ChrError::none;
}

bool text_fits(const std::string& s, int max_len) { return s.size() <= static_cast<std::size_t>(max_len); }

bool clip_fits(const ChrClip& clip) {
    if (clip.frames.size() > static_cast<std::size_t>(MOTION_MAX_FRAMES) || !text_fits(clip.link, CHR_MAX_LINK))
        return false;
    for (const ChrFrame& f : clip.frames) {
        if (f.w < 1 || f.w > CHR_MAX_WIDTH || f.h < 1 || f.h > CHR_MAX_HEIGHT) return false;
        if (!text_fits(f.sound, CHR_MAX_SOUND)) return false;
        if (f.pixels.size() != static_cast<std::size_t>(f.w) * static_cast<std::size_t>(f.h)) return false;
    }
    return true;
}

void put_text(media::ByteWriter& out, const std::string& s) {
    out.i32(static_cast<std::int32_t>(s.size()));
    out.text(s);
}

}  // namespace

int chr_band_count(int h) { return h <= 0 ? 0 : (h + CHR_BAND_ROWS - 1) / CHR_BAND_ROWS; }

void chr_band_rows(int h, int band, int* first_row, int* rows) {
    const int full = h > 0 ? h / CHR_BAND_ROWS : 0;
    const int rest = h > 0 ? h % CHR_BAND_ROWS : 0;
    int first = 0, n = 0;
    if (band >= 0 && band < full) {
        first = h - CHR_BAND_ROWS * (band + 1);
        n = CHR_BAND_ROWS;
    } else if (band == full && rest > 0) {
        n = rest;
    }
    if (first_row) *first_row = first;
    if (rows) *rows = n;
}

ChrError chr_parse(std::span<const std::uint8_t> bytes, ChrClip& clip, ChrMagic magic, int max_frames) {
    clip = ChrClip{};
    const ChrError e = parse_clip(bytes, clip, magic, max_frames, Picture::decode);
    if (e != ChrError::none) clip = ChrClip{};
    return e;
}

ChrError chr_parse_stored(std::span<const std::uint8_t> bytes, ChrClip& clip, ChrMagic magic) {
    clip = ChrClip{};
    const ChrError e = parse_clip(bytes, clip, magic, MOTION_MAX_FRAMES, Picture::keep_stored);
    if (e != ChrError::none) clip = ChrClip{};
    return e;
}

ChrError chr_read(const char* path, ChrClip& clip, ChrMagic magic, int max_frames) {
    clip = ChrClip{};
    if (!path) return ChrError::missing;
    const std::optional<std::string> bytes = pf::file_read_all(path);
    if (!bytes) return ChrError::missing;
    return chr_parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), clip, magic,
                     max_frames);
}

std::vector<std::uint8_t> chr_encode(const ChrClip& clip) {
    media::ByteWriter out;
    out.bytes(kMagic, sizeof kMagic);
    out.i32(clip.fps);
    out.i32(clip.step_x);
    out.i32(clip.step_y);
    out.i32(static_cast<std::int32_t>(clip.frames.size()));
    put_text(out, clip.link);
    out.i32(clip.end_mode);
    for (const ChrFrame& f : clip.frames) {
        out.i32(f.x);
        out.i32(f.y);
        out.i32(f.w);
        out.i32(f.h);
        put_text(out, f.sound);
        for (std::int32_t v : f.box) out.i32(v);
        for (int b = 0; b < chr_band_count(f.h); ++b) {
            int first = 0, rows = 0;
            chr_band_rows(f.h, b, &first, &rows);
            for (int r = first; r < first + rows; ++r)
                for (int x = 0; x < f.w; ++x)
                    out.u16(f.pixels[static_cast<std::size_t>(r) * static_cast<std::size_t>(f.w) +
                                     static_cast<std::size_t>(x)]);
        }
    }
    return std::move(out.data());
}

int chr_write(const char* path, const ChrClip& clip) {
    if (!path || !clip_fits(clip)) return 0;
    const std::vector<std::uint8_t> bytes = chr_encode(clip);
    return pf::file_write_replace(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
               ? 1
               : 0;
}

int chr_pixels_to_surface(const std::uint16_t* pixels, int w, int h, pf::DdSurface* surface) {
    if (!pixels || !surface || w <= 0 || h <= 0) return 0;
    std::int32_t sw = 0, sh = 0, pitch = 0;
    std::uint16_t* bits = dd_surface_bits_layout(surface, sw, sh, pitch);
    if (!bits || sw < w || sh < h) return 0;
    auto* row = reinterpret_cast<std::uint8_t*>(bits);
    for (int y = 0; y < h; ++y, row += pitch)
        std::memcpy(row, pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(w),
                    static_cast<std::size_t>(w) * 2);
    return 1;
}

int chr_stored_band_to_surface(const ChrFrame& frame, int band, pf::DdSurface* surface) {
    int first = 0, rows = 0;
    chr_band_rows(frame.h, band, &first, &rows);
    const std::size_t row_bytes = static_cast<std::size_t>(frame.w) * 2;
    // The bands before this one are full bands of CHR_BAND_ROWS rows.
    const std::size_t offset = static_cast<std::size_t>(band) * CHR_BAND_ROWS * row_bytes;
    if (!surface || rows <= 0 || frame.w <= 0 || frame.stored.size() < offset + rows * row_bytes) return 0;
    const std::uint8_t* from = frame.stored.data() + offset;
    // Pixels at an even address go in with one write; others (an odd-length text before
    // them) through the lock below, byte by byte.
    if constexpr (std::endian::native == std::endian::little)
        if (reinterpret_cast<std::uintptr_t>(from) % alignof(std::uint16_t) == 0 &&
            surface->write_pixels(pf::Rect{0, 0, frame.w, rows}, reinterpret_cast<const std::uint16_t*>(from),
                                  static_cast<std::int32_t>(row_bytes)) == pf::DD_OK)
            return 1;
    std::int32_t sw = 0, sh = 0, pitch = 0;
    std::uint16_t* bits = dd_surface_bits_layout(surface, sw, sh, pitch);
    if (!bits || sw < frame.w || sh < rows) return 0;
    auto* row = reinterpret_cast<std::uint8_t*>(bits);
    if constexpr (std::endian::native == std::endian::little) {
        if (static_cast<std::size_t>(pitch) == row_bytes) {
            std::memcpy(row, from, row_bytes * static_cast<std::size_t>(rows));
            return 1;
        }
        for (int y = 0; y < rows; ++y, row += pitch, from += row_bytes) std::memcpy(row, from, row_bytes);
    } else {
        for (int y = 0; y < rows; ++y, row += pitch, from += row_bytes) {
            auto* dst = reinterpret_cast<std::uint16_t*>(row);
            for (int x = 0; x < frame.w; ++x) dst[x] = static_cast<std::uint16_t>(from[2 * x] | (from[2 * x + 1] << 8));
        }
    }
    return 1;
}

pf::SurfaceRef motion_load_first_frame(pf::DdDisplay* dd, const char* path) {
    if (!dd) return nullptr;
    ChrClip clip;
    const ChrError e = chr_read(path, clip, ChrMagic::check, 1);
    if (e == ChrError::bad_magic) msg_beep();
    if (e != ChrError::none || clip.frames.empty()) return nullptr;
    const ChrFrame& f = clip.frames.front();
    pf::SurfaceRef surface = dd_create_offscreen(dd, f.w, f.h);
    if (!surface || !chr_pixels_to_surface(f.pixels.data(), f.w, f.h, surface.get())) return nullptr;
    return surface;
}
