// The object-event script editor: dialog 310 "오브젝트 이벤트를 위한 스크립터 발생 에디터",
// run modally without owner, that edits the 20 entries of the project file "oes" (up to
// three object-event keywords and the script they start; runtime/script.h reads and
// writes the file), one entry at a time by its number 1..20.
#pragma once
#include <array>
#include <cstdint>

#include "platform/types.h"
#include "runtime/script.h"
#include "shell/app_state.h"

constexpr int kOesedDialog = 310;
constexpr const char* kOesedDialogCaption = "오브젝트 이벤트를 위한 스크립터 발생 에디터";
enum OesedId : int {
    kOesedSpin = 2343, kOesedNumber = 2344, kOesedKeyword1 = 2345, kOesedKeyword2 = 2346, kOesedKeyword3 = 2347,
    kOesedScript = 2348, kOesedPickScript = 2349, kOesedClearScript = 2350, kOesedSave = 2334, kOesedOk = 2335,
};

struct ObjectEventEditor {
    std::array<OesEntry, kScrObjectEvents> entries;  // texts only
    std::int32_t current = 1;                        // 1..20 (briefly outside while corrected)
    pf::Hwnd dialog = 0;
    char folder[kPathBufSize] = {};                  // the script box's (oes_scr.ret)
};
extern ObjectEventEditor oesed_ed;

// Runs dialog 310 modally without owner and returns when it closes; when it is open
// already, activates it instead.
void oesed_open();
pf::Hwnd oesed_get_hwnd();
void oesed_close();
// Fills the 20 entries from "oes" (all empty first); 0 when it is missing or refused.
int oes_read();
// Stores the dialog's fields into the current entry, then writes "oes"; 1, or 0 after
// "화일을 열수 없읍니다." when it cannot be written.
int oes_write(pf::Hwnd dialog);
