// The field editor's side of the placement table (runtime/fobj.h): placing the current
// panel object at a cell, pasting copies, deleting one by one or by rectangle, dropping
// those that no longer fit the field, hiding and showing them in the editor, moving
// them, the hit tests of the map tools, the minimap, and the two dialogs of a placement:
// 200 (its move values) and 207 (its event). A placement's box is its object's pixel size
// from its top-left corner; a placement whose panel entry has no object is never hit,
// drawn, measured or dropped.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"

struct OscObject;

constexpr int kMoveValuesDialogId = 200;
constexpr int kObjectEventDialogId = 207;
inline constexpr const char* kFobjDeleteQuestion = "오브젝트를 삭제할까요?";
inline constexpr const char* kFobjDeleteCaption = "오브젝트 삭제";
inline constexpr const char* kFobjNotMovable = "이동가능한 오브젝트가 아닙니다.";
inline constexpr const char* kFobjNotEvent = "Anim is not Event";

// Controls of dialog 200.
enum MoveValuesControl : int {
    kMoveIndex = 1548, kMoveStartX = 1552, kMoveStartY = 1553, kMoveStepX = 1554, kMoveStepY = 1555, kMoveOk = 1556,
};
// Controls of dialog 207.
enum ObjectEventControl : int {
    kEventNone = 1616, kEventDoor = 1604, kEventItem = 1605, kEventStat = 1606, kEventStatAmount = 1613,
    kEventItemFile = 1609, kEventItemChoose = 1608, kEventItemClear = 1610, kEventVanish = 2034,
    kEventScript = 1624, kEventScriptChoose = 1620, kEventScriptClear = 1631, kEventAction = 1614,
    kEventActionChoose = 1617, kEventActionClear = 1554, kEventKeyword = 1619, kEventKeywordClear = 1555,
    kEventHidden = 2035, kEventPreObject = 1623, kEventPreObjectClear = 1556, kEventPreTalk = 1626,
    kEventPreTalkChoose = 1627, kEventPreTalkClear = 1557, kEventPreItem = 1629, kEventPreItemChoose = 1630,
    kEventPreItemClear = 1558, kEventOk = 1607,
};

// The first free record, -1 when all 2000 are used.
int fobj_find_free();
// Places the current panel object with its top-left corner at the field pixel (x, y):
// nothing outside the field, without a current object or when the object would reach
// past the field; a beep when the table is full. 1 when placed.
int fobj_place_at_click(pf::Hwnd owner, int x, int y);
// A copy of a used placement at (x, y) of the panel entry and its definition; a full
// table beeps. 1 when placed.
int fobj_place_pasted(int x, int y, int page, int slot, OscObject* def, int source);
// The record back to its defaults, its texts freed.
void fobj_delete(int index);
// Asks, then deletes a used, shown placement; 1 when deleted.
int fobj_delete_ask(pf::Hwnd owner, int index);
// Deletes every used placement, hidden ones too, whose box meets the rectangle (field
// pixels, edges included); the number deleted.
int fobj_delete_in_rect(const pf::Rect& area);
// Removes every used placement whose object reaches past the field.
void fobj_drop_outside();
// The number of placements whose box (right and bottom edges one pixel out) holds the
// point: shown ones, or every one while the show tool is chosen. The last hit in table
// order is given back with its box.
int fobj_hit_test(int x, int y, int* index, pf::Rect* box);
// The hit at the centre of the cell whose corner is (x, y); -1 none.
int fobj_pick_at(int x, int y, pf::Rect* box);
// The same for placements whose object's animation mode is "Event" (their event class
// follows it); -1 for any other.
int fobj_pick_event_at(int x, int y, pf::Rect* box);
// 1 when used and shown, or used while the show tool is chosen.
int fobj_is_pickable(int index);
// The position of a used placement: 1 when shown, 0 when hidden (the position is given
// all the same) or free.
int fobj_get_pos(int index, int* x, int* y);
// Moves a used placement; 1, or 0 for a free one.
int fobj_set_pos(int index, int x, int y);
// The drawn box (x, y, x + width - 1, y + height - 1) of a used placement with an object.
int fobj_get_box(int index, pf::Rect* box);
// 1 when a used, shown placement lies wholly inside the rectangle (with its box,
// definition and panel entry), 0 when not, -1 for an index outside the table.
int fobj_match_box(const pf::Rect& area, pf::Rect* box, int index, OscObject** def, int* page, int* slot);
// The panel entry of a used, shown placement; 1, or 0.
int fobj_get_panel_entry(int index, int* page, int* slot);
// Sets or clears the editor-hidden flag of a used placement; 1, or 0.
int fobj_hide(int index);
int fobj_show(int index);
void fobj_hide_all();
void fobj_show_all();
// The panel path of a used placement's object; null for a free one.
const char* fobj_get_object_path(int index);
// Plots every used placement's current frame on the tool box's minimap, one pixel per
// cell in the cell's centre colour (colour 0 skipped).
void fobj_plot_minimap();

// Dialog 200 for a movable placement, else "이동가능한 오브젝트가 아닙니다."; 0.
int fobj_move_values_open(pf::Hwnd owner, int index);
std::intptr_t fobj_move_values_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
// Dialog 207 for a used placement of an "Event" object, else "Anim is not Event".
void fobj_event_dialog_open(pf::Hwnd owner, int index);
std::intptr_t fobj_event_dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);

// Fills the field editor's placement hooks and the field model's drop and minimap hooks.
void fobj_edit_install();
