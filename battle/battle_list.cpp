#include "battle/battle_list.h"

#include "battle/mje.h"
#include "platform/cp949.h"
#include "platform/rand.h"
#include "runtime/field.h"

namespace {

BattleListHooks hooks;
std::int32_t field_mark = 1;
std::string override_file;

}  // namespace

BattleListHooks& battle_list_hooks() { return hooks; }
void battle_list_hooks_reset() { hooks = BattleListHooks{}; }

BattleMapList& battle_map_list() {
    static BattleMapList list;
    return list;
}

void battle_load_map_list(const char* field_path) {
    BattleMapList& list = battle_map_list();
    list = BattleMapList{};
    MjeSlots slots;
    const std::string path = mje_path_for_field(field_path);
    if (path.empty()) return;
    mje_read(path, &slots);  // a list cut short keeps the names before the cut
    for (const std::string& name : slots)
        if (!name.empty()) list.names[static_cast<std::size_t>(list.count++)] = name;
    list.has_list = list.count != 0 ? 1 : 0;
}

int battle_map_has_list() { return battle_map_list().has_list; }

int battle_encounter_due(std::uint32_t now_ms) {
    BattleMapList& list = battle_map_list();
    if (list.timer_start == 0) {
        list.timer_start = now_ms;
        return 0;
    }
    if (hooks.panel_get_pause_total) list.timer_start += static_cast<std::uint32_t>(hooks.panel_get_pause_total());
    const std::int64_t passed = static_cast<std::int64_t>(now_ms) - static_cast<std::int64_t>(list.timer_start);
    if (passed > field_model.env.battle_interval_ms) {
        list.timer_start = 0;
        return 1;
    }
    return 0;
}

const char* battle_pick_map_file() {
    const BattleMapList& list = battle_map_list();
    if (list.count < 1) return nullptr;
    int r = pf::rand_next() % list.count;
    for (const std::string& name : list.names) {
        if (name.empty()) continue;
        if (r-- == 0) return name.c_str();
    }
    return nullptr;
}

void battle_mark_field() { field_mark = 1; }
void battle_mark_script() { field_mark = 0; }
int battle_is_field() { return field_mark; }

void battle_set_file(const char* name) { override_file = name ? pf::cp949_cut(name, kBattleOverrideMax) : ""; }
void battle_clear_file() { override_file.clear(); }
int battle_has_file() { return override_file.empty() ? 0 : 1; }
const char* battle_get_file() { return override_file.c_str(); }
