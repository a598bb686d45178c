// What starts a battle: the field's random-battle list with its encounter timer, the
// battle-file override a script sets, and whether the next battle is a field encounter.
#pragma once
#include <array>
#include <cstdint>
#include <string>

constexpr int kBattleListNames = 20;
constexpr int kBattleOverrideMax = 299;  // bytes of the override

// What the timer asks of the in-game interface. Default: no time spent in panel screens.
struct BattleListHooks {
    std::int32_t (*panel_get_pause_total)() = nullptr;  // ms spent this frame in panel screens
};
BattleListHooks& battle_list_hooks();
void battle_list_hooks_reset();

struct BattleMapList {
    std::array<std::string, kBattleListNames> names;
    std::int32_t count = 0;
    std::int32_t has_list = 0;
    std::uint32_t timer_start = 0;  // ms, 0 = not running
};
BattleMapList& battle_map_list();

// Clears the list and stops the timer, then reads "jentoo\<field stem>.mje": each
// non-empty record becomes the next name. A missing file leaves the list empty.
void battle_load_map_list(const char* field_path);
// 1 when the field has a list.
int battle_map_has_list();
// The encounter timer: the first call starts it (0); later calls move the start later by
// the time spent in panel screens this frame and, once more than the field's battle
// interval has passed, stop it and return 1.
int battle_encounter_due(std::uint32_t now_ms);
// The r-th non-empty name for r = rand() mod count; null when the list holds none.
const char* battle_pick_map_file();

// The next battle counts as a field encounter (1) / a script's battle (0).
void battle_mark_field();
void battle_mark_script();
int battle_is_field();

// The script's battle file (cut to 299 bytes) / none.
void battle_set_file(const char* name);
void battle_clear_file();
int battle_has_file();
const char* battle_get_file();
