// The field editor window "게임 마당": its single state, the window procedure, the
// commands of menu 142 and toolbar 272, the tool modes and where mouse input goes, the
// file commands (new, load, save, save as), zoom and scrolling, the status bar, the
// hand-over of the tool box around test play and the accessors the other field tools
// use. The field itself lives in the runtime's tables (runtime/field.h, maded_grid.h,
// fobj.h, fchar.h, stairs.h); the editor changes them in place. The view painter and the
// map tool dialog are maded_view's.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/msg.h"
#include "platform/types.h"

// Resource ids.
constexpr int kMadedMenuId = 142;
inline constexpr const char* kMadedTitle = "게임 마당";
inline constexpr const char* kMadedPlacementFile = "wmadang.ret";
inline constexpr const char* kMadedSpriteDirFile = "spritedlg.dir";
// Bytes of the .MAD path buffer, terminator included: a path is at most 199 bytes.
constexpr int kMadedPathSize = 200;

// Commands of menu 142 and toolbar 272.
enum MadedCommand : int {
    kMadCmdNew = 40046, kMadCmdNewKeepObjects = 40087, kMadCmdLoad = 40047, kMadCmdSave = 40048,
    kMadCmdSaveAs = 40049, kMadCmdEnd = 40051, kMadCmdRedraw = 40052,
    kMadCmdZoom1 = 40053, kMadCmdZoom2 = 40054, kMadCmdZoom4 = 40055, kMadCmdZoom8 = 40056,
    kMadCmdModeMap = 40153, kMadCmdModeChar = 40154, kMadCmdModePoints = 40071, kMadCmdModeStairs = 40074,
    kMadCmdModeAreas = 40095, kMadCmdModeSprite = 40202, kMadCmdModeClip = 40204,
    kMadCmdShadow = 40073, kMadCmdLinks = 40078, kMadCmdBattles = 40096, kMadCmdOptimise = 40099,
    kMadCmdCheck = 40105, kMadCmdToolbox = 40126, kMadCmdRun = 40067, kMadCmdRunHelp = 40158,
    kMadCmdEnv = 40086, kMadCmdSize = 40104, kMadCmdUndo = 40127,
    // toolbar only
    kMadBtnNew = 40129, kMadBtnNewKeepObjects = 40130, kMadBtnLoad = 40131, kMadBtnSave = 40132,
    kMadBtnSaveAs = 40133, kMadBtnEnd = 40134, kMadBtnRun = 40135, kMadBtnUndo = 40136, kMadBtnToolbox = 40138,
    kMadBtnEnv = 40139, kMadBtnAbout = 40140, kMadBtnToolMap = 40064, kMadBtnToolChar = 40065,
    kMadBtnToolPoints = 40143, kMadBtnToolStairs = 40144, kMadBtnToolAreas = 40145, kMadBtnLinks = 40146,
    kMadBtnBattles = 40147, kMadBtnOptimise = 40148, kMadBtnCheck = 40149, kMadBtnGrid = 40151,
    kMadBtnGameView = 40152, kMadBtnSize = 40155,
};
// The main strip's field editor button.
constexpr int kMadMainButton = 40161;

// Tool modes.
enum MadedMode : int {
    kModeMap = 0, kModeChars = 1, kModePoints = 2, kModeStairs = 3, kModeAreas = 4, kModeSprite = 5, kModeClip = 6,
};

// The editor's single state. Scroll and extents are view pixels at zoom 1.
struct FieldEditorState {
    pf::Hwnd window = pf::kNoWindow;      // none while closed
    pf::Hwnd status_bar = pf::kNoWindow;
    pf::DisplayRef dd;
    pf::SurfaceRef primary;
    pf::ClipperRef clipper;
    pf::SurfaceRef view;                  // screen-sized, painted at zoom 1
    std::int32_t view_width = 0, view_height = 0;
    std::uint16_t select_colour = 0;      // yellow: drags, hovered placements, stair and area boxes
    std::uint16_t frame_colour = 0;       // white: copy and tool frames
    std::int32_t zoom = 1;                // 1, 2, 4 or 8
    std::int32_t scroll_x = 0, scroll_y = 0;
    std::int32_t width_extent = 0, height_extent = 0;
    std::int32_t mode = kModeMap;
    std::int32_t map_tool = 1178;         // kept for the program's run
    std::int32_t painting = 0;            // WM_PAINT does nothing while 0
    std::int32_t dirty = 0;
    std::int32_t grid = 1;                // kept for the program's run
    std::int32_t game_view = 0;           // kept for the program's run
    std::int32_t one_colour = 0;          // the view shows one colour instead of the cells
    std::uint16_t one_colour_value = 0;
    std::int32_t hovered = -1;            // placement under the pointer in map mode
    pf::Rect hovered_box;
    const char* edited_object_path = nullptr;  // status text of map tool 1204
    std::int32_t dragging = 0;            // a map-mode drag is under way
    pf::Point drag_anchor;                // cells: x = column, y = row
    pf::Point drag_end;
    pf::SurfaceRef sprite_preview;        // mode 5
    pf::SurfaceRef clip_preview;          // mode 6
    std::int32_t toolbox_shown = 0;       // the tool box is shown (every opening shows it)
    std::int32_t toolbox_before_play = 0;
};
extern FieldEditorState maded;

// ---- the window --------------------------------------------------------------------
// Opens the editor (does nothing while it is open): window, tables reset, view made,
// painting enabled, tool box shown. 1 when the window stands, 0 when it could not be made.
int maded_open();
// The window's procedure.
pf::Lresult maded_wnd_proc(pf::Hwnd hwnd, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
// Carries out a command of menu 142 or toolbar 272.
void maded_dispatch_command(pf::Hwnd window, int command);
// Asks "마당을 끝낼까요?" (caption "끝마침", Yes/No) over owner; Yes closes the window.
// 1 when the window is closed afterwards (also when it was not open), else 0.
int maded_confirm_close(pf::Hwnd owner);
// Sends WM_CLOSE to the window when it is open.
void maded_close();
// The window, 0 while closed.
pf::Hwnd field_get_editor_hwnd();
// The editor's display object, null while closed.
pf::DdDisplay* field_get_editor_ddraw();
// Activates the window when it exists.
void maded_activate();

// ---- state the tools share -----------------------------------------------------------
// Sets / reads the dirty flag.
void maded_set_dirty(int flag);
int maded_is_dirty();
// Makes path the field's .MAD path (null or empty: none); 0 (nothing changed) for a path
// of kMadedPathSize bytes or more, else 1.
int maded_set_path(const char* path);
// Scroll extents (field cells x 32) and both scroll bars from the field size and zoom;
// nothing without a window.
void maded_setup_scroll();
// Sends WM_PAINT with wParam 0 to the window (a repaint through the normal path).
void field_repaint();
// The pointer's cell as the pixel position of its top-left corner.
void field_cursor_cell(pf::Hwnd window, int* x, int* y);
// The pointer's field pixel position.
void field_cursor_pixel(pf::Point* out);
// The scroll position and the frame colour.
void field_get_view_state(int* scroll_x, int* scroll_y, std::uint16_t* colour);
// 1 when the map tool is 1190 ("오브젝트 표시").
int field_tool_is_object_show();
// No player character and no saved player position (both 9999999).
void field_clear_player();
// The status bar's screen rectangle; out is left alone without a status bar.
void maded_get_window_rect(pf::Rect* out);
// -1 without a window, 2 while the whole-field preview of the map tool dialog exists,
// else the game-view flag.
int maded_get_view_mode();
// Forgets the placement under the pointer.
void maded_clear_hover();
// Chooses a tool mode as the menu does: the seven menu items, the toolbar's tool
// buttons, a repaint.
void maded_check_tool(int mode);
// The status bar's text into part 0.
void maded_status_text();

// ---- the tool box around test play ---------------------------------------------------
// Turns the tool box on or off and the menu item 40126 with it.
void toolbox_toggle();
// Remembers whether the tool box is shown and turns it off when it is.
void maded_hide_toolbox_for_play();
// Turns it on again when it was shown before the play.
void maded_restore_toolbox_after_play();

// ---- file commands ---------------------------------------------------------------------
// New field: asks to save a changed field (Yes/No/Cancel); Cancel, a cancelled or a failed
// save stop (0); else every editor table is reset (1). keep_objects keeps the object
// panel, the character types and the player's characters.
int maded_new(int keep_objects);
// Loads a field chosen in the open box: 1 when loaded; 0 when cancelled, when the save
// question stops it, or when the file is refused (the field being edited stays as it was).
int maded_load();
// Loads the file at path (project-relative or absolute) as Load does after its box.
int maded_load_path(const char* path);
// Saves to the field's path, or through the save box when it has none. 1 when written;
// 0 with nothing to save, when cancelled or when the write failed (dirty flag and path
// kept).
int maded_save();
// Saves under a name chosen in the save box; the same results.
int maded_save_as();
// Resets every editor table without asking (before the runtime changes field).
void maded_clear();
// At shutdown: asks "맵마당 데이타를 저장할까요?" (Yes/No) when the field changed and saves
// on Yes; the field counts as unchanged afterwards, so that closing asks nothing more.
// 1 to go on; 0 when a Yes was not saved (box cancelled or write failed): the field stays
// changed and the shutdown stops.
int maded_ask_save_at_exit();
