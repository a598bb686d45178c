// What the battle runtime fills in the lower rooms' hook tables when the program starts.
#pragma once

// Hands the job table the usable-skill weapon list (skill_weapons_add) and the field
// characters its emptying (skill_weapons_clear).
void battle_install_hooks();
