// The field's object placements: up to 2000 objects of the object panel put at pixel
// positions, with their event, conditions, texts and straight-line movement. The field
// editor and the run time share this one table; the field file stores it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct OscObject;

constexpr int kFobjCount = 2000;

// Event kinds of a placement.
constexpr std::int8_t kFobjEventNone = -1;
constexpr std::int8_t kFobjEventDoor = 1;
constexpr std::int8_t kFobjEventItem = 2;
constexpr std::int8_t kFobjEventStat = 3;

struct FieldObject {
    std::int32_t slot = 0;  // the placement's own index
    std::int32_t used = 0;
    std::int32_t editor_hidden = 0;
    std::int32_t x = 0, y = 0;  // top-left corner, field pixels
    std::int32_t panel_page = 0;  // 0..8
    std::int32_t panel_slot = 0;  // 0..16
    OscObject* def = nullptr;     // the panel's object (not owned); null when none loaded
    std::int32_t frame = 0;
    std::int8_t event_kind = kFobjEventNone;
    std::uint8_t trigger_state = 0;
    std::string action_keyword;   // the triggering character's action; empty none
    std::string item_file;        // .ITM
    std::int32_t start_x = 0, start_y = 0;  // movement of a movable object
    std::int32_t step_x = 0, step_y = 0;
    std::int32_t vanish_after_item = 0;
    std::string keyword;          // the object keyword
    std::int32_t play_hidden = 0; // not shown during play
    std::string cond_keyword;     // an object keyword that must have run
    std::string cond_talk;        // a talk file that must have run
    std::string cond_item;        // an item that must be carried
    std::string item_script;      // started after the item was given
};

extern std::array<FieldObject, kFobjCount> fobj_table;

// Every placement free with its defaults (slot set, no definition, event none, texts
// dropped).
void fobj_reset_all();
// The number of used placements.
int fobj_count();
