#include "battle/battle_loop.h"

#include <cstdlib>

#include "battle/battle_action.h"
#include "battle/battle_command.h"
#include "battle/battle_enemy.h"
#include "battle/battle_list.h"
#include "battle/battle_magic.h"
#include "battle/battle_menu.h"
#include "battle/battle_pose.h"
#include "battle/battle_sides.h"
#include "gameui/gscreen.h"
#include "gameui/mbox.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "media/spr.h"
#include "media/surf.h"
#include "platform/clock.h"
#include "runtime/ability.h"
#include "runtime/depth.h"
#include "runtime/fchar_ailment.h"
#include "runtime/fchar_battle.h"
#include "runtime/fchar_bitem.h"
#include "runtime/fchar_level.h"
#include "runtime/gameenv.h"
#include "runtime/inv.h"
#include "runtime/maineff.h"
#include "runtime/party_gold.h"
#include "runtime/present.h"

namespace {

constexpr int kKeyEsc = 1;
constexpr int kKeyF1 = 59;
constexpr std::uint32_t kGaugeStepMs = 20;

const std::uint32_t program_start_tick = pf::tick_count();

BattleSide& side_of_queue(int side) { return side == 1 ? battle_state().allies : battle_state().enemies; }

bool alive(const BattleSide& side, int slot) {
    const int instance = side.instance[static_cast<std::size_t>(slot)];
    return instance >= 0 && fchar_get_hp(instance) > 0;
}

bool side_down(const BattleSide& side) {
    for (int i = 0; i < side.count && i < kBattleSlots; ++i)
        if (alive(side, i)) return false;
    return true;
}

int mean_level(const BattleSide& side) {
    int sum = 0, n = 0;
    for (int i = 0; i < side.count && i < kBattleSlots; ++i) {
        const int instance = side.instance[static_cast<std::size_t>(i)];
        if (instance < 0) continue;
        sum += fchar_get_level(instance);
        ++n;
    }
    return n > 0 ? sum / n : 0;
}

void cut_gauge(std::int32_t& gauge, int numerator, int denominator) {
    gauge = static_cast<std::int32_t>(static_cast<std::int64_t>(gauge) * numerator / denominator);
}

// What a member's turn coming does before it acts: its marks cleared, one poison tick.
void start_turn(BattleSide& side, int slot) {
    const std::size_t k = static_cast<std::size_t>(slot);
    side.mark[k] = 0;
    side.damage[k] = 0;
    if (fchar_is_poisoned(side.instance[k])) fchar_apply_poison_tick(side.instance[k]);
}

// An asleep member whose gauge filled loses that turn at once, ally or enemy: one sleep
// turn less and 66 % of its gauge kept. It never enters the queue, so an ally who filled in
// the same tick keeps its place at the head.
void sleep_through_turn(BattleSide& side, int slot) {
    start_turn(side, slot);
    const std::size_t k = static_cast<std::size_t>(slot);
    fchar_add_sleep_turns(side.instance[k], -1);
    cut_gauge(side.gauge[k], 66, 100);
}

// One gauge step of a side; true when a member's gauge filled.
bool tick_side(BattleSide& side, int queue_side) {
    for (int i = 0; i < side.count && i < kBattleSlots; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        const int instance = side.instance[s];
        if (instance < 0 || fchar_get_hp(instance) <= 0) continue;
        if (!fchar_is_paralysed(instance)) ++side.gauge[s];
        if (side.gauge[s] < side.gauge_length[s]) continue;
        side.gauge[s] = side.gauge_length[s];
        if (fchar_is_asleep(instance)) sleep_through_turn(side, i);
        else battle_queue_push(queue_side, i);
        return true;
    }
    return false;
}

void settle_side(int side) {
    BattleSide& s = battle_side(side);
    for (int i = 0; i < kBattleSlots; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (!s.acting[k] || spr_inst_active(s.pose_sprite[k], s.pose_instance[k])) continue;
        battle_pose_standard(side, i);
        s.acting[k] = 0;
    }
}

void settle_poses() {
    settle_side(kSideAllies);
    if (!battle_loop().fled_shown) settle_side(kSideEnemies);
}

void close_pick_boxes() {
    battle_close_enemy_pick();
    battle_close_ally_pick();
}

bool a_box_is_shown() {
    return battle_pick_is_open(kPickEnemies) || battle_pick_is_open(kPickAllies) || battle_loop().fled_shown;
}

// Each frame's text is drawn on a clean copy of the background under the fields.
void refresh_menu_fields(pf::DdSurface* back) {
    const BattleMenu& m = battle_state().menu;
    for (int f = kMenuListArea; f <= kMenuStatusLast && f < m.frame_count; ++f) {
        pf::DdSurface* picture = m.picture[static_cast<std::size_t>(f)];
        if (!picture) continue;
        const pf::Rect& r = m.box[static_cast<std::size_t>(f)];
        surf_bltfast(picture, 0, 0, back, &r, 0);
    }
}

void start_flight_clock(std::uint32_t now) {
    BattleLoop& l = battle_loop();
    l.fled_shown = 0;
    l.flight_due = 0;
    if (!l.flight_decided) return;
    if (std::rand() % 2 == 0) {
        l.flight_decided = 0;
        return;
    }
    l.flight_delay = std::rand() % 32768;
    l.flight_start = now;
}

void start_battle(pf::DdDisplay* dd) {
    BattleLoop& l = battle_loop();
    const std::uint32_t now = pf::tick_count();
    l.frame_tick = now;
    l.flight_confirmed = 0;
    battle_start_poses();
    close_pick_boxes();
    l.command_pending = 0;
    l.result = kBattleNone;
    l.game_over_left = kGameOverWaitMs;
    battle_set_end_confirmed(0);
    battle_clear_pending();
    battle_clear_enemy_ailments();
    battle_command() = BattleCommand{};
    battle_menu_input() = BattleMenuInput{};
    const BattleSide& enemies = battle_state().enemies;
    for (int i = 0; i < enemies.count && i < kBattleSlots; ++i)
        if (enemies.instance[static_cast<std::size_t>(i)] >= 0)
            fchar_load_battle_items(enemies.instance[static_cast<std::size_t>(i)]);
    battle_turn_screen_load(dd);
    l.flight_decided = battle_decide_flight();
    start_flight_clock(now);
    fchar_battle_clear_deltas();
    fchar_reset_magic_resist_all();
    fchar_clear_excitement_all();
    fchar_clear_mood_all();
}

void end_battle(const std::string& saved_music) {
    fchar_battle_revert_deltas();
    fchar_end_mood_all();
    battle_stop_all_status_marks();
    battle_turn_screen_free();
    battle_clear_pending();
    battle_release(saved_music);
    kbd_flush();
    mouse_reset();
}

pf::DdSurface* frame_surface(pf::DdSurface* back) {
    pf::DdSurface* p = present_get_back();
    return p ? p : back;
}

}  // namespace

BattleLoopHooks& battle_loop_hooks() {
    static BattleLoopHooks hooks;
    return hooks;
}

BattleLoop& battle_loop() {
    static BattleLoop loop;
    return loop;
}

// ---- the queue ------------------------------------------------------------------------

void battle_queue_reset() {
    BattleLoop& l = battle_loop();
    l.head = l.tail = 0;
    l.queue.fill(BattleQueueEntry{});
}

int battle_queue_not_empty() { return battle_loop().head != battle_loop().tail ? 1 : 0; }

void battle_queue_push(int side, int slot) {
    BattleLoop& l = battle_loop();
    l.queue[static_cast<std::size_t>(l.tail)] = {side, slot};
    l.tail = (l.tail + 1) % kBattleQueueSize;
    if (slot >= 0 && slot < kBattleSlots) start_turn(side_of_queue(side), slot);
}

void battle_queue_pop() {
    BattleLoop& l = battle_loop();
    if (l.head == l.tail) return;
    l.head = (l.head + 1) % kBattleQueueSize;
}

BattleQueueEntry battle_queue_head() {
    const BattleLoop& l = battle_loop();
    return l.head == l.tail ? BattleQueueEntry{} : l.queue[static_cast<std::size_t>(l.head)];
}

namespace {

// The head member's gauge cut by numerator / denominator, and the head popped.
void end_head_turn(int numerator, int denominator) {
    const BattleQueueEntry e = battle_queue_head();
    if (e.slot >= 0 && e.slot < kBattleSlots)
        cut_gauge(side_of_queue(e.side).gauge[static_cast<std::size_t>(e.slot)], numerator, denominator);
    battle_queue_pop();
}

}  // namespace

void battle_end_turn(int percent) { end_head_turn(percent, 100); }

void battle_end_turn_pass() { end_head_turn(300, 400); }

int battle_all_idle() {
    const std::int32_t effect = battle_state().effect_sprite;
    return battle_poses_at_rest() && !(effect >= 0 && spr_obj_any_active(effect)) ? 1 : 0;
}

int battle_any_acting() {
    int any = 0;
    for (BattleSide* side : {&battle_state().allies, &battle_state().enemies})
        for (int i = 0; i < kBattleSlots; ++i) {
            const std::size_t s = static_cast<std::size_t>(i);
            if (side->instance[s] >= 0 && fchar_get_hp(side->instance[s]) <= 0) side->acting[s] = 0;
            any |= side->acting[s] ? 1 : 0;
        }
    return any;
}

void battle_gauge_tick(std::uint32_t now) {
    BattleLoop& l = battle_loop();
    if (now - l.gauge_clock < kGaugeStepMs) return;
    l.gauge_clock = now;
    tick_side(battle_state().allies, 1);
    tick_side(battle_state().enemies, 0);
}

void battle_select_turn_unit(int slot) {
    battle_state().command_unit = slot;
    battle_loop().command_pending = 1;
    battle_command().step = 0;
}

void battle_dispatch_turn() {
    BattleLoop& l = battle_loop();
    if (l.command_pending || !battle_queue_not_empty()) return;
    const BattleQueueEntry e = battle_queue_head();
    if (e.slot < 0 || e.slot >= kBattleSlots) {
        battle_queue_pop();
        return;
    }
    const int instance = side_of_queue(e.side).instance[static_cast<std::size_t>(e.slot)];
    if (instance >= 0 && (fchar_is_asleep(instance) || fchar_is_paralysed(instance))) {
        battle_end_turn(66);
    } else if (instance < 0 || fchar_get_hp(instance) <= 0) {
        battle_end_turn(0);
    } else if (e.side == 1) {
        battle_select_turn_unit(e.slot);
    } else {
        battle_enemy_turn();
    }
}

// ---- the end --------------------------------------------------------------------------

int battle_allies_down() { return side_down(battle_state().allies) ? 1 : 0; }
int battle_enemies_down() { return side_down(battle_state().enemies) ? 1 : 0; }

int battle_check_end() {
    BattleLoop& l = battle_loop();
    if (l.result != kBattleNone) return 1;
    if (battle_allies_down()) {
        l.result = kBattleLost;
        close_pick_boxes();
        l.command_pending = 0;
        battle_queue_reset();
        l.game_over_start = pf::tick_count();
        l.game_over_left = kGameOverWaitMs;
        battle_update_dying_poses();
        return 1;
    }
    if (battle_enemies_down()) {
        battle_update_dying_poses();
        if (battle_state().hp_end.armed) {
            battle_hp_end_keep_alive();
            return 0;
        }
        l.result = kBattleWon;
        battle_give_rewards();
        return 1;
    }
    return 0;
}

int battle_hp_end_reached() {
    const BattleHpEnd& end = battle_state().hp_end;
    if (!end.armed) return 0;
    // With every enemy down nothing more can happen in a battle with an HP end: it ends.
    if (battle_enemies_down()) return 1;
    for (const BattleSide* side : {&battle_state().allies, &battle_state().enemies})
        for (int i = 0; i < side->count && i < kBattleSlots; ++i) {
            const int instance = side->instance[static_cast<std::size_t>(i)];
            if (instance >= 0 && instance == end.instance && fchar_get_hp(instance) < end.threshold) return 1;
        }
    return 0;
}

void battle_hp_end_keep_alive() {
    const BattleHpEnd& end = battle_state().hp_end;
    if (!end.armed) return;
    const BattleSide& allies = battle_state().allies;
    for (int i = 0; i < allies.count && i < kBattleSlots; ++i) {
        const int instance = allies.instance[static_cast<std::size_t>(i)];
        if (instance >= 0 && instance == end.instance && fchar_get_hp(instance) <= 0)
            if (std::int32_t* hp = fchar_hp_ptr(instance)) *hp = 1;
    }
}

void battle_give_rewards() {
    BattleState& b = battle_state();
    // A battle file whose enemies all failed to bind was won by nobody: no gold, no items.
    if (b.enemies.count <= 0) return;
    for (const std::string& item : b.rewards)
        if (!item.empty()) inv_add_item(item.c_str());
    party_gold_add(b.file.gold);
    std::int64_t total = 0;
    for (int i = 0; i < b.enemies.count && i < kBattleSlots; ++i)
        if (b.enemies.instance[static_cast<std::size_t>(i)] >= 0)
            total += fchar_get_exp(b.enemies.instance[static_cast<std::size_t>(i)]);
    if (total <= 0 || b.allies.count <= 0) return;
    const auto share = static_cast<std::int32_t>(total / b.allies.count);
    for (int i = 0; i < b.allies.count && i < kBattleSlots; ++i)
        if (b.allies.instance[static_cast<std::size_t>(i)] >= 0)
            ability_add(b.allies.instance[static_cast<std::size_t>(i)], 6, share);
}

int battle_decide_flight() {
    if (!battle_is_field()) return 0;
    const BattleState& b = battle_state();
    if (b.enemies.count <= 0 || b.allies.count <= 0) return 0;
    return mean_level(b.enemies) + gameenv_get_flee_gap() <= mean_level(b.allies) ? 1 : 0;
}

void battle_set_end_confirmed(int value) { battle_loop().end_confirmed = value; }

void battle_skip_game_over_wait() {
    battle_loop().game_over_start = pf::tick_count() - static_cast<std::uint32_t>(kGameOverWaitMs);
    battle_loop().game_over_left = 0;
}

std::int32_t battle_game_over_left(std::uint32_t now) {
    BattleLoop& l = battle_loop();
    const std::int64_t left = kGameOverWaitMs - static_cast<std::int64_t>(now - l.game_over_start);
    l.game_over_left = left > 0 ? static_cast<std::int32_t>(left) : 0;
    return l.game_over_left;
}

int battle_game_over_done() { return battle_loop().game_over_left <= 0 ? 1 : 0; }

// ---- the loop ---------------------------------------------------------------------------

int battle_frame_input(pf::DdSurface* back) {
    BattleLoop& l = battle_loop();
    int key = 0;
    l.mouse = gscreen_frame_input(&key);
    l.key = key;
    if (key == kKeyF1) return 0;
    const bool boxed = a_box_is_shown();
    const MouseInput held_mouse = l.mouse;
    const int held_key = l.key;
    if (boxed) {
        l.mouse = MouseInput{};
        l.key = 0;
    }
    if (battle_is_field() && l.key == kKeyEsc) return 0;
    if (!l.mouse.left) maineff_rearm(kEffMouseDown);
    l.frame_tick = pf::tick_count();
    BattleState& b = battle_state();
    if (back && b.file.background) surf_bltfast(back, 0, 0, b.file.background.get(), nullptr, 0);
    if (back && battle_queue_not_empty()) {
        refresh_menu_fields(back);
        battle_menu_run(back, l.mouse, &l.flight_confirmed, l.frame_tick);
        battle_menu_draw_status(back);
        battle_menu_draw_list(back, l.mouse, l.frame_tick);
    }
    if (!battle_is_field()) battle_menu_draw_frame(back, kMenuFleeCover);
    if (boxed) {
        l.mouse = held_mouse;
        l.key = held_key;
    }
    return 1;
}

void battle_update_frame(pf::DdSurface* back) {
    BattleLoop& l = battle_loop();
    BattleState& b = battle_state();
    const std::uint32_t now = l.frame_tick;
    battle_run_pending();
    battle_apply_sacrifices();
    for (int i = 0; i < kBattleSlots; ++i) battle_move_status_marks(kSideAllies, i);
    for (int i = 0; i < kBattleSlots; ++i) battle_move_status_marks(kSideEnemies, i);
    for (int i = kBattleSlots - 1; i >= 0; --i) {
        spr_animate_key(back, now, b.effect_key[static_cast<std::size_t>(i)]);
        spr_animate_key(back, now, b.effect_key[static_cast<std::size_t>(i)] + 2);
    }
    settle_poses();
    if (l.result == kBattleLost) {
        mbox_game_over(back, battle_game_over_left(pf::tick_count()) / 1000, l.mouse, l.key);
    } else if (l.result == kBattleWon) {
        battle_show_victory_status(back);
    } else {
        if (!battle_queue_not_empty() && !battle_any_acting() && battle_all_idle() && !l.fled_shown)
            battle_gauge_tick(pf::tick_count());
        if (battle_all_idle()) {
            if (l.flight_due && !l.fled_shown) {
                l.fled_shown = 1;
                battle_stop_enemy_sprites();
                l.command_pending = 0;
            } else if (!l.fled_shown) {
                battle_dispatch_turn();
            }
        }
    }
    battle_update_status_marks();
    battle_draw_unit_bars(back, now);
    battle_player_step(back, l.mouse, l.key);
    present_frame(now);
    if (!present_ready()) pf::sleep_ms(16);  // without a presenter the frame still takes its time
}

int battle_begin(pf::DdDisplay* dd, std::string* saved_music) {
    fchar_init_npc_abilities();
    battle_clear_kept_sprites();
    battle_queue_reset();
    if (!battle_setup(dd, saved_music)) return 0;
    // The members the set-up placed on the field are new characters: their stats too.
    fchar_init_npc_abilities();
    start_battle(dd);
    return 1;
}

void battle_finish(const std::string& saved_music) { end_battle(saved_music); }

std::int32_t battle_run(pf::DdDisplay* dd, pf::DdSurface* primary, pf::DdSurface* back) {
    (void)primary;
    BattleLoop& l = battle_loop();
    std::string saved_music;
    if (!battle_begin(dd, &saved_music)) return kBattleSetupFailed;
    for (int frame = 0;; ++frame) {
        pf::DdSurface* surface = frame_surface(back);
        if (l.flight_decided && pf::tick_count() - l.flight_start > static_cast<std::uint32_t>(l.flight_delay))
            l.flight_due = 1;
        if (!battle_frame_input(surface)) break;
        if (field_shadows_enabled()) battle_draw_shadows(surface);
        battle_check_end();
        if (battle_hp_end_reached()) break;
        if (l.fled_shown && mbox_enemies_fled(surface, l.mouse, l.key) == 1) l.flight_confirmed = 1;
        battle_update_frame(surface);
        if (battle_loop_hooks().frame_drawn) battle_loop_hooks().frame_drawn(frame);
        if (l.result == kBattleLost && battle_game_over_done()) break;
        if (l.flight_confirmed) {
            l.result = kBattleFled;
            break;
        }
        if (l.end_confirmed) break;
        if (battle_all_idle()) {
            battle_update_sleep_poses();
            battle_update_dying_poses();
            battle_update_tired_poses();
            battle_update_revived_poses();
        }
    }
    battle_finish(saved_music);
    return l.result;
}
