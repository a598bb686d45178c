// The battle editor: dialog 230 "전투에디터", run modally without owner, that names a
// battle's background, the characters of both sides, its end condition, reward items,
// music and gold, and keeps them in a .JEN file (battle/jen.h reads and writes it).
//
// The dialog shows eight rows of each column; rows 9 and 10 stay in the buffers, so a
// loaded file's rows 9 and 10 are written back unchanged.
#pragma once
#include <cstdint>

#include "battle/jen.h"
#include "platform/types.h"
#include "shell/app_state.h"

constexpr int kJenedDialog = 230;
constexpr const char* kJenedDialogCaption = "전투에디터";
constexpr int kJenedRows = 10;
constexpr int kJenedShownRows = 8;
constexpr std::size_t kJenedTextMax = 99;  // bytes of every text of the editor
enum JenedId : int {
    kJenedBackPick = 3001, kJenedBack = 3002, kJenedBackClear = 3003,
    kJenedMusicPick = 3004, kJenedMusic = 3005, kJenedMusicClear = 3006,
    kJenedLeftField = 3010, kJenedLeftPick = 3020, kJenedLeftClear = 3030,     // + row 0..9
    kJenedRightField = 3040, kJenedRightPick = 3050, kJenedRightClear = 3060,  // + row 0..9
    kJenedItemField = 3070, kJenedItemPick = 3080, kJenedItemClear = 3090,     // + row 0..9
    kJenedEndPick = 3100, kJenedEnd = 3101, kJenedEndClear = 3102, kJenedEndPercent = 3103,
    kJenedWholeParty = 3104, kJenedGold = 3105,
    kJenedSave = 3106, kJenedLoad = 3107, kJenedNew = 3108, kJenedCancel = 3109, kJenedFileName = 3110,
};

struct BattleEditor {
    JenFile battle;  // texts at most 99 bytes; the gold lives in its field
    pf::Hwnd dialog = 0;
    std::int32_t refreshing = 0;
    char path[kFileNameBufSize] = {};
    char char_dir[kPathBufSize] = {};    // jenchar.dir
    char battle_dir[kPathBufSize] = {};  // jentoo.dir
    char item_dir[kPathBufSize] = {};    // jenitem.dir
    char ret_folder[kPathBufSize] = {};  // carried in jende.ret
};
extern BattleEditor jened_ed;

// Runs dialog 230 modally without owner and returns when it closes; nothing while open.
void jened_open();
pf::Hwnd jened_get_hwnd();
void jened_close();
// Writes the buffers and the gold field to path; 1, or 0 after "화일을 열수 없읍니다.".
int jen_write(const char* path);
// Reads path into the buffers and the gold field; 0 (nothing changed) for a missing or
// damaged file (a message) or one with a text longer than 99 bytes (a message).
int jen_read(const char* path);
