// The weapon kinds: the names that items, skills and jobs refer to, kept in mugi.dat in
// the project folder (relative name, current folder); the index of a name in the loaded
// list is its weapon number. Without mugi.dat the ten default kinds stand in, in the
// order of MUGI_DEFAULT_NAMES.
//
// mugi.dat: int32 count (0..50); per entry int32 length (1..99) and the name's bytes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/regfile.h"

constexpr const char* kWeaponKindFileName = "mugi.dat";
constexpr int MUGI_MAX = 50;       // weapon kinds in the list
constexpr int MUGI_NAME_MAX = 99;  // bytes of a name
constexpr int MUGI_DEFAULT_COUNT = 10;

// The ten default weapon kinds and their built-in numbers ("특(特)" is 9, not 6).
extern const std::array<const char*, MUGI_DEFAULT_COUNT> MUGI_DEFAULT_NAMES;
extern const std::array<int, MUGI_DEFAULT_COUNT> MUGI_DEFAULT_NUMBERS;

// The ten default names as a list.
std::vector<std::string> mugi_default_list();
// Reads mugi.dat into names (cleared first; empty on anything but ok); refused for a
// count past 50, a name of 0 or more than 99 bytes or a short file.
RegRead mugi_read_file(std::vector<std::string>* names);
// Writes mugi.dat (count, then each name as length and bytes); true when written, false
// (the old file kept) when it could not be.
bool mugi_save(const std::vector<std::string>& names);
// The bytes mugi_save writes.
std::string mugi_file_bytes(const std::vector<std::string>& names);

// Empties the run-time list and reads mugi.dat into it. A missing file beeps and shows
// "무기화일이 없읍니다.", a refused one beeps and says it cannot be read; either way the
// ten default kinds fill the list. Returns how the read went.
RegRead mugi_load();
// Empties the run-time list.
void mugi_free();
// Weapon kinds in the run-time list.
int mugi_count();
// The name of weapon kind index; null when index is not below the count.
const char* mugi_get_name(int index);
// The weapon number of a name: -1 without a message for a null or empty name; the index
// of the first exact match (with case), or, while the defaults stand in for a missing
// mugi.dat, the default's built-in number (as mugi_default_no); -1 with the message
// "무기종류를 찿을수 없음-get_mugi_no()" when none matches.
int get_mugi_no(const char* name);
// The built-in number of a default weapon kind (full name with its character in
// parentheses, compared exactly); -1 for a null, empty or other name.
int mugi_default_no(const char* name);
