// What the battle runtime fills in the lower rooms' hook tables when the program starts.
#pragma once

// Hands the job table and the field characters the usable-skill weapon list, the skill
// catalogue, the ally list, the kept sprites and the menu lists; the level code the weapon
// skills' groups; the magic power the halve flag; test play the catalogue's life cycle and
// the encounter timer; field loads the battle list; scripts the battle file and mark.
void battle_install_hooks();
