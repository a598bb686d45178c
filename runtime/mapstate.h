// Per-map state of a play: for each field visited (250 at most), whether the player has
// been on it and left it. The field characters give NPCs their revisit action when the
// current field's record is visited.
#pragma once
#include <array>
#include <cstdint>
#include <string>

inline constexpr int kMapStateCount = 250;
inline constexpr std::size_t kMapStateNameMax = 49;  // bytes of a field's name

// One field's record.
struct MapState {
    std::string name;          // the field file's name without folder and extension; empty = free
    std::uint8_t visited = 0;  // 1 once the player left the field for another
};

// The records and the current one.
struct MapStateTable {
    std::array<MapState, kMapStateCount> records;
    std::int32_t current = -1;  // -1 none
};
extern MapStateTable mapstate_table;

// Every record free, no current record (the field editor opens).
void mapstate_init();
// Every name released, every visited byte cleared, no current record (a field is loaded
// by the editor or a script, a save game is loaded).
void mapstate_clear();
// The same but the current index is kept (the field editor window goes).
void mapstate_free_all();
// Every name but the current record's released, every visited byte cleared (test play
// starts and ends).
void mapstate_reset_keep_current();
// Marks the current record visited when it has a name.
void mapstate_mark_visited();
// Enters the field at path: marks the current record visited, then finds the record of
// the path's name or the first free one and makes it current. Returns the record index;
// -1 when every record holds another name or the name is empty or longer than 49 bytes
// (then nothing changes).
int mapstate_enter(const char* field_path);
// 1 when the current record is visited, 0 otherwise (also without one).
int mapstate_is_visited();
