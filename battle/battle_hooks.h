// What the battle runtime fills in the lower rooms' hook tables when the program starts.
#pragma once

// Hands the job table and the field characters the usable-skill weapon list and the skill
// catalogue, the weapon skills' groups to the level code, the halve flag to the magic
// power, and the catalogue's life cycle to test play.
void battle_install_hooks();
