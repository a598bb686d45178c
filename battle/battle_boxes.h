// The message boxes the battle shows every frame (the target boxes, the side prompt, the
// victory box, the game-over box, the box telling that the enemies fled, the turn box and
// the gauge bars), reached through a hook table the in-game interface fills. The battle
// keeps the lines those boxes show (the target names, the victory lines) itself. Each
// default does what the battle does without the box: a target box picks its current
// line at once (Esc cancels), the victory and fled boxes are confirmed at once, the
// game-over wait runs out by itself, and the stand-in turn box "턴선택" with "명 령" and
// "통 과" is drawn plainly.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gameui/widget.h"
#include "platform/ddraw.h"
#include "platform/types.h"

// Target boxes: 0 the enemy box, 1 the ally box.
enum BattlePickBox : int { kPickEnemies = 0, kPickAllies = 1 };

struct BattleBoxHooks {
    // The target box over its lines (battle_pick_lines: line 0 the title): the picked index
    // when decided, -2 cancelled, -1 undecided. Default: Esc -2, else the current pick.
    int (*pick_run)(int box, pf::DdSurface* back, const MouseInput& mouse, int key) = nullptr;
    // Clears the box's pressed flags when it is opened (default nothing).
    void (*pick_reset)(int box) = nullptr;
    // "좌/우캐릭터 선택" for this frame (default nothing).
    void (*side_prompt)(pf::DdSurface* back) = nullptr;
    // The victory box over the lines (line 0 its title); confirming calls
    // battle_set_end_confirmed(1). Default: confirmed at once.
    void (*end_confirm)(pf::DdSurface* back, const std::vector<std::string>& lines, const MouseInput& mouse,
                        int key) = nullptr;
    // "게 임 끝" with the seconds left; confirming calls battle_skip_game_over_wait.
    // Default: the title and the seconds drawn, Enter or Esc confirms.
    void (*game_over)(pf::DdSurface* back, int seconds, const MouseInput& mouse, int key) = nullptr;
    // "적군이 모두 도망갔읍니다.": 1 when confirmed. Default 1.
    int (*enemies_fled)(pf::DdSurface* back, const MouseInput& mouse, int key) = nullptr;
    // A gauge bar filled to width pixels inside rect. Default: a blue gradient and frame.
    void (*draw_bar)(pf::DdSurface* back, const pf::Rect& rect, int width) = nullptr;
    // The turn box standing in for a missing turn screen: 1 command, 2 pass, -1 none yet.
    int (*turn_choice)(pf::DdSurface* back, const MouseInput& mouse) = nullptr;
};
BattleBoxHooks& battle_box_hooks();
void battle_box_hooks_reset();

// The lines of a target box (line 0 the title), and its current pick (index into the names).
std::vector<std::string>& battle_pick_lines(int box);

// The calls the battle makes (the hook, or its default).
int battle_box_pick_run(int box, pf::DdSurface* back, const MouseInput& mouse, int key);
void battle_box_pick_reset(int box);
void battle_box_side_prompt(pf::DdSurface* back);
void battle_box_end_confirm(pf::DdSurface* back, const std::vector<std::string>& lines, const MouseInput& mouse,
                            int key);
void battle_box_game_over(pf::DdSurface* back, int seconds, const MouseInput& mouse, int key);
int battle_box_enemies_fled(pf::DdSurface* back, const MouseInput& mouse, int key);
void battle_box_draw_bar(pf::DdSurface* back, const pf::Rect& rect, int width);
int battle_box_turn_choice(pf::DdSurface* back, const MouseInput& mouse);
