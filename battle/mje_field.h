// A field's battle list as the field editor's battle list dialog keeps it: the list file
// of the field ("jentoo\<field stem>.mje") read into 20 names and written back from them,
// the file removed when no name is left.
#pragma once
#include <array>
#include <string>

// 1 when the field's list file was read (the names are empty otherwise).
int mje_field_read(const char* field_path, std::array<std::string, 20>& names);
// Writes the non-empty names in order; with none the file is removed. 1 when done.
int mje_field_write(const char* field_path, const std::array<std::string, 20>& names);
