// Character types: everything the game knows about one character as the character
// editor made it, read from its character package (.CHP, runtime/chp.h) into one of the
// 100 records of chartype_table. A type is keyed by the name it was registered under
// (the package path relative to the project folder, compared exactly); field character
// instances point at it by index, -1 none.
//
// Texts are CP949. A type's clips (its keyword and motion-match lists) belong to it and
// are freed with it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

constexpr int CHARTYPE_MAX = 100;
constexpr int CHAR_LEVELS = 99;       // rows of the ability table
constexpr int CHAR_ABILITIES = 50;    // columns (the ability registry's indexes)
constexpr int CHAR_MAGIC_SLOTS = 50;
constexpr int CHAR_SKILL_SLOTS = 100;
constexpr int CHAR_BASE_SLOTS = 10;   // base magic and base skills each
constexpr int CHAR_EQUIP_SLOTS = 18;  // the first 8 are worn
constexpr int CHAR_POSE_SLOTS = 9;
constexpr int CHAR_SLOT_TEXT_MAX = 199;  // bytes of a text in a 200-byte slot
constexpr int CHAR_NAME_KEY_MAX = 99;    // bytes of the registration name
constexpr std::uint8_t CHAR_ELEMENT_NONE = 6;

// Character kinds (the kind byte).
constexpr std::uint8_t kCharKindNpc = 0, kCharKindPlayer = 1, kCharKindMonster = 2, kCharKindBird1 = 3,
                       kCharKindBird2 = 4, kCharKindUndead = 5;

// One action keyword of a type.
struct CharKeyword {
    std::string keyword;           // e.g. "UP-WALK"; a script clip has "SCRIP_CHAR_ANIM"
    std::int32_t key = 0;          // scan code that plays it, 0 none
    std::int32_t control_key = 0;  // scan code held with it, 0 none
    std::int32_t clip = -1;        // -1 when its .CHR did not load
};

// One motion-match clip (kept so that its clip is freed with the type).
struct CharMotionMatch {
    std::int32_t form = 0;  // 0 base, 1 low power, 2 time-out
    std::int32_t clip = -1;
};

// One talk face: the talk key and its picture file; empty for none.
struct CharTalkFace {
    std::string key;
    std::string picture;
};

// A magic or skill slot: the name (filled at test-play start) and the sprite.
struct CharSlot {
    std::string name;
    std::string sprite;
};

// One record of chartype_table.
struct CharType {
    std::int32_t used = 0;
    std::uint8_t run_kind = 0;   // the copy of kind that party scripts change
    std::string package_name;    // a copy of the registration name
    std::string name_key;        // the registration name (at most 99 bytes)
    std::int32_t base_clip = -1;  // motion-match form 0, -1 none
    std::string person_name;
    std::uint8_t sex = 0;
    std::uint8_t kind = 0;
    std::uint8_t element = CHAR_ELEMENT_NONE;  // 0..5, 6 none
    std::string job_name;        // empty none
    std::int32_t job_index = -1;  // jobreg_find(job_name) when read
    std::int32_t start_level = 0;
    std::int32_t start_level_copy = 0;
    std::array<std::array<std::int32_t, CHAR_ABILITIES>, CHAR_LEVELS> abilities{};
    std::array<std::int32_t, 2> battle_delta_head{};  // battle stat changes, taken back at battle end
    std::array<std::array<std::int32_t, CHAR_ABILITIES>, CHAR_LEVELS> battle_delta{};
    std::vector<CharKeyword> keywords;
    // The union of every frame of the keyword clips, relative to the position: a type
    // without keyword clips has x = y = 9999999 and a negative width and height.
    std::int32_t box_x = 0, box_y = 0, box_w = 0, box_h = 0;
    std::vector<CharMotionMatch> motion_matches;
    std::int32_t timeout_clip = -1;  // motion-match form 2, -1 none
    std::vector<CharTalkFace> talk_faces;
    std::string face_picture;  // the menu face sprite, empty none
    std::array<CharSlot, CHAR_MAGIC_SLOTS> magic;
    std::array<CharSlot, CHAR_SKILL_SLOTS> skills;
    std::array<std::string, CHAR_BASE_SLOTS> base_magic;
    std::array<std::string, CHAR_BASE_SLOTS> base_skills;
    std::array<std::string, CHAR_LEVELS> gain_magic;  // learnt on reaching level index i
    std::array<std::string, CHAR_LEVELS> gain_skills;
    std::array<std::string, CHAR_EQUIP_SLOTS> equipment;  // item files, lower-cased
    // The battle's view of the 18 entries, one row per field of fchar_bitem.h.
    std::array<std::array<std::int32_t, CHAR_EQUIP_SLOTS>, 7> battle_items{};
    std::array<std::string, CHAR_POSE_SLOTS> poses;  // battle pose sprites, empty none
};

extern std::array<CharType, CHARTYPE_MAX> chartype_table;
// The type new placements use, -1 none; registration selects the type it read.
extern std::int32_t chartype_selected;

// The eight walk keywords, in this order.
extern const std::array<const char*, 8> WALK_KEYWORDS;

// What the types ask of the field characters and the field editor (filled by their
// owners; each default does what the system does without them).
// Where the clips of a type being replaced go: (old clip, new clip or -1 when the new
// type has none in its place).
using ChartypeClipMoves = std::vector<std::pair<std::int32_t, std::int32_t>>;

struct ChartypeHooks {
    // Rebinds the instances of a replaced type to its name. Default: nothing.
    void (*fchar_bind_type_names)() = nullptr;
    // Moves the instances of type off the replaced type's clips onto the new ones.
    // Default: nothing.
    void (*fchar_move_type_clips)(int type, const ChartypeClipMoves& moves) = nullptr;
    // Empties the character tool's list; 1 when the tool is open. Default: 0 (closed).
    int (*chartool_list_clear)() = nullptr;
    // Adds a name to the open character tool's list and selects it. Default: nothing.
    void (*chartool_list_add)(const char* name) = nullptr;
};
ChartypeHooks& chartype_hooks();

// Every record empty without freeing, no selection, and the clip table emptied (once,
// when the field editor opens).
void chartype_table_init();
// Frees every type with its clips and empties every record; no selection.
void chartype_clear_all();
// Frees a used type: its lists with their clips and every text; the record becomes empty.
// Nothing for a free record or an index outside 0..99.
void chartype_free(int type);
// The same (kept for the callers that discard an instance with its type).
void chartype_free_full2(int type);
// Frees the clips of a record's lists and empties it (a record of the table or one being
// read).
void chartype_release(CharType& type);
// The first free record, -1 when all 100 are used.
int chartype_find_free();
// The used type whose name key equals name exactly; -1 none (also for null).
int chartype_find(const char* name);
// The name key of the used type whose name key equals the path exactly; null none.
const char* chartype_find_by_file(const char* relative_path);
// Reads the package at path and registers it under name, replacing a type of that name
// in its record (its instances keep their index and are rebound, the field repainted).
// 1; 0 with "캐릭터를 더이상 등록할수 없읍니다." when the table is full (even when the
// name exists), or when the package is missing, not a package, has no personal data or
// is damaged (then nothing changes: a type of that name stays as it was).
int chartype_register(const char* package_path, const char* name);
// Registers the package in a new record without looking for the name; the index, -1
// when the table is full or the package does not read.
int chartype_register_copy(const char* package_path, const char* name);
// Reads the package again into the type registered under its project-relative path
// (after the character editor saved it), rebinds the instances and repaints. 1; 0 when
// no type has that name or the package no longer reads (the type stays as it was).
int chartype_reload(const char* saved_package_path);
// Selects the type of that name; its index, -1 none (the selection stays).
int chartype_select(const char* name);
// Asks for every type no instance uses whether to free it, refreshes the character list
// and shows "완료" when there were types.
void chartype_delete_unused(pf::Hwnd owner);
// Deletes the type of that name after asking (a type in use loses its instances too).
void chartype_delete(pf::Hwnd owner, const char* name);
// Fills the open character tool's list with every used type's name in table order.
void chartype_list_refresh();
// The person name; empty for an index outside.
const char* chartype_get_person_name(int type);
// The used type at that index; null for a free record or an index outside.
const CharType* chartype_used(int type);
// The clip of the first keyword entry equal to keyword; -1 none.
int chartype_find_keyword_clip(int type, const char* keyword);
// 1 when the selected type has a keyword entry equal to keyword.
int chartype_has_keyword(const char* keyword);
// 1 when the type has each walk keyword with a clip that has a link; else shows why and 0.
int chartype_check_walk_clips(int type);
// Appends a "SCRIP_CHAR_ANIM" keyword with the clip at path (loaded as a linked clip);
// the new clip, -1 when it did not load or the type is not used.
int chartype_add_script_clip(int type, const char* chr_path);
// The clip of the first keyword entry whose used clip is named name exactly (letter case
// counts); -1 none. (It walks a type's keyword list, so it lives with the types.)
int clip_find_in_type(int type, const char* name);
