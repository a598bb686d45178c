// The character motion editor: a picture window (kind 4, menu 151) showing a loaded BMP,
// where a dragged rectangle cuts a pose, and dialog 167, run modally without owner, that
// builds a clip of up to 50 frames on a 384 x 352 work area around the character's
// origin (192, 176) and reads and writes it as a .CHR clip file (runtime/chr.h).
//
// Coordinates are work-area pixels unless a comment says screen or picture pixels.
#pragma once
#include <array>
#include <cstdint>

#include "assetedit/picwnd.h"
#include "platform/ddraw.h"
#include "platform/msg.h"
#include "platform/types.h"
#include "runtime/chr.h"
#include "shell/app_state.h"

constexpr int MOTION_WORK_COLS = 24;
constexpr int MOTION_WORK_ROWS = 22;
constexpr int MOTION_WORK_W = MOTION_WORK_COLS * 16;  // 384
constexpr int MOTION_WORK_H = MOTION_WORK_ROWS * 16;  // 352
// Where the work area stands in dialog 167: from the dialog window's top-left, screen pixels.
constexpr int kMotionWorkDx = 100;
constexpr int kMotionWorkDy = 50;
// Bytes of a frame's sound name and of the link and file paths, terminator included.
constexpr int kMotionSoundSize = CHR_MAX_SOUND + 1;
constexpr int kMotionPathSize = CHR_MAX_LINK + 1;

// Templates and ids.
constexpr int kMotionMenu = 151;
constexpr int kMotionDialog = 167;
constexpr int kMotionCmdLoadPicture = 40059, kMotionCmdEnd = 40060;
enum MotionId : int {
    kMotionNew = 1416, kMotionLoad = 1417, kMotionSave = 1418, kMotionSaveAs = 1419,
    kMotionLink = 1421, kMotionUnlink = 1423, kMotionSoundPick = 1413, kMotionSoundClear = 1422,
    kMotionEndNormal = 1443, kMotionEndRepeat = 1444, kMotionEndPingPong = 1445,
    kMotionZoom = 1200, kMotionOutline = 1201, kMotionCross = 1202, kMotionGrid = 1199,
    kMotionFps = 1096, kMotionStepX = 1414, kMotionStepY = 1415,
    kMotionFirst = 1102, kMotionRev = 1101, kMotionFf = 1106, kMotionLast = 1109,
    kMotionDel = 1105, kMotionPlay = 1107, kMotionStop = 1108, kMotionOk = 2257,
    kMotionCount = 1094, kMotionCurrent = 1095, kMotionFileName = 1420, kMotionSoundName = 1412,
    kMotionLinkName = 1425, kMotionCursorR = 1430, kMotionCursorL = 1429, kMotionCursor = 1428,
};
constexpr const char* kMotionPictureCaption = "이미지(images)-캐릭터 에디터용";
constexpr const char* kMotionDialogCaption = "캐릭터 에디터";

// One frame slot; used while picture is set.
struct MotionFrame {
    pf::SurfaceRef picture;           // exactly width x height, on the dialog's display
    std::int32_t dx = 0, dy = 0;      // picture's top-left relative to the origin
    std::int32_t width = 0, height = 0;
    char sound[kMotionSoundSize] = {};  // project-relative WAV path; empty = none
    std::array<std::int32_t, 4> box{MOTION_NO_RECT, 0, 0, 0};  // work-area pixels; no box
};

// The state of dialog 167 (one, outliving the dialog between openings).
struct MotionEditor {
    std::array<MotionFrame, MOTION_MAX_FRAMES> frames{};
    std::int32_t current = 0;
    std::int32_t count = 0;   // used slots from slot 0 up to the first empty one
    std::int32_t fps = 0;
    std::int32_t step_x = 0, step_y = 0;
    char link[kMotionPathSize] = {};  // project-relative; empty = none
    std::int32_t end_mode = kChrEndNormal;
    char path[kMotionPathSize] = {};  // the clip's file; empty = not yet saved
    std::int32_t changed = 0;
    std::int32_t zoom = 1;            // 1 or 2
    std::int32_t show_grid = 1, show_cross = 1, show_outline = 0;
    std::int32_t box_dragging = 0, frame_dragging = 0;
    char folder[kPathBufSize] = {};   // folder of the clip file boxes (chardlg.ret)
    pf::Hwnd dialog = 0;              // dialog 167 while open
    pf::DisplayRef dd;                // the dialog's display objects and work surface
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef work;              // MOTION_WORK_W x MOTION_WORK_H
    pf::Point drag_mouse{};           // frame drag: the screen point it started at
    std::array<std::int32_t, 4> drag_rect{}, drag_box{};
    std::int32_t playing = 0;
};
extern MotionEditor motion_ed;

// The state of the picture window.
using MotionPicture = PicWindow;
extern MotionPicture motion_pic;

// What the editor asks of the field editor (filled by it; null does nothing).
struct MotionEditorHooks {
    // A clip or package was saved at path: the field editor reloads a type keyed by it.
    void (*maded_reload_char_type)(const char* path) = nullptr;
};
MotionEditorHooks& motion_editor_hooks();

// ---- opening and closing --------------------------------------------------------------
// Opens the picture window and runs dialog 167 modally without owner; returns when the
// dialog ends. 0 at once when the picture window is already open, else 1.
int motion_open(pf::Hwnd owner);
// Posts WM_CLOSE to the picture window when it exists.
void motion_close();
// The picture window, or 0 while closed.
pf::Hwnd motion_get_hwnd();
// Dialog 167, or 0 while closed.
pf::Hwnd motion_get_dialog();

// ---- the clip ---------------------------------------------------------------------------
// Counts the used slots from slot 0 (at most 50) into count; returns it.
int motion_count_frames();
// The current frame's rectangle on the work area (right and bottom exclusive).
void motion_frame_rect(std::int32_t* left, std::int32_t* top, std::int32_t* right, std::int32_t* bottom);
// Cuts the rubber band out of the loaded picture (edges inclusive), trims it to its
// non-zero pixels and places it; 1 when a frame was placed, else 0 (the band removed).
int motion_cut_frame();
// Places a w x h picture into the current frame, centred on the origin (asks before
// replacing a frame; refuses a width over 384 or a height over 352 with its message).
// 1 when placed.
int motion_place_frame(pf::Hwnd owner, pf::DdSurface* picture, int w, int h);
// Asks, then deletes the current frame and moves the later ones down; 1 when deleted.
int motion_delete_frame();
// Empties the clip: slots, path, link, end mode Normal, changed 0 (fps and steps stay).
void motion_clear();
// Sets the end mode 0..2 (ticking its button); another value only unticks all three.
void motion_set_end_mode(int mode);
// Sets the frame's sound from a chosen path: made project-relative; 0 (a beep) when it
// lies outside the project or is 100 bytes or longer, else 1 (marks changed).
int motion_set_sound(const char* chosen);
// Sets the link from a chosen path: made project-relative; 0 (a beep) when it lies
// outside the project or is 300 bytes or longer, else 1 (marks changed).
int motion_set_link(const char* chosen);
// 1 when the clip may be dropped: unchanged, empty, or the person answered No, or Yes and
// the save succeeded; 0 when cancelled or the save failed.
int motion_ask_keep();
// The same question at program exit, before anything closes: 1 to go on (saved, or No:
// the changed flag stays until motion_set_changed), 0 when a Yes was not saved, -1 for
// Cancel.
int motion_ask_save_at_exit();
// Sets or clears the changed flag (the exit clears it once every question was answered).
void motion_set_changed(int changed);

// ---- files ------------------------------------------------------------------------------
// Writes the clip (count frames) to path; 1, or 0 when it cannot be written (nothing is
// changed then, an old file stays as it was).
int motion_write(const char* path);
// Reads a clip file into the editor (cleared first); 1, or 0 (beep and "캐릭터화일이
// 아닙니다." for a file that is no clip or is damaged; nothing shown for a missing file).
int motion_read(const char* path);
// Save under a chosen name / under path (asking when there is none). 1 when written;
// 0 with no frames, when cancelled, or when the file cannot be written ("화일을 열수
// 없읍니다.", the changed flag kept).
int motion_save_as();
int motion_save();
// New and Load, with their question about unsaved changes.
void motion_new();
void motion_load();
// LINK: picks a clip file in the preview box and links it.
void motion_link();
// Picks a BMP for the picture window.
void motion_load_picture();
// Loads a BMP into the picture window; 1, or 0 when it does not load.
int motion_set_picture(const char* path);

// Writes frames 0 .. count - 1 as a cursor file ("MC1.0", kind 0 mouse.psy, 1
// Lmouse.psy, 2 Rmouse.psy): per frame its size, its box's top-left against frame 0's and
// its rows top first. 1, or 0 with no frames or when the file cannot be written.
int motion_write_cursor(const char* path, int kind);
// The hidden cursor export: kind 0, 1 or 2 to start_folder's mouse.psy, Lmouse.psy or
// Rmouse.psy; 1 when written.
int motion_export_cursor(int kind);

// ---- drawing and playback ---------------------------------------------------------------
// Draws the work area (grid, cross, current frame, outline, box) on the work surface.
void motion_draw_work();
// Draws and blits the work area into dialog 167 (zoom 2 magnifies its centre).
void motion_show_work();
// Maps a screen point over the work area to the point the zoom shows there (screen pixels).
pf::Point motion_zoom_point(pf::Point screen);
// Plays the clip in a loop until a mouse button is pressed, waiting by the clock and
// pumping messages; the current frame is put back afterwards. Frames shown; nothing
// (0) without frames.
int motion_play();
