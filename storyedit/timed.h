// The talk picture editor: the talk picture window (a picture window that cuts pictures
// out of a BMP) and dialog 199 "대화 캐릭터그림", which keeps up to 50 pictures placed in a
// 640 x 320 composition area and reads and writes them as a .TIM (storyedit/timfile).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/ddraw.h"
#include "platform/types.h"
#include "storyedit/timfile.h"

constexpr int kTimDialog = 199;
enum TimedId : int {
    kTimedFirst = 1102, kTimedRev = 1101, kTimedDel = 1105, kTimedFf = 1106, kTimedLast = 1109,
    kTimedPlay = 1107, kTimedStop = 1108, kTimedCount = 1094, kTimedCurrent = 1095, kTimedSpeed = 1096,
    kTimedFileName = 1420, kTimedNew = 1416, kTimedSaveAs = 1419, kTimedSave = 1418, kTimedLoad = 1417,
    kTimedCross = 1202, kTimedOutline = 1203,
};
constexpr int kTimedAreaDx = 100, kTimedAreaDy = 30;  // the composition area from the window's top-left

struct TimSlot {
    std::int32_t used = 0;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    pf::SurfaceRef picture;
};
struct TimEditor {
    std::array<TimSlot, kTimMaxPictures> slots;
    int current = 0;
    std::int32_t speed = 0;
    std::string path;  // the current file, empty for none
    int saved = 1;     // the pictures equal the file
    int cross = 1, outline = 1, hover = 0, dragging = 0;
    pf::Point drag_from{}, drag_to{};
    pf::Hwnd dialog = 0;
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef work;  // 640 x 320
};
extern TimEditor timed;

int timed_count();
void timed_clear();
// The stepping buttons.
void timed_step(int id);
// PLAY: shows the pictures from slot 0 in turn, 1000 / speed ms apart (no wait for a speed
// of 0 or less), until a mouse button is pressed; the current slot is put back. The
// number of pictures shown.
int timed_play();
// DEL: asks, then moves the later pictures down; NEW: asks about changes (cancel stops).
void timed_delete();
void timed_new();
// SAVE (always through the save box for SAVE as); 1 when written.
int timed_save(bool choose);
// The pictures to a .TIM and back; tim_write 0 without a picture or when it cannot be
// written, tim_read 0 (nothing held changed) when the file is missing or refused.
int tim_write(const char* path);
int tim_read(const char* path);
// A cut of the talk picture window; 1 when it was added.
int tim_add_picture(pf::Hwnd owner, pf::DdSurface* cut, int w, int h);
void timed_mouse(std::uint32_t msg, pf::Point p);
void timed_paint();

// The talk picture window with dialog 199; returns when the dialog closes.
void tim_open();
pf::Hwnd tim_get_hwnd();
void tim_close();
int tim_cut(int left, int top, int right, int bottom);
int tim_load_bmp(const char* path);
