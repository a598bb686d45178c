// Talk files: the talk table (.VTT) that says which dialogue an NPC plays, and the
// dialogue file (.VTK) that holds the lines of one conversation. The game reads both
// while it plays a talk; the story editors write them with the same module.
//
// Both files are little-endian; a text is an int32 length and that many CP949 bytes
// without terminator. Paths inside are project-relative in the system's form.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr std::size_t kTalkNameMax = 199;      // bytes of a file name in either file
inline constexpr int kTalkRandomMax = 10;             // random talks of a table
inline constexpr int kTalkLinesMax = 100;             // lines of a dialogue file
inline constexpr std::size_t kTalkLineTextMax = 100;  // bytes of a line's text and of its face key

// Talk kinds of a table, as the talk table editor offers them.
enum TalkKind : std::int32_t {
    kTalkKindPlain = 0,     // "일반대화"
    kTalkKindStore = 1,     // "상점대화"
    kTalkKindTavern = 2,    // "주점대화"
    kTalkKindInn = 3,       // "여관대화"
    kTalkKindHospital = 4,  // "병원대화"
};

// One talk table. An empty name means the field is not set; a condition or a script
// start applies only when both its names are set.
struct TalkTable {
    std::int32_t kind = 0;  // read and kept; the game does not use it
    std::string item_group;  // read and kept; the game does not use it
    std::string first_talk;
    std::int32_t random_count = 0;  // 0..10
    std::array<std::string, kTalkRandomMax> random_talks;
    std::string curse_talk;
    std::int32_t curse_once = 1;  // 1: only while the NPC's curse-talk count is 0
    std::string item_cond_item, item_cond_talk;        // item carried -> dialogue
    std::string done_cond_talk, done_cond_reply;       // talk played -> dialogue
    std::string script_cond_script, script_cond_talk;  // script started -> dialogue
    std::int32_t done_once = 0;
    std::int32_t script_once = 0;
    std::string start_item, start_item_script;      // item carried -> script
    std::string start_talk, start_talk_script;      // talk played -> script
    std::string start_script, start_script_next;    // script started -> script
};

// The one current table of the play, replaced by each talk_read_vtt.
extern TalkTable talk_table;
// The talk table editor's name for the same record.
using VttRecord = TalkTable;

// One line of a dialogue file.
struct TalkLine {
    std::int32_t speaker = 0;  // 1 the opponent; any other value is me
    std::string text;          // shown text or a keyword line; empty none
    std::string face;          // face key of an opponent's line; empty keeps the face
};

// One dialogue file.
struct TalkFile {
    std::int32_t kind = 0;          // read and kept; the game does not use it
    std::string me_speaker;         // .CHP package name; empty: the player
    std::string opponent_speaker;   // .CHP package name; empty: the NPC talked to
    std::vector<TalkLine> lines;    // at most kTalkLinesMax
};

// What reading a talk file came to.
enum class TalkRead {
    ok,
    missing,  // the file does not open
    refused,  // another magic, or a count, a length or a field the file does not hold
};

// Empties every text of the current table, random count 0, done once and script once 0,
// curse once 1.
void talk_table_clear();
// Takes a .VTT apart into table (cleared first); ok or refused.
TalkRead talk_parse_vtt(std::span<const std::uint8_t> bytes, TalkTable& table);
// Reads the .VTT at path into table. ok; missing (nothing shown); refused after showing
// "VTT화일이 아닙니다.". The table is empty unless ok.
TalkRead talk_load_vtt(const char* path, TalkTable& table);
// Reads the .VTT at path into the current table. 1; 0 when the file is missing (silent)
// or refused ("VTT화일이 아닙니다."); the table is then left empty.
int talk_read_vtt(const char* path);
// The bytes of a .VTT; empty when a name is over kTalkNameMax bytes or the random count
// lies outside 0..10.
std::string talk_vtt_bytes(const TalkTable& table);
// Writes the table to path through a temporary file; 1, or 0 (the old file untouched).
int talk_write_vtt(const char* path, const TalkTable& table);

// Empties a dialogue file record (kind 0, no speakers, no lines).
void talk_file_clear(TalkFile& file);
// Releases the lines of a record (the record is then empty).
void talk_file_free(TalkFile& file);
// Takes a .VTK apart into file (cleared first); ok or refused.
TalkRead talk_parse_vtk(std::span<const std::uint8_t> bytes, TalkFile& file);
// Reads the .VTK at path into file. ok; missing (nothing shown: the caller tells the
// player); refused after showing "VTK화일 형식이 다릅니다.". The record is empty unless ok.
TalkRead talk_load_vtk(const char* path, TalkFile& file);
// talk_load_vtk as 1 (read) or 0.
int talk_read_vtk(const char* path, TalkFile& file);
// The bytes of a .VTK; empty when a speaker is over kTalkNameMax bytes, a text or face
// over kTalkLineTextMax bytes or there are more than kTalkLinesMax lines.
std::string talk_vtk_bytes(const TalkFile& file);
// Writes the record to path through a temporary file; 1, or 0 (the old file untouched).
int talk_write_vtk(const char* path, const TalkFile& file);
