// The save/load screen: a five-line list of the save games in "saveload" with a scroll bar
// and five mode buttons (save, load, delete, new name, close) over the darkened game.
// Its whole look is the frames of "sprite\saveload.spr", all placed at one anchor that
// centres frame 0 on the 640 x 480 screen:
//   0 background, 1..5 the mode buttons (pressed look), 6 / 7 scroll up / down,
//   8..12 the image of the current mode (8 save .. 12 close), 13 knob, 14 track,
//   15 the new-name entry's place, 16 the first list line (left, top, width),
//   18 the knob while dragged.
// A load chosen here is only armed (save_request_load); the game loop carries it out at
// the start of its next frame. The mode and the selected line are kept from one opening
// to the next.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ddraw.h"
#include "platform/types.h"

inline constexpr const char* kSaveScreenSprite = "sprite\\saveload.spr";
inline constexpr const char* kSaveScreenMissingText = "sprite\\saveload.spr is not loaded!";
inline constexpr int kSaveScreenFrames = 20;
inline constexpr int kSaveListMax = 1000;
inline constexpr int kSaveListLines = 5;
inline constexpr int kSaveNameBytes = 20;  // capacity of a new name
// Modes (the frame of their image).
enum SaveMode : int { kSaveModeSave = 8, kSaveModeLoad = 9, kSaveModeDelete = 10, kSaveModeNew = 11, kSaveModeClose = 12 };
// What save_screen_run's mode argument asks for besides 0 (save) and 1 (load).
inline constexpr int kSaveScreenKeepMode = 333;
// Auto-repeat of the scroll buttons: first after 300 ms held, then every 50 ms.
inline constexpr std::uint32_t kSaveRepeatDelayMs = 300;
inline constexpr std::uint32_t kSaveRepeatStepMs = 50;

// Calls the tests and the screenshots make into a running screen.
struct SaveScreenHooks {
    // After a frame is drawn, before it is presented; frame counts from 0.
    void (*frame_drawn)(int frame) = nullptr;
};
SaveScreenHooks& savescr_hooks();

// Runs the screen over backdrop (the caller's darkened 640 x 480 copy of the game, onto
// which frame 0 is drawn) until it is closed: mode 0 opens in save mode, 1 in load mode,
// any other value keeps the last mode. primary is not used. 1 when a load was armed, else
// 0; "sprite\saveload.spr is not loaded!" and 0 when the sprite does not load.
int save_screen_run(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* backdrop, int mode);
// The bottom panel's save (load 0) and load (load 1) buttons: the screen over a darkened
// copy of source. save_screen_run's result.
std::int32_t save_screen_open(pf::DdDisplay* dd, pf::DdSurface* source, int load);

// ---- the list (the screen's state, also for tests) -------------------------------------
// Empties the list and lists the "*.sav" files of "saveload" that are not folders, each by
// its name without the last ".sav" (x.y.sav as x.y), at most 1000; attributes untouched.
void savescr_fill_list();
// Appends a name: selected, and the list scrolled so it is the last visible line. 0 with
// "이 이름으로는 저장할수 없읍니다." for a name a save file cannot have; 0 with a full list.
int savescr_add_name(const char* name);
// Removes the selected name (the rest move up); the selection stays on its line or goes to
// the last name, line 0 when none is left.
void savescr_remove_selected();
// Scrolls by delta lines, within 0..count - 5 (0 with fewer than five names).
void savescr_scroll(int delta);
const std::vector<std::string>& savescr_names();
int savescr_top();
int savescr_selected();
int savescr_mode();
// The knob's top y on the screen in the last frame.
std::int32_t savescr_knob_top();
// The rectangle of a frame as placed on the screen (empty outside 0..19 or without it).
pf::Rect savescr_frame_rect(int frame);
// The list line k's rectangle (0..4).
pf::Rect savescr_line_rect(int k);
// Back to the start of the program: mode save, selection 0, list empty.
void savescr_reset();
