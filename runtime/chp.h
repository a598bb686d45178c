// The character package (.CHP) as the runtime reads it: a stored-string magic "캐TOTAL",
// then 14 sections in a fixed order, each opened by a present byte (sections 1..4 present
// when it is not 0, the later ones when it is 1):
//   1 personal data  uint32 size; name, int32 age, byte sex, race, byte kind, byte battle
//                    flag, byte element, job name
//   2 abilities      uint32 size; int32 start level, int32 count n (<= 50), 99 rows of n int32
//   3 keywords       uint32 size; int32 count; per keyword: keyword, int32 key, int32
//                    control key, .CHR path
//   4 motion match   uint32 size; int32 used forms n (<= 20); exactly 20 {int32 form, path}
//   5 talk faces     uint32 size; uint32 count (<= 50); per face: talk key, picture
//                    (a byte 'E' in place of this present byte ends the package)
//   6 face picture   text
//   7 magic sprites  int32 count (<= 50), int32 element (skipped), count texts
//   8 skill sprites  int32 count (<= 100), count texts
//   9 (never present)
//  10 base magic     int32 count (<= 10), count texts;  11 base skills: the same
//  12 level gains    int32 count (<= 99), count pairs of texts (magic, skill)
//  13 equipment      uint32 size; 18 texts (item files)
//  14 pose sprites   int32 count (<= 9), count texts
// Texts are an int32 length and that many bytes. A package may end before any section
// from 6 on. Texts of sections 6 to 14 are shorter than 200 bytes, others shorter than 300.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"
#include "runtime/chartype.h"

constexpr int CHP_MAGIC_MAX = 19;  // bytes of the magic a package may carry
constexpr int CHP_TEXT_MAX = 299;  // bytes of a text in sections 1 to 5

// Why a package did not read.
enum class ChpError {
    none,
    missing,       // the file does not open ("<path> 화일이 없음")
    bad_magic,     // not "캐TOTAL", or a magic of 20 bytes or more (silent)
    no_person,     // section 1 absent ("인적사항을 입력하세요.")
    damaged,       // a count or text past its limit, or the file cut inside a section
};

// Reads the package into type, which is emptied first (its old clips freed) and then
// filled: keyword clips widen its box (left in x, y, w, h as a size), motion-match clips
// set the base and time-out clips. Shows the message of a missing package, of missing
// personal data and of a damaged one; on any error the type is left empty (clips freed).
ChpError chp_read(const char* package_path, CharType& type);
// Copies the personal name of the package into buffer (size bytes with the terminator,
// cut at a whole character); 1, or 0 when the file is missing, is no package or has no
// personal data.
int chp_read_person_name(const char* package_path, char* buffer, int size);


// ---- the package of a character's per-character files --------------------------------------
// The files CETEM00\<name>.inj, .sif, .ckw, .mat, .ctd, .mfc, .min, .gin, .cma, .cgi, .lhv,
// .cja and .cgs (below the current folder, the project folder) become the 14 sections in
// that order (section 9 always absent); a missing file is an absent section.

// The package bytes of the character name; skill_count strings are taken from the .gin
// (the skill registry's count, cut or padded with empty strings). nullopt when a sub-file
// does not fit the package: a count past its table (.min 50, .gin 100, .cma/.cgi 10,
// .lhv 99, .cgs 9), a negative length or a text of 200 bytes or more in sections 6 to
// 14, a file shorter than its magic, a short file.
std::optional<std::string> chp_build(const char* name, int skill_count);
// 1 when the runtime reader takes the package bytes whole (counts, texts, presence bytes
// 0 or 1, section 9 absent, nothing left over), else 0. Loads no clip.
int chp_check(const std::string& bytes);

enum class ChpWrite {
    written,
    damaged,      // a sub-file does not fit (nothing written)
    not_written,  // the file could not be written (an old file stays as it was)
};
// Writes the package of the character name to path through a temporary file renamed
// over the old one. On damaged, *fault (when given) names the sub-file at fault by its
// extension ("cja"; "inj" too when the personal data is missing).
ChpWrite chp_write(pf::Hwnd owner, const char* name, const char* path, int skill_count,
                   std::string* fault = nullptr);
