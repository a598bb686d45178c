// The field editor's character mode: placing, deleting and moving characters of the
// runtime's character table, choosing the player, cycling a character's start motion,
// drawing move paths and script move paths, attaching NPC events, the hit tests, the
// labels over the view and the character tool dialog 185 "캐릭터 도구".
#pragma once
#include <array>
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"

constexpr int kCharToolDialogId = 185;
inline constexpr const char* kCharToolTitle = "캐릭터 도구";
inline constexpr const char* kCharToolRetFile = "madchar.ret";
inline constexpr const char* kScriptMoveDirFile = "scrip_mov.dir";
inline constexpr const char* kCharDeleteQuestion = "캐릭터를 삭제할까요?";

// The tools and options of dialog 185.
enum CharTool : int {
    kCharRegister = 1435, kCharTypeName = 1436, kCharPlace = 1437, kCharDelete = 1438, kCharMove = 1439,
    kCharPlayer = 1441, kCharStartMotion = 1443, kCharPath = 1444, kCharEvent = 1445, kCharScriptPath = 1446,
    kCharShowBoxes = 1442, kCharShowPositions = 1447, kCharShowPaths = 1448, kCharLoadPath = 1804, kCharOk = 1440,
    // the tool box's character section
    kCharDeleteType = 1436, kCharDeleteUnused = 2247, kCharTypeList = 2248,
};

struct CharEditState {
    int tool = kCharPlace;
    int show_boxes = 0, show_positions = 0, show_paths = 0;
    std::array<char, 300> type_name{};  // a whole relative path fits
    int hovered = -1;
    pf::Rect hovered_box;
    int dragged = -1;
    pf::Point drag_start;  // field pixels where the drag began
    pf::Rect drag_box;
    int path_char = -1;
};
CharEditState& char_edit_state();

// Hit tests at a field pixel over the boxes at the placed positions (edges included):
// the first hit in index order, -1 none, with its box. Any instance; only those that
// cannot be the player; only those that can.
int fchar_hit_any(int x, int y, pf::Rect* box);
int fchar_hit_npc(int x, int y, pf::Rect* box);
int fchar_hit_player_kind(int x, int y, pf::Rect* box);
// The box of frame 0 of the current clip at the placed position; 1, or 0 without one.
int fchar_placed_frame_box(int instance, pf::Rect* box);
// The start motion after the current one: base clip, the keyword clips in order, base
// again (the first keyword's clip without a base clip); it becomes the current and start
// clip. The new clip, -1 (no change) when the current clip is neither.
int fchar_next_start_clip(int instance);
// Current position = placed position + (dx, dy); 1 for a used instance.
int fchar_shift(int instance, int dx, int dy);
// Placed position = current position, the path points moved by the same distance.
void fchar_commit_move(int instance);
// The point a path click adds: on the nearest point's column when the horizontal distance
// to it is the smaller, else on its row (a tie takes the pointer's x).
pf::Point char_path_point(int instance, int x, int y);

// The mode's mouse and drawing.
void maded_char_mousemove(pf::Hwnd window);
void maded_char_lbutton(pf::Hwnd window, std::uint32_t msg);
void maded_char_rbutton(pf::Hwnd window);
void maded_char_overlay(pf::DdSurface* view);
void maded_player_label(pf::DdSurface* view, int scroll_x, int scroll_y);
void maded_char_debug_draw(pf::DdSurface* view, int scroll_x, int scroll_y);
// The characters' boxes alone, while the editor shows them (test play's debug view).
void maded_char_debug_boxes(pf::DdSurface* view, int scroll_x, int scroll_y);
// After the character or motion editor saved a package: while the field editor is open,
// the type registered under its project-relative path is read again.
void maded_reload_char_type(const char* saved_path);
// Registers a character package chosen in a box; 1 when registered. The tool box's type
// list then holds it selected, and the type name is its file name.
int maded_register_char_package(const char* chosen);
// The tool box's type list (combo 2248), a new field's way: the type name and the list
// emptied; 1 when the tool box exists.
int maded_char_list_clear();
// Adds a type's name to the list and selects it: its type is the one new placements use
// and the type name follows it. Nothing without a tool box.
void maded_char_list_add(const char* name);
// Selects the list's entry of that name, adding it when the list lacks it (a package
// registered again keeps its one entry).
void maded_char_list_take(const char* name);

// The tool box's character section (the tool dialog d): 1 when the command was one of
// its buttons; it acts without closing anything. Sync ticks its tool and options.
int maded_char_toolbox_command(pf::Hwnd d, int id, int code);
void maded_char_toolbox_sync(pf::Hwnd d);

// Dialog 191 "캐릭터 그림자" on the field's shadow: a direction radio stores it at once,
// the size edit keeps 0..31 (written back into the edit when cut).
constexpr int kShadowDialogId = 191;
inline constexpr const char* kShadowTitle = "캐릭터 그림자";
enum ShadowControl : int { kShadowSize = 1495, kShadowOk = 1494, kShadowNone = 1493 };
void maded_shadow_dialog_open(pf::Hwnd owner);
std::intptr_t maded_shadow_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);

void maded_char_tool_open(pf::Hwnd owner);
std::intptr_t maded_char_tool_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);

// Fills the field editor's character hooks.
void char_edit_install();
