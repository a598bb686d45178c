// hfile.set, the help pictures of a play: the one reader and writer of the file, used by
// the help-file list dialog (which writes it) and by the in-game help screen (which reads
// it each time the help key is pressed and shows one listed .16i picture at random).
//
// The file, in the project folder (the current folder of the editor and of test play):
//   int32 n (0..10), then n entries, each an int32 length (0..299) and that many bytes
//   without terminator: the project-relative path of a .16i picture, CP949.
// The dialog writes only its non-empty rows, in row order; a file written elsewhere may
// hold empty entries, which the reader keeps at their place.
//
// Typical use by the help screen:
//   std::vector<std::string> names;
//   if (hfile_read(&names) != RegRead::ok) return;       // missing or damaged: no help
//   const std::string& picture = hfile_pick(names, pf::rand_next());
//   if (picture.empty()) return;                         // nothing listed there
//   ... img16i_read(dd, picture.c_str()) ...
#pragma once
#include <string>
#include <vector>

#include "runtime/regfile.h"

constexpr int kHelpFileMax = 10;       // entries a file may hold
constexpr int kHelpFilePathMax = 299;  // bytes of one path
inline constexpr const char* kHelpFileName = "hfile.set";

// Reads hfile.set: ok with its n entries in file order (n 0..10, empty entries kept as
// empty texts); missing when there is no file; refused for a count outside 0..10, a
// length outside 0..299 or a file that ends inside an entry. names is untouched unless ok.
RegRead hfile_read(std::vector<std::string>* names);
// Writes hfile.set through a temporary file: the count, then every non-empty name in
// order. true when the file now holds them; false (the file as it was) for more than 10
// non-empty names, a name longer than 299 bytes or a failed write.
bool hfile_write(const std::vector<std::string>& names);
// The entry a random number chooses: names[random mod names.size()], the random number
// taken as unsigned; an empty text when the list is empty.
const std::string& hfile_pick(const std::vector<std::string>& names, unsigned random);
