// The battle itself: the frame loop of battle_run, the members' time gauges in 20 ms
// ticks, the queue of members whose gauge filled, the turn dispatch, the enemies' flight,
// the end test, the rewards and the clean-up. Gauges stand still while anybody waits in
// the queue, acts or plays a one-shot pose.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gameui/widget.h"
#include "platform/ddraw.h"

constexpr int kBattleQueueSize = 20;
constexpr std::int32_t kGameOverWaitMs = 11000;

// Results of battle_run.
enum BattleResult : std::int32_t {
    kBattleNone = 0, kBattleWon = 1, kBattleLost = 2, kBattleFled = 4, kBattleSetupFailed = -1,
};

struct BattleQueueEntry {
    std::int32_t side = -1;  // 1 ally, 0 enemy
    std::int32_t slot = -1;
};

struct BattleLoop {
    std::array<BattleQueueEntry, kBattleQueueSize> queue{};
    std::int32_t head = 0, tail = 0;
    std::int32_t result = kBattleNone;
    std::int32_t command_pending = 0;   // the ally at the head is choosing its command
    std::int32_t end_confirmed = 0;
    std::int32_t flight_decided = 0, flight_delay = 0, flight_due = 0, fled_shown = 0;
    std::uint32_t flight_start = 0;
    std::int32_t flight_confirmed = 0;  // the allies fled (the flee button)
    std::uint32_t game_over_start = 0;
    std::int32_t game_over_left = kGameOverWaitMs;
    std::uint32_t gauge_clock = 0;
    MouseInput mouse;                   // the frame's input
    std::int32_t key = 0;
    std::uint32_t frame_tick = 0;
};
BattleLoop& battle_loop();

// ---- the queue ------------------------------------------------------------------------
void battle_queue_reset();
int battle_queue_not_empty();
// Enters a member (side 1 ally, 0 enemy) at the tail: its marks cleared and, when it is
// poisoned, one poison tick applied.
void battle_queue_push(int side, int slot);
void battle_queue_pop();
// The head entry ({-1, -1} when empty).
BattleQueueEntry battle_queue_head();

// The head member's gauge cut to percent of itself (integer division), then popped.
void battle_end_turn(int percent);
// The head member keeps 75 % of its gauge.
void battle_end_turn_pass();
// 1 when every pose is at rest and no instance of the current effect sprite plays.
int battle_all_idle();
// 1 when a member still acts (the acting flag of every fallen member is cleared first).
int battle_any_acting();

// One gauge step when 20 ms have passed since the last (now in ms): allies then enemies,
// at most one of each pushed.
void battle_gauge_tick(std::uint32_t now);
// Starts the head member's turn (nothing while an ally chooses or the queue is empty).
void battle_dispatch_turn();
// The ally record of the slot becomes the command menu's unit.
void battle_select_turn_unit(int slot);

// ---- the end --------------------------------------------------------------------------
// 1 when every member of the side is down (also for an empty side).
int battle_allies_down();
int battle_enemies_down();
// The end test: 1 once a result is set (defeat before victory).
int battle_check_end();
// 1 when the HP end is armed and a member bound to its character is below the threshold.
int battle_hp_end_reached();
// An ally bound to the HP-end character at 0 HP or less gets 1 HP.
void battle_hp_end_keep_alive();
// The battle's items, gold and experience (shared by every ally, fallen or not).
void battle_give_rewards();
// Field battles only: 1 when the enemies' mean level + the flee gap <= the allies' mean
// level; 0 for an empty side.
int battle_decide_flight();
void battle_set_end_confirmed(int value);
void battle_skip_game_over_wait();
// Milliseconds of the game-over wait left (at least 0), remembered.
std::int32_t battle_game_over_left(std::uint32_t now);
int battle_game_over_done();

// ---- the loop ---------------------------------------------------------------------------
// The whole battle: 1 victory, 2 defeat, 4 flight, 0 ended by the HP end, Esc (field
// battles) or F1, -1 set-up failed.
// Called after every battle frame with its number (from 0); default nothing (tests).
struct BattleLoopHooks {
    void (*frame_drawn)(int frame) = nullptr;
};
BattleLoopHooks& battle_loop_hooks();

std::int32_t battle_run(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* back);
// What battle_run does before its first frame (set-up, standing poses, turn screen, flight
// decision): 1, or 0 when the set-up failed; and after its last (the clean-up in order).
int battle_begin(pf::DdDisplay* dd, std::string* saved_music);
void battle_finish(const std::string& saved_music);
// The frame's input and background: 0 ends the battle (F1, or Esc in a field battle).
int battle_frame_input(pf::DdSurface* back);
// The rest of the frame: the pending action, the effects, the poses, the boxes, the gauges
// and the dispatch, the bars, the player's command, and the present.
void battle_update_frame(pf::DdSurface* back);
