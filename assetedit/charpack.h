// A character described whole (the sample maker's and the fixtures' characters): its
// per-character files are written with the pages' own file modules, then the package is
// gathered from them by the runtime's package writer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct CharPackKeyword {
    std::string keyword;
    std::int32_t key = 0, control_key = 0;
    std::string chr;  // .CHR path, project-relative
};
struct CharPackPlan {
    std::string name, race, job;  // the personal name, race and job
    std::int32_t age = 20;
    std::uint8_t sex = 1, kind = 0, attribute = 0;
    std::int32_t start_level = 1;
    std::int32_t ability_count = 0;       // columns (<= 50)
    std::vector<std::int32_t> abilities;  // 99 x ability_count values, row by row (missing: 0)
    std::vector<CharPackKeyword> keywords;
    std::string base_clip;                // the base form's clip ("" none)
    std::string face;                     // the menu face sprite ("" none: no .mfc)
    std::vector<std::string> equipment;   // item files of the 18 .cja entries (none: no .cja)
    std::vector<std::string> poses;       // battle pose sprites 0..8 (none: no .cgs)
};

// Writes CETEM00\<stem>.inj, .sif, .ckw (and .mfc, .mat, .cja, .cgs when the plan has them), the
// stem being the package file's name up to its first ".", then the package at path. 1, or
// 0 when a file could not be written or the package writer refused.
int charpack_write(const char* path, const CharPackPlan& plan);
