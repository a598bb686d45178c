// Save games of test play: one file per save in the folder "saveload" ("saveload\abc.sav"
// for the name abc), written at once from the save/load screen and read back at the start
// of the game loop's next frame after the screen armed it.
//
// File, little-endian: the 61708-byte header (magic "QVSAVE1.00", field path char[200],
// 2 zero bytes, int32 party count 0..20, leader name char[50], 2 zero bytes, 20 party
// records of 3072 bytes, unused ones zero), then the inventory block, the progress block,
// int32 area sequence counter, int32 party gold, the pending hide/show lists (2 x 5000),
// the 20 object-event done flags (int32 each) and int32 bottom-panel option.
//
// A file is checked whole (every section, and nothing after the last) before the running
// game is touched, so a damaged or vanished save leaves the game as it was.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/fchar_save.h"

inline constexpr const char* kSaveFolder = "saveload";
inline constexpr const char* kSaveMagic = "QVSAVE1.00";
inline constexpr std::size_t kSaveMagicBytes = 10;
inline constexpr std::size_t kSaveHeaderBytes = 61708;
inline constexpr std::size_t kSaveFieldPathBytes = 200;
inline constexpr std::size_t kSaveLeaderBytes = 50;
inline constexpr std::size_t kSavePathMax = 300;  // bytes of a save path, terminator included
// What the save and load give the player to read.
inline constexpr const char* kSaveNoLeaderText = "진행캐릭터의 이름이 없읍니다.";
inline constexpr const char* kSaveBadNameText = "이 이름으로는 저장할수 없읍니다.";
inline constexpr const char* kSaveWriteFailedText = "세이브 화일을 쓸수 없읍니다.";
inline constexpr const char* kSaveNoFieldFileText = "필드화일이 없어 게임을 저장할수 없읍니다.\n필드를 먼저 저장하세요.";
inline constexpr const char* kSaveReadFailedText = "세이브 화일을 읽을수 없읍니다.";
inline constexpr const char* kSaveLoadingText = "Loading...";

// The header in memory: filled before writing, read back when loading.
struct SaveHeader {
    std::string field_path;          // at most 199 bytes
    std::string leader_name;         // at most 49 bytes
    std::vector<SavedChar> party;    // at most 20
};
// The one header of the module (the last written or read).
SaveHeader& save_header();

// 1 when the name can name a save file: not null or empty, no '\', '/', ':', no "..",
// no control byte (below 0x20 or 0x7F), and the path fits 300 bytes.
int save_name_ok(const char* name);
// "saveload\" + name + ".sav" in a static buffer; empty for a name save_name_ok refuses.
const char* save_make_path(const char* name);

// Fills the header from the running game: field path, leader name (without a controlled
// character "진행캐릭터의 이름이 없읍니다." is shown and it stays empty), the party in
// instance order, at most 20.
void save_fill_header();
// The 61708 header bytes.
std::vector<std::uint8_t> save_header_bytes(const SaveHeader& header);
// Reads the header bytes: 1, or 0 (out untouched) for another magic, a count outside
// 0..20, an instance outside 0..99, or a text without its terminator inside its field.
int save_header_parse(std::span<const std::uint8_t> bytes, SaveHeader& out);
// The whole file for the running game (the header filled first).
std::vector<std::uint8_t> save_file_bytes();
// Checks a whole file's bytes: the header, each section as its reader takes it, and no
// byte after the last section. 1 with the header in out, else 0 (out untouched).
int save_check_bytes(std::span<const std::uint8_t> bytes, SaveHeader& out);

// Writes the save of that name through a temporary file renamed over the old one (the
// folder "saveload" made when missing). 1 written; 0 with a message for a name that
// save_name_ok refuses, a field that has no file yet (mad_get_path empty) or a failed
// write (an old file of that name is then untouched).
int save_write(const char* name);
// 1 when the file of that name opens and starts with "QVSAVE1.00"; 0 otherwise.
int save_check_magic(const char* name);
// Arms the load of that save when save_check_magic accepts it: 1; else 0, nothing armed.
int save_request_load(const char* name);
// 1 while a load is armed (the in-game menu leaves when it sees one).
int save_load_pending();
// Disarms it; the armed path is cleared.
void save_clear_pending();
// The armed path; empty when none.
const char* save_pending_path();
// Removes the save file of that name: 1 removed, 0 for a refused name or no such file.
int save_delete(const char* name);

// The game loop's first step of each frame: nothing without an armed load. The armed
// file is read and checked whole; a damaged or vanished one is reported with
// "세이브 화일을 읽을수 없읍니다." and the game goes on unchanged. Otherwise the world is
// reset and rebuilt from it: inventory, progress, counter, gold, pending lists, event
// flags, panel option, party, then the saved field at the leader's saved place, the panel
// and message log placed for the option, any running script ended. Disarmed either way.
void save_apply_pending_load();
// Applies a save file's bytes already checked by save_check_bytes (the steps above
// after the check). 1, or 0 (nothing changed) when the bytes do not check.
int save_apply_bytes(std::span<const std::uint8_t> bytes);
