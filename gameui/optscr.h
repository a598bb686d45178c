// The option screen of test play: the controlled party member and the talk box (applied
// when the screen closes), music and effects on and off, the mouse event-position option
// and five sliders (talk page wait, game speed, mouse speed, music and effects volume)
// whose values take effect at once. Its whole look is the frames of "sprite\option.spr",
// placed so that frame 0 is centred on the screen:
//   0 background; 1..7 buttons (previous/next member, previous/next talk box, music,
//   effects, close); 8 / 9 drawn while music / effects are on; 10 under the knobs;
//   11..15 the knobs, 16..20 the same while dragged, 21..25 their tracks; 26 / 27 the
//   member and talk box name boxes; 28 where the play time is written; 29 / 31 the
//   event-position switch while the option is off / on (click area and pressed image);
//   30 drawn while the option is on.
#pragma once
#include <cstdint>

#include "gameui/widget.h"
#include "platform/ddraw.h"

inline constexpr const char* kOptscrSprite = "sprite\\option.spr";
inline constexpr const char* kOptscrMissing = "sprite\\option.spr is not loaded!";
inline constexpr const char* kOptscrNoName = "캐릭터의 인적사항에 이름을 입력하세요";
inline constexpr int kOptscrFrames = 40;
inline constexpr int kOptscrMembers = 20;
inline constexpr int kOptscrKnobFirst = 11, kOptscrKnobLast = 15;
inline constexpr int kOptscrDraggedOffset = 5, kOptscrTrackOffset = 10;
inline constexpr int kOptscrSwitchOff = 29, kOptscrSwitchOnImage = 30, kOptscrSwitchOn = 31;
inline constexpr pf::ColorRef kOptscrTextColour = 0xC8C8C8;

// Runs the screen over backdrop (the caller's darkened 640 x 480 copy of the screen, onto
// which the background is drawn) until Esc, the cancel key or the close button; the member
// and talk box shown are applied then. primary is not used. With the sprite missing it
// shows kOptscrMissing and returns at once. 0.
std::int32_t option_screen_run(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* backdrop);

// ---- the steps, for the tests ---------------------------------------------------------
// Loads the sprite, places the frames, fits the knobs onto their tracks, fills the member
// list (kOptscrNoName for each party member without a name) and the talk box names: 1, or
// 0 with nothing loaded.
int optscr_load(pf::DdDisplay* dd);
// One frame after the key and mouse were taken: draws onto target over backdrop, handles
// the press, drag and release and carries out the released button. 0 when the screen is
// to close (Esc, the cancel key or the close button), else 1.
int optscr_step(pf::DdSurface* target, pf::DdSurface* backdrop, int key, const MouseInput& mouse);
// Makes the shown talk box current and hands control to the shown member (when the list
// has one), then unloads.
void optscr_close(pf::DdDisplay* dd);
// Frees the name surfaces and the sprite.
void optscr_unload();

// State the tests look at.
int optscr_loaded();
pf::Rect optscr_frame_rect(int frame);  // empty when the frame is missing
int optscr_held();                       // -1 none; 1..7, 29 or 31
int optscr_dragged();                    // -1 none; 11..15
int optscr_member_count();
int optscr_member_position();
int optscr_member_instance(int position);  // -1 outside the list
int optscr_talk_box();

// Tests and shots: after each frame of option_screen_run is drawn, before it is presented.
struct OptscrHooks {
    void (*frame_drawn)(int frame) = nullptr;
};
OptscrHooks& optscr_hooks();
