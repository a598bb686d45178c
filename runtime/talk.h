// Talks of a test play: choosing the dialogue an NPC (or a script) plays from its talk
// table, the story progress and the inventory, and playing the dialogue page by page in
// the current talk box with the two speakers' faces and names. Keyword lines act instead
// of being shown: they give items, lift curses, chain to another dialogue, run the
// hospital and the inn, open the tavern and the store, and show or hide field objects.
// A talk runs as a modal screen between two frames of the game loop.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ddraw.h"
#include "runtime/game.h"
#include "runtime/talkfile.h"
#include "runtime/tbox.h"

class ProgressRecord;

// The talk keywords, by the index the runtime acts on.
enum TalkKeyword : int {
    kKwGiveItem = 0,       // "ITEM_JUDA" item file
    kKwLiftCurse = 1,      // "JEJU_PULDA"
    kKwCallTalk = 2,       // "CALL_VTK" dialogue file
    kKwMeName = 3,         // "@ME_NAME", a placeholder inside a line
    kKwOpponentName = 4,   // "@OPPONENT_NAME", a placeholder inside a line
    kKwHospital = 5,       // "HOSPITAL" sprite amount price dialogue
    kKwInn = 6,            // "HOTEL" sprite amount price dialogue
    kKwTavern = 7,         // "@주점" item group, dialogue
    kKwStore = 8,          // "@상점" item group, three dialogues
    kKwShowObject = 9,     // "@SHOWOBJECT" object name
    kKwHideObject = 10,    // "@HIDEOBJECT" object name
};
inline constexpr int kTalkKeywordCount = 11;
extern const std::array<const char*, kTalkKeywordCount> talk_keyword_table;

inline constexpr int kTalkWords = 5;               // a keyword and up to four arguments
inline constexpr std::size_t kTalkWordMax = 299;   // bytes of a word and of a shown line
inline constexpr int kTalkLineHeight = 16;         // pixels
inline constexpr int kTalkNestMax = 8;             // talks running inside one another
inline constexpr pf::ColorRef kTalkTextColour = 0xFFFFFF;
inline constexpr pf::ColorRef kTalkNameColour = 0x00FFFF;

// Calls of the in-game interface; each default does what the talk does without it.
struct TalkHooks {
    // The hospital's and the inn's yes/no box: 1 yes, 0 no. Default: yes (the service
    // the dialogue offers is carried out).
    int (*mbox_hospital)(pf::DdDisplay* dd, pf::DdSurface* primary) = nullptr;
    int (*mbox_inn)(pf::DdDisplay* dd, pf::DdSurface* primary) = nullptr;
    // Arms the list of cursed items that the presenter's list-selection hook then runs.
    // Default: nothing (no list is shown, no curse is lifted).
    void (*jselect_arm)() = nullptr;
    // ---- tests ----
    // Called with the shown lines of each page once it is presented, before its wait.
    void (*page_presented)(const std::vector<std::string>& lines, int side, int more) = nullptr;
};
TalkHooks& talk_hooks();
void talk_hooks_reset();

// ---- keyword lines -------------------------------------------------------------------
// 1 when the line's first blank-separated word is a keyword other than the two name
// placeholders (case counts); the line is then split into the keyword words.
int talk_is_keyword_line(const char* text);
// Splits the line at white space into at most five words of at most 299 bytes each
// (longer words are cut); words the line does not have are empty.
void talk_split_keyword_line(const char* text);
// Word n (0..4) of the last split line; "" for a missing word or n outside 0..4.
const char* talk_keyword_word(int n);
// The index of word 0 in talk_keyword_table, -1 when it is none.
int talk_keyword_index();

// ---- texts ---------------------------------------------------------------------------
// The byte index of the first occurrence of pattern in text, -1 when none, when the
// pattern is longer than the text or either is null.
int talk_find_text(const char* text, const char* pattern);
// The line with its first "@ME_NAME" replaced by the speaking instance's personal name,
// or, when it has none, its first "@OPPONENT_NAME" by the listening instance's; at most
// kTalkWordMax bytes (cut at a whole character).
std::string talk_substitute_names(const char* text, int speaking, int listening);

// ---- choosing the dialogue -----------------------------------------------------------
// Why a dialogue was chosen.
enum class TalkWhy { none, item, done, script, curse, first, random };
struct TalkPick {
    TalkWhy why = TalkWhy::none;
    std::string file;  // the dialogue file; empty for none
};
// The dialogue the NPC (0..99) plays from the current table, counting the choice in the
// current field's NPC counters and the talk lists as playing it does: the item, the
// talk-done and the script condition, the curse talk, the first talk, a random one.
// The table file itself is not counted here.
TalkPick talk_choose_for_npc(ProgressRecord& progress, int npc);
// The dialogue of a script's talk: the first talk, else a random one; nothing counted.
TalkPick talk_choose_without_npc();
// Seeds the random talk choice (test-play start).
void talk_seed_random(std::uint32_t seed);

// ---- playing ---------------------------------------------------------------------------
// A talk armed by the game loop: reads the table, chooses and plays. npc -1 is a script's
// talk (the player is both speakers). The played talk's result; 0 when the table cannot
// be read or nothing was chosen. data is handed on and not used.
int talk_run_npc(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* back, const char* table_path,
                 const char* data, int npc, int player);
// Plays a dialogue file over a copy of background. 0 when the path is empty, the file
// cannot be read (with its message), the speakers cannot be resolved or talks are nested
// kTalkNestMax deep; 1 when a script-start condition started a script in its place;
// otherwise 2 after playing, or 0 when a service ended the talk.
int talk_play(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* background, const char* path, int npc,
              int player);
// The script-start conditions of the current table: the first that holds marks its
// script started and starts it. 1 when it started one, else 0.
int talk_apply_results();
// Resolves me (the me-speaker package's instance, else the player) and the opponent (the
// opponent package's, else npc) with their personal names; 1, or 0 after the message
// when a named package has no instance or a name is empty.
int talk_load_speakers(int npc, int player, const TalkFile& file, std::string* me_name, int* me,
                       std::string* opponent_name, int* opponent);

// ---- pages ---------------------------------------------------------------------------
// What a page holds, laid out from line first of a dialogue.
struct TalkPage {
    int side = kTboxMe;           // of its first line
    std::vector<int> taken;       // lines taken, in order (keyword lines acting on their line included)
    std::vector<int> drawn;       // the shown lines among them
    std::vector<int> tops;        // each shown line's top, relative to the text rectangle
    int after_keyword = -1;       // a keyword line that acts after the page, -1 none
    int more = 0;                 // 1 when the page ends full and shows "계속"
    int last = 0;                 // 1 when no line follows the page
    int next = 0;                 // the first line of the next page
};
// Lays out the page starting at line first for a text rectangle height_px high; keyword
// lines are recognised (and split) on the way.
TalkPage talk_layout_page(const TalkFile& file, int first, int height_px);
// Where "계속" is drawn on a page of that side, in screen pixels.
pf::Point talk_more_mark_pos(int side, const TboxGeometry& g);
// Waits for the game environment's cancel key, Enter, Esc, a left-button release or the talk page time-out,
// pumping messages; the key and the mouse record it took, both cleared when it ends.
void talk_page_wait(int* key, GameMouseRecord* mouse);

// ---- services ------------------------------------------------------------------------
// The hospital and the inn of the last split keyword line (words: sprite file, amount,
// price, dialogue file): with gold below the price plays the word-4 dialogue and returns
// 0; otherwise shows the sprite (or a message screen without one) until it ends or Esc,
// heals the party (the inn also ends every status) and pays. 1 done.
int talk_hospital(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* background, int npc, int player);
int talk_inn(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* background, int npc, int player);
