// Script commands that change a character: replacing one character with another (a
// package or a character replaced earlier), swapping a type's clips for another
// package's for the rest of a test play, and the small name and flag services they use.
#pragma once

// What a character change asks of the game loop. Default: nothing.
struct FcharChangeHooks {
    void (*game_reload_map_menu)() = nullptr;  // the menu sprite is read again next frame
};
FcharChangeHooks& fchar_change_hooks();
void fchar_change_hooks_reset();

// Replaces the character named a (letter case aside) with b: an instance of exactly that
// name that was replaced earlier, or else a package registered under its path. A party
// member takes only a party-kind type, another character only a type of another kind.
// The target stands where a stood, turned its way, takes over control when a was the
// player, and wears a's parked equipment; a is replaced. Nothing on any refusal.
void fchar_change_character(const char* a, const char* b);
// Gives the character named a the clips the package has for the same keywords (its face
// too) until the test play ends. Nothing when a is absent or the package does not read.
void fchar_swap_clips(const char* a, const char* package);

// The instances whose clips were swapped (100 entries, -1 empty).
void fchar_swap_list_clear();
// Stores the instance in the first empty entry; nothing when full.
void fchar_swap_list_add(int instance);
// At test-play end: each listed used, named instance's package is read again under its
// name, which gives its type its own clips back.
void fchar_swap_list_restore();

// 1 when a used instance has exactly that name (letter case counts).
int fchar_name_exists(const char* name);
// That instance's index; -1 none (also for null). The name is not lower-cased.
int fchar_find_by_name_exact(const char* name);
// Every used instance stops following (script end).
void fchar_clear_following_all();
// Clears the player's blocked-move flag and its push counter.
void fchar_push_counter_reset();
