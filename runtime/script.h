// The script interpreter: .SCR files of keyword lines that drive the story. One script
// runs at a time, in two ways: from the editors, where the pre-run executor carries its
// lines out at once until RUN starts a test play with the script still running; and in
// the game loop, one line a frame, many lines then waiting over several frames (the wait
// modes). Scripts are started in the play by the field's script areas, by object-event
// conditions (file "oes" in the project folder), by object item events and by the line
// callscript. Also the script and area state kept in save games.
//
// Texts are CP949. A line holds at most kScrLineMax bytes, a script kScrMaxLines lines;
// a keyword is compared exactly (length and bytes, case-sensitive).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "media/le_bytes.h"
#include "platform/ddraw.h"
#include "platform/msg.h"

inline constexpr int kScrMaxLines = 200;
inline constexpr std::size_t kScrLineMax = 99;       // bytes of one line
inline constexpr std::size_t kScrWordMax = 49;       // bytes of a line's first word
inline constexpr std::size_t kScrTextMax = 99;       // bytes of the handed-back text
inline constexpr int kScrKeywords = 56;
inline constexpr int kScrObjectEvents = 20;

// Wait modes (ScriptState::wait_mode).
enum ScrWait : std::int32_t {
    kWaitWalk = -1,       // idle, or a scripted character walk
    kWaitFlash = 0,
    kWaitQuake = 1,
    kWaitTalk = 2,
    kWaitFadeOut = 3,
    kWaitGlide = 4,       // view glide to a character and back
    kWaitGlideStart = 5,
    kWaitGlideReturn = 6,
    kWaitSprite = 8,
    kWaitSpriteGroup = 9,
    kWaitCharGroup = 10,
    kWaitFadeIn = 11,
    kWaitGlideCentre = 12,
};

// The opcodes: a keyword's index in the keyword table.
enum ScrOp : int {
    kOpRun = 0, kOpLoadMap = 1, kOpSpritePlay = 2, kOpCharMove = 3, kOpTalk = 4, kOpLoadChar = 5,
    kOpSetCharMove = 6, kOpTakeControl = 7, kOpKillChar = 8, kOpCtrlChar = 9, kOpNonCtrlChar = 10,
    kOpSetChar = 11, kOpTransDir = 12, kOpGlide = 13, kOpSecondPos = 14, kOpShowChar = 15,
    kOpHideChar = 16, kOpBattle = 17, kOpTransMot = 18, kOpSwapClips = 19, kOpCallScript = 20,
    kOpFadeOut = 21, kOpFlash = 22, kOpQuake = 23, kOpSetLevel = 24, kOpHaveItem = 25, kOpAddHp = 26,
    kOpAddMp = 27, kOpAddKi = 28, kOpMovieFull = 29, kOpPass = 30, kOpMovie = 31, kOpSetHp = 32,
    kOpSetMp = 33, kOpSetKi = 34, kOpAddLevel = 35, kOpGlideStart = 36, kOpGlideReturn = 37,
    kOpGlideEnd = 38, kOpShowObject = 39, kOpHideObject = 40, kOpEquip = 41, kOpChangeChar = 42,
    kOpSpriteGroupStart = 43, kOpSpriteGroupEnd = 44, kOpGameEnd = 45, kOpCharGroupStart = 46,
    kOpCharGroupEnd = 47, kOpCharReady = 48, kOpFadeIn = 49, kOpAddGold = 50, kOpSetGold = 51,
    kOpShowEverywhere = 52, kOpHideEverywhere = 53, kOpWavePlay = 54, kOpGlideFromCentre = 55,
};

// The keyword of each opcode, zero-filled to 30 bytes.
extern const std::array<std::array<char, 30>, kScrKeywords> scr_keyword_table;

// The one running script.
struct ScriptState {
    std::vector<std::string> lines;  // at most 200, leading blanks removed
    std::int32_t current = 0;        // index of the next line
    std::int32_t running = 0;
    std::int32_t waiting = 0;
    std::int32_t wait_mode = kWaitWalk;
    std::int32_t pass = 0;           // "통과" ran in this frame: the frame goes on
    std::int32_t start_play = 0;     // RUN ran in the pre-run: the play starts with the next line
    std::int32_t fade_level = 0;
    std::int32_t flash_count = 0, flash_phase = 0;
    std::int32_t quake_count = 0, quake_base_x = 0, quake_base_y = 0;
    std::string text;                // handed back by a line (at most 99 bytes)
};
ScriptState& scr_state();

// Calls towards the field editor, the talk runtime and the battle, which sit above or
// beside this module. Each default does what the system does without that part.
struct ScriptHooks {
    // The field editor's window, opened first when it is not open; 0 when there is none
    // (a pre-run script then cannot start a play).
    pf::Hwnd (*open_field_editor)() = nullptr;
    // A pre-run loadmap changed the field the editor holds (its path, view, repaint).
    void (*field_loaded_pre_run)() = nullptr;
    // Arms the talk of a "대화" line: the talk file, no talk data, speaker -1.
    void (*arm_talk)(const char* talk_file) = nullptr;
    // The next battle counts as started by a script / its battle file.
    void (*battle_mark_script)() = nullptr;
    void (*battle_set_file)(const char* file) = nullptr;
};
ScriptHooks& scr_hooks();
void scr_hooks_reset();

// ---- lines -----------------------------------------------------------------------------
// Reads a .SCR file into the lines (the old lines are cleared first). 1 when read; 0 for
// a missing or empty file, and (nothing kept) for a file that is short, holds more than
// 200 lines, a negative count or length, or a line longer than 99 bytes.
int scr_load(const char* path);
// The lines of an .SCR as stored (nothing trimmed or cut at a zero) into *lines: 1; 0
// (lines untouched) for a missing file, and for one that is short, holds a negative count
// or more than 200 lines, a negative length or a line longer than max_line bytes. A count
// of 0 reads as no line (1).
int scr_read_file(const char* path, std::size_t max_line, std::vector<std::string>* lines);
// The bytes of an .SCR holding the non-empty lines in order (int32 count, then each line
// as int32 length and bytes); an empty script is four zero bytes.
std::string scr_file_bytes(const std::vector<std::string>& lines);
// Writes scr_file_bytes through a temporary file renamed over path. 1 when written; 0
// (no file touched) when more than 200 lines hold text, one is longer than max_line
// bytes, or the file cannot be written.
int scr_write_file(const char* path, const std::vector<std::string>& lines, std::size_t max_line);
// Frees the lines (count 0, current line 0).
void scr_clear_lines();
// The opcode of the line's first blank-separated word: the first keyword of equal length
// and bytes; -1 for none and for a word longer than 49 bytes.
int scr_lookup_keyword(const char* line);

// The blank-separated words of a line (blanks: space, tab, line ends).
std::vector<std::string> scr_split_words(std::string_view line);
// A word read as "%d" reads it: an optional sign and the leading digits, held to the int32
// range; 0 without digits.
std::int32_t scr_to_int(std::string_view word);

// ---- running -------------------------------------------------------------------------
// Runs a script from the editors: opens the field editor, loads the script and carries
// its lines out with the pre-run executor; RUN starts the test play with the script
// running at the next line, and its result is returned once the play has ended. 0 when
// the script cannot be loaded (or RUN finds no field window); 1 when the lines ran out
// without RUN or stopped at an unknown word.
int scr_run_from_editor(const char* path);
// Starts a script in the running game (line 0, running, not waiting, mode -1) and marks it
// run in the play's progress record. 0 when it cannot be loaded (nothing runs).
int scr_start(const char* path);
// Executes the current line in the game: 1 with the opcode and the handed-back text set;
// 0 when the script ended (an unknown word, a line that reports 0, or no line left; the
// running flag is then clear).
int scr_step(int* opcode, std::string* text);
// The second stage of a line, in the same frame (not after "통과").
void scr_exec_stage2(int opcode, const std::string& text);
// The in-game executor for one line: 1 executed, 0 not (the script ends).
int scr_exec_in_game(int opcode, const char* line, std::string* text);
// The pre-run executor for one line (opcodes above 42 do nothing).
void scr_exec_pre_run(int opcode, const char* line);
// Frees the lines, resets the mouse state, flushes the keyboard and stops every field
// character following the player. The running flag is the caller's.
void scr_end();
// Unless RUN has just started a play: not running, not waiting, mode -1, fade level 0.
void scr_reset_state();
int scr_is_running();
int scr_is_waiting();
// 1 when "통과" ran in this frame.
int scr_is_pass_frame();
void scr_clear_pass_frame();
// Clears the waiting flag (a wait mode ended).
void scr_end_wait();

// ---- the frame --------------------------------------------------------------------------
// The script part of one game frame: a running script that does not wait executes its
// next line (and its second stage); otherwise the script areas at the player's position
// and, with no script running, the object-event conditions are tested. 1 when the frame
// ends here, 0 when it goes on (no line ran, the script ended, or "통과").
int scr_frame();

// ---- areas -------------------------------------------------------------------------------
// Tests the field's script areas at (x, y), field pixels: 1 when one triggers (its script
// is remembered for scr_area_script).
int scr_area_trigger(std::int32_t x, std::int32_t y);
// The script of the last area that triggered; empty when none.
const char* scr_area_script();
// The area sequence counter (one for the whole play, counting mode-0 areas).
void scr_area_reset_counter();
std::int32_t scr_area_get_counter();
void scr_area_set_counter(std::int32_t n);
// 1 when the area 0..4 has a keyword or a script condition.
int scr_area_has_conditions(int area);
// 1 when the area's conditions hold (also with none); 0 for an area outside 0..4.
int scr_area_conditions_met(int area);

// ---- object events ---------------------------------------------------------------------
struct OesEntry {
    std::array<std::string, 3> keywords;
    std::string script;
    std::int32_t armed = 0;
    std::int32_t done = 1;  // 1 when not armed
};
inline constexpr std::size_t kOesTextMax = 299;  // bytes of a keyword or script name
inline constexpr const char* kOesFile = "oes";    // in the project folder
// The 20 entries.
const std::array<OesEntry, kScrObjectEvents>& scr_object_events();
// Reads an oes file into *entries (texts only; armed and done left as they were cleared):
// 1; 0 (every entry cleared) when missing, short, past 20 entries, or holding a negative
// length or a text longer than 299 bytes.
int scr_oes_read_file(const char* path, std::array<OesEntry, kScrObjectEvents>* entries);
// The bytes of an oes file: the count of entries with any text, then those entries in
// order, each as four stored texts (keyword 1..3, script).
std::string scr_oes_file_bytes(const std::array<OesEntry, kScrObjectEvents>& entries);
// Writes scr_oes_file_bytes through a temporary file; 1, or 0 (nothing written) when a
// text is longer than 299 bytes or the file cannot be written.
int scr_oes_write_file(const char* path, const std::array<OesEntry, kScrObjectEvents>& entries);
// Clears the entries and reads "oes" from the project folder; an entry with a keyword and
// a script is armed. 1 when read; 0 when missing, or refused whole (every entry stays
// clear) when it is short or holds more than 20 entries or a text longer than 299 bytes.
int scr_load_object_events();
void scr_free_object_events();
// Starts the script of each armed entry whose keywords are all done, in index order
// (the last one started runs); each becomes done.
void scr_check_object_events();
// The 20 done flags as int32 in entry order (the save-game block).
void scr_save_object_event_flags(media::ByteWriter& out);
// Reads them back; 1, or 0 (nothing changed) when the block is short.
int scr_load_object_event_flags(media::ByteReader& in);
