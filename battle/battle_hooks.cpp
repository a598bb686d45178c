#include "battle/battle_hooks.h"

#include "battle/battle_action.h"
#include "battle/battle_command.h"
#include "battle/battle_list.h"
#include "battle/battle_loop.h"
#include "battle/battle_menu.h"
#include "battle/battle_sides.h"
#include "battle/skill.h"
#include "battle/skill_weapons.h"
#include "gameui/mbox.h"
#include "gameui/panel.h"
#include "runtime/fchar_battle.h"
#include "runtime/fchar_level.h"
#include "runtime/game.h"
#include "runtime/jobreg.h"
#include "runtime/field.h"
#include "runtime/mabep.h"
#include "runtime/script.h"

namespace {

// The game loop asks this every frame while no script runs: a field with a list whose
// interval has passed marks the coming battle as the field's own, with no script file.
int field_encounter_due(std::uint32_t now_ms) {
    if (!battle_map_has_list() || !battle_encounter_due(now_ms)) return 0;
    battle_mark_field();
    battle_clear_file();
    return 1;
}

}  // namespace

void battle_install_hooks() {
    battle_action_install_hooks();
    jobreg_hooks().skill_weapons_add = skill_weapons_add;
    FcharBattleHooks& fb = fchar_battle_hooks();
    fb.skill_weapons_clear = skill_weapons_clear;
    fb.skill_usable_build = skill_usable_build;
    fb.skill_usable_get = skill_usable_get;
    fb.skill_get_ki_cost = skill_get_ki_cost;
    fb.battle_add_ally = battle_add_ally;
    fb.battle_keep_sprite = battle_keep_sprite;
    fb.battle_menu_add_ally_magic = battle_menu_add_ally_magic;
    fb.battle_menu_add_enemy_magic = battle_menu_add_enemy_magic;
    fb.battle_menu_add_skill = battle_menu_add_skill;
    field_hooks().battle_list_load = battle_load_map_list;
    // The encounter timer leaves out this frame's time in screens opened from the panel.
    battle_list_hooks().panel_get_pause_total = [] { return static_cast<std::int32_t>(panel_get_pause_total()); };
    scr_hooks().battle_mark_script = battle_mark_script;
    scr_hooks().battle_set_file = battle_set_file;
    fchar_level_hooks().skill_weapon_group = wskill_get_group;
    mabep_hooks().battle_get_halve_flag = battle_get_halve_flag;
    GameHooks& game = game_hooks();
    game.skill_load = skill_load;
    game.wskill_init_groups = wskill_init_groups;
    game.skill_free = skill_free;
    game.battle_encounter_due = field_encounter_due;
    game.battle_run = battle_run;
    MboxBattleHooks& boxes = mbox_battle_hooks();
    boxes.enemy_pick_count = [] { return battle_get_pick_count(kPickEnemies); };
    boxes.enemy_pick = [] { return battle_get_pick(kPickEnemies); };
    boxes.set_enemy_pick = battle_set_enemy_pick;
    boxes.close_enemy_pick = battle_close_enemy_pick;
    boxes.ally_pick_count = [] { return battle_get_pick_count(kPickAllies); };
    boxes.ally_pick = [] { return battle_get_pick(kPickAllies); };
    boxes.set_ally_pick = battle_set_ally_pick;
    boxes.close_ally_pick = battle_close_ally_pick;
    boxes.set_end_confirmed = battle_set_end_confirmed;
    boxes.skip_game_over_wait = battle_skip_game_over_wait;
}
