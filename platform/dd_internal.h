// Inside the display model: the state behind displays and surfaces, shared by the surface
// code and the drawing contexts. Not for code above platform/.
#pragma once
#include <condition_variable>
#include <vector>
#include <mutex>
#include <new>
#include <thread>

#include "platform/ddraw.h"

namespace pf {

// The pixels of an exclusive display's screen.
struct ScreenBuffer {
    std::int32_t width = 0;
    std::int32_t height = 0;
    PixelLayout layout = PixelLayout::rgb565;
    std::vector<std::uint16_t> pixels;  // width x height, no padding
    std::uint64_t serial = 0;           // bumped by every write
};

struct DisplayState {
    DdDevice device = DdDevice::default_device;
    bool alive = true;                  // false once the display object is gone
    std::uint32_t coop = 0;
    Hwnd window = kNoWindow;
    bool mode_set = false;
    DisplayMode mode;
    std::shared_ptr<ScreenBuffer> screen;  // while exclusive
};

// Where a surface's own pixels start: on a cache line, so that a vector kernel's 32-byte
// steps along a row that starts there never straddle two lines (each straddle costs a
// load or store twice).
inline constexpr std::align_val_t kPixelAlign{64};

// Frees a surface's own pixels, or lets go of its share of a block that surfaces made
// together hold.
struct PixelRelease {
    std::shared_ptr<std::uint16_t[]> block;
    void operator()(std::uint16_t* pixels) const {
        if (!block) ::operator delete[](pixels, kPixelAlign);
    }
};

// What a write or lock checks first (caps, size, the locked and lost flags, the waiting
// faults) and the pixels lie in the record's first 64 bytes: a loader writing thousands of
// small surfaces meets one cache line of each record.
struct SurfaceState {
    std::uint32_t caps = 0;
    std::int32_t width = 0;   // off-screen only; a primary's size follows its display
    std::int32_t height = 0;
    std::int32_t pitch = 0;   // bytes, off-screen only
    PixelLayout layout = PixelLayout::rgb565;
    bool locked = false;
    bool lost = false;
    std::unique_ptr<std::uint16_t[], PixelRelease> memory;  // off-screen pixels; never moves
    std::vector<std::pair<DdResult, int>> injected;  // faults a test queued, first first
    std::int64_t video_bytes = 0;              // video memory held, given back when it goes
    std::shared_ptr<DisplayState> display;     // a primary's display

    bool dc_open = false;
    const void* dc_token = nullptr;      // the open drawing context
    bool lock_readonly = false;
    std::thread::id lock_owner;
    Rect lock_rect;
    std::vector<std::uint16_t> staging;  // a windowed primary's locked pixels
    std::int32_t staging_pitch = 0;      // pixels

    bool has_key = false;
    ColorKey key;
    ClipperRef clipper;

    int lost_more = 0;        // restores that leave it lost again
    bool lost_for_good = false;

    bool is_primary() const { return (caps & DDSCAPS_PRIMARYSURFACE) != 0; }
};

// Pixels a drawing context or a kernel works on: pitch in pixels.
struct DdPixels {
    std::uint16_t* pixels = nullptr;
    std::int32_t pitch = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    PixelLayout layout = PixelLayout::rgb565;
};

struct DdAccess {
    static SurfaceState& state(DdSurface& s) { return *s.state_; }
    static DisplayState& state(DdDisplay& d) { return *d.state_; }
};

// The one lock of the display model and its signal for ended locks.
std::mutex& dd_mutex();
std::condition_variable& dd_unlocked();

// Opens a drawing context's hold on the whole surface: a lock that hands out its pixels.
// DD_OK; DDERR_DCALREADYCREATED when one is open; the lock's failures otherwise.
DdResult dd_dc_begin(DdSurface& surface, const void* token, DdPixels* out);
// Ends it (writes a windowed primary's pixels back to the screen).
DdResult dd_dc_end(DdSurface& surface, const void* token);

}  // namespace pf
