// The field file (.MAD, magic "16MAD1.1"): the whole field in one file, section by
// section in one fixed order: environment, size, arrival and move points, pixel size,
// shadow, stairs, background colour, tiles, cells, object panel, placements ("MADOBJ"),
// links, characters, map movement, object events ("OBJ_APN1".."OBJ_APN3", "DOORitem")
// and script areas ("AS_APP@1", "AS_APP@2"). The sections from the links on may be
// missing in older files; their defaults stay then.
//
// A file is checked whole before anything of the field being edited changes: a wrong
// magic or a count, length, row, column or slot that does not fit its table or the
// bytes left is refused with the field as it was.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "runtime/field.h"

// Writes the current field to path (a temporary file renamed over the old one). 1, or 0
// with a message when the file cannot be written (an old file stays as it was).
int mad_write(const char* path);
// The bytes mad_write writes for the current field (the tiles no cell uses let go first,
// unless told not to: a copy read back then keeps every tile in its slot): 1, or 0 when a
// tile's pixels cannot be read or a move point's left does not fit.
int mad_field_bytes(std::string& out, bool let_unused_tiles_go = true);
// Reads a field file into the field tables. 1 when read; 0 when the file cannot be
// opened (the current path is cleared), has another magic, is larger than 4 GB or does not hold a whole
// field (both with a message; the field tables unchanged).
int mad_load(const char* path);
// mad_load of bytes already read; path becomes the current path.
int mad_load_bytes(const char* path, const std::string& bytes);
// Checks a field file as mad_load would read it, changing nothing: 1 when it would load;
// 0 when it cannot be opened (silently), has another magic or does not hold a whole field
// (both with mad_load's message).
int mad_check(const char* path);
// The size in cells of another field file: 1 with width and height, 0 when the file
// cannot be opened, has another magic or ends before its size.
int mad_read_size(const char* path, std::int32_t& height, std::int32_t& width);
// The arrival points of another field file into out (entries 0..n-1, the rest free): 1,
// or 0 with out empty when the file cannot be opened, has another magic or its sections
// up to the arrival points do not fit (counts, lengths, the file's end).
int mad_read_arrivals(const char* path, std::array<ArrivalPoint, kFieldPoints>& out);
