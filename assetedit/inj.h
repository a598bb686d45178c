// The personal data of a character, <name>.inj, and its page (dialog 183 "인적사항").
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

constexpr int kInjDialogId = 183;
constexpr int kInjName = 1409, kInjAge = 1410, kInjRace = 1411, kInjJob = 1412, kInjMale = 2034, kInjFemale = 2035,
              kInjAttributeList = 2140, kInjJobClear = 1556, kInjJobPick = 2158, kInjOk = 2139;
// The kind buttons: PLAYER, NON-PLAYER, bird, MONSTER, battle bird, undead.
constexpr int kInjKindPlayer = 2259, kInjKindNonPlayer = 2260, kInjKindBird = 2261, kInjKindMonster = 2262,
              kInjKindBattleBird = 2263, kInjKindUndead = 2264;
constexpr int kInjTextMax = 299;  // bytes of the name, race and job
inline constexpr const char* kInjPlacementFile = "charinjek.ret";

// Character kinds as stored.
enum CharKindValue : std::uint8_t {
    kCharNonPlayer = 0, kCharPlayer = 1, kCharMonster = 2, kCharBird = 3, kCharBattleBird = 4, kCharUndead = 5
};
constexpr std::uint8_t kCharNoAttribute = 6;  // "무속성"

// The .inj record, with the defaults of a missing file.
struct CharProfile {
    std::string name;
    std::int32_t age = 0;
    std::uint8_t sex = 1;  // 1 male, 0 female
    std::string race;
    std::uint8_t kind = kCharPlayer;
    std::uint8_t battle = 0;
    std::uint8_t attribute = kCharNoAttribute;
    std::string job;
    friend bool operator==(const CharProfile&, const CharProfile&) = default;
};

// Reads the .inj of the character name into *out (the defaults first); 1 when read, 0
// when the file is missing or damaged (a text past 299 bytes, a short file: defaults).
int inj_read_file(const char* name, CharProfile* out);
// Writes the .inj of the character name through a temporary file; 1, or 0 when it cannot
// be written or a text is longer than 299 bytes.
int inj_write_file(const char* name, const CharProfile& profile);
// The bytes of a .inj.
std::string inj_file_bytes(const CharProfile& profile);

// The current character's personal name into buffer (300 bytes); 1 when the file is
// there and the name is not empty, else 0.
int inj_read_name(char* buffer);
// The current character's job into buffer (300 bytes); 1 when it is not empty, else 0.
int inj_read_job(char* buffer);
// The current character's attribute byte as a signed value; 0 when the file is missing.
int inj_read_attribute();

// Runs the page modal over owner (the current character must have a name).
void inj_open(pf::Hwnd owner);
