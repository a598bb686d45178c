#include "assetedit/bsp.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "assetedit/playwait.h"
#include "media/dd.h"
#include "media/le_bytes.h"
#include "media/pic_file.h"
#include "media/sprplay.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "shell/edu.h"

namespace {

constexpr int kScreenW = 640, kScreenH = 480;

bool read_name(media::ByteReader& r, std::string& out) {
    const std::int32_t n = r.i32();
    if (!r.ok() || n < 0 || n > BSP_MAX_NAME) return false;
    const std::uint8_t* p = r.take(static_cast<std::size_t>(n));
    if (!p && n > 0) return false;
    out.assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    return true;
}

void write_name(media::ByteWriter& w, const std::string& name) {
    const std::size_t n = name.size() > static_cast<std::size_t>(BSP_MAX_NAME) ? BSP_MAX_NAME : name.size();
    w.i32(static_cast<std::int32_t>(n));
    w.bytes(name.data(), n);
}

// The black sprite bsp_load read, until bsp_play has played it.
std::optional<BlackSprite>& loaded() {
    static std::optional<BlackSprite> sprite;
    return sprite;
}

// A copy of what the surface shows, 640 x 480, keyed with colour 0.
pf::SurfaceRef snapshot(pf::DdDisplay* dd, pf::DdSurface* target) {
    pf::SurfaceRef s = dd_create_offscreen(dd, kScreenW, kScreenH);
    if (s) s->blt_fast(0, 0, target, nullptr, pf::DDBLTFAST_WAIT);
    return s;
}

}  // namespace

BspError bsp_decode(std::span<const std::uint8_t> bytes, BlackSprite& out) {
    media::ByteReader r(bytes);
    BlackSprite b;
    if (!read_name(r, b.sprite)) return BspError::damaged;
    for (std::string& s : b.sounds)
        if (!read_name(r, s)) return BspError::damaged;
    for (std::int32_t& f : b.frames) f = r.i32();
    b.full_screen = r.u8() == 1 ? 1 : 0;
    if (!r.ok()) return BspError::damaged;
    out = std::move(b);
    return BspError::none;
}

std::vector<std::uint8_t> bsp_encode(const BlackSprite& sprite) {
    media::ByteWriter w;
    write_name(w, sprite.sprite);
    for (const std::string& s : sprite.sounds) write_name(w, s);
    for (std::int32_t f : sprite.frames) w.i32(f);
    w.u8(sprite.full_screen == 1 ? 1 : 0);
    return std::move(w.data());
}

BspError bsp_read(const char* path, BlackSprite& out) {
    std::vector<std::uint8_t> bytes;
    if (!path || !media::pic_read_whole(path, bytes)) return BspError::missing;
    return bsp_decode(bytes, out);
}

int bsp_write(const char* path, const BlackSprite& sprite) {
    return path && *path && media::pic_write_replace(path, bsp_encode(sprite)) ? 1 : 0;
}

int bsp_load(const char* path) {
    loaded().reset();
    BlackSprite b;
    if (bsp_read(path, b) != BspError::none || b.sprite.empty()) return 0;
    loaded() = std::move(b);
    return 1;
}

int bsp_is_fullscreen() { return loaded() && loaded()->full_screen == 1 ? 1 : 0; }

void bsp_play(pf::DdDisplay* dd, pf::DdSurface* target, const pf::Rect* rect) {
    std::optional<BlackSprite> sprite = std::move(loaded());
    loaded().reset();
    if (!sprite || !dd || !target) return;
    const std::int32_t slot = sprplay_load(dd, sprite->sprite.c_str());
    if (slot < 0) return;
    // The sounds are not played; a frame number without its sound means nothing.
    for (int k = 0; k < BSP_SOUNDS; ++k)
        if (sprite->sounds[static_cast<std::size_t>(k)].empty()) sprite->frames[static_cast<std::size_t>(k)] = -1;
    sprplay_rewind(slot);
    const std::uint32_t ms = static_cast<std::uint32_t>(std::max(0, sprplay_frame_ms(slot)));
    pf::SurfaceRef own = dd_create_offscreen(dd, kScreenW, kScreenH);
    pf::SurfaceRef over = rect ? snapshot(dd, target) : nullptr;
    if (own && (!rect || over)) {
        if (rect) sprplay_center_in_rect(slot, *rect);
        std::uint32_t due = pf::tick_count();
        for (;;) {
            dd_clear(own.get());
            if (sprplay_draw_next(own.get(), slot) < 0) break;
            if (over) own->blt_fast(0, 0, over.get(), nullptr, pf::DDBLTFAST_SRCCOLORKEY | pf::DDBLTFAST_WAIT);
            edu_blt_fast_fixed(target, own.get());
            due += ms;
            if (!playwait_until(due)) break;
        }
    }
    sprplay_free(slot);
}
