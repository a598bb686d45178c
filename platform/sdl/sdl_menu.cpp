// Menu bars and tracked popup menus of the model, drawn with ImGui's menus.
#include "platform/sdl/sdl_internal.h"

namespace pf {

bool sdl_has_menu_bar(std::uint32_t hwnd) {
    (void)hwnd;
    return false;
}

void sdl_draw_menu_bar(SdlHost::Impl& impl, std::uint32_t hwnd, const Rect& bar) {
    (void)impl;
    (void)hwnd;
    (void)bar;
}

void sdl_draw_popups(SdlHost::Impl& impl) { sdl_draw_dropped_combos(impl); }

}  // namespace pf
