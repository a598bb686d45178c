#include "media/sprplay_image.h"

#include <cstring>

#include "media/le_bytes.h"

namespace {
constexpr char kMagic[] = "SPR1.0";
constexpr std::size_t kMagicLen = 6;
constexpr char kDataTag[] = "+Data";
constexpr char kMergeTag[] = "HapSp";
constexpr std::size_t kTagLen = 5;
constexpr std::size_t kFrameHeaderBytes = 16;

// Reads count frame records (their flags already set); frame 0 never shares a picture.
bool parse_records(media::ByteReader& r, std::vector<PlayerFrameImage>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        PlayerFrameImage& f = frames[i];
        if (i == 0) f.same_as_previous = 0;
        f.dx = r.i32();
        f.dy = r.i32();
        f.width = r.i32();
        f.height = r.i32();
        if (!r.ok()) return false;
        if (f.same_as_previous) continue;
        if (f.width < 0 || f.height < 0) return false;
        std::uint64_t n = static_cast<std::uint64_t>(f.width) * static_cast<std::uint64_t>(f.height) * 2;
        if (n > r.remaining()) return false;
        f.pixels = r.take(static_cast<std::size_t>(n));
    }
    return true;
}

// A count the rest of the file can hold (each record needs at least its 16 header bytes).
bool count_fits(const media::ByteReader& r, std::int32_t count) {
    return r.ok() && count >= 0 && static_cast<std::uint64_t>(count) * kFrameHeaderBytes <= r.remaining();
}

// Parses the main part; r ends after the last frame.
bool parse_main(media::ByteReader& r, PlayerFileImage& image) {
    r.skip(kMagicLen);
    std::int32_t count = r.i32();
    image.fps = r.i32();
    image.anchor_x = r.i32();
    image.anchor_y = r.i32();
    if (!count_fits(r, count)) return false;
    image.frames.resize(static_cast<std::size_t>(count));
    std::size_t before_tag = r.position();
    const std::uint8_t* tag = r.has(kTagLen) ? r.take(kTagLen) : nullptr;
    if (tag && std::memcmp(tag, kDataTag, kTagLen) == 0) {
        image.in_place = r.i32();
        image.under_effect = r.i32();
        for (PlayerFrameImage& f : image.frames) f.same_as_previous = r.i32();
        if (!r.ok()) return false;
    } else {
        r.seek(before_tag);
    }
    return parse_records(r, image.frames);
}

void encode_records(media::ByteWriter& w, const std::vector<PlayerFrameImage>& frames) {
    for (const PlayerFrameImage& f : frames) {
        w.i32(f.dx);
        w.i32(f.dy);
        w.i32(f.width);
        w.i32(f.height);
        if (!f.same_as_previous && f.pixels)
            w.bytes(f.pixels, static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height) * 2);
    }
}

}  // namespace

bool sprplay_parse(std::span<const std::uint8_t> bytes, PlayerFileImage& out) {
    media::ByteReader r(bytes);
    PlayerFileImage image;
    if (!parse_main(r, image)) return false;
    out = std::move(image);
    return true;
}

bool sprplay_parse_merged(std::span<const std::uint8_t> bytes, PlayerFileImage& out) {
    media::ByteReader r(bytes);
    PlayerFileImage image;
    if (!parse_main(r, image)) return false;
    const std::uint8_t* tag = r.has(kTagLen) ? r.take(kTagLen) : nullptr;
    if (tag && std::memcmp(tag, kMergeTag, kTagLen) == 0) {
        const std::int32_t count = r.i32();
        if (!count_fits(r, count)) return false;
        image.merged.resize(static_cast<std::size_t>(count));
        for (PlayerFrameImage& f : image.merged) f.same_as_previous = r.i32();
        if (!r.ok() || !parse_records(r, image.merged)) return false;
    }
    out = std::move(image);
    return true;
}

std::vector<std::uint8_t> sprplay_encode(const PlayerFileImage& image) {
    media::ByteWriter w;
    w.bytes(kMagic, kMagicLen);
    w.i32(static_cast<std::int32_t>(image.frames.size()));
    w.i32(image.fps);
    w.i32(image.anchor_x);
    w.i32(image.anchor_y);
    w.bytes(kDataTag, kTagLen);
    w.i32(image.in_place);
    w.i32(image.under_effect);
    for (const PlayerFrameImage& f : image.frames) w.i32(f.same_as_previous);
    encode_records(w, image.frames);
    if (!image.merged.empty()) {
        w.bytes(kMergeTag, kTagLen);
        w.i32(static_cast<std::int32_t>(image.merged.size()));
        for (const PlayerFrameImage& f : image.merged) w.i32(f.same_as_previous);
        encode_records(w, image.merged);
    }
    return std::move(w.data());
}
