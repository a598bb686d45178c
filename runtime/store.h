// The tavern and the store that talks open: a catalogue of items for sale read from an
// item group file (or, to sell, the party's carried items), the buy and sell rules with
// the party gold, and the store screens of the in-game interface, which list the
// catalogue and call back here when the player chooses a line.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ddraw.h"
#include "runtime/regfile.h"

inline constexpr int kStoreEntries = 200;           // catalogue entries
inline constexpr int kStorePictureSize = 72;         // pixels of the item picture
inline constexpr std::size_t kStoreFlashMax = 49;    // bytes of a flash message
inline constexpr std::uint32_t kStoreFlashMs = 4999;  // how long a flash message shows
inline constexpr const char* kStoreScreenFolder = "gmf_data";
inline constexpr const char* kStoreMissingScreen = "저주 GMF화일이 없읍니다.";
// The points of the 640 x 480 frame where a store's loop writes its own texts over the
// centred screen: the flash message, the party gold and the "Gold" label under it.
inline constexpr pf::Point kStoreFlashAt{350, 110}, kStoreGoldAt{240, 315}, kStoreGoldLabelAt{256, 335};

// One item of the catalogue.
struct StoreEntry {
    std::int32_t loaded = 0;  // 1 when its item file was read
    std::string file;         // item file, lower-cased
    std::string name;         // the item's display name ("" unless loaded)
    std::int32_t price = 0;
};

// The catalogue of the open store.
struct StoreCatalogue {
    std::vector<StoreEntry> entries;  // at most kStoreEntries
    std::string shown_picture;        // the name whose picture the surface holds
    pf::SurfaceRef picture;           // 72 x 72
};
extern StoreCatalogue store_catalogue;

// The three store screens.
enum class StoreScreen { tavern, buy, sell };

// Calls of the in-game interface; each default does what the store does without it.
struct StoreHooks {
    // Asks buy, sell or cancel: 1 buy, 2 sell, 3 cancel. Default: 1 (buy).
    int (*mbox_store)(pf::DdDisplay* dd, pf::DdSurface* primary) = nullptr;
    // Loads the screen's file ("jujem.dlg", "ssanda.DLG", "bpanda.DLG" from gmf_data) and
    // runs it over store_background() until the player leaves, listing store_list_lines
    // and calling store_choose_line. 1 when it ran; 0 when the screen cannot be loaded.
    // Default: 0.
    int (*run_screen)(StoreScreen screen) = nullptr;
    // Halves every colour channel of a 640 x 480 surface (the backdrop). Default: the
    // store halves them itself.
    void (*dim_screen)(pf::DdSurface* surface) = nullptr;
};
StoreHooks& store_hooks();
void store_hooks_reset();

// ---- item group files (.STM) -------------------------------------------------------------
// An item group: int32 count, then count item file paths (int32 length, the bytes, no
// terminator), relative to the project folder. The store reads it to sell; the group item
// dialog writes it.
inline constexpr int kStmEditorLines = 100;   // lines of the group item dialog
inline constexpr int kStmPathMax = 299;       // bytes of a path the dialog keeps
// Reads path into paths (cleared first; kept as they are on anything but ok): missing;
// refused for a count outside 0..max_count, a length outside 0..max_len or a short file.
// The paths keep their letters as stored.
RegRead stm_read_file(const char* path, int max_count, int max_len, std::vector<std::string>* paths);
// The bytes of a group of the non-empty lines, in order.
std::string stm_file_bytes(const std::vector<std::string>& lines);
// Writes the non-empty lines to path through a temporary file; false (the old file kept)
// when it could not be written.
bool stm_write(const char* path, const std::vector<std::string>& lines);

// ---- catalogue ---------------------------------------------------------------------------
// Makes the picture surface (72 x 72 on the presenter's display) and empties the catalogue.
void store_clear_catalogue();
// Empties the entries, keeping the surface.
void store_clear_entries();
// Empties the catalogue and releases the surface.
void store_free_catalogue();
// Reads the item group file (int32 count, then the item file names) into the entries and
// resolves them. 1; 0 when it is missing, damaged or holds more than 200 names.
int store_read_item_group(const char* path);
// One entry per carried item kind in inventory order (the first 200), resolved.
void store_catalogue_from_inventory();
// Reads each entry's item file: loaded with its display name and price, or not loaded.
void store_resolve_catalogue();
// The display name of a loaded entry (0..199); null otherwise.
const char* store_catalogue_name(int index);
int store_catalogue_count();

// ---- lines -------------------------------------------------------------------------------
// The byte index of pattern in text, -1 when none.
int store_find_text(const char* text, const char* pattern);
// The display name a list line stands for: the text before its first " : ".
std::string store_line_name(const char* line);
// The list lines of the screen: "%s : %dG" for the tavern and the buy screen, "%s : %dG :
// %d" with the carried count to sell; entries whose item file could not be read are not
// listed.
std::vector<std::string> store_list_lines(StoreScreen screen);
// 1 for each sell line whose item is cursed (drawn marked), parallel to the lines.
std::vector<int> store_list_marks();
// The first loaded entry with the line's display name: its price (-1 none), its file
// (null none), its picture read into the surface (null none).
std::int32_t store_item_price(const char* line);
const char* store_item_file(const char* line);
pf::DdSurface* store_item_picture(const char* line);
// The price of the first loaded entry with that name and the carried count; -1 each when
// none.
void store_item_price_count(const char* name, std::int32_t* price, std::int32_t* count);
// 1 when the carried item of that name is cursed (or not carried).
int store_item_is_cursed(const char* name);
// Sells one unit of the line's item (the inventory pays); 1 sold, 0 refused.
int store_sell_item(const char* line);

// ---- a chosen line -----------------------------------------------------------------------
// The player chose the line on that screen at tick now (ms). Buying: a price of 0 or less,
// or no such item, does nothing; gold below the price flashes "돈이 모자랍니다."; otherwise
// one unit goes into the inventory, the price is paid and "구입" flashes. Selling: one
// unit is sold, or "판매 불가!" flashes. 1 when something was bought or sold.
int store_choose_line(StoreScreen screen, const char* line, std::uint32_t now);
// The flash message and its start tick; "" when none.
const std::string& store_flash_text();
void store_flash(const char* text, std::uint32_t now);
// The party gold as shown: decimal, cut to its first 3 characters and "..." when longer
// than 6.
std::string store_gold_text(std::int32_t gold);
// Draws the flash message (fading from white for 4999 ms) and the party gold with "Gold".
void store_draw_status(pf::DdSurface* back, std::uint32_t now);
// The darkened copy of the shown frame behind the open screen; null when none.
pf::DdSurface* store_background();
// 1 once something was bought / sold since the screen opened.
int store_bought();
int store_sold();

// ---- the stores ----------------------------------------------------------------------------
// "@주점": the tavern of the item group of word 1. 1 when something was bought (the talk
// goes on); else plays word 2 when set and returns 0.
int store_run_tavern(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* background, int npc, int player);
// "@상점": asks buy, sell or cancel. 1 when something was bought; else plays word 2 (cancel,
// nothing bought, no screen), word 3 (sold) or word 4 (nothing sold) and returns 0.
int store_run(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* background, int npc, int player);
