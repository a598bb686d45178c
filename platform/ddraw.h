// The display and its surfaces: display objects with cooperative levels and display modes,
// 16-bit surfaces (primary and off-screen) with caps, pitch, colour keys, locks, blits,
// clippers, loss and restore. Video and system memory are both plain RAM here, but every
// rule a caller can observe (result codes, lock state, pitch, loss) is kept.
//
// Lifetime: objects are held by shared_ptr (DisplayRef, SurfaceRef, ClipperRef); several
// owners may share one surface. dd_release() is the explicit release callers make in
// place of Release(); an object lives until its last holder lets go, so a released
// holder never touches freed memory.
//
// Threads: every operation of a display, surface or clipper may be called from any
// thread (the mouse thread draws the pointer while the interface thread draws frames).
// The window_target hooks are called with the display's lock held, so they must not
// call back into the display.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/types.h"

namespace pf {

// Result of every display operation. DD_OK is success; every other value is a distinct
// failure a caller may test for.
enum DdResult : std::int32_t {
    DD_OK = 0,
    DDERR_GENERIC,
    DDERR_INVALIDPARAMS,
    DDERR_INVALIDOBJECT,
    DDERR_INVALIDRECT,
    DDERR_OUTOFMEMORY,
    DDERR_OUTOFVIDEOMEMORY,
    DDERR_SURFACELOST,
    DDERR_SURFACEBUSY,
    DDERR_WASSTILLDRAWING,
    DDERR_NOTLOCKED,
    DDERR_UNSUPPORTED,
    DDERR_EXCEPTION,
    DDERR_NOBLTHW,
    DDERR_NOCOLORKEY,
    DDERR_NOCLIPPERATTACHED,
    DDERR_NOEXCLUSIVEMODE,
    DDERR_EXCLUSIVEMODEALREADYSET,
    DDERR_NOCOOPERATIVELEVELSET,
    DDERR_INVALIDMODE,
    DDERR_NOTFLIPPABLE,
    DDERR_DCALREADYCREATED,
    DDERR_NODC,
    DDERR_CANTCREATEDC,
};

// The code's own name ("DDERR_SURFACELOST"), for messages and test output.
const char* dd_result_name(DdResult r);

// Cooperative levels (flags, combined with |).
constexpr std::uint32_t DDSCL_NORMAL = 0x0008;
constexpr std::uint32_t DDSCL_EXCLUSIVE = 0x0010;
constexpr std::uint32_t DDSCL_FULLSCREEN = 0x0001;

// Surface caps (flags).
constexpr std::uint32_t DDSCAPS_PRIMARYSURFACE = 0x0200;
constexpr std::uint32_t DDSCAPS_OFFSCREENPLAIN = 0x0040;
constexpr std::uint32_t DDSCAPS_SYSTEMMEMORY = 0x0800;
constexpr std::uint32_t DDSCAPS_VIDEOMEMORY = 0x4000;

// Which fields of a SurfaceDesc are given (flags).
constexpr std::uint32_t DDSD_CAPS = 0x0001;
constexpr std::uint32_t DDSD_HEIGHT = 0x0002;
constexpr std::uint32_t DDSD_WIDTH = 0x0004;
constexpr std::uint32_t DDSD_PITCH = 0x0008;
constexpr std::uint32_t DDSD_PIXELFORMAT = 0x1000;
constexpr std::uint32_t DDSD_CKSRCBLT = 0x10000;

// Blt flags.
constexpr std::uint32_t DDBLT_COLORFILL = 0x0400;
constexpr std::uint32_t DDBLT_DDFX = 0x0800;
constexpr std::uint32_t DDBLT_KEYSRC = 0x8000;
constexpr std::uint32_t DDBLT_KEYSRCOVERRIDE = 0x10000;
constexpr std::uint32_t DDBLT_WAIT = 0x1000000;
// Effects of DdBltFx::ddfx (with DDBLT_DDFX).
constexpr std::uint32_t DDBLTFX_MIRRORLEFTRIGHT = 0x0002;
constexpr std::uint32_t DDBLTFX_MIRRORUPDOWN = 0x0004;

// BltFast flags.
constexpr std::uint32_t DDBLTFAST_NOCOLORKEY = 0x0000;
constexpr std::uint32_t DDBLTFAST_SRCCOLORKEY = 0x0001;
constexpr std::uint32_t DDBLTFAST_WAIT = 0x0010;

// Lock flags.
constexpr std::uint32_t DDLOCK_WAIT = 0x0001;
constexpr std::uint32_t DDLOCK_READONLY = 0x0010;
constexpr std::uint32_t DDLOCK_WRITEONLY = 0x0020;

// Colour key kinds.
constexpr std::uint32_t DDCKEY_SRCBLT = 0x0008;

// WaitForVerticalBlank flags.
constexpr std::uint32_t DDWAITVB_BLOCKBEGIN = 0x0001;

// The two 16-bit pixel layouts: 565 (RRRRRGGGGGGBBBBB) and 555 (0RRRRRGGGGGBBBBB).
enum class PixelLayout : std::int32_t { rgb565 = 565, rgb555 = 555 };

// A pixel format as a display reports it: bits per pixel and the channel masks.
struct PixelFormat {
    std::int32_t bits = 16;
    std::uint32_t red_mask = 0xF800;
    std::uint32_t green_mask = 0x07E0;
    std::uint32_t blue_mask = 0x001F;
    friend bool operator==(const PixelFormat&, const PixelFormat&) = default;
};

// The format of a 16-bit layout.
PixelFormat pixel_format_of(PixelLayout layout);

// A display mode: size in pixels and bits per pixel.
struct DisplayMode {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bits = 0;
    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

// The machine the display model pretends to run on. Tests (and hosts) change it before
// they make displays; the defaults are a 1024 x 768 desktop at 16 bits in 565.
struct DdDesktop {
    std::int32_t width = 1024;             // screen size in pixels
    std::int32_t height = 768;
    std::int32_t bits = 16;                // desktop bits per pixel (8, 16, 24, 32)
    double pixels_per_inch_x = 96.0;       // the screen's real resolution, where the host learns it
    double pixels_per_inch_y = 96.0;
    PixelLayout layout = PixelLayout::rgb565;  // layout of 16-bit pixels
    std::int32_t row_padding_bytes = 0;    // added to every surface's pitch (after 8-byte alignment)
    std::int64_t video_memory_bytes = 64 << 20;  // video memory left for surfaces; 0 fails them
    std::int32_t extra_devices = 0;        // display devices reported besides the default one
    bool creation_fails = false;           // every display creation fails (DDERR_GENERIC)
    std::vector<DisplayMode> modes{{640, 480, 16}, {800, 600, 16}, {1024, 768, 16},
                                   {640, 480, 32}, {800, 600, 32}, {1024, 768, 32}};
};

// The desktop settings in force (one for the process).
DdDesktop& dd_desktop();

// A device identifier.
struct DdGuid {
    std::array<std::uint8_t, 16> bytes{};
    friend bool operator==(const DdGuid&, const DdGuid&) = default;
};

// Which device a display is made on.
enum class DdDevice { default_device, by_guid, emulation_only };

// Reports each display device: the default device first (guid null), then the extra
// devices of the desktop settings (with their guids). The callback returns false to stop.
// Description and name are CP949 texts. The emulation-only pseudo device is not reported;
// callers add it themselves.
void dd_enumerate(const std::function<bool(const DdGuid* guid, const char* description,
                                           const char* driver_name)>& callback);

// The colour key of a surface: pixels from low to high (inclusive) are transparent.
struct ColorKey {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
};

// A surface's description: what creation asks for and what get_surface_desc reports.
struct SurfaceDesc {
    std::uint32_t flags = 0;       // DDSD_* saying which fields are given
    std::uint32_t caps = 0;        // DDSCAPS_*
    std::int32_t width = 0;        // pixels
    std::int32_t height = 0;       // pixels
    std::int32_t pitch = 0;        // bytes from one row to the next (reported only)
    PixelFormat format;            // reported only
    ColorKey src_key;              // with DDSD_CKSRCBLT
};

// Effects record of Blt.
struct DdBltFx {
    std::uint32_t ddfx = 0;          // DDBLTFX_* with DDBLT_DDFX
    std::uint32_t fill_color = 0;    // raw pixel value, with DDBLT_COLORFILL
    ColorKey src_key;                // with DDBLT_KEYSRCOVERRIDE
};

// What a lock hands out: the pixel of the locked rectangle's top-left and the pitch.
struct LockedRect {
    std::uint16_t* pixels = nullptr;
    std::int32_t pitch = 0;     // bytes from one row to the next
    std::int32_t width = 0;     // of the locked rectangle, pixels
    std::int32_t height = 0;
};

// A frame as the screen of an exclusive display showed it.
struct DdFrame {
    std::int32_t width = 0;
    std::int32_t height = 0;
    PixelLayout layout = PixelLayout::rgb565;
    std::vector<std::uint16_t> pixels;   // width x height, rows top to bottom, no padding
    std::uint64_t serial = 0;            // grows with every change of the screen; 0 = never drawn
};

class DdDisplay;
class DdSurface;
class DdClipper;
using DisplayRef = std::shared_ptr<DdDisplay>;
using SurfaceRef = std::shared_ptr<DdSurface>;
using ClipperRef = std::shared_ptr<DdClipper>;

// Makes a display object on a device (guid only with by_guid). DD_OK and *out set, or
// DDERR_INVALIDPARAMS (unknown guid, null out) / DDERR_GENERIC (creation_fails).
DdResult dd_create(DdDevice device, const DdGuid* guid, DisplayRef* out);
// How many times a surface has been asked for since start (create_surface, and each of
// create_surfaces' surfaces). A drawing that keeps what it drew from surfaces it knows
// by address tells by it that none of them can have been made again at the same address.
std::uint64_t surfaces_made();

// Lets go of one holder (the caller's Release). Null is allowed.
template <class T>
void dd_release(std::shared_ptr<T>& ref) {
    ref.reset();
}

// A clipper: binds a primary surface's writes to one window's client area.
class DdClipper {
public:
    // Binds the clipper to a window (kNoWindow unbinds). DD_OK.
    DdResult set_hwnd(Hwnd window);
    // The window bound, kNoWindow for none.
    Hwnd hwnd() const;

private:
    std::atomic<Hwnd> window_{kNoWindow};
};

struct DisplayState;
struct SurfaceState;

class DdDisplay {
public:
    explicit DdDisplay(DdDevice device);
    ~DdDisplay();
    DdDisplay(const DdDisplay&) = delete;
    DdDisplay& operator=(const DdDisplay&) = delete;

    // The device the display was made on.
    DdDevice device() const;

    // DDSCL_NORMAL, or DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN with a window. DD_OK;
    // DDERR_INVALIDPARAMS for another combination or exclusive without a window;
    // DDERR_EXCLUSIVEMODEALREADYSET when another display holds exclusive mode.
    DdResult set_cooperative_level(Hwnd window, std::uint32_t flags);
    // The level last set (0 before any).
    std::uint32_t cooperative_level() const;

    // Changes the screen mode (exclusive only). DD_OK; DDERR_NOEXCLUSIVEMODE;
    // DDERR_INVALIDMODE for a mode the desktop's list lacks (nothing changes then). A
    // change loses every primary and video-memory surface of every display (they need a
    // restore); system-memory surfaces keep their pixels. Restoring the mode does the same.
    DdResult set_display_mode(std::int32_t width, std::int32_t height, std::int32_t bits);
    // Returns the screen to the desktop's mode. Also done when the display goes.
    DdResult restore_display_mode();
    // The mode in force: the set mode while this display holds it, else the desktop's.
    DisplayMode display_mode() const;
    // The screen's pixel format in the mode in force: 16 bits in the desktop's layout, or
    // the desktop's other depth (24/32: 8-bit channels 0xFF0000, 0xFF00, 0xFF; 8: no
    // masks, palettized). Surfaces are 16-bit whatever the screen shows.
    PixelFormat pixel_format() const;

    // Makes a surface. Primary: DDSD_CAPS with DDSCAPS_PRIMARYSURFACE (no size). Off-screen:
    // DDSD_WIDTH | DDSD_HEIGHT, caps DDSCAPS_OFFSCREENPLAIN with VIDEOMEMORY or SYSTEMMEMORY
    // (neither: video memory when there is room, else system). DD_OK and *out;
    // DDERR_NOCOOPERATIVELEVELSET before set_cooperative_level; DDERR_INVALIDPARAMS for a
    // bad description or a size <= 0 or > 16384; DDERR_OUTOFVIDEOMEMORY when video memory
    // was asked and is used up; DDERR_OUTOFMEMORY when the pixels cannot be had. Every
    // pixel of a new off-screen surface is 0, the row padding included.
    DdResult create_surface(const SurfaceDesc& desc, SurfaceRef* out);
    // Makes count off-screen system-memory surfaces at once (a loader's many small
    // pictures), out[i] as descs[i] describes it (width, height, key; caps 0 or
    // DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY). Their pixels, all 0, share one
    // allocation, and their records another; both go with the last of them. DD_OK; create_surface's refusals
    // otherwise (a description asking for a primary or video memory is a bad one), with
    // nothing made. With NewPixels::left_for_caller the pixels inside each width x height are not
    // cleared first (only the row padding is 0): for a loader that writes every one of
    // them before the surfaces are used, and lets them go when a write fails.
    enum class NewPixels { zero, left_for_caller };
    DdResult create_surfaces(const SurfaceDesc* descs, std::size_t count, SurfaceRef* out,
                             NewPixels pixels = NewPixels::zero);

    // Makes an unbound clipper. DD_OK.
    DdResult create_clipper(ClipperRef* out);

    // Waits for the start of the next vertical blank: in virtual time the clock moves to
    // the next multiple of 16 ms (at least 1 ms on); the host draws meanwhile. DD_OK.
    DdResult wait_for_vertical_blank(std::uint32_t flags);

    // The screen as an exclusive display last showed it (serial 0 when none yet).
    DdFrame presented_frame() const;

private:
    friend struct DdAccess;
    std::shared_ptr<DisplayState> state_;
};

class DdSurface : public std::enable_shared_from_this<DdSurface> {
public:
    explicit DdSurface(std::shared_ptr<SurfaceState> state);  // made by DdDisplay::create_surface
    ~DdSurface();
    DdSurface(const DdSurface&) = delete;
    DdSurface& operator=(const DdSurface&) = delete;

    // Size and pitch (bytes, even, at least width * 2).
    std::int32_t width() const;
    std::int32_t height() const;
    std::int32_t pitch() const;
    // Caps as made (DDSCAPS_PRIMARYSURFACE, or OFFSCREENPLAIN with the memory chosen).
    std::uint32_t caps() const;
    // Full description (caps, size, pitch, pixel format, key).
    DdResult get_surface_desc(SurfaceDesc* out) const;
    // The surface's pixel format.
    PixelFormat pixel_format() const;

    // Locks the rectangle (null: whole surface) and hands out its pixels. DD_OK;
    // DDERR_INVALIDRECT for a rectangle not inside; DDERR_SURFACELOST; DDERR_SURFACEBUSY
    // when it is locked already (with DDLOCK_WAIT a lock held by another thread is first
    // waited for, a little while); DDERR_INVALIDPARAMS for null out. Off-screen pixel
    // memory never moves while the surface lives.
    DdResult lock(const Rect* rect, std::uint32_t flags, LockedRect* out);
    // Ends the lock. DD_OK; DDERR_NOTLOCKED when not locked; DDERR_SURFACELOST when it
    // was lost meanwhile (the lock ends anyway).
    DdResult unlock();
    // True while locked (by lock or by a drawing context).
    bool is_locked() const;
    // The quick way to fill a rectangle of an off-screen surface from memory, as a lock,
    // copy and unlock would: rows of rect.width() pixels, pitch_bytes apart in pixels. DD_OK
    // when written; otherwise nothing is written and nothing else changes (no injected
    // fault is used up): DDERR_UNSUPPORTED for a primary surface or a surface with a fault
    // waiting, DDERR_SURFACELOST, DDERR_SURFACEBUSY while locked, DDERR_INVALIDRECT for a
    // rectangle not inside, DDERR_INVALIDPARAMS for null pixels. Callers that must get
    // through take the lock path on any failure.
    DdResult write_pixels(const Rect& rect, const std::uint16_t* pixels, std::int32_t pitch_bytes);
    // One write_pixels for each entry (a loader filling many small surfaces) in one trip
    // through the display lock; each entry's result as write_pixels gives it.
    struct PixelWrite {
        DdSurface* surface = nullptr;
        Rect rect;
        const std::uint16_t* pixels = nullptr;
        std::int32_t pitch_bytes = 0;
        DdResult result = DD_OK;
    };
    static void write_pixels_each(std::span<PixelWrite> writes);

    // Blits src (src_rect, null whole) into dst_rect (null whole), stretching when the
    // sizes differ. Flags: DDBLT_COLORFILL (fx->fill_color, no source), DDBLT_KEYSRC,
    // DDBLT_KEYSRCOVERRIDE, DDBLT_DDFX (mirrors), DDBLT_WAIT. DD_OK; DDERR_INVALIDRECT for a
    // rectangle not inside its surface (a clipped primary clips instead); DDERR_SURFACELOST;
    // DDERR_SURFACEBUSY for a locked surface; DDERR_NOCOLORKEY for KEYSRC on a keyless
    // source; DDERR_INVALIDPARAMS for a missing source or effects record.
    DdResult blt(const Rect* dst_rect, DdSurface* src, const Rect* src_rect, std::uint32_t flags,
                 const DdBltFx* fx);
    // Copies src_rect (null whole) of src to (x, y) without stretching; flags
    // DDBLTFAST_SRCCOLORKEY, DDBLTFAST_WAIT. Results as blt.
    DdResult blt_fast(std::int32_t x, std::int32_t y, DdSurface* src, const Rect* src_rect,
                      std::uint32_t flags);
    // No flipping chains here: DDERR_NOTFLIPPABLE.
    DdResult flip(DdSurface* target, std::uint32_t flags);

    // Sets the source colour key (DDCKEY_SRCBLT; null key removes it). DD_OK;
    // DDERR_INVALIDPARAMS for another kind.
    DdResult set_color_key(std::uint32_t kind, const ColorKey* key);
    // The source colour key. DD_OK; DDERR_NOCOLORKEY when none is set.
    DdResult get_color_key(std::uint32_t kind, ColorKey* out) const;

    // Attaches a clipper (null detaches). DD_OK.
    DdResult set_clipper(ClipperRef clipper);
    // The clipper attached, or null.
    ClipperRef clipper() const;

    // DDERR_SURFACELOST while lost, else DD_OK.
    DdResult is_lost() const;
    // Gives a lost surface its memory back (contents kept here). DD_OK; DDERR_SURFACELOST
    // when the surface stays lost for good (see test_lose).
    DdResult restore();

    // Tests: makes the surface lost now; it is found lost again after each of the next
    // times - 1 restores. kLostForGood: restore never succeeds.
    static constexpr int kLostForGood = -1;
    void test_lose(int times = 1);
    // Tests: the next count operations (lock, blt, blt_fast, get_dc) on the surface, as
    // destination or source, fail with code before doing anything.
    void test_inject(DdResult code, int count = 1);

private:
    friend struct DdAccess;
    std::shared_ptr<SurfaceState> state_;
};

// The exclusive display's screen now (serial 0 when no display is exclusive), for the sdl
// host: it shows the frame when serial grew since it last looked.
DdFrame dd_exclusive_frame();

// The exclusive display's screen seen in place, for a reader dd_exclusive_read calls; the
// pixels are valid only inside that call.
struct DdScreenView {
    std::int32_t width = 0;
    std::int32_t height = 0;
    PixelLayout layout = PixelLayout::rgb565;
    const std::uint16_t* pixels = nullptr;  // width x height, rows top to bottom, no padding
    std::uint64_t serial = 0;               // as DdFrame's: 0 = never drawn
};

// Calls read(view, context) with the exclusive display's screen under the display's lock,
// without copying its pixels (the sdl host uploads straight from them); read must not call
// the display layer. False, and read not called, when no display is exclusive.
bool dd_exclusive_read(void (*read)(const DdScreenView& view, void* context), void* context);
// The same for a callable taking the view: dd_exclusive_read([&](const DdScreenView& v) {...}).
template <class Read>
bool dd_exclusive_read(Read&& read) {
    using R = std::remove_reference_t<Read>;
    void* context = const_cast<void*>(static_cast<const void*>(std::addressof(read)));
    return dd_exclusive_read([](const DdScreenView& view, void* c) { (*static_cast<R*>(c))(view); }, context);
}

// True while some display holds exclusive full-screen mode.
bool dd_exclusive_active();
// The serial dd_exclusive_frame would report now, without copying the pixels (0 when no
// display is exclusive or nothing was drawn yet).
std::uint64_t dd_exclusive_serial();

// The last frame any exclusive display showed, kept after the display is released
// (serial 0 when none).
DdFrame dd_last_presented_frame();

// Bytes from one row to the next for a 16-bit surface of this width: width * 2 rounded up
// to 8, plus the desktop's row padding.
std::int32_t dd_pitch_for_width(std::int32_t width);

// Pixel-level blit kernels, shared by the surfaces and the benchmarks. Pitches are in
// pixels; rectangles have been checked by the caller.
void dd_copy_rows(std::uint16_t* dst, std::int32_t dst_pitch, const std::uint16_t* src,
                  std::int32_t src_pitch, std::int32_t width, std::int32_t height);
void dd_copy_rows_keyed(std::uint16_t* dst, std::int32_t dst_pitch, const std::uint16_t* src,
                        std::int32_t src_pitch, std::int32_t width, std::int32_t height,
                        std::uint16_t key_low, std::uint16_t key_high);

}  // namespace pf
