// The battle background composer: dialog 333 "전투배경 만들기", run modally without owner,
// that lays the eight standing places of each side over a 640 x 480 background and keeps
// both in a .JBP file (battle/jbp.h reads and writes it); and the .JBP preview of the
// picture file box.
//
// Coordinates are picture pixels unless a comment says screen pixels.
#pragma once
#include <array>
#include <cstdint>

#include "battle/jbp.h"
#include "platform/ddraw.h"
#include "platform/types.h"
#include "shell/app_state.h"

constexpr int kJbpedDialog = 333;
constexpr const char* kJbpedDialogCaption = "전투배경 만들기";
// Where the picture stands: from the dialog window's top-left, screen pixels.
constexpr int kJbpedPictureDx = 10, kJbpedPictureDy = 30;
enum JbpedId : int {
    kJbpedXStep = 3331, kJbpedYStep = 3332, kJbpedBase = 3333, kJbpedLeft = 3334, kJbpedRight = 3335,
    kJbpedXType = 3336, kJbpedXSpin = 3337, kJbpedYType = 3338, kJbpedYSpin = 3339, kJbpedApply = 3340,
    kJbpedShowChars = 3341, kJbpedLoadBmp = 3342, kJbpedSave = 3343, kJbpedLoad = 3344, kJbpedReset = 3345,
    kJbpedOk = 3346,
};

// The layout: five values and the sixteen place boxes derived from them. It lasts for the
// program's run; a loaded .JBP sets it.
struct JbpLayout {
    std::int32_t x_step = 10, y_step = 15, base_line = 480, left_start = 120, right_start = 520;
    std::array<pf::Rect, kJbpPoints> left{}, right{};
};
extern JbpLayout jbp_layout;
// Derives the boxes: left box i from left start + i x step, right box i up to right start
// - i x step, both 50 wide and 8 high with their bottom at base line - (i + 1) y step.
void jbp_layout_compute(JbpLayout& layout);
// The standing point of a box: its middle ((left + right) >> 1) on its bottom.
pf::Point jbp_box_point(const pf::Rect& box);

struct BattleBackComposer {
    pf::Hwnd dialog = 0;
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef work;        // 640 x 480, drawn and copied to the screen
    pf::SurfaceRef background;  // null until a picture is loaded
    std::int32_t place_sprite = -1;  // the sprite object of mkb.spr, -1 none
    std::int32_t hover_left = -1, hover_right = -1;
    std::int32_t dragging = 0;
    pf::Point last{};
    char last_path[kFileNameBufSize] = {};
};
extern BattleBackComposer jbped_ed;

// When the composer is open activates it, otherwise runs dialog 333 modally without owner.
void jbped_open();
pf::Hwnd jbped_is_open();
void jbped_close();
// The .JBP boxes' folder, shared with the battle editor's background box for the run
// (kPathBufSize bytes; empty until a box starts in the current folder).
char* jbped_folder();
// The .JBP's picture on a new 640 x 480 surface of dd; null when the file cannot be read,
// is foreign or too short, or the surface cannot be made.
pf::SurfaceRef jbped_load_preview(pf::DdDisplay* dd, const char* path);
// Loads a 640 x 480 BMP as the background; 0 after "배경그림은 640X480의 해상도를 가져야
// 합니다." for another size (or the reader's message for a BMP it does not take).
int jbped_set_background(const char* path);
// Writes the composition to path; 0 without a background, or after "화일을 열수 없읍니다."
// when it cannot be written.
int jbped_write(const char* path);
// Reads a .JBP into the composer: its layout values, the show-characters box and the
// picture; 0 (nothing changed) when it is missing, foreign or too short for its picture.
int jbped_read(const char* path);
// A mouse message at a picture point: the hover marks, a drag's start, move and end.
void jbped_mouse(std::uint32_t msg, pf::Point p);
void jbped_paint();
