#include "battle/battle_action.h"

#include <cstdlib>
#include <cstring>

#include "battle/battle_command.h"
#include "battle/battle_magic.h"
#include "battle/battle_menu.h"
#include "battle/battle_pose.h"
#include "battle/battle_sides.h"
#include "battle/skill.h"
#include "media/spr.h"
#include "platform/clock.h"
#include "runtime/bunit.h"
#include "runtime/fchar.h"
#include "runtime/fchar_ailment.h"
#include "runtime/fchar_bitem.h"
#include "runtime/fchar_level.h"
#include "runtime/inv_use.h"
#include "runtime/maxval.h"

namespace {

constexpr int kAbilityGauge = 8;

std::int32_t per(std::int64_t n, std::int64_t pct) { return static_cast<std::int32_t>(n * pct / 100); }

std::int32_t level_percent(int instance) {
    const std::int64_t max_level = maxval_get_level() > 0 ? maxval_get_level() : 1;
    return static_cast<std::int32_t>(std::int64_t{fchar_get_level(instance)} * 100 / max_level);
}

BattleSide& side_ref(int side) { return battle_side(side == kSideAllies ? kSideAllies : kSideEnemies); }

bool slot_ok(int slot) { return slot >= 0 && slot < kBattleSlots; }

std::array<BattleUnit, kBattleUnits>& units_of(int side) {
    return side == kSideAllies ? battle_state().ally_units : battle_state().enemy_units;
}

int instance_at(int side, int slot) {
    if (!slot_ok(slot)) return -1;
    const BattleSide& s = side_ref(side);
    return slot < s.count ? s.instance[static_cast<std::size_t>(slot)] : -1;
}

int opposite(int side) { return side == kSideAllies ? kSideEnemies : kSideAllies; }

// The effect sprite played on every living member of a side the skill reaches.
void hit_side(int user, const char* skill, int side) {
    const BattleSide& s = side_ref(side);
    for (int i = 0; i < s.count && i < kBattleSlots; ++i) {
        const int unit = s.instance[static_cast<std::size_t>(i)];
        if (unit < 0 || fchar_get_hp(unit) <= 0) continue;
        if (battle_skill_check_hit(user, unit, skill) && battle_skill_apply(user, unit, skill))
            battle_show_effect_on(side, i, battle_state().effect_sprite);
    }
}

struct SideWalk {
    int at = 0;
};
SideWalk enemy_walk, ally_walk;

int walk_next(SideWalk& w, int side) {
    const BattleSide& s = side_ref(side);
    while (w.at < s.count && w.at < kBattleSlots) {
        const int inst = s.instance[static_cast<std::size_t>(w.at++)];
        if (inst >= 0) return inst;
    }
    return -1;
}

}  // namespace

// ---- damage parts -------------------------------------------------------------------------

std::int32_t battle_stat_percent(std::int32_t v) {
    const std::int64_t max_stat = maxval_get_stat() > 0 ? maxval_get_stat() : 1;
    return static_cast<std::int32_t>(std::int64_t{v} * 100 / max_stat);
}

std::int32_t battle_attack_base(int instance) { return per(fchar_get_attack_eff(instance), 10); }

std::int32_t battle_attack_bonus(int instance, std::int32_t n) {
    const std::int32_t l = level_percent(instance);
    const std::int32_t a = battle_stat_percent(fchar_get_attack_eff(instance));
    const std::int32_t g = battle_stat_percent(fchar_get_ability5(instance));
    return (per(n, l) >> 1) + per(n, a) + (per(n, g) >> 2);
}

std::int32_t battle_defence_cut(int instance, std::int32_t n) {
    const std::int32_t d = battle_stat_percent(fchar_get_defence_eff(instance));
    const std::int32_t g = battle_stat_percent(fchar_get_ability5(instance));
    return per(n, d) + (per(n, g) >> 2);
}

// ---- skills -------------------------------------------------------------------------------

void battle_guard_chance(int instance) {
    if (!battle_unit_of(instance)) return;
    const std::int32_t d = battle_stat_percent(fchar_get_defence(instance));
    const std::int32_t h = battle_stat_percent(fchar_get_hp(instance));
    const std::int32_t chance = (d >> 1) + (100 - h) / 10 + 1;
    if (std::rand() % 100 < chance) battle_add_guard(instance);
}

int battle_same_side(int a, int b) { return battle_unit_side(a) == battle_unit_side(b) ? 1 : 0; }

std::int32_t battle_skill_hit_chance(int user, int target, const char* skill) {
    const std::int64_t max_level = maxval_get_level() > 0 ? maxval_get_level() : 1;
    return wskill_calc_power(user, skill) - battle_stat_percent(fchar_get_ability5(target)) / 5 +
           static_cast<std::int32_t>(std::int64_t{fchar_get_level(user) - fchar_get_level(target)} * 100 / max_level);
}

int battle_skill_hits(int user, int target, const char* skill) {
    if (battle_same_side(user, target)) return 1;
    return std::rand() % 100 < battle_skill_hit_chance(user, target, skill) ? 1 : 0;
}

int battle_skill_check_hit(int user, int target, const char* skill) {
    if (battle_skill_hits(user, target, skill)) return 1;
    int slot = -1;
    const int side = battle_find_unit(target, &slot);
    if (side > 0) battle_set_mark(side, slot, kMarkSkillMissed);
    return 0;
}

// A guarded attack: the guard pose (which shows the guard mark) and one guard used.
static bool guarded(int target) {
    if (!battle_has_guard(target)) return false;
    int slot = -1;
    const int side = battle_find_unit(target, &slot);
    if (side > 0) battle_request_pose(side, slot, 1);
    battle_use_guard(target);
    return true;
}

int battle_skill_changes(const char* skill, SkillChanges* out) {
    SkillChanges& c = *out;
    return skill_get_effects(skill, &c.index[0], &c.amount[0], &c.index[1], &c.amount[1], &c.index[2], &c.amount[2],
                             &c.index[3], &c.amount[3]);
}

int battle_skill_apply(int user, int target, const char* skill) {
    if (guarded(target)) return 0;
    SkillChanges c;
    if (!battle_skill_changes(skill, &c)) return 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const int i = c.index[k];
        std::int32_t n = c.amount[k];
        if (i < 0) continue;
        if (i == kAbilityGauge) {
            battle_add_gauge(target, -n);
            continue;
        }
        if (i == kAbilityHp && n > 0) {
            n += battle_attack_bonus(user, n);
            n -= battle_defence_cut(target, n);
        }
        bunit_add_stat(target, i, -n);
    }
    skill_special_effect(user, skill, target);
    return 1;
}

std::int32_t battle_skill_attack(int user, const char* skill, int target, int target_class) {
    if (!skill) return 0;
    if (const char* path = skill_get_effect_sprite(skill)) battle_load_effect_sprite(path);
    battle_guard_chance(target);
    if (std::strcmp(skill, kBasicAttack) == 0) {
        if (guarded(target)) return 0;
        std::int32_t c = battle_attack_base(user);
        c += battle_attack_bonus(user, c);
        const std::int32_t damage = c - battle_defence_cut(target, c);
        bunit_add_stat(target, kAbilityHp, -damage);
        int slot = -1;
        const int side = battle_find_unit(target, &slot);
        if (side > 0) battle_show_effect_on(side, slot, battle_state().effect_sprite);
        return damage;
    }
    int actor_slot = -1;
    const int actor_side = battle_find_unit(user, &actor_slot);
    if (actor_side < 0) return 0;
    int target_slot = -1;
    int target_side = battle_find_unit(target, &target_slot);
    if (target_class == 0) target_side = opposite(actor_side);
    else if (target_class == 2) target_side = actor_side;
    switch (target_class) {
    case 0: hit_side(user, skill, opposite(actor_side)); break;
    case 1:
    case 3:
        if (target_side > 0 && fchar_get_hp(target) > 0 && battle_skill_check_hit(user, target, skill) &&
            battle_skill_apply(user, target, skill))
            battle_show_effect_on(target_side, target_slot, battle_state().effect_sprite);
        break;
    case 2: hit_side(user, skill, actor_side); break;
    case 4:
        hit_side(user, skill, opposite(actor_side));
        hit_side(user, skill, actor_side);
        break;
    default: break;
    }
    return 0;
}

int battle_effect_playing() {
    const std::int32_t e = battle_state().effect_sprite;
    return e >= 0 && spr_obj_any_active(e) ? 1 : 0;
}

// ---- one action ---------------------------------------------------------------------------

void battle_snapshot_units() {
    for (int side : {kSideAllies, kSideEnemies}) {
        const BattleSide& s = side_ref(side);
        auto& units = units_of(side);
        for (std::size_t i = 0; i < kBattleSlots; ++i) {
            BattleUnit& u = units[i];
            if (!u.used) continue;
            u.own_loss = 0;
            bunit_get_stats(u.instance, u.snapshot);
            u.saved_gauge = s.gauge[i];
        }
    }
}

void battle_compare_units() {
    const std::int32_t now = static_cast<std::int32_t>(pf::tick_count());
    for (int side : {kSideAllies, kSideEnemies}) {
        BattleSide& s = side_ref(side);
        auto& units = units_of(side);
        for (std::size_t i = 0; i < kBattleSlots; ++i) {
            const BattleUnit& u = units[i];
            if (!u.used) continue;
            if (fchar_get_hp(u.instance) <= 0) {
                s.damage[i] = 0;
                continue;
            }
            std::array<std::int32_t, kFcharAbilities> now_stats{};
            bunit_get_stats(u.instance, now_stats);
            bool hit = false;
            for (std::size_t a = 0; a < now_stats.size() && a < u.snapshot.size(); ++a) {
                const std::int32_t loss = u.snapshot[a] - now_stats[a];
                if (loss <= 0 || (u.own_loss && a != kAbilityHp)) continue;
                hit = true;
                if (a == kAbilityHp) {
                    s.damage[i] = loss;
                    s.damage_tick[i] = now;
                }
            }
            if (s.gauge[i] != u.saved_gauge) hit = true;
            if (hit) battle_request_pose(side, static_cast<int>(i), 2);
        }
    }
}

void battle_do_skill(int side, int slot, int target_side, const char* name, int target_slot) {
    const int actor = instance_at(side, slot);
    if (actor < 0) return;
    const int target = target_slot < 0 ? instance_at(kSideAllies, slot) : instance_at(target_side, target_slot);
    battle_snapshot_units();
    skill_use_in_battle(actor, name, target);
    battle_compare_units();
}

// ---- units ----------------------------------------------------------------------------------

int battle_find_unit(int instance, int* slot) {
    if (instance < 0) return -1;
    for (int side : {kSideAllies, kSideEnemies}) {
        const BattleSide& s = side_ref(side);
        for (int i = 0; i < s.count && i < kBattleSlots; ++i)
            if (s.instance[static_cast<std::size_t>(i)] == instance) {
                if (slot) *slot = i;
                return side;
            }
    }
    return -1;
}

int battle_unit_side(int instance) { return battle_find_unit(instance, nullptr); }

void battle_add_gauge(int instance, std::int32_t delta) {
    if (instance < 0) return;
    for (int side : {kSideAllies, kSideEnemies}) {
        BattleSide& s = side_ref(side);
        for (std::size_t i = 0; i < kBattleSlots && static_cast<int>(i) < s.count; ++i)
            if (s.instance[i] == instance && fchar_get_hp(instance) > 0) s.gauge[i] += delta;
    }
}

void battle_set_mark(int side, int slot, std::int32_t value) {
    if (!slot_ok(slot)) return;
    BattleSide& s = side_ref(side);
    s.mark[static_cast<std::size_t>(slot)] = value;
    s.mark_tick[static_cast<std::size_t>(slot)] = static_cast<std::int32_t>(pf::tick_count());
}

void battle_set_guard_mark(int side, int slot) { battle_set_mark(side, slot, kMarkGuard); }

void battle_clear_unit_marks(int side, int slot) {
    if (!slot_ok(slot)) return;
    BattleSide& s = side_ref(side);
    s.mark[static_cast<std::size_t>(slot)] = 0;
    s.damage[static_cast<std::size_t>(slot)] = 0;
}

int battle_has_guard(int instance) {
    const BattleUnit* u = battle_unit_of(instance);
    return u && u->guard > 0 ? 1 : 0;
}

void battle_use_guard(int instance) {
    if (BattleUnit* u = battle_unit_of(instance); u && u->guard > 0) --u->guard;
}

int battle_find_by_name(int allies, const char* name) {
    if (!name) return -1;
    const BattleSide& s = side_ref(allies ? kSideAllies : kSideEnemies);
    for (int i = 0; i < s.count && i < kBattleSlots; ++i) {
        const char* n = fchar_get_person_name_nocheck(s.instance[static_cast<std::size_t>(i)]);
        if (n && std::strcmp(n, name) == 0) return i;
    }
    return -1;
}

// ---- the item code's entry points -----------------------------------------------------------

void battle_enemies_rewind() { enemy_walk.at = 0; }
int battle_enemies_next() { return walk_next(enemy_walk, kSideEnemies); }
void battle_allies_rewind() { ally_walk.at = 0; }
int battle_allies_next() { return walk_next(ally_walk, kSideAllies); }

void battle_show_effect(int instance, const char* sprite, int hit) {
    int slot = -1;
    const int side = battle_find_unit(instance, &slot);
    if (side < 0) return;
    if (sprite && *sprite) {
        battle_load_effect_sprite(sprite);
        if (battle_state().effect_sprite >= 0) battle_show_effect_on(side, slot, battle_state().effect_sprite);
    }
    if (hit && fchar_get_hp(instance) > 0) battle_request_pose(side, slot, 2);
}

void battle_revive(int instance, std::int32_t hp) {
    if (instance < 0) return;
    for (int side : {kSideAllies, kSideEnemies}) {
        BattleSide& s = side_ref(side);
        for (int i = 0; i < s.count && i < kBattleSlots; ++i) {
            if (s.instance[static_cast<std::size_t>(i)] != instance) continue;
            std::int32_t* cur = fchar_hp_ptr(instance);
            if (!cur || *cur > 0) continue;
            const std::int32_t max_hp = fchar_get_max_hp(instance);
            *cur = max_hp > 0 && hp > max_hp ? max_hp : hp;
            s.acting[static_cast<std::size_t>(i)] = 0;
            battle_stop_pose(side, i);
            battle_pose_standard(side, i);
        }
    }
}

// ---- battle start and cures -----------------------------------------------------------------

void battle_clear_enemy_ailments() {
    for (int i = 0; i < kFcharCount; ++i)
        if (fchar_is_asleep(i)) fchar_wake(i);
    const BattleSide& s = side_ref(kSideEnemies);
    for (int i = 0; i < s.count && i < kBattleSlots; ++i) {
        fchar_clear_poison(s.instance[static_cast<std::size_t>(i)]);
        fchar_clear_paralysis(s.instance[static_cast<std::size_t>(i)]);
    }
}

BattleCureChoice& battle_cure_choice() {
    static BattleCureChoice choice;
    return choice;
}

int battle_pick_enemy_cure(int e) {
    BattleCureChoice& choice = battle_cure_choice();
    choice = BattleCureChoice{};
    const int c = instance_at(kSideEnemies, e);
    if (c < 0) return 0;
    const BattleSide& s = side_ref(kSideEnemies);
    for (int i = 0; i < s.count && i < kBattleSlots; ++i) {
        const int u = s.instance[static_cast<std::size_t>(i)];
        if (u < 0) continue;
        const char* item = nullptr;
        if (fchar_get_hp(u) <= 0) item = fchar_get_revive_item(c);
        else if (fchar_is_asleep(u)) item = fchar_get_wake_item(c);
        else if (fchar_is_poisoned(u)) item = fchar_get_antidote_item(c);
        else if (fchar_is_paralysed(u)) item = fchar_get_unparalyse_item(c);
        else if (fchar_is_excited(u)) item = fchar_get_calm_item(c);
        if (item && *item) {
            choice = {1, i, item};
            return 1;
        }
    }
    return 0;
}

// ---- the pending action -------------------------------------------------------------------------

void battle_run_action() {
    PendingAction& p = battle_pending();
    if (!p.active) return;
    if (!spr_inst_active(p.pose_sprite, p.pose_instance)) {
        battle_clear_pending();
        return;
    }
    if (spr_inst_frame(p.pose_sprite, p.pose_instance) != spr_obj_event_frame(p.pose_sprite)) return;
    const PendingAction a = p;
    switch (a.kind) {
    case kActionSkill: battle_do_skill(a.actor_side, a.actor_slot, a.target_side, a.name.c_str(), a.target_slot); break;
    case kActionItem:
        if (a.actor_side == kSideAllies) {
            inv_use_item_on_group(a.target_instance, a.name.c_str());
            battle_menu_build_items();
        } else {
            fchar_use_battle_item(a.target_instance, a.name.c_str(), a.target_slot);
        }
        break;
    case kActionMagic: battle_do_magic(a.actor_side, a.actor_slot, a.target_side, a.name.c_str(), a.target_slot); break;
    default: break;
    }
    // Cleared after the run: an item's magic casts as the pending action's actor.
    battle_clear_pending();
}

void battle_action_install_hooks() {
    skill_hooks().poison_by_skill = [](int, const char* skill, int target) { battle_poison_by_skill(target, skill); };
    fchar_ailment_hooks().battle_cast_on = battle_cast_on;
    skill_hooks().skill_attack = [](int user, const char* skill, int target, int target_class) {
        battle_skill_attack(user, skill, target, target_class);
    };
    InvUseHooks& h = inv_use_hooks();
    h.battle_show_effect = battle_show_effect;
    h.battle_revive = battle_revive;
    h.battle_enemies_rewind = battle_enemies_rewind;
    h.battle_enemies_next = battle_enemies_next;
    h.battle_allies_rewind = battle_allies_rewind;
    h.battle_allies_next = battle_allies_next;
}
