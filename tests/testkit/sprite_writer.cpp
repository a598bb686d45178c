#include "tests/testkit/sprite_writer.h"

namespace testkit {
namespace {

struct Out {
    std::string bytes;
    void u8(std::uint8_t v) { bytes.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void i32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void text(const std::string& s) { bytes += s; }
    void zeros(int n) { bytes.append(static_cast<std::size_t>(n), '\0'); }
    void patch_i32(std::size_t at, std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(u >> (8 * i));
    }
};

void effect_fields(Out& o, const SprLayerLayout& l) {
    o.u8(l.effect);
    o.u8(l.level);
    o.i32(l.one_colour);
    o.u16(l.one_colour_value);
    o.i32(l.cellophane_colour);
    o.i32(l.smoke_colour);
    o.i32(l.opaque);
}

void picture(Out& o, const SprLayerLayout& l) {
    o.i32(l.width);
    o.i32(l.height);
    for (std::uint16_t p : l.pixels) o.u16(p);
    o.i32(l.left);
    o.i32(l.top);
    o.i32(l.right);
    o.i32(l.bottom);
}

void box(Out& o, const std::optional<SprBoxLayout>& b) {
    o.u8(b ? 1 : 0);
    if (b) {
        o.i32(b->x);
        o.i32(b->y);
        o.i32(b->w);
        o.i32(b->h);
    }
}

}  // namespace

SprLayerLayout sprite_layer(std::int32_t w, std::int32_t h, std::uint16_t seed, std::int32_t left,
                          std::int32_t top) {
    SprLayerLayout l;
    l.width = w;
    l.height = h;
    for (std::int32_t i = 0; i < w * h; ++i) l.pixels.push_back(static_cast<std::uint16_t>(seed + i));
    l.left = left;
    l.top = top;
    l.right = left + w;
    l.bottom = top + h;
    return l;
}

SprFrameLayout sprite_part(std::int32_t w, std::int32_t h, std::int32_t x, std::int32_t y, std::uint16_t seed) {
    SprFrameLayout f;
    f.base = sprite_layer(w, h, seed);
    f.base.offset_x = -x;
    f.base.offset_y = -y;
    return f;
}

std::string sprite_file_bytes(const SprFileLayout& layout) {
    Out o;
    o.text(layout.magic);
    std::size_t offset_at = o.bytes.size();
    o.i32(0);
    o.i32(layout.speed);
    o.i32(layout.frame_count ? *layout.frame_count : static_cast<std::int32_t>(layout.frames.size()));
    o.i32(layout.abs_x);
    o.i32(layout.abs_y);
    o.i32(layout.abs_flag);
    o.i32(layout.anim_type);
    o.zeros(16);
    for (std::size_t i = 0; i < layout.frames.size(); ++i) {
        const SprFrameLayout& f = layout.frames[i];
        o.i32(f.base.offset_x);
        o.i32(f.base.offset_y);
        o.i32(f.repeat);
        effect_fields(o, f.base);
        o.i32(static_cast<std::int32_t>(f.sound.size()));
        o.text(f.sound);
        if (i == 0) o.patch_i32(offset_at, static_cast<std::int32_t>(o.bytes.size()));
        picture(o, f.base);
        o.u8(f.overlay_flag);
        if (f.overlay_flag == 1) {
            o.i32(f.overlay.offset_x);
            o.i32(f.overlay.offset_y);
            effect_fields(o, f.overlay);
            picture(o, f.overlay);
        }
        for (int b = 0; b < 3; ++b) {
            box(o, f.collision[b]);
            box(o, f.hit[b]);
        }
        o.zeros(20);
    }
    if (layout.event_frame) o.i32(*layout.event_frame);
    return o.bytes;
}

SprFileLayout simple_sprite(int frames, std::int32_t w, std::int32_t h, std::int32_t repeat,
                          std::int32_t speed) {
    SprFileLayout layout;
    layout.speed = speed;
    for (int i = 0; i < frames; ++i) {
        SprFrameLayout f;
        f.base = sprite_layer(w, h, static_cast<std::uint16_t>(1 + i * 1000));
        f.repeat = repeat;
        layout.frames.push_back(f);
    }
    return layout;
}

std::string spr10_file_bytes(const Spr10Layout& layout) {
    Out o;
    o.text("SPR1.0");
    o.i32(layout.frame_count ? *layout.frame_count : static_cast<std::int32_t>(layout.frames.size()));
    o.i32(layout.fps);
    o.i32(layout.anchor_x);
    o.i32(layout.anchor_y);
    if (layout.data_block) {
        o.text("+Data");
        o.i32(layout.in_place);
        o.i32(layout.under_effect);
        for (const Spr10FrameLayout& f : layout.frames) o.i32(f.same_as_previous);
    }
    for (const Spr10FrameLayout& f : layout.frames) {
        o.i32(f.dx);
        o.i32(f.dy);
        o.i32(f.width);
        o.i32(f.height);
        if (!(layout.data_block && f.same_as_previous))
            for (std::uint16_t p : f.pixels) o.u16(p);
    }
    if (layout.merged_block) {
        o.text("HapSp");
        o.i32(1);
        o.i32(0);
        o.i32(0);
        o.i32(0);
        o.i32(1);
        o.i32(1);
        o.u16(0x1234);
    }
    return o.bytes;
}

std::string bmp_file_bytes(const BmpPicture& layout) {
    const int pixel_bytes = layout.bits == 24 ? 3 : 1;
    const int row = (layout.width * pixel_bytes + 3) & ~3;
    const int palette_bytes = layout.bits == 8 ? static_cast<int>(layout.palette.size()) * 4 : 0;
    Out o;
    o.text("BM");
    o.i32(54 + palette_bytes + row * layout.height);
    o.i32(0);
    o.i32(54 + palette_bytes);
    o.i32(40);
    o.i32(layout.width);
    o.i32(layout.height);
    o.u16(1);
    o.u16(layout.bits);
    o.i32(static_cast<std::int32_t>(layout.compression));
    o.i32(row * layout.height);
    o.i32(2835);
    o.i32(2835);
    o.i32(layout.bits == 8 && !layout.used_zero ? static_cast<std::int32_t>(layout.palette.size()) : 0);
    o.i32(0);
    if (layout.bits == 8)
        for (const auto& c : layout.palette) {
            o.u8(c[2]);
            o.u8(c[1]);
            o.u8(c[0]);
            o.u8(0);
        }
    for (int y = layout.height - 1; y >= 0; --y) {
        int written = 0;
        for (int x = 0; x < layout.width; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * layout.width + x;
            if (layout.bits == 8) {
                o.u8(layout.indices[i]);
                written += 1;
            } else {
                o.u8(layout.rgb[i][2]);
                o.u8(layout.rgb[i][1]);
                o.u8(layout.rgb[i][0]);
                written += 3;
            }
        }
        o.zeros(row - written);
    }
    return o.bytes;
}

}  // namespace testkit
