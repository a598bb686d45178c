// The magic effect sprite dialog (263 "마법사용시 효과 스프라이트 등록"): ten rows of the
// spells of one attribute, each with the sprite file played when it is cast. It edits the
// run-time sprite table itself (msprite_table), which keeps what was chosen, saved or
// not, until test play reads m_sprite.dat again; "저장" writes m_sprite.dat.
#pragma once
#include "platform/types.h"

constexpr int kMspriteDialogId = 263;
constexpr int kMspriteRows = 10;
constexpr int kMspriteScrollMax = 41;  // positions 1..41: row r shows spell p - 1 + r
constexpr int kMspriteToolbarButton = 40179;
inline constexpr const char* kMspritePlacementFile = "msprdd.ret";

// The controls of row r (0..9): the sprite path, its "..." and "X" buttons (the number
// button and the spell name are magic_list_number_id and magic_list_name_id).
int msprite_path_id(int r);
int msprite_choose_id(int r);
int msprite_clear_id(int r);

// Runs the dialog modal without owner; nothing while it is open.
void msprite_open(pf::Hwnd owner);
// Posts WM_CLOSE to the dialog when it is open.
void msprite_close();
// The dialog's window, 0 while it is closed.
pf::Hwnd msprite_get_hwnd();
