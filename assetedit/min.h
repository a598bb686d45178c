// The character magic file page (dialog 227 "캐릭터 마법화일 등록") and its file <name>.min:
// one sprite for each magic of the character's attribute. The same dialog is the magic
// picker of the character editor.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

constexpr int kMinDialogId = 227;
constexpr int kMinEntries = 50, kMinFirstLast = 41;
inline constexpr const char* kMinPlacementFile = "mabep_in.ret";

// The .min: the registry's magic count for the attribute, the attribute, the sprites.
struct CharMagicFile {
    std::int32_t attribute = 0;
    std::vector<std::string> sprites;  // count entries
};
std::string min_file_bytes(const CharMagicFile& file);
// Reads a .min's bytes; 1, or 0 for a count outside 0..50, a text past 299 bytes or a
// short file.
int min_parse(const std::string& bytes, CharMagicFile* file);
// The attribute stored in the current character's .min; -1 when it is missing or damaged.
int min_read_attribute();

// The magic file page over owner; a character without attribute gets a message instead.
void min_open(pf::Hwnd owner);
// The magic picker over owner; min_get_picked_magic gives its pick (null for none).
void min_pick_magic(pf::Hwnd owner);
const char* min_get_picked_magic();
