// The motion matching page (dialog 184 "동작일치") and its file <name>.mat: 20 rows that
// link the character's forms (0 base, 1 low power, 2 time-out, -1 none) to clips.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/types.h"

constexpr int kMatDialogId = 184;
constexpr int kMatRows = 20, kMatVisible = 10, kMatFirstLast = 11;
constexpr int kMatScrollBar = 1421;
constexpr int kMatTextMax = 299;
inline constexpr const char* kMatPlacementFile = "charmatch.ret";
inline constexpr const char* kMatMagic = "CHATMAT";

constexpr int mat_name_id(int i) {
    constexpr std::array<int, kMatVisible> ids = {1423, 1427, 1430, 1433, 1436, 1439, 1442, 1445, 1448, 1451};
    return ids[static_cast<std::size_t>(i)];
}
constexpr int mat_clip_id(int i) {
    constexpr std::array<int, kMatVisible> ids = {1425, 1426, 1429, 1432, 1435, 1438, 1441, 1444, 1447, 1450};
    return ids[static_cast<std::size_t>(i)];
}
constexpr int mat_choose_id(int i) {
    constexpr std::array<int, kMatVisible> ids = {1424, 1428, 1431, 1434, 1437, 1440, 1443, 1446, 1449, 1452};
    return ids[static_cast<std::size_t>(i)];
}
constexpr int mat_clear_id(int i) { return 1453 + i; }

struct MotionMatchRow {
    std::int32_t form = -1;
    std::string clip;
    friend bool operator==(const MotionMatchRow&, const MotionMatchRow&) = default;
};
using MotionMatchTable = std::array<MotionMatchRow, kMatRows>;

// The rows before a file is read: forms 0, 1, 2 on rows 0..2, -1 elsewhere, no clips.
MotionMatchTable mat_default_rows();
// The name of row r's form ("Base Form", "Low-Power Form", "Time-out Form", "NON").
const char* mat_form_name(int row);
// The page's rows.
MotionMatchTable& mat_rows();

// The bytes of a .mat: the magic, the count of rows with a form and a clip, the 20 rows.
std::string mat_file_bytes(const MotionMatchTable& rows);
// Reads a .mat's bytes into *rows; 1, or 0 (rows untouched) for another magic, a text past
// 299 bytes or a short file.
int mat_parse(const std::string& bytes, MotionMatchTable* rows);
// Resets the rows and reads the current character's .mat; another magic beeps and says so
// over owner. 1 when read.
int mat_read(pf::Hwnd owner);
// Writes the rows; 1, or 0 when the file cannot be written.
int mat_write();

// Runs the page modal over owner.
void mat_open(pf::Hwnd owner);
