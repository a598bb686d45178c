// The pointer sprite registry (244 "스프라이트 등록"): the sprite of each of the 20 pointer
// slots of main_spr.dat (runtime/mainspr); rows for slots 0..10, 11..19 kept as the file
// holds them. "..." picks a sprite through the sprite box (the two mouse pointers must
// be sprites smaller than the pointer's save-under), "X" and "RESET" empty slots, "저장"
// writes the 20 slots and closes, "취소" closes without writing.
#pragma once
#include "platform/types.h"

constexpr int kSprregDialogId = 244;
constexpr int kSprregRows = 11;
// Row i's controls are these ids + i.
constexpr int kSprregFirstPathEdit = 2440, kSprregFirstPickButton = 2460, kSprregFirstClearButton = 2480;
constexpr int kSprregSaveButton = 2500, kSprregResetButton = 2501, kSprregCancelButton = 2502;
constexpr int kSprregToolbarButton = 40177;
constexpr int kSprregBoxTemplate = 245;
inline constexpr const char* kSprregPlacementFile = "sprdd.ret";

// Runs the dialog modal without owner; nothing while it is open.
void sprreg_open(pf::Hwnd owner);
// Posts WM_CLOSE to the dialog when it is open.
void sprreg_close();
// The dialog's window, 0 while it is closed.
pf::Hwnd sprreg_get_hwnd();
// Empties the dialog's 20 slots / slot i (0..19; nothing for others).
void sprreg_clear();
void sprreg_clear_slot(int slot);
