#include "media/sprplay_image.h"

#include <cstring>

#include "media/le_bytes.h"

namespace {
constexpr std::size_t kMagicLen = 6;
constexpr char kDataTag[] = "+Data";
constexpr std::size_t kTagLen = 5;
constexpr std::size_t kFrameHeaderBytes = 16;
}  // namespace

bool sprplay_parse(std::span<const std::uint8_t> bytes, PlayerFileImage& out) {
    media::ByteReader r(bytes);
    r.skip(kMagicLen);
    std::int32_t count = r.i32();
    PlayerFileImage image;
    image.fps = r.i32();
    image.anchor_x = r.i32();
    image.anchor_y = r.i32();
    if (!r.ok() || count < 0 || static_cast<std::uint64_t>(count) * kFrameHeaderBytes > r.remaining())
        return false;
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
    for (std::size_t i = 0; i < image.frames.size(); ++i) {
        PlayerFrameImage& f = image.frames[i];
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
    out = std::move(image);
    return true;
}
