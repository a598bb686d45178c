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
