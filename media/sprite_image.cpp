#include "media/sprite_image.h"

#include <cstring>

#include "media/le_bytes.h"

namespace {

constexpr char kMagic[] = "SPR1.00";
constexpr std::size_t kMagicLen = 7;
constexpr std::size_t kEditorStateBytes = 16;
constexpr std::size_t kFrameEditorBytes = 20;
// The fewest bytes a frame can take: the fixed fields, an empty sound name, a 0 x 0
// base picture, no overlay and six absent boxes. Used to refuse impossible frame counts
// before anything is allocated.
constexpr std::size_t kSmallestFrameBytes = 32 + 4 + 8 + 16 + 1 + 6 + kFrameEditorBytes;

bool magic_matches(media::ByteReader& r) {
    const std::uint8_t* m = r.take(kMagicLen);
    return m && std::memcmp(m, kMagic, kMagicLen) == 0;
}

// Width, height and the pixels that follow; false when negative or longer than the file.
bool read_picture(media::ByteReader& r, SpriteLayerImage& layer) {
    layer.info.width = r.i32();
    layer.info.height = r.i32();
    if (!r.ok() || layer.info.width < 0 || layer.info.height < 0) return false;
    std::uint64_t bytes = static_cast<std::uint64_t>(layer.info.width) *
                          static_cast<std::uint64_t>(layer.info.height) * 2;
    if (bytes > r.remaining()) return false;
    layer.pixels = r.take(static_cast<std::size_t>(bytes));
    return r.ok();
}

void read_rect(media::ByteReader& r, pf::Rect& rect) {
    rect.left = r.i32();
    rect.top = r.i32();
    rect.right = r.i32();
    rect.bottom = r.i32();
}

// The effect fields shared by the base and the overlay, from effect to opaque.
void read_effect_fields(media::ByteReader& r, SpriteLayerInfo& info) {
    info.effect = r.u8();
    info.level = r.u8();
    info.one_colour = r.i32();
    info.one_colour_value = r.u16();
    info.cellophane_colour = r.i32();
    info.smoke_colour = r.i32();
    info.opaque = r.i32();
}

bool read_sound_name(media::ByteReader& r, std::string& sound) {
    std::int32_t n = r.i32();
    if (!r.ok() || n < 0 || static_cast<std::uint64_t>(n) > r.remaining()) return false;
    const std::uint8_t* name = r.take(static_cast<std::size_t>(n));
    std::size_t kept = n > SPRITE_SOUND_NAME_MAX ? SPRITE_SOUND_NAME_MAX : static_cast<std::size_t>(n);
    sound.assign(reinterpret_cast<const char*>(name), kept);
    // The name ends at its first zero byte, as a terminated buffer would.
    sound.resize(std::strlen(sound.c_str()));
    return true;
}

std::optional<SpriteBox> read_box(media::ByteReader& r) {
    if (r.u8() == 0) return std::nullopt;
    SpriteBox box;
    box.x = r.i32();
    box.y = r.i32();
    box.w = r.i32();
    box.h = r.i32();
    return box;
}

bool read_frame(media::ByteReader& r, SpriteFrameImage& frame) {
    SpriteLayerInfo& base = frame.base.info;
    base.offset_x = r.i32();
    base.offset_y = r.i32();
    frame.repeat = r.i32();
    read_effect_fields(r, base);
    if (!r.ok() || !read_sound_name(r, frame.sound)) return false;
    if (!read_picture(r, frame.base)) return false;
    read_rect(r, base.rect);
    if (r.u8() == 1) {
        SpriteLayerImage overlay;
        overlay.info.offset_x = r.i32();
        overlay.info.offset_y = r.i32();
        read_effect_fields(r, overlay.info);
        if (!r.ok() || !read_picture(r, overlay)) return false;
        read_rect(r, overlay.info.rect);
        frame.overlay = overlay;
    }
    for (int i = 0; i < 3; ++i) {
        frame.collision[i] = read_box(r);
        frame.hit[i] = read_box(r);
    }
    r.skip(kFrameEditorBytes);
    return r.ok();
}

}  // namespace

SpriteParseStatus sprite_parse(std::span<const std::uint8_t> bytes, SpriteFileImage& out) {
    media::ByteReader r(bytes);
    if (!magic_matches(r)) return SpriteParseStatus::bad_magic;
    SpriteFileImage image;
    image.first_frame_offset = r.i32();
    image.speed = r.i32();
    std::int32_t frame_count = r.i32();
    image.abs_x = r.i32();
    image.abs_y = r.i32();
    image.abs_flag = r.i32();
    image.anim_type = r.i32();
    r.skip(kEditorStateBytes);
    if (!r.ok() || frame_count < 0 ||
        static_cast<std::uint64_t>(frame_count) * kSmallestFrameBytes > r.remaining())
        return SpriteParseStatus::corrupt;
    image.frames.resize(static_cast<std::size_t>(frame_count));
    for (SpriteFrameImage& frame : image.frames)
        if (!read_frame(r, frame)) return SpriteParseStatus::corrupt;
    // The event frame is a later addition; older files end before it.
    image.event_frame = r.has(4) ? r.i32() : -1;
    out = std::move(image);
    return SpriteParseStatus::ok;
}

SpriteParseStatus sprite_parse_first_frame(std::span<const std::uint8_t> bytes,
                                           SpriteLayerImage& out) {
    media::ByteReader r(bytes);
    if (!magic_matches(r)) return SpriteParseStatus::bad_magic;
    std::int32_t offset = r.i32();
    if (!r.ok() || offset < 0 || !r.seek(static_cast<std::size_t>(offset)))
        return SpriteParseStatus::corrupt;
    SpriteLayerImage layer;
    if (!read_picture(r, layer)) return SpriteParseStatus::corrupt;
    out = layer;
    return SpriteParseStatus::ok;
}
