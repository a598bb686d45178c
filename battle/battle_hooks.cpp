#include "battle/battle_hooks.h"

#include "battle/skill_weapons.h"
#include "runtime/jobreg.h"

void battle_install_hooks() { jobreg_hooks().skill_weapons_add = skill_weapons_add; }
