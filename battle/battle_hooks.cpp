#include "battle/battle_hooks.h"

#include "battle/battle_sides.h"
#include "battle/skill.h"
#include "battle/skill_weapons.h"
#include "runtime/fchar_battle.h"
#include "runtime/fchar_level.h"
#include "runtime/game.h"
#include "runtime/jobreg.h"
#include "runtime/mabep.h"

void battle_install_hooks() {
    jobreg_hooks().skill_weapons_add = skill_weapons_add;
    FcharBattleHooks& fb = fchar_battle_hooks();
    fb.skill_weapons_clear = skill_weapons_clear;
    fb.skill_usable_build = skill_usable_build;
    fb.skill_usable_get = skill_usable_get;
    fb.skill_get_ki_cost = skill_get_ki_cost;
    fchar_level_hooks().skill_weapon_group = wskill_get_group;
    mabep_hooks().battle_get_halve_flag = battle_get_halve_flag;
    GameHooks& game = game_hooks();
    game.skill_load = skill_load;
    game.wskill_init_groups = wskill_init_groups;
    game.skill_free = skill_free;
}
