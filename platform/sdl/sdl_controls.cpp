// The model's controls drawn and operated through ImGui.
#include "platform/sdl/sdl_internal.h"

namespace pf {

void sdl_draw_children(SdlHost::Impl& impl, std::uint32_t top_level) {
    (void)impl;
    (void)top_level;
}

void sdl_draw_window_scroll_bars(SdlHost::Impl& impl, std::uint32_t hwnd, const Rect& client) {
    (void)impl;
    (void)hwnd;
    (void)client;
}

}  // namespace pf

namespace pf {

bool sdl_model_takes_mouse(std::uint32_t hwnd) {
    (void)hwnd;
    return true;
}

bool sdl_model_wants_double_clicks(std::uint32_t hwnd) {
    (void)hwnd;
    return false;
}

void sdl_model_key_state(std::uint8_t vk, bool down) {
    (void)vk;
    (void)down;
}

}  // namespace pf
