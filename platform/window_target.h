// What the display needs of the window model: where a window's client area lies on the
// screen and the backing store its pixels go to. The window model fills the hooks when
// it starts; until then no window has a client store.
#pragma once
#include <cstdint>

#include "platform/types.h"

namespace pf {

// A window's client backing store: 16-bit pixels in the display's layout.
struct ClientStore {
    std::uint16_t* pixels = nullptr;  // first pixel of the client area's top row
    std::int32_t pitch_pixels = 0;    // pixels from one row to the next
    Rect client_on_screen;            // the client area in screen pixels
};

struct WindowTargetHooks {
    // Fills *out for a window that exists and has a client area; false otherwise.
    bool (*client_store)(Hwnd, ClientStore* out) = nullptr;
    // The topmost visible top-level window at a screen point, or kNoWindow.
    Hwnd (*window_at)(Point screen) = nullptr;
};

// The hooks in force (never null; members may be null until the window model starts).
WindowTargetHooks& window_target_hooks();

}  // namespace pf
