// The presenter of a test play: every frame of the game loop and of every in-game screen
// ends here. It draws the pointer into the finished picture, waits for vertical blank,
// copies the picture to the screen (through a 555 work surface on a 555 display), takes
// the pointer out again and swaps the two back surfaces.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"

// How many times a failed copy to the screen is retried after restoring the surfaces
// before the frame is given up (a surface that stays lost must not hang the play).
constexpr int kPresentRetries = 8;

// Calls of later subsystems the presenter makes; each default does what the play does
// without that subsystem.
struct PresentHooks {
    // Runs an armed list-selection screen; the chosen name or null (default: null, none
    // is ever armed).
    const char* (*jselect_run)() = nullptr;
    // Lifts the curse of the inventory items of that name (default: nothing).
    void (*inv_lift_curse_by_name)(const char* name) = nullptr;
};
PresentHooks& present_hooks();

// Keeps the display, the primary and the two places (the back place names the surface to
// draw next, the shown place the picture presented last), makes the 640 x 480 work
// surface and learns the display's layout. 1, or 0 when the display or a place is missing
// (nothing kept).
int present_init(pf::DdDisplay* dd, pf::DdSurface* primary, pf::SurfaceRef* back_place, pf::SurfaceRef* shown_place);
// Forgets everything present_init kept and frees the work surface.
void present_free();
// One frame with the pointer and the list-selection hook, at tick now (ms).
void present_frame(std::uint32_t now);
// present_frame without the list-selection hook.
void present_frame_basic(std::uint32_t now);
// The frame without the pointer and without the wait for vertical blank.
void present_frame_plain();
// Waits for vertical blank and shows the surface directly; 1, or 0 when it stayed lost.
int present_show_vsync(pf::DdSurface* surface);
// The whole surface onto the primary, restoring and retrying (a beep each failure); 1, or
// 0 after kPresentRetries failures or without a primary.
int present_blt_to_primary(pf::DdSurface* surface);
// The whole surface onto the shown surface at (0, 0), restoring and retrying; 1/0 as above.
int present_blt_to_shown(pf::DdSurface* surface);
// Restores the primary, the back, the shown and the given surface while they are lost.
void present_restore(pf::DdSurface* surface);
// Exchanges the back and the shown surface; the new back surface (null before init).
pf::DdSurface* present_swap();
pf::DdSurface* present_get_back();
pf::DdSurface* present_get_shown();
pf::DdSurface* present_get_primary();
pf::DdDisplay* present_get_ddraw();
// 1 on a 565 display (also before init), 0 on a 555 display.
int present_is_565();
// 1 between present_init and present_free.
int present_ready();
