// A battle made in code and set up, with its members alive and their poses started.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_loop.h"
#include "battle/battle_pose.h"
#include "runtime/sinreg.h"
#include "tests/battle/setup_fixture.h"

namespace battletest {

class FightTest : public SetupTest {
protected:
    // Allies a and b against enemies e (and f); every gauge length 50.
    void fight(int allies = 2, int enemies = 1) {
        std::vector<std::string> a, e;
        for (int i = 0; i < allies; ++i) a.push_back(write_package(std::string("ally") + char('a' + i), "hero", std::string("동료") + char('a' + i)));
        for (int i = 0; i < enemies; ++i) e.push_back(write_package(std::string("foe") + char('a' + i), "foe", std::string("적") + char('a' + i)));
        ASSERT_EQ(setup(jen(e, a)), 1);
        for (BattleSide* side : {&battle_state().allies, &battle_state().enemies})
            for (int i = 0; i < side->count; ++i) fchar_at(side->instance[static_cast<std::size_t>(i)])->ability[kAbilityHp] = 100;
        for (BattleSide* side : {&battle_state().allies, &battle_state().enemies}) side->gauge_length.fill(50);
        battle_queue_reset();
        battle_start_poses();
    }
    // The nine fixed abilities by name, so skills and magic name their changes.
    static void register_abilities() {
        std::vector<AbilityDef> names;
        for (const char* n : {"HP", "MP", "KI", "공격", "방어", "민첩", "경험", "돈", "속도"}) names.push_back({n, -1});
        ASSERT_TRUE(sinreg_save(names));
        sinreg_load();
    }
    BattleSide& allies() { return battle_state().allies; }
    BattleSide& enemies() { return battle_state().enemies; }
    int ally(int i) { return allies().instance[static_cast<std::size_t>(i)]; }
    int enemy(int i) { return enemies().instance[static_cast<std::size_t>(i)]; }
    std::vector<std::pair<int, int>> queued() {
        std::vector<std::pair<int, int>> q;
        const BattleLoop& l = battle_loop();
        for (int i = l.head; i != l.tail; i = (i + 1) % kBattleQueueSize)
            q.emplace_back(l.queue[static_cast<std::size_t>(i)].side, l.queue[static_cast<std::size_t>(i)].slot);
        return q;
    }
};


}  // namespace battletest
