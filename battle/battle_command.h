// The player's command of an ally's turn: the turn screen "turn.dlg" executes the line
// chosen in the command menu's list or passes; a single-target line opens the enemy or
// the ally target box; the turn ends by arming the pending action and cutting the ally's
// gauge. An excited ally chooses a random list, line and enemy by itself. Also the checks
// of the chosen lines, the action starters and the effect sprites shown over a member.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gameui/widget.h"
#include "platform/ddraw.h"

// Target boxes: 0 the enemy box, 1 the ally box.
enum BattlePickBox : int { kPickEnemies = 0, kPickAllies = 1 };

// Kinds of a pending action.
enum BattleActionKind : std::int32_t { kActionItem = 0, kActionSkill = 1, kActionMagic = 2 };

// The one action waiting for its actor's pose.
struct PendingAction {
    std::int32_t active = 0;
    std::int32_t kind = kActionItem;
    std::int32_t actor_side = 1, actor_slot = -1;
    std::int32_t pose_sprite = -1, pose_instance = -1;
    std::int32_t target_side = 0, target_slot = -1, target_instance = -1;
    std::string name;
};
PendingAction& battle_pending();
void battle_clear_pending();
// Carries the pending action on: it runs on its actor's pose's event frame and is dropped
// when the pose ends before it.
void battle_run_pending();

struct BattleCommand {
    std::int32_t step = 0;        // 0 choosing the command, 1 picking the target
    std::int32_t kind = 1;        // 0 magic, 1 skill, 2 item
    std::int32_t alive_only = 1;
    std::int32_t excited = -1;    // -1 idle, 1 command chosen, 2 target chosen
    std::array<std::int32_t, 2> open{};   // enemy box, ally box
    std::array<std::int32_t, 2> pick{};
    std::array<std::int32_t, 2> count{};
    std::int32_t turn_loaded = 0; // the turn screen loaded
    std::int32_t side_prompt = 0; // "좌/우캐릭터 선택" shown each frame
};
BattleCommand& battle_command();

// ---- the turn screen ----------------------------------------------------------------------
// "turn.dlg" of gmf_data placed at (126, 52): 1, or 0 after "저주 GMF화일이 없읍니다." (the
// stand-in turn box serves then).
int battle_turn_screen_load(pf::DdDisplay* dd);
void battle_turn_screen_free();
class GameScreen;
// The loaded turn screen; null when it did not load.
GameScreen* battle_turn_screen();
// The turn screen drawn and given the mouse: 1 "TURN_COMMAND", 2 "TURN_PATH", -1 else.
int battle_turn_screen_run(pf::DdSurface* back, const MouseInput& mouse);
void battle_clear_command_pending();

// ---- the target boxes (box: 0 enemies, 1 allies) ----------------------------------------------
void battle_pick_begin(int box);
void battle_pick_add(int box, const char* name);
void battle_open_pick(int box);
void battle_close_pick(int box);
int battle_pick_is_open(int box);
void battle_set_pick(int box, int index);
int battle_get_pick(int box);
int battle_get_pick_count(int box);
// The side's slot whose member's display name equals pick line index + 1 (the first such
// slot); -1 none.
int battle_pick_slot(int box, int index);
void battle_set_enemy_pick(int index);
void battle_set_ally_pick(int index);
void battle_close_enemy_pick();
void battle_close_ally_pick();
void battle_pick_random_enemy();
// The side prompt "좌/우캐릭터 선택": open, closed, and drawn onto the frame while open.
void battle_open_side_prompt();
void battle_close_side_prompt();
void battle_side_prompt_run(pf::DdSurface* back);
// The box listing the living (or, for a reviving item, every) member of the side.
void battle_list_targets(int box);

// ---- the chosen lines of the current command unit ----------------------------------------------
int battle_magic_line_usable(int unit, int line);
int battle_skill_line_usable(int unit, int line);
int battle_magic_chosen_ok();
int battle_skill_chosen_ok();
int battle_item_chosen();
const char* battle_chosen_magic();
const char* battle_chosen_skill();

// ---- action starters (t: target slot, -1 the class's targets) -----------------------------------
void battle_skill_on(int target_side, int t);
void battle_magic_on(int target_side, int t);
void battle_use_item_on(int target_side, int t);
void battle_basic_attack_random(int slot);
void battle_auto_choose_command();
// The effect sprite over the member (mirrored over an ally); the second mirrored over an
// enemy instead.
void battle_show_effect_on(int side, int slot, std::int32_t effect);
void battle_show_effect_on_mirrored(int side, int slot, std::int32_t effect);

// The command step on a choice of the turn screen: 1 executes the chosen line (opening its
// target box, or starting it), 2 passes, anything else nothing.
void battle_player_choose(pf::DdSurface* back, int choice);
// Once a frame while an ally chooses.
void battle_player_step(pf::DdSurface* back, const MouseInput& mouse, int key);
