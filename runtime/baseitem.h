// The starting items: the item files (.ITM) the party owns when a play starts, kept in
// baseitem.dat in the project folder (relative name, current folder). The inventory
// reset of test play gives one unit of each.
//
// baseitem.dat: int32 count; per entry int32 length and the path's bytes (relative to the
// project folder, case kept, at most 299 bytes); an entry of length 0 or less has no bytes
// and is skipped by every reader.
#pragma once
#include <string>
#include <vector>

#include "runtime/regfile.h"

constexpr const char* kBaseItemFileName = "baseitem.dat";
constexpr int BASEITEM_PATH_MAX = 299;

// What giving the items needs of the inventory. Until the inventory fills it, nothing is
// given (there is no inventory to give to).
struct BaseitemHooks {
    // Adds one carried unit of the item file (path lower-cased).
    void (*inv_add_item)(const char* path) = nullptr;
};
// The hooks in force.
BaseitemHooks& baseitem_hooks();

// Reads baseitem.dat into paths (cleared first; empty on anything but ok), skipping
// entries of length 0 or less; refused for a negative count, a path of more than 299
// bytes or a short file.
RegRead baseitem_read_file(std::vector<std::string>* paths);
// Writes baseitem.dat: the count of paths, then each as length and bytes. True when
// written; false (the old file kept) when it could not be.
bool baseitem_save(const std::vector<std::string>& paths);
// The bytes baseitem_save writes.
std::string baseitem_file_bytes(const std::vector<std::string>& paths);

// Gives one unit of every starting item, its path lower-cased, through inv_add_item; a
// missing or refused file gives nothing.
void baseitem_give_all();
