// Small file, geometry and text helpers every editor calls. Texts are CP949.
#pragma once
#include <cstdint>

#include "platform/types.h"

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
