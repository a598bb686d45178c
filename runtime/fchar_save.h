// Party members in save games: each member is one 3072-byte record (SavedChar) of its
// type's name key, its instance index, whether the player controls it, the code of its
// current clip and its 2860-byte character image. The save screen fills its header with
// up to 20 of these; this module writes and reads them field by field, walks the party
// for them and restores a member from one.
//
// Record, little-endian: 0 name key (200 bytes, zero-padded), 200 int32 instance, 204 int32
// player flag, 208 int32 clip code, 212 the character image (2860 bytes).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/fchar.h"

constexpr int kSavedCharBytes = 3072;
constexpr int kSavedCharNameBytes = 200;
constexpr int kSavedCharMax = 20;  // records a save header holds
// Bit of a clip code that means the clip linked to the keyword's clip.
constexpr std::int32_t kClipCodeLinked = 0x8000;

struct SavedChar {
    std::string name_key;              // at most 199 bytes are kept
    std::int32_t instance = -1;
    std::int32_t player = 0;           // 1 for the controlled character
    std::int32_t clip_code = -1;
    std::array<std::uint8_t, kFcharImageBytes> image{};
};

// The record's 3072 bytes.
std::array<std::uint8_t, kSavedCharBytes> fchar_saved_bytes(const SavedChar& record);
// Reads a record from size bytes: 1, or 0 (out untouched) when fewer than 3072 bytes are
// given. The name ends at its first zero byte, and at 199 bytes at most.
int fchar_saved_parse(const std::uint8_t* bytes, std::size_t size, SavedChar& out);

// Restarts the walk over the party members.
void fchar_save_cursor_reset();
// Fills out with the next used party member (instance order) and returns 1; 0 when none
// is left.
int fchar_save_next_party_record(SavedChar& out);
// Every party member's record for a save header: their number, or -1 (out emptied) when
// there are more than 20 members.
int fchar_save_party(std::vector<SavedChar>& out);
// The player character's personal name; null without a player.
const char* fchar_get_controlled_name();
// The clip code of a clip of the type: the first keyword (list order) whose clip is the
// clip gives its index, one whose clip links to it gives the index with bit 15 set; -1
// when none matches (also for a free type).
std::int32_t fchar_find_clip_code(int type, int clip);
// Before a save game is applied: clip sounds let go, every type freed, the table emptied.
void fchar_reset_world();
// Restores a used instance from a character image and its clip code (its type already
// registered and the instance created): the image's values with the live type kept, the
// name, face, talk file and maxima bound again to the type (a level index outside the
// table becomes the nearest row), the clip from the code, frame 0, path values kept
// inside the path, worn names empty, the magic and skill names filled and bound with the
// image's enabled flags. 1; 0 (nothing changed) for a free record or an index outside.
int fchar_load_party_record(int instance, const std::uint8_t* image, std::int32_t clip_code);
// The record cleared (worn names dropped) and its type freed unless another used instance
// still has it. Nothing for an index outside 0..99.
void fchar_free(int instance);
// The record as a free record of the table's initialisation (its own index, no type,
// clip or event, worn slots -1 and no worn names).
void fchar_clear(int instance);
