// The skill effect sprite dialog (268 "기술 사용시 효과 스프라이트 등록"): the skills of
// artdata by position, ten at a time, each with the sprite file played when it is used,
// and the sprite of the basic attack. It edits the run-time sprite table itself
// (skill_sprite_table), which keeps what was chosen, saved or not, until test play reads
// artspr.dat again; "저장" writes artspr.dat with as many skill rows as artdata had when
// the dialog opened (1 without artdata).
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr int kArtsprDialogId = 268;
constexpr int kArtsprRows = 10;
constexpr int kArtsprSaveButton = 1118, kArtsprOkButton = 1101;
constexpr int kArtsprBasicPath = 1146, kArtsprBasicChoose = 1147, kArtsprBasicClear = 1031;
constexpr int kArtsprToolbarButton = 40181;
inline constexpr const char* kArtsprPlacementFile = "artspdd.ret";

// The controls of row r (0..9): skill name, sprite path, "..." and "X" (the number button
// is skill_list_number_id).
int artspr_name_id(int r);
int artspr_path_id(int r);
int artspr_choose_id(int r);
int artspr_clear_id(int r);

// Runs the dialog modal without owner; nothing while it is open.
void artspr_open(std::uintptr_t instance);
// Posts WM_CLOSE to the dialog when it is open.
void artspr_close();
// The dialog's window, 0 while it is closed.
pf::Hwnd artspr_get_hwnd();
