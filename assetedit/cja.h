// The starting equipment file <name>.cja: exactly 18 item paths, the eight body places
// (head, around the head, left hand, around it, right hand, around it, body, feet) and
// ten further items, each a stored text of at most 299 bytes (empty for none).
#pragma once
#include <array>
#include <string>

constexpr int kCjaPlaces = 8, kCjaExtras = 10, kCjaEntries = kCjaPlaces + kCjaExtras;
constexpr int kCjaTextMax = 299;
using CharEquipment = std::array<std::string, kCjaEntries>;

// The bytes of a .cja.
std::string cja_file_bytes(const CharEquipment& items);
// Reads a .cja's 18 paths into *items (emptied first); 1, or 0 for a negative length, a
// text past 299 bytes or a short file (left empty).
int cja_parse(const std::string& bytes, CharEquipment* items);

#include "platform/types.h"

constexpr int kCjaDialogId = 222;
constexpr int kCjaList = 2112, kCjaListAdd = 1571, kCjaListRemove = 1572, kCjaOk = 2096, kCjaSave = 2097;
inline constexpr const char* kCjaPlacementFile = "basehaveg.ret";
// The controls and the place code of body place p (0..7, .cja order).
struct CjaPlace {
    int field, choose, clear, place;
};
constexpr std::array<CjaPlace, kCjaPlaces> kCjaPlaceControls = {{{2098, 2104, 2106, 1},
                                                                  {2099, 2105, 2107, 2},
                                                                  {2100, 1554, 2108, 3},
                                                                  {2101, 1556, 1557, 4},
                                                                  {2109, 1555, 2111, 3},
                                                                  {2110, 1569, 1570, 4},
                                                                  {2102, 1563, 1564, 5},
                                                                  {2103, 1565, 1566, 6}}};

// The starting equipment page over owner: refused without a personal name, asked about
// without a job; the job and weapon kind tables are loaded while it is open.
void cja_open(pf::Hwnd owner);
