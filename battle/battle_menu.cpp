#include "battle/battle_menu.h"

#include <algorithm>

#include "battle/battle_sides.h"
#include "platform/cp949.h"
#include "runtime/inv.h"

namespace {

constexpr int kStatusFrame = 19;

BattleUnit* record(bool ally, int unit) {
    if (unit < 0 || unit >= kBattleUnits) return nullptr;
    BattleState& b = battle_state();
    return &(ally ? b.ally_units : b.enemy_units)[static_cast<std::size_t>(unit)];
}

void add_to(std::array<std::string, kBattleMenuNames>& list, const char* name) {
    BattleMenuLists& m = battle_menu_lists();
    if (!name || m.fill_next < 0 || m.fill_next >= kBattleMenuNames) return;
    list[static_cast<std::size_t>(m.fill_next++)] = pf::cp949_cut(name, kBattleMenuNameMax);
}

void add_magic(bool ally, const char* name) {
    if (BattleUnit* u = record(ally, battle_menu_lists().fill_unit)) add_to(u->magic, name);
}

int count_named(const std::array<std::string, kBattleMenuNames>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const std::string& s) { return !s.empty(); }));
}

}  // namespace

BattleMenuLists& battle_menu_lists() {
    static BattleMenuLists lists;
    return lists;
}

void battle_menu_begin_magic(int unit) {
    battle_menu_lists().fill_unit = unit;
    battle_menu_lists().fill_next = 0;
}

void battle_menu_add_ally_magic(const char* name) { add_magic(true, name); }
void battle_menu_add_enemy_magic(const char* name) { add_magic(false, name); }

void battle_menu_begin_skills(int unit, int side) {
    BattleMenuLists& m = battle_menu_lists();
    m.fill_unit = unit;
    m.fill_next = 1;
    m.fill_side = side;
}

void battle_menu_add_skill(const char* name) {
    const BattleMenuLists& m = battle_menu_lists();
    if (BattleUnit* u = record(m.fill_side == 1, m.fill_unit)) add_to(u->skill, name);
}

int battle_menu_count_magic(int unit) {
    const BattleUnit* u = record(true, unit);
    return u ? count_named(u->magic) : 0;
}

int battle_menu_count_skills(int unit) {
    const BattleUnit* u = record(true, unit);
    return u ? count_named(u->skill) : 0;
}

int battle_menu_count_items() {
    const auto& items = battle_menu_lists().items;
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const std::string& s) { return !s.empty(); }));
}

int battle_menu_build_items() {
    BattleMenuLists& m = battle_menu_lists();
    inv_iter_category_begin(0);
    m.items.fill(std::string());
    for (std::string& line : m.items) {
        std::int32_t count = 0;
        const char* name = inv_iter_category_next(&count);
        if (!name) break;
        const std::string text = std::string(name) + " " + std::to_string(count);
        line = pf::cp949_cut(text, kBattleMenuNameMax);  // a line holds 31 bytes
    }
    m.item_count = inv_count_category();
    return m.item_count;
}

void battle_menu_layout_rows() {
    const BattleMenu& menu = battle_state().menu;
    if (menu.box.size() <= static_cast<std::size_t>(kStatusFrame)) return;
    const pf::Rect& box = menu.box[kStatusFrame];
    const std::int32_t w = box.right - box.left;
    for (int i = 0; i < kBattleListRows; ++i) {
        BattleListRow& row = battle_menu_lists().rows[static_cast<std::size_t>(i)];
        const std::int32_t top = box.top + 18 * i;
        row.text = {box.left, top};
        row.rect = {box.left - 1, top - 1, box.left - 1 + w, top + 17};
    }
}
