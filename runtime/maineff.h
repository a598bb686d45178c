// The main effect sounds of maineff.eff, by fixed roles: 0 menu selection, 1 battle start,
// 2 volume change, 3 mouse button down, 4 mouse button up, 5 error, 6 screen quake,
// 7 flash, 8 level up; higher indices are free for object event sounds.
#pragma once
#include <cstdint>

constexpr int kMainEffects = 100;
enum MainEffectRole : int {
    kEffMenu = 0, kEffBattle = 1, kEffVolume = 2, kEffMouseDown = 3, kEffMouseUp = 4,
    kEffError = 5, kEffQuake = 6, kEffFlash = 7, kEffLevelUp = 8
};

// Forgets every name and sets every sound slot to none.
void maineff_reset();
// Reads maineff.eff from the project folder and registers each path as a sound; 1, or 0
// (the table as it was) when the file is missing or damaged.
int maineff_load();
// Frees every name and every registered sound.
void maineff_free();
// Plays the effect once; a negative index or an empty slot plays nothing; 3 plays only
// when armed (and disarms), 4 arms.
void maineff_play(int index);
void maineff_play_down();
void maineff_play_up();
// Arms the mouse-down effect (the left button is up).
void maineff_arm_click();
// Arms it when effect is 3.
void maineff_rearm(int effect);
// The effect's file name, empty for none (tests and the registry).
const char* maineff_get_name(int index);
