// The story progress of one test play: the fields entered with the state their objects
// were left in and the talks with each NPC, the talk files played, the object-event
// keywords that fired, the scripts started and the characters hidden on every field.
// One record is current during a play; save games carry it as one block.
//
// Texts are CP949. Talk names and field paths are kept lower-cased; keywords, scripts and
// character names are compared exactly. Every text holds at most kProgressNameMax bytes:
// a longer one is not recorded (and a save block holding one is refused).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/le_bytes.h"

inline constexpr int kProgressMaps = 500;         // field records of a play
inline constexpr int kProgressPlacements = 2000;  // object placements of a field
inline constexpr int kProgressTalks = 2000;       // entries of each talk list
inline constexpr int kProgressKeywords = 3000;
inline constexpr int kProgressScripts = 5000;
inline constexpr int kProgressHidden = 250;
inline constexpr std::size_t kProgressNameMax = 299;  // bytes of any text

// How often the player talked to one NPC of a field.
struct NpcTalkCounter {
    std::int32_t key = 0;    // the NPC's field character instance index
    std::int32_t curse = 0;  // curse talks
    std::int32_t talk = 0;   // ordinary talks
    std::int32_t item = 0;   // item talks
};

// One field entered in the play.
struct ProgressMapRecord {
    std::string name;                   // the field path, lower-cased
    std::vector<NpcTalkCounter> npcs;   // in the order they were first counted
    std::int32_t visited = 0;           // 1 once the objects' visibility was stored
    std::array<std::int32_t, kProgressPlacements> object_states{};  // -1 hidden, 1 shown, 0 never set
    std::array<std::uint8_t, kProgressPlacements> object_present{};  // 1 present, 0 taken
};

// One talk list: names (lower-cased) and how often each was recorded after the first time.
struct ProgressTalkList {
    std::int32_t count = 0;
    std::array<std::string, kProgressTalks> names;
    std::array<std::int32_t, kProgressTalks> counts{};
};

// The record; constructing it is the fresh state (no field, empty lists), destroying it
// releases everything. Large: keep it on the heap (std::make_unique).
class ProgressRecord {
public:
    ProgressRecord() = default;
    ProgressRecord(const ProgressRecord&) = delete;
    ProgressRecord& operator=(const ProgressRecord&) = delete;

    std::array<std::unique_ptr<ProgressMapRecord>, kProgressMaps> maps;  // null = free
    std::int32_t current_map = -1;                                      // slot of the current field, -1 none
    ProgressTalkList talks;
    ProgressTalkList cond_talks;
    std::array<std::string, kProgressKeywords> keywords;     // empty = free
    std::array<std::string, kProgressScripts> scripts;       // empty = free
    std::array<std::string, kProgressHidden> hidden_chars;   // empty = free

    // The current field's record; null before the first field.
    ProgressMapRecord* current() const { return current_map >= 0 ? maps[current_map].get() : nullptr; }
};

// ---- fields --------------------------------------------------------------------------
// Enters a field: finds its record by the lower-cased path or makes a new one in the
// first free slot (object states 0, presence 1) and makes it current. Returns the slot;
// -1 when all slots are used by other fields or the path is empty or too long (the
// current record stays).
int progress_enter_map(ProgressRecord& record, const char* path);
// The slot holding the lower-cased path (the search stops at the first free slot); -1 none.
int progress_find_map(const ProgressRecord& record, const char* lowered_path);
// The first free slot; -1 when all are used.
int progress_find_free_map(const ProgressRecord& record);
// -1 without a current field, else its visited flag (0/1).
int progress_map_visited(const ProgressRecord& record);
// Sets the current field's visited flag (nothing without one).
void progress_set_map_visited(ProgressRecord& record);
// Object placements 0..1999 of the current field; without a current field or for another
// placement the setters do nothing and the getters answer 0.
void progress_set_object_hidden(ProgressRecord& record, int placement, int hidden);
// 1 when the placement was stored hidden (-1).
int progress_is_object_hidden(const ProgressRecord& record, int placement);
// The presence byte: 1 present, 0 taken.
int progress_get_object_present(const ProgressRecord& record, int placement);
void progress_set_object_present(ProgressRecord& record, int placement, int value);

// ---- NPC counters of the current field (nothing, or 0, without one) -------------------
// 1 when the current field counts the NPC.
int progress_has_npc(const ProgressRecord& record, int key);
// Appends a counter with all three counts 0.
void progress_add_npc(ProgressRecord& record, int key);
// Adds the counter when missing, then raises that count by 1.
void progress_count_npc_curse_talk(ProgressRecord& record, int key);
void progress_count_npc_talk(ProgressRecord& record, int key);
void progress_count_npc_item_talk(ProgressRecord& record, int key);
// That count; the counter is added when missing.
int progress_get_npc_curse_talk(ProgressRecord& record, int key);
int progress_get_npc_talk(ProgressRecord& record, int key);
int progress_get_npc_item_talk(ProgressRecord& record, int key);

// ---- talk lists (names compared lower-cased) -----------------------------------------
// Nothing once the list is full; else raises a listed name's count or appends it with 0.
void progress_count_talk(ProgressRecord& record, const char* talk_file);
// The name's index, -1 none (also for null).
int progress_find_talk(const ProgressRecord& record, const char* name);
// 1 when listed; 0 also for null.
int progress_is_talk_done(const ProgressRecord& record, const char* name);
// The same on the list of dialogue files played under a script condition.
void progress_count_cond_talk(ProgressRecord& record, const char* talk_file);
int progress_find_cond_talk(const ProgressRecord& record, const char* name);
int progress_is_cond_talk_done(const ProgressRecord& record, const char* name);

// ---- name lists (exact compare; null and empty names are never listed) ---------------
// Lists the keyword in the first free entry unless it is listed (nothing when full).
void progress_mark_keyword_done(ProgressRecord& record, const char* keyword);
// 1 when listed.
int progress_is_keyword_done(const ProgressRecord& record, const char* keyword);
// The same for started scripts.
void progress_mark_script_run(ProgressRecord& record, const char* script);
int progress_is_script_run(const ProgressRecord& record, const char* script);
// Lists the package name in the first free entry without looking for a copy.
void progress_hide_char_everywhere(ProgressRecord& record, const char* name);
// Frees the first entry equal to the name.
void progress_unhide_char_everywhere(ProgressRecord& record, const char* name);
// 1 when any entry equals the name.
int progress_is_char_hidden_everywhere(const ProgressRecord& record, const char* name);

// ---- the save-game block --------------------------------------------------------------
// Appends the whole record in the save block's layout.
void progress_save(const ProgressRecord& record, media::ByteWriter& out);
// Reads a block written by progress_save into the record, which should be fresh. 1, or 0
// when the block is short or holds a count, index or text that does not fit its table;
// then the record is left as it was.
int progress_load(ProgressRecord& record, media::ByteReader& in);
// The NPC counters of a field in the block's layout: the count, then 20 bytes a counter.
int progress_count_nodes(const ProgressMapRecord& map);
void progress_write_nodes(media::ByteWriter& out, const ProgressMapRecord& map);
// Reads the count and the counters into map; 1, or 0 when the block is short.
int progress_read_nodes(media::ByteReader& in, ProgressMapRecord& map);
// A field record as made on first entry: no counters, visited 0, states 0, presence 1.
void progress_map_init(ProgressMapRecord& map);
