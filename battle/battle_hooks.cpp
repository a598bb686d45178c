#include "battle/battle_hooks.h"

#include "battle/skill_weapons.h"
#include "runtime/fchar_battle.h"
#include "runtime/jobreg.h"

void battle_install_hooks() {
    jobreg_hooks().skill_weapons_add = skill_weapons_add;
    fchar_battle_hooks().skill_weapons_clear = skill_weapons_clear;
}
