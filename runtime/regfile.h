// The registry files that test play reads (abilities, maximum stats, starting items,
// jobs, weapon kinds) share one shape: little-endian int32 fields and texts stored as an
// int32 length followed by the bytes without terminator, no magic. This module reads such
// a file whole and takes it apart with every length checked against its limit and the
// bytes left, and writes one through a temporary file renamed over the old one (the fields themselves
// are built with le_put_i32 / le_put_str of shell/le_io.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "media/le_bytes.h"

// The outcome of reading a registry file.
enum class RegRead {
    ok,       // read whole
    missing,  // no such file (the Part's defaults apply)
    refused,  // there, but short, corrupt or past a table's limit: nothing of it is used
};

// Reads the whole file at path (stored form, relative to the current folder unless
// absolute) into bytes; ok or missing.
RegRead regfile_load(std::string_view path, std::string* bytes);

// Reads a stored text of min_len..max_len bytes; false (reader failed) when the length is
// outside that range or the bytes are short.
bool regfile_read_str(media::ByteReader& r, std::int32_t min_len, std::int32_t max_len, std::string* text);

// Writes bytes to path through a temporary file; true when the file now holds them, false
// (the old file untouched) when any step failed.
bool regfile_write(std::string_view path, std::string_view bytes);

// Reads a file that starts with an int32 count: loads path, reads the count and hands it
// with the reader to body, which reads the entries. missing; refused when the count lies
// outside 0..max_count, body returns false or a read ran short; else ok.
RegRead regfile_read_counted(std::string_view path, std::int32_t max_count,
                             const std::function<bool(media::ByteReader& r, std::int32_t count)>& body);

// Appends an int32 count and then each text as a stored text (int32 length, bytes).
void regfile_put_str_list(std::string& bytes, const std::vector<std::string>& texts);

// A reader over a loaded file's bytes.
media::ByteReader regfile_reader(const std::string& bytes);
