#include "battle/battle_sides.h"

#include <algorithm>

#include "battle/battle_list.h"
#include "battle/battle_menu.h"
#include "battle/jbp.h"
#include "battle/jen.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "media/msg.h"
#include "media/music.h"
#include "media/spr.h"
#include "media/surf.h"
#include "platform/cp949.h"
#include "runtime/fchar.h"
#include "runtime/fchar_battle.h"
#include "runtime/fchar_level.h"
#include "runtime/fchar_script.h"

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

// ---- set-up and release ---------------------------------------------------------------------

namespace {

constexpr std::int32_t kOffField = -1000;
constexpr int kTrackFrame = 16;
constexpr int kThumbFrame = 17;
constexpr std::size_t kDisplayNameMax = 23;

const std::array<const char*, kBattlePoses> kPoseMessages = {
    "의 기본자세 스프라이트를 로드할수 없읍니다.",
    "의 방어자세 스프라이트를 로드할수 없읍니다.",
    "의 데미지 입는자세 스프라이트를 로드할수 없읍니다.",
    "의 지친자세 스프라이트를 로드할수 없읍니다.",
    "의 죽은자세 스프라이트를 로드할수 없읍니다.",
    "의 기본공격자세 스프라이트를 로드할수 없읍니다.",
    "의 아이템사용자세 스프라이트를 로드할수 없읍니다.",
    "의 전투불능자세 스프라이트를 로드할수 없읍니다.",
    "의 잠든상태 스프라이트를 로드할수 없읍니다.",
};
constexpr const char* kNoList = "map에서 전투는 할수 있으나, 등록된 전투화일이 없읍니다.";
constexpr const char* kEmptyList = "map에서 맵전투화일은 있으나, 맵전투화일내에 등록된 화일이 없읍니다";
constexpr const char* kWrongJen = "map 맵전투화일의 형식이 다릅니다.";
constexpr const char* kNoStructure = "맵전투 스트럭쳐 데이타를 로드 할수 없읍니다.";
constexpr const char* kNoMenu = "전투용 메뉴화일이 없읍니다.";
constexpr const char* kNoBackgroundName = "전투배경그림 화일이름이 없읍니다.";
constexpr const char* kNoBackground = "전투배경그림을 로드 할수없읍니다.";
constexpr const char* kCannotBind = "화일이 맵에 등록되어있지않아, 재등록을 시도하였어나, 등록을 할수가 없음.";

std::string lower_cut(const std::string& name) { return pf::cp949_lower(pf::cp949_cut(name, kBattleNameMax)); }

int find_instance(const std::string& name) {
    std::array<char, kBattleNameMax + 1> buf{};
    pf::cp949_copy_cut(buf.data(), buf.size(), name);
    return fchar_find_by_name(buf.data());
}

// Binds slot i of the side, placing the character off the field when it is not there.
void bind_slot(BattleSide& side, int i) {
    const std::size_t s = static_cast<std::size_t>(i);
    if (side.name[s].empty()) return;
    side.instance[s] = find_instance(side.name[s]);
    if (side.instance[s] >= 0) return;
    chartype_get_or_register(side.name[s].c_str());
    fchar_script_place(side.name[s].c_str(), kOffField, kOffField, "up");
    side.instance[s] = find_instance(side.name[s]);
    if (side.instance[s] < 0) {
        msg_show((side.name[s] + kCannotBind).c_str());
        return;
    }
    fchar_script_halt(side.name[s].c_str());
    side.placed[s] = 1;
}

// Slot i leaves the side; the slots above move down.
void remove_slot(BattleSide& side, int i) {
    for (int j = i; j + 1 < kBattleSlots; ++j) {
        const std::size_t a = static_cast<std::size_t>(j), b = a + 1;
        side.name[a] = std::move(side.name[b]);
        side.instance[a] = side.instance[b];
        side.placed[a] = side.placed[b];
    }
    side.name[kBattleSlots - 1].clear();
    side.instance[kBattleSlots - 1] = -1;
    side.placed[kBattleSlots - 1] = 0;
}

bool drop_first_unbound(BattleSide& side) {
    for (int i = 0; i < kBattleSlots; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        if (!side.name[s].empty() && side.instance[s] < 0) {
            remove_slot(side, i);
            return true;
        }
    }
    return false;
}

void count_side(BattleSide& side) {
    side.count = 0;
    for (int i = 0; i < kBattleSlots; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        if (side.name[s].empty()) continue;
        ++side.count;
        side.gauge_length[s] = fchar_get_ability8(side.instance[s]);
        side.gauge[s] = 0;
    }
}

void arm_hp_end() {
    BattleHpEnd& end = battle_state().hp_end;
    if (!end.armed) return;
    end.name = pf::cp949_lower(end.name);
    end.instance = find_instance(end.name);
    if (end.instance < 0) {
        end.armed = 0;
        return;
    }
    const std::int64_t hp = fchar_get_hp(end.instance);
    end.threshold = hp > 0 ? static_cast<std::int32_t>(hp * end.percent / 100) : 0;
}

void load_side_poses(BattleSide& side, int i, bool enemy) {
    const std::size_t s = static_cast<std::size_t>(i);
    if (side.instance[s] < 0) return;
    for (int k = 0; k < kBattlePoses; ++k) {
        BattlePoseSprite& pose = side.poses[s][static_cast<std::size_t>(k)];
        const std::int32_t sprite = fchar_load_pose_sprite(battle_state().dd, side.instance[s], k);
        if (sprite < 0) {
            msg_show((side.name[s] + kPoseMessages[static_cast<std::size_t>(k)]).c_str());
            continue;
        }
        pose.sprite = sprite;
        if (enemy && battle_count_enemy_pose_uses(sprite) < 2) spr_mirror(battle_state().dd, sprite, surf_create_sysmem);
        spr_obj_frame_size(sprite, 0, &pose.width, &pose.height);
    }
}

void fill_unit(BattleUnit& u, int index, int instance, bool ally) {
    u = BattleUnit{};
    u.used = 1;
    const char* person = fchar_get_person_name_nocheck(instance);
    u.display_name = person ? pf::cp949_cut(person, kDisplayNameMax) : "";
    u.instance = instance;
    u.level = fchar_get_level(instance);
    u.hp = fchar_hp_ptr(instance);
    u.mp = fchar_mp_ptr(instance);
    u.ki = fchar_ki_ptr(instance);
    u.gauge_length = fchar_get_ability8(instance);
    u.menu_state = 5;
    battle_menu_begin_magic(index);
    if (ally) fchar_export_magic_to_ally_unit(instance);
    else fchar_export_magic_to_enemy_unit(instance);
    u.skill[0] = kBasicAttack;
    battle_menu_begin_skills(index, ally ? 1 : 0);
    fchar_export_skills_to_battle_unit(instance);
}

void clear_units(std::array<BattleUnit, kBattleUnits>& units) {
    for (BattleUnit& u : units) {
        u.used = 0;
        u.halve = 0;
        u.guard = 0;
    }
}

int fail_before_binding(const char* message) {
    msg_show(message);
    return 0;
}

// What a set-up that failed after binding had placed and loaded.
int fail_after_binding(const char* message) {
    if (message) msg_show(message);
    battle_release_sides();
    battle_free_menu();
    battle_free_kept_sprites();
    battle_clear_kept_sprites();
    battle_file_free();
    return 0;
}

}  // namespace

void battle_reset_sides() {
    BattleState& b = battle_state();
    b.enemies = BattleSide{};
    b.allies = BattleSide{};
    for (int i = 0; i < kBattleSlots; ++i) b.effect_key[static_cast<std::size_t>(i)] = 11 * (i + 1);
    b.enemy_sacrifice.fill(-1);
    b.ally_sacrifice.fill(-1);
    b.miss_mark.fill(0);
    b.miss_tick.fill(0);
    b.allies_from_party = 0;
}

int battle_read_jen(const char* path) {
    battle_reset_sides();
    JenFile jen;
    if (!path || jen_read(path, &jen) != RegRead::ok) return 0;
    BattleState& b = battle_state();
    b.file = BattleFile{};
    b.file.background_name = jen.background;
    b.file.music = jen.music;
    b.file.gold = jen.gold;
    b.file.allies_from_party = b.allies_from_party = jen.allies_from_party;
    for (int i = 0; i < kBattleSlots; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        if (!jen.enemy[s].empty()) b.enemies.name[static_cast<std::size_t>(b.enemies.count++)] = lower_cut(jen.enemy[s]);
        if (!jen.ally[s].empty()) b.allies.name[static_cast<std::size_t>(b.allies.count++)] = lower_cut(jen.ally[s]);
    }
    b.hp_end = BattleHpEnd{};
    b.hp_end.name = jen.hp_end_name;
    b.hp_end.percent = jen.hp_end_percent;
    b.hp_end.armed = !jen.hp_end_name.empty() && jen.hp_end_percent > 0 ? 1 : 0;
    for (std::size_t i = 0; i < b.rewards.size(); ++i) b.rewards[i] = jen.rewards[i];
    return 1;
}

void battle_add_ally(const char* name) {
    if (!name || !*name) return;
    BattleSide& allies = battle_state().allies;
    const std::string lower = lower_cut(name);
    for (const std::string& n : allies.name)
        if (n == lower) return;
    for (std::string& n : allies.name)
        if (n.empty()) {
            n = lower;
            ++allies.count;
            return;
        }
}

void battle_bind_sides() {
    BattleState& b = battle_state();
    if (b.allies_from_party) {
        for (std::string& n : b.allies.name) n.clear();
        b.allies.count = 0;
        fchar_add_party_to_battle();
    }
    for (int i = 0; i < kBattleSlots; ++i) {
        bind_slot(b.enemies, i);
        bind_slot(b.allies, i);
    }
    while (drop_first_unbound(b.enemies) || drop_first_unbound(b.allies)) {
    }
    count_side(b.enemies);
    count_side(b.allies);
    battle_load_poses();
    arm_hp_end();
}

void battle_load_poses() {
    BattleState& b = battle_state();
    for (int i = 0; i < kBattleSlots; ++i) {
        load_side_poses(b.enemies, i, true);
        load_side_poses(b.allies, i, false);
    }
}

int battle_count_enemy_pose_uses(std::int32_t sprite) {
    int n = 0;
    for (const auto& poses : battle_state().enemies.poses)
        for (const BattlePoseSprite& p : poses) n += p.sprite == sprite ? 1 : 0;
    return n;
}

int battle_load_background(pf::DdDisplay* dd) {
    BattleFile& f = battle_state().file;
    if (f.background_name.empty()) {
        msg_show(kNoBackgroundName);
        return 0;
    }
    f.background = jbped_load_for_battle(dd, f.background_name.c_str(), &f.enemy_points, &f.ally_points);
    if (!f.background) {
        msg_show(kNoBackground);
        return 0;
    }
    return 1;
}

int battle_load_menu(pf::DdDisplay* dd, CreateSurfaceFn create) {
    BattleMenu& m = battle_state().menu;
    m = BattleMenu{};
    m.sprite = spr_load(dd, kJmenuPath, create);
    if (m.sprite < 0) return 0;
    m.file_row = spr_obj_file_row(m.sprite);
    m.frame_count = std::max(0, spr_obj_frame_count(m.sprite));
    // The menu's layout needs every one of its 26 frames.
    if (m.frame_count < kMenuFrames) {
        battle_free_menu();
        return 0;
    }
    spr_obj_frame_size(m.sprite, 0, &m.width, &m.height);
    m.picture.assign(static_cast<std::size_t>(m.frame_count), nullptr);
    m.box.assign(static_cast<std::size_t>(m.frame_count), pf::Rect{});
    for (int i = 0; i < m.frame_count; ++i) {
        m.picture[static_cast<std::size_t>(i)] = spr_frame_surface(m.file_row, i);
        if (i > 0) spr_frame_box(0, 0, m.file_row, i, &m.box[static_cast<std::size_t>(i)]);
    }
    if (m.frame_count > kThumbFrame) {
        const pf::Rect track = m.box[kTrackFrame];
        const pf::Rect thumb = m.box[kThumbFrame];
        const std::int32_t w16 = track.width(), h16 = track.height(), w17 = thumb.width(), h17 = thumb.height();
        // Halving rounds towards minus infinity.
        const std::int32_t half = (w16 - w17) >= 0 ? (w16 - w17) / 2 : -((w17 - w16 + 1) / 2);
        m.thumb.left = track.left + half;
        m.thumb.right = m.thumb.left + w17;
        m.thumb.top = track.top;
        m.thumb.bottom = m.thumb.top + h17;
        m.thumb_travel = h16 - h17;
    }
    return 1;
}

void battle_build_units() {
    BattleState& b = battle_state();
    clear_units(b.ally_units);
    for (int i = 0; i < b.allies.count && i < kBattleUnits; ++i)
        fill_unit(b.ally_units[static_cast<std::size_t>(i)], i, b.allies.instance[static_cast<std::size_t>(i)], true);
    if (b.command_unit < 0 || b.command_unit >= kBattleUnits || !b.ally_units[static_cast<std::size_t>(b.command_unit)].used)
        b.command_unit = 0;
    battle_menu_build_items();
    for (int i = 0; i < kBattleUnits; ++i) {
        BattleUnit& u = b.ally_units[static_cast<std::size_t>(i)];
        if (!u.used) continue;
        u.magic_count = battle_menu_count_magic(i);
        u.skill_count = battle_menu_count_skills(i);
    }
    battle_menu_layout_rows();
    clear_units(b.enemy_units);
    for (int i = 0; i < b.enemies.count && i < kBattleUnits; ++i)
        fill_unit(b.enemy_units[static_cast<std::size_t>(i)], i, b.enemies.instance[static_cast<std::size_t>(i)], false);
}

int battle_setup(pf::DdDisplay* dd, std::string* saved_music) {
    BattleState& b = battle_state();
    b.dd = dd;
    std::string file;
    if (battle_has_file()) {
        file = battle_get_file();
    } else {
        if (battle_map_list().count < 1) return fail_before_binding(kNoList);
        const char* picked = battle_pick_map_file();
        if (!picked) return fail_before_binding(kEmptyList);
        file = picked;
    }
    if (!battle_read_jen(file.c_str())) return fail_before_binding(kWrongJen);
    battle_bind_sides();
    if (!battle_load_background(dd)) return fail_after_binding(kNoStructure);
    if (!battle_load_menu(dd, surf_create_sysmem)) return fail_after_binding(kNoMenu);
    if (!b.file.music.empty()) {
        if (saved_music) {
            const char* current = music_current_file();
            *saved_music = current ? current : "";
        }
        music_play(b.file.music.c_str());
    }
    kbd_flush();
    mouse_reset();
    if (!b.menu.picture.empty() && b.menu.picture[0])
        surf_bltfast(b.file.background.get(), 0, 0, b.menu.picture[0], nullptr, pf::DDBLTFAST_SRCCOLORKEY);
    battle_build_units();
    return 1;
}

void battle_unload_poses() {
    for (BattleSide* side : {&battle_state().enemies, &battle_state().allies})
        for (int i = 0; i < kBattleSlots; ++i) {
            const std::size_t s = static_cast<std::size_t>(i);
            if (side->instance[s] < 0) continue;
            for (BattlePoseSprite& p : side->poses[s]) {
                if (p.sprite >= 0) spr_unload(p.sprite);
                p = BattlePoseSprite{};
            }
        }
}

void battle_release_sides() {
    for (BattleSide* side : {&battle_state().enemies, &battle_state().allies})
        for (int i = 0; i < kBattleSlots; ++i) {
            const std::size_t s = static_cast<std::size_t>(i);
            if (!side->name[s].empty() && side->placed[s]) fchar_remove_all_of_type(side->instance[s]);
        }
    battle_unload_poses();
}

void battle_free_menu() {
    BattleMenu& m = battle_state().menu;
    if (m.sprite >= 0) spr_unload(m.sprite);
    m = BattleMenu{};
}

void battle_file_free() {
    BattleFile& f = battle_state().file;
    f.background.reset();
    f.background_name.clear();
    f.music.clear();
}

void battle_release(const std::string& saved_music) {
    battle_release_sides();
    battle_free_menu();
    battle_free_kept_sprites();
    if (!saved_music.empty()) music_play(saved_music.c_str());
    battle_file_free();
    battle_clear_file();
}

void battle_keep_sprite(std::int32_t sprite) {
    if (sprite < 0 || battle_is_kept_sprite(sprite)) return;
    for (std::int32_t& k : battle_state().kept)
        if (k < 0) {
            k = sprite;
            return;
        }
}

int battle_is_kept_sprite(std::int32_t sprite) {
    if (sprite < 0) return 0;
    for (std::int32_t k : battle_state().kept)
        if (k == sprite) return 1;
    return 0;
}

void battle_clear_kept_sprites() {
    battle_state().kept.fill(-1);
    battle_state().effect_sprite = -1;
}

void battle_free_kept_sprites() {
    for (std::int32_t k : battle_state().kept)
        if (k >= 0) spr_unload(k);
}

void battle_load_effect_sprite(const char* path) {
    BattleState& b = battle_state();
    b.effect_sprite = -1;
    if (!path || !*path) return;
    b.effect_sprite = spr_load(b.dd, path, surf_create_sysmem);
    battle_keep_sprite(b.effect_sprite);
}

int battle_poses_at_rest() {
    for (BattleSide* side : {&battle_state().enemies, &battle_state().allies})
        for (int i = 0; i < side->count && i < kBattleSlots; ++i) {
            const std::size_t s = static_cast<std::size_t>(i);
            const std::int32_t shown = side->pose_sprite[s];
            const auto& poses = side->poses[s];
            if (shown == poses[kPoseStand].sprite || shown == poses[kPoseTired].sprite ||
                shown == poses[kPoseDown].sprite || shown == poses[kPoseAsleep].sprite)
                continue;
            if (shown == poses[kPoseDying].sprite &&
                spr_inst_frame(shown, side->pose_instance[s]) == spr_obj_frame_count(shown) - 1)
                continue;
            return 0;
        }
    return 1;
}

void battle_stop_enemy_sprites() {
    const BattleSide& e = battle_state().enemies;
    for (int i = 0; i < kBattleSlots; ++i) {
        const std::int32_t shown = e.pose_sprite[static_cast<std::size_t>(i)];
        if (shown >= 0) spr_stop_all_of(shown);
    }
}
