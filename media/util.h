// Small file, geometry and text helpers every editor calls. Texts are CP949.
#pragma once
#include <cstdint>

#include "platform/msg.h"
#include "platform/types.h"

// The size of the name buffers the searches fill, terminator included (bytes).
constexpr int kUtilMaxPath = 260;

// 1 when the file opens for reading (it is closed again); 0 for a null path.
int util_file_exists(const char* path);
// Starts the shared search (one at a time) with a '*' / '?' pattern, closing one still
// open; 1 when something matched.
int util_find_first(const char* pattern);
// Copies the name of the search's current entry (folders skipped) into name (at least
// kUtilMaxPath bytes) and advances. 1 when a name was copied and more entries follow;
// 0 when the search cannot advance (a name copied by this call is still valid: it was the
// last one) or no search is open.
int util_find_next_file(char* name);
// Ends the shared search when one is open.
void util_find_close();
// Every file (not folder) matching the pattern gets the archive attribute alone, losing
// read-only, hidden and system. Names are taken in the pattern's own folder.
void util_clear_readonly(const char* pattern);

// v held to the int32 range: sums and differences of values read from files are made in
// 64 bits and stored through this, so no file value can overflow the arithmetic.
std::int32_t util_clamp32(std::int64_t v);

// 1 when left <= x <= right and top <= y <= bottom (all four edges count as inside).
int util_point_in_rect(const pf::Rect& rect, pf::Point point);
// a / b rounded to the nearest integer, halves away from zero for positive results:
// (a * 100 / b + 50) / 100 with truncating divisions, without overflow; 0 when b is 0.
std::int32_t util_round_div(std::int32_t a, std::int32_t b);
// 1 when needle occurs in a lower-cased copy of the first 299 bytes of text (double-byte
// characters kept intact); the needle is not lower-cased. An empty needle gives 1, a null
// text or needle 0.
int util_contains(const char* text, const char* needle);
// The largest index i >= 1 with text[i] == ch, or -1 (index 0 is never reported).
int util_last_index(const char* text, char ch);

// The ten fields of a window class, in the system's order.
struct UtilClassDesc {
    std::uint32_t style = 0;
    pf::WndProc proc = nullptr;
    int class_extra = 0;        // bytes; kept for the record, the model needs none
    int window_extra = 0;
    std::uintptr_t instance = 0;
    int icon = 0;               // resource ids; 0 none
    int cursor = 0;
    int background = 0;
    int menu_id = 0;            // the menu template of every window of the class; 0 none
    const char* class_name = nullptr;
};
// Registers the class; its 16-bit atom, or 0 on failure (no name or procedure, or the
// name is taken).
std::uint16_t util_register_class(const UtilClassDesc& desc);
