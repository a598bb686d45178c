// The field editor's point mode: move points (rectangles that take the player to an
// arrival point of another field) and arrival points (one named cell with the action the
// arriving character takes), kept in the field model (runtime/field.h) and its file.
// The tool dialog 187, adding, editing and deleting points with the mouse, the move point
// dialog 188 with the target field's arrival names (dialog 190), the arrival point dialog
// 189, their drawing in the view and the field check of points.
#pragma once
#include <array>
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"
#include "runtime/field.h"

constexpr int kMoveToolsDialogId = 187, kMovePointDialogId = 188, kArrivalDialogId = 189, kArrivalListDialogId = 190;
inline constexpr const char* kMoveToolsTitle = "필드(FIELD) 에디터";
inline constexpr const char* kMovePointTitle = "필드이동점";
inline constexpr const char* kArrivalTitle = "필드도착점";
inline constexpr const char* kArrivalListTitle = "도작지점 이름들";

// The point tools of dialog 187 and its two show options.
enum MovePointTool : int {
    kPointAddMove = 1480, kPointAddArrival = 1481, kPointDeleteMove = 1484, kPointDeleteArrival = 1485,
    kPointEditMove = 1486, kPointEditArrival = 1487, kPointShowMoves = 1482, kPointShowArrivals = 1483,
};
// Controls of dialogs 188, 189 and 190.
enum MovePointControl : int {
    kMoveChooseField = 1481, kMoveField = 1483, kMoveChooseArrival = 1482, kMoveArrival = 1484, kMoveInner = 1636,
    kMoveOkButton = 2032, kArrivalName = 1482, kArrivalChooseKeyword = 1486, kArrivalKeyword = 1483,
    kArrivalOk = 2031, kListFirstButton = 1282, kListFirstName = 1316, kListScroll = 1294, kListOk = 1485,
};

inline constexpr const char* kMovePointsFull = "이동점을 더이상 등록할수 없읍니다.";
inline constexpr const char* kArrivalsFull = "도착점을 더이상 등록할수 없읍니다.";
inline constexpr const char* kArrivalDuplicate = "같은 도착점이름이 존재하여, 삭제됩니다.";
inline constexpr const char* kTargetUnreadable = "화일이 없거나, 형식이 잘못되었읍니다.";
inline constexpr const char* kPointDeleteQuestion = "삭제 할까요?";

// The point mode's state.
struct MovePointState {
    int tool = kPointAddMove;
    int show_moves = 1, show_arrivals = 1;
    int editing_move = -1, editing_arrival = -1;
    int dragging = 0;
    pf::Point drag_start;            // field pixels
    int highlight = 0;               // the highlight box is shown
    FieldRect highlight_box;
    std::array<ArrivalPoint, kFieldPoints> target_arrivals{};  // the target field's, for dialog 190
    int list_first = 1;              // dialog 190's scroll position, 1..41
};
MovePointState& movept_state();

// The top (field pixels) at which a label of 16 pixels' height and the width given,
// standing at x, is clear of the texts that the shown move and arrival points write below
// their boxes (two lines of 16 pixels, the longer text's bytes x 8 wide): top itself when
// it meets none, else the bottom of the lowest of them it would meet on its way down.
int movept_label_top_clear_of_points(int x, int top, int width);

// Every move / arrival point free with empty texts; none being edited.
void movept_clear_moves();
void movept_clear_arrivals();
// Frees the used move points wider or taller than the field, and the arrival points wider
// or taller than one cell.
void movept_check_moves();
void movept_check_arrivals();
// After dialog 189: an arrival point without name or keyword goes silently, one whose
// name another used point has goes with kArrivalDuplicate.
void movept_check_arrival(int index);
// Points holding a field pixel (edges included): the first used index, -1 none.
int movept_move_at(int x, int y);
int movept_arrival_at(int x, int y);

// The target field's arrival names into the list and dialog 190 at dialog 188's right;
// 1, or 0 when the file is missing or no whole field file up to its arrival points.
int movept_read_target_arrivals(pf::Hwnd dialog188, const char* target_field);

// Dialogs.
void movept_tools_open(pf::Hwnd owner);
void movept_move_dialog_open(pf::Hwnd owner);
void movept_arrival_dialog_open(pf::Hwnd owner);
std::intptr_t movept_tools_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
std::intptr_t movept_move_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
std::intptr_t movept_arrival_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
std::intptr_t movept_list_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);

// The point mode's mouse.
void maded_points_mousemove(pf::Hwnd window);
void maded_points_lbutton(pf::Hwnd window, std::uint32_t msg);
// The highlight box with the tool's label.
void maded_points_overlay(pf::DdSurface* view);
// Move points in white, arrival points in white with yellow texts, each when shown.
void maded_points_draw(pf::DdSurface* view, int scroll_x, int scroll_y);
void movept_draw_move_points(pf::DdSurface* view, int scroll_x, int scroll_y, std::uint32_t colour);
void movept_draw_arrival_points(pf::DdSurface* view, int scroll_x, int scroll_y, std::uint32_t colour);

// Fills the field editor's point hooks.
void movept_install();
