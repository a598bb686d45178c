// The in-game main menu: a cross of four pictures around the player (up the status screen,
// left the save and load screen, right the option screen, down the exit menu) and the
// exit menu of two pictures side by side (end the play, go back). The pictures are the
// selected sprites (.SSP) that gmenu\gmenu.gmn names, loaded while a menu is open. Also
// the shared darkening: the backdrop behind the menu and its screens, the choice boxes,
// the list selection and the stores is the last frame with every colour channel halved.
#pragma once
#include <array>
#include <cstdint>

#include "platform/ddraw.h"

inline constexpr int kGmenuScreenW = 640;
inline constexpr int kGmenuScreenH = 480;
inline constexpr int kGmenuSlots = 6;  // cross up, left, right, down; exit end, exit go back
inline constexpr int kGmenuCrossOffset = 60;  // pixels from the centre to each cross picture
inline constexpr int kGmenuExitGap = 40;
inline constexpr int kGmenuNone = -2;   // gmenu_hit: nothing chosen
inline constexpr int kGmenuExitEnd = 4, kGmenuExitBack = 5;
inline constexpr int kGmenuSaveFromCross = 333;  // the save and load screen's mode from the cross

// Halves the three colour channels of every pixel of the first 640 x 480 pixels of the
// surface in place (fewer when the surface is smaller); nothing when it cannot be locked.
void gmenu_dim_screen(pf::DdSurface* surface);

// One menu entry: the normal picture at (x, y) of width x height (the sizes the .SSP file
// gave) and the highlighted one centred on it at (hx, hy). Null pictures: an empty slot,
// never drawn nor hit.
struct GmenuSlot {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    pf::SurfaceRef normal;
    std::int32_t hx = 0, hy = 0, highlight_width = 0, highlight_height = 0;
    pf::SurfaceRef highlight;
};

// The screens the menu opens that other modules own; each default does nothing (no save
// game is ever pending).
struct GmenuHooks {
    std::int32_t (*status_screen_run)(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* backdrop) = nullptr;
    // mode 0 save, 1 load, 333 from the cross menu
    std::int32_t (*save_screen_run)(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* backdrop,
                                    int mode) = nullptr;
    int (*save_load_pending)() = nullptr;  // 1 while a chosen save game waits for the next frame
    void (*save_clear_pending)() = nullptr;
    // Tests and shots: after each menu frame is drawn, before it is presented (menu 0 the
    // cross, 1 the exit menu; frames from 0).
    void (*frame_drawn)(int menu, int frame) = nullptr;
};
GmenuHooks& gmenu_hooks();

// The cross menu over a copy of the width x height source (the back buffer), centred on
// (cx, cy), the player's screen position; primary is handed to the sub-screens. Runs
// until Esc, the cancel key, a pending load or the exit menu's end: -1, or -1111 when the
// exit menu ended the play.
std::int32_t gmenu_run(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* source, std::int32_t width,
                       std::int32_t height, std::int32_t cx, std::int32_t cy);
// The exit menu over a darkened 640 x 480 copy of source: -1111 to end the play, -1 to go on.
std::int32_t gmenu_open_exit(pf::DdDisplay* dd, pf::DdSurface* source);
// The option screen over a darkened copy of source; 0.
std::int32_t gmenu_open_option(pf::DdDisplay* dd, pf::DdSurface* source);
// A new 640 x 480 surface holding source darkened (the openers' backdrop); null when it
// cannot be made.
pf::SurfaceRef gmenu_make_backdrop(pf::DdDisplay* dd, pf::DdSurface* source);
// The exit menu's loop over the backdrop: 4 end the play, -1 go back.
std::int32_t gmenu_exit_loop(pf::DdSurface* backdrop);

// ---- the steps, for the tests ---------------------------------------------------------
void gmenu_clear_slots();
void gmenu_free_slots();
// gmn_load, then every named .SSP into its slot; gmn_free. The number of filled slots.
int gmenu_load_pictures(pf::DdDisplay* dd);
// One .SSP file into the slot: 1, or 0 (the slot empty) when the file is missing,
// foreign or damaged or a picture surface cannot be made.
int gmenu_load_ssp(pf::DdDisplay* dd, const char* file, int slot);
// Places the cross around (cx, cy), kept on the frame, the exit menu in the middle and
// every highlight centred on its normal picture.
void gmenu_layout(std::int32_t cx, std::int32_t cy);
// The backdrop and the cross's normal pictures on target.
void gmenu_draw(pf::DdSurface* target, pf::DdSurface* backdrop);
// The frame's pointer, clicks and key on the cross (highlight drawn on target): the
// chosen entry 0..3 or -2.
int gmenu_hit(int key, pf::DdSurface* target);
// The same for the exit menu: 4, 5 or -1.
int gmenu_exit_hit(int key, pf::DdSurface* target);
const GmenuSlot& gmenu_slot(int slot);  // an empty slot for one outside 0..5
int gmenu_hovered();       // the hovered cross entry, -1 none
int gmenu_exit_hovered();  // the hovered exit entry, -1 none
void gmenu_reset_hover();
