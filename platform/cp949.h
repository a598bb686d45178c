// CP949 text helpers: the system keeps every text in code page 949 (one byte for ASCII,
// two bytes for Hangul and the rest, lead byte 0x81..0xFE). A trail byte may lie in
// 'A'..'Z' or 'a'..'z', so byte-wise casing and cutting would damage Korean text; these
// helpers step over whole characters.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

// True when c starts a double-byte character (0x81..0xFE).
bool cp949_is_lead(unsigned char c);

// True when c may follow a lead byte (0x41..0x5A, 0x61..0x7A, 0x81..0xFE).
bool cp949_is_trail(unsigned char c);

// True when every lead byte is followed by a trail byte and no byte is 0x80 or 0xFF.
// A structurally valid pair can still be unassigned; the conversions below catch that.
bool cp949_is_valid(std::string_view s);

// Length in bytes of the character starting at s[i]: 2 for a lead byte with a byte after
// it, else 1.
std::size_t cp949_char_length(std::string_view s, std::size_t i);

// Lower-cases (upper-cases) the ASCII letters of s, leaving both bytes of every
// double-byte character as they are.
std::string cp949_lower(std::string_view s);
std::string cp949_upper(std::string_view s);

// The same, in place on a NUL-terminated buffer; null is ignored.
void cp949_lower_in_place(char* s);
void cp949_upper_in_place(char* s);

// Compares without regard to ASCII case, whole characters at a time; <0, 0 or >0 like
// strcmp (bytes compared as unsigned).
int cp949_compare_nocase(std::string_view a, std::string_view b);

// True when a and b are equal without regard to ASCII case.
bool cp949_equal_nocase(std::string_view a, std::string_view b);

// The longest prefix length <= max_bytes that does not end in the middle of a
// double-byte character.
std::size_t cp949_cut_length(std::string_view s, std::size_t max_bytes);

// s cut to at most max_bytes bytes without splitting a double-byte character.
std::string cp949_cut(std::string_view s, std::size_t max_bytes);

// Copies s into dst (dst_size bytes including the NUL, which is always written when
// dst_size > 0), cut so that no double-byte character is split; returns the bytes copied.
std::size_t cp949_copy_cut(char* dst, std::size_t dst_size, std::string_view s);

// Converts CP949 to UTF-8; nullopt when s holds an invalid or unassigned sequence.
std::optional<std::string> cp949_to_utf8(std::string_view s);

// Converts UTF-8 to CP949; nullopt when s is not valid UTF-8 or holds a character that
// CP949 cannot represent.
std::optional<std::string> utf8_to_cp949(std::string_view s);

// The same conversions that never fail: each invalid or unrepresentable character becomes
// U+FFFD (to UTF-8) or '?' (to CP949). For display at the host's edge only.
std::string cp949_to_utf8_lossy(std::string_view s);
std::string utf8_to_cp949_lossy(std::string_view s);

}  // namespace pf
