#include "battle/battle_enemy.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "battle/battle_action.h"
#include "battle/battle_command.h"
#include "battle/battle_loop.h"
#include "battle/battle_pose.h"
#include "battle/battle_sides.h"
#include "battle/skill.h"
#include "runtime/bunit.h"
#include "runtime/fchar.h"
#include "runtime/fchar_bitem.h"
#include "runtime/fchar_level.h"
#include "runtime/mabep.h"

namespace {

constexpr int kMaxTargets = 10;
constexpr int kMaxLines = 200;
constexpr int kKeepBasicAttack = 70;
constexpr int kKeepItem = 66;

enum EnemyOption : int { kOptionItemAttack = 0, kOptionSkill = 1, kOptionMagic = 2 };

// The enemy at the queue head: its slot, or -1 when the head is no living enemy slot.
int head_enemy_slot() {
    const BattleQueueEntry e = battle_queue_head();
    if (e.side != 0 || e.slot < 0 || e.slot >= kBattleSlots) return -1;
    return battle_state().enemies.instance[static_cast<std::size_t>(e.slot)] >= 0 ? e.slot : -1;
}

int head_enemy_instance() {
    const int s = head_enemy_slot();
    return s < 0 ? -1 : battle_state().enemies.instance[static_cast<std::size_t>(s)];
}

const BattleUnit* enemy_unit(int slot) {
    if (slot < 0 || slot >= kBattleUnits) return nullptr;
    const BattleUnit& u = battle_state().enemy_units[static_cast<std::size_t>(slot)];
    return u.used ? &u : nullptr;
}

const char* random_of(const std::vector<const char*>& names) {
    return names.empty() ? nullptr : names[static_cast<std::size_t>(std::rand() % static_cast<int>(names.size()))];
}

std::int32_t current(const std::int32_t* p) { return p ? *p : 0; }

// The action's common part: actor side 2 at slot with its current pose.
PendingAction& arm(int slot, BattleActionKind kind) {
    PendingAction& p = battle_pending();
    const BattleSide& s = battle_state().enemies;
    p = PendingAction{};
    p.active = 1;
    p.kind = kind;
    p.actor_side = kSideEnemies;
    p.actor_slot = slot;
    p.pose_sprite = s.pose_sprite[static_cast<std::size_t>(slot)];
    p.pose_instance = s.pose_instance[static_cast<std::size_t>(slot)];
    return p;
}

int ally_instance(int t) { return battle_state().allies.instance[static_cast<std::size_t>(t)]; }

void aim_at_ally(PendingAction& p, int t, const char* name) {
    p.target_side = kSideAllies;
    p.target_slot = t;
    p.target_instance = ally_instance(t);
    p.name = name ? name : "";
}

void basic_attack(int s, int t) {
    battle_request_pose(kSideEnemies, s, 5);
    if (const char* path = skill_get_effect_sprite(kBasicAttack)) battle_load_effect_sprite(path);
    aim_at_ally(arm(s, kActionSkill), t, kBasicAttack);
    battle_end_turn(kKeepBasicAttack);
}

void skill_attack(int s, int t) {
    const char* name = battle_random_enemy_skill(s);
    if (!name) {
        basic_attack(s, t);
        return;
    }
    battle_start_skill_pose(kSideEnemies, s, name);
    if (const char* path = skill_get_effect_sprite(name)) battle_load_effect_sprite(path);
    aim_at_ally(arm(s, kActionSkill), t, name);
    battle_end_turn(100 - skill_get_ap_cost(name));
}

void magic_attack(int s, int t) {
    const char* name = battle_random_enemy_magic(s);
    if (!name) {
        basic_attack(s, t);
        return;
    }
    battle_start_magic_pose(kSideEnemies, s, name);
    if (const char* path = mabep_get_sprite(name)) battle_load_effect_sprite(path);
    aim_at_ally(arm(s, kActionMagic), t, name);
    battle_end_turn(100 - mabep_get_ap_cost(name));
}

// An enemy's item: the target slot holds the target's instance, the target instance the
// user's.
void item_on(int s, int user, int target_side, int target, const char* item) {
    battle_start_item_pose(kSideEnemies, s);
    PendingAction& p = arm(s, kActionItem);
    p.target_side = target_side;
    p.target_slot = target;
    p.target_instance = user;
    p.name = item ? item : "";
    if (!item || !*item) p.active = 0;
}

void item_attack(int s, int t, int i) {
    const char* item = fchar_get_attack_item(i);
    item_on(s, i, kSideAllies, ally_instance(t), item);
    std::int32_t kind = -1;
    switch (fchar_classify_item(item, &kind)) {
    case 3: break;
    case -1:
    case 0:
    case 2:
        battle_pending().target_side = kSideEnemies;
        battle_pending().target_slot = i;
        break;
    default: battle_pending().active = 0; break;
    }
    battle_end_turn(kKeepItem);
}

}  // namespace

int battle_random_living_ally() {
    const BattleSide& a = battle_state().allies;
    std::vector<int> slots;
    for (int i = 0; i < a.count && i < kBattleSlots && static_cast<int>(slots.size()) < kMaxTargets; ++i) {
        const int inst = a.instance[static_cast<std::size_t>(i)];
        if (inst >= 0 && fchar_get_hp(inst) > 0) slots.push_back(i);
    }
    if (slots.empty()) return -1;
    return slots[static_cast<std::size_t>(std::rand() % static_cast<int>(slots.size()))];
}

const char* battle_random_enemy_skill(int slot) {
    const BattleUnit* u = enemy_unit(slot);
    if (!u) return nullptr;
    const std::int32_t ki = current(u->ki);
    std::vector<const char*> names;
    for (int line = 1; line < kMaxLines; ++line) {
        const std::string& n = u->skill[static_cast<std::size_t>(line)];
        if (n.empty() || !fchar_can_use_skill(u->instance, n.c_str())) continue;
        const std::int32_t cost = skill_get_ki_cost(n.c_str());
        if (cost >= 0 && cost <= ki) names.push_back(n.c_str());
    }
    return random_of(names);
}

const char* battle_random_enemy_magic(int slot) {
    const BattleUnit* u = enemy_unit(slot);
    if (!u) return nullptr;
    const std::int32_t mp = current(u->mp);
    std::vector<const char*> names;
    for (int line = 0; line < kMaxLines; ++line) {
        const std::string& n = u->magic[static_cast<std::size_t>(line)];
        if (n.empty() || !fchar_has_magic(u->instance, n.c_str())) continue;
        const std::int32_t cost = mabep_get_cost(n.c_str());
        if (cost >= 0 && cost <= mp) names.push_back(n.c_str());
    }
    return random_of(names);
}

int battle_enemy_has_item() {
    const int i = head_enemy_instance();
    return i >= 0 && fchar_has_battle_item(i) ? 1 : 0;
}

int battle_enemy_has_attack_item() {
    const int i = head_enemy_instance();
    return i >= 0 && fchar_has_attack_item(i) ? 1 : 0;
}

int battle_enemy_is_weak() {
    const int i = head_enemy_instance();
    if (i < 0) return 0;
    // A maximum HP of 0 (or none) makes no enemy weak.
    const std::int64_t max_hp = fchar_get_max_hp(i);
    if (max_hp <= 0) return 0;
    const std::int64_t pct = std::int64_t{fchar_get_hp(i)} * 100 / max_hp;
    return pct > 0 && pct < 30 ? 1 : 0;
}

int battle_enemy_has_heal_item() {
    const int i = head_enemy_instance();
    return i >= 0 && fchar_has_unkinded_battle_item(i) ? 1 : 0;
}

int battle_enemy_can_item_attack() { return battle_enemy_has_item() && battle_enemy_has_attack_item() ? 1 : 0; }

int battle_enemy_has_skill() {
    const int s = head_enemy_slot();
    return s >= 0 && battle_random_enemy_skill(s) ? 1 : 0;
}

int battle_enemy_has_magic() {
    const int s = head_enemy_slot();
    return s >= 0 && battle_random_enemy_magic(s) ? 1 : 0;
}

void battle_enemy_turn() {
    const int s = head_enemy_slot();
    if (s < 0) return;
    const int i = battle_state().enemies.instance[static_cast<std::size_t>(s)];
    const int t = battle_random_living_ally();
    if (t < 0) return;
    if (battle_enemy_is_weak() && battle_enemy_has_item() && battle_enemy_has_heal_item()) {
        item_on(s, i, kSideEnemies, i, fchar_get_unkinded_battle_item(i));
        battle_end_turn(kKeepItem);
        return;
    }
    if (battle_pick_enemy_cure(s)) {
        const BattleCureChoice& c = battle_cure_choice();
        item_on(s, i, kSideEnemies, battle_state().enemies.instance[static_cast<std::size_t>(c.target_slot)],
                c.item.c_str());
        battle_end_turn(kKeepItem);
        return;
    }
    std::array<int, 3> options{};
    int count = 0;
    if (!(std::rand() % 100 < bunit_hp_percent(i))) {
        if (battle_enemy_can_item_attack()) options[static_cast<std::size_t>(count++)] = kOptionItemAttack;
        if (battle_enemy_has_skill()) options[static_cast<std::size_t>(count++)] = kOptionSkill;
        if (battle_enemy_has_magic()) options[static_cast<std::size_t>(count++)] = kOptionMagic;
    }
    if (count == 0) {
        basic_attack(s, t);
        return;
    }
    switch (options[static_cast<std::size_t>(count == 1 ? 0 : std::rand() % count)]) {
    case kOptionItemAttack: item_attack(s, t, i); break;
    case kOptionSkill: skill_attack(s, t); break;
    default: magic_attack(s, t); break;
    }
}
