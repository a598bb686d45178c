#include "battle/battle_magic.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "battle/battle_action.h"
#include "battle/battle_command.h"
#include "battle/battle_pose.h"
#include "battle/battle_sides.h"
#include "battle/skill.h"
#include "runtime/bunit.h"
#include "runtime/fchar.h"
#include "runtime/fchar_ailment.h"
#include "runtime/fchar_battle.h"
#include "runtime/fchar_level.h"
#include "runtime/gameenv.h"
#include "runtime/mabep.h"
#include "runtime/maxval.h"
#include "runtime/sinreg.h"

namespace {

constexpr int kAbilityGauge = 8;
constexpr std::int32_t kResurrectionHp = 10;
constexpr std::int32_t kMoodPercent = 50;
constexpr std::int32_t kWarmWindTurns = 3;

enum class Visit { living, fallen, everyone, single_any };

using Effect = void (*)(int caster, int unit, const char* magic);

struct Spell {
    const char* name;
    Visit groups;   // which units a group cast visits
    Visit single;   // and a single-target cast
    Effect effect;
};

bool passes(Visit v, int unit) {
    switch (v) {
    case Visit::living: return fchar_get_hp(unit) > 0;
    case Visit::fallen: return fchar_get_hp(unit) <= 0;
    default: return true;
    }
}

void poison_gas(int, int unit, const char* magic) {
    std::array<std::string, MAGIC_EFFECTS> names;
    std::array<std::int32_t, MAGIC_EFFECTS> amounts{};
    if (!mabep_get_effects(magic, &names, &amounts)) return;
    for (std::size_t k = 0; k < MAGIC_EFFECTS; ++k)
        if (!names[k].empty() && amounts[k] > 0) fchar_set_poison(unit, names[k].c_str(), -amounts[k]);
}

const std::array<Spell, 12> kSpells = {{
    {"턴언데드", Visit::living, Visit::single_any, [](int, int u, const char*) { bunit_set_stat(u, kAbilityHp, 0); }},
    {"리저렉션", Visit::fallen, Visit::fallen, [](int, int u, const char*) { bunit_set_stat(u, kAbilityHp, kResurrectionHp); }},
    {"새크러파이스", Visit::fallen, Visit::fallen, [](int, int u, const char*) { bunit_restore_stat(u, kAbilityHp); }},
    {"에인절릭포임", Visit::everyone, Visit::everyone, [](int, int u, const char*) { fchar_set_good_mood(u, kMoodPercent); }},
    {"커즈", Visit::everyone, Visit::everyone, [](int, int u, const char*) { fchar_set_paralysis(u); }},
    {"포이즌 개스", Visit::everyone, Visit::everyone, poison_gas},
    {"버서커", Visit::everyone, Visit::everyone, [](int, int u, const char*) { fchar_set_excitement(u); }},
    {"데스", Visit::living, Visit::single_any, [](int, int u, const char*) { bunit_set_stat(u, kAbilityHp, 0); }},
    {"나이애드", Visit::everyone, Visit::everyone, [](int, int u, const char*) {
         bunit_restore_stat(u, kAbilityHp);
         fchar_restore_all(u);
     }},
    {"리커버리", Visit::everyone, Visit::everyone, [](int, int u, const char*) { fchar_restore_all(u); }},
    {"웜윈드", Visit::everyone, Visit::everyone, [](int, int u, const char*) { fchar_set_sleep(u, kWarmWindTurns); }},
    {"브리즈", Visit::everyone, Visit::everyone, [](int, int u, const char*) { fchar_set_good_mood(u, kMoodPercent); }},
}};

const Spell* builtin(const char* magic) {
    for (const Spell& s : kSpells)
        if (std::strcmp(s.name, magic) == 0) return &s;
    return nullptr;
}

bool is_mood_spell(const char* magic) { return std::strcmp(magic, "에인절릭포임") == 0 || std::strcmp(magic, "브리즈") == 0; }

int opposite(int side) { return side == kSideAllies ? kSideEnemies : kSideAllies; }

int instance_at(int side, int slot) {
    if (slot < 0 || slot >= kBattleSlots) return -1;
    const BattleSide& s = battle_side(side);
    return slot < s.count ? s.instance[static_cast<std::size_t>(slot)] : -1;
}

void generic_effect(int caster, int unit, const char* magic) { battle_magic_apply(caster, unit, magic); }

void visit_unit(int caster, const char* magic, int unit, int side, int slot, Visit v, Effect effect) {
    if (unit < 0 || !passes(v, unit)) return;
    // A unit already in good mood is skipped before the roll.
    if (is_mood_spell(magic) && fchar_is_in_good_mood(unit)) return;
    if (!battle_magic_check_hit(caster, unit, magic)) return;
    effect(caster, unit, magic);
    battle_show_effect_on(side, slot, battle_state().effect_sprite);
}

void visit_side(int caster, const char* magic, int side, Visit v, Effect effect) {
    const BattleSide& s = battle_side(side);
    for (int i = 0; i < s.count && i < kBattleSlots; ++i)
        visit_unit(caster, magic, s.instance[static_cast<std::size_t>(i)], side, i, v, effect);
}

// The common frame: the effect sprite, the sides, the targets by class.
void cast(int caster, const char* magic, int target, Visit groups, Visit single, Effect effect) {
    if (const char* path = mabep_get_sprite(magic)) battle_load_effect_sprite(path);
    int caster_slot = -1;
    const int caster_side = battle_find_unit(caster, &caster_slot);
    if (caster_side < 0) return;
    int target_slot = -1;
    const int target_side = battle_find_unit(target, &target_slot);
    switch (mabep_get_target(magic)) {
    case 0: visit_side(caster, magic, opposite(caster_side), groups, effect); break;
    case 1:
    case 3:
        if (target_side > 0) visit_unit(caster, magic, target, target_side, target_slot, single, effect);
        break;
    case 2: visit_side(caster, magic, caster_side, groups, effect); break;
    case 4:
        visit_side(caster, magic, opposite(caster_side), groups, effect);
        visit_side(caster, magic, caster_side, groups, effect);
        break;
    default: break;
    }
}

void mark_sacrifice(int caster) {
    int slot = -1;
    const int side = battle_find_unit(caster, &slot);
    if (side < 0) return;
    auto& marks = side == kSideAllies ? battle_state().ally_sacrifice : battle_state().enemy_sacrifice;
    marks[static_cast<std::size_t>(slot)] = 0;
}

}  // namespace

std::int32_t battle_cast_magic(int caster, const char* magic, int target) {
    if (!magic || !*magic) return 0;
    if (mabep_is_builtin(magic)) {
        const Spell* s = builtin(magic);
        if (!s) return 0;
        if (std::strcmp(magic, "새크러파이스") == 0) mark_sacrifice(caster);
        cast(caster, magic, target, s->groups, s->single, s->effect);
        return 1;
    }
    int attribute = -1, index = -1;
    mabep_find(magic, &attribute, &index);
    if (attribute < 0 || index < 0) return 0;
    cast(caster, magic, target, Visit::living, Visit::living, generic_effect);
    return 1;
}

std::int32_t battle_magic_hit_chance(int caster, int target, const char* magic) {
    const std::int64_t max_level = maxval_get_level() > 0 ? maxval_get_level() : 1;
    std::int64_t chance = std::int64_t{mabep_power(caster, magic)} - battle_stat_percent(fchar_get_ability5(target)) / 5 +
                          std::int64_t{fchar_get_level(caster) - fchar_get_level(target)} * 100 / max_level;
    if (mabep_chars_opposed(caster, target)) chance -= gameenv_get_attr_bonus();
    return static_cast<std::int32_t>(chance);
}

int battle_magic_hits(int caster, int target, const char* magic) {
    if (battle_same_side(caster, target)) return 1;
    return std::rand() % 100 < battle_magic_hit_chance(caster, target, magic) ? 1 : 0;
}

int battle_magic_check_hit(int caster, int target, const char* magic) {
    if (!magic) return 0;
    const bool undead = fchar_is_undead(target) != 0;
    if ((std::strcmp(magic, "턴언데드") == 0 && !undead) || (std::strcmp(magic, "데스") == 0 && undead)) return 0;
    if (battle_magic_hits(caster, target, magic)) return 1;
    int slot = -1;
    const int side = battle_find_unit(target, &slot);
    if (side > 0) battle_set_mark(side, slot, kMarkMagicMissed);
    return 0;
}

std::int32_t battle_attr_bonus(std::int32_t n, int caster, int target) {
    if (!mabep_chars_opposed(caster, target)) return n;
    return static_cast<std::int32_t>(n + std::int64_t{n} * gameenv_get_attr_bonus() / 100);
}

std::int32_t battle_resist_cut(std::int32_t n, int caster, int target) {
    const int resisted = fchar_get_resist_element(target);
    if (resisted < 0 || resisted != fchar_get_element(caster)) return n;
    return static_cast<std::int32_t>(n - std::int64_t{n} * fchar_get_resist_amount(target) / 100);
}

void battle_magic_apply(int caster, int target, const char* magic) {
    std::array<std::string, MAGIC_EFFECTS> names;
    std::array<std::int32_t, MAGIC_EFFECTS> amounts{};
    if (!mabep_get_effects(magic, &names, &amounts)) return;
    for (std::size_t k = 0; k < MAGIC_EFFECTS; ++k) {
        const int i = sinreg_find(names[k].c_str());
        std::int32_t n = amounts[k];
        if (i < 0) continue;
        if (i == kAbilityGauge) {
            battle_add_gauge(target, -n);
            continue;
        }
        if (i == kAbilityHp && n > 0) {
            n = battle_attr_bonus(n, caster, target);
            n = battle_resist_cut(n, caster, target);
            n -= battle_defence_cut(target, n);
        }
        bunit_add_stat(target, i, -n);
    }
}

void battle_apply_sacrifices() {
    BattleState& b = battle_state();
    for (auto [marks, side] : {std::pair{&b.ally_sacrifice, &b.allies}, std::pair{&b.enemy_sacrifice, &b.enemies}})
        for (std::size_t i = 0; i < kBattleSlots; ++i) {
            if ((*marks)[i] == -1) continue;
            if ((*marks)[i] == 0 && side->instance[i] >= 0) bunit_set_stat(side->instance[i], kAbilityHp, 0);
            (*marks)[i] = -1;
        }
    battle_update_dying_poses();
}

void battle_poison_by_skill(int target, const char* skill) {
    SkillChanges c;
    if (!battle_skill_changes(skill, &c)) return;
    for (std::size_t k = 0; k < 4; ++k)
        if (c.index[k] >= 1 && c.amount[k] > 0) fchar_set_poison_by_index(target, c.index[k], -c.amount[k]);
}

void battle_do_magic(int side, int slot, int target_side, const char* name, int target_slot) {
    const int caster = instance_at(side, slot);
    if (caster < 0) return;
    const int target = target_slot < 0 ? instance_at(kSideAllies, slot) : instance_at(target_side, target_slot);
    battle_snapshot_units();
    battle_cast_magic(caster, name, target);
    battle_compare_units();
}

void battle_cast_on(int instance, const char* magic) {
    if (!magic) return;
    if (const char* path = mabep_get_sprite(magic); path && *path) battle_load_effect_sprite(path);
    int slot = -1;
    const int side = battle_find_unit(instance, &slot);
    if (side < 0) return;
    battle_show_effect_on(side, slot, battle_state().effect_sprite);
    const PendingAction& p = battle_pending();
    battle_do_magic(p.actor_side, p.actor_slot, side, magic, slot);
}
