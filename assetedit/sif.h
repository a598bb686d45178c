// The level stat table of a character, <name>.sif, and its page (dialog 181 "캐릭터
// 능력치입력"): a grid of 10 levels x 6 abilities over the 99 x 50 table.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/types.h"
#include "runtime/chartype.h"

constexpr int kSifDialogId = 181;
constexpr int kSifLevelBar = 1382, kSifAbilityBar = 1385, kSifStartLevel = 1405, kSifOk = 2254;
constexpr int kSifRows = 10, kSifColumns = 6;
constexpr std::array<int, kSifColumns> kSifHeaders = {1384, 1454, 1465, 1476, 1487, 1498};
constexpr std::array<int, kSifRows> kSifLevelLabels = {1383, 1394, 1400, 1406, 1412, 1418, 1424, 1430, 1436, 1442};
inline constexpr const char* kSifPlacementFile = "charstatus.ret";

// The number field of the grid's cell at row (0..9) and column (0..5).
constexpr int sif_cell_id(int row, int column) { return 3000 + row * kSifColumns + column; }

// The table in memory: the start level and 99 rows of 50 values.
struct CharStatTable {
    std::int32_t start_level = 1;
    std::array<std::array<std::int32_t, CHAR_ABILITIES>, CHAR_LEVELS> values{};
};

// The editor's table (what the page shows) and the ability count read when it opened.
CharStatTable& sif_table();
std::int32_t sif_ability_count();

// Reads the current character's .sif into the table when the file is there: the table is
// cleared, then the start level, N and 99 rows of N values are read. A count outside
// 0..50 or a short file leaves the table cleared. 1 when read, else 0.
int sif_read();
// Clamps the table to 0..the maximum stat and writes the .sif with the ability count read
// when the page opened; 1, or 0 when the file cannot be written.
int sif_write();
// The bytes of a .sif of columns abilities per level.
std::string sif_file_bytes(const CharStatTable& table, std::int32_t columns);
// Reads a .sif's bytes into *table (cleared first); 1, or 0 when damaged.
int sif_parse(const std::string& bytes, CharStatTable* table, std::int32_t* columns);
// A start level typed in the field: 0 or less gives 1, 100 or more gives 99.
std::int32_t sif_clamp_start_level(std::int32_t level);

// Runs the page modal over owner.
void sif_open(pf::Hwnd owner);
// The page's window, 0 while it is closed.
pf::Hwnd sif_get_hwnd();
