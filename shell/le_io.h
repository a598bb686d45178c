// Little-endian int32 and stored-string fields on open files and byte strings, for the
// shell's small state files (.ret, .dir).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Appends an int32 (little-endian) to bytes.
void le_put_i32(std::string& bytes, std::int32_t value);
// Appends a stored string (int32 length, then the bytes) to bytes.
void le_put_str(std::string& bytes, std::string_view text);
// Writes an int32 / a stored string; true when every byte was written.
bool le_write_i32(std::FILE* file, std::int32_t value);
bool le_write_str(std::FILE* file, std::string_view text);
// Reads an int32; false at the end of the file (value untouched).
bool le_read_i32(std::FILE* file, std::int32_t* value);
// Reads a stored string of at most max_len bytes; false (text untouched, the file moved
// past what was read) when the length is missing, negative or above max_len, or the
// text is short.
bool le_read_str(std::FILE* file, std::size_t max_len, std::string* text);
