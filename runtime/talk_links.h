// What a talk does to the party's characters: items given to a speaker, and the healing
// of the hospital and the inn.
#pragma once
#include <cstdint>

// Gives one unit of the item file to the instance: a party member's goes into the party
// inventory, another character's into the record of NPC items.
void talk_link_give_item(int instance, const char* file);
// Heals every party member's HP (or HP, MP and Ki) by amount, to the maximum for 0.
void talk_link_heal_hp(std::int32_t amount);
void talk_link_heal_all(std::int32_t amount);
// Ends every party member's statuses and fills HP, MP and Ki.
void talk_link_restore_party();
