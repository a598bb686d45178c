// The field character table: the 100 characters standing on the field, in the field
// editor and in test play, each an instance of a character type with its own position,
// animation state, path, NPC event, level and abilities, magic and skill slots, worn
// equipment and ailments. Instances are addressed by index 0..99.
//
// Each record is kept, in save games, as a 2860-byte image of 715 four-byte words in the
// order of the fields below; pointer fields are four zero bytes there and are made again
// when a record is restored.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/ddraw.h"

struct CharType;

constexpr int kFcharCount = 100;
constexpr int kFcharPathPoints = 50;
constexpr int kFcharAbilities = 50;
constexpr int kFcharWornSlots = 8;
constexpr int kFcharMagicSlots = 50;
constexpr int kFcharSkillSlots = 100;
constexpr int kFcharImageBytes = 2860;
// The player index when the field has no player character.
constexpr std::int32_t kNoPlayer = 9999999;

// Fixed ability indices.
enum FcharAbility : int {
    kAbilityHp = 0,
    kAbilityMp = 1,
    kAbilityKi = 2,
    kAbilityAttack = 3,
    kAbilityDefence = 4,
    kAbility5 = 5,
    kAbilityExp = 6,
    kAbilityGold = 7,
    kAbility8 = 8,
};

struct FcharPoint {
    std::int32_t x = 0;  // field pixels
    std::int32_t y = 0;
};

// A magic or skill slot: its names point into the character type.
struct FcharSlot {
    std::int32_t enabled = 0;
    const char* name = nullptr;
    const char* sprite = nullptr;
};

struct FcharAilments {
    std::int32_t sleep_turns = 0;
    std::int32_t poison = 0;
    std::int32_t poison_ability = 0;
    std::int32_t poison_amount = 0;
    std::int32_t paralysed = 0;
    std::int32_t resist_element = -1;
    std::int32_t resist_amount = 0;
    std::int32_t excited = 0;
    std::int32_t good_mood = 0;
    std::array<std::int32_t, 3> mood_saved{};
};

struct Fchar {
    std::int32_t used = 0;
    std::int32_t shown = 0;
    std::int32_t following = 0;    // walks behind the player
    std::int32_t replaced = 0;     // replaced by a character change; not saved with the field
    std::int32_t stats_ready = 0;
    std::int32_t one_shot = 0;     // a script clip plays once
    const char* name = nullptr;    // the type's name key (not owned)
    std::int32_t type = -1;        // chartype_table index
    std::int32_t placed_x = 0, placed_y = 0;  // start position, field pixels
    std::int32_t x = 0, y = 0;                // current position
    std::int32_t clip = -1;
    std::int32_t frame = 0;
    std::int32_t frame_forward = 1;
    std::int32_t last_frame_tick = 0;  // ms
    std::int32_t frame_delay = 0;      // ms per frame
    std::int32_t clip_reserved = 0;    // -1 once a clip is set; nothing reads it
    std::int32_t box = 0;              // the type's box (a pointer in the image; read through the type)
    std::int32_t party_member = 0;
    std::int32_t former_party_member = 0;
    std::int32_t timeout_clip = -1;
    std::int32_t layer = 0;
    std::int32_t field_reserved = 0;
    std::int32_t self_index = 0;
    std::int32_t place_reserved = 0;
    std::int32_t start_clip = -1;
    std::int32_t path_count = 0;
    std::int32_t path_cursor = 0;      // index of the point headed for (a pointer in the image)
    std::array<FcharPoint, kFcharPathPoints> path{};
    std::int32_t npc_event = -1;
    std::int32_t aux_index = -1;
    const char* face_picture = nullptr;  // not owned
    const char* talk_file = nullptr;     // not owned
    std::int32_t talk_state = 0;
    std::int32_t level_index = 0;
    std::array<const std::int32_t*, kFcharAbilities> max{};  // into the type's ability rows
    std::array<std::int32_t, kFcharAbilities> ability{};
    std::array<std::int32_t, kFcharWornSlots> worn{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::string, kFcharWornSlots> worn_names;     // owned; empty = none
    std::int32_t path_index = 0;
    std::int32_t draw_counter = 0;
    std::array<FcharSlot, kFcharMagicSlots> magic{};
    std::array<FcharSlot, kFcharSkillSlots> skill{};
    FcharAilments ailments;
};

// The table. Index it only with 0..99 (fchar_index_ok).
extern std::array<Fchar, kFcharCount> fchar_table;
// The used, not replaced instances in index order, and their count.
extern std::array<std::int32_t, kFcharCount> fchar_active_list;
extern std::int32_t fchar_active_count;

// 1 when 0 <= instance < 100.
int fchar_index_ok(int instance);
// The record at a valid index; null otherwise.
Fchar* fchar_at(int instance);

// Writes the record's 2860-byte image (pointers as zero words) into out.
void fchar_write_image(const Fchar& record, std::uint8_t* out);
// Reads a 2860-byte image into the record's value fields; its pointer fields and worn
// names keep what they held (the caller makes them again).
void fchar_read_image(const std::uint8_t* image, Fchar& record);

// Every record empty (self index i, no type, clip or event, worn slots empty), nothing
// released; then the NPC events are emptied, and the character types are told to rebind
// the instances through fchar_bind_type_names when a type is replaced.
void fchar_table_init();
// Every used instance becomes free, its worn names dropped.
void fchar_release_all();
// Frees one instance: no type, positions 0, clip -1, its NPC event deleted. Nothing for
// an index outside 0..99.
void fchar_remove(int instance);
// The first free record, -1 when all 100 are used.
int fchar_find_free();
// 100.
int fchar_get_capacity();
// The table's first record.
Fchar* fchar_get_table();
// The number of used records.
int fchar_count_used();
// Rebuilds fchar_active_list from the used, not replaced instances.
void fchar_build_active_list();

// 1 when a used instance has the type.
int fchar_type_in_use(int type);
int fchar_type_placed(int type);
// 1 when any record, used or not, holds the type index.
int fchar_type_referenced(int type);
// Removes every used instance of the type.
void fchar_remove_type_instances(int type);

// Accessors: 0, -1 or null for an index outside 0..99 as listed.
// The used flag; 0 outside.
int fchar_is_used(int instance);
// The current clip; -1 outside.
int fchar_get_clip(int instance);
// The record's type when the record and its type are used; null otherwise.
const CharType* fchar_type_of(const Fchar& c);
// Always -1: no instance carries an auxiliary index.
int fchar_get_aux_index(int instance);
// The current position in field pixels; 1, or 0 outside (x, y untouched).
int fchar_get_pos(int instance, std::int32_t& x, std::int32_t& y);
// The placed position; 1, or 0 for a free record or outside (x, y untouched).
int fchar_get_placed_pos(int instance, std::int32_t& x, std::int32_t& y);
// The direction of a step: 0 up, clockwise to 7 up-left; -1 for no step.
int fchar_dir_from_step(int dx, int dy);

// ---- placement: each takes its type from chartype_selected ---------------------------
// A new instance at (x, y) field pixels: the first free record; -1 with a message when
// the table is full, no type is selected, a second player-kind instance would stand on
// the field or its walk clips are missing, and without one (silently) when the type is
// free or has no start clip or, outside test play, (x, y) does not fit the field. The
// first player-kind instance of a field without player becomes the player.
int fchar_place_selected(std::int32_t x, std::int32_t y);
// The same at the given index (the record is not tested for being free); -1 with a
// message for an index outside 0..99.
int SetFchar_by_no(int instance, std::int32_t x, std::int32_t y);
// The same for a character change: no player rules, no level set-up, and the instance
// starts as replaced.
int fchar_place_for_script(std::int32_t x, std::int32_t y);
// The field file's placement: no player, bounds or level rules; following, replaced,
// face, layer and worn slots keep the free record's values. out: the instance, or -1
// when the table is full (beep and message) or the selected type is free.
void fchar_place_from_mad(std::int32_t x, std::int32_t y, int& out);
// 1 when a character of the selected type (of the given type) placed at (x, y) fits the
// field: its first keyword clip's frame 0 centred there does not pass the right or
// bottom edge of the field size.
int fchar_spot_in_field(std::int32_t x, std::int32_t y);
int fchar_type_spot_in_field(int type, std::int32_t x, std::int32_t y);
// Removes every used instance whose placed position no longer fits the field.
void fchar_remove_outside_field();
// Every used instance's name points at its type's name again.
void fchar_bind_type_names();
// Moves the instances of a replaced type onto its new clips (a clip the new type has no
// place for becomes the start clip).
void fchar_move_type_clips(int type, const std::vector<std::pair<std::int32_t, std::int32_t>>& moves);

// ---- accessors that read the type ----------------------------------------------------
// The type's element 0..5; 6 for an index outside or a free record.
int fchar_get_element(int instance);
// 1 when used, not replaced and its type's run-time kind is 1 (the party kind).
int fchar_is_active_member(int instance);
// The type's personal name; null for an index outside or a free record. The _nocheck
// form only tests the upper end of the index.
const char* fchar_get_person_name(int instance);
const char* fchar_get_person_name_nocheck(int instance);
// The current clip's frame count; 0 without a clip.
int fchar_clip_frame_count(int instance);
// The current clip's step in pixels; 1, or 0 without a clip (dx, dy untouched).
int fchar_clip_step(int instance, std::int32_t& dx, std::int32_t& dy);
// The direction of the current clip's step; -1 without a clip or step.
int fchar_get_dir(int instance);
// The position and frame 0 of the current clip placed there (left, top, right, bottom);
// 1, or 0 for a free record or without a clip.
int fchar_get_frame_rect(int instance, std::int32_t& x, std::int32_t& y, std::int32_t rect[4]);
// The type's box in field coordinates (left, top, right, bottom); 1, or 0 for a free
// record or an index outside.
int fchar_get_box(int instance, std::int32_t rect[4]);
// Switches to the clip: frame 0, forward, the clip's frame delay. Nothing outside.
void fchar_set_clip(int instance, int clip);
// The same, and y rises by half the height of the clip's frame 0.
void fchar_set_clip_centred(int instance, int clip);
// The type's box minus the view origin (screen coordinates); 1/0 as fchar_get_box.
int fchar_get_screen_box(int instance, std::int32_t rect[4]);
// Lower-cases name in place; the used instance whose name equals it (letter case
// aside), -1 none (also for null).
int fchar_find_by_name(char* name);

// Removes every instance of the instance's type and frees the type. Nothing for an index
// outside or a free record.
void fchar_remove_all_of_type(int instance);
// Before another field is read: during play the clip sounds are let go first; then every
// used instance that is neither the player nor a party member is removed, and its type is
// freed once no remaining instance uses it.
void maded_free_field_chars();

// ---- faces ---------------------------------------------------------------------------
constexpr int kMenuFaceW = 124, kMenuFaceH = 100;  // pixels
constexpr int kTalkFaceW = 140, kTalkFaceH = 140;
// A 124 x 100 surface (made once, on the field's display) holding the instance's menu
// face; the picture is read again only when another instance is asked. Null for an index
// outside, a free record, a type without face picture or no display.
pf::DdSurface* fchar_get_face_surface(int instance);
// Lets the face surface go (test-play end).
void fchar_free_face_surface();
// Reads the talk face of that key into the 140 x 140 surface: 1 when the type has an
// entry of exactly that key with a picture and it was read; 0 otherwise.
int fchar_load_talk_face(pf::DdSurface* surface, int instance, const char* key);
