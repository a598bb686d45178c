// The sprite composer's "SPR1.0" files: the preview of their first frame, and the
// composer's writer, reader and merge. The windows are in sprmk_wnd.cpp.
#include "assetedit/sprmk.h"

#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "assetedit/picwnd.h"
#include "media/dd.h"
#include "media/msg.h"
#include "media/pic_file.h"
#include "media/sprplay_image.h"
#include "platform/cp949.h"
#include "platform/file.h"
#include "runtime/chr.h"

SprmkComposer sprmk_ed;

namespace {

constexpr char kMagic[] = "SPR1.0";
constexpr std::size_t kMagicLen = 6;

bool side_fits(std::int32_t w, std::int32_t h) {
    return w >= SPRMK_MIN_SIDE && w <= SPRMK_CANVAS_W && h >= SPRMK_MIN_SIDE && h <= SPRMK_CANVAS_H;
}

// Every frame that holds pixels is 2..640 x 2..480, and there are at most 50.
bool frames_fit(const std::vector<PlayerFrameImage>& frames) {
    if (frames.size() > static_cast<std::size_t>(SPRMK_MAX_FRAMES)) return false;
    for (const PlayerFrameImage& f : frames)
        if (!f.same_as_previous && !side_fits(f.width, f.height)) return false;
    return true;
}

// The file's bytes parsed and checked (frames 1..50, merged frames 0..50, every picture
// within the limits); the bytes are kept in `bytes`, which the pixels point into.
std::optional<PlayerFileImage> read_checked(const char* path, std::string& bytes, bool with_merged) {
    std::optional<std::string> all = pf::file_read_all(path ? path : "");
    if (!all || all->compare(0, kMagicLen, kMagic) != 0) return std::nullopt;
    bytes = std::move(*all);
    const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    PlayerFileImage image;
    const bool parsed = with_merged ? sprplay_parse_merged(span, image) : sprplay_parse(span, image);
    if (!parsed || image.frames.empty() || !frames_fit(image.frames) || !frames_fit(image.merged))
        return std::nullopt;
    return image;
}

// A new w x h surface holding little-endian 565 pixels, or null.
pf::SurfaceRef surface_of(pf::DdDisplay* dd, const std::uint8_t* le, int w, int h) {
    if (!dd || !le) return nullptr;
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint16_t>(le[2 * i] | (le[2 * i + 1] << 8));
    pf::SurfaceRef s = dd_create_offscreen(dd, w, h);
    if (!s || !chr_pixels_to_surface(pixels.data(), w, h, s.get())) return nullptr;
    return s;
}

// The display the composer's pictures are made on: the dialog's, else one of its own
// (files handled with the dialog closed).
pf::DdDisplay* composer_display();

// Frames made from a parsed list placed around (anchor_x, anchor_y); false when a frame
// lies further off the canvas than the composer places one (the anchor is frame 0's
// corner) or a surface cannot be made.
bool frames_from(pf::DdDisplay* dd, const std::vector<PlayerFrameImage>& from, std::int32_t anchor_x,
                 std::int32_t anchor_y, std::array<SprmkFrame, SPRMK_MAX_FRAMES>& to) {
    if (!sprmk_position_fits(anchor_x, anchor_y)) return false;
    for (std::size_t i = 0; i < from.size(); ++i) {
        const PlayerFrameImage& f = from[i];
        SprmkFrame& t = to[i];
        const long long x = static_cast<long long>(anchor_x) - f.dx, y = static_cast<long long>(anchor_y) - f.dy;
        if (!sprmk_position_fits(x, y)) return false;
        t.x = static_cast<std::int32_t>(x);
        t.y = static_cast<std::int32_t>(y);
        t.same_previous = i > 0 && f.same_as_previous ? 1 : 0;
        if (t.same_previous) {
            t.picture = to[i - 1].picture;
            t.width = to[i - 1].width;
            t.height = to[i - 1].height;
            continue;
        }
        t.width = f.width;
        t.height = f.height;
        t.picture = surface_of(dd, f.pixels, f.width, f.height);
        if (!t.picture) return false;
    }
    return true;
}

// The pixels of the frames as little-endian bytes, and the records pointing at them.
struct EncodedFrames {
    std::vector<std::vector<std::uint8_t>> pixels;
    std::vector<PlayerFrameImage> records;
};

bool encode_frames(const std::array<SprmkFrame, SPRMK_MAX_FRAMES>& frames, int count, std::int32_t x0,
                   std::int32_t y0, EncodedFrames& out) {
    out.pixels.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const SprmkFrame& f = frames[static_cast<std::size_t>(i)];
        PlayerFrameImage r;
        r.dx = x0 - f.x;
        r.dy = y0 - f.y;
        r.width = f.width;
        r.height = f.height;
        r.same_as_previous = i > 0 && f.same_previous ? 1 : 0;
        if (!r.same_as_previous) {
            const std::vector<std::uint16_t> px = picwnd_surface_pixels(f.picture.get(), f.width, f.height);
            if (px.empty()) return false;
            std::vector<std::uint8_t>& le = out.pixels[static_cast<std::size_t>(i)];
            le.reserve(px.size() * 2);
            for (std::uint16_t p : px) {
                le.push_back(static_cast<std::uint8_t>(p));
                le.push_back(static_cast<std::uint8_t>(p >> 8));
            }
            r.pixels = le.data();
        }
        out.records.push_back(r);
    }
    return true;
}

int count_used(const std::array<SprmkFrame, SPRMK_MAX_FRAMES>& frames) {
    int n = 0;
    while (n < SPRMK_MAX_FRAMES && frames[static_cast<std::size_t>(n)].picture) ++n;
    return n;
}

pf::DdDisplay* composer_display() { return picwnd_editor_display(sprmk_ed.dd); }

void redraw() {
    if (sprmk_ed.dialog) pf::send_message(sprmk_ed.dialog, pf::WM_PAINT, 100, 0);
}

}  // namespace

pf::SurfaceRef sprmk_load_preview(pf::DdDisplay* dd, const char* path) {
    std::string bytes;
    const std::optional<PlayerFileImage> image = read_checked(path, bytes, false);
    if (!image) return nullptr;
    const PlayerFrameImage& f = image->frames.front();
    return surface_of(dd, f.pixels, f.width, f.height);
}

int sprmk_count_frames() { return count_used(sprmk_ed.frames); }

int sprmk_count_merged() { return count_used(sprmk_ed.merged); }

void sprmk_clear() {
    for (SprmkFrame& f : sprmk_ed.frames) f = SprmkFrame{};
    for (SprmkFrame& f : sprmk_ed.merged) f = SprmkFrame{};
    sprmk_ed.current = 0;
    sprmk_ed.fps = 0;
    sprmk_ed.in_place = sprmk_ed.under_effect = 0;
    std::memset(sprmk_ed.path, 0, sizeof sprmk_ed.path);
}

int sprmk_write(const char* path) {
    const int count = sprmk_count_frames();
    if (!path || !*path || count == 0) return 0;
    const SprmkFrame& first = sprmk_ed.frames[0];
    PlayerFileImage image;
    image.fps = sprmk_ed.fps;
    image.anchor_x = first.x;
    image.anchor_y = first.y;
    image.in_place = sprmk_ed.in_place;
    image.under_effect = sprmk_ed.under_effect;
    EncodedFrames frames, merged;
    if (!encode_frames(sprmk_ed.frames, count, first.x, first.y, frames) ||
        !encode_frames(sprmk_ed.merged, sprmk_count_merged(), first.x, first.y, merged))
        return 0;
    image.frames = frames.records;
    image.merged = merged.records;
    const std::vector<std::uint8_t> out = sprplay_encode(image);
    return media::pic_write_replace(path, out) ? 1 : 0;
}

int sprmk_read(const char* path) {
    if (!pf::file_exists(path ? path : "")) return 0;
    std::string bytes;
    const std::optional<PlayerFileImage> image = read_checked(path, bytes, true);
    std::array<SprmkFrame, SPRMK_MAX_FRAMES> frames{}, merged{};
    if (!image || !frames_from(composer_display(), image->frames, image->anchor_x, image->anchor_y, frames) ||
        !frames_from(composer_display(), image->merged, image->anchor_x, image->anchor_y, merged)) {
        msg_beep();
        return 0;
    }
    sprmk_clear();
    sprmk_ed.frames = std::move(frames);
    sprmk_ed.merged = std::move(merged);
    sprmk_ed.fps = image->fps;
    sprmk_ed.in_place = image->in_place;
    sprmk_ed.under_effect = image->under_effect;
    pf::cp949_copy_cut(sprmk_ed.path, sizeof sprmk_ed.path, path);
    redraw();
    return 1;
}

int sprmk_merge(const char* path) {
    if (!pf::file_exists(path ? path : "")) return 0;
    std::string bytes;
    const std::optional<PlayerFileImage> image = read_checked(path, bytes, false);
    std::array<SprmkFrame, SPRMK_MAX_FRAMES> merged{};
    if (!image || !frames_from(composer_display(), image->frames, image->anchor_x, image->anchor_y, merged)) {
        msg_beep();
        return 0;
    }
    sprmk_ed.merged = std::move(merged);
    redraw();
    return 1;
}
