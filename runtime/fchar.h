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
    const std::int32_t* box = nullptr; // the type's box {x, y, w, h} (not owned)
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
// released; then the NPC events are emptied.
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
// Always -1: no instance carries an auxiliary index.
int fchar_get_aux_index(int instance);
// The current position in field pixels; 1, or 0 outside (x, y untouched).
int fchar_get_pos(int instance, std::int32_t& x, std::int32_t& y);
// The placed position; 1, or 0 for a free record or outside (x, y untouched).
int fchar_get_placed_pos(int instance, std::int32_t& x, std::int32_t& y);
// The direction of a step: 0 up, clockwise to 7 up-left; -1 for no step.
int fchar_dir_from_step(int dx, int dy);
