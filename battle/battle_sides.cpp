#include "battle/battle_sides.h"

BattleState& battle_state() {
    static BattleState state;
    return state;
}

BattleUnit* battle_unit_of(int instance) {
    if (instance < 0) return nullptr;
    BattleState& b = battle_state();
    for (auto* units : {&b.ally_units, &b.enemy_units})
        for (BattleUnit& u : *units)
            if (u.used && u.instance == instance) return &u;
    return nullptr;
}

std::int32_t battle_get_halve_flag(int instance) {
    const BattleUnit* u = battle_unit_of(instance);
    return u ? u->halve : 0;
}

void battle_set_halve_flag(int instance) {
    if (BattleUnit* u = battle_unit_of(instance)) u->halve = 1;
}

void battle_add_guard(int instance) {
    if (BattleUnit* u = battle_unit_of(instance)) ++u->guard;
}

void battle_mark_own_loss(int instance) {
    if (BattleUnit* u = battle_unit_of(instance)) u->own_loss = 1;
}
