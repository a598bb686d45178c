// A project folder for the battle's tests, with every hook table the battle fills put
// back and the battle's static state emptied afterwards.
#pragma once
#include "battle/battle_command.h"
#include "battle/battle_hooks.h"
#include "battle/battle_loop.h"
#include "battle/battle_list.h"
#include "battle/battle_menu.h"
#include "battle/battle_sides.h"
#include "gameui/mbox.h"
#include "battle/skill.h"
#include "battle/skill_weapons.h"
#include "media/spr.h"
#include "runtime/chartype.h"
#include "runtime/fchar.h"
#include "runtime/fchar_ailment.h"
#include "runtime/fchar_battle.h"
#include "runtime/fchar_level.h"
#include "runtime/game.h"
#include "runtime/inv_use.h"
#include "runtime/jobreg.h"
#include "runtime/field.h"
#include "runtime/mabep.h"
#include "runtime/script.h"
#include "tests/runtime/regfile_fixture.h"

namespace battletest {

// The skills, the weapon kinds and the character hooks a play with the battle's hooks
// installed fills (what a whole play of the sample needs put back for the battle).
inline void reset_battle_skills() {
    jobreg_hooks() = JobregHooks{};
    fchar_battle_hooks_reset();
    mabep_hooks_reset();
    skill_free();
    skill_weapons_clear();
}

inline void reset_battle_world() {
    reset_battle_skills();
    skill_hooks_reset();
    inv_use_hooks() = InvUseHooks{};
    fchar_ailment_hooks() = FcharAilmentHooks{};
    skill_sprite_table() = SkillSprites{};
    battle_state() = BattleState{};
    fchar_level_hooks_reset();
    game_hooks_reset();
    field_hooks_reset();
    scr_hooks_reset();
    battle_map_list() = BattleMapList{};
    battle_list_hooks_reset();
    battle_menu_lists() = BattleMenuLists{};
    battle_turn_screen_free();
    battle_loop() = BattleLoop{};
    battle_loop_hooks() = BattleLoopHooks{};
    battle_command() = BattleCommand{};
    battle_clear_pending();
    mbox_battle_hooks() = MboxBattleHooks{};
    mbox_reset();
    battle_menu_input() = BattleMenuInput{};
    battle_clear_file();
    battle_mark_field();
    fchar_table_init();
    chartype_table_init();
}

// Sprite objects and field characters in use, to show that a battle left none behind.
inline int sprites_in_use() {
    int n = 0;
    for (int row = 0; row < SPRITE_OBJECT_ROWS; ++row) n += spr_obj_used(row);
    return n;
}
inline int characters_in_use() {
    int n = 0;
    for (int i = 0; i < 100; ++i) n += fchar_at(i) && fchar_at(i)->used ? 1 : 0;
    return n;
}

class BattleTest : public regtest::RegFileTest {
protected:
    void SetUp() override {
        RegFileTest::SetUp();
        reset_battle_world();
        battle_install_hooks();
    }
    void TearDown() override {
        reset_battle_world();
        RegFileTest::TearDown();
    }
};

}  // namespace battletest
