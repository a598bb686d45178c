// The lists of the battle's command menu: each unit record's magic and skill lists,
// filled while the unit records are built (and by the field characters' exports), the
// battle item list shared by all allies, and the four list rows laid out on the menu
// sprite.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/types.h"

constexpr int kBattleItemLines = 200;
constexpr int kBattleListRows = 4;

struct BattleListRow {
    pf::Rect rect{};
    pf::Point text{};
};

struct BattleMenuLists {
    std::array<std::string, kBattleItemLines> items;  // "%s %d": display name and count
    std::int32_t item_count = 0;
    std::array<BattleListRow, kBattleListRows> rows{};
    // The list being filled: the unit record, the next entry, the side of the skill filling
    // (1 allies, 0 enemies).
    int fill_unit = 0;
    int fill_next = 0;
    int fill_side = 1;
};
BattleMenuLists& battle_menu_lists();

// Magic filling of unit record unit starts at entry 0.
void battle_menu_begin_magic(int unit);
// The name into the next magic entry of the ally / enemy record being filled (cut to 31
// bytes); nothing for a null name or past the 200 entries.
void battle_menu_add_ally_magic(const char* name);
void battle_menu_add_enemy_magic(const char* name);
// Skill filling of unit record unit of the side (1 allies, 0 enemies) starts at entry 1
// (entry 0 holds the basic attack).
void battle_menu_begin_skills(int unit, int side);
// The name into the next skill entry of the record being filled; nothing for a null name
// or past the 200 entries.
void battle_menu_add_skill(const char* name);
// Non-empty entries of an ally record's magic / skill list (0 for a record outside 0..9).
int battle_menu_count_magic(int unit);
int battle_menu_count_skills(int unit);
// Non-empty lines of the battle item list.
int battle_menu_count_items();
// The battle item list from the party's items of wear position 0 (at most 200 lines);
// the item count.
int battle_menu_build_items();
// The four list rows from the menu sprite's frame 19 (nothing when it has no frame 19).
void battle_menu_layout_rows();
