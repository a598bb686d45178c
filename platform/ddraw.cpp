#include "platform/ddraw.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

#include "platform/clock.h"
#include "platform/dd_internal.h"
#include "platform/host.h"
#include "platform/window_target.h"

namespace pf {
namespace {

constexpr std::int32_t kMaxSurfaceSide = 16384;
// How long a wait flag waits for a lock another thread holds (real time): the holder is
// drawing a small pointer or a text, which takes far less.
constexpr auto kOtherThreadLockWait = std::chrono::milliseconds(500);

struct Globals {
    std::mutex mutex;
    std::condition_variable unlocked;
    DdDesktop desktop;
    std::weak_ptr<DisplayState> exclusive;      // the display holding exclusive mode
    std::shared_ptr<ScreenBuffer> last_screen;  // of the last exclusive display
    std::vector<std::weak_ptr<SurfaceState>> surfaces;  // every surface made, for mode changes
};

Globals& g() {
    static Globals globals;
    return globals;
}

DdGuid extra_device_guid(int index) {
    DdGuid guid;
    guid.bytes[0] = 0x51;
    guid.bytes[1] = 0x56;
    guid.bytes[15] = static_cast<std::uint8_t>(index + 1);
    return guid;
}

// Coordinates beyond this are no place on any surface; refusing them keeps every width,
// height and scale computation far from overflow.
constexpr std::int32_t kCoordLimit = 1 << 24;

bool rect_sane(const Rect& r) {
    auto ok = [](std::int32_t v) { return v > -kCoordLimit && v < kCoordLimit; };
    return ok(r.left) && ok(r.top) && ok(r.right) && ok(r.bottom);
}

bool rect_inside(const Rect& r, std::int32_t w, std::int32_t h) {
    return !r.empty() && r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h;
}

// A surface's own pixels, zeroed, starting on a cache line (PixelRelease frees them).
std::uint16_t* checked_alloc(std::size_t count) {
    try {
        auto* pixels = static_cast<std::uint16_t*>(::operator new[](count * sizeof(std::uint16_t), kPixelAlign));
        std::fill_n(pixels, count, std::uint16_t{0});
        return pixels;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The screen rectangle a primary addresses and, for the caller's convenience, its size.
DisplayMode primary_mode(const SurfaceState& s) {
    const auto& d = *s.display;
    if (d.screen) return {d.screen->width, d.screen->height, 16};
    return {g().desktop.width, g().desktop.height, 16};
}

std::int32_t surface_width(const SurfaceState& s) { return s.is_primary() ? primary_mode(s).width : s.width; }
std::int32_t surface_height(const SurfaceState& s) { return s.is_primary() ? primary_mode(s).height : s.height; }

Hwnd clip_window(const SurfaceState& s) { return s.clipper ? s.clipper->hwnd() : kNoWindow; }

// A window's client store, when the window model knows the window.
bool client_store_of(Hwnd window, ClientStore* out) {
    auto& hooks = window_target_hooks();
    return window != kNoWindow && hooks.client_store && hooks.client_store(window, out) && out->pixels;
}

// One pixel of the windowed screen: the topmost window's client pixel there, 0 elsewhere.
std::uint16_t* screen_pixel_at(Point p) {
    auto& hooks = window_target_hooks();
    if (!hooks.window_at) return nullptr;
    ClientStore cs;
    if (!client_store_of(hooks.window_at(p), &cs) || !cs.client_on_screen.contains(p)) return nullptr;
    return cs.pixels + static_cast<std::ptrdiff_t>(p.y - cs.client_on_screen.top) * cs.pitch_pixels +
           (p.x - cs.client_on_screen.left);
}

// Reads a screen rectangle of a windowed primary into buf (pitch w). With a clipper's
// window only that window's client pixels are seen.
void read_windowed(const SurfaceState& s, const Rect& r, std::uint16_t* buf) {
    const std::int32_t w = r.width();
    ClientStore cs;
    const bool clipped = client_store_of(clip_window(s), &cs);
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
        for (std::int32_t x = r.left; x < r.right; ++x) {
            std::uint16_t v = 0;
            if (clipped) {
                if (cs.client_on_screen.contains({x, y}))
                    v = cs.pixels[static_cast<std::ptrdiff_t>(y - cs.client_on_screen.top) * cs.pitch_pixels +
                                  (x - cs.client_on_screen.left)];
            } else if (auto* p = screen_pixel_at({x, y})) {
                v = *p;
            }
            buf[static_cast<std::ptrdiff_t>(y - r.top) * w + (x - r.left)] = v;
        }
    }
}

// Writes buf (pitch w) to a screen rectangle of a windowed primary: into the clipper's
// window only, or into whichever window is topmost at each pixel.
void write_windowed(const SurfaceState& s, const Rect& r, const std::uint16_t* buf) {
    const std::int32_t w = r.width();
    ClientStore cs;
    const bool clipped = client_store_of(clip_window(s), &cs);
    if (clip_window(s) != kNoWindow && !clipped) return;  // a window without a store takes nothing
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
        for (std::int32_t x = r.left; x < r.right; ++x) {
            std::uint16_t* p = nullptr;
            if (clipped) {
                if (cs.client_on_screen.contains({x, y}))
                    p = cs.pixels + static_cast<std::ptrdiff_t>(y - cs.client_on_screen.top) * cs.pitch_pixels +
                        (x - cs.client_on_screen.left);
            } else {
                p = screen_pixel_at({x, y});
            }
            if (p) *p = buf[static_cast<std::ptrdiff_t>(y - r.top) * w + (x - r.left)];
        }
    }
}

// Direct pixels of a surface that has memory of its own (off-screen, exclusive primary);
// false for a windowed primary, whose pixels live in the windows.
bool direct_pixels(const SurfaceState& s, DdPixels* out) {
    if (!s.is_primary()) {
        *out = {s.memory.get(), s.pitch / 2, s.width, s.height, s.layout};
        return true;
    }
    if (s.display->screen) {
        auto& sc = *s.display->screen;
        *out = {sc.pixels.data(), sc.width, sc.width, sc.height, sc.layout};
        return true;
    }
    return false;
}

void mark_written(SurfaceState& s) {
    if (s.is_primary() && s.display->screen) ++s.display->screen->serial;
}

// Consumes one injected fault, if any is queued.
bool take_injected(SurfaceState& s, DdResult* out) {
    if (s.injected.empty()) return false;
    auto& [code, count] = s.injected.front();
    *out = code;
    if (--count <= 0) s.injected.erase(s.injected.begin());
    return true;
}

// Checks a surface about to be used: injected faults, loss, a released display.
DdResult usable(SurfaceState& s) {
    DdResult injected;
    if (take_injected(s, &injected)) return injected;
    if (s.lost) return DDERR_SURFACELOST;
    if (s.is_primary() && !s.display->alive) return DDERR_SURFACELOST;
    return DD_OK;
}

// Waits (with the wait flag) while another thread holds a lock on a or b.
void wait_for_other_locks(std::unique_lock<std::mutex>& held, SurfaceState* a, SurfaceState* b, bool wait) {
    if (!wait) return;
    const auto me = std::this_thread::get_id();
    auto others_hold = [&] {
        return (a && a->locked && a->lock_owner != me) || (b && b->locked && b->lock_owner != me);
    };
    // The timed wait reads the clock; the usual case, nobody else holding, never needs it.
    if (!others_hold()) return;
    g().unlocked.wait_for(held, kOtherThreadLockWait, [&] { return !others_hold(); });
}

// Pixels of a rectangle for reading, whatever kind of surface holds them.
struct SourceView {
    std::vector<std::uint16_t> copy;
    const std::uint16_t* pixels = nullptr;  // pixel (0, 0) of the view
    std::int32_t pitch = 0;                 // pixels
    std::int32_t origin_x = 0;              // surface coordinates of view pixel (0, 0)
    std::int32_t origin_y = 0;
};

// Takes a private copy of src's rectangle when the surface must be read through the
// windows or when it is also the destination (overlapping blits stay correct).
SourceView source_view(const SurfaceState& src, const Rect& r, bool same_as_dst) {
    SourceView v;
    DdPixels px;
    if (direct_pixels(src, &px) && !same_as_dst) {
        v.pixels = px.pixels;
        v.pitch = px.pitch;
        return v;
    }
    v.copy.resize(static_cast<std::size_t>(r.width()) * r.height());
    if (direct_pixels(src, &px)) {
        dd_copy_rows(v.copy.data(), r.width(), px.pixels + static_cast<std::ptrdiff_t>(r.top) * px.pitch + r.left,
                     px.pitch, r.width(), r.height());
    } else {
        read_windowed(src, r, v.copy.data());
    }
    v.pixels = v.copy.data();
    v.pitch = r.width();
    v.origin_x = r.left;
    v.origin_y = r.top;
    return v;
}

// The destination rectangle after clipping: a surface with a clipper is clipped to its
// window's client area (windowed primary) or to itself; without one the rectangle must
// lie inside.
DdResult clip_destination(const SurfaceState& dst, const Rect& want, Rect* out) {
    const std::int32_t w = surface_width(dst), h = surface_height(dst);
    if (want.empty() || !rect_sane(want)) return DDERR_INVALIDRECT;
    if (!dst.clipper) {
        if (!rect_inside(want, w, h)) return DDERR_INVALIDRECT;
        *out = want;
        return DD_OK;
    }
    Rect bounds{0, 0, w, h};
    ClientStore cs;
    if (dst.is_primary() && !dst.display->screen && client_store_of(clip_window(dst), &cs))
        bounds = rect_intersect(bounds, cs.client_on_screen);
    else if (dst.is_primary() && !dst.display->screen && clip_window(dst) != kNoWindow)
        bounds = Rect{};
    *out = rect_intersect(want, bounds);
    return DD_OK;
}

struct BlitJob {
    Rect dst_full;     // the whole destination rectangle asked for
    Rect dst_clip;     // the part written
    Rect src;          // source rectangle (surface coordinates)
    bool mirror_lr = false;
    bool mirror_ud = false;
    bool keyed = false;
    ColorKey key;
    bool fill = false;
    std::uint16_t fill_color = 0;
};

void run_blit(const BlitJob& job, DdPixels dst, const SourceView* src) {
    const Rect& c = job.dst_clip;
    if (c.empty()) return;
    std::uint16_t* out0 = dst.pixels;
    const std::int32_t cw = c.width();
    if (job.fill) {
        for (std::int32_t y = c.top; y < c.bottom; ++y)
            std::fill_n(out0 + static_cast<std::ptrdiff_t>(y) * dst.pitch + c.left, cw, job.fill_color);
        return;
    }
    const Rect& d = job.dst_full;
    const Rect& s = job.src;
    const bool plain = !job.mirror_lr && !job.mirror_ud && d.width() == s.width() && d.height() == s.height();
    auto src_row = [&](std::int32_t sy) {
        return src->pixels + static_cast<std::ptrdiff_t>(sy - src->origin_y) * src->pitch - src->origin_x;
    };
    if (plain) {
        const std::int32_t sx0 = s.left + (c.left - d.left);
        const std::int32_t sy0 = s.top + (c.top - d.top);
        std::uint16_t* out = out0 + static_cast<std::ptrdiff_t>(c.top) * dst.pitch + c.left;
        const std::uint16_t* in = src_row(sy0) + sx0;
        if (job.keyed)
            dd_copy_rows_keyed(out, dst.pitch, in, src->pitch, cw, c.height(), static_cast<std::uint16_t>(job.key.low),
                               static_cast<std::uint16_t>(job.key.high));
        else
            dd_copy_rows(out, dst.pitch, in, src->pitch, cw, c.height());
        return;
    }
    // Stretching or mirroring: each destination pixel takes the source pixel its centre
    // falls on, counted from the mirrored edge when mirroring.
    const std::int64_t dw = d.width(), dh = d.height(), sw = s.width(), sh = s.height();
    std::vector<std::int32_t> src_x(static_cast<std::size_t>(cw));
    for (std::int32_t x = c.left; x < c.right; ++x) {
        std::int64_t i = ((x - d.left) * 2 + 1) * sw / (dw * 2);
        if (job.mirror_lr) i = sw - 1 - i;
        src_x[static_cast<std::size_t>(x - c.left)] = s.left + static_cast<std::int32_t>(i);
    }
    const std::uint16_t lo = static_cast<std::uint16_t>(job.key.low), hi = static_cast<std::uint16_t>(job.key.high);
    for (std::int32_t y = c.top; y < c.bottom; ++y) {
        std::int64_t j = ((y - d.top) * 2 + 1) * sh / (dh * 2);
        if (job.mirror_ud) j = sh - 1 - j;
        const std::uint16_t* in = src_row(s.top + static_cast<std::int32_t>(j));
        std::uint16_t* out = out0 + static_cast<std::ptrdiff_t>(y) * dst.pitch + c.left;
        for (std::int32_t i = 0; i < cw; ++i) {
            const std::uint16_t v = in[src_x[static_cast<std::size_t>(i)]];
            if (job.keyed && v >= lo && v <= hi) continue;
            out[i] = v;
        }
    }
}

// Writes a blit's result into dst: directly into its memory, or through a copy of the
// screen rectangle for a windowed primary.
void blit_into(SurfaceState& dst, const BlitJob& job, const SourceView* src) {
    DdPixels px;
    if (direct_pixels(dst, &px)) {
        run_blit(job, px, src);
        mark_written(dst);
        return;
    }
    const Rect& c = job.dst_clip;
    if (c.empty()) return;
    std::vector<std::uint16_t> buf(static_cast<std::size_t>(c.width()) * c.height());
    read_windowed(dst, c, buf.data());
    // The kernel addresses destination pixels in surface coordinates; shift the buffer so
    // that (c.left, c.top) lands on its first pixel.
    DdPixels view{buf.data() - (static_cast<std::ptrdiff_t>(c.top) * c.width() + c.left), c.width(), c.right,
                  c.bottom, dst.layout};
    run_blit(job, view, src);
    write_windowed(dst, c, buf.data());
}

DdResult lock_locked(SurfaceState& s, std::unique_lock<std::mutex>& held, const Rect* rect, std::uint32_t flags,
                     LockedRect* out, bool for_dc) {
    if (!out) return DDERR_INVALIDPARAMS;
    if (DdResult r = usable(s); r != DD_OK) return r;
    wait_for_other_locks(held, &s, nullptr, (flags & DDLOCK_WAIT) != 0);
    if (s.locked) return for_dc && s.dc_open ? DDERR_DCALREADYCREATED : DDERR_SURFACEBUSY;
    const std::int32_t w = surface_width(s), h = surface_height(s);
    const Rect r = rect ? *rect : Rect{0, 0, w, h};
    if (!rect_inside(r, w, h)) return DDERR_INVALIDRECT;
    DdPixels px;
    if (direct_pixels(s, &px)) {
        out->pixels = px.pixels + static_cast<std::ptrdiff_t>(r.top) * px.pitch + r.left;
        out->pitch = px.pitch * 2;
    } else {
        // A windowed primary hands out a copy of the screen, written back at unlock.
        s.staging_pitch = (r.width() + 3) & ~3;
        s.staging.assign(static_cast<std::size_t>(s.staging_pitch) * r.height(), 0);
        std::vector<std::uint16_t> packed(static_cast<std::size_t>(r.width()) * r.height());
        read_windowed(s, r, packed.data());
        dd_copy_rows(s.staging.data(), s.staging_pitch, packed.data(), r.width(), r.width(), r.height());
        out->pixels = s.staging.data();
        out->pitch = s.staging_pitch * 2;
    }
    out->width = r.width();
    out->height = r.height();
    s.locked = true;
    s.dc_open = for_dc;
    s.lock_readonly = (flags & DDLOCK_READONLY) != 0;
    s.lock_owner = std::this_thread::get_id();
    s.lock_rect = r;
    return DD_OK;
}

DdResult unlock_locked(SurfaceState& s) {
    if (!s.locked) return DDERR_NOTLOCKED;
    DdPixels px;
    if (!direct_pixels(s, &px) && !s.lock_readonly && !s.staging.empty()) {
        const Rect& r = s.lock_rect;
        std::vector<std::uint16_t> packed(static_cast<std::size_t>(r.width()) * r.height());
        dd_copy_rows(packed.data(), r.width(), s.staging.data(), s.staging_pitch, r.width(), r.height());
        write_windowed(s, r, packed.data());
    } else if (!s.lock_readonly) {
        mark_written(s);
    }
    s.staging.clear();
    s.staging.shrink_to_fit();
    s.locked = false;
    s.dc_open = false;
    g().unlocked.notify_all();
    return s.lost ? DDERR_SURFACELOST : DD_OK;
}

// Keeps a new surface in the list of every surface made. Entries of surfaces that are gone
// are dropped whenever the list has doubled since the last sweep, so a program that makes
// and frees surfaces all the time (every field load) keeps the list at the size it uses.
void remember_surface(const std::shared_ptr<SurfaceState>& s) {
    static std::size_t swept_size = 0;
    auto& list = g().surfaces;
    if (list.size() >= 2 * std::max<std::size_t>(swept_size, 512)) {
        std::erase_if(list, [](const std::weak_ptr<SurfaceState>& w) { return w.expired(); });
        swept_size = list.size();
    }
    list.push_back(s);
}

// A change of the screen mode takes video memory away from everyone: primaries and
// video-memory surfaces of every display are lost (system-memory ones keep theirs).
void lose_video_surfaces() {
    auto& list = g().surfaces;
    std::erase_if(list, [](const std::weak_ptr<SurfaceState>& w) { return w.expired(); });
    for (auto& w : list) {
        auto s = w.lock();
        if (s && (s->caps & DDSCAPS_VIDEOMEMORY)) s->lost = true;
    }
}

DdFrame frame_of(const ScreenBuffer* sc) {
    DdFrame f;
    if (!sc) return f;
    f.width = sc->width;
    f.height = sc->height;
    f.layout = sc->layout;
    f.pixels = sc->pixels;
    f.serial = sc->serial;
    return f;
}

void drop_exclusive(DisplayState& d) {
    if (!d.screen) return;
    g().last_screen = d.screen;
    d.screen.reset();
    if (d.mode_set) lose_video_surfaces();
    d.mode_set = false;
    auto owner = g().exclusive.lock();
    if (owner.get() == &d) g().exclusive.reset();
}

void make_screen(DisplayState& d, std::int32_t w, std::int32_t h) {
    auto sc = std::make_shared<ScreenBuffer>();
    sc->width = w;
    sc->height = h;
    sc->layout = g().desktop.layout;
    sc->pixels.assign(static_cast<std::size_t>(w) * h, 0);
    d.screen = std::move(sc);
}

}  // namespace

std::mutex& dd_mutex() { return g().mutex; }
std::condition_variable& dd_unlocked() { return g().unlocked; }
DdDesktop& dd_desktop() { return g().desktop; }

const char* dd_result_name(DdResult r) {
    switch (r) {
        case DD_OK: return "DD_OK";
        case DDERR_GENERIC: return "DDERR_GENERIC";
        case DDERR_INVALIDPARAMS: return "DDERR_INVALIDPARAMS";
        case DDERR_INVALIDOBJECT: return "DDERR_INVALIDOBJECT";
        case DDERR_INVALIDRECT: return "DDERR_INVALIDRECT";
        case DDERR_OUTOFMEMORY: return "DDERR_OUTOFMEMORY";
        case DDERR_OUTOFVIDEOMEMORY: return "DDERR_OUTOFVIDEOMEMORY";
        case DDERR_SURFACELOST: return "DDERR_SURFACELOST";
        case DDERR_SURFACEBUSY: return "DDERR_SURFACEBUSY";
        case DDERR_WASSTILLDRAWING: return "DDERR_WASSTILLDRAWING";
        case DDERR_NOTLOCKED: return "DDERR_NOTLOCKED";
        case DDERR_UNSUPPORTED: return "DDERR_UNSUPPORTED";
        case DDERR_EXCEPTION: return "DDERR_EXCEPTION";
        case DDERR_NOBLTHW: return "DDERR_NOBLTHW";
        case DDERR_NOCOLORKEY: return "DDERR_NOCOLORKEY";
        case DDERR_NOCLIPPERATTACHED: return "DDERR_NOCLIPPERATTACHED";
        case DDERR_NOEXCLUSIVEMODE: return "DDERR_NOEXCLUSIVEMODE";
        case DDERR_EXCLUSIVEMODEALREADYSET: return "DDERR_EXCLUSIVEMODEALREADYSET";
        case DDERR_NOCOOPERATIVELEVELSET: return "DDERR_NOCOOPERATIVELEVELSET";
        case DDERR_INVALIDMODE: return "DDERR_INVALIDMODE";
        case DDERR_NOTFLIPPABLE: return "DDERR_NOTFLIPPABLE";
        case DDERR_DCALREADYCREATED: return "DDERR_DCALREADYCREATED";
        case DDERR_NODC: return "DDERR_NODC";
        case DDERR_CANTCREATEDC: return "DDERR_CANTCREATEDC";
    }
    return "DDERR_UNKNOWN";
}

PixelFormat pixel_format_of(PixelLayout layout) {
    if (layout == PixelLayout::rgb555) return {16, 0x7C00, 0x03E0, 0x001F};
    return {16, 0xF800, 0x07E0, 0x001F};
}

std::int32_t dd_pitch_for_width(std::int32_t width) {
    return ((width * 2 + 7) & ~7) + std::max(0, g().desktop.row_padding_bytes) / 2 * 2;
}

void dd_enumerate(const std::function<bool(const DdGuid*, const char*, const char*)>& callback) {
    if (!callback) return;
    std::int32_t extra;
    {
        std::lock_guard lock(g().mutex);
        extra = g().desktop.extra_devices;
    }
    if (!callback(nullptr, "Primary Display Driver", "display")) return;
    for (int i = 0; i < extra; ++i) {
        const DdGuid guid = extra_device_guid(i);
        const std::string desc = "Display Adapter " + std::to_string(i + 1);
        const std::string name = "display" + std::to_string(i + 2);
        if (!callback(&guid, desc.c_str(), name.c_str())) return;
    }
}

namespace {
std::atomic<std::uint64_t> surfaces_asked{0};
}  // namespace

DdResult dd_create(DdDevice device, const DdGuid* guid, DisplayRef* out) {
    if (!out) return DDERR_INVALIDPARAMS;
    std::lock_guard lock(g().mutex);
    if (g().desktop.creation_fails) return DDERR_GENERIC;
    if (device == DdDevice::by_guid) {
        bool known = false;
        for (int i = 0; guid && i < g().desktop.extra_devices; ++i) known |= extra_device_guid(i) == *guid;
        if (!known) return DDERR_INVALIDPARAMS;
    }
    *out = std::make_shared<DdDisplay>(device);
    return DD_OK;
}

// ---- clipper

DdResult DdClipper::set_hwnd(Hwnd window) {
    window_.store(window);
    return DD_OK;
}

Hwnd DdClipper::hwnd() const { return window_.load(); }

// ---- display

DdDisplay::DdDisplay(DdDevice device) : state_(std::make_shared<DisplayState>()) { state_->device = device; }

DdDisplay::~DdDisplay() {
    std::lock_guard lock(g().mutex);
    drop_exclusive(*state_);
    state_->alive = false;
}

DdDevice DdDisplay::device() const { return state_->device; }

DdResult DdDisplay::set_cooperative_level(Hwnd window, std::uint32_t flags) {
    std::lock_guard lock(g().mutex);
    auto& d = *state_;
    const bool exclusive = (flags & DDSCL_EXCLUSIVE) != 0;
    if (flags == DDSCL_NORMAL) {
        drop_exclusive(d);
        d.coop = flags;
        d.window = window;
        return DD_OK;
    }
    if (!exclusive || (flags & DDSCL_FULLSCREEN) == 0 || (flags & DDSCL_NORMAL) || window == kNoWindow)
        return DDERR_INVALIDPARAMS;
    auto owner = g().exclusive.lock();
    if (owner && owner.get() != &d) return DDERR_EXCLUSIVEMODEALREADYSET;
    d.coop = flags;
    d.window = window;
    if (!d.screen) make_screen(d, g().desktop.width, g().desktop.height);
    g().exclusive = state_;
    return DD_OK;
}

std::uint32_t DdDisplay::cooperative_level() const {
    std::lock_guard lock(g().mutex);
    return state_->coop;
}

DdResult DdDisplay::set_display_mode(std::int32_t width, std::int32_t height, std::int32_t bits) {
    std::lock_guard lock(g().mutex);
    auto& d = *state_;
    if (!d.screen) return DDERR_NOEXCLUSIVEMODE;
    const DisplayMode want{width, height, bits};
    const auto& modes = g().desktop.modes;
    if (std::find(modes.begin(), modes.end(), want) == modes.end()) return DDERR_INVALIDMODE;
    // Our screens are 16-bit; a deeper mode keeps 16-bit surfaces, as nothing above draws
    // in anything else.
    if (d.screen->width != width || d.screen->height != height) make_screen(d, width, height);
    if (!d.mode_set || !(d.mode == want)) lose_video_surfaces();
    d.mode = want;
    d.mode_set = true;
    return DD_OK;
}

DdResult DdDisplay::restore_display_mode() {
    std::lock_guard lock(g().mutex);
    auto& d = *state_;
    if (d.mode_set && d.screen) make_screen(d, g().desktop.width, g().desktop.height);
    if (d.mode_set) lose_video_surfaces();
    d.mode_set = false;
    return DD_OK;
}

DisplayMode DdDisplay::display_mode() const {
    std::lock_guard lock(g().mutex);
    if (state_->mode_set) return state_->mode;
    return {g().desktop.width, g().desktop.height, g().desktop.bits};
}

PixelFormat DdDisplay::pixel_format() const {
    std::lock_guard lock(g().mutex);
    const std::int32_t bits = state_->mode_set ? state_->mode.bits : g().desktop.bits;
    if (bits == 16) return pixel_format_of(g().desktop.layout);
    if (bits == 24 || bits == 32) return {bits, 0xFF0000, 0x00FF00, 0x0000FF};
    return {bits, 0, 0, 0};
}

std::uint64_t surfaces_made() { return surfaces_asked.load(std::memory_order_relaxed); }

DdResult DdDisplay::create_surface(const SurfaceDesc& desc, SurfaceRef* out) {
    if (!out) return DDERR_INVALIDPARAMS;
    surfaces_asked.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard lock(g().mutex);
    auto& d = *state_;
    if (d.coop == 0) return DDERR_NOCOOPERATIVELEVELSET;
    auto s = std::make_shared<SurfaceState>();
    s->layout = g().desktop.layout;
    const std::uint32_t caps = (desc.flags & DDSD_CAPS) ? desc.caps : 0;
    if (caps & DDSCAPS_PRIMARYSURFACE) {
        if (desc.flags & (DDSD_WIDTH | DDSD_HEIGHT)) return DDERR_INVALIDPARAMS;
        s->caps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY;
        s->display = state_;
    } else {
        if ((desc.flags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT)) return DDERR_INVALIDPARAMS;
        if (desc.width <= 0 || desc.height <= 0 || desc.width > kMaxSurfaceSide || desc.height > kMaxSurfaceSide)
            return DDERR_INVALIDPARAMS;
        if ((caps & DDSCAPS_VIDEOMEMORY) && (caps & DDSCAPS_SYSTEMMEMORY)) return DDERR_INVALIDPARAMS;
        s->width = desc.width;
        s->height = desc.height;
        s->pitch = dd_pitch_for_width(desc.width);
        const std::int64_t bytes = static_cast<std::int64_t>(s->pitch) * s->height;
        bool video = (caps & DDSCAPS_VIDEOMEMORY) != 0;
        if (!video && !(caps & DDSCAPS_SYSTEMMEMORY)) video = bytes <= g().desktop.video_memory_bytes;
        if (video && bytes > g().desktop.video_memory_bytes) return DDERR_OUTOFVIDEOMEMORY;
        s->memory.reset(checked_alloc(static_cast<std::size_t>(bytes / 2)));
        if (!s->memory) return DDERR_OUTOFMEMORY;
        if (video) {
            s->video_bytes = bytes;
            g().desktop.video_memory_bytes -= bytes;
        }
        s->caps = DDSCAPS_OFFSCREENPLAIN | (video ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY);
    }
    if (desc.flags & DDSD_CKSRCBLT) {
        s->has_key = true;
        s->key = desc.src_key;
    }
    remember_surface(s);
    *out = std::make_shared<DdSurface>(std::move(s));
    return DD_OK;
}

namespace {

// Zeroes what lies past each row's width up to the pitch (pixels at the block's start).
void clear_row_padding(std::uint16_t* pixels, std::int32_t width, std::int32_t height) {
    const std::int32_t stride = dd_pitch_for_width(width) / 2;
    if (stride == width) return;
    for (std::int32_t y = 0; y < height; ++y)
        std::fill(pixels + static_cast<std::ptrdiff_t>(y) * stride + width, pixels + static_cast<std::ptrdiff_t>(y + 1) * stride,
                  std::uint16_t{0});
}

}  // namespace

DdResult DdDisplay::create_surfaces(const SurfaceDesc* descs, std::size_t count, SurfaceRef* out, NewPixels pixels) {
    if (!out || (count > 0 && !descs)) return DDERR_INVALIDPARAMS;
    surfaces_asked.fetch_add(count, std::memory_order_relaxed);
    std::lock_guard lock(g().mutex);
    if (state_->coop == 0) return DDERR_NOCOOPERATIVELEVELSET;
    std::size_t total = 0;  // pixels of the block
    for (std::size_t i = 0; i < count; ++i) {
        const SurfaceDesc& d = descs[i];
        const std::uint32_t caps = (d.flags & DDSD_CAPS) ? d.caps : 0;
        if ((d.flags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT)) return DDERR_INVALIDPARAMS;
        if (d.width <= 0 || d.height <= 0 || d.width > kMaxSurfaceSide || d.height > kMaxSurfaceSide)
            return DDERR_INVALIDPARAMS;
        if (caps & (DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY)) return DDERR_INVALIDPARAMS;
        total += static_cast<std::size_t>(dd_pitch_for_width(d.width) / 2) * static_cast<std::size_t>(d.height);
    }
    std::shared_ptr<std::uint16_t[]> block;
    std::shared_ptr<std::vector<SurfaceState>> records;  // the surfaces' records, made together as well
    try {
        block = pixels == NewPixels::zero ? std::make_shared<std::uint16_t[]>(total)  // every pixel 0
                                          : std::make_shared_for_overwrite<std::uint16_t[]>(total);
        records = std::make_shared<std::vector<SurfaceState>>(count);
    } catch (const std::bad_alloc&) {
        return DDERR_OUTOFMEMORY;
    }
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const SurfaceDesc& d = descs[i];
        if (pixels == NewPixels::left_for_caller) clear_row_padding(block.get() + at, d.width, d.height);
        std::shared_ptr<SurfaceState> s(records, &(*records)[i]);
        s->layout = g().desktop.layout;
        s->width = d.width;
        s->height = d.height;
        s->pitch = dd_pitch_for_width(d.width);
        s->memory = std::unique_ptr<std::uint16_t[], PixelRelease>(block.get() + at, PixelRelease{block});
        at += static_cast<std::size_t>(s->pitch / 2) * static_cast<std::size_t>(s->height);
        s->caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        if (d.flags & DDSD_CKSRCBLT) {
            s->has_key = true;
            s->key = d.src_key;
        }
        remember_surface(s);
        out[i] = std::make_shared<DdSurface>(std::move(s));
    }
    return DD_OK;
}

DdResult DdDisplay::create_clipper(ClipperRef* out) {
    if (!out) return DDERR_INVALIDPARAMS;
    *out = std::make_shared<DdClipper>();
    return DD_OK;
}

DdResult DdDisplay::wait_for_vertical_blank(std::uint32_t) {
    host().pump();
    const std::uint64_t now = clock_now_ms();
    const std::uint64_t next = (now / 16 + 1) * 16;
    sleep_ms(static_cast<std::uint32_t>(next - now));
    return DD_OK;
}

DdFrame DdDisplay::presented_frame() const {
    std::lock_guard lock(g().mutex);
    if (state_->screen) return frame_of(state_->screen.get());
    return DdFrame{};
}

DdFrame dd_exclusive_frame() {
    std::lock_guard lock(g().mutex);
    auto owner = g().exclusive.lock();
    return owner ? frame_of(owner->screen.get()) : DdFrame{};
}

bool dd_exclusive_read(void (*read)(const DdScreenView&, void*), void* context) {
    if (!read) return false;
    std::lock_guard lock(g().mutex);
    auto owner = g().exclusive.lock();
    if (!owner || !owner->screen) return false;
    const ScreenBuffer& sc = *owner->screen;
    const bool whole = sc.width > 0 && sc.height > 0 &&
                       sc.pixels.size() >= static_cast<std::size_t>(sc.width) * static_cast<std::size_t>(sc.height);
    read(DdScreenView{sc.width, sc.height, sc.layout, whole ? sc.pixels.data() : nullptr, sc.serial}, context);
    return true;
}

bool dd_exclusive_active() {
    std::lock_guard lock(g().mutex);
    auto owner = g().exclusive.lock();
    return owner && owner->screen;
}

std::uint64_t dd_exclusive_serial() {
    std::lock_guard lock(g().mutex);
    auto owner = g().exclusive.lock();
    return owner && owner->screen ? owner->screen->serial : 0;
}

DdFrame dd_last_presented_frame() {
    std::lock_guard lock(g().mutex);
    auto owner = g().exclusive.lock();
    if (owner && owner->screen) return frame_of(owner->screen.get());
    return frame_of(g().last_screen.get());
}

// ---- surface

DdSurface::DdSurface(std::shared_ptr<SurfaceState> state) : state_(std::move(state)) {}

DdSurface::~DdSurface() {
    std::lock_guard lock(g().mutex);
    g().desktop.video_memory_bytes += state_->video_bytes;
    state_->video_bytes = 0;
    state_->locked = false;
    g().unlocked.notify_all();
}

// An off-screen surface's size is fixed when it is made, so it is read without the lock
// (the drawing asks it of every band every frame); a primary's follows its display.
std::int32_t DdSurface::width() const {
    if (!state_->is_primary()) return state_->width;
    std::lock_guard lock(g().mutex);
    return surface_width(*state_);
}

std::int32_t DdSurface::height() const {
    if (!state_->is_primary()) return state_->height;
    std::lock_guard lock(g().mutex);
    return surface_height(*state_);
}

std::int32_t DdSurface::pitch() const {
    std::lock_guard lock(g().mutex);
    const auto& s = *state_;
    return s.is_primary() ? surface_width(s) * 2 : s.pitch;
}

std::uint32_t DdSurface::caps() const { return state_->caps; }

PixelFormat DdSurface::pixel_format() const { return pixel_format_of(state_->layout); }

DdResult DdSurface::get_surface_desc(SurfaceDesc* out) const {
    if (!out) return DDERR_INVALIDPARAMS;
    std::lock_guard lock(g().mutex);
    const auto& s = *state_;
    out->flags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | (s.has_key ? DDSD_CKSRCBLT : 0);
    out->caps = s.caps;
    out->width = surface_width(s);
    out->height = surface_height(s);
    out->pitch = s.is_primary() ? out->width * 2 : s.pitch;
    out->format = pixel_format_of(s.layout);
    out->src_key = s.key;
    return DD_OK;
}

DdResult DdSurface::lock(const Rect* rect, std::uint32_t flags, LockedRect* out) {
    std::unique_lock lock(g().mutex);
    return lock_locked(*state_, lock, rect, flags, out, false);
}

DdResult DdSurface::unlock() {
    std::lock_guard lock(g().mutex);
    if (state_->dc_open) return DDERR_NOTLOCKED;  // a drawing context's hold ends with its release
    return unlock_locked(*state_);
}

namespace {

// write_pixels with the display lock held.
DdResult write_pixels_locked(SurfaceState& s, const Rect& rect, const std::uint16_t* pixels, std::int32_t pitch_bytes) {
    if (!pixels || pitch_bytes <= 0) return DDERR_INVALIDPARAMS;
    if (s.is_primary() || !s.injected.empty()) return DDERR_UNSUPPORTED;
    if (s.lost) return DDERR_SURFACELOST;
    if (s.locked) return DDERR_SURFACEBUSY;
    if (!rect_sane(rect) || !rect_inside(rect, s.width, s.height)) return DDERR_INVALIDRECT;
    const std::size_t row_bytes = static_cast<std::size_t>(rect.width()) * 2;
    auto* from = reinterpret_cast<const std::uint8_t*>(pixels);
    // Whole rows without gaps on either side (a tile or a band written whole): one copy.
    if (static_cast<std::size_t>(pitch_bytes) == row_bytes && static_cast<std::size_t>(s.pitch) == row_bytes) {
        std::memcpy(s.memory.get() + static_cast<std::ptrdiff_t>(rect.top) * (s.pitch / 2), from,
                    row_bytes * static_cast<std::size_t>(rect.height()));
        return DD_OK;
    }
    for (std::int32_t y = rect.top; y < rect.bottom; ++y, from += pitch_bytes)
        std::memcpy(s.memory.get() + static_cast<std::ptrdiff_t>(y) * (s.pitch / 2) + rect.left, from, row_bytes);
    return DD_OK;
}

}  // namespace

DdResult DdSurface::write_pixels(const Rect& rect, const std::uint16_t* pixels, std::int32_t pitch_bytes) {
    if (!pixels || pitch_bytes <= 0) return DDERR_INVALIDPARAMS;
    std::lock_guard lock(g().mutex);
    return write_pixels_locked(*state_, rect, pixels, pitch_bytes);
}

void DdSurface::write_pixels_each(std::span<PixelWrite> writes) {
    std::lock_guard lock(g().mutex);
    for (PixelWrite& w : writes)
        w.result = w.surface ? write_pixels_locked(*w.surface->state_, w.rect, w.pixels, w.pitch_bytes) : DDERR_INVALIDPARAMS;
}

bool DdSurface::is_locked() const {
    std::lock_guard lock(g().mutex);
    return state_->locked;
}

DdResult DdSurface::blt(const Rect* dst_rect, DdSurface* src, const Rect* src_rect, std::uint32_t flags,
                        const DdBltFx* fx) {
    std::unique_lock lock(g().mutex);
    SurfaceState& d = *state_;
    const bool fill = (flags & DDBLT_COLORFILL) != 0;
    if ((fill || (flags & (DDBLT_DDFX | DDBLT_KEYSRCOVERRIDE))) && !fx) return DDERR_INVALIDPARAMS;
    if (!fill && !src) return DDERR_INVALIDPARAMS;
    SurfaceState* s = fill ? nullptr : src->state_.get();
    if (DdResult r = usable(d); r != DD_OK) return r;
    if (s && s != &d)
        if (DdResult r = usable(*s); r != DD_OK) return r;
    wait_for_other_locks(lock, &d, s, (flags & DDBLT_WAIT) != 0);
    if (d.locked || (s && s->locked)) return DDERR_SURFACEBUSY;

    BlitJob job;
    job.dst_full = dst_rect ? *dst_rect : Rect{0, 0, surface_width(d), surface_height(d)};
    if (DdResult r = clip_destination(d, job.dst_full, &job.dst_clip); r != DD_OK) return r;
    if (fill) {
        job.fill = true;
        job.fill_color = static_cast<std::uint16_t>(fx->fill_color);
        blit_into(d, job, nullptr);
        return DD_OK;
    }
    job.src = src_rect ? *src_rect : Rect{0, 0, surface_width(*s), surface_height(*s)};
    if (!rect_inside(job.src, surface_width(*s), surface_height(*s))) return DDERR_INVALIDRECT;
    if (flags & DDBLT_KEYSRCOVERRIDE) {
        job.keyed = true;
        job.key = fx->src_key;
    } else if (flags & DDBLT_KEYSRC) {
        if (!s->has_key) return DDERR_NOCOLORKEY;
        job.keyed = true;
        job.key = s->key;
    }
    if (flags & DDBLT_DDFX) {
        job.mirror_lr = (fx->ddfx & DDBLTFX_MIRRORLEFTRIGHT) != 0;
        job.mirror_ud = (fx->ddfx & DDBLTFX_MIRRORUPDOWN) != 0;
    }
    const SourceView view = source_view(*s, job.src, s == &d);
    blit_into(d, job, &view);
    return DD_OK;
}

DdResult DdSurface::blt_fast(std::int32_t x, std::int32_t y, DdSurface* src, const Rect* src_rect,
                             std::uint32_t flags) {
    if (!src) return DDERR_INVALIDPARAMS;
    Rect sr;
    {
        std::lock_guard lock(g().mutex);
        const auto& s = *src->state_;
        sr = src_rect ? *src_rect : Rect{0, 0, surface_width(s), surface_height(s)};
    }
    if (!rect_sane(sr) || !rect_sane({x, y, x, y})) return DDERR_INVALIDRECT;
    const Rect dr{x, y, x + sr.width(), y + sr.height()};
    const std::uint32_t blt_flags = ((flags & DDBLTFAST_SRCCOLORKEY) ? DDBLT_KEYSRC : 0) |
                                    ((flags & DDBLTFAST_WAIT) ? DDBLT_WAIT : 0);
    if (sr.empty()) return DDERR_INVALIDRECT;
    return blt(&dr, src, &sr, blt_flags, nullptr);
}

DdResult DdSurface::flip(DdSurface*, std::uint32_t) { return DDERR_NOTFLIPPABLE; }

DdResult DdSurface::set_color_key(std::uint32_t kind, const ColorKey* key) {
    if (kind != DDCKEY_SRCBLT) return DDERR_INVALIDPARAMS;
    std::lock_guard lock(g().mutex);
    state_->has_key = key != nullptr;
    if (key) state_->key = *key;
    return DD_OK;
}

DdResult DdSurface::get_color_key(std::uint32_t kind, ColorKey* out) const {
    if (kind != DDCKEY_SRCBLT || !out) return DDERR_INVALIDPARAMS;
    std::lock_guard lock(g().mutex);
    if (!state_->has_key) return DDERR_NOCOLORKEY;
    *out = state_->key;
    return DD_OK;
}

DdResult DdSurface::set_clipper(ClipperRef clipper) {
    std::lock_guard lock(g().mutex);
    state_->clipper = std::move(clipper);
    return DD_OK;
}

ClipperRef DdSurface::clipper() const {
    std::lock_guard lock(g().mutex);
    return state_->clipper;
}

DdResult DdSurface::is_lost() const {
    std::lock_guard lock(g().mutex);
    const auto& s = *state_;
    return s.lost || (s.is_primary() && !s.display->alive) ? DDERR_SURFACELOST : DD_OK;
}

DdResult DdSurface::restore() {
    std::lock_guard lock(g().mutex);
    auto& s = *state_;
    if (s.is_primary() && !s.display->alive) return DDERR_SURFACELOST;
    if (!s.lost) return DD_OK;
    if (s.lost_for_good) return DDERR_SURFACELOST;
    if (s.lost_more > 0) {
        --s.lost_more;  // given back, and lost again at once
        return DD_OK;
    }
    s.lost = false;
    return DD_OK;
}

void DdSurface::test_lose(int times) {
    std::lock_guard lock(g().mutex);
    auto& s = *state_;
    s.lost = true;
    s.lost_for_good = times == kLostForGood;
    s.lost_more = times > 1 ? times - 1 : 0;
}

void DdSurface::test_inject(DdResult code, int count) {
    if (count <= 0) return;
    std::lock_guard lock(g().mutex);
    state_->injected.emplace_back(code, count);
}

// ---- drawing contexts' hold

DdResult dd_dc_begin(DdSurface& surface, const void* token, DdPixels* out) {
    if (!out) return DDERR_INVALIDPARAMS;
    std::unique_lock lock(g().mutex);
    auto& s = DdAccess::state(surface);
    LockedRect lr;
    if (DdResult r = lock_locked(s, lock, nullptr, DDLOCK_WAIT, &lr, true); r != DD_OK) return r;
    *out = {lr.pixels, lr.pitch / 2, lr.width, lr.height, s.layout};
    s.dc_token = token;
    return DD_OK;
}

DdResult dd_dc_end(DdSurface& surface, const void* token) {
    std::lock_guard lock(g().mutex);
    auto& s = DdAccess::state(surface);
    if (!s.dc_open || s.dc_token != token) return DDERR_NODC;
    s.dc_token = nullptr;
    return unlock_locked(s);
}

}  // namespace pf
