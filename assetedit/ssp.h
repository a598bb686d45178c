// The selected sprite editor: a picture window (kind 8, menu 151) showing a loaded BMP,
// where a dragged rectangle cuts a picture, and dialog 204 "선택 Sprite Edit", run
// modally without owner, that shows the two pictures of a selected sprite (the normal
// and the selected one, each at most 320 x 200) and saves and loads them as an .SSP file
// (runtime/sspfile.h).
#pragma once
#include <cstdint>

#include "assetedit/picwnd.h"
#include "platform/ddraw.h"
#include "platform/msg.h"
#include "platform/types.h"
#include "runtime/sspfile.h"
#include "shell/app_state.h"

// Templates and ids.
constexpr int kSspMenu = 151;
constexpr int kSspDialog = 204;
constexpr int kSspCmdLoadPicture = 40059, kSspCmdEnd = 40060;
enum SspId : int {
    kSspNormalButton = 1579, kSspSelectedButton = 1580, kSspNew = 1581, kSspSave = 1582, kSspLoad = 1583,
    kSspFileName = 1584, kSspOk = 1585,
};
constexpr const char* kSspPictureCaption = "이미지(images)-선택 Sprite 에디터용";
constexpr const char* kSspDialogCaption = "선택 Sprite Edit";
// Where the two 320 x 200 displays stand: from dialog 204's top-left, screen pixels.
constexpr int kSspNormalDx = 10, kSspSelectedDx = 340, kSspDisplayDy = 30;

// The editor's state (one; the target outlives the dialog between openings).
struct SelectedSprite {
    pf::SurfaceRef normal;     // "원래 그림"; null when none
    pf::SurfaceRef selected;   // "선택시 그림"; null when none
    std::int32_t target = 0;   // where a cut goes: 0 normal, 1 selected
    char file_name[kPathBufSize] = {};  // last saved or loaded, project-relative; shown in 1584
    char folder[kPathBufSize] = {};     // folder of the .SSP boxes (ssprdlg.ret)
    pf::Hwnd dialog = 0;                // dialog 204 while open
    pf::DisplayRef dd;                  // the dialog's display objects
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef display_normal, display_selected;  // 320 x 200 each
};
extern SelectedSprite ssp_ed;
extern PicWindow ssp_pic;

// Opens the picture window and runs dialog 204 modally without owner; returns when the
// dialog ends. 0 at once when the picture window is already open, else 1.
int ssp_open(pf::Hwnd owner);
// Posts WM_CLOSE to the picture window when it exists.
void ssp_close();
// The picture window, or 0 while closed; dialog 204, or 0.
pf::Hwnd ssp_get_hwnd();
pf::Hwnd ssp_get_dialog();

// The normal picture of the .SSP at path as a new surface of its size; null when the
// file is missing, does not start with "SPR1.0" or its first picture is damaged. The file
// box of type 6 shows it.
pf::SurfaceRef ssp_load_preview(pf::DdDisplay* dd, const char* path);
// Writes both pictures to path; 1, or 0 when a picture is missing or the file cannot be
// written (an old file then stays as it was).
int ssp_write(const char* path);
// Reads an .SSP into both pictures; 1, or 0 with both pictures as they were when the
// file is missing, foreign or damaged, or the dialog's surfaces cannot be made.
int ssp_read(const char* path);

// Cuts the picture window's band and places it as the target picture; 1 when placed.
int ssp_cut_picture();
// Places a w x h piece as the target picture: refuses more than 320 x 200 ("320*200 이상이
// 될수 없읍니다."), asks before replacing ("테이타가 존재합니다.\n복사할까요?"), keeps the old
// picture when no surface can be made ("DX_BUFF OVER."); 1 when placed.
int ssp_place_picture(pf::Hwnd owner, pf::DdSurface* piece, int w, int h);
// Sets the target (0 or 1) and ticks its button.
void ssp_set_target(int target);
// New: asks when a picture exists, then empties both and the file name.
void ssp_new();
// Save: needs both pictures ("2개의 그림이 필요합니다."), asks for the name and writes;
// 1 when written. A failed write says so and keeps the shown file name.
int ssp_save();
// Load: picks an .SSP in the preview box and reads it; 1 when read.
int ssp_load();
// Loads a BMP into the picture window; 1, or 0 when it does not load.
int ssp_set_picture(const char* path);
// Draws both pictures into dialog 204.
void ssp_paint_dialog();
