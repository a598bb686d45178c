// The main sound effect registry (178 "효과음(WAV) 등록"): the WAV file of each of the
// runtime's sound events 0..8 (maineff.eff, runtime/maineff), chosen through the WAV box,
// heard with "재생" and emptied by "X" or by "RESET" (after asking). "저장" writes all 100
// entries and closes; "취소" closes without writing. Sound runs while it is open; without
// a sound device the dialog says so and does not open.
#pragma once
#include "platform/types.h"

constexpr int kSndregDialogId = 178;
constexpr int kSndregRows = 10;  // the tenth row is hidden
// Row i's controls are these ids + i.
constexpr int kSndregFirstPathEdit = 1780, kSndregFirstPickButton = 1790, kSndregFirstClearButton = 1800,
              kSndregFirstPlayButton = 1810;
constexpr int kSndregSaveButton = 1820, kSndregResetButton = 1821, kSndregCancelButton = 1822;
constexpr int kSndregToolbarButton = 40175;
constexpr int kSndregWavTemplate = 240, kSndregListenCheck = 1049;
inline constexpr const char* kSndregPlacementFile = "effdeu.ret";

// Runs the dialog modal without owner; nothing while it is open.
void sndreg_open(pf::Hwnd owner);
// Posts WM_CLOSE to the dialog when it is open.
void sndreg_close();
// The dialog's window, 0 while it is closed.
pf::Hwnd sndreg_get_hwnd();
