#include "media/sprplay.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>

#include "media/dd.h"
#include "media/pic_file.h"
#include "media/sprite.h"
#include "media/sprplay_image.h"
#include "media/surf.h"
#include "media/util.h"

namespace {

std::array<PlayerSlot, PLAYER_SLOTS>& slots() {
    static auto table = std::make_unique<std::array<PlayerSlot, PLAYER_SLOTS>>();
    return *table;
}

PlayerSlot* slot_at(std::int32_t slot) {
    if (slot < 0 || slot >= PLAYER_SLOTS) return nullptr;
    return &slots()[static_cast<std::size_t>(slot)];
}

// Draws one frame keyed with colour 0, cut to the target's size.
void draw_frame_at(pf::DdSurface* target, const PlayerSlot& s, const PlayerFrame& f) {
    if (!target || !f.surface) return;
    const std::int64_t x = std::int64_t{s.anchor_x} - f.dx, y = std::int64_t{s.anchor_y} - f.dy;
    const std::int64_t tw = target->width(), th = target->height();
    const std::int64_t left = std::max<std::int64_t>(0, -x), top = std::max<std::int64_t>(0, -y);
    const std::int64_t right = std::min<std::int64_t>(f.surface->width(), tw - x);
    const std::int64_t bottom = std::min<std::int64_t>(f.surface->height(), th - y);
    if (right <= left || bottom <= top) return;
    const pf::Rect src{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
    surf_bltfast(target, static_cast<int>(x + left), static_cast<int>(y + top), f.surface.get(), &src,
                 pf::DDBLTFAST_SRCCOLORKEY);
}

}  // namespace

void sprplay_init() {
    for (PlayerSlot& s : slots()) s = PlayerSlot{};
}

void sprplay_free_all() {
    // Frames hold their surfaces by shared ownership, so a surface shared with the
    // previous frame is released when its last frame lets go of it.
    for (PlayerSlot& s : slots())
        if (s.frame_count > 0 || !s.frames.empty()) s = PlayerSlot{};
}

int sprplay_read(pf::DdDisplay* dd, const char* path, std::int32_t slot) {
    if (slot < 0 || slot >= PLAYER_SLOTS) return 0;
    std::vector<std::uint8_t> bytes;
    if (!media::pic_read_whole(path, bytes)) return 0;
    PlayerFileImage image;
    if (!sprplay_parse(bytes, image)) return 0;
    PlayerSlot loaded;
    loaded.frame_count = static_cast<std::int32_t>(image.frames.size());
    loaded.ms_per_frame = image.fps == 0 ? 0 : 1000 / image.fps;
    loaded.anchor_x = image.anchor_x;
    loaded.anchor_y = image.anchor_y;
    loaded.in_place = image.in_place;
    loaded.under_effect = image.under_effect;
    loaded.frames.resize(image.frames.size());
    for (std::size_t i = 0; i < image.frames.size(); ++i) {
        const PlayerFrameImage& from = image.frames[i];
        PlayerFrame& to = loaded.frames[i];
        to.dx = from.dx;
        to.dy = from.dy;
        to.width = from.width;
        to.height = from.height;
        to.same_as_previous = from.same_as_previous;
        if (from.same_as_previous) {
            to.surface = loaded.frames[i - 1].surface;
            continue;
        }
        if (from.width == 0 || from.height == 0) continue;
        to.surface = dd_create_offscreen(dd, from.width, from.height);
        if (!to.surface) return 0;
        spr_read_pixels(to.surface.get(), from.pixels, from.width, from.height);
    }
    slots()[static_cast<std::size_t>(slot)] = std::move(loaded);
    return 1;
}

const PlayerSlot* sprplay_slot(std::int32_t slot) { return slot_at(slot); }

std::int32_t sprplay_load(pf::DdDisplay* dd, const char* path) {
    for (std::int32_t i = 0; i < PLAYER_SLOTS; ++i) {
        if (slots()[static_cast<std::size_t>(i)].frame_count != 0) continue;
        sprplay_read(dd, path, i);
        return i;
    }
    return -1;
}

void sprplay_rewind(std::int32_t slot) {
    if (PlayerSlot* s = slot_at(slot)) s->current = 0;
}

std::int32_t sprplay_frame_ms(std::int32_t slot) {
    const PlayerSlot* s = slot_at(slot);
    return s ? s->ms_per_frame : 0;
}

void sprplay_center_in_rect(std::int32_t slot, const pf::Rect& rect) {
    PlayerSlot* s = slot_at(slot);
    if (!s || s->frames.empty()) return;
    std::int64_t left = std::numeric_limits<std::int64_t>::max(), top = left;
    std::int64_t right = std::numeric_limits<std::int64_t>::min(), bottom = right;
    for (const PlayerFrame& f : s->frames) {
        const std::int64_t x = std::int64_t{s->anchor_x} - f.dx, y = std::int64_t{s->anchor_y} - f.dy;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + f.width);
        bottom = std::max(bottom, y + f.height);
    }
    const std::int64_t want_left = rect.left + ((std::int64_t{rect.right} - rect.left) - (right - left)) / 2;
    const std::int64_t want_top = rect.top + ((std::int64_t{rect.bottom} - rect.top) - (bottom - top)) / 2;
    s->anchor_x = util_clamp32(s->anchor_x + (want_left - left));
    s->anchor_y = util_clamp32(s->anchor_y + (want_top - top));
}

std::int32_t sprplay_draw_frame(pf::DdSurface* target, std::int32_t slot, std::int32_t frame) {
    const PlayerSlot* s = slot_at(slot);
    if (!s || frame < 0 || frame >= static_cast<std::int32_t>(s->frames.size())) return -1;
    draw_frame_at(target, *s, s->frames[static_cast<std::size_t>(frame)]);
    return frame;
}

std::int32_t sprplay_draw_next(pf::DdSurface* target, std::int32_t slot) {
    PlayerSlot* s = slot_at(slot);
    if (!s) return -1;
    const std::int32_t drawn = sprplay_draw_frame(target, slot, s->current);
    if (drawn >= 0) ++s->current;
    return drawn;
}

void sprplay_free(std::int32_t slot) {
    if (PlayerSlot* s = slot_at(slot)) *s = PlayerSlot{};
}
