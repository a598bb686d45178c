// The common talk list: a project-wide table of short keyed texts kept in "cmain.tak".
// The program empties and reads it at start-up and frees it at shutdown.
//
// cmain.tak: the 8 bytes "TALKEDIT" (no terminator), an int32 record count, then per
// record an int32 key length (0..12), the key bytes, an int32 text length and the text
// bytes, all little-endian, no terminators.
#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>

inline constexpr int TALK_LIST_MAX = 8000;         // entries of the list
inline constexpr std::size_t kTalkKeyField = 16;   // bytes of an entry's key field
inline constexpr std::size_t kTalkKeyMax = 12;     // bytes of a stored key
inline constexpr const char* kTalkListFile = "cmain.tak";

// One entry; empty when its key is empty and its text is null.
struct TalkListEntry {
    std::array<char, kTalkKeyField> key{};  // zero-terminated, at most 12 bytes
    std::unique_ptr<char[]> text;           // zero-terminated; null when the entry has none
};

// The list (TALK_LIST_MAX entries), owned here.
std::span<TalkListEntry> talked_list();
// Empties every entry (keys cleared, texts released and null).
void talked_list_clear();
// Reads cmain.tak of the current folder into the list, record k into entry k, without
// emptying the rest. A missing file, another magic, a count over 8000, a key over 12 bytes
// or a record the file does not hold completely leaves the list as it was.
void talked_list_load();
// The same from the bytes of a file; 1 when the records were taken, 0 when refused.
int talked_list_parse(std::span<const std::uint8_t> bytes);
// Releases every text and clears every key.
void talked_list_free();
// The bytes of cmain.tak for the list: the entries with a key or a text, in order, keys cut
// to 12 bytes.
std::string talked_list_bytes();
