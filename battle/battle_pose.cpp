#include "battle/battle_pose.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gameui/gmes.h"
#include "gameui/mbox.h"
#include "battle/battle_loop.h"
#include "battle/skill.h"
#include "media/fx16_blit.h"
#include "media/spr.h"
#include "media/sprite.h"
#include "media/surf.h"
#include "media/text.h"
#include "platform/clock.h"
#include "runtime/fchar_ailment.h"
#include "runtime/fchar_battle.h"
#include "runtime/fchar_level.h"
#include "runtime/mabep.h"
#include "runtime/pointer.h"

namespace {

// Pointer slots of the five status marks: asleep, poisoned, paralysed, excited, good mood.
constexpr std::array<int, kBattleStatusMarks> kMarkSlots = {2, 3, 4, 5, 6};
constexpr std::int32_t kBarW = 30, kBarH = 4;

bool bound(const BattleSide& s, int slot) {
    return slot >= 0 && slot < kBattleSlots && s.instance[static_cast<std::size_t>(slot)] >= 0;
}

int instance_of(int side, int slot) {
    const BattleSide& s = battle_side(side);
    return bound(s, slot) ? s.instance[static_cast<std::size_t>(slot)] : -1;
}

const pf::Point& standing(int side, int slot) {
    const BattleFile& f = battle_state().file;
    return (side == kSideEnemies ? f.enemy_points : f.ally_points)[static_cast<std::size_t>(slot)];
}

// Starts the sprite as the slot's one picture.
void show(int side, int slot, std::int32_t sprite, pf::Point at, std::int32_t mode) {
    BattleSide& s = battle_side(side);
    const std::size_t k = static_cast<std::size_t>(slot);
    s.pose_sprite[k] = sprite;
    s.pose_instance[k] = sprite >= 0 ? spr_start_keyed(sprite, at.x, at.y, pf::tick_count(), mode,
                                                       battle_state().effect_key[k])
                                     : -1;
}

void play_pose(int side, int slot, int pose, std::int32_t mode, bool centre) {
    BattleSide& s = battle_side(side);
    if (!bound(s, slot)) return;
    const BattlePoseSprite& p = s.poses[static_cast<std::size_t>(slot)][static_cast<std::size_t>(pose)];
    const pf::Point at = centre ? battle_centre_point(side, slot, p.width, p.height)
                                : battle_standing_point(side, slot, p.width, p.height);
    show(side, slot, p.sprite, at, mode);
}

int pose_of_sprite(const BattleSide& s, int slot, std::int32_t sprite) {
    if (sprite < 0) return -1;
    const auto& poses = s.poses[static_cast<std::size_t>(slot)];
    for (int k = 0; k < kBattlePoses; ++k)
        if (poses[static_cast<std::size_t>(k)].sprite == sprite) return k;
    return -1;
}

void play_given(int side, int slot, std::int32_t sprite, std::int32_t mode, bool centre) {
    BattleSide& s = battle_side(side);
    if (!bound(s, slot)) return;
    pf::Point at = standing(side, slot);
    if (centre) battle_pose_pos_centre(&at, slot, side, s.poses[static_cast<std::size_t>(slot)], sprite);
    else battle_pose_pos(&at, slot, side, s.poses[static_cast<std::size_t>(slot)], sprite);
    show(side, slot, sprite, at, mode);
}

// A skill's or magic's own sprite, loaded onto the battle's display and kept.
std::int32_t load_action_sprite(int side, const char* path) {
    BattleState& b = battle_state();
    const std::int32_t sprite = spr_load(b.dd, path, surf_create_sysmem);
    if (sprite < 0) return sprite;
    if (side == kSideEnemies && !battle_is_kept_sprite(sprite)) spr_mirror(b.dd, sprite, surf_create_sysmem);
    battle_keep_sprite(sprite);
    return sprite;
}

int start_action_pose(int side, int slot, const char* path, std::int32_t* pool, std::int32_t cost) {
    if (!path) return 0;
    const std::int32_t sprite = load_action_sprite(side, path);
    if (sprite < 0) return 0;
    battle_stop_pose(side, slot);
    battle_play_action_sprite(side, slot, sprite);
    battle_side(side).acting[static_cast<std::size_t>(slot)] = 1;
    // The pool never goes below 0 (a cost above what is left empties it).
    if (pool && cost > 0) *pool = std::max(0, *pool - cost);
    return 0;
}

template <typename Fn>
void each_bound(Fn fn) {
    for (int side : {kSideAllies, kSideEnemies})
        for (int i = 0; i < kBattleSlots; ++i)
            if (bound(battle_side(side), i)) fn(side, i, battle_side(side).instance[static_cast<std::size_t>(i)]);
}

bool status_on(int mark, int instance) {
    switch (mark) {
    case 0: return fchar_is_asleep(instance) != 0;
    case 1: return fchar_is_poisoned(instance) != 0;
    case 2: return fchar_is_paralysed(instance) != 0;
    case 3: return fchar_is_excited(instance) != 0;
    default: return fchar_is_in_good_mood(instance) != 0;
    }
}

std::int32_t mark_width(int mark) {
    std::int32_t w = 0, h = 0;
    spr_obj_frame_size(pointer_sprite_row(kMarkSlots[static_cast<std::size_t>(mark)]), 0, &w, &h);
    return w;
}

// Where a unit's marks sit: beside its head on the side facing the middle.
bool mark_point(int side, int slot, int mark, pf::Point* out) {
    const BattleSide& s = battle_side(side);
    const std::size_t k = static_cast<std::size_t>(slot);
    pf::Rect r{};
    if (!spr_inst_rect(s.pose_sprite[k], s.pose_instance[k], &r)) return false;
    *out = side == kSideEnemies ? pf::Point{r.left - mark_width(mark), r.top} : pf::Point{r.right, r.top};
    return true;
}

void draw_bar_of(pf::DdSurface* surface, int side, int slot, std::uint32_t now) {
    BattleSide& s = battle_side(side);
    const std::size_t k = static_cast<std::size_t>(slot);
    if (fchar_get_hp(s.instance[k]) <= 0) return;
    pf::Rect pose{};
    if (!spr_inst_rect(s.pose_sprite[k], s.pose_instance[k], &pose)) return;
    pf::Rect bar{};
    bar.bottom = pose.top - 2;
    bar.top = bar.bottom - kBarH;
    bar.left = side == kSideEnemies ? pose.left : pose.right - kBarW;
    bar.right = bar.left + kBarW;
    const std::int32_t fill =
        s.gauge_length[k] == 0
            ? kBarW
            : static_cast<std::int32_t>(static_cast<std::int64_t>(kBarW) * s.gauge[k] / s.gauge_length[k]);
    mbox_draw_bar(surface, bar, std::clamp(fill, 0, kBarW));
    if (s.mark[k] < 0) {
        if (now - static_cast<std::uint32_t>(s.mark_tick[k]) < static_cast<std::uint32_t>(kBattleNoteMs)) {
            const bool guard = s.mark[k] == -3;
            const pf::ColorRef c = guard ? 0x32FAFA : s.mark[k] == -2 ? 0xFF3232 : 0xC8C8C8;
            text_out_trans(surface, bar.left, bar.top, guard ? "guard" : "miss", c);
        } else {
            s.mark[k] = 0;
        }
    }
    if (s.damage[k] > 0) {
        if (now - static_cast<std::uint32_t>(s.damage_tick[k]) < static_cast<std::uint32_t>(kBattleNoteMs))
            text_out_trans(surface, bar.left, bar.top, std::to_string(s.damage[k]).c_str(), 0x64FF);
        else
            s.damage[k] = 0;
    }
}

void shadow_of(pf::DdSurface* surface, int side, int slot) {
    const BattleSide& s = battle_side(side);
    const std::size_t k = static_cast<std::size_t>(slot);
    if (s.pose_sprite[k] < 0) return;
    const int frame = spr_inst_frame(s.pose_sprite[k], s.pose_instance[k]);
    pf::Rect r{};
    if (frame < 0 || !spr_inst_rect(s.pose_sprite[k], s.pose_instance[k], &r)) return;
    pf::DdSurface* picture = spr_frame_surface(spr_obj_file_row(s.pose_sprite[k]), frame);
    if (picture) fx16_shadow_baseline(surface, picture, r, standing(side, slot).y);
}

}  // namespace

BattleSide& battle_side(int side) { return side == kSideEnemies ? battle_state().enemies : battle_state().allies; }

pf::Point battle_standing_point(int side, int slot, std::int32_t w, std::int32_t h) {
    const pf::Point& p = standing(side, slot);
    return {side == kSideEnemies ? p.x - w : p.x, p.y - h};
}

pf::Point battle_centre_point(int side, int slot, std::int32_t w, std::int32_t h) {
    const pf::Point& p = standing(side, slot);
    return {side == kSideEnemies ? 320 - w : 320, p.y - h};
}

void battle_pose_pos(pf::Point* p, int slot, int side, const std::array<BattlePoseSprite, kBattlePoses>& poses,
                     std::int32_t sprite) {
    for (const BattlePoseSprite& pose : poses)
        if (sprite >= 0 && pose.sprite == sprite) {
            *p = battle_standing_point(side, slot, pose.width, pose.height);
            return;
        }
}

void battle_pose_pos_centre(pf::Point* p, int slot, int side,
                            const std::array<BattlePoseSprite, kBattlePoses>& poses, std::int32_t sprite) {
    for (const BattlePoseSprite& pose : poses)
        if (sprite >= 0 && pose.sprite == sprite) {
            *p = battle_centre_point(side, slot, pose.width, pose.height);
            return;
        }
}

void battle_sprite_pos_centre(pf::Point* p, int slot, int side, std::int32_t sprite) {
    std::int32_t w = 0, h = 0;
    spr_obj_frame_size(sprite, 0, &w, &h);
    *p = battle_centre_point(side, slot, w, h);
}

void battle_pose_standard(int side, int slot) { play_pose(side, slot, kPoseStand, kPlayLoop, false); }
void battle_pose_tired(int side, int slot) { play_pose(side, slot, kPoseTired, kPlayLoop, false); }
void battle_pose_dying(int side, int slot) { play_pose(side, slot, kPoseDying, kPlayHold, false); }
void battle_pose_item(int side, int slot) { play_pose(side, slot, kPoseItem, kPlayOnce, true); }

void battle_start_item_pose(int side, int slot) {
    if (!bound(battle_side(side), slot)) return;
    battle_stop_pose(side, slot);
    battle_pose_item(side, slot);
    battle_side(side).acting[static_cast<std::size_t>(slot)] = 1;
}

void battle_play_pose_once(int side, int slot, std::int32_t sprite) { play_given(side, slot, sprite, kPlayOnce, false); }
void battle_play_pose_loop(int side, int slot, std::int32_t sprite) { play_given(side, slot, sprite, kPlayLoop, false); }
void battle_play_pose_centre(int side, int slot, std::int32_t sprite) {
    play_given(side, slot, sprite, kPlayOnce, true);
}

void battle_play_action_sprite(int side, int slot, std::int32_t sprite) {
    if (!bound(battle_side(side), slot)) return;
    pf::Point at{};
    battle_sprite_pos_centre(&at, slot, side, sprite);
    show(side, slot, sprite, at, kPlayOnce);
}

void battle_stop_pose(int side, int slot) {
    BattleSide& s = battle_side(side);
    if (slot < 0 || slot >= kBattleSlots) return;
    const std::size_t k = static_cast<std::size_t>(slot);
    if (s.pose_sprite[k] >= 0 && s.pose_instance[k] >= 0) spr_stop(s.pose_sprite[k], s.pose_instance[k]);
}

void battle_start_poses() {
    for (int i = 0; i < kBattleSlots; ++i) {
        battle_pose_standard(kSideEnemies, i);
        battle_pose_standard(kSideAllies, i);
    }
}

void battle_request_pose(int side, int slot, int kind) {
    const int s = side == kSideAllies ? kSideAllies : kSideEnemies;
    BattleSide& bs = battle_side(s);
    if (!bound(bs, slot)) return;
    const std::size_t k = static_cast<std::size_t>(slot);
    battle_stop_pose(s, slot);
    switch (kind) {
    case 1:
        play_pose(s, slot, kPoseGuard, kPlayOnce, false);
        bs.acting[k] = 1;
        bs.mark[k] = -3;
        bs.mark_tick[k] = static_cast<std::int32_t>(pf::tick_count());
        break;
    case 2:
        play_pose(s, slot, kPoseHit, kPlayOnce, false);
        bs.acting[k] = 1;
        bs.mark[k] = 0;
        break;
    case 5:
        play_pose(s, slot, kPoseAttack, kPlayOnce, true);
        bs.acting[k] = 1;
        break;
    case 8: play_pose(s, slot, kPoseAsleep, kPlayLoop, false); break;
    default: break;
    }
}

int battle_start_skill_pose(int side, int slot, const char* skill) {
    const int instance = instance_of(side, slot);
    if (!skill || !*skill || instance < 0) return 0;
    return start_action_pose(side, slot, fchar_get_usable_skill(instance, skill), fchar_ki_ptr(instance),
                             skill_get_ki_cost(skill));
}

int battle_start_magic_pose(int side, int slot, const char* magic) {
    const int instance = instance_of(side, slot);
    if (!magic || !*magic || instance < 0) return 0;
    return start_action_pose(side, slot, fchar_get_usable_magic(instance, magic), fchar_mp_ptr(instance),
                             mabep_get_cost(magic));
}

int battle_current_pose(int side, int slot) {
    const BattleSide& s = battle_side(side);
    if (!bound(s, slot)) return -1;
    return pose_of_sprite(s, slot, s.pose_sprite[static_cast<std::size_t>(slot)]);
}

void battle_update_sleep_poses() {
    each_bound([](int side, int slot, int instance) {
        if (fchar_get_hp(instance) <= 0) return;
        const bool asleep = fchar_is_asleep(instance) != 0;
        const int pose = battle_current_pose(side, slot);
        if (asleep && pose != kPoseAsleep) {
            battle_side(side).acting[static_cast<std::size_t>(slot)] = 0;
            battle_request_pose(side, slot, 8);
        } else if (!asleep && pose == kPoseAsleep) {
            battle_stop_pose(side, slot);
            battle_pose_standard(side, slot);
        }
    });
}

void battle_update_dying_poses() {
    each_bound([](int side, int slot, int instance) {
        if (fchar_get_hp(instance) > 0 || battle_current_pose(side, slot) == kPoseDying) return;
        battle_stop_pose(side, slot);
        battle_pose_dying(side, slot);
        battle_side(side).acting[static_cast<std::size_t>(slot)] = 0;
    });
}

void battle_update_tired_poses() {
    each_bound([](int side, int slot, int instance) {
        const std::int32_t hp = fchar_get_hp(instance), max = fchar_get_max_hp(instance);
        if (hp <= 0 || fchar_is_asleep(instance) || max <= 0) return;
        const std::int64_t p = static_cast<std::int64_t>(hp) * 100 / max;
        const int pose = battle_current_pose(side, slot);
        if (p <= 30 && pose != kPoseTired) {
            battle_stop_pose(side, slot);
            battle_pose_tired(side, slot);
        } else if (p > 30 && pose == kPoseTired) {
            battle_stop_pose(side, slot);
            battle_pose_standard(side, slot);
        }
    });
}

void battle_update_revived_poses() {
    each_bound([](int side, int slot, int instance) {
        if (fchar_get_hp(instance) <= 0 || battle_current_pose(side, slot) != kPoseDying) return;
        battle_stop_pose(side, slot);
        battle_side(side).acting[static_cast<std::size_t>(slot)] = 0;
        battle_pose_standard(side, slot);
    });
}

void battle_update_status_marks() {
    each_bound([](int side, int slot, int instance) {
        if (fchar_get_hp(instance) < 1) {
            battle_stop_status_marks(side, slot);
            return;
        }
        BattleSide& s = battle_side(side);
        for (int m = 0; m < kBattleStatusMarks; ++m) {
            std::int32_t& mark = s.status_marks[static_cast<std::size_t>(m)][static_cast<std::size_t>(slot)];
            const bool on = status_on(m, instance);
            if (on && mark < 0) {
                pf::Point at{};
                if (!mark_point(side, slot, 0, &at)) continue;
                mark = pointer_play_at(kMarkSlots[static_cast<std::size_t>(m)], at.x, at.y,
                                       battle_state().effect_key[static_cast<std::size_t>(slot)] + 2);
            } else if (!on && mark >= 0) {
                pointer_stop_instance(kMarkSlots[static_cast<std::size_t>(m)], mark);
                mark = -1;
            }
        }
    });
}

void battle_move_status_marks(int side, int slot) {
    BattleSide& s = battle_side(side);
    if (!bound(s, slot)) return;
    for (int m = 0; m < kBattleStatusMarks; ++m) {
        const std::int32_t mark = s.status_marks[static_cast<std::size_t>(m)][static_cast<std::size_t>(slot)];
        pf::Point at{};
        if (mark < 0 || !mark_point(side, slot, m, &at)) continue;
        spr_move_unchecked(pointer_sprite_row(kMarkSlots[static_cast<std::size_t>(m)]), mark, at.x, at.y);
    }
}

void battle_stop_status_marks(int side, int slot) {
    BattleSide& s = battle_side(side);
    if (slot < 0 || slot >= kBattleSlots) return;
    for (int m = 0; m < kBattleStatusMarks; ++m) {
        std::int32_t& mark = s.status_marks[static_cast<std::size_t>(m)][static_cast<std::size_t>(slot)];
        if (mark >= 0) pointer_stop_instance(kMarkSlots[static_cast<std::size_t>(m)], mark);
        mark = -1;
    }
}

void battle_stop_all_status_marks() {
    for (int side : {kSideAllies, kSideEnemies})
        for (int i = 0; i < kBattleSlots; ++i) battle_stop_status_marks(side, i);
}

void battle_draw_unit_bars(pf::DdSurface* surface, std::uint32_t now) {
    const bool fled = battle_loop().fled_shown != 0;
    for (int side : {kSideEnemies, kSideAllies}) {
        if (side == kSideEnemies && fled) continue;
        for (int i = 0; i < kBattleSlots; ++i)
            if (bound(battle_side(side), i)) draw_bar_of(surface, side, i, now);
    }
}

void battle_draw_shadows(pf::DdSurface* surface) {
    const bool fled = battle_loop().fled_shown != 0;
    for (int i = 0; i < kBattleSlots; ++i) {
        if (!fled) shadow_of(surface, kSideEnemies, i);
        shadow_of(surface, kSideAllies, i);
    }
}

void battle_show_victory_status(pf::DdSurface* surface) {
    BattleLoop& l = battle_loop();
    gmes_clear();
    gmes_set("아군 캐릭터현상태");
    for (const BattleUnit& u : battle_state().ally_units) {
        if (!u.used) continue;
        char line[200];
        std::snprintf(line, sizeof line, "[%s] HP:%d MP:%d GI:%d LEVEL:%d", u.display_name.c_str(), u.hp ? *u.hp : 0,
                      u.mp ? *u.mp : 0, u.ki ? *u.ki : 0, u.level);
        gmes_set(line);
    }
    mbox_battle_end_confirm(surface, l.mouse, l.key);
}
