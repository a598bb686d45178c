#include "media/sprplay.h"

#include <array>
#include <memory>

#include "media/dd.h"
#include "media/pic_file.h"
#include "media/sprite.h"
#include "media/sprplay_image.h"

namespace {

std::array<PlayerSlot, PLAYER_SLOTS>& slots() {
    static auto table = std::make_unique<std::array<PlayerSlot, PLAYER_SLOTS>>();
    return *table;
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

const PlayerSlot* sprplay_slot(std::int32_t slot) {
    if (slot < 0 || slot >= PLAYER_SLOTS) return nullptr;
    return &slots()[static_cast<std::size_t>(slot)];
}
