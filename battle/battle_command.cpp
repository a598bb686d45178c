#include "battle/battle_command.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_action.h"
#include "battle/battle_loop.h"
#include "battle/battle_menu.h"
#include "battle/battle_pose.h"
#include "battle/battle_sides.h"
#include "battle/skill.h"
#include "gameui/gmes.h"
#include "gameui/gscreen.h"
#include "gameui/mbox.h"
#include "media/fx16_blit.h"
#include "media/dd.h"
#include "media/msg.h"
#include "media/spr.h"
#include "media/sprite.h"
#include "media/surf.h"
#include "platform/clock.h"
#include "runtime/fchar.h"
#include "runtime/fchar_ailment.h"
#include "runtime/fchar_level.h"
#include "runtime/inv.h"
#include "runtime/mabep.h"
#include "runtime/maineff.h"

namespace {

constexpr const char* kTurnScreen = "turn.dlg";
constexpr const char* kScreenFolder = "gmf_data";
constexpr const char* kNoTurnScreen = "저주 GMF화일이 없읍니다.";
constexpr int kMaxCandidates = 100;

std::unique_ptr<GameScreen>& turn_screen() {
    static std::unique_ptr<GameScreen> screen;
    return screen;
}

BattleUnit* cur() {
    BattleState& b = battle_state();
    if (b.command_unit < 0 || b.command_unit >= kBattleUnits) return nullptr;
    BattleUnit& u = b.ally_units[static_cast<std::size_t>(b.command_unit)];
    return u.used ? &u : nullptr;
}

BattleUnit* unit_record(int unit) {
    if (unit < 0 || unit >= kBattleUnits) return nullptr;
    BattleUnit& u = battle_state().ally_units[static_cast<std::size_t>(unit)];
    return u.used ? &u : nullptr;
}

const std::string* line_of(const std::array<std::string, kBattleMenuNames>& list, int line) {
    if (line < 0 || line >= kBattleMenuNames || list[static_cast<std::size_t>(line)].empty()) return nullptr;
    return &list[static_cast<std::size_t>(line)];
}

BattleSide& side_for_box(int box) { return box == kPickEnemies ? battle_state().enemies : battle_state().allies; }

int box_side(int box) { return box == kPickEnemies ? kSideEnemies : kSideAllies; }

// The acting ally's (or the picked member's) current pose frame outlined in white.
void outline_unit(pf::DdSurface* back, int side, int slot) {
    const BattleSide& s = battle_side(side);
    if (!back || slot < 0 || slot >= kBattleSlots) return;
    const std::size_t k = static_cast<std::size_t>(slot);
    const std::int32_t sprite = s.pose_sprite[k], inst = s.pose_instance[k];
    const int frame = spr_inst_frame(sprite, inst);
    pf::Rect r{};
    if (frame < 0 || !spr_inst_rect(sprite, inst, &r)) return;
    pf::DdSurface* picture = spr_frame_surface(spr_obj_file_row(sprite), frame);
    if (!picture) return;
    pf::SurfaceRef outline = surf_create_cleared(battle_state().dd, picture->width(), picture->height());
    if (!outline) return;
    fx16_outline_shape(picture, outline.get(), std_colours[kStdWhite]);
    surf_blt(back, &r, outline.get(), nullptr, pf::DDBLT_KEYSRC);
}

void arm(int kind, int target_side, int t, const std::string& name) {
    PendingAction& p = battle_pending();
    const BattleState& b = battle_state();
    const std::size_t actor = static_cast<std::size_t>(b.command_unit);
    p.active = 1;
    p.kind = kind;
    p.actor_side = 1;
    p.actor_slot = b.command_unit;
    p.pose_sprite = actor < kBattleSlots ? b.allies.pose_sprite[actor] : -1;
    p.pose_instance = actor < kBattleSlots ? b.allies.pose_instance[actor] : -1;
    p.target_side = target_side;
    p.target_slot = t;
    const BattleSide& target = target_side == kSideEnemies ? b.enemies : b.allies;
    p.target_instance = t >= 0 && t < kBattleSlots ? target.instance[static_cast<std::size_t>(t)] : t;
    p.name = name;
}

int pick_box_run(int box, pf::DdSurface* back, const MouseInput& mouse, int key) {
    if (!battle_pick_is_open(box)) return -1;
    return box == kPickEnemies ? mbox_pick_enemy(back, mouse, key) : mbox_pick_ally(back, mouse, key);
}

int run_pick(int box, pf::DdSurface* back, const MouseInput& mouse, int key) {
    outline_unit(back, box_side(box), battle_pick_slot(box, battle_get_pick(box)));
    const int r = pick_box_run(box, back, mouse, key);
    return r == -2 ? -2 : battle_pick_slot(box, r);
}

void start_on(int side, int t) {
    const BattleCommand& c = battle_command();
    if (c.kind == 0) battle_magic_on(side, t);
    else if (c.kind == 1) battle_skill_on(side, t);
    else {
        battle_use_item_on(side, t);
        battle_end_turn(66);
    }
}

// The chosen line executed: its target box opened, or the action started at once.
void execute_chosen(BattleUnit& u) {
    BattleCommand& c = battle_command();
    BattleLoop& l = battle_loop();
    c.kind = u.menu_state == 4 ? 0 : u.menu_state == 6 ? 2 : 1;
    int mode = c.kind == 2 ? 2 : 0;
    c.alive_only = 1;
    if (c.kind == 0 || c.kind == 1) {
        const bool magic = c.kind == 0;
        if (magic ? !battle_magic_chosen_ok() : !battle_skill_chosen_ok()) return;
        const char* name = magic ? battle_chosen_magic() : battle_chosen_skill();
        const int cls = magic ? mabep_get_target(name) : skill_get_target(name);
        if (cls == kTargetAllEnemies || cls == kTargetAllAllies || cls == kTargetEveryone) {
            if (magic) battle_magic_on(kSideAllies, -1);
            else battle_skill_on(kSideAllies, -1);
            l.command_pending = 0;
            return;
        }
        mode = cls == kTargetOneAlly ? 1 : 0;
    } else {
        if (!battle_item_chosen()) return;
        const std::string& line = battle_menu_lists().items[static_cast<std::size_t>(u.list_choice[2])];
        const int cls = inv_get_target_class(line.c_str());
        if (cls >= 0 && cls <= 2) {
            battle_use_item_on(cls == 0 ? kSideEnemies : kSideAllies, -1 - cls);
            battle_end_turn(66);
            l.command_pending = 0;
            return;
        }
        if (!inv_is_not_revive_item(line.c_str())) c.alive_only = 0;
    }
    c.step = 1;
    if (mode == 0 || mode == 2) battle_list_targets(kPickEnemies);
    if (mode == 1 || mode == 2) battle_list_targets(kPickAllies);
}

void command_step(pf::DdSurface* back, const MouseInput& mouse, int c) {
    if (c == -2) c = battle_turn_screen_run(back, mouse);
    battle_player_choose(back, c);
}

void target_step(pf::DdSurface* back, const MouseInput& mouse, int key) {
    BattleCommand& c = battle_command();
    BattleLoop& l = battle_loop();
    int pick_e = -1, pick_a = -1;
    if (c.excited == 2) pick_e = battle_pick_slot(kPickEnemies, battle_get_pick(kPickEnemies));
    const bool both = battle_pick_is_open(kPickEnemies) && battle_pick_is_open(kPickAllies);
    bool cancelled = false;
    if (battle_pick_is_open(kPickEnemies)) {
        if (c.excited != 2) {
            pick_e = run_pick(kPickEnemies, back, mouse, key);
        } else {
            pick_box_run(kPickEnemies, back, mouse, key);
            battle_close_enemy_pick();
            battle_close_ally_pick();
        }
        c.excited = -1;
    }
    if (battle_pick_is_open(kPickAllies)) pick_a = run_pick(kPickAllies, back, mouse, key);
    if (both && (pick_e >= 0 || pick_a >= 0)) {
        battle_close_enemy_pick();
        battle_close_ally_pick();
    }
    if (pick_e >= 0 || pick_a >= 0) l.command_pending = 0;
    if (pick_e == -2 || pick_a == -2) cancelled = true;
    if (cancelled) {
        c.step = 0;
        battle_close_enemy_pick();
        battle_close_ally_pick();
    }
    if (l.command_pending) return;
    if (pick_e >= 0) start_on(kSideEnemies, pick_e);
    else if (pick_a >= 0) start_on(kSideAllies, pick_a);
    c.step = 0;
}

// The candidates of a list: the usable lines' names (at most 100).
template <typename Usable>
int random_line(const std::array<std::string, kBattleMenuNames>& list, Usable usable) {
    std::vector<int> candidates;
    for (int i = 0; i < kBattleMenuNames && static_cast<int>(candidates.size()) < kMaxCandidates; ++i)
        if (!list[static_cast<std::size_t>(i)].empty() && usable(i)) candidates.push_back(i);
    if (candidates.empty()) return -1;
    const int pick = candidates[static_cast<std::size_t>(std::rand() % static_cast<int>(candidates.size()))];
    // The first line with that name.
    for (int i = 0; i < kBattleMenuNames; ++i)
        if (list[static_cast<std::size_t>(i)] == list[static_cast<std::size_t>(pick)]) return i;
    return pick;
}

}  // namespace

PendingAction& battle_pending() {
    static PendingAction pending;
    return pending;
}

void battle_clear_pending() { battle_pending() = PendingAction{}; }

void battle_run_pending() { battle_run_action(); }

BattleCommand& battle_command() {
    static BattleCommand command;
    return command;
}

int battle_turn_screen_load(pf::DdDisplay* dd) {
    battle_turn_screen_free();
    auto screen = std::make_unique<GameScreen>();
    widget_set_press_callback(maineff_play_down);
    widget_set_click_callback(maineff_play_up);
    if (!screen->gscreen_load(dd, kTurnScreen, kScreenFolder)) {
        msg_show(kNoTurnScreen);
        battle_command().turn_loaded = 0;
        return 0;
    }
    screen->gscreen_set_rect(126, 52, 0, 0);
    turn_screen() = std::move(screen);
    battle_command().turn_loaded = 1;
    return 1;
}

GameScreen* battle_turn_screen() { return turn_screen().get(); }

void battle_turn_screen_free() {
    turn_screen().reset();
    battle_command().turn_loaded = 0;
}

int battle_turn_screen_run(pf::DdSurface* back, const MouseInput& mouse) {
    GameScreen* screen = turn_screen().get();
    // Without the turn screen the plain turn box stands in, so allies still act.
    if (!screen) return mbox_turn_choice(back, mouse);
    screen->gscreen_draw(pf::kNoWindow, back, 0, battle_state().dd);
    const WidgetEvent e = screen->gscreen_mouse_event(mouse);
    if (e.code != 1 || !e.source) return -1;
    const std::string name = e.source->widget_get_name();
    if (name == "TURN_COMMAND") return 1;
    if (name == "TURN_PATH") return 2;
    return -1;
}

void battle_clear_command_pending() { battle_loop().command_pending = 0; }

// ---- the target boxes ---------------------------------------------------------------------

void battle_pick_begin(int box) {
    BattleCommand& c = battle_command();
    if (box == kPickEnemies) {
        mbox_reset_enemy_pick();
        gmes_clear();
        gmes_set("적캐릭터 선택");
    } else {
        mbox_reset_ally_pick();
        gmes_clear1();
        gmes_set1("아군캐릭터 선택");
    }
    c.pick[static_cast<std::size_t>(box)] = 0;
    c.count[static_cast<std::size_t>(box)] = 0;
}

void battle_pick_add(int box, const char* name) {
    if (!name) return;
    if (box == kPickEnemies) gmes_set(name);
    else gmes_set1(name);
    ++battle_command().count[static_cast<std::size_t>(box)];
}

void battle_open_pick(int box) { battle_command().open[static_cast<std::size_t>(box)] = 1; }
void battle_close_pick(int box) { battle_command().open[static_cast<std::size_t>(box)] = 0; }
int battle_pick_is_open(int box) { return battle_command().open[static_cast<std::size_t>(box)]; }
void battle_open_side_prompt() { battle_command().side_prompt = 1; }
void battle_close_side_prompt() { battle_command().side_prompt = 0; }
void battle_side_prompt_run(pf::DdSurface* back) {
    if (battle_command().side_prompt) mbox_side_prompt(back);
}
void battle_set_pick(int box, int index) { battle_command().pick[static_cast<std::size_t>(box)] = index; }
int battle_get_pick(int box) { return battle_command().pick[static_cast<std::size_t>(box)]; }
int battle_get_pick_count(int box) { return battle_command().count[static_cast<std::size_t>(box)]; }
void battle_set_enemy_pick(int index) { battle_set_pick(kPickEnemies, index); }
void battle_set_ally_pick(int index) { battle_set_pick(kPickAllies, index); }
void battle_close_enemy_pick() { battle_close_pick(kPickEnemies); }
void battle_close_ally_pick() { battle_close_pick(kPickAllies); }

int battle_pick_slot(int box, int index) {
    if (index < 0 || index >= battle_get_pick_count(box)) return -1;
    const std::string name = box == kPickEnemies ? gmes_get_line(index + 1) : gmes_get_line1(index + 1);
    const std::array<BattleUnit, kBattleUnits>& units =
        box == kPickEnemies ? battle_state().enemy_units : battle_state().ally_units;
    const BattleSide& side = side_for_box(box);
    for (int i = 0; i < kBattleSlots; ++i) {
        const BattleUnit& u = units[static_cast<std::size_t>(i)];
        if (side.instance[static_cast<std::size_t>(i)] >= 0 && u.used && u.display_name == name) return i;
    }
    return -1;
}

void battle_pick_random_enemy() {
    const int n = battle_get_pick_count(kPickEnemies);
    battle_set_enemy_pick(n > 0 ? std::rand() % n : 0);
}

void battle_list_targets(int box) {
    battle_pick_begin(box);
    const BattleSide& side = side_for_box(box);
    const std::array<BattleUnit, kBattleUnits>& units =
        box == kPickEnemies ? battle_state().enemy_units : battle_state().ally_units;
    for (int i = 0; i < kBattleSlots; ++i) {
        const int instance = side.instance[static_cast<std::size_t>(i)];
        if (instance < 0) continue;
        if (battle_command().alive_only && fchar_get_hp(instance) <= 0) continue;
        battle_pick_add(box, units[static_cast<std::size_t>(i)].display_name.c_str());
    }
    battle_open_pick(box);
}

// ---- checks ---------------------------------------------------------------------------------

int battle_magic_line_usable(int unit, int line) {
    const BattleUnit* u = unit_record(unit);
    if (!u) return 0;
    const std::string* name = line_of(u->magic, line);
    if (!name || !fchar_has_magic(u->instance, name->c_str())) return 0;
    const std::int32_t cost = mabep_get_cost(name->c_str());
    return cost >= 0 && u->mp && *u->mp >= cost ? 1 : 0;
}

int battle_skill_line_usable(int unit, int line) {
    if (line == 0) return 1;
    const BattleUnit* u = unit_record(unit);
    if (!u) return 0;
    const std::string* name = line_of(u->skill, line);
    if (!name || !fchar_can_use_skill(u->instance, name->c_str())) return 0;
    const std::int32_t cost = skill_get_ki_cost(name->c_str());
    return cost >= 0 && u->ki && *u->ki >= cost ? 1 : 0;
}

int battle_magic_chosen_ok() {
    const BattleUnit* u = cur();
    return u && battle_magic_line_usable(battle_state().command_unit, u->list_choice[0]) ? 1 : 0;
}

int battle_skill_chosen_ok() {
    const BattleUnit* u = cur();
    return u && line_of(u->skill, u->list_choice[1]) &&
                   battle_skill_line_usable(battle_state().command_unit, u->list_choice[1])
               ? 1
               : 0;
}

int battle_item_chosen() {
    const BattleUnit* u = cur();
    const BattleMenuLists& m = battle_menu_lists();
    const int line = u ? u->list_choice[2] : -1;
    return m.item_count > 0 && line >= 0 && line < kBattleItemLines && !m.items[static_cast<std::size_t>(line)].empty()
               ? 1
               : 0;
}

const char* battle_chosen_magic() {
    const BattleUnit* u = cur();
    const std::string* name = u ? line_of(u->magic, u->list_choice[0]) : nullptr;
    return name ? name->c_str() : nullptr;
}

const char* battle_chosen_skill() {
    const BattleUnit* u = cur();
    const std::string* name = u ? line_of(u->skill, u->list_choice[1]) : nullptr;
    return name ? name->c_str() : nullptr;
}

// ---- starters -------------------------------------------------------------------------------

void battle_skill_on(int target_side, int t) {
    BattleUnit* u = cur();
    if (!u) return;
    const int slot = battle_state().command_unit;
    const int line = u->list_choice[1];
    if (line < 0) return;
    std::string name;
    if (line == 0) {
        name = kBasicAttack;
        battle_request_pose(kSideAllies, slot, 5);
        battle_end_turn(75);
    } else {
        const std::string* n = line_of(u->skill, line);
        if (!n) return;
        name = *n;
        battle_start_skill_pose(kSideAllies, slot, name.c_str());
        const std::int32_t ap = skill_get_ap_cost(name.c_str());
        // A skill without an AP cost keeps the turn: the ally acts again once it is over.
        if (ap > 0) battle_end_turn(100 - ap);
    }
    if (const char* effect = skill_get_effect_sprite(name.c_str())) battle_load_effect_sprite(effect);
    arm(kActionSkill, target_side, t, name);
}

void battle_magic_on(int target_side, int t) {
    BattleUnit* u = cur();
    if (!u) return;
    const std::string* n = line_of(u->magic, u->list_choice[0]);
    if (!n) return;
    const std::string name = *n;
    battle_start_magic_pose(kSideAllies, battle_state().command_unit, name.c_str());
    const std::int32_t ap = mabep_get_ap_cost(name.c_str());
    if (ap > 0) battle_end_turn(100 - ap);
    if (const char* effect = mabep_get_sprite(name.c_str())) battle_load_effect_sprite(effect);
    arm(kActionMagic, target_side, t, name);
}

void battle_use_item_on(int target_side, int t) {
    BattleUnit* u = cur();
    if (!u || !battle_item_chosen()) return;
    const BattleSide& target = target_side == kSideEnemies ? battle_state().enemies : battle_state().allies;
    if (t >= 0 && t < kBattleSlots && battle_command().alive_only &&
        fchar_get_hp(target.instance[static_cast<std::size_t>(t)]) <= 0)
        return;
    battle_start_item_pose(kSideAllies, battle_state().command_unit);
    arm(kActionItem, target_side, t, battle_menu_lists().items[static_cast<std::size_t>(u->list_choice[2])]);
}

void battle_basic_attack_random(int slot) {
    BattleUnit* u = cur();
    if (!u) return;
    battle_request_pose(kSideAllies, battle_state().command_unit, 5);
    battle_end_turn(std::rand() % 50 + 30);
    if (const char* effect = skill_get_effect_sprite(kBasicAttack)) battle_load_effect_sprite(effect);
    arm(kActionSkill, kSideEnemies, slot, kBasicAttack);
}

void battle_auto_choose_command() {
    BattleUnit* u = cur();
    BattleCommand& c = battle_command();
    if (!u) return;
    const int unit = battle_state().command_unit;
    const int r = std::rand() % 3;
    if (r == 0) {
        u->menu_state = 6;
        c.kind = 2;
        if (battle_menu_build_items() > 0) u->list_choice[2] = std::rand() % battle_menu_lists().item_count;
    } else if (r == 1) {
        u->menu_state = 5;
        c.kind = 1;
        const int line = random_line(u->skill, [&](int i) { return battle_skill_line_usable(unit, i) != 0; });
        if (line >= 0) u->list_choice[1] = line;
    } else {
        u->menu_state = 4;
        c.kind = 0;
        const int line = random_line(u->magic, [&](int i) { return battle_magic_line_usable(unit, i) != 0; });
        if (line >= 0) u->list_choice[0] = line;
    }
}

namespace {

// The effect centred on the member's pose frame, turned to face the way asked for.
void show_effect(int side, int slot, std::int32_t effect, bool want_mirrored) {
    if (effect < 0 || slot < 0 || slot >= kBattleSlots) return;
    std::int32_t w = 0, h = 0;
    spr_obj_frame_size(effect, 0, &w, &h);
    if ((spr_file_mirrored(spr_obj_file_row(effect)) != 0) != want_mirrored)
        spr_mirror(battle_state().dd, effect, surf_create_sysmem);
    const BattleSide& s = battle_side(side);
    pf::Rect r{};
    if (!spr_inst_rect(s.pose_sprite[static_cast<std::size_t>(slot)], s.pose_instance[static_cast<std::size_t>(slot)],
                       &r))
        return;
    auto floor_half = [](std::int32_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
    const std::int32_t x = r.left + floor_half(r.width()) - floor_half(w);
    const std::int32_t y = r.top + floor_half(r.height()) - floor_half(h);
    spr_start_keyed(effect, x, y, pf::tick_count(), kPlayOnce, battle_state().effect_key[static_cast<std::size_t>(slot)]);
}

}  // namespace

void battle_show_effect_on(int side, int slot, std::int32_t effect) { show_effect(side, slot, effect, side != kSideEnemies); }

void battle_show_effect_on_mirrored(int side, int slot, std::int32_t effect) {
    show_effect(side, slot, effect, side == kSideEnemies);
}

void battle_player_choose(pf::DdSurface* back, int choice) {
    BattleLoop& l = battle_loop();
    outline_unit(back, kSideAllies, battle_state().command_unit);
    BattleUnit* u = cur();
    if (choice == 1 && u) {
        execute_chosen(*u);
    } else if (choice == 2) {
        l.command_pending = 0;
        battle_end_turn_pass();
    }
}

void battle_player_step(pf::DdSurface* back, const MouseInput& mouse, int key) {
    BattleLoop& l = battle_loop();
    BattleCommand& c = battle_command();
    if (!l.command_pending) return;
    BattleUnit* u = cur();
    int choice = -2;
    if (u && fchar_is_excited(u->instance)) {
        if (c.excited == -1 || c.excited == 0) {
            choice = 1;
            battle_auto_choose_command();
            c.excited = 1;
        } else if (c.excited == 1) {
            battle_pick_random_enemy();
            c.excited = 2;
        } else {
            // The excited ally found nothing it could do.
            c.excited = -1;
            battle_end_turn(std::rand() % 50 + 30);
            l.command_pending = 0;
            return;
        }
    }
    if (c.step == 0) command_step(back, mouse, choice);
    else target_step(back, mouse, key);
}
