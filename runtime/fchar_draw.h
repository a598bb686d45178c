// The characters' share of the depth drawing: each visible character's current clip frame
// cut into its 16-row bands, the upper bands of a tall character in later lists than its
// lower ones, a slanted shadow of half height for characters on the ground, flying kinds
// in the top set with a darkened shadow 80 pixels below them. A frame's sound plays at the
// first drawing after each animation step. For the field editor: the characters in its
// depth view, the debug boxes and positions, and an NPC's path points.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"

struct DepthListSet;
struct FcharPoint;

constexpr int kFlyingListBase = 40;  // flying characters' lists start here in the top set
constexpr int kFlyingShadowDrop = 80;  // pixels between a flying character and its shadow

// The view the draw list clips against: 640 by the play's current viewport height.
void fchar_set_view_size();
// The same with a size of the caller's (tests, other views).
void fchar_set_view_size_to(std::int32_t width, std::int32_t height);

// Puts every shown character of the active list (party members only when following or
// the player) into the lists: bodies and ground shadows into `lists` from the character's
// layer on, flying kinds into the top set from their layer + 40. List numbers past 99 are
// cut. The surface plays no part. View x, view y: the view origin in field pixels.
void fchar_build_draw_list(DepthListSet& lists, pf::DdSurface* surface, std::int32_t view_x, std::int32_t view_y);

// The field editor's depth view: every used character (shown or not) cut into bands
// against the surface's size, in list band + 1 of `lists` (flying kinds: of the top set);
// no shadows, no sounds.
void fchar_draw_all(DepthListSet& lists, pf::DdSurface* surface, std::int32_t view_x, std::int32_t view_y);

// Every used character's box as a black outline with "INT" at its top-left corner.
void fchar_draw_debug_boxes(pf::DdSurface* surface, std::int32_t view_x, std::int32_t view_y);
// Every used character's position "X:%d , Y:%d" 16 pixels above its box.
void fchar_draw_debug_coords(pf::DdSurface* surface, std::int32_t view_x, std::int32_t view_y);

// ---- path points (field pixels) ---------------------------------------------------------
// Each path point of the instance as a black 5 x 5 outline, less the field's view origin.
void fchar_draw_path(pf::DdSurface* surface, int instance);
// Removes the point lying at (x, y) when there is one; otherwise appends (x, y), or shows
// "더이상 등록을 할수없읍니다." when the path holds 50 points. Nothing for a free record.
void fchar_path_add(int instance, std::int32_t x, std::int32_t y);
// Removes the first point after point 0 whose 5 x 5 box meets the one at (x, y); 1 when
// one was removed, 0 otherwise (and for a free record or an index outside).
int fchar_path_remove_at(int instance, std::int32_t x, std::int32_t y);
// The point nearest to (x, y) (the first of equal ones, distances below 10000 only) into
// out; out is unchanged when there is none.
void fchar_path_nearest(int instance, std::int32_t x, std::int32_t y, FcharPoint& out);
// 1 with point index in out when the record is used and index is below its path count.
int fchar_path_get(int instance, int index, FcharPoint& out);
