// One step of a field character and what it runs into: the other characters (a touch
// can arm a talk), stairs (a horizontal walk becomes a climb and the party's drawing
// layer follows), move points, the objects' wall cells (with sliding round corners), the
// view's margin box (the view scrolls) and the field's edges (the linked field loads).
// Also the two margin boxes and the party's drawing layers.
//
// Positions are field pixels; boxes tested "on the screen" are field boxes minus the view
// origin. Rectangles are {left, top, right, bottom} with edges included when overlapping.
#pragma once
#include <array>
#include <cstdint>

#include "platform/types.h"

// The camera as the movement sees it: the view origin in field pixels, the field's
// rectangle in view coordinates and the viewport's height in pixels.
struct MoveView {
    std::int32_t view_x = 0, view_y = 0;
    pf::Rect field;             // field rectangle minus the view origin
    std::int32_t height = 480;  // 480, or less while the bottom panel shows
};

// Calls towards modules that sit beside or above this one (objects at run time, the test
// play's camera, field links and talks). Each default does what the movement does
// without that module, as listed.
struct MoveHooks {
    // The camera. Default: the field model's view origin and pixel size, height 480.
    void (*camera)(MoveView& out) = nullptr;
    // Scrolls the view by dx / dy pixels. Default: moves the field model's view origin.
    void (*scroll_left)(int dx) = nullptr;
    void (*scroll_up)(int dy) = nullptr;
    // 1 when an object or a character blocks the instance's screen box after a step of
    // (dx, dy). Default: only the other characters block (fchar_blocked_by_npcs, whose
    // taking back the step is undone so that the caller takes it back once).
    int (*blocks_move)(int instance, const pf::Rect& box, int dx, int dy) = nullptr;
    // 1 when the last blocking object is an item-gain object not yet triggered.
    // Default: 0.
    int (*hit_item_object)() = nullptr;
    // Wall test of two screen points: bit 0 set when a is blocked, bit 1 when b is.
    // Default: both free.
    int (*blocks_points)(pf::Point a, pf::Point b) = nullptr;
    // Wall test of two screen points: 3 when only a is free, 4 when only b is free,
    // anything else otherwise. Default: 0.
    int (*blocks_points2)(pf::Point a, pf::Point b) = nullptr;
    // 1 when the screen point lies in one of the field's move points. Default: 0.
    int (*check_move_points)(int foot_x, int foot_y, int view_x, int view_y) = nullptr;
    // Loads the move point's field found by check_move_points. Default: nothing.
    void (*jump)() = nullptr;
    // Loads the linked field entered at an edge (0 up, 1 down, 2 left, 3 right) with the
    // character at (x, y) and its box size. Default: nothing.
    void (*load_at_edge)(const char* link, int edge, int x, int y, int box_w, int box_h) = nullptr;
    // The key taken this frame and the game environment's event key (scan codes, 0
    // none). Defaults: 0.
    int (*frame_key)() = nullptr;
    int (*event_key)() = nullptr;
    // Arms the NPC's talk with the player. Default: nothing.
    void (*arm_npc_talk)(int npc, int player) = nullptr;
};

// The hooks in force / every hook back to its default.
MoveHooks& move_hooks();
void move_hooks_reset();

// The other characters' part of a step's test, what blocks_move does by default: 1 when
// fchar_blocked_by_npcs stops the instance, its step left for the caller to take back.
int fmove_blocks_npcs(int instance, const pf::Rect& box, int dx, int dy);

// The camera through the hook.
MoveView move_view();

// 1 when the rectangles overlap, edges included.
int move_rects_overlap(const pf::Rect& a, const pf::Rect& b);

// ---- margin boxes --------------------------------------------------------------------
// The margin boxes in viewport pixels: [0] outer (ordinary field), [1] inner (a field
// whose map layer moves).
extern std::array<pf::Rect, 2> fchar_scroll_boxes;
// The active margin box.
const pf::Rect& fchar_scroll_box();
// Both boxes for a viewport without the bottom panel.
void fchar_scroll_boxes_default();
// Both boxes with a bottom panel of panel_h pixels shown (the viewport's height is
// 480 - panel_h; the rows scale with the panel's height).
void fchar_scroll_boxes_scale(int panel_h, int viewport_h);
// Makes the outer / the inner box the active one.
void fchar_scroll_box_use_outer();
void fchar_scroll_box_use_inner();

// ---- drawing layers ------------------------------------------------------------------
// The instance's layer; 0 for an index outside.
int fchar_get_layer(int instance);
// Every used party member's layer (a negative value becomes 0).
void fchar_set_party_layer(int layer);
// Every party member takes the player's layer (nothing without a player).
void fchar_party_layer_follow_player();
// All 100 layers 0.
void fchar_reset_layers();

// ---- characters ----------------------------------------------------------------------
// The clip frame's rectangle relative to the character's position; 1, or 0 (outputs 0)
// for a missing clip or frame.
int fchar_frame_rect(int clip, int frame, std::int32_t& x, std::int32_t& y, std::int32_t& w,
                     std::int32_t& h);
// The first action keyword clip of the instance's type, in keyword order, whose step has
// the signs of direction 0 (up) .. 7 (up-left), clockwise; -1 when none.
int fchar_walk_clip(int instance, int direction);
// The first used instance other than the player that is no party member and whose
// screen box overlaps r: 1 and npc, else 0 and npc = -1.
int fchar_touch_npc(int player, const pf::Rect& r, int view_x, int view_y, int& npc);
// 1 when the lowest 16 pixels of r meet the lowest 16 pixels of a shown, non-party,
// non-bird character; the player's step is then taken back.
int fchar_blocked_by_npcs(int player, const pf::Rect& r, int dx, int dy);
// 1 when r's lowest 16 pixels (the quarter leading in dx, the full width for dx = 0)
// meet the player's lowest 16 pixels; the NPC's step is then taken back.
int fchar_blocked_by_player(int npc, const pf::Rect& r, int dx, int dy);
// The view scroll and field edges after a step of the clip with the screen box b.
void fchar_scroll_and_edge(int instance, int clip, pf::Rect b);

// The player's blocked-move flag: set when a slide step was made because a wall stopped
// the step (the walk counts it).
extern std::int32_t fchar_blocked_move;

// One step of the instance's current clip with everything it runs into.
void fchar_move(int instance, int view_x, int view_y);
// The checks after a step already applied (a slide step).
void fchar_move_checks(int instance, int view_x, int view_y);
// Switches to the clip and makes one step with it, then fchar_move_checks.
void fchar_step_blocked(int instance, int clip);
// A slide step round a wall that stopped a vertical / horizontal step; 1 when made.
int fchar_slide_vertical(int instance, int view_x, int view_y, int dy);
int fchar_slide_horizontal(int instance, int view_x, int view_y, int dx);

// ---- stair walking -------------------------------------------------------------------
// 1 while the character's foot is on a stair; a horizontal step (dx != 0) then sets y.
int stairs_on_move(int foot_x, int foot_y, const pf::Rect& frame, std::int32_t& x, std::int32_t& y,
                   int dx, int dy, int view_x, int view_y, int instance);
// 1 while on a stair: a walk goes on within the stair's span or starts where the foot box
// meets a stair's box. A stair with no steps or narrower than its step count is never
// walked.
int stairs_detect_enter(int instance, const pf::Rect& foot, int foot_x, int view_x, int view_y,
                        int y);
// Starts the walk on the stair (entered_left as set) from the character's y.
void stairs_walk_start(int instance, int stair, int y);
// Sets y and the party's layer from the foot's step index on the stair.
void stairs_walk_step(int instance, int dx, int view_x, int view_y, int foot_x, int foot_y,
                      std::int32_t& x, std::int32_t& y);
