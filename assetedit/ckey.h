// The project's 50 common action keywords (comkey.def), their dialog (170 "공통 동작
// 키워드") and the picker (176 "공용키워드 선택") that the character keyword page, the
// field editor and the script editor use.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/types.h"

constexpr int kCkeyDialogId = 170, kCkeyPickerId = 176;
constexpr int kCkeyEntries = 50, kCkeyVisible = 10, kCkeyFirstLast = 41, kCkeyFixed = 10;
constexpr int kCkeyScrollBar = 1244, kCkeyOk = 2255, kCkeyPickerScrollBar = 1295;
constexpr int kCkeyKeywordMax = 39;  // bytes of a keyword as typed
constexpr int kCkeyToolbarButton = 40184;
inline constexpr const char* kCkeyFileName = "comkey.def";
inline constexpr const char* kCkeyMagic = "KEYWORD";
inline constexpr const char* kCkeyPlacementFile = "ckeyword.ret";
inline constexpr const char* kCkeyPickerPlacementFile = "comkeyview.ret";

// Controls of visible row i (0..9) of dialog 170.
constexpr int ckey_number_id(int i) { return 2256 + i; }
constexpr int ckey_keyword_id(int i) {
    constexpr std::array<int, kCkeyVisible> ids = {1081, 1082, 1227, 1228, 1229, 1230, 1231, 1232, 1233, 1234};
    return ids[static_cast<std::size_t>(i)];
}
constexpr int ckey_key_id(int i) { return i == 0 ? 1034 : 1044 + i - 1; }
constexpr int ckey_ctrl_key_id(int i) { return i == 0 ? 1035 : 1053 + i - 1; }
// Controls of visible row i of the picker.
constexpr int ckey_pick_number_id(int i) { return 1270 + i; }
constexpr int ckey_pick_keyword_id(int i) { return 1296 + i; }
constexpr int ckey_pick_key_id(int i) { return 1306 + i; }
constexpr int ckey_pick_ctrl_key_id(int i) {
    constexpr std::array<int, kCkeyVisible> ids = {1322, 1323, 1324, 1319, 1320, 1321, 1316, 1317, 1318, 1325};
    return ids[static_cast<std::size_t>(i)];
}

struct CommonKeyword {
    std::string keyword;
    std::int32_t key = 0, ctrl_key = 0;
    friend bool operator==(const CommonKeyword&, const CommonKeyword&) = default;
};
using CommonKeywordTable = std::array<CommonKeyword, kCkeyEntries>;

// The table as last read or stored.
CommonKeywordTable& comkey_table();
// The bytes of comkey.def: the magic and all 50 entries.
std::string comkey_file_bytes(const CommonKeywordTable& table);
// Empties the table and reads comkey.def; a missing file, another magic or a damaged
// file (a text past 51 bytes, a short file) leave it empty. 1 when read.
int comkey_read();
// Writes comkey.def; 1, or 0 when it cannot be written.
int comkey_write();

// Runs dialog 170 modal without owner; 0 at once when it is open, else 1.
int ckey_open();
void ckey_close();
pf::Hwnd ckey_get_hwnd();
// Runs the picker modal without owner unless it is open; mode 0 also hands the entry to
// the character keyword page. Always 1.
int ckey_pick(int mode);
// The keyword picked in the picker's last run (empty without a pick).
const char* ckey_get_picked();
