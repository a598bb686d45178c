// Ailments of the field characters (FcharAilments): sleep, poison, paralysis, magic
// resistance, excitement and the good mood, as items and the battle set and cure them.
// Every operation does nothing (or answers 0) for an index outside 0..99; the setters
// also do nothing for a free record.
#pragma once
#include <cstdint>

#include "runtime/mabep.h"

// What the ailments ask of the magic table and the battle. Defaults: the magic table's
// attribute names and no battle to cast in.
struct FcharAilmentHooks {
    int (*mabep_attr_index)(const char* attribute) = ::mabep_attr_index;  // 0..6, -1 unknown
    void (*battle_cast_on)(int instance, const char* magic) = nullptr;   // plays and applies it
};
FcharAilmentHooks& fchar_ailment_hooks();
void fchar_ailment_hooks_reset();

// Sleep: asleep while the turns are above 0.
void fchar_set_sleep(int instance, std::int32_t turns);
void fchar_wake(int instance);
int fchar_is_asleep(int instance);
void fchar_add_sleep_turns(int instance, std::int32_t turns);

// Poison: a flag, the poisoned ability (-1 none) and its change per turn.
// Every used instance cured (flag 0, ability -1, amount 0).
void fchar_cure_poison_all();
void fchar_clear_poison(int instance);
void fchar_cure_poison(int instance);
// Poisons the named ability; nothing when the ability registry lacks the name.
void fchar_set_poison(int instance, const char* ability, std::int32_t amount);
// The same by ability index; nothing for an index outside 0..49.
void fchar_set_poison_by_index(int instance, int ability, std::int32_t amount);
// The poison flag; 0 for a bad index.
int fchar_is_poisoned(int instance);
// One turn of poison: the poisoned ability + amount, without clamps.
void fchar_apply_poison_tick(int instance);

// Paralysis.
void fchar_set_paralysis(int instance);
void fchar_cure_paralysis(int instance);
void fchar_clear_paralysis(int instance);
// The flag; 0 for a free record.
int fchar_is_paralysed(int instance);
void fchar_clear_paralysis_all();

// Magic resistance: one element (-1 none, 0..6) and a percent.
// Every used instance: element -1, amount 0.
void fchar_reset_magic_resist_all();
// The element becomes the attribute's index and the amount grows, when the magic registry
// knows the attribute; nothing otherwise.
void fchar_add_magic_resist(int instance, const char* attribute, std::int32_t amount);
// The element; -1 for a free record.
int fchar_get_resist_element(int instance);
// The percent; 0 for a free record.
std::int32_t fchar_get_resist_amount(int instance);

// Excitement (attack doubled, defence halved while it lasts).
void fchar_clear_excitement_all();
void fchar_set_excitement(int instance);
void fchar_cure_excitement(int instance);
int fchar_is_excited(int instance);

// Good mood: attack, defence and ability 5 raised by a percent of their maxima, the old
// values kept to be put back.
// Every used instance: the flag and the saved values 0.
void fchar_clear_mood_all();
// Only when not in a good mood: the three values are saved, then each grows by percent x
// maximum / 100.
void fchar_set_good_mood(int instance, std::int32_t percent);
// When in a good mood: the saved values are put back and the flag cleared.
void fchar_end_mood(int instance);
void fchar_end_mood_all();
int fchar_is_in_good_mood(int instance);

// Magic resistance of every instance reset, then this one woken and cured of poison,
// paralysis, excitement and its mood, and HP, MP and Ki filled to their maxima.
void fchar_restore_all(int instance);
// fchar_restore_all for every used party member.
void fchar_restore_party();
// Casts the magic on a used instance in the battle; nothing for an empty name.
void fchar_apply_item_magic(int instance, const char* magic);
