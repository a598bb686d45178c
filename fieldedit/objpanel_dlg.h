// The field editor's side of the object panel (the table itself is runtime/objpanel.h):
// the current entry, the entries' 32 x 32 thumbnails and their reload marks, registering,
// exchanging and deleting entries with the placements kept consistent, the object
// editor's saves, and the modal dialog 166 "오브젝트 판넬" that does all of it with the
// mouse. Entries are walked page-major (page 0 slots 0..16, then page 1, ...).
#pragma once
#include <cstdint>

#include "platform/ddraw.h"
#include "platform/types.h"

struct OscObject;

constexpr int kObjPanelDialogId = 166;
inline constexpr const char* kObjPanelTitle = "오브젝트 판넬";
inline constexpr const char* kObjPanelDirFile = "madobj.dir";
// The longest project-relative path an entry holds (bytes).
constexpr int kObjPanelPathMax = 299;

// Controls of dialog 166.
enum ObjPanelControl : int {
    kObjPanelRegister = 1170, kObjPanelRedraw = 1172, kObjPanelClose = 1173, kObjPanelAnimation = 1174,
    kObjPanelDelete = 1175, kObjPanelName = 1176, kObjPanelAmount = 1177, kObjPanelEffectLabel = 1433,
    kObjPanelDeleteUnused = 2029,
};

// Geometry of dialog 166, pixels from its window rectangle's top-left corner.
constexpr int kObjPanelGridX = 20, kObjPanelGridY = 210, kObjPanelCell = 33, kObjPanelThumb = 32;
constexpr int kObjPanelPreviewX = 425, kObjPanelPreviewY = 60, kObjPanelPreviewW = 132, kObjPanelPreviewH = 120;

// Texts of the panel.
inline constexpr const char* kObjPanelSameName = "같은 오브젝트이름이 존재합니다.\n등록할까요(over write)?";
inline constexpr const char* kObjPanelSameNameOnly = "같은 오브젝트이름이 존재합니다";
inline constexpr const char* kObjPanelCaption = "오브젝트 등록";
inline constexpr const char* kObjPanelFull = "등록할 공간이 없읍니다.";
inline constexpr const char* kObjPanelExchangeQuestion =
    "교환시에 오브젝트가 영역밖에 존재할경우 삭제됩니다.\n\r오브젝트를 교환하시겠읍니까?";
inline constexpr const char* kObjPanelExchangeCaption = "Exchange";
inline constexpr const char* kObjPanelExchangeFailed = "교환이 안됨.";
inline constexpr const char* kObjPanelDeleteQuestion = "삭제시 게임마당에 영향을 미칠수 있읍니다.\n삭제할까요?";
inline constexpr const char* kObjPanelDeleteCaption = "오브젝트삭제";
inline constexpr const char* kObjPanelUnusedQuestion = "맵에서 사용하지않는 오브젝트를 삭제합니다.\n\r계속할까요?";
inline constexpr const char* kObjPanelUnusedCaption = "확인 메세지";

// ---- the table's life ------------------------------------------------------------------
// Every entry emptied, each with a new cleared thumbnail on the editor's display.
void objpanel_init(pf::DdDisplay* dd);
// Every entry emptied and its thumbnail released.
void objpanel_free();

// ---- queries ---------------------------------------------------------------------------
// The entry's used word; 0 outside the panel.
int objpanel_is_used(int page, int slot);
// The entry's path; null when empty or outside.
const char* objpanel_get_path(int page, int slot);
// The object folder of the panel's file box (kPathBufSize bytes, kept in "madobj.dir");
// other object pickers of the field editor start there too.
char* objpanel_object_folder();
// 1 with the object's pixel size; 0 (nothing written) outside, when empty or without an
// object.
int objpanel_get_size(int page, int slot, int* width, int* height);
// The current used entry's object with its page and slot; null (nothing written) without
// one. An entry used without an object answers null too.
OscObject* objpanel_get_current(int* page, int* slot);
// The same with the object's pixel size.
OscObject* objpanel_get_current_size(int* page, int* slot, int* width, int* height);
// 1 with the current object's pixel size, else 0.
int objpanel_current_size(int* width, int* height);
// 1 when the current entry is used.
int objpanel_has_current();
// The current entry's file name (after the last backslash); empty when none was chosen.
const char* objpanel_current_name();
// Makes a used entry current and takes its file name; nothing for any other.
void objpanel_select(int page, int slot);
// The entry's thumbnail (null outside the panel or before objpanel_init).
pf::DdSurface* objpanel_thumbnail(int page, int slot);
// The grid cell under a point of dialog 166 (pixels from its window corner); 1, or 0 off
// the grid (its right and bottom edge lines included).
int objpanel_cell_at(int x, int y, int* page, int* slot);
// Label 1433's text for an effect kind; null (unchanged) for an unknown kind.
const char* objpanel_effect_label(int kind);

// ---- editing -------------------------------------------------------------------------
// Registers an object file chosen in a box: made project-relative (refused with a beep
// outside the project or above kObjPanelPathMax bytes) and loaded; the same path again
// asks to write over it, a full panel says so. 1 when an entry was taken or written over.
int objpanel_register(pf::Hwnd owner, const char* chosen);
// Exchanges the current entry's file for the chosen one after asking; the placements stay
// with the new object and those reaching past the field go. 1 when exchanged.
int objpanel_exchange(pf::Hwnd owner, const char* chosen);
// Deletes the current entry after asking, with every placement of it. 1 when deleted.
int objpanel_delete_current(pf::Hwnd owner);
// Empties every used entry that no placement names; the number emptied. Nothing is
// repainted and the field is not marked.
int objpanel_delete_unused();
// The object exchange of the object editor: a used entry gets the new file with its
// placements kept (nothing for an empty entry or a path above kObjPanelPathMax bytes).
void objpanel_replace(int page, int slot, const char* path);
// Empties the entry; its placements are left alone.
void objpanel_delete(int page, int slot);
// Marks every used entry whose path is exactly path for reloading; 1 when one matched.
int objpanel_mark_changed(const char* path);
// Reloads the marked entries' objects and thumbnails, then relinks the placements.
void objpanel_reload_changed();
// Reloads every used entry's object and thumbnail (empty ones show colour 0), then
// relinks the placements.
void objpanel_reload_all();
// The object editor wrote an object file: the entries holding its project-relative path
// reload (through the dialog while it is open), and the field view repaints.
void objpanel_on_object_saved(const char* saved_path);

// ---- placements of panel entries --------------------------------------------------------
// 1 when some used placement names the entry.
int fobj_uses_panel_object(int page, int slot);
// 1 when none does.
int fobj_panel_object_unused(int page, int slot);
// Placements of empty entries become free; every other used placement takes its entry's
// object (null for an entry used without one).
void fobj_relink_definitions();
// Marks the entry's placements for an exchange, and gives them back to an entry.
constexpr std::int32_t kFobjMarked = 12131415;
void fobj_mark_panel_object(int page, int slot);
void fobj_reassign_marked(int page, int slot);

// ---- dialog 166 -----------------------------------------------------------------------
// Runs the dialog modally over owner.
void objpanel_dialog_open(pf::Hwnd owner);
// 1 while it is open.
int objpanel_dialog_is_open();
// Its window, 0 while closed.
pf::Hwnd objpanel_dialog_window();
// Its 132 x 120 preview of the current entry; null while closed.
pf::DdSurface* objpanel_dialog_preview();
// Its procedure.
std::intptr_t objpanel_dialog_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);

// Fills the field editor's panel hooks.
void objpanel_install();
