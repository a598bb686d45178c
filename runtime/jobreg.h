// The jobs (character classes): at most 50, each with its armour class and up to 30
// weapon kinds, kept in jigup.dat in the project folder (relative name, current folder).
// Test play loads the run-time job table when it starts and frees it when it ends; the
// character editor loads it around its checks; the item checks ask whether a job may use
// a weapon kind or wear an armour weight.
//
// jigup.dat: int32 count (0..50); per job int32 nameLength, and when it is positive the
// name's bytes (1..99), int32 armour class (-1, 0, 1, 2), int32 weapon count (0..30) and
// per weapon kind int32 length (1..99) and the bytes. A job whose nameLength is 0 or less
// carries nothing more and leaves its row free.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/regfile.h"

constexpr const char* kJobFileName = "jigup.dat";
constexpr int JOBREG_MAX = 50;         // jobs in the table
constexpr int JOB_WEAPON_MAX = 30;     // weapon kinds of one job
constexpr int JOB_NAME_MAX = 99;       // bytes of a stored job or weapon kind name

// Armour classes of a job.
constexpr std::int32_t kArmourNone = -1, kArmourLight = 0, kArmourHeavy = 1, kArmourBoth = 2;
// Armour weights of an item.
constexpr std::int32_t kWeightLight = 1, kWeightHeavy = 2, kWeightCommon = 3;

// One job. An empty name is a free row (armour class -1, no weapon kinds).
struct JobDef {
    std::string name;
    std::int32_t armourClass = kArmourNone;
    std::vector<std::string> weaponKind;  // at most JOB_WEAPON_MAX
    friend bool operator==(const JobDef&, const JobDef&) = default;
};

// What the job table needs of later rooms. Defaults: no test play runs; the weapon kinds
// handed on are dropped (no battle runtime to filter skills).
struct JobregHooks {
    int (*game_is_running)() = nullptr;               // 1 while test play runs
    void (*skill_weapons_add)(const char* kind) = nullptr;  // the usable-skill weapon list
};
// The hooks in force.
JobregHooks& jobreg_hooks();

// Reads jigup.dat into jobs (cleared first; empty on anything but ok), one entry a job of
// the file, free rows included; refused for a count past 50, more than 30 weapon kinds,
// a name or weapon kind of 0 or more than 99 bytes or a short file.
RegRead jobreg_read_file(std::vector<JobDef>* jobs);
// Writes jigup.dat: the count, then every job (a free row as nameLength 0). True when
// written; false (the old file kept) when it could not be.
bool jobreg_save_file(const std::vector<JobDef>& jobs);
// The bytes jobreg_save_file writes.
std::string jobreg_file_bytes(const std::vector<JobDef>& jobs);

// Empties the run-time table and reads jigup.dat into it. A missing file beeps and shows
// "직업화일을 찿을 수없읍니다.", a refused one beeps and says it cannot be read; the table
// stays empty then. Either way the table counts as loaded until jobreg_free.
RegRead jobreg_load();
// Empties the run-time table (count 0) and marks it not loaded.
void jobreg_free();
// 1 between jobreg_load and jobreg_free.
int jobreg_is_loaded();
// Jobs in the run-time table (free rows included).
int jobreg_count();
// The job at index; null when index is not below the count.
const JobDef* jobreg_get(int index);
// The index of the first job whose name equals name exactly (with case); -1 for a null
// or empty name or when none.
int jobreg_find(const char* name);
// 1 when the first job of that name lists exactly that weapon kind, else 0.
int jobreg_allows_weapon(const char* job, const char* kind);
// 1 when the job may wear the armour weight: 0 without the job or for class -1; weight 1
// needs class 0 or 2, weight 2 class 1 or 2, weight 3 any class; any other weight 0.
int jobreg_allows_armour(const char* job, std::int32_t weight);
// Hands every weapon kind of the first job of that name, in order, to skill_weapons_add.
// Outside test play a table not loaded yet is loaded for it and freed afterwards; a table
// someone else loaded stays loaded.
void jobreg_collect_weapons(const char* job);
