// The bottom control panel of test play: a strip along the bottom of the 640 x 480 screen
// showing one party member (name, menu face, ten numbers, HP/MP/Ki gauges) and seven
// buttons (previous/next member, status, option, save, load, exit menu). Its whole look is
// the frames of one sprite file; the panel is the only writer of the game viewport.
#pragma once
#include <cstdint>

#include "media/surf.h"
#include "platform/ddraw.h"
#include "runtime/game.h"

constexpr int kPanelFrames = 35;
constexpr int kPanelMembers = 50;
constexpr int kPanelLitFirst = 11;  // lit images of buttons 4..8 are frames 11..15

// The screens the buttons open (status, option, save/load, exit menu); each default does
// nothing and answers 0.
struct PanelHooks {
    std::int32_t (*open_status)(pf::DdDisplay* dd, pf::DdSurface* surface) = nullptr;
    std::int32_t (*open_option)(pf::DdDisplay* dd, pf::DdSurface* surface) = nullptr;
    std::int32_t (*open_saveload)(pf::DdDisplay* dd, pf::DdSurface* surface, int load) = nullptr;
    std::int32_t (*open_exit)(pf::DdDisplay* dd, pf::DdSurface* surface) = nullptr;
};
PanelHooks& panel_hooks();

// Loads the panel sprite and sets everything up (frames, viewport, party list, gauges);
// the message log is made whether the sprite loads or not. 1, or 0 without the sprite.
int panel_load(pf::DdDisplay* dd, const char* path, CreateSurfaceFn create);
// Releases the sprite and the party list; nothing when none is loaded.
void panel_unload();
// The viewport for the bottom-panel option: 640 x (480 - panel height) shown, 640 x 480 hidden.
void panel_set_viewport();
// Rebuilds the party list from the active members; the shown one is the player. Nothing
// while no panel sprite is loaded (no play, so no list to show).
void panel_rebuild_party();
// The top y of the strip above the panel (480 without a panel).
std::int32_t panel_get_top();
std::int32_t panel_get_height();
// One frame of the panel drawn on surface; the exit menu's result or 0.
std::int32_t panel_frame(pf::DdSurface* surface, const GameMouseRecord& mouse, int key);
// Esc: the exit menu, its open time added to the pause total.
std::int32_t panel_open_menu(pf::DdSurface* surface);
void panel_release_button();
std::uint32_t panel_get_pause_total();
void panel_reset_pause_total();
std::uint32_t* panel_pause_total_ptr();

// State the tests look at.
int panel_held_button();
int panel_lit_frame();
int panel_member_count();
int panel_member_position();
int panel_member_index(int position);  // -1 outside the list
// The gauge's drawn width for a percent (limited to 0..100) of a full width.
std::int32_t panel_gauge_width(std::int32_t full_width, std::int32_t percent);
