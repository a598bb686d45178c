// The field editor's tool box: a panel docked at the right edge of the field window,
// between its toolbar and its status bar (dialog 267), with the field's 120 x 120 minimap
// (one pixel a cell, centred) and below it the tall tool dialog 265, scrolled by dragging,
// that holds the character tools and the same map, object and option buttons as the map
// tool dialog. Pressing a button there also switches the field editor's tool mode.
#pragma once
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"

constexpr int kToolBoxDialogId = 267, kToolDialogId = 265;
constexpr int kToolBoxClose = 2241, kToolBoxMinimap = 2244, kToolBoxHost = 2239;
constexpr int kMinimapSize = 120;

struct ToolBoxState {
    pf::Hwnd box = pf::kNoWindow;    // dialog 267
    pf::Hwnd tools = pf::kNoWindow;  // dialog 265 inside the host control
    pf::Rect tools_place;            // inside the host; top <= 0 while it is taller
    pf::Point last_pointer;          // screen
    pf::DisplayRef dd;
    pf::SurfaceRef primary, minimap;
    pf::SurfaceRef face;             // the box's background, its client size
    pf::ClipperRef clipper;
};
ToolBoxState& toolbox_state();

// Creates the tool box in the field window (flag 1, when it has none) or closes it (0).
void toolbox_show(pf::Hwnd field_window, int flag);
// Docks it at the field window's right edge and fits the host and the tool dialog.
void toolbox_layout(pf::Hwnd field_window);
// Its width while it exists, else 0.
int toolbox_get_width();
pf::Hwnd toolbox_get_tools_dialog();
// The minimap surface, null while the tool box is closed.
pf::DdSurface* toolbox_get_minimap();
// Draws the field into the minimap and shows it; shows it without redrawing.
void toolbox_minimap_redraw();
void toolbox_paint_minimap();
// The box's face under its controls, then the minimap (after every field repaint).
void toolbox_repaint();
// The tool dialog's drag scrolling by dy screen pixels (positive: the pointer went up,
// the dialog goes up): its top stops at the host's top (0), its bottom at the host's
// bottom.
void toolbox_drag_tools(int dy);

std::intptr_t toolbox_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
std::intptr_t toolbox_tools_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);

// Fills the field editor's tool box hooks and the field model's minimap surface.
void toolbox_install();
