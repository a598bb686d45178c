// The per-field battle list "jentoo\<field stem>.mje": the battle files a random encounter
// on that field chooses from. Read by the battle at every field load and by the field
// editor's battle list dialog, written by that dialog and the sample maker.
//
// No header and no count: up to 20 records of int32 length and that many bytes without
// terminator; a length of 0 or less is an empty slot.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "runtime/regfile.h"

constexpr int kMjeSlots = 20;
constexpr int kMjeNameMax = 199;  // bytes kept of a name
constexpr const char* kMjeFolder = "jentoo";

using MjeSlots = std::array<std::string, kMjeSlots>;

// "jentoo\" + the field file's name without folder and extension + ".mje"; empty for a
// null or empty field path.
std::string mje_path_for_field(const char* field_path);

// Reads the list into slots (all emptied first), slot i from record i: ok, missing, or
// refused for a file that does not end on a record boundary: the records before the one
// that runs past the end are kept, nothing is read past it. Names longer than 199 bytes are
// cut to 199 (whole characters).
RegRead mje_read(std::string_view path, MjeSlots* slots);

// The non-empty slots in order, as records without gaps.
std::string mje_bytes(const MjeSlots& slots);

// Writes mje_bytes through a temporary file, making the folder of the path when needed;
// true when written.
bool mje_write(std::string_view path, const MjeSlots& slots);
