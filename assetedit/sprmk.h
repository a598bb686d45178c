// The sprite composer and its "SPR1.0" sprite files (.spr): up to 50 frames cut from BMP
// pictures and placed on a 640 x 480 canvas, a frame rate, two flags and a flag a frame
// that makes a frame show the previous frame's picture, with up to 50 merged frames read
// from another such file and drawn translucently with the frames. It is a picture window
// (kind 9, menu 151) and dialog 211 "Sprite 만들기", run modally without owner; the
// black sprite editor opens it. The black sprites play these files, and the file boxes of
// type 9 preview their first frame.
//
// "SPR1.0" shares its first six bytes with the sprite tool's "SPR1.00" files and the
// extension .spr with them; the readers here tell them apart by reading the whole file
// against its length (an "SPR1.00" file never makes a frame count of 1..50).
//
// Coordinates are canvas pixels unless a comment says screen or picture pixels.
#pragma once
#include <array>
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/msg.h"
#include "platform/types.h"
#include "shell/app_state.h"

constexpr int SPRMK_MAX_FRAMES = 50;
constexpr int SPRMK_CANVAS_W = 640, SPRMK_CANVAS_H = 480;
constexpr int SPRMK_MIN_SIDE = 2;  // a frame is 2..640 x 2..480 pixels
// A frame's top-left corner lies on the canvas, or at most the canvas's width or height
// off it (a frame dragged partly away): x in -640..640, y in -480..480. The reader refuses
// a file that places a frame further off, and a drag stops at the same bounds.
constexpr bool sprmk_position_fits(long long x, long long y) {
    return x >= -SPRMK_CANVAS_W && x <= SPRMK_CANVAS_W && y >= -SPRMK_CANVAS_H && y <= SPRMK_CANVAS_H;
}
constexpr int SPRMK_MERGE_LEVEL = 30;  // merged frames are drawn at 30 of 128
// Where the canvas stands in dialog 211: from the dialog window's top-left, screen pixels.
constexpr int kSprmkCanvasDx = 150, kSprmkCanvasDy = 30;

// Templates, controls and commands.
constexpr int kSprmkMenu = 151;
constexpr int kSprmkDialog = 211;
constexpr int kSprmkCmdLoadPicture = 40059, kSprmkCmdEnd = 40060;
enum SprmkId : int {
    kSprmkCount = 2111, kSprmkCurrent = 2112, kSprmkFps = 2113,
    kSprmkInPlace = 2114, kSprmkUnderEffect = 2115, kSprmkSamePrevious = 2116, kSprmkGrid = 2117,
    kSprmkFirst = 2118, kSprmkRev = 2119, kSprmkFf = 2120, kSprmkLast = 2121,
    kSprmkPlay = 2122, kSprmkDel = 2123, kSprmkNew = 2124, kSprmkSave = 2125, kSprmkLoad = 2126,
    kSprmkMerge = 2127, kSprmkOk = 2128, kSprmkFileName = 2129,
};
constexpr const char* kSprmkPictureCaption = "이미지(images)-SPRITE 만들기용";
constexpr const char* kSprmkDialogCaption = "Sprite 만들기";

// One frame or merged frame; used while picture is set.
struct SprmkFrame {
    pf::SurfaceRef picture;          // width x height on the dialog's display
    std::int32_t x = 0, y = 0;       // top-left on the canvas
    std::int32_t width = 0, height = 0;
    std::int32_t same_previous = 0;  // 1: shows the previous frame's picture (never on frame 0)
};

// The composer (one, outliving the dialog between openings).
struct SprmkComposer {
    std::array<SprmkFrame, SPRMK_MAX_FRAMES> frames{};
    std::array<SprmkFrame, SPRMK_MAX_FRAMES> merged{};
    std::int32_t current = 0;
    std::int32_t fps = 0;
    std::int32_t in_place = 0, under_effect = 0;  // the "+Data" flags
    std::int32_t grid = 1;
    char path[kPathBufSize] = {};    // the file last saved or loaded; empty = none
    char folder[kPathBufSize] = {};  // folder of the .spr boxes (spritedlg.dir)
    pf::Hwnd dialog = 0;
    pf::DisplayRef dd;               // the dialog's display objects and canvas
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef canvas;           // SPRMK_CANVAS_W x SPRMK_CANVAS_H
    std::int32_t dragging = 0;       // 1 a frame, 2 a merged frame is dragged
    pf::Point drag_mouse{};          // screen point the drag started at
    pf::Point drag_from{};           // the dragged frame's place then
    std::int32_t playing = 0;
};
extern SprmkComposer sprmk_ed;

// ---- files ------------------------------------------------------------------------------
// Frame 0 of the "SPR1.0" file at path as a new surface of its size (colour 0 its key);
// null when the file is missing, is no "SPR1.0" file, is cut short, holds a frame count
// outside 1..50 or a frame outside 2..640 x 2..480, or the surface cannot be made.
pf::SurfaceRef sprmk_load_preview(pf::DdDisplay* dd, const char* path);
// Writes the composer's frames (and merged frames) as an "SPR1.0" file, the sprite's
// position being frame 0's top-left; 1, or 0 without frames or when the file cannot be
// written (an old file then stays as it was).
int sprmk_write(const char* path);
// Reads an "SPR1.0" file into the composer, replacing its frames, merged frames, rate and
// flags; 1, or 0 with nothing changed when the file is missing, damaged or no such file
// (a beep then), or a surface cannot be made.
int sprmk_read(const char* path);
// Reads another "SPR1.0" file's frames as the merged frames (its "HapSp" part is not
// read), replacing the earlier ones; 1, or 0 with nothing changed as for sprmk_read.
int sprmk_merge(const char* path);
// The frames in use from frame 0 up to the first empty one.
int sprmk_count_frames();
// The merged frames in use from 0 up to the first empty one.
int sprmk_count_merged();
// Empties the composer's frames, merged frames, path, rate and flags.
void sprmk_clear();

// ---- the composer's windows -------------------------------------------------------------
// Opens the picture window and runs dialog 211 modally without owner; returns when the
// dialog ends. 0 at once when the picture window is already open, else 1.
int sprmk_open(pf::Hwnd owner);
// Posts WM_CLOSE to the picture window when it exists.
void sprmk_close();
// The picture window, or 0 while closed; dialog 211, or 0.
pf::Hwnd sprmk_get_hwnd();
pf::Hwnd sprmk_get_dialog();
// Places a w x h picture into the current frame centred on the canvas (asks before
// replacing a frame; refuses a width over 640 or a height over 480 with its message);
// 1 when placed.
int sprmk_place_frame(pf::Hwnd owner, pf::DdSurface* picture, int w, int h);
// Loads a BMP into the picture window; 1, or 0 when it does not load.
int sprmk_set_picture(const char* path);
// Cuts the band (picture pixels, edges inclusive) out of the picture window's BMP as the
// rubber band does and places it into the current frame; 1 when placed.
int sprmk_cut_band(const std::array<std::int32_t, 4>& band);
// Draws the canvas (grid, merged frame beneath or over the current frame) and blits it
// into dialog 211.
void sprmk_show_canvas();
// Plays the frames in a loop until a mouse button is pressed, waiting by the clock and
// pumping messages; frames shown, 0 (a beep) with fewer than two frames.
int sprmk_play();
