#include "runtime/clip.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "media/dd.h"
#include "media/snd.h"
#include "platform/cp949.h"
#include "platform/file.h"
#include "shell/app_state.h"
#include "shell/edu.h"

std::array<AnimClip, CLIP_TABLE_SIZE> clip_table;

namespace {

pf::DisplayRef g_display;      // set by the field model
pf::DisplayRef g_own_display;  // made here when none was set

pf::DdDisplay* band_display() {
    if (g_display) return g_display.get();
    if (!g_own_display) {
        pf::DisplayRef dd;
        if (pf::dd_create(pf::DdDevice::default_device, nullptr, &dd) == pf::DD_OK && dd) {
            dd->set_cooperative_level(0, pf::DDSCL_NORMAL);
            g_own_display = dd;
        }
    }
    return g_own_display.get();
}

void empty_record(AnimClip& c) {
    c.used = 0;
    std::memset(c.name, 0, sizeof c.name);
    c.frame_delay = 0;
    c.step_x = c.step_y = 0;
    c.frame_count = 0;
    c.link = -1;
    c.end_mode = 0;
    c.linked = 0;
    for (auto& f : c.frames) f.reset();
}

bool valid_index(int clip) { return clip >= 0 && clip < CLIP_TABLE_SIZE; }

// One clip on the chain being loaded: its path as compared, its record and its kind.
struct ChainEntry {
    std::string key;
    int index;
    int linked;
};

// The same file whatever the separators or the letter case.
std::string chain_key(const char* relative) {
    std::string key = pf::cp949_lower(relative);
    std::replace(key.begin(), key.end(), '/', '\\');
    return key;
}

void widen(ClipBounds& b, const ClipFrame& f) {
    b.left = std::min(b.left, f.x);
    b.top = std::min(b.top, f.y);
    b.right = std::max(b.right, f.x + f.w);
    b.bottom = std::max(b.bottom, f.y + f.h);
}

// Cuts a frame's stored picture into its band surfaces; false when one cannot be made.
bool cut_bands(const ChrFrame& src, ClipFrame& dst, pf::DdDisplay* dd) {
    dst.band_count = chr_band_count(src.h);
    if (!dd || dst.band_count > CHR_MAX_BANDS) return false;
    // The frame's bands are made together (keyed with 0, their pixels in one block); one
    // by one when that fails.
    std::array<pf::SurfaceDesc, CHR_MAX_BANDS> descs{};
    for (int b = 0; b < dst.band_count; ++b) {
        int rows = 0;
        chr_band_rows(src.h, b, nullptr, &rows);
        pf::SurfaceDesc& d = descs[static_cast<std::size_t>(b)];
        d.flags = pf::DDSD_CAPS | pf::DDSD_WIDTH | pf::DDSD_HEIGHT | pf::DDSD_CKSRCBLT;
        d.caps = pf::DDSCAPS_OFFSCREENPLAIN | pf::DDSCAPS_SYSTEMMEMORY;
        d.width = src.w;
        d.height = rows;
        d.src_key = pf::ColorKey{0, 0};
    }
    std::array<pf::SurfaceRef, CHR_MAX_BANDS> made{};
    // Every band pixel is written from the file below (a failed write lets the frame go).
    const bool together = dd->create_surfaces(descs.data(), static_cast<std::size_t>(dst.band_count), made.data(),
                                              pf::DdDisplay::NewPixels::left_for_caller) == pf::DD_OK;
    for (int b = 0; b < dst.band_count; ++b) {
        int first = 0, rows = 0;
        chr_band_rows(src.h, b, &first, &rows);
        pf::SurfaceRef s = together ? std::move(made[static_cast<std::size_t>(b)]) : dd_create_offscreen(dd, src.w, rows);
        if (!s) return false;
        if (!chr_stored_band_to_surface(src, b, s.get())) return false;
        dst.bands[static_cast<std::size_t>(b)] = std::move(s);
    }
    return true;
}

bool fill_frames(AnimClip& c, const ChrClip& file, ClipBounds* bounds) {
    pf::DdDisplay* dd = band_display();
    for (std::size_t i = 0; i < file.frames.size(); ++i) {
        const ChrFrame& src = file.frames[i];
        auto f = std::make_unique<ClipFrame>();
        f->x = src.x;
        f->y = src.y;
        f->w = src.w;
        f->h = src.h;
        f->box = src.box;
        f->sound_file = src.sound;
        if (c.linked == 0 && bounds) widen(*bounds, *f);
        if (!cut_bands(src, *f, dd)) return false;
        c.frames[i] = std::move(f);
    }
    c.frame_count = static_cast<std::int32_t>(file.frames.size());
    return true;
}

// Memory the clip files are read into, one buffer a link depth (a clip's bytes stay while
// the clips it links to load). A package loads its clips one after another, so the
// buffers are made once instead of once a file; one above kKeptReadBuffer bytes is let
// go when the load ends.
std::vector<std::vector<std::uint8_t>> g_read_buffers;
constexpr std::size_t kKeptReadBuffer = 1 << 20;

// The whole file at the stored path into buffer (grown as needed, never cleared before):
// its bytes are buffer[0, size). False when it does not open or a read fails.
bool read_clip_file(const char* path, std::vector<std::uint8_t>& buffer, std::size_t& size) {
    const std::optional<std::size_t> read = pf::file_read_into(path, buffer);
    size = read.value_or(0);
    return read.has_value();
}

void let_large_read_buffers_go() {
    for (std::vector<std::uint8_t>& b : g_read_buffers)
        if (b.capacity() > kKeptReadBuffer) std::vector<std::uint8_t>().swap(b);
}

int load_in_chain(const char* path, int linked, ClipBounds* bounds, std::vector<ChainEntry>& chain);

// The link of the clip at the end of the chain: an existing linked copy of the same file
// (a cycle), a new load, or -1.
int load_link(const std::string& link, ClipBounds* bounds, std::vector<ChainEntry>& chain) {
    char relative[kPathBufSize] = {};
    if (!edu_make_relative_path(link.c_str(), relative, sizeof relative)) return -1;
    const std::string key = chain_key(relative);
    for (const ChainEntry& e : chain)
        if (e.linked == 1 && e.key == key) return e.index;
    if (static_cast<int>(chain.size()) > CLIP_MAX_CHAIN) return -1;
    return load_in_chain(relative, 1, bounds, chain);
}

int load_in_chain(const char* path, int linked, ClipBounds* bounds, std::vector<ChainEntry>& chain) {
    char relative[kPathBufSize] = {};
    if (!path || !edu_make_relative_path(path, relative, sizeof relative)) return -1;
    // The pictures are copied into the band surfaces straight from the file's bytes, which
    // stay in this depth's buffer until the frames are filled.
    const std::size_t depth = chain.size();
    if (g_read_buffers.size() <= depth) g_read_buffers.resize(depth + 1);
    std::size_t size = 0;
    if (!read_clip_file(relative, g_read_buffers[depth], size)) return -1;
    ChrClip file;
    const std::span<const std::uint8_t> stored(g_read_buffers[depth].data(), size);
    if (chr_parse_stored(stored, file, ChrMagic::skip) != ChrError::none) return -1;
    const int index = clip_find_free();
    if (index < 0) return -1;
    AnimClip& c = clip_table[static_cast<std::size_t>(index)];
    empty_record(c);
    char stem[kPathBufSize] = {};
    edu_get_file_stem(relative, stem);
    pf::cp949_copy_cut(c.name, sizeof c.name, stem);  // a longer stem is cut to 49 bytes
    c.used = 1;
    c.linked = linked ? 1 : 0;
    c.frame_delay = file.fps < 1 ? 0 : 1000 / file.fps;
    c.step_x = std::clamp(file.step_x, -CLIP_MAX_STEP, CLIP_MAX_STEP);
    c.step_y = std::clamp(file.step_y, -CLIP_MAX_STEP, CLIP_MAX_STEP);
    c.end_mode = file.end_mode;
    if (!file.link.empty()) {
        chain.push_back({chain_key(relative), index, c.linked});
        c.link = load_link(file.link, bounds, chain);
        chain.pop_back();
    }
    if (!fill_frames(c, file, bounds)) {
        clip_free(index);
        return -1;
    }
    return index;
}

}  // namespace

void clip_set_display(pf::DisplayRef dd) { g_display = std::move(dd); }

void clip_table_init() {
    for (AnimClip& c : clip_table) empty_record(c);
    g_own_display.reset();
}

void clip_free_all() {
    for (AnimClip& c : clip_table) empty_record(c);
    g_own_display.reset();
}

void clip_free(int clip) {
    if (!valid_index(clip) || !clip_table[static_cast<std::size_t>(clip)].used) return;
    AnimClip& c = clip_table[static_cast<std::size_t>(clip)];
    const int link = c.link;
    // Emptied before the link is followed, so a chain that closes on itself ends here.
    empty_record(c);
    clip_free(link);
}

int clip_find_free() {
    for (int i = 0; i < CLIP_TABLE_SIZE; ++i)
        if (!clip_table[static_cast<std::size_t>(i)].used) return i;
    return -1;
}

int clip_load(const char* path, int linked, ClipBounds* bounds) {
    std::vector<ChainEntry> chain;
    const int index = load_in_chain(path, linked, bounds, chain);
    let_large_read_buffers_go();
    return index;
}

const char* clip_get_name(int clip) {
    if (!valid_index(clip) || !clip_table[static_cast<std::size_t>(clip)].used) return nullptr;
    return clip_table[static_cast<std::size_t>(clip)].name;
}

int clip_has_name(int clip, const char* name) {
    const char* own = clip_get_name(clip);
    return own && name && std::strcmp(own, name) == 0 ? 1 : 0;
}

const AnimClip* clip_used(int clip) {
    return valid_index(clip) && clip_table[static_cast<std::size_t>(clip)].used ? &clip_table[static_cast<std::size_t>(clip)]
                                                                              : nullptr;
}

int clip_get_link(int clip) {
    if (!valid_index(clip) || !clip_table[static_cast<std::size_t>(clip)].used) return -1;
    return clip_table[static_cast<std::size_t>(clip)].link;
}

void clip_load_sounds() {
    for (AnimClip& c : clip_table) {
        if (!c.used) continue;
        for (auto& f : c.frames)
            if (f && !f->sound_file.empty()) f->sound = snd_register(f->sound_file.c_str());
    }
}

void clip_unload_sounds() {
    for (AnimClip& c : clip_table) {
        if (!c.used) continue;
        for (auto& f : c.frames) {
            if (!f) continue;
            snd_free(f->sound);
            f->sound = -1;
        }
    }
}
