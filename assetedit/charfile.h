// The per-character files of the character editor: CETEM00\<name>.<extension> below the
// project folder, one file for each page. This module builds their paths, checks the
// character names that become file names, and lists the extensions the editor owns.
#pragma once
#include <array>
#include <string>
#include <string_view>

// The folder below the project folder that holds every character's files.
inline constexpr const char* kCharDataFolder = "CETEM00";

// The extensions of the per-character files, in the order the pages own them.
inline constexpr std::array<const char*, 13> kCharFileExtensions = {
    "inj", "sif", "mfc", "ckw", "mat", "cja", "cma", "cgi", "lhv", "min", "gin", "cgs", "ctd"};

// 1 when the name can be a file name inside CETEM00: not empty, at most 299 bytes, and
// without "\", "/", ":", "..", the wildcards "*" and "?", the quotes and angle brackets
// "\"", "<", ">", "|", and control bytes; else 0.
int charfile_name_is_safe(std::string_view name);
// The stored path CETEM00\<name>.<ext> relative to the project folder ("" for an unsafe
// name).
std::string charfile_path(std::string_view name, const char* ext);
