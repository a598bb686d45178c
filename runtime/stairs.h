// The stairs of the current field (200 at most): a first and a last box on the field,
// a step count and the change of the party's drawing layer per step. The field editor's
// stairs tool (its "계단" dialog, the value dialog, mouse handling and drawing) lives
// here, with the stairs section of the field file and the reset of the stair walk.
// Boxes are field pixels with left <= right and top <= bottom, edges included.
#pragma once
#include <array>
#include <cstdint>

#include "media/le_bytes.h"
#include "platform/ddraw.h"
#include "platform/types.h"

inline constexpr int kStairCount = 200;
inline constexpr int kStairsDialog = 193;
inline constexpr int kStairValuesDialog = 194;

// One stair of stairs_table.
struct Stair {
    std::int32_t used = 0;       // 1 when both boxes are set (complete)
    std::int32_t has_first = 0;  // 1 when the first box is set
    std::int32_t has_last = 0;   // 1 when the last box is set
    pf::Rect first;
    pf::Rect last;
    std::int32_t steps = 0;        // steps between the boxes, at least 1
    std::int32_t level_delta = 0;  // the party's layer change per step
};
extern std::array<Stair, kStairCount> stairs_table;

// The stairs tool's modes.
enum StairsMode : std::int32_t { kStairsDraw = 0, kStairsDelete = 1, kStairsModify = 2 };

// The stairs tool's state (draw mode and stairs shown at start).
struct StairsToolState {
    std::int32_t mode = kStairsDraw;
    std::int32_t show = 1;      // the boxes are drawn
    std::int32_t modify = 0;    // 1 after the modify mode was chosen: the value dialog has no "취소"
    std::int32_t dragging = 0;  // a box is being dragged
    pf::Point drag_start;       // field pixels
    pf::Point drag_end;
    std::int32_t editing = -1;  // the stair in the value dialog
};
extern StairsToolState stairs_tool;

// The stair walk of the party (stair walking drives it; reset here).
struct StairWalkState {
    std::int32_t walking = 0;
    std::int32_t going_up = 0;
    std::int32_t stair = 0;
    std::int32_t entered_left = 0;   // the walk began in the box lying further left
    std::int32_t left_x = 0;         // the smaller of the boxes' left x, field pixels
    std::int32_t right_x = 0;        // the larger of their right x
    std::int32_t left_bottom = 0;    // lower edge of the left box
    std::int32_t right_bottom = 0;   // lower edge of the right box
    std::int32_t width = 0;          // right_x - left_x
    std::int32_t steps = 0;
    std::int32_t level_delta = 0;
    std::int32_t step_width = 0;     // width / steps
    std::int32_t step_height = 0;    // |left_bottom - right_bottom| / steps
    std::int32_t start_y = 0;        // the character's y when the walk began
    std::int32_t start_layer = 0;    // the party's drawing layer then
    std::int32_t last_index = -1;    // the step index last taken, -1 none yet
};
extern StairWalkState stairs_walk;

// What the stairs tool asks of the field editor (filled by it; defaults below). The
// field editor's redraw is field_hooks().repaint.
struct StairsHooks {
    // Marks the field modified (1). Default: nothing.
    void (*set_dirty)(int dirty) = nullptr;
    // The pointer in field pixels (scroll and zoom applied). Default: the pointer over
    // the field window's view, at zoom 1 without scrolling.
    void (*cursor_pixel)(pf::Point* out) = nullptr;
};
StairsHooks& stairs_hooks();

// Ends any stair walk (walking, going-up and stair 0).
void stairs_walk_reset();
// Empties all stairs / one stair (nothing outside the table).
void stairs_clear_all();
void stairs_clear(int stair);
// The first stair that is not complete, -1 when all 200 are.
int stairs_find_free();
// Gives the box to the stair: its first box when it has none, else its last box; with
// both set the stair is complete, the field modified and the value dialog opens over
// window. Nothing for a complete stair or one outside the table.
void stairs_add_box(pf::Hwnd window, int stair, const pf::Rect& box);
// The first stair with a set box holding the point; -1 none.
int stairs_hit_test(pf::Point p);
// 1 when the box meets a set box of any stair, else 0.
int stairs_box_overlaps(const pf::Rect& box);
// Marks every stair with both boxes complete / counts them.
void stairs_mark_complete();
int stairs_count_complete();

// The field file's stairs section: the count, then each complete stair (has first, has
// last, first box, last box, steps, layer change).
void stairs_write_mad(media::ByteWriter& out);
// Reads the section (the walk reset and every stair emptied first); 1, or 0 when it is
// short or counts more than 200 stairs (the stairs read so far stay).
int stairs_read_mad(media::ByteReader& in);

// The "계단" dialog over the field window: the mode, the show flag, delete all.
void stairs_tool_open(pf::Hwnd window);
// The left button went down or up (WM_LBUTTONDOWN / WM_LBUTTONUP) in the field window.
void stairs_tool_mouse(pf::Hwnd window, std::uint32_t msg);
// The mouse moved in the field window: repaints while a box is dragged.
void stairs_tool_drag(pf::Hwnd window);
// Draws every set box with its "Fstep"/"Lstep" label, moved by the view origin (field
// pixels); nothing while the show flag is off.
void stairs_draw_boxes(pf::DdSurface* surface, int view_x, int view_y, std::uint16_t colour);
// Draws the box being dragged from its start to the pointer; nothing without a drag.
void stairs_draw_drag_box(pf::Hwnd window, pf::DdSurface* surface, int view_x, int view_y, std::uint16_t colour);
// The "계단 변이값 입력" dialog for one stair over window.
void stairs_values_open(pf::Hwnd window, int stair);
