// The field editor's view painter and its map tool dialog 143 "마당 도구들". Every repaint
// paints the whole view into the editor's screen-sized view surface at zoom 1 from the
// scroll position, layer by layer (cells, placements, grid, the player's label, the
// mode's overlay, copy frames, the drag rectangle, the debug overlays, the stairs); the
// window then stretches it. Positions on the view are field pixels minus the scroll
// position. The dialog chooses the map tool and the view options.
#pragma once
#include <array>
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"

constexpr int kMapToolDialogId = 143;
inline constexpr const char* kMapToolDialogTitle = "마당 도구들";
constexpr int kMapToolOk = 1023;
constexpr int kMapToolFirst = 1178, kMapToolLast = 1205;

// The map tools and options of dialog 143 (and of the tool box's tool dialog).
enum MapToolId : int {
    kToolSourcePaste = 1178, kToolCombinationPaste = 1179, kToolSourceFill = 1192, kToolCombinationFill = 1193,
    kToolErase = 1180, kToolEraseArea = 1183, kToolOneColour = 1201, kOptionMapMovable = 1203,
    kToolObjectPlace = 1184, kToolObjectDelete = 1185, kToolObjectMove = 1186, kToolObjectHideAll = 1187,
    kToolObjectShowAll = 1188, kToolObjectHide = 1189, kToolObjectShow = 1190, kToolObjectPick = 1200,
    kToolMoveValues = 1202, kToolObjectEdit = 1204, kToolObjectEvent = 1205, kCmdObjectPanel = 1182,
    kToolMapAreaSelect = 1196, kToolMapAreaPaste = 1195, kToolWholeSelect = 1197, kToolWholePaste = 1199,
    kToolAreaDelete = 1191, kOptionGrid = 1181, kOptionGameView = 1198, kCmdWholePreview = 1194,
};
// How a button of dialog 143 acts.
enum class MapToolKind { tool, option, command };
struct MapToolEntry {
    int id;
    const char* text;
    MapToolKind kind;
};
// The 28 buttons in the dialog's order.
extern const std::array<MapToolEntry, 28> kMapTools;
// The kind of a button id; tool for an id outside 1178..1205.
MapToolKind maded_map_tool_kind(int id);

// The extents of everything placed, field pixels (width and height 0 when nothing is).
struct WholeMapExtents {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
};
// Refreshed by every paint.
extern WholeMapExtents maded_whole_extents;

// Paints the view surface; nothing without a window or view.
void maded_paint_view();
// One cell onto the view: nothing when it lies past right or bottom (view pixels, the
// last column and row drawn) or wholly left of or above the view; a cell cut by an edge
// is drawn from the part inside.
void maded_draw_cell(pf::DdSurface* view, int row, int col, int right, int bottom);
// The chosen paste tool's frame at the pointer's cell.
void maded_draw_tool_cursor(pf::DdSurface* view);
// The dragged rectangle while a map-mode drag is under way.
void maded_draw_drag_rect(pf::DdSurface* view);
// The drag's first and last cell (x column, y row), each coordinate ordered.
void maded_drag_normalize(pf::Point* first, pf::Point* last);
// The hovered placement's box and the map tool's label.
void maded_object_popup(pf::DdSurface* view);
// Clears the view surface and draws every used cell of the grid and the placements at
// their field positions minus the scroll position.
void maded_render_all_cells();

// ---- dialog 143 ----------------------------------------------------------------------
// Runs dialog 143 modally over the field window; the id of the control that ended it
// (0 when it was closed), -1 without a window or template.
std::intptr_t maded_show_tools();
// Its procedure.
std::intptr_t maded_tools_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
// Boxes 1181 and 1198 from the grid and game-view flags, and the map tool radios.
void maded_tools_sync_checks(pf::Hwnd dlg);
// Box 1203 from the map movable flag.
void maded_tools_sync_move_flag(pf::Hwnd dlg);
// Grid and game view from boxes 1181 and 1198, the toolbar's buttons after them, a repaint.
void maded_tools_read_options(pf::Hwnd dlg);
// Checks the map tool's box and clears every other tool box of the dialog.
void maded_map_tool_radios(pf::Hwnd dlg);
// Sets the grid / game-view flag, its box in the tool box's tool dialog, and repaints.
void maded_set_grid(int flag);
void maded_set_game_view(int flag);
// Beeps while the object panel dialog is open, else runs it.
void maded_open_object_panel(pf::Hwnd owner);
// 1 while dialog 143's whole-field preview exists.
int maded_whole_preview_exists();
// The whole-field preview's picture (null when none): the whole map scaled into the
// field window's client area.
pf::DdSurface* maded_whole_preview();
