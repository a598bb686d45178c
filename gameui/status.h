// The status screen of test play: one party member at a time (name, menu face, level,
// current and maximum abilities counting up from 0, the party gold, magic or skill names),
// the eight equipment cells and the party inventory by category in the item windows. The
// player equips, takes off, uses, lifts curses and throws items away with buttons, drag and
// drop, double and right clicks, and switches members with the arrow keys. Its whole look
// is the frames of "sprite\status.spr", placed around the screen centre from frame 0's size.
//
// Frames: 0 background; buttons 1, 2 previous/next member, 3, 4 magic/skill list up/down,
// 5, 6 category list up/down, 7, 8 item window back/forward, 9, 10 show magic/skills,
// 11 use or equip, 12 take off, 13..20 equipment cells, 21..25 item cells; 26, 27 lit list
// kind; 28, 29 drawn every frame; 30..37 lit chosen equipment cell; 38..42 lit chosen item
// cell; 43 name box; 44 face (and the member drop area); 45 level; 46..52 abilities 0..6;
// 53 gold; 54 ability 8; 55..57 knobs with tracks 58..60; 61 magic/skill list; 62 first
// category line; 63..67 item names; 68 item description; 69..71 knobs while dragged; 72
// the throw-away area.
#pragma once
#include <cstdint>

#include "gameui/widget.h"
#include "platform/ddraw.h"

constexpr const char* kStatusSpritePath = "sprite\\status.spr";
constexpr const char* kStatusMissingText = "sprite\\status.spr is not loaded!";
constexpr int kStatusFrames = 75;
constexpr int kStatusMembers = 20;
constexpr int kStatusListMagic = 26, kStatusListSkills = 27;

// Runs the screen over backdrop (the caller's darkened 640 x 480 copy of the screen, onto
// which frame 0 is drawn) until Esc or the game's cancel key; primary is not used. 1, or 0
// with "sprite\status.spr is not loaded!" when the sprite cannot be loaded.
int status_screen_run(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* backdrop);
// The body slot 0..7 of the chosen equipment cell, -1 for none.
int status_get_equip_slot();
// Chooses the equipment cell by its lit frame 30..37 (another code chooses none).
void status_set_equip_code(int code);

// ---- the steps of the screen (the run above, and tests) ----
// Loads the sprite, lists the members, builds the item windows and draws frame 0 onto the
// backdrop: 1, or 0 (nothing kept) without the sprite.
int status_open(pf::DdDisplay* dd, pf::DdSurface* backdrop);
// One frame drawn into back: the key (a scan code, 0 none), the mouse, the tick now in
// milliseconds. 1 when the key leaves the screen.
int status_frame(pf::DdSurface* back, int key, const MouseInput& mouse, std::uint32_t now);
// After the frame is presented: the pending use or take-off, a double click, and the item
// window following an equipment drag that left its cell.
void status_after_present(const MouseInput& mouse);
// Ends any drag (a picked-up unit goes back to the bag, a dragged slot loses its mark) and
// frees everything the screen made.
void status_close();
// Shows the previous (-1) or next (+1) member, not past the ends; drags end, counting restarts.
void status_member_step(int delta);

// ---- what the screen shows (tests) ----
struct StatusView {
    int open = 0;
    int member_count = 0;
    int position = 0;
    int instance = -1;       // the shown member's field character, -1 none
    int category = 0;        // current item category 0..6
    int category_top = 0;
    int list_kind = kStatusListMagic;
    int equip_code = 30;     // the lit chosen equipment cell frame 30..37
    int item_code = 38;      // the lit chosen item cell frame 38..42
    int left_held = -1, right_held = -1, last_released = -1;
    int item_drag = 0, equip_drag = 0;
    int values_done = 0;
};
StatusView status_view();
// The numbers and gauges count up from 0 to the values again (an item changed them).
void status_count_again();
// The shown (counting) value of ability 0..8: current or maximum.
std::int32_t status_shown_value(int ability, bool maximum);
// A frame's place on the screen (empty when the frame is missing).
pf::Rect status_frame_rect(int frame);
// Where knob 0 (magic/skill list), 1 (categories) or 2 (item window) was drawn last.
pf::Rect status_knob_rect(int knob);
// The colour the magic/skill list draws line 0..4 in (0 when the line is empty).
pf::ColorRef status_list_colour(int line);

// Calls made for tests and screenshots; the default does nothing.
struct StatusHooks {
    // After each frame of status_screen_run is drawn, before it is presented.
    void (*frame_drawn)(int frame) = nullptr;
};
StatusHooks& status_hooks();
