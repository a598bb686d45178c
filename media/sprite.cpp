#include "media/sprite.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "media/fx16_blit.h"
#include "media/surf.h"
#include "media/pic_file.h"
#include "media/msg.h"
#include "media/snd.h"
#include "media/util.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"

namespace {

constexpr const char* kLoadCaption = "sprite_fileload message";

void play_unplaced(int slot, int loop) { snd_play(slot, loop); }

// The table lives for the whole program; a unique_ptr keeps its 1000 rows off the stack
// of static initialisation order worries and frees them at exit.
std::array<SpriteFile, SPRITE_FILE_ROWS>& files() {
    static auto table = std::make_unique<std::array<SpriteFile, SPRITE_FILE_ROWS>>();
    return *table;
}

std::int32_t clip_width = 640;
std::int32_t clip_height = 480;

SpriteFile* valid_row(std::int32_t row) {
    if (row < 0 || row >= SPRITE_FILE_ROWS || !files()[row].used) return nullptr;
    return &files()[row];
}

SpriteFrame* valid_frame(std::int32_t row, std::int32_t frame) {
    SpriteFile* f = valid_row(row);
    if (!f || frame < 0 || frame >= f->frame_count) return nullptr;
    return &f->frames[static_cast<std::size_t>(frame)];
}

const SpriteLayer* layer_of(const SpriteFrame& frame, int layer) {
    return layer == 0 ? &frame.base : &frame.overlay;
}

void clear_row(SpriteFile& f) { f = SpriteFile{}; }

// Draws the source rectangle of a layer at (x, y) of the target through the layer's
// effect; a rectangle left empty or inverted by clipping draws nothing.
void draw_layer_part(pf::DdSurface* target, std::int32_t x, std::int32_t y, const SpriteLayer& layer,
                     const pf::Rect& src) {
    if (!target || !layer.surface || src.right <= src.left || src.bottom <= src.top) return;
    const SpriteLayerInfo& info = layer.info;
    pf::DdSurface* from = layer.surface.get();
    const int opaque = info.opaque ? 1 : 0;
    const bool one = info.one_colour != 0;
    const std::uint16_t key = info.one_colour_value;
    const int level = info.level;
    switch (info.effect) {
        case 0:
            surf_bltfast(target, x, y, from, &src, opaque ? pf::DDBLTFAST_NOCOLORKEY : pf::DDBLTFAST_SRCCOLORKEY);
            break;
        case 1:
            if (one)
                fx16_alpha_onecolor(target, x, y, from, &src, opaque, std::min(level, 19), key);
            else
                fx16_alpha(target, x, y, from, &src, opaque, std::min(level, 19));
            break;
        case 2:
            if (one)
                fx16_dark_onecolor(target, x, y, from, &src, opaque, std::min(level, 8), key);
            else
                fx16_dark(target, x, y, from, &src, opaque, std::min(level, 8));
            break;
        case 3:
            if (one)
                fx16_bright_onecolor(target, x, y, from, &src, opaque, std::min(level, 8), key);
            else
                fx16_bright(target, x, y, from, &src, opaque, std::min(level, 8));
            break;
        case 4:
            fx16_transparent(target, x, y, from, &src, level);
            break;
        case 5:
            fx16_alpha_step(target, x, y, from, &src, level, opaque);
            break;
        case 6: {
            const std::uint16_t colour = surf_rgb16(static_cast<pf::ColorRef>(info.cellophane_colour));
            if (one)
                fx16_cellophane_onecolor(target, x, y, from, &src, opaque, level, key, colour);
            else
                fx16_cellophane(target, x, y, from, &src, opaque, level, colour);
            break;
        }
        case 7: {
            std::uint16_t r = 0, g = 0, b = 0;
            surf_split_colorref(static_cast<pf::ColorRef>(info.smoke_colour), r, g, b);
            fx16_smoke(target, x, y, from, &src, level, r, g, b);
            break;
        }
        default:
            break;  // an unknown effect draws nothing
    }
}

void play_frame_sound_at(const SpriteFrame& frame, std::int32_t x, std::int32_t y, std::int32_t hold) {
    if (hold == frame.repeat && frame.sound_slot >= 0) sprite_sound_hooks.play_at(frame.sound_slot, x, y);
}

void play_frame_sound(const SpriteFrame& frame, std::int32_t hold) {
    if (hold == frame.repeat && frame.sound_slot >= 0) sprite_sound_hooks.play(frame.sound_slot, 0);
}

// Makes a layer's surface and fills it with the layer's pixels; a 0-sized picture has no
// surface. false when the surface cannot be made.
bool make_layer(pf::DdDisplay* display, CreateSurfaceFn create, const SpriteLayerImage& image,
                SpriteLayer& layer) {
    layer.info = image.info;
    if (image.info.width == 0 || image.info.height == 0) return true;
    if (!create) return false;
    layer.surface = create(display, image.info.width, image.info.height);
    if (!layer.surface) return false;
    // A surface that cannot be locked keeps what it was made with.
    spr_read_pixels(layer.surface.get(), image.pixels, image.info.width, image.info.height);
    return true;
}

// A new surface of the same size holding the picture mirrored left-right; when no new
// surface can be had, the old one is mirrored in place so offsets and picture still agree.
SprSurface mirrored_copy(pf::DdDisplay* display, CreateSurfaceFn create, const SprSurface& old) {
    SprSurface fresh = create ? create(display, old->width(), old->height()) : nullptr;
    if (fresh) {
        pf::DdBltFx fx;
        fx.ddfx = pf::DDBLTFX_MIRRORLEFTRIGHT;
        if (fresh->blt(nullptr, old.get(), nullptr, pf::DDBLT_DDFX | pf::DDBLT_WAIT, &fx) == pf::DD_OK)
            return fresh;
    }
    SurfLock lock(old.get());
    if (lock.ok())
        for (std::int32_t y = 0; y < lock.view().height; ++y) {
            std::uint16_t* row = lock.view().row(y);
            std::reverse(row, row + lock.view().width);
        }
    return old;
}

// A table row from a parsed file: every picture in a surface of its own, then the frames'
// sounds. false (with everything made so far let go) when a surface cannot be made.
bool build_row(pf::DdDisplay* display, CreateSurfaceFn create, const SpriteFileImage& image, SpriteFile& loaded) {
    loaded.speed = image.speed;
    loaded.frame_count = static_cast<std::int32_t>(image.frames.size());
    loaded.abs_x = image.abs_x;
    loaded.abs_y = image.abs_y;
    loaded.abs_flag = image.abs_flag;
    loaded.anim_type = image.anim_type;
    loaded.frames.resize(image.frames.size());
    for (std::size_t i = 0; i < image.frames.size(); ++i) {
        const SpriteFrameImage& from = image.frames[i];
        SpriteFrame& to = loaded.frames[i];
        to.repeat = from.repeat;
        to.collision = from.collision;
        to.hit = from.hit;
        if (!make_layer(display, create, from.base, to.base)) return false;
        if (from.overlay && !make_layer(display, create, *from.overlay, to.overlay)) return false;
    }
    // Sounds are registered only once every picture is made, so a refused file leaves
    // no sound behind.
    for (std::size_t i = 0; i < image.frames.size(); ++i)
        if (!image.frames[i].sound.empty())
            loaded.frames[i].sound_slot = sprite_sound_hooks.register_sound(image.frames[i].sound.c_str());
    return true;
}

std::int32_t refuse_load(const char* text) {
    pf::message_box(pf::get_active_window(), text, kLoadCaption, pf::MB_OK);
    return -1;
}

}  // namespace

int spr_read_pixels(pf::DdSurface* surface, const std::uint8_t* pixels, std::int32_t width, std::int32_t height) {
    SurfLock lock(surface);
    if (!lock.ok() || !pixels || lock.view().width < width || lock.view().height < height) return 0;
    const bool to555 = surf_format == 555;
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint16_t* row = lock.view().row(y);
        const std::uint8_t* src = pixels + static_cast<std::size_t>(y) * width * 2;
        for (std::int32_t x = 0; x < width; ++x, src += 2) {
            auto p = static_cast<std::uint16_t>(src[0] | (src[1] << 8));
            row[x] = to555 ? surf_555_table[p] : p;
        }
    }
    return 1;
}

SpriteSoundHooks sprite_sound_hooks_default() {
    return SpriteSoundHooks{snd_register, snd_free, snd_play_at, play_unplaced};
}

SpriteSoundHooks sprite_sound_hooks = sprite_sound_hooks_default();

std::int32_t sprite_fileload(pf::DdDisplay* display, const char* path, std::int32_t* frame_count,
                             std::int32_t* speed, std::int32_t* event_frame, CreateSurfaceFn create) {
    std::int32_t row = spr_file_find_free();
    if (row < 0) return refuse_load("스프라이트를 더이상 등록 할수 없읍니다.");
    std::vector<std::uint8_t> bytes;
    if (!media::pic_read_whole(path, bytes)) return refuse_load("sprite_fileload() - 화일을 open할수 없읍니다.");
    SpriteFileImage image;
    if (sprite_parse(bytes, image) != SpriteParseStatus::ok) return refuse_load("스프라이트가 형식이 틀립니다.");

    SpriteFile loaded;
    if (!build_row(display, create, image, loaded)) return -1;
    loaded.used = 1;
    files()[row] = std::move(loaded);
    if (frame_count) *frame_count = files()[row].frame_count;
    if (speed) *speed = files()[row].speed;
    if (event_frame) *event_frame = image.event_frame;
    return row;
}

void spr_files_init() {
    // Rows are empty here (start-up or after spr_files_free_all); any surface still held
    // is let go with its row, and sound slots are left to the sound module.
    for (SpriteFile& f : files()) clear_row(f);
}

void spr_files_free_all() {
    for (SpriteFile& f : files()) {
        if (!f.used) continue;
        for (SpriteFrame& frame : f.frames) frame.sound_slot = -1;
        clear_row(f);
    }
}

void spr_file_free(std::int32_t row) {
    SpriteFile* f = valid_row(row);
    if (!f) return;
    for (SpriteFrame& frame : f->frames)
        if (frame.sound_slot >= 0) sprite_sound_hooks.free_sound(frame.sound_slot);
    clear_row(*f);
}

int spr_file_valid(std::int32_t row) { return valid_row(row) ? 1 : 0; }

std::int32_t spr_file_find_free() {
    for (std::int32_t i = 0; i < SPRITE_FILE_ROWS; ++i)
        if (!files()[i].used) return i;
    return -1;
}

void spr_file_reset_frames(std::int32_t row) {
    SpriteFile* f = valid_row(row);
    if (!f) return;
    for (SpriteFrame& frame : f->frames) {
        frame.sound_slot = -1;
        frame.base.surface.reset();
        frame.overlay.surface.reset();
    }
    f->mirrored = 0;
}

std::int32_t spr_file_anim_type(std::int32_t row) {
    SpriteFile* f = valid_row(row);
    return f ? f->anim_type : -1;
}

std::int32_t spr_file_frame_count(std::int32_t row) {
    SpriteFile* f = valid_row(row);
    return f ? f->frame_count : -1;
}

std::int32_t spr_file_mirrored(std::int32_t row) {
    SpriteFile* f = valid_row(row);
    return f ? f->mirrored : 0;
}

std::int32_t spr_frame_repeat(std::int32_t row, std::int32_t frame) {
    SpriteFrame* fr = valid_frame(row, frame);
    return fr ? fr->repeat : -1;
}

int spr_file_frame_size(std::int32_t row, std::int32_t frame, std::int32_t* width, std::int32_t* height) {
    SpriteFrame* fr = valid_frame(row, frame);
    if (!fr) return 0;
    if (width) *width = fr->base.info.width;
    if (height) *height = fr->base.info.height;
    return 1;
}

pf::DdSurface* spr_frame_surface(std::int32_t row, std::int32_t frame) {
    SpriteFrame* fr = valid_frame(row, frame);
    return fr ? fr->base.surface.get() : nullptr;
}

int spr_frame_box(std::int32_t x, std::int32_t y, std::int32_t row, std::int32_t frame, pf::Rect* out) {
    SpriteFrame* fr = valid_frame(row, frame);
    if (!fr || !out) return 0;
    const SpriteLayerInfo& b = fr->base.info;
    const std::int64_t left = std::int64_t{x} - b.offset_x, top = std::int64_t{y} - b.offset_y;
    *out = pf::Rect{util_clamp32(left), util_clamp32(top), util_clamp32(left + b.width), util_clamp32(top + b.height)};
    return 1;
}

void spr_file_mirror(pf::DdDisplay* display, std::int32_t row, CreateSurfaceFn create) {
    SpriteFile* f = valid_row(row);
    if (!f) return;
    const std::int32_t w0 = f->frames.empty() ? 0 : f->frames[0].base.info.width;
    f->mirrored = f->mirrored ? 0 : 1;
    for (SpriteFrame& frame : f->frames) {
        SpriteLayerInfo& base = frame.base.info;
        SpriteLayerInfo& over = frame.overlay.info;
        over.offset_x = util_clamp32(std::int64_t{over.width} - over.offset_x - base.width);
        base.offset_x = util_clamp32(std::int64_t{base.width} - w0 - base.offset_x);
        if (frame.base.surface) frame.base.surface = mirrored_copy(display, create, frame.base.surface);
        if (frame.overlay.surface) frame.overlay.surface = mirrored_copy(display, create, frame.overlay.surface);
    }
}

const SpriteFile* spr_file_row(std::int32_t row) { return valid_row(row); }

namespace {

// Draws the part of a layer placed with its top-left at (left, top) that lies inside the
// clip area, the clip area's right and bottom moved out by extra. Made in 64 bits: placements
// and sizes from files can be anything.
void blit_layer_clipped(pf::DdSurface* target, const SpriteLayer& l, std::int64_t left, std::int64_t top,
                        std::int64_t extra) {
    const SpriteLayerInfo& info = l.info;
    std::int64_t src_left = 0, src_top = 0, src_right = info.width, src_bottom = info.height;
    const std::int64_t right = left + info.width + extra, bottom = top + info.height + extra;
    if (top < 0) {
        src_top = -top;
        top = 0;
    }
    if (left < 0) {
        src_left = -left;
        left = 0;
    }
    if (right > clip_width) src_right = clip_width + std::int64_t{info.width} - right;
    if (bottom > clip_height) src_bottom = clip_height + std::int64_t{info.height} - bottom;
    if (src_right <= src_left || src_bottom <= src_top) return;  // nothing of it inside
    const pf::Rect src{static_cast<int>(src_left), static_cast<int>(src_top), static_cast<int>(src_right),
                       static_cast<int>(src_bottom)};
    draw_layer_part(target, static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), l, src);
}

}  // namespace

void spr_frame_blit(pf::DdSurface* target, std::int32_t x, std::int32_t y, std::int32_t row,
                    std::int32_t frame, int layer) {
    SpriteFrame* fr = valid_frame(row, frame);
    if (!fr) return;
    const SpriteLayer& l = *layer_of(*fr, layer);
    // The overlay is cut one pixel earlier at the right and bottom of the clip area.
    blit_layer_clipped(target, l, std::int64_t{x} - l.info.offset_x, std::int64_t{y} - l.info.offset_y,
                       layer == 0 ? 0 : 1);
}

void spr_frame_blit_abs(pf::DdSurface* target, std::int32_t row, std::int32_t frame, int layer) {
    SpriteFrame* fr = valid_frame(row, frame);
    if (!fr) return;
    const SpriteLayer& l = *layer_of(*fr, layer);
    const pf::Rect& r = l.info.rect;
    // The stored rectangle's right and bottom cut the layer, as its width and height would.
    blit_layer_clipped(target, l, r.left, r.top, (std::int64_t{r.right} - r.left) - l.info.width);
}

void spr_draw_frame(pf::DdSurface* target, std::int32_t row, std::int32_t frame, std::int32_t x,
                    std::int32_t y) {
    SpriteFrame* fr = valid_frame(row, frame);
    if (!fr) return;
    if (fr->base.surface) spr_frame_blit(target, x, y, row, frame, 0);
    if (fr->overlay.surface) spr_frame_blit(target, x, y, row, frame, 1);
}

void spr_draw_frame_snd(pf::DdSurface* target, std::int32_t row, std::int32_t frame, std::int32_t x,
                        std::int32_t y, std::int32_t hold) {
    SpriteFrame* fr = valid_frame(row, frame);
    if (!fr) return;
    play_frame_sound_at(*fr, x, y, hold);
    spr_draw_frame(target, row, frame, x, y);
}

void spr_draw_frame_abs(pf::DdSurface* target, std::int32_t row, std::int32_t frame) {
    SpriteFrame* fr = valid_frame(row, frame);
    if (!fr) return;
    if (fr->base.surface) spr_frame_blit_abs(target, row, frame, 0);
    if (fr->overlay.surface) spr_frame_blit_abs(target, row, frame, 1);
}

void spr_draw_frame_abs_snd(pf::DdSurface* target, std::int32_t row, std::int32_t frame, std::int32_t hold) {
    SpriteFrame* fr = valid_frame(row, frame);
    if (!fr) return;
    play_frame_sound(*fr, hold);
    spr_draw_frame_abs(target, row, frame);
}

void spr_draw_frame_wrap(pf::DdSurface* target, std::int32_t row, std::int32_t frame, std::int32_t x,
                         std::int32_t y) {
    SpriteFile* f = valid_row(row);
    if (!f || f->frame_count <= 0 || frame < 0) return;
    spr_draw_frame(target, row, frame % f->frame_count, x, y);
}

void spr_draw_frame_checked(pf::DdSurface* target, std::int32_t row, std::int32_t frame, std::int32_t x,
                            std::int32_t y) {
    spr_draw_frame(target, row, frame, x, y);
}

int spr_draw_frame_valid(pf::DdSurface* target, std::int32_t row, std::int32_t frame, std::int32_t x,
                         std::int32_t y) {
    if (!valid_row(row)) return 0;
    spr_draw_frame(target, row, frame, x, y);
    return 1;
}

void spr_layer_rect(std::int32_t x, std::int32_t y, std::int32_t row, std::int32_t frame, int layer,
                    pf::Rect* out) {
    if (!out) return;
    *out = pf::Rect{};
    SpriteFrame* fr = valid_frame(row, frame);
    if (!fr) return;
    const SpriteLayerInfo& info = layer_of(*fr, layer)->info;
    const std::int64_t extra = layer == 0 ? 0 : 1;
    const std::int64_t left = std::int64_t{x} - info.offset_x, top = std::int64_t{y} - info.offset_y;
    *out = pf::Rect{util_clamp32(std::max<std::int64_t>(left, 0)), util_clamp32(std::max<std::int64_t>(top, 0)),
                    util_clamp32(std::min<std::int64_t>(left + info.width + extra, clip_width)),
                    util_clamp32(std::min<std::int64_t>(top + info.height + extra, clip_height))};
}

void spr_frame_rect(std::int32_t x, std::int32_t y, std::int32_t row, std::int32_t frame, pf::Rect* out) {
    if (!out) return;
    *out = pf::Rect{};
    SpriteFrame* fr = valid_frame(row, frame);
    if (!fr) return;
    pf::Rect base{}, over{};
    if (fr->base.surface) spr_layer_rect(x, y, row, frame, 0, &base);
    if (fr->overlay.surface)
        spr_layer_rect(x, y, row, frame, 1, &over);
    else
        over = base;
    spr_rect_union(base, over, out);
}

void spr_rect_union(const pf::Rect& a, const pf::Rect& b, pf::Rect* out) {
    if (!out) return;
    *out = pf::Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
}

void spr_set_clip_size(std::int32_t width, std::int32_t height) {
    clip_width = width;
    clip_height = height;
}

std::int32_t spr_clip_width() { return clip_width; }
std::int32_t spr_clip_height() { return clip_height; }

void spr_blit_clipped(pf::DdSurface* target, std::int32_t x, std::int32_t y, pf::DdSurface* source,
                      const pf::Rect* source_rect, int opaque) {
    if (!target || !source) return;
    pf::Rect src;
    if (source_rect) {
        src = *source_rect;
    } else {
        std::int32_t w = 0, h = 0;
        if (!surf_lock_size(source, w, h)) return;
        surf_unlock(source);
        src = pf::Rect{0, 0, w, h};
    }
    if (x < 0) {
        src.left = -x;
        x = 0;
    }
    if (y < 0) {
        src.top = -y;
        y = 0;
    }
    if ((src.right - src.left) + x > clip_width) src.right = src.left + clip_width - x;
    if ((src.bottom - src.top) + y > clip_height) src.bottom = src.top + clip_height - y;
    if (src.right <= src.left || src.bottom <= src.top) return;
    surf_bltfast(target, x, y, source, &src, opaque ? pf::DDBLTFAST_NOCOLORKEY : pf::DDBLTFAST_SRCCOLORKEY);
}

namespace {

// Frame 0's base picture of the file at path: ok, or the reason it cannot be had.
enum class FirstFrame { ok, unopenable, refused };

FirstFrame read_first_frame(const char* path, std::vector<std::uint8_t>& bytes, SpriteLayerImage& image) {
    if (!path || !media::pic_read_whole(path, bytes)) return FirstFrame::unopenable;
    if (sprite_parse_first_frame(bytes, image) != SpriteParseStatus::ok) {
        msg_beep();
        return FirstFrame::refused;
    }
    return FirstFrame::ok;
}

}  // namespace

SprSurface spr_load_first_frame(pf::DdDisplay* display, const char* path, CreateSurfaceFn create) {
    std::vector<std::uint8_t> bytes;
    SpriteLayerImage image;
    if (read_first_frame(path, bytes, image) != FirstFrame::ok || !create) return nullptr;
    if (image.info.width <= 0 || image.info.height <= 0) return nullptr;
    SprSurface surface = create(display, image.info.width, image.info.height);
    if (!surface) return nullptr;
    if (!spr_read_pixels(surface.get(), image.pixels, image.info.width, image.info.height))
        return nullptr;
    return surface;
}

int spr_read_first_frame_into(pf::DdSurface* surface, std::int32_t width, std::int32_t height,
                              const char* path) {
    std::vector<std::uint8_t> bytes;
    SpriteLayerImage image;
    if (read_first_frame(path, bytes, image) != FirstFrame::ok) return 0;
    if (image.info.width != width || image.info.height != height) {
        msg_beep();
        return 0;
    }
    return spr_read_pixels(surface, image.pixels, width, height) ? 1 : 0;
}

int spr_first_frame_size(std::int32_t* width, std::int32_t* height, const char* path) {
    std::vector<std::uint8_t> bytes;
    SpriteLayerImage image;
    if (read_first_frame(path, bytes, image) != FirstFrame::ok) return 0;
    if (width) *width = image.info.width;
    if (height) *height = image.info.height;
    return 1;
}
