// An enemy's turn: the target among the living allies, then healing itself, curing a
// comrade, or a choice weighted by its own HP between the basic attack, an attack item, a
// skill and a magic; the chosen action's pose starts, the pending action is armed and the
// enemy keeps the action's share of its gauge.
#pragma once

// The whole choice of the enemy at the queue head.
void battle_enemy_turn();
// A random living ally's slot (slot order, at most 10 listed); -1 when none lives.
int battle_random_living_ally();
// A random usable skill of the enemy slot's list (line 0, the basic attack, excluded) /
// magic; null when none.
const char* battle_random_enemy_skill(int slot);
const char* battle_random_enemy_magic(int slot);
// The options of the enemy at the queue head (all 0 when the head is no enemy).
int battle_enemy_has_item();
int battle_enemy_has_attack_item();
int battle_enemy_is_weak();
int battle_enemy_has_heal_item();
int battle_enemy_can_item_attack();
int battle_enemy_has_skill();
int battle_enemy_has_magic();
