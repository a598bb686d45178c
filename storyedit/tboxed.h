// The talk box editor: the talk box window (a picture window that cuts box pictures out
// of a BMP) and dialog 186 "대화박스", which gives each of the ten boxes a name, a picture,
// a transparent colour with a blending level and six marks. The boxes are read and
// written through runtime/tbox, the talk player's own reader and writer.
//
// The editor's boxes keep their points as the marks' top-left corners in box picture
// pixels; tboxed_points_from_marks and tboxed_marks_from_points convert to and from the
// corners the file stores.
#pragma once
#include <array>
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"
#include "runtime/tbox.h"

constexpr int kTboxDialog = 186;
constexpr int kTboxMenu = 151;
inline constexpr const char* kTboxCaption = "이미지(images)-대화 에디터용";
enum TboxedId : int {
    kTboxedSave = 1464, kTboxedPickColour = 1465, kTboxedLevelBar = 1466, kTboxedLevelField = 1479,
    kTboxedOk = 2258,
};
constexpr int tboxed_name_id(int box) { return 1444 + box; }
constexpr int tboxed_number_id(int box) { return 1454 + box; }
constexpr int tboxed_cls_id(int box) { return 1480 + box; }
// The coordinate fields: x of mark m (0..5); y is the same id + 3 for the left marks
// (1467..1472) and the right marks (1473..1478).
constexpr int tboxed_x_id(int mark) { return mark < 3 ? 1467 + mark : 1473 + mark - 3; }
constexpr int tboxed_y_id(int mark) { return tboxed_x_id(mark) + 3; }
// Where the box preview and the colour swatch stand from the dialog window's top-left.
constexpr int kTboxedPreviewDx = 200, kTboxedPreviewDy = 32;
constexpr int kTboxedSwatchDx = 259, kTboxedSwatchDy = 312, kTboxedSwatchW = 50, kTboxedSwatchH = 20;

// The marks, in the order they are hit-tested: left character, left text start, left
// text end, right character, right text start, right text end.
enum TboxMark : int { kMarkLeftChar, kMarkLeftStart, kMarkLeftEnd, kMarkRightChar, kMarkRightStart, kMarkRightEnd };
inline constexpr std::array<int, 6> kTboxMarkSize{50, 30, 30, 50, 30, 30};

using TboxTable = std::array<TalkBox, kTboxCount>;
struct TboxEditor {
    TboxTable boxes;     // points: the marks' top-left corners
    int current = 0;     // survives closing
    pf::Hwnd dialog = 0;
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef work;    // 640 x 240
    pf::SurfaceRef swatch;  // 50 x 20
    int picking = 0;        // the transparent colour pick is armed
    int dragging = -1;      // the mark being dragged, -1 none
    pf::Point last{};       // preview pixels of the drag's last step
    pf::Point pointer{};    // preview pixels of the pointer
};
extern TboxEditor tboxed;

std::array<TboxPoint, 6> tboxed_points_from_marks(const std::array<TboxPoint, 6>& marks);
std::array<TboxPoint, 6> tboxed_marks_from_points(const std::array<TboxPoint, 6>& points);
// All ten boxes unused, named "대화박스 N", with the default marks and nothing else.
void tboxed_reset();
// Reads talkbox\talkbox.box and the used boxes' pictures into the editor; 1, or 0 (the
// boxes unchanged) when the file is missing or damaged.
int tboxed_load();
// Writes the boxes (the dialog's names when it is open) and each used box's picture to
// "talkbox\boxN.16i" of its own index; 1, or 0 after a message when a file cannot be written.
int tboxed_save();
// Number button, "Cls" and the level scroll bar's value for the current box.
void tboxed_select(int box);
void tboxed_cls(int box);
void tboxed_set_level(int level);
// "투명색지정": arms the colour pick when nothing else is under way and the box is used.
void tboxed_arm_pick();
// A mouse message at a preview point: the colour pick, a mark's drag.
void tboxed_mouse(std::uint32_t msg, pf::Point p);
void tboxed_paint();

// The talk box window with dialog 186; returns when the dialog closes.
void tbox_open();
pf::Hwnd tbox_get_hwnd();
void tbox_close();
// A cut of the talk box window for the current box; 1 when it was taken.
int tbox_set_picture(pf::Hwnd owner, pf::DdSurface* cut, int w, int h);
// Cuts the band (picture pixels) out of the talk box window's picture; 1 when cut.
int tbox_cut(int left, int top, int right, int bottom);
// Loads a BMP into the talk box window; 1, or 0.
int tbox_load_bmp(const char* path);
