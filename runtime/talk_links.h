// What a talk does to the rest of the play, in one place: the party's items and curses,
// healing, field objects and scripts. Each call goes to the module that owns that state.
#pragma once
#include <cstdint>

// 1 when the party carries the item file (compared lower-cased).
int talk_link_has_item(const char* file);
// 1 when the party carries a cursed item.
int talk_link_has_cursed_item();
// Lifts the curse of the carried items with that display name.
void talk_link_lift_curse(const char* name);
// The inventory as the stores see it: one carried unit added (its new count, 0 when it
// could not be added); carried kinds; the n-th carried item file (null past the end);
// the carried count (-1 none) and the cursed flag (1 also when not carried) of a display
// name; one unit of a display name sold for its price (1, or 0 refused).
int talk_link_inv_add_item(const char* file);
int talk_link_inv_count_kinds();
const char* talk_link_inv_nth_file(int n);
int talk_link_inv_count_by_name(const char* name);
int talk_link_inv_is_cursed_by_name(const char* name);
int talk_link_inv_sell_one(const char* name);
// Gives one unit of the item file to the instance (a party member's goes into the party
// inventory).
void talk_link_give_item(int instance, const char* file);
// Shows / hides every field object placement with that name.
void talk_link_show_objects(const char* name);
void talk_link_hide_objects(const char* name);
// Heals every party member's HP (or HP, MP and Ki) by amount, to the maximum for 0.
void talk_link_heal_hp(std::int32_t amount);
void talk_link_heal_all(std::int32_t amount);
// Ends every party member's statuses and fills HP, MP and Ki.
void talk_link_restore_party();
// Starts the script file.
void talk_link_start_script(const char* script);
