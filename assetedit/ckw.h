// The character keyword page (dialog 175 "캐릭터 키워드") and its file <name>.ckw: up to 50
// action keywords of the current character, each with two keys (scan codes, 0 none) and a
// .CHR clip. Ten rows show at a time over the 50.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/types.h"

constexpr int kCkwDialogId = 175;
constexpr int kCkwRows = 50, kCkwVisible = 10, kCkwFirstLast = 41;
constexpr int kCkwScrollBar = 1294, kCkwOk = 1336, kCkwCheck = 1337;
constexpr int kCkwTextMax = 299;
inline constexpr const char* kCkwPlacementFile = "charkey.ret";
inline constexpr const char* kCkwMagic = "CHARKEYWORD";

// The controls of visible row i (0..9).
constexpr int ckw_label_id(int i) { return 1282 + i; }
constexpr int ckw_keyword_id(int i) { return 1316 + i; }
constexpr int ckw_key_id(int i) { return 1326 + i; }
constexpr int ckw_ctrl_key_id(int i) { return 1338 + i; }
constexpr int ckw_take_id(int i) { return i == 0 ? 1292 : 1295 + i - 1; }
constexpr int ckw_clip_id(int i) {
    constexpr std::array<int, kCkwVisible> ids = {1083, 1084, 1241, 1238, 1239, 1240, 1235, 1236, 1237, 1242};
    return ids[static_cast<std::size_t>(i)];
}
constexpr int ckw_choose_id(int i) { return i == 0 ? 1293 : 1304 + i - 1; }
constexpr int ckw_clear_clip_id(int i) { return i < 3 ? 1313 + i : 1348 + i - 3; }
constexpr int ckw_clear_row_id(int i) { return 1355 + i; }

struct CharKeywordRow {
    std::string keyword;
    std::int32_t key = 0, ctrl_key = 0;
    std::string clip;  // project-relative .CHR path
    friend bool operator==(const CharKeywordRow&, const CharKeywordRow&) = default;
};
using CharKeywordTable = std::array<CharKeywordRow, kCkwRows>;

// The page's rows (as last loaded or stored).
CharKeywordTable& ckw_rows();

// The bytes of a .ckw: the magic, the count and the rows that hold something (a keyword,
// a clip, or both keys set), in table order.
std::string ckw_file_bytes(const CharKeywordTable& rows);
// Reads a .ckw's bytes into rows 0..count-1 of *rows (emptied first); 1, or 0 for another
// magic, a count past 50, a text past 299 bytes or a short file (rows left empty).
int ckw_parse(const std::string& bytes, CharKeywordTable* rows);
// Empties the rows and reads the current character's .ckw into them; 1 when read.
int ckw_read();
// Writes the rows to the current character's .ckw; 1, or 0 when it cannot be written.
int ckw_write();

// The conflicts of "오류검사": "키워드 중복", "제어키 중복", or null when there is none.
const char* ckw_find_conflict(const CharKeywordTable& rows);

// A common keyword handed to the page (the picker in mode 0): checks it against the rows
// and, while the page is open, writes it into the target row. 1 when taken.
int chared_take_common_keyword(const char* keyword, std::int32_t key, std::int32_t ctrl_key);
// The keyword last handed over (empty when the entry was empty).
const char* chared_get_picked_keyword();

// Runs the page modal over owner unless it is open.
void ckw_open(pf::Hwnd owner);
// The page's window, 0 while closed.
pf::Hwnd ckw_get_hwnd();
