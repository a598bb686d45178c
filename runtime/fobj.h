// The field's object placements: up to 2000 objects of the object panel put at pixel
// positions, with their event, conditions, texts and straight-line movement. The field
// editor and the run time share this one table; the field file stores it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "media/le_bytes.h"

struct OscObject;

constexpr int kFobjCount = 2000;

// Event kinds of a placement.
constexpr std::int8_t kFobjEventNone = -1;
constexpr std::int8_t kFobjEventDoor = 1;
constexpr std::int8_t kFobjEventItem = 2;
constexpr std::int8_t kFobjEventStat = 3;

// Trigger states of a placement.
constexpr std::uint8_t kFobjIdle = 0;
constexpr std::uint8_t kFobjOpening = 1;   // animating towards its last frame
constexpr std::uint8_t kFobjDone = 2;      // last frame reached; its event runs at every step
constexpr std::uint8_t kFobjUsedUp = 128;  // its item was taken on an earlier visit

struct FieldObject {
    std::int32_t slot = 0;  // the placement's own index
    std::int32_t used = 0;
    std::int32_t editor_hidden = 0;
    std::int32_t x = 0, y = 0;  // top-left corner, field pixels
    std::int32_t panel_page = 0;  // 0..8
    std::int32_t panel_slot = 0;  // 0..16
    OscObject* def = nullptr;     // the panel's object (not owned); null when none loaded
    std::int32_t frame = 0;
    std::uint32_t last_step_ms = 0;  // tick of the last animation step
    std::uint8_t def_kind = 0;       // the definition's kind, anim mode and ms per frame,
    std::int32_t frame_ms = 0;       // copied at the start of a play
    std::int32_t slot_again = 0;
    std::uint8_t anim_mode = 0;
    std::int8_t event_kind = kFobjEventNone;
    std::uint8_t trigger_state = 0;  // kFobjIdle .. kFobjUsedUp
    std::string action_keyword;   // the triggering character's action; empty none
    std::string item_file;        // .ITM
    std::int32_t pingpong_forward = 1;      // 1 while a back-and-forth animation runs forward
    std::int32_t saved_x = 0, saved_y = 0;  // the position before a play moved the object
    std::int32_t start_x = 0, start_y = 0;  // movement of a movable object
    std::int32_t step_x = 0, step_y = 0;
    std::int32_t draws_since_step = 0;      // 0: the next drawing is a new frame's first (its sounds play)
    std::int32_t vanish_after_item = 0;
    std::string keyword;          // the object keyword
    std::int32_t play_hidden = 0; // not shown during play
    std::string cond_keyword;     // an object keyword that must have run
    std::string cond_talk;        // a talk file that must have run
    std::string cond_item;        // an item that must be carried
    std::string item_script;      // started after the item was given

    bool operator==(const FieldObject&) const = default;
};

extern std::array<FieldObject, kFobjCount> fobj_table;

// Every placement free with its defaults (slot set, no definition, event none, texts
// dropped).
void fobj_reset_all();
// One placement back to those defaults; nothing for an index outside the table.
void fobj_reset_one(int index);
// The number of used placements.
int fobj_count();

// ---- names to hide or show once a placement carrying them is loaded -------------------
constexpr int kFobjPendingNames = 50;
constexpr int kFobjPendingNameSize = 100;  // bytes with the terminator
constexpr int kFobjPendingBlockBytes = 2 * kFobjPendingNames * kFobjPendingNameSize;  // 10000

// Where applying the lists sends its changes. Defaults: the play's progress record
// (nothing outside a play) and fobj_build_active_list.
struct FobjHooks {
    void (*store_hidden)(int placement, int hidden) = nullptr;  // into the play's progress record
    void (*active_list_changed)() = nullptr;                     // rebuild the active placements
};
FobjHooks& fobj_hooks();

// Empties both lists.
void fobj_clear_pending();
// Stores the name (cut to 99 bytes) in the first empty entry of the hide / show list;
// 1, or 0 when the list is full or the name null or empty.
int fobj_queue_pending_hide(const char* name);
int fobj_queue_pending_show(const char* name);
// The name in an entry of the hide / show list; empty for an empty entry or one outside.
const char* fobj_pending_hide_name(int entry);
const char* fobj_pending_show_name(int entry);
// Every used placement whose object keyword is on a list: the entry is emptied and the
// placement hidden (or shown) in play, its state stored; then the active list changes.
void fobj_apply_pending_all();
// The two lists as a save game holds them: 50 entries of 100 bytes each, hide list first.
void fobj_save_pending_lists(media::ByteWriter& out);
// Reads them back; a name without a terminator is cut at 99 bytes. 1, or 0 when fewer
// than 10000 bytes are left (the lists are then unchanged).
int fobj_load_pending_lists(media::ByteReader& in);
