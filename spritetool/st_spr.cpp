#include "spritetool/st_spr.h"

#include <cstring>
#include <vector>

#include "media/msg.h"
#include "media/pic_file.h"
#include "media/surf.h"
#include "media/util.h"
#include "platform/cp949.h"
#include "spritetool/st_frame.h"
#include "spritetool/st_surf.h"

namespace {

constexpr char kMagic[] = "SPR1.00";
constexpr std::size_t kMagicBytes = 7;
constexpr std::int32_t kNoEventFrame = -1;

// ---- writing

void write_effects(media::ByteWriter& w, const StLayer& l) {
    w.u8(l.effect);
    w.u8(l.level);
    w.i32(l.one_colour_flag);
    w.u16(l.one_colour);
    w.i32(l.cellophane_colour);
    w.i32(l.smoke_colour);
    w.i32(l.opaque);
}

// Size and rows of a layer's picture; a missing picture becomes one transparent pixel so
// that every reader still finds a picture there.
bool write_picture(media::ByteWriter& w, pf::DdSurface* picture) {
    if (!picture) {
        w.i32(1);
        w.i32(1);
        w.u16(0);
        return true;
    }
    w.i32(picture->width());
    w.i32(picture->height());
    return st_write_rows(w, picture) == 1;
}

void write_box(media::ByteWriter& w, const std::optional<StBox>& box, const pf::Rect& base) {
    w.u8(box ? 1 : 0);
    if (!box) return;
    // Wide differences: boxes placed from a damaged file may sit anywhere.
    w.i32(util_clamp32(std::int64_t{box->left} - base.left));
    w.i32(util_clamp32(std::int64_t{box->top} - base.top));
    w.i32(util_clamp32(std::int64_t{box->right} - box->left));
    w.i32(util_clamp32(std::int64_t{box->bottom} - box->top));
}

bool write_frame(media::ByteWriter& w, StFrame& f, int origin_x, int origin_y, bool first,
                 std::size_t& picture_offset) {
    f.base.x = util_clamp32(std::int64_t{origin_x} - f.base.rect.left);
    f.base.y = util_clamp32(std::int64_t{origin_y} - f.base.rect.top);
    w.i32(f.base.x);
    w.i32(f.base.y);
    w.i32(f.repeat);
    write_effects(w, f.base);
    const std::string sound = pf::cp949_cut(f.sound, ST_SOUND_MAX);
    w.i32(static_cast<std::int32_t>(sound.size()));
    w.text(sound);
    if (first) picture_offset = w.size();
    if (!write_picture(w, f.base.picture.get())) return false;
    media::put_rect(w, f.base.rect);
    if (f.overlay.picture) {
        f.overlay.x = util_clamp32(std::int64_t{origin_x} - f.overlay.rect.left);
        f.overlay.y = util_clamp32(std::int64_t{origin_y} - f.overlay.rect.top);
        w.u8(1);
        w.i32(f.overlay.x);
        w.i32(f.overlay.y);
        write_effects(w, f.overlay);
        if (!write_picture(w, f.overlay.picture.get())) return false;
        media::put_rect(w, f.overlay.rect);
    } else {
        w.u8(0);
    }
    for (int b = 0; b < ST_BOXES; ++b) {
        write_box(w, f.collision[b], f.base.rect);
        write_box(w, f.hit[b], f.base.rect);
    }
    w.bytes(f.reserved.data(), f.reserved.size());
    return true;
}

// ---- reading

void read_effects(media::ByteReader& r, StLayer& l) {
    l.effect = r.u8();
    l.level = r.u8();
    l.one_colour_flag = r.i32();
    l.one_colour = r.u16();
    l.cellophane_colour = r.i32();
    l.smoke_colour = r.i32();
    l.opaque = r.i32();
}

pf::Rect read_rect(media::ByteReader& r) {
    pf::Rect out;
    out.left = r.i32();
    out.top = r.i32();
    out.right = r.i32();
    out.bottom = r.i32();
    return out;
}

// Width, height and rows of a picture. The surface is made only for a size the rest of
// the file can hold; false for a negative size or too few bytes.
bool read_picture(media::ByteReader& r, pf::DdDisplay* dd, StLayer& l) {
    const std::int32_t w = r.i32();
    const std::int32_t h = r.i32();
    if (!r.ok() || w < 0 || h < 0) return false;
    if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 2 > r.remaining()) return false;
    l.picture = (w > 0 && h > 0) ? st_create_surface(dd, w, h) : nullptr;
    st_read_rows(r, l.picture.get(), w, h);
    return r.ok();
}

std::optional<StBox> read_box(media::ByteReader& r, const pf::Rect& base) {
    if (r.u8() == 0) return std::nullopt;
    StBox b;
    // Offsets and sizes as stored, summed wide: a damaged file cannot overflow them.
    b.left = util_clamp32(std::int64_t{base.left} + r.i32());
    b.top = util_clamp32(std::int64_t{base.top} + r.i32());
    b.right = util_clamp32(std::int64_t{b.left} + r.i32());
    b.bottom = util_clamp32(std::int64_t{b.top} + r.i32());
    return b;
}

bool read_sound(media::ByteReader& r, std::string& sound) {
    const std::int32_t n = r.i32();
    if (!r.ok() || n < 0 || static_cast<std::size_t>(n) > r.remaining()) return false;
    const std::uint8_t* p = r.take(static_cast<std::size_t>(n));
    // A longer stored name than the frame holds keeps its first 99 bytes.
    sound = pf::cp949_cut(std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)), ST_SOUND_MAX);
    return true;
}

bool read_frame(media::ByteReader& r, pf::DdDisplay* dd, StFrame& f) {
    f.used = 1;
    f.base.x = r.i32();
    f.base.y = r.i32();
    f.repeat = r.i32();
    read_effects(r, f.base);
    if (!read_sound(r, f.sound)) return false;
    if (!read_picture(r, dd, f.base)) return false;
    f.base.rect = read_rect(r);
    if (r.u8() == 1) {
        f.overlay.x = r.i32();
        f.overlay.y = r.i32();
        read_effects(r, f.overlay);
        if (!read_picture(r, dd, f.overlay)) return false;
        f.overlay.rect = read_rect(r);
    }
    for (int b = 0; b < ST_BOXES; ++b) {
        f.collision[b] = read_box(r, f.base.rect);
        f.hit[b] = read_box(r, f.base.rect);
    }
    const std::uint8_t* reserved = r.take(f.reserved.size());
    if (reserved) std::memcpy(f.reserved.data(), reserved, f.reserved.size());
    return r.ok();
}

}  // namespace

int st_write_rows(media::ByteWriter& out, pf::DdSurface* surface) {
    if (!surface) return 0;
    SurfLock lock(surface);
    if (!lock.ok()) return 0;
    const Pixels16& v = lock.view();
    for (int y = 0; y < v.height; ++y) {
        const std::uint16_t* row = v.row(y);
        for (int x = 0; x < v.width; ++x) out.u16(row[x]);
    }
    return 1;
}

int st_read_rows(media::ByteReader& in, pf::DdSurface* surface, std::int32_t width, std::int32_t height) {
    if (width < 0 || height < 0) return 0;
    const std::uint64_t bytes = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 2;
    if (bytes > in.remaining()) {
        in.take(static_cast<std::size_t>(-1));  // marks the reader failed
        return 0;
    }
    const std::uint8_t* p = in.take(static_cast<std::size_t>(bytes));
    if (!surface || !p || surface->width() < width || surface->height() < height) return 0;
    SurfLock lock(surface);
    if (!lock.ok()) return 0;
    for (int y = 0; y < height; ++y) {
        std::uint16_t* row = lock.view().row(y);
        for (int x = 0; x < width; ++x, p += 2) row[x] = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
    return 1;
}

int st_spr_write(const char* path) {
    if (!path || !*path) return 0;
    media::ByteWriter w;
    w.bytes(kMagic, kMagicBytes);
    const std::size_t offset_field = w.size();
    w.i32(0);
    w.i32(st_sprite.speed);
    const std::size_t count_field = w.size();
    w.i32(0);
    w.i32(st_sprite.abs_x);
    w.i32(st_sprite.abs_y);
    w.i32(st_sprite.abs_flag);
    w.i32(st_sprite.anim_type);
    w.bytes(st_sprite.reserved.data(), st_sprite.reserved.size());

    // The count is that of the frames written, so a gap in the table can never make the
    // count promise more records than follow.
    std::int32_t written = 0;
    std::size_t picture_offset = 0;
    int origin_x = 0, origin_y = 0;
    for (auto& slot : st_sprite.frames) {
        if (!slot || !slot->used) continue;
        if (written == 0) {
            origin_x = slot->base.rect.left;
            origin_y = slot->base.rect.top;
        }
        if (!write_frame(w, *slot, origin_x, origin_y, written == 0, picture_offset)) return 0;
        ++written;
    }
    w.i32(st_sprite.event_frame);
    w.patch_i32(offset_field, static_cast<std::int32_t>(picture_offset));
    w.patch_i32(count_field, written);
    if (!media::pic_write_replace(path, w.data())) return 0;
    st_sprite.saved = 1;
    return 1;
}

int st_spr_read(pf::DdDisplay* dd, const char* path) {
    std::vector<std::uint8_t> bytes;
    if (!path || !media::pic_read_whole(path, bytes)) return 0;
    media::ByteReader r(bytes);
    const std::uint8_t* magic = r.take(kMagicBytes);
    if (!magic || std::memcmp(magic, kMagic, kMagicBytes) != 0) {
        msg_show(".spr화일이 아닙니다.");
        return 0;
    }
    r.i32();  // the picture offset serves the first-frame readers only
    StSprite head;
    head.speed = r.i32();
    const std::int32_t count = r.i32();
    head.abs_x = r.i32();
    head.abs_y = r.i32();
    head.abs_flag = r.i32();
    head.anim_type = r.i32();
    const std::uint8_t* reserved = r.take(head.reserved.size());
    if (!r.ok() || count < 0 || count > ST_MAX_FRAMES) {
        msg_beep();
        return 0;
    }
    std::memcpy(head.reserved.data(), reserved, head.reserved.size());

    std::vector<std::unique_ptr<StFrame>> frames;
    for (std::int32_t i = 0; i < count; ++i) {
        auto f = std::make_unique<StFrame>();
        if (!read_frame(r, dd, *f)) {
            msg_beep();
            return 0;
        }
        frames.push_back(std::move(f));
    }
    const std::int32_t event_frame = r.has(4) ? r.i32() : kNoEventFrame;

    st_sprite.speed = head.speed;
    st_sprite.abs_x = head.abs_x;
    st_sprite.abs_y = head.abs_y;
    st_sprite.abs_flag = head.abs_flag;
    st_sprite.anim_type = head.anim_type;
    st_sprite.reserved = head.reserved;
    st_sprite.event_frame = event_frame;
    for (std::size_t i = 0; i < frames.size(); ++i) st_sprite.frames[i] = std::move(frames[i]);
    return 1;
}
