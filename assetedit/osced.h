// The object editor: a picture window "이미지(images)" (kind 3, menu 151) showing a BMP in
// which a rubber band cuts frames, and dialog 155 "오브젝트 에디터" with its 448 x 320 view
// of the current frame, the 20 level boxes, the frame and play controls, the movement
// values and the save and load commands. Frames are grids of 16 x 16 cells (runtime/osc.h)
// saved as one animation file or as one file a frame. The two windows open and close
// together.
#pragma once
#include <array>
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"
#include "runtime/osc.h"

// Templates, controls and commands.
constexpr int kOscedMenu = 151;
constexpr int kOscedDialog = 155;
constexpr int kOscedCmdLoadPicture = 40059, kOscedCmdEnd = 40060;
constexpr int kOscedCmdCut = 9999;  // from the picture window to the dialog after a cut
constexpr int kOscedVScroll = 1051, kOscedHScroll = 1052;
constexpr int kOscedFileName = 1097, kOscedFrameCount = 1094, kOscedFrameIndex = 1095;
constexpr int kOscedShowSound = 1159, kOscedShowKey = 1157, kOscedShowEvent = 1158;
constexpr int kOscedStop = 1108, kOscedShadow = 2034;
constexpr int kOscedStartX = 1551, kOscedStartY = 1552, kOscedStepX = 1548, kOscedStepY = 1550;
constexpr int kOscedLevelDefault = 1093, kOscedAnimation = 1054, kOscedGrid = 1055, kOscedRedraw = 1056;
constexpr int kOscedNew = 1057, kOscedSave = 1058, kOscedSaveAs = 1062, kOscedLoad = 1060, kOscedAllAttr = 1061;
constexpr int kOscedFps = 1096;
constexpr int kOscedFirst = 1102, kOscedRev = 1101, kOscedFf = 1106, kOscedLast = 1109, kOscedPlay = 1107;
constexpr int kOscedDelete = 1105;
constexpr int kOscedPingPong = 1110;  // 1110..1113: Ping-Pong, Repeat, Once, Event
constexpr int kOscedMoveCheck = 1155, kOscedMoveStep = 1161;
constexpr int kOscedMoveRight = 1156, kOscedMoveLeft = 1154, kOscedMoveUp = 1152, kOscedMoveDown = 1153;
constexpr int kOscedOk = 2012;
constexpr int kOscedRowNumber = 1300;  // 1300..1319: the row numbers beside the level boxes, top first
// The level boxes from the lowest visible row to the highest.
constexpr std::array<int, 20> kOscedLevelIds{1092, 1091, 1090, 1089, 1088, 1087, 1086, 1085, 1084, 1083,
                                             1080, 1079, 1078, 1077, 1076, 1075, 1074, 1073, 1072, 1071};

// The view: 28 x 20 cells at (190, 50) from the dialog's window rectangle.
constexpr int kOscedViewW = 448, kOscedViewH = 320;
constexpr int kOscedViewDx = 190, kOscedViewDy = 50;
constexpr int kOscedViewCols = 28, kOscedViewRows = 20;
constexpr int kOscedNoSelection = -9999;
constexpr int kOscedMaxHeight = OBJ_MAX_ROWS * 16;  // 960 pixels

constexpr const char* kOscedPictureCaption = "이미지(images)";
constexpr const char* kOscedPlacementFile = "objdlg.ret";

enum class OscedMove { right, left, up, down };

// The editor's state (one instance).
struct OscedState {
    pf::Hwnd picture_wnd = 0;
    pf::Hwnd dialog = 0;
    // The picture window's display objects and picture.
    pf::DisplayRef pic_dd;
    pf::SurfaceRef pic_primary, pic_back;
    pf::ClipperRef pic_clipper;
    pf::SurfaceRef picture;
    std::int32_t picture_w = 0, picture_h = 0;
    std::int32_t extent_w = 0, extent_h = 0;
    std::int32_t scroll_x = 0, scroll_y = 0;
    std::int32_t zoom = 1;
    pf::Rect selection{kOscedNoSelection, 0, 0, 0};
    int dragging = 0;
    // Dialog 155's display objects.
    pf::DisplayRef dd;
    pf::SurfaceRef primary, view;
    pf::ClipperRef clipper;
    std::uint16_t grid_colour = 0;
    OscFrames frames;
    std::uint8_t anim_mode = kOscRepeat;
    std::int32_t fps = 20;
    std::int32_t start_x = 0, start_y = 0, step_x = 0, step_y = 0;
    std::int32_t move_step = 1;
    int grid = 1;
    pf::Point cursor_cell{0, 0};
    int changed = 0;
    std::array<char, 300> anim_file{};
    std::array<char, 500> last_file{};
    int save_as = 0;
    std::array<char, 300> box_folder{};
    int playing = 0;
    int refreshing = 0;  // the dialog is filling its own controls
};
extern OscedState osced;

// What the editor tells other editors.
struct OscedHooks {
    // After every saved object file (path as chosen); the field editor's object panel
    // refreshes the slots that use it. Default: nothing.
    void (*objpanel_on_object_saved)(const char* path) = nullptr;
    // The field's object panel for the object exchange: an entry's path (null when
    // empty), a used entry given another file with its placements kept, an entry
    // emptied, and whether no placement uses an entry. Defaults: nothing, an empty panel.
    const char* (*objpanel_get_path)(int page, int slot) = nullptr;
    void (*objpanel_replace)(int page, int slot, const char* path) = nullptr;
    void (*objpanel_delete)(int page, int slot) = nullptr;
    int (*fobj_panel_object_unused)(int page, int slot) = nullptr;
};
OscedHooks& osced_hooks();

// Opening and closing.
// Creates the picture window and dialog 155 (nothing when the picture window exists).
void osced_open();
// The picture window alone, repainted (start-up); nothing when it exists.
void osced_create_window();
// Dialog 155 alone; nothing unless the picture window exists and the dialog is not open.
void osced_open_dialog();
// The picture window, or 0 when closed.
pf::Hwnd osced_get_hwnd();
pf::Hwnd osced_get_window();
// Dialog 155, or 0 when not open.
pf::Hwnd osced_get_dialog();
// Posts WM_CLOSE to the picture window.
void osced_close();
// Opens the editor when closed, then loads path into it without a question or a box,
// clears the changed flag and activates the dialog.
void osced_open_file(const char* path);

// The picture window's work.
// Loads a BMP into the picture window (selection dropped, scroll 0); 1, or 0 when it
// does not load (nothing changes).
int osced_load_picture(const char* path);
// Cuts the rectangle (picture pixels, inclusive) of the picture into the current frame:
// corners clamped to the picture, shrunk to its non-zero pixels; the selection becomes
// the shrunk rectangle. 1, or 0 (selection dropped) when nothing was cut.
int osced_cut(pf::Rect rect);

// Frames.
// Makes the current frame from a w x h picture: asks first when the frame is used (when
// ask is set), rounds the size up to whole cells with the empty bands on the top and the
// right, default cells and levels. 1, or 0 when refused (taller than 960 pixels, the
// question answered No, no dialog, no memory).
int osced_frame_from_picture(pf::DdSurface* picture, int w, int h, bool ask);
// Installs a frame read from a file as frame index (cells and picture given).
void osced_install_frame(int index, std::vector<ObjAttrCell> cells, pf::SurfaceRef picture, int width, int height);
// Moves the current frame's picture by move_step pixels; 1, or 0 when refused (with its
// message).
int osced_move_picture(OscedMove direction);
// Deletes the current frame after asking; later frames move down. 1 when deleted.
int osced_delete_frame();
// The number of used frames.
int osced_used_frames();
// Copies the current frame's effect word to every used frame (animation mode only).
void osced_spread_effect();

// Commands.
// NEW: asks, offers to save a changed object, then empties the editor. 1 when emptied.
int osced_new();
// LOAD: offers to save a changed object, then the open box; 1 when a file was read.
int osced_load();
// SAVE / SAVE as...: saves the used frames; the changed flag is cleared only when the
// save succeeded. 1 saved, 0 not.
int osced_save_cmd();
// The save itself: 1 when every file was written.
int osced_save();
// Asks about unsaved work before the editor closes or loads over it: 1 to go on (saved,
// or not wanted), 0 to stay.
int osced_ask_keep();
// The same question at program exit, before anything closes: 1 to go on (saved, or No:
// the changed flag stays until osced_set_changed), 0 when a Yes was not saved, -1 for
// Cancel.
int osced_ask_save_at_exit();
// Sets or clears the changed flag (the exit clears it once every question was answered,
// so that closing asks nothing more).
void osced_set_changed(int changed);

// Plays the frames as the animation mode says, waiting 1000 / fps ms a frame by the clock
// while pumping messages; any mouse button ends it. The number of frames shown.
int osced_play();
// The frame after cur in a play of n frames in mode, with dir (+1 / -1) the direction,
// updated; -1 when a Once or Event play ends.
int osced_next_play_frame(std::uint8_t mode, int n, int cur, int& dir);

// The level box index i shows levels[level_top + i] of the current frame; sets a level
// (100 or more becomes 99) and marks the object changed when it differs.
void osced_set_level(int box, int value);
// Repaints dialog 155 (view, boxes, numbers, scroll bars).
void osced_paint_dialog();
