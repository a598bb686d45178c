// The script editor: dialog 216 "스크립터 에디터", run modally without owner, that edits a
// page of 200 script lines shown ten at a time, pastes keywords from its keyword list,
// appends project-relative file names from its file pickers, saves and loads .SCR files
// (runtime/script.h writes and reads them) and runs the lines into test play; and the
// script-run command, which runs an .SCR chosen in a box.
//
// Lines are numbered 1..200 on screen and indexed 0..199 here.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/types.h"
#include "shell/app_state.h"

constexpr int kScredDialog = 216;
constexpr const char* kScredDialogCaption = "스크립터 에디터";
constexpr int kScredLines = 200;
constexpr int kScredRows = 10;
constexpr int kScredLastTop = kScredLines - kScredRows + 1;  // 191
constexpr std::size_t kScredLineMax = 299;  // bytes a line holds
constexpr int kScredHelpRows = 68;
constexpr int kScredFileTypes = 13;

enum ScredId : int {
    kScredFirstNumber = 1805,  // 1805, 1807 .. 1823
    kScredFirstEdit = 1806,    // 1806, 1808 .. 1824
    kScredFirstDel = 1850,     // 1850 .. 1859
    kScredFirstCls = 1860,     // 1860 .. 1869
    kScredScroll = 1829,
    kScredKeywords = 2042, kScredPaste = 2043, kScredFileType = 2044, kScredPickFile = 2045, kScredHelp = 2333,
    kScredSave = 1830, kScredLoad = 1831, kScredNew = 1832, kScredRun = 1553, kScredOk = 1552,
};

// One row of the keyword list.
struct ScriptHelpRow {
    const char* list_text;
    int file_type;  // preselected file type, -1 none
    const char* word;  // appended by "키워드붙여넣기"; empty: nothing
    const char* help;
};
extern const std::array<ScriptHelpRow, kScredHelpRows> script_help_table;
extern const std::array<const char*, kScredFileTypes> script_file_types;

// Calls towards editors beside this one.
struct ScredHooks {
    // The common keyword picker in its pick-only form: the keyword chosen (empty when
    // closed without a choice). Null: the picker is not there (a beep).
    const char* (*ckey_pick)() = nullptr;
};
ScredHooks& scred_hooks();

struct ScriptEditor {
    std::array<std::string, kScredLines> lines;
    std::int32_t top = 1;        // line number shown in the first row, 1..191
    std::int32_t current = 0;    // the line pasting and picking append to (kept across openings)
    std::int32_t refreshing = 0;
    pf::Hwnd dialog = 0;
    char file_name[kFileNameBufSize] = {};  // the save box's proposed name
    char folder[kPathBufSize] = {};         // save, load and run boxes (script.ret)
    char anim_folder[kPathBufSize] = {};    // the .CHR picker's (for the run of the program)
    std::int32_t running = 0;               // the run command's re-entry flag
};
extern ScriptEditor scred_ed;

// When dialog 216 is open, activates it; otherwise runs it modally without owner and
// returns when it closes.
void scred_open();
pf::Hwnd scred_get_hwnd();
void scred_close();
// The run command: a re-entry flag makes a second call return 0 at once while one runs;
// the .SCR chosen in the open box (script folder) runs through scr_run_from_editor, whose
// result it returns; 0 when cancelled.
int scred_run_file(pf::Hwnd owner);
int scred_run_picked();

// Writes the non-empty lines as an .SCR. 1; 0 after a message when a line is longer than
// the interpreter takes (99 bytes: it names the line) or the file cannot be written.
int scred_write_scr(const char* path);
// Reads an .SCR into the lines (all emptied first); a file that cannot be read or holds
// more than 200 lines or a line over 299 bytes changes nothing (0).
int scred_read_scr(const char* path);

// The editing steps of the rows (line indexes 0..199), for the dialog and tests.
void scred_insert_line(int index);  // line 200 is lost
void scred_delete_line(int index);  // line 200 becomes empty
// Appends text to the current line; 0 with a beep (line unchanged) when it would pass
// 299 bytes.
int scred_append(const std::string& text);
// Appends " " and path made relative to the project folder; 0 with a beep for a path
// outside it or a line that would pass 299 bytes.
int scred_append_path(const char* chosen);
