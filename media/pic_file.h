// Whole-file reading and safe replacing for the picture and sprite files, through the
// layer's files (stored paths with backslashes, any letter case, the project sandbox).
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace media {

// Reads the whole file at path into out; false (out empty) when it cannot be opened or read.
bool pic_read_whole(const char* path, std::vector<std::uint8_t>& out);

// Writes bytes to a temporary file beside path and renames it over path; false when any
// step fails, and then whatever was at path is left as it was.
bool pic_write_replace(const char* path, std::span<const std::uint8_t> bytes);

}  // namespace media
