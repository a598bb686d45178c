// The menu editor: dialog 195 "메뉴에디터", run modally over its owner, that shows one
// of 15 pages (storyedit/men.h) at (160, 30) from its top-left, loads 640 x 480 BMPs into
// them, lets boxes be dragged on animation and selection pages, keeps its pages in a
// .MEN file and makes the game menu file (.MNU) of them; and the selector dialog 196
// "메뉴 셀렉터 속성" for a selection box's sound, target menu and exit flag.
//
// Coordinates are page pixels unless a comment says screen pixels.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"
#include "shell/app_state.h"
#include "storyedit/men.h"

constexpr int kMenuedDialog = 195;
constexpr int kMenuselDialog = 196;
// Where the page stands in dialog 195: from the dialog window's top-left, screen pixels.
constexpr int kMenuedPageDx = 160, kMenuedPageDy = 30;
enum MenuedId : int {
    kMenuedOk = 1529, kMenuedPageCount = 1531, kMenuedPageNumber = 1532, kMenuedFps = 1533, kMenuedCd = 1534,
    kMenuedKindBackground = 1510, kMenuedKindAnimation = 1511, kMenuedKindSelection = 1512,
    kMenuedFirst = 1513, kMenuedRev = 1514, kMenuedFf = 1515, kMenuedLast = 1516, kMenuedDel = 1517,
    kMenuedLoadPicture = 1518, kMenuedNew = 1519, kMenuedLoad = 1520, kMenuedSave = 1521, kMenuedMakeMnu = 1522,
};
enum MenuselId : int {
    kMenuselExit = 1537, kMenuselSoundPick = 1538, kMenuselMenuPick = 1539, kMenuselSound = 1540, kMenuselMenu = 1541,
    kMenuselSoundClear = 1542, kMenuselMenuClear = 1543, kMenuselNumber = 1544, kMenuselDelete = 1545,
    kMenuselOk = 1546,
};
constexpr const char* kMenuedDialogCaption = "메뉴에디터";
constexpr const char* kMenuselDialogCaption = "메뉴 셀렉터 속성";

struct MenuEditor {
    MenuBook book;
    std::int32_t current = 0;      // page 0..14, shown as 1..15
    std::int32_t dragging = 0;
    pf::Point drag_start{}, drag_end{};  // page pixels
    std::uint16_t drag_colour = 0;
    std::int32_t initialised = 0;  // painting may start
    pf::Hwnd dialog = 0;           // dialog 195 while open
    pf::Hwnd selector = 0;         // dialog 196 while open
    std::int32_t selector_box = -1;
    pf::DisplayRef dd;             // the dialog's display objects and work surface
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef work;           // MEN_W x MEN_H
    char folder[kPathBufSize] = {};    // the image box's folder (menuedit.ret)
    char men_dir[kPathBufSize] = {};   // .MEN boxes (menu_e.dir)
    char mnu_dir[kPathBufSize] = {};   // .MNU boxes (menu_g.dir)
    char wav_dir[kPathBufSize] = {};   // the selector's WAV box (menu_w.dir)
};
extern MenuEditor menued_ed;

// Runs dialog 195 modally over owner and returns when it closes; when it is open already,
// activates it instead (0), else 1.
int menued_open(pf::Hwnd owner);
// Posts WM_CLOSE to dialog 195 when it is open.
void menued_close();
// Dialog 195, or 0 while closed.
pf::Hwnd menued_get_hwnd();

// Loads a 640 x 480 BMP into the current page (refuses another size with "640*480의
// 해상도가 아닙니다.", asks "테이타가 존재합니다.\n계속할까요?" on a used page); 1 when loaded.
int menued_set_picture(const char* path);
// A finished drag from start to end on the current page (end clipped to the page): an
// animation page keeps the rectangle put in order; a selection page shrinks it to the
// non-zero pixels with right and bottom one past them. The slot of the new box, or -1
// when none was added (a click, the background page, a page without picture, only
// colour 0, or all 50 slots used).
int menued_add_box(pf::Point start, pf::Point end);
// The .MNU of the book written to path; 1, or 0 after "바탕그림이 없읍니다" (no background),
// "Anim save Error" (a box without picture) or "화일을 열수 없읍니다." (nothing written).
int mnu_write(pf::Hwnd owner, const char* path);
// Draws the current page, its boxes and the drag into dialog 195.
void menued_paint();
// Opens the selector for box b of the current page; returns when it closes.
void menusel_open(pf::Hwnd owner, int b);
