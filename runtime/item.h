// Item files (.ITM, magic "ITEM1.1"): one item a file, written by the item editor and read
// by the inventory, the stores, the battle item logic and the item file box. This module
// reads and writes the format; ItemRecord is one item as loaded and also the slot type of
// the party inventory.
//
// File, little-endian, a text being an int32 length and that many bytes (no terminator):
// magic (7 bytes); name (0..199 bytes); ability name of row 1; a fixed int32 (-1 from the
// editor); four rows {int32 percent, int32 amount}; int32 picture width and height;
// width x height 565 pixels, rows top to bottom; ability names of rows 2..4; wear position
// (1 byte); description; price; item class (1 byte); restricted flag; allowed count
// (0..50) and that many personal names; sale flag; weapon kind (0..99 bytes); hands;
// armour weight. Then the effect block that older files lack: cursed flag; granted magic;
// magic attribute; has-effect flag, and when it is 1: effect sprite; display mode; effect
// kind; the kind's parameters (kinds 0, 3, 15 a number; 1, 2, 6, 10 a text then a number;
// 12 a text; the others nothing).
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "media/le_bytes.h"
#include "platform/ddraw.h"

constexpr int ITEM_MAX_ALLOWED = 50;      // allowed personal names of an item
constexpr int ITEM_NAME_MAX = 199;        // bytes of a display name
constexpr int ITEM_TEXT_MAX = 299;        // bytes of ability names, description, sprite, magic names
constexpr int ITEM_KIND_NAME_MAX = 99;    // bytes of a weapon kind name
constexpr int ITEM_PICTURE_SIZE = 72;     // the editor's picture width and height, pixels
constexpr int ITEM_EFFECT_KINDS = 17;     // effect kinds 0..16
constexpr int ITEM_MODIFIER_ROWS = 4;
constexpr int ITEM_WEAR_NAMES = 20;       // allowed names kept by the wear record
constexpr const char* kItemMagic = "ITEM1.1";

// Wear positions.
enum ItemWear : std::uint8_t {
    kWearNone = 0, kWearHead = 1, kWearHeadArea = 2, kWearHand = 3, kWearHandArea = 4, kWearTorso = 5, kWearFoot = 6
};
// Item classes.
enum ItemClass : std::uint8_t { kClassWeapon = 0, kClassArmour = 1, kClassGeneral = 2, kClassSpecial = 3 };
// Effect kinds of special items.
enum ItemEffectKind : std::int32_t {
    kEffectAttack = 0, kEffectStatLimit = 1, kEffectBattleStatLimit = 2, kEffectSleep = 3, kEffectWake = 4,
    kEffectRevive = 5, kEffectPoison = 6, kEffectAntidote = 7, kEffectParalyse = 8, kEffectUnparalyse = 9,
    kEffectMagicResist = 10, kEffectRestoreAll = 11, kEffectMagic = 12, kEffectExcite = 13, kEffectCalm = 14,
    kEffectGoodMood = 15, kEffectLiftCurse = 16
};

// One modifier row: the row's ability changes by percent of its current value when
// percent is not 0, else by amount.
struct ItemModifier {
    std::int32_t percent = 0;
    std::int32_t amount = 0;
    friend bool operator==(const ItemModifier&, const ItemModifier&) = default;
};

// One item as loaded, and one inventory slot. An empty text stands for an absent one.
struct ItemRecord {
    std::int32_t used = 0;       // 1 while the record holds an item
    std::string file;            // the path the loader received; the inventory's key
    std::int32_t carried = 0;    // units carried (the loader sets 1)
    std::int32_t worn = 0;       // units worn (the loader sets 0)
    std::string name;            // display name
    std::array<std::string, ITEM_MODIFIER_ROWS> ability;  // ability name of each row
    std::int32_t fixed_value = 0;                         // kept and written back
    std::array<ItemModifier, ITEM_MODIFIER_ROWS> rows{};
    std::int32_t picture_w = 0, picture_h = 0;            // pixels (the pixels are not kept)
    std::uint8_t wear = kWearNone;
    std::string description;
    std::int32_t price = 0;      // gold
    std::uint8_t item_class = kClassWeapon;
    std::int32_t restricted = 0;     // 1: only the allowed names may use or wear it
    std::int32_t allowed_count = 0;  // 0..50
    std::array<std::string, ITEM_MAX_ALLOWED> allowed;
    std::int32_t sale = 0;           // 1: made to be sold, neither used nor worn
    std::string weapon_kind;
    std::int32_t hands = 0;          // 1 one hand, 2 two hands, 0 not set
    std::int32_t armour_weight = 0;  // 1 light, 2 heavy, 3 common, 0 not set
    std::int32_t cursed = 0;
    std::string granted_magic;       // kept and written back
    std::string magic_attr;          // kept and written back
    std::int32_t has_effect = 0;
    std::string effect_sprite;
    std::int32_t display_mode = 0;   // -1 not set, 0 once, 1 continuous; kept and written back
    std::int32_t effect_kind = 0;    // 0..16
    std::int32_t effect_value = 0;   // the kind's number, 0 when it stores none
    std::string effect_param;        // the kind's text, empty when it stores none
    friend bool operator==(const ItemRecord&, const ItemRecord&) = default;
};

// The small record for equipment checks; one exists for the whole program
// (item_wear_info) and the queries reuse it.
struct ItemWearInfo {
    std::int32_t wear = 0;
    std::int32_t item_class = kClassGeneral;
    std::int32_t sale = 0;
    std::int32_t restricted = 0;
    std::int32_t allowed_count = 0;                       // as stored in the file
    std::array<std::string, ITEM_WEAR_NAMES> allowed;     // the first 20, each at most 99 bytes
    std::string weapon_kind;                              // at most 99 bytes
    std::int32_t weapon_index = -1;                       // get_mugi_no of the kind
    std::int32_t hands = 0;
    std::int32_t armour_weight = 0;
    std::int32_t price = 0;
};
// The program's wear record.
extern ItemWearInfo item_wear_info;

// How reading an item file's bytes went.
enum class ItemParse {
    ok,
    wrong_magic,  // not an item file
    refused,      // short, corrupt or past a capacity (a name over 199 bytes, more than 50 allowed names)
};

// ---- stored texts (also the inventory's save block) ----------------------------------------
// Reads an int32 length and that many bytes into text: a length of 0 or less is an empty
// text without bytes. False (the reader failed) past max bytes or when the bytes are short.
bool item_read_text(media::ByteReader& r, std::int32_t max, std::string* text);
// Appends text as an int32 length and its bytes.
void item_put_text(media::ByteWriter& w, const std::string& text);

// ---- the reader's steps ----------------------------------------------------------------
// Named for the item editor, whose reader they were first; they read at the reader's
// position and fail it when the bytes are short.
constexpr int ITEM_MODIFIER_VALUES = 2 * ITEM_MODIFIER_ROWS;  // percent and amount of each row
// The eight modifier values, row by row (percent, amount); false when short.
bool itemmk_read_modifiers(media::ByteReader& r, std::array<std::int32_t, ITEM_MODIFIER_VALUES>* values);
// Moves past the eight modifier values (32 bytes); false when short.
bool itemmk_skip_modifiers(media::ByteReader& r);
// Moves past the personal-name limit: the restricted word, the count and that many
// texts; false when short or the count is outside 0..50.
bool itemmk_skip_char_list(media::ByteReader& r);

// ---- records ---------------------------------------------------------------------------
// Empties the record (all fields zero, every text empty).
void item_record_init(ItemRecord& record);
// Used 0 and every text empty (the record no longer owns anything).
void item_record_clear_ptrs(ItemRecord& record);
// Lets every text of the record go.
void item_record_free(ItemRecord& record);

// ---- reading ---------------------------------------------------------------------------
// 1 when bytes begin with the 7 bytes "ITEM1.1".
int item_check_magic(std::string_view bytes);
// The whole file at path (stored form), or nothing after a box with path followed by
// "화일을 열수 없읍니다." (missing) or "화일형식이 다릅니다." (another magic).
bool item_open(const char* path, std::string* bytes);
// Takes an item file's bytes apart into record (the bookkeeping fields untouched:
// used, file, carried, worn). A file that ends right before the effect block reads as an
// item without curse and effect; an effect kind outside 0..16 reads with value 0 and no
// parameter; a text stored with a length of 0 or less is empty. On anything but ok the
// record is left empty.
ItemParse item_parse(std::string_view bytes, ItemRecord& record);
// Loads the item at path: used 1, file = path, carried 1, worn 0, the fields from the
// file. 1 loaded; 0 (record empty) after item_open's box, or after a box with path and
// "화일을 읽을수 없읍니다." for a short or corrupt file.
int item_load(const char* path, ItemRecord& record);
// The display name (at most 199 bytes) into name; 1, or 0 without a box when the file
// is missing, not an item file or its name is out of range (name untouched).
int item_read_name(const char* path, std::string* name);
// Reads the item's picture rows into surface (its own size decides how many pixels are
// read; callers pass 72 x 72). The first argument is not used. 1 when every row was read;
// 0 without a box when the file is missing or ends before the pixels (the magic is not
// checked).
int item_load_image(void* unused, pf::DdSurface* surface, const char* path);
// A new cleared surface of the stored size holding the picture, with the name (cut to 99
// bytes), description (cut to 199 bytes) and weapon kind (cut to 99 bytes) copied into
// the caller's buffers of 100, 200 and 100 bytes (terminated; left as they are when the
// file gives nothing). Null without a box for a missing, wrong or corrupt file; null
// with "item dxbuf = NULL" when the surface cannot be made. The item file box's reader.
pf::SurfaceRef item_load_preview(pf::DdDisplay* dd, const char* path, char* name, char* description,
                                 char* kind);

// ---- the wear record -------------------------------------------------------------------
// Wear 0, class 2, sale 0, restricted 0, count 0, names empty, weapon index -1, hands 0,
// weight 0, price 0.
void item_wear_info_reset(ItemWearInfo& info);
// Fills info from the file (allowed names beyond 20 are skipped, names and the weapon
// kind cut to 99 bytes; the weapon index by get_mugi_no, which shows its message for an
// unknown kind). 1 read; 0 when the file is missing, not an item file or corrupt (info
// as it was).
int item_read_wear_info(const char* path, ItemWearInfo& info);
// 1 when the item is a weapon (class 0) with hands 2; 0 for a null or empty name, a file
// that cannot be read or any other item.
int item_is_two_handed_weapon(const char* path);
// Stores the item's wear position (0..6) in out; 0 when the file cannot be read; nothing
// for a null or empty name.
void item_get_wear_position(const char* path, std::uint8_t* out);

// ---- writing ---------------------------------------------------------------------------
// The bytes of an item file for record with the picture's pixels (picture_w x picture_h
// of them, rows top to bottom; missing pixels are written as 0, extra ones dropped); the
// effect block is always written. Empty when the record holds what no reader accepts (a
// name over 199 bytes, an ability name, description, sprite or magic text over 299, a
// weapon kind over 99, an allowed count outside 0..50, a negative picture size).
std::string item_file_bytes(const ItemRecord& record, std::span<const std::uint16_t> pixels);
// Writes item_file_bytes to path through a temporary file renamed over the old one. True
// when written; false (the old file kept) when the record is refused or a step failed.
bool item_save(const char* path, const ItemRecord& record, std::span<const std::uint16_t> pixels);
