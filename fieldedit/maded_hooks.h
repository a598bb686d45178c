// What the field editor window asks of its tools that are built beside it: map-mode
// editing with its copies and undo, the object panel and the placements, characters,
// move and arrival points, script areas, the field settings dialogs, the tool box and
// test play. Each member may stay null; the editor then does what it does without that
// tool: test play beeps, a missing dialog beeps, mouse tools and overlays do nothing,
// the object panel is empty, checks pass.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"

struct MadedHooks {
    // ---- test play -------------------------------------------------------------------
    // Runs a test play inside the field window with the editor's primary and view
    // surfaces and the saved player position. Default: a beep.
    void (*run_test_play)(pf::Hwnd window, pf::DdSurface* primary, pf::DdSurface* view, int player_x,
                          int player_y) = nullptr;

    // ---- map mode, copies and undo -----------------------------------------------------
    void (*map_mousemove)(pf::Hwnd window) = nullptr;                   // pointer moved in map mode
    void (*map_lbutton)(pf::Hwnd window, std::uint32_t msg) = nullptr;  // WM_LBUTTONDOWN / UP
    void (*whole_copy_clear)() = nullptr;                               // empty the whole-area copy
    void (*area_copy_clear)() = nullptr;                                // empty the map-area copy
    void (*whole_copy_draw)(pf::DdSurface* view) = nullptr;             // the whole-area copy's frame
    void (*area_copy_draw_frame)(pf::DdSurface* view) = nullptr;        // the map-area copy's frame
    void (*area_copy_draw_cursor)(pf::DdSurface* view) = nullptr;       // tool 1195 at the pointer
    void (*whole_copy_draw_cursor)(pf::DdSurface* view) = nullptr;      // tool 1199 at the pointer
    void (*undo_reset)() = nullptr;                                     // the ring restarts
    void (*undo_step_back)() = nullptr;                                 // Undo
    // The map source selection's / map combination's size in pixels; 1, or 0 when there
    // is none (the default).
    int (*mapsrc_selection_px)(int* width, int* height) = nullptr;
    int (*mapcom_bounds_px)(int* width, int* height) = nullptr;

    // ---- object panel and placements -------------------------------------------------
    void (*objpanel_init)(pf::DdDisplay* dd) = nullptr;  // the window opened
    void (*objpanel_free)() = nullptr;                   // the window closes
    // The current panel object's name; null (the default) for none.
    const char* (*objpanel_current_name)() = nullptr;
    // The current panel object's size in pixels; 1, or 0 (the default) for none.
    int (*objpanel_current_size)(int* width, int* height) = nullptr;
    int (*objpanel_dialog_is_open)() = nullptr;            // 1 while the panel dialog runs
    void (*objpanel_dialog_open)(pf::Hwnd owner) = nullptr;  // runs the panel dialog
    void (*objpanel_delete_unused)() = nullptr;            // optimisation: unused panel objects go
    // Draws the placements onto the view from the scroll position and records their
    // bounding box for fobj_get_bounds. Default: nothing drawn.
    void (*fobj_draw_editor_view)(pf::DdSurface* view, int scroll_x, int scroll_y) = nullptr;
    // The bounding box (field pixels) of the placements drawn last; 1, or 0 (the default)
    // when none was drawn.
    int (*fobj_get_bounds)(pf::Rect* box) = nullptr;
    void (*fobj_hide_all)() = nullptr;  // every placement hidden in the editor
    void (*fobj_show_all)() = nullptr;  // every placement shown again
    // 1 when the placement can be picked by the current tool; default 0.
    int (*fobj_is_pickable)(int placement) = nullptr;
    // Placements beyond a smaller field go.
    void (*fobj_drop_outside)() = nullptr;
    // The object tools of map mode. The hovered placement (maded.hovered, hovered_box)
    // under the pointer, for the tools that act on one; default: none hovered.
    void (*hover_object)(pf::Hwnd window) = nullptr;
    void (*hover_event_object)(pf::Hwnd window) = nullptr;  // placements with an event only
    // Deletes every placement whose box meets the rectangle (field pixels, ends included);
    // the number deleted, default 0.
    int (*fobj_delete_in_rect)(const pf::Rect& field_pixels) = nullptr;
    // Places the current panel object at the pointer; 1 when a placement was made,
    // default 0 (nothing placed).
    int (*object_copy_at_cursor)(pf::Hwnd window) = nullptr;
    // Asks, then deletes the placement; 1 when deleted, default 0.
    int (*fobj_delete_ask)(pf::Hwnd window, int placement) = nullptr;
    // Makes the placement's panel entry the current panel object; default nothing.
    void (*objpanel_select_placement)(int placement) = nullptr;
    // The movement values and event dialogs of a placement; default nothing.
    void (*fobj_move_values_open)(pf::Hwnd window, int placement) = nullptr;
    void (*fobj_event_dialog_open)(pf::Hwnd window, int placement) = nullptr;
    // The common keyword picker of the event dialog: the chosen keyword, null for none.
    // Default: none (the dialog beeps).
    const char* (*ckey_pick)() = nullptr;
    // The object file being edited in the panel (null for none, the default), and the
    // object editor opening a file.
    const char* (*edited_object_path)() = nullptr;
    void (*osced_open_file)(const char* path) = nullptr;

    // ---- characters ------------------------------------------------------------------
    void (*char_mousemove)(pf::Hwnd window) = nullptr;
    void (*char_lbutton)(pf::Hwnd window, std::uint32_t msg) = nullptr;
    void (*char_rbutton)(pf::Hwnd window) = nullptr;
    void (*char_tool_open)(pf::Hwnd window) = nullptr;  // dialog 185
    void (*char_tool_reset)() = nullptr;                // character tool 1437, no chosen type
    void (*char_list_clear)() = nullptr;                // chosen type forgotten, list emptied
    // The chosen character type's name; null (the default) for none.
    const char* (*char_type_name)() = nullptr;
    // The remembered and the hovered character instance are forgotten (a new field).
    void (*char_forget)() = nullptr;
    // The remembered instance is forgotten when it is no longer used.
    void (*char_forget_if_unused)() = nullptr;
    void (*player_label)(pf::DdSurface* view, int scroll_x, int scroll_y) = nullptr;  // "진행" frame
    void (*char_overlay)(pf::DdSurface* view) = nullptr;                              // mode 1
    // Character boxes, coordinates and the auto-move path, each when its flag is on.
    void (*char_debug_draw)(pf::DdSurface* view, int scroll_x, int scroll_y) = nullptr;

    // ---- move and arrival points -----------------------------------------------------
    void (*points_mousemove)(pf::Hwnd window) = nullptr;
    void (*points_lbutton)(pf::Hwnd window, std::uint32_t msg) = nullptr;
    void (*points_tools_open)(pf::Hwnd window) = nullptr;                          // dialog 187
    void (*points_overlay)(pf::DdSurface* view) = nullptr;                         // mode 2
    void (*points_draw)(pf::DdSurface* view, int scroll_x, int scroll_y) = nullptr;  // when shown
    // The field check of the points; 1 when they pass (the default).
    int (*points_check)() = nullptr;

    // ---- script areas ----------------------------------------------------------------
    void (*area_mousemove)(pf::Hwnd window) = nullptr;
    void (*area_lbutton)(pf::Hwnd window, std::uint32_t msg) = nullptr;
    void (*area_rbutton)(pf::Hwnd window) = nullptr;  // dialog 229 for the area under the pointer
    void (*area_draw)(pf::DdSurface* view, int scroll_x, int scroll_y) = nullptr;  // mode 4

    // ---- field settings --------------------------------------------------------------
    // Each dialog beeps by default.
    void (*flink_show_dialog)(pf::Hwnd window) = nullptr;
    void (*fbattle_show_dialog)(pf::Hwnd window) = nullptr;
    void (*env_show_dialog)(pf::Hwnd window) = nullptr;
    void (*fsize_show_dialog)(pf::Hwnd window) = nullptr;
    // The links' check; 1 when they pass (the default), else 0 after its own message.
    int (*flink_check_all)() = nullptr;

    // ---- tool box --------------------------------------------------------------------
    // Shows (1) or closes (0) the tool box's window; the shown flag is the editor's.
    void (*toolbox_show)(pf::Hwnd window, int show) = nullptr;
    void (*toolbox_layout)(pf::Hwnd window) = nullptr;  // the field window was sized
    void (*toolbox_repaint)() = nullptr;                // after the view was shown
    void (*toolbox_paint_minimap)() = nullptr;          // the minimap was redrawn (its surface:
                                                        // field_hooks().minimap_surface)
    // The tool box's width in pixels while shown; default 0.
    int (*toolbox_width)() = nullptr;
    // The tool box's tool dialog (265), 0 (the default) while it does not exist.
    pf::Hwnd (*toolbox_tool_dialog)() = nullptr;
};

// The hooks in force (all null until the tools install theirs).
MadedHooks& maded_hooks();
// Puts every hook back to null.
void maded_hooks_reset();
