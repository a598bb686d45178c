#include "battle/skill.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_sides.h"
#include "battle/skill_weapons.h"
#include "platform/cp949.h"
#include "platform/file.h"
#include "runtime/fchar_ailment.h"
#include "runtime/fchar.h"
#include "runtime/fchar_bitem.h"
#include "runtime/fchar_equip.h"
#include "runtime/fchar_level.h"
#include "runtime/maxval.h"
#include "runtime/mugi.h"
#include "runtime/sinreg.h"

namespace {

struct Catalogue {
    std::array<std::optional<SkillDef>, ARTDATA_MAX> slot;
    int count = 0;
    bool loaded = false;
};
Catalogue catalogue;

std::vector<std::string> usable;

SkillHooks hooks;

// Armed at program start and by every use; the user's part of a special skill clears it.
int special_armed = 1;

const std::array<const char*, 18> kSpecialSkills = {
    "강검", "집격", "무기파괴", "파쇄", "충파", "검막", "도막", "검벽치기", "십자막기",
    "봉쇄", "비도", "투창", "비월", "비검", "토망", "반사", "독시", "도발"};

struct WeaponSkill {
    const char* name;
    std::int32_t power;
    int group;
};
std::array<WeaponSkill, kWeaponSkillRows> weapon_skills = {{
    {"사방베기", 90, 0},   {"강검", 60, 0},       {"비격", 70, 0},     {"호타", 80, 0},     {"검막", 50, 0},
    {"양손치기", 100, 1},  {"집격", 60, 1},       {"배격", 70, 1},     {"비도", 80, 1},     {"도막", 50, 1},
    {"투창", 80, 2},       {"이단찌르기", 80, 2}, {"자루치기", 90, 2}, {"토망", 60, 2},     {"강격", 70, 2},
    {"비월", 80, 3},       {"무기파괴", 60, 3},   {"급소가르기", 70, 3}, {"대지치기", 90, 3}, {"반사", 50, 3},
    {"연사", 90, 4},       {"난사", 70, 4},       {"화시", 80, 4},     {"마시", 80, 4},     {"독시", 80, 4},
    {"검벽치기", 80, 5},   {"일점비격", 60, 5},   {"쇄골치기", 70, 5}, {"지혈", 100, 5},    {"격공", 80, 5},
    {"도발", 50, 5},       {"비검", 80, 6},       {"십자막기", 70, 6}, {"봉쇄", 70, 7},     {"파쇄", 90, 7},
    {"파랑", 80, 8},       {"충파", 70, 8},
}};

bool named(const char* name) { return name && *name; }

const char* text_or_null(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

// The first entry of that name, null when none (or not a name).
const SkillDef* find(const char* name) {
    if (!named(name)) return nullptr;
    for (const std::optional<SkillDef>& s : catalogue.slot)
        if (s && s->name == name) return &*s;
    return nullptr;
}

int index_of(const char* name) {
    if (!named(name)) return -1;
    for (int i = 0; i < ARTDATA_MAX; ++i) {
        const std::optional<SkillDef>& s = catalogue.slot[static_cast<std::size_t>(i)];
        if (s && s->name == name) return i;
    }
    return -1;
}

const SkillDef* entry(int index) {
    if (index < 0 || index >= catalogue.count) return nullptr;
    const std::optional<SkillDef>& s = catalogue.slot[static_cast<std::size_t>(index)];
    return s ? &*s : nullptr;
}

const WeaponSkill* weapon_skill(const char* name) {
    if (!name) return nullptr;
    for (const WeaponSkill& w : weapon_skills)
        if (std::strcmp(w.name, name) == 0) return &w;
    return nullptr;
}

bool is_one_of(const char* name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (std::strcmp(n, name) == 0) return true;
    return false;
}

// The user's part of a throwing or shattering skill runs once per use.
void user_loses_weapon(int user, int kind) {
    if (!special_armed) return;
    special_armed = 0;
    fchar_unequip_kind(user, kind);
    battle_mark_own_loss(user);
}

}  // namespace

SkillHooks& skill_hooks() { return hooks; }
void skill_hooks_reset() { hooks = SkillHooks{}; }

int skill_read_file(const char* path) {
    std::vector<SkillDef> rows;
    if (!path || artdata_read(path, &rows) != RegRead::ok) return 0;
    catalogue.slot.fill(std::nullopt);
    for (std::size_t i = 0; i < rows.size(); ++i) catalogue.slot[i] = std::move(rows[i]);
    catalogue.count = static_cast<int>(rows.size());
    // Loaded from here on: a later lookup must not read artdata over it and drop the
    // names already handed out.
    catalogue.loaded = true;
    return 1;
}

void skill_load() {
    if (catalogue.loaded) return;
    skill_read_file(kArtdataFileName);
    catalogue.count = static_cast<int>(
        std::count_if(catalogue.slot.begin(), catalogue.slot.end(), [](const auto& s) { return s.has_value(); }));
    catalogue.loaded = true;
}

void skill_free() {
    catalogue.slot.fill(std::nullopt);
    catalogue.count = 0;
    catalogue.loaded = false;
}

int skill_count() { return catalogue.count; }
int skill_is_loaded() { return catalogue.loaded ? 1 : 0; }

int skill_count_in_file() {
    skill_load();
    const int n = skill_count();
    skill_free();
    return n;
}

int skill_get_index(const char* name) {
    if (!named(name)) return -1;
    skill_load();
    return index_of(name);
}

const char* skill_get_weapon(const char* name) {
    if (!named(name)) return nullptr;
    skill_load();
    const SkillDef* s = find(name);
    return s ? text_or_null(s->weapon) : nullptr;
}

std::int32_t skill_get_ki_cost(const char* name) {
    const SkillDef* s = find(name);
    return s ? s->kiCost : -1;
}

std::int32_t skill_get_ap_cost(const char* name) {
    const SkillDef* s = find(name);
    return s ? s->apCost : 0;
}

int skill_get_target(const char* name) {
    const SkillDef* s = find(name);
    if (!s) return -1;
    if (s->allTargets) return kTargetEveryone;
    if (s->enemy) return s->oneTarget ? kTargetOneEnemy : kTargetAllEnemies;
    return s->oneTarget ? kTargetOneAlly : kTargetAllAllies;
}

int skill_get_effects(const char* name, int* index0, std::int32_t* amount0, int* index1, std::int32_t* amount1,
                      int* index2, std::int32_t* amount2, int* index3, std::int32_t* amount3) {
    const SkillDef* s = find(name);
    if (!s) return 0;
    const std::array<int*, 4> index = {index0, index1, index2, index3};
    const std::array<std::int32_t*, 4> amount = {amount0, amount1, amount2, amount3};
    for (std::size_t k = 0; k < 4; ++k) {
        if (index[k]) *index[k] = sinreg_find(s->abilityName[k].c_str());
        if (amount[k]) *amount[k] = s->amount[k];
    }
    return 1;
}

const char* skill_get_effect_sprite(const char* name) {
    if (!named(name)) return nullptr;
    const SkillSprites& sprites = skill_sprite_table();
    if (std::strcmp(name, kBasicAttack) == 0) return text_or_null(sprites.basic);
    const int i = index_of(name);
    return i < 0 ? nullptr : sprites.skill[static_cast<std::size_t>(i)].c_str();
}

const char* skill_get_name(int index) {
    const SkillDef* s = entry(index);
    return s ? text_or_null(s->name) : nullptr;
}

const char* skill_get_name_cost(int index, std::int32_t* ki_cost) {
    const SkillDef* s = entry(index);
    if (!s) return nullptr;
    if (ki_cost) *ki_cost = s->kiCost;
    return text_or_null(s->name);
}

void skill_weapons_to_filter(void (*filter_add)(const char* weapon)) {
    if (!filter_add) return;
    for (int i = 0; i < SKILL_WEAPON_SLOTS; ++i) {
        const char* w = skill_weapons_get(i);
        if (named(w)) filter_add(w);
    }
}

void skill_usable_build() {
    usable.clear();
    for (const std::optional<SkillDef>& s : catalogue.slot) {
        if (usable.size() >= static_cast<std::size_t>(kSkillUsableMax)) break;
        if (s && !s->weapon.empty() && skill_weapons_has(s->weapon.c_str()))
            usable.push_back(pf::cp949_cut(s->name, ARTDATA_TEXT_MAX));
    }
}

int skill_usable_has(const char* name) {
    if (!name) return 0;
    return std::find(usable.begin(), usable.end(), name) != usable.end() ? 1 : 0;
}

const char* skill_usable_get(int i) {
    return i >= 0 && static_cast<std::size_t>(i) < usable.size() ? usable[static_cast<std::size_t>(i)].c_str()
                                                                 : nullptr;
}

int skill_usable_count() { return static_cast<int>(usable.size()); }

int skill_export_names() {
    std::string text;
    for (const std::optional<SkillDef>& s : catalogue.slot)
        if (s && !s->name.empty()) text += s->name + "\n";
    return pf::file_write_replace(kSkillExportFile, text) ? 1 : 0;
}

int skill_is_special(const char* name) {
    if (!name) return 0;
    for (const char* s : kSpecialSkills)
        if (std::strcmp(s, name) == 0) return 1;
    return 0;
}

void skill_use_in_battle(int user, const char* skill, int target) {
    special_armed = 1;
    if (hooks.skill_attack) hooks.skill_attack(user, skill, target, skill_get_target(skill));
}

void skill_special_effect(int user, const char* skill, int target) {
    if (!skill) return;
    if (is_one_of(skill, {"강검", "집격", "무기파괴"})) {
        fchar_unequip_kind(target, 2);
    } else if (is_one_of(skill, {"충파"})) {
        fchar_unequip_kind(target, 0);
    } else if (is_one_of(skill, {"검막", "도막", "검벽치기", "십자막기", "봉쇄"})) {
        battle_add_guard(target);
    } else if (is_one_of(skill, {"토망", "반사"})) {
        battle_set_halve_flag(target);
    } else if (is_one_of(skill, {"독시"})) {
        if (hooks.poison_by_skill) hooks.poison_by_skill(user, skill, target);
    } else if (is_one_of(skill, {"도발"})) {
        fchar_set_excitement(target);
    } else if (is_one_of(skill, {"파쇄"})) {
        user_loses_weapon(user, 0);
    } else if (is_one_of(skill, {"비도", "투창", "비월", "비검"})) {
        user_loses_weapon(user, 2);
    }
}

int skill_special_armed() { return special_armed; }

void fchar_unequip_kind(int instance, int kind) {
    const Fchar* c = fchar_at(instance);
    if (!c || !c->used) return;
    if (c->party_member) fchar_unequip_party_item(instance, kind);
    else fchar_unequip_type_item(instance, kind);
}

void wskill_init_groups() {
    for (WeaponSkill& w : weapon_skills) w.group = mugi_default_no(skill_get_weapon(w.name));
}

std::int32_t wskill_get_power(const char* name) {
    const WeaponSkill* w = weapon_skill(name);
    return w ? w->power : -1;
}

int wskill_get_group(const char* name) {
    const WeaponSkill* w = weapon_skill(name);
    return w ? w->group : -1;
}

std::int32_t wskill_calc_power(int instance, const char* name) {
    std::int32_t p = wskill_get_power(name);
    if (battle_get_halve_flag(instance)) p >>= 1;
    // A maximum of 0 would divide by zero: it counts as 1.
    const std::int64_t max_stat = std::max<std::int32_t>(1, maxval_get_stat());
    const std::int64_t a = std::int64_t{fchar_get_attack(instance)} * 100 / max_stat;
    const std::int64_t g = std::int64_t{fchar_get_ability5(instance)} * 100 / max_stat;
    return static_cast<std::int32_t>(p + a / 10 + g / 5);
}

const char* wskill_get_name(int row) {
    return row >= 0 && row < kWeaponSkillRows ? weapon_skills[static_cast<std::size_t>(row)].name : nullptr;
}
