// The object editor's attribute dialogs: 160 "오브젝트 전체속성" (the transparency and
// event of every cell of a frame and the frame's pixel effect) and 159 "오브젝트 속성"
// (one cell's sound, transparency and event), and the automatic transparency of a frame.
#pragma once
#include <cstdint>

#include "platform/types.h"
#include "runtime/osc.h"

constexpr int kObjAllDialog = 160, kObjCellDialog = 159;
// Dialog 160.
constexpr int kObjAllAlpha = 1429, kObjAllDark = 1428, kObjAllBright = 1430, kObjAllRangeLabel = 1432;
constexpr int kObjAllScroll = 1128, kObjAllLevel = 1136;
constexpr int kObjAllKeyBlack = 1140, kObjAllKeyOpaque = 1141, kObjAllKeyNone = 1143;
constexpr int kObjAllWall = 1145, kObjAllFire = 1146, kObjAllNoEvent = 1147, kObjAllEventNone = 1144;
// Dialog 159.
constexpr int kObjCellPlay = 1117;  // 1117..1121: NON, Once, X_once, Repeat, X_Rep (shown only)
constexpr int kObjCellWavPick = 1115, kObjCellWav = 1116, kObjCellWavClear = 1125;
constexpr int kObjCellKey = 1130;   // 1130..1132: the transparency values 0, 1, 2
constexpr int kObjCellEvent = 1133; // 1133..1135: wall, event, no event
constexpr int kObjWavTemplate = 127, kObjWavCheck = 1049;

// Choices of dialog 160 that change nothing.
constexpr int kObjNoChange = 255;

// Opens dialog 160 for the frame (modal, no owner); a frame not in use beeps. after_cut:
// the dialog follows a new cut. 1 when it was closed with OK.
int objattr_all_open(pf::Hwnd owner, ObjFrame& frame, int after_cut);
// Whether the last dialog 160 was closed with OK.
int objattr_all_result();
// Applies a transparency choice to every cell of the frame: 0, 1 or 2 set it; 3 (automatic)
// gives 0 to a cell with any black (0) pixel and 1 to the others; kObjNoChange nothing.
void object_data_keyall_set(ObjFrame& frame, int choice);
// The automatic transparency of every cell (after a move).
void objattr_auto_keycolour(ObjFrame& frame);

// Maps a screen point of dialog 155's view to a cell of the frame and opens dialog 159 for
// it; nothing for a point outside the frame's cells or an empty frame.
void objattr_cell_open(pf::Hwnd editor_dialog, pf::Point screen, ObjFrame& frame);
// The cell (index into frame.cells) under a screen point of the view, or -1.
int objattr_cell_at(pf::Hwnd editor_dialog, pf::Point screen, const ObjFrame& frame);
// Closes dialog 159 when it is open.
void objattr_cell_close();
// Closes dialog 159 when it is open on a cell of this frame (the frame is about to be
// cleared, replaced or moved: the cell goes with it).
void objattr_cell_frame_changed(const ObjFrame& frame);
// 1 while the frame dialog 159 was opened on still holds the cells it had then.
int objattr_cell_frame_holds();
// Dialog 159, or 0.
pf::Hwnd objattr_cell_dialog();
