// The sprite editor dialog "스프라이트에디터" (template 101): builds the open sprite
// (st_frame.h) frame by frame from the clips the main window hands it, shows the current
// frame in a 640 x 480 work area drawn at (10, 43) from the dialog's window corner, and
// gives the pictures effects, boxes, sounds, alignment and playback; new, load and save of
// "SPR1.00" files.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/ddraw.h"
#include "platform/types.h"
#include "spritetool/st_play.h"

constexpr int ST_EDITOR_DIALOG = 101;
constexpr int ST_WORK_X = 10;  // work area offset from the dialog's window corner, pixels
constexpr int ST_WORK_Y = 43;

// Control ids of dialog 101.
enum StEditorId : int {
    kIdSave = 1001, kIdClose = 1002, kIdNew = 1004, kIdAlign = 1006, kIdCount = 1008, kIdCurrent = 1009,
    kIdPrev = 1010, kIdPlay = 1011, kIdNext = 1012, kIdStop = 1013, kIdDelete = 1014, kIdSpeed = 1015,
    kIdLoad = 1016, kIdRepeat = 1017, kIdLast = 1018, kIdFirst = 1019, kIdFileName = 1020, kIdAbsX = 1021,
    kIdAbsY = 1022, kIdAlphaBlend = 1023, kIdDark = 1024, kIdBright = 1025, kIdClear = 1026, kIdApplyAll = 1027,
    kIdNormal = 1028, kIdOneColour = 1029, kIdPick = 1030, kIdRed = 1031, kIdKeyColour = 1032,
    kIdBackOnOff = 1033, kIdBackChoose = 1034, kIdAbsFlag = 1035, kIdSound = 1036, kIdAlphaStep = 1037,
    kIdGreen = 1038, kIdBlue = 1039, kIdDarkList = 1040, kIdBrightList = 1041, kIdAlphaList = 1042,
    kIdClearList = 1043, kIdStepList = 1044, kIdCellopan = 1045, kIdCellopanList = 1046, kIdSmoke = 1047,
    kIdWav = 1048, kIdWavClear = 1049, kIdSmokeList = 1050, kIdMoveX = 1060, kIdMoveY = 1061, kIdMoveBoth = 1062,
    kIdCross = 1064, kIdPrevGhost = 1065, kIdNextGhost = 1066, kIdGrid = 1067, kIdGridSpacing = 1068,
    kIdCollisionOn = 1070, kIdHitOn = 1071, kIdCentre = 1095, kIdAnimNormal = 1096, kIdAnimPingPong = 1097,
    kIdCellopanColour = 1105, kIdCellopanPick = 1106, kIdSmokeColour = 1107, kIdSmokePick = 1108,
    kIdLayerBase = 1109, kIdLayerOverlay = 1110, kIdSimultaneous = 1111, kIdModeMove = 1112,
    kIdModeCollision = 1113, kIdModeHit = 1114, kIdInsert = 1115, kIdEventFrame = 1116,
};

// The buttons of anchors 0..12.
inline constexpr std::array<int, ST_ANCHORS> st_anchor_buttons = {1057, 1051, 1054, 1058, 1052, 1055, 1059,
                                                                   1053, 1056, 1072, 1081, 1082, 1083};

// Editor state besides the sprite.
struct StEditor {
    pf::Hwnd dlg = pf::kNoWindow;
    StLayerSel layer = StLayerSel::base;
    int control_mode = 0;      // 0 move, 1 collision box, 2 hit box
    int move_option = 2;       // 0 X only, 1 Y only, 2 both
    int anchor = 4;
    bool background_on = false;
    pf::SurfaceRef background;
    bool pick_armed = false;
    bool dragging = false;
    pf::Point last;            // work-area point of the last drag step
    bool band = false;         // a box rubber band runs (of control_mode's kind)
    pf::Point band_start, band_end;
    bool minimized = false;
    bool initialised = false;
    int shown_count = 0;       // frame count of the last controls refresh
    std::array<std::string, 5> folders;  // working, save, open, spare, background
    std::array<pf::ColorRef, 16> custom_colours{};
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef work;       // 640 x 480
    std::string start_folder;
};

// The editor's state.
StEditor& st_editor();

// Creates dialog 101 modeless without owner; its window, 0 when it could not be made.
pf::Hwnd st_editor_create();
// Sends WM_CLOSE to the dialog when it exists.
void st_editor_close();
// The dialog, 0 once it has closed.
pf::Hwnd st_editor_get_hwnd();
// Minimise or restore the dialog unless it is in that state, then WM_SIZE.
void st_editor_minimize();
void st_editor_restore();
// Stores a clip (any size up to 640 x 480) as the selected layer's picture of the current
// frame; selection is where it came from in the picture. 1 when stored.
int st_editor_take_clip(pf::Hwnd owner, pf::DdSurface* clip, const pf::Rect& selection);
// Buttons 1004, 1016 and 1001: 1 when done, 0 when refused or cancelled.
int st_editor_new();
int st_editor_load();
int st_editor_save();
// Composes the work area, presents it and refreshes the controls.
void st_editor_repaint();
// Composes the work surface: background, grid, cross, ghosts (not while playing), frame.
void st_editor_render();
// Copies the work surface with the boxes to the screen at the dialog's work area.
void st_editor_present();
// The dialog's procedure.
std::intptr_t st_editor_dlg_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
