// The field editor's area mode: up to five script areas (rectangles that start a script
// when the player walks into them in a game), kept in the field model (runtime/field.h)
// and its file. Drawing an area with the mouse, dialog 229 "지역 스크립터" on it, and the
// areas' frames in the view.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"

constexpr int kAreaDialogId = 229;
inline constexpr const char* kAreaTitle = "지역 스크립터";
inline constexpr const char* kAreaDirFile = "scr_area.dir";
inline constexpr const char* kAreasFull = "더이상등록이 않됩니다.";
inline constexpr const char* kAreasFullOwned = "스크립터영역을 더이상 등록할수 없읍니다.";
inline constexpr const char* kAreaDeleteQuestion = "스크립터 영역을 삭제할까요?";

// Controls of dialog 229.
enum AreaControl : int {
    kAreaScript = 1904, kAreaChooseScript = 1902, kAreaOrder = 1905, kAreaModeNone = 2034, kAreaModeOnce = 2035,
    kAreaModeAlways = 2036, kAreaObjectClear = 2374, kAreaObject = 2375, kAreaCondChoose = 1584,
    kAreaCondClear = 2376, kAreaCond = 2377, kAreaDelete = 1903, kAreaOk = 1901,
};

// The area being edited (-1 none) and the drag.
struct AreaEditState {
    int editing = -1;
    int dragging = 0;
    pf::Point start, end;  // field pixels
};
AreaEditState& area_state();

// Every area free with the reset values.
void area_free();
// The first free area; -1 after "더이상등록이 않됩니다." when all five are used.
int area_find_free();
// Frees the area (its script too) back to the reset values.
void area_remove(int index);
// The first used area holding the field pixel (edges included), -1 none.
int area_at(int x, int y);

// The area mode's mouse.
void area_mousemove(pf::Hwnd window);
void area_lbutton(pf::Hwnd window, std::uint32_t msg);
void area_rbutton(pf::Hwnd window);
// Each used area's frame labelled "스크" and its index; the drag's frame while it runs.
void area_draw(pf::DdSurface* view, int scroll_x, int scroll_y);
// Dialog 229 on the area being edited.
void area_dialog_open(pf::Hwnd owner);
std::intptr_t area_dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);

// The object file box ("오브젝트 화일 선택", with previews, from the object folder) for the
// object condition edit of dialog d: the picked file, project-relative, goes into the
// edit; 1 then, 0 when cancelled or the path does not fit (a beep).
int area_pick_object_file(pf::Hwnd d);

// Fills the field editor's area hooks.
void area_edit_install();
