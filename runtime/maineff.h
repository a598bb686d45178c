// The main effect sounds of maineff.eff, by fixed roles: 0 menu selection, 1 battle start,
// 2 volume change, 3 mouse button down, 4 mouse button up, 5 error, 6 screen quake,
// 7 flash, 8 level up; higher indices are free for object event sounds. This module is
// the file's one reader and writer (the sound effect registry and test play use it): an
// int32 count of at most 100, then that many stored texts of 0..299 bytes, the
// project-relative WAV paths, empty for no sound.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "runtime/regfile.h"

constexpr int kMainEffects = 100;
constexpr int kMainEffectPathMax = 299;  // bytes of one path
inline constexpr const char* kMainEffectFileName = "maineff.eff";
using MainEffectNames = std::array<std::string, kMainEffects>;

// Reads maineff.eff: ok with entry i in (*names)[i] and the entries past the file's
// count empty; missing; refused (names untouched) for a count outside 0..100, a length
// outside 0..299 or a file that ends inside an entry.
RegRead maineff_read_file(MainEffectNames* names);
// Writes maineff.eff through a temporary file: the count 100 and every entry, an empty
// one as length 0. true when the file now holds them; false (the file as it was) when a
// name is longer than 299 bytes or a step of the write failed.
bool maineff_write_file(const MainEffectNames& names);
enum MainEffectRole : int {
    kEffMenu = 0, kEffBattle = 1, kEffVolume = 2, kEffMouseDown = 3, kEffMouseUp = 4,
    kEffError = 5, kEffQuake = 6, kEffFlash = 7, kEffLevelUp = 8
};

// Forgets every name and sets every sound slot to none.
void maineff_reset();
// Reads maineff.eff from the project folder and registers each path as a sound; 1, or 0
// (the table as it was) when the file is missing or damaged.
int maineff_load();
// The names alone (the start-up's reading: the sounds are made when test play starts its
// sound); 1 read, 0 when the file is missing or damaged (the names stay as they were).
int maineff_load_names();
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
