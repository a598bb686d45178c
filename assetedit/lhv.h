// The level gains page (dialog 226 "레벨별 마법기술 획득") and its file <name>.lhv: the
// magic and the skill the character gains at each level 1..99.
#pragma once
#include <array>
#include <string>

#include "platform/types.h"
#include "runtime/chartype.h"

constexpr int kLhvDialogId = 226;
constexpr int kLhvNameMax = 99;  // bytes of a magic or skill name
inline constexpr const char* kLhvPlacementFile = "levelhave.ret";

struct LevelGains {
    std::array<std::string, CHAR_LEVELS> magic, skill;
    friend bool operator==(const LevelGains&, const LevelGains&) = default;
};
// The bytes of a .lhv: 99 and the 99 pairs.
std::string lhv_file_bytes(const LevelGains& gains);
// Reads a .lhv's bytes into *gains (emptied first); 1, or 0 for a count outside 0..99, a
// name past 99 bytes or a short file (gains left empty).
int lhv_parse(const std::string& bytes, LevelGains* gains);

// The level magic check of the save command: 1 when every magic of the .lhv has the
// attribute (or there is no .lhv); else 0 after the message naming the first that differs.
int lhv_check_attribute(pf::Hwnd owner, int attribute);

// Runs the page modal over owner.
void lhv_open(pf::Hwnd owner);
