// The battle's two sides and everything that exists before the first battle frame and
// after the last: the battle file being fought with its background and standing points,
// the members bound to field characters with their pose sprites, the unit records the
// menus and the actions work on, the battle menu sprite and the sprites the battle loaded
// and must free. All of it is one static state, reset by the next battle's set-up.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "media/surf.h"
#include "platform/ddraw.h"
#include "platform/types.h"

constexpr int kBattleSlots = 8;           // members of a side
constexpr int kBattlePoses = 9;           // pose sprites of a member
constexpr int kBattleUnits = 10;          // unit records of a side
constexpr int kBattleNameMax = 199;       // bytes of a member, item or HP-end name
constexpr int kBattleFileNameMax = 299;   // bytes of the background and music names
constexpr int kBattleRewards = 10;
constexpr int kBattleMenuNames = 200;     // entries of a unit's magic and skill lists
constexpr int kBattleMenuNameMax = 31;    // bytes of an entry
constexpr int kBattleKeptSprites = 1000;
constexpr int kBattleStatusMarks = 5;     // sleep, poison, paralysis, excitement, good mood
constexpr const char* kJmenuPath = "sprite\\jmenu.spr";
constexpr const char* kBasicAttack = "기본공격";

// Poses, by index.
enum BattlePose : int {
    kPoseStand = 0, kPoseGuard = 1, kPoseHit = 2, kPoseTired = 3, kPoseDying = 4,
    kPoseAttack = 5, kPoseItem = 6, kPoseDown = 7, kPoseAsleep = 8,
};

struct BattlePoseSprite {
    std::int32_t sprite = -1;  // sprite object, -1 not loaded
    std::int32_t width = -1;   // frame 0's size
    std::int32_t height = -1;
};

// One side (up to 8 members in slots 0..count-1).
struct BattleSide {
    BattleSide() {
        instance.fill(-1);
        pose_sprite.fill(-1);
        pose_instance.fill(-1);
        for (auto& marks : status_marks) marks.fill(-1);
    }
    std::int32_t count = 0;
    std::array<std::string, kBattleSlots> name;  // character package name, lower-cased; empty = free
    std::array<std::int32_t, kBattleSlots> instance{};        // field character, -1 none
    std::array<std::int32_t, kBattleSlots> gauge_length{};
    std::array<std::int32_t, kBattleSlots> gauge{};
    std::array<std::int32_t, kBattleSlots> placed{};          // 1: placed on the field for the battle
    std::array<std::array<BattlePoseSprite, kBattlePoses>, kBattleSlots> poses;
    std::array<std::int32_t, kBattleSlots> pose_sprite{};     // the pose shown, -1 none
    std::array<std::int32_t, kBattleSlots> pose_instance{};   // its playing instance, -1 none
    std::array<std::int32_t, kBattleSlots> acting{};
    std::array<std::int32_t, kBattleSlots> damage{};
    std::array<std::int32_t, kBattleSlots> damage_tick{};
    std::array<std::int32_t, kBattleSlots> mark{};        // -3 guard, -2 / -1 miss, 0 none
    std::array<std::int32_t, kBattleSlots> mark_tick{};
    std::array<std::array<std::int32_t, kBattleSlots>, kBattleStatusMarks> status_marks{};
};

// The battle view of one member.
struct BattleUnit {
    std::int32_t used = 0;
    std::int32_t instance = -1;
    std::string display_name;   // the person name of the member's type (at most 23 bytes)
    std::int32_t menu_state = 5;  // 4 magic, 5 skill, 6 item
    std::int32_t level = 0;
    std::int32_t* hp = nullptr;   // the field character's current HP, MP and Ki
    std::int32_t* mp = nullptr;
    std::int32_t* ki = nullptr;
    std::int32_t gauge_length = 0;
    std::array<std::int32_t, 3> list_top{};     // magic, skill, item
    std::array<std::int32_t, 3> list_choice{};
    std::int32_t magic_count = 0;
    std::int32_t skill_count = 0;
    std::array<std::string, kBattleMenuNames> magic;  // slot order
    std::array<std::string, kBattleMenuNames> skill;  // entry 0 the basic attack
    std::array<std::int32_t, 50> snapshot{};
    std::int32_t saved_gauge = 0;
    std::int32_t own_loss = 0;
    std::int32_t halve = 0;
    std::int32_t guard = 0;
};

// The .JEN battle being fought.
struct BattleFile {
    std::string background_name;
    pf::SurfaceRef background;   // 640 x 480, the menu panel drawn onto it
    std::string music;           // empty: the field music goes on
    std::array<pf::Point, kBattleSlots> enemy_points{};
    std::array<pf::Point, kBattleSlots> ally_points{};
    std::int32_t allies_from_party = 0;
    std::int32_t gold = 0;
};

struct BattleHpEnd {
    std::int32_t armed = 0;
    std::string name;
    std::int32_t percent = 0;
    std::int32_t instance = -1;
    std::int32_t threshold = 0;  // HP below which the battle ends
};

// The battle menu sprite: frame 0 the panel; every further frame's picture and its box at
// origin (0, 0).
struct BattleMenu {
    std::int32_t sprite = -1;
    std::int32_t file_row = -1;
    std::int32_t frame_count = 0;
    std::int32_t width = 0, height = 0;  // frame 0
    std::vector<pf::DdSurface*> picture;  // by frame; the sprite's own surfaces
    std::vector<pf::Rect> box;            // by frame (frame 0's is its size)
    pf::Rect thumb{};             // frame 17 centred on the track (frame 16)
    std::int32_t thumb_travel = 0;
};

struct BattleState {
    BattleState() {
        enemy_sacrifice.fill(-1);
        ally_sacrifice.fill(-1);
        kept.fill(-1);
    }
    BattleSide enemies, allies;
    std::array<std::int32_t, kBattleSlots> effect_key{};      // 11 x (slot + 1)
    std::array<std::int32_t, kBattleSlots> enemy_sacrifice{}; // -1 none
    std::array<std::int32_t, kBattleSlots> ally_sacrifice{};
    std::array<std::int32_t, 2> miss_mark{}, miss_tick{};     // enemies, allies
    std::int32_t allies_from_party = 0;
    BattleFile file;
    BattleHpEnd hp_end;
    std::array<std::string, kBattleRewards> rewards;
    std::array<BattleUnit, kBattleUnits> ally_units, enemy_units;
    std::int32_t command_unit = 0;   // the ally record the command menu serves
    BattleMenu menu;
    std::array<std::int32_t, kBattleKeptSprites> kept{};      // -1 free
    std::int32_t effect_sprite = -1;
    pf::DdDisplay* dd = nullptr;     // the display the battle loads onto
};

// The one battle state.
BattleState& battle_state();

// The used unit record of a field character instance (allies first), null when none.
BattleUnit* battle_unit_of(int instance);
// The halve flag of the instance's unit, 0 when it has none.
std::int32_t battle_get_halve_flag(int instance);
// Sets the halve flag / adds one guard / marks the own-loss flag of the instance's unit;
// nothing when it has none.
void battle_set_halve_flag(int instance);
void battle_add_guard(int instance);
void battle_mark_own_loss(int instance);

// ---- before the battle -------------------------------------------------------------------
// Every slot of both sides emptied (instance -1, pose words -1, marks reset), both counts
// and the allies-from-party flag 0.
void battle_reset_sides();
// Reads the .JEN into the battle file and the sides (after battle_reset_sides): 1, or 0
// when it is missing or refused. The first 8 pairs fill the sides without gaps.
int battle_read_jen(const char* path);
// Binds the named members to field characters (placing missing ones at (-1000, -1000),
// hidden), drops those that cannot be bound, counts the sides, loads the poses and arms
// the HP end.
void battle_bind_sides();
// The nine pose sprites of every bound member; enemies' sprites mirrored once.
void battle_load_poses();
// How many enemy pose slots hold the sprite.
int battle_count_enemy_pose_uses(std::int32_t sprite);
// The battle file's background with the standing points: 1, or 0 after its message.
int battle_load_background(pf::DdDisplay* dd);
// "sprite\jmenu.spr" with every frame's picture and box and the thumb centred on the
// track: 1, or 0 when it does not load or has fewer than 26 frames.
int battle_load_menu(pf::DdDisplay* dd, CreateSurfaceFn create);
// The unit records of both sides (the last step of set-up).
void battle_build_units();
// The whole set-up: 1, or 0 after its message, with nothing left placed or loaded. When the
// battle has music of its own, *saved_music receives the field music's file (else it is
// left alone).
int battle_setup(pf::DdDisplay* dd, std::string* saved_music);

// ---- after the battle --------------------------------------------------------------------
// Removes the characters placed for the battle (with their types) and unloads the poses.
void battle_release_sides();
void battle_unload_poses();
// Unloads the menu sprite.
void battle_free_menu();
// Releases the background and empties the background and music names.
void battle_file_free();
// The end of a battle in order: sides, menu, kept sprites, the field music again when one
// was saved, the battle file, the override.
void battle_release(const std::string& saved_music);

// ---- sprites the battle loaded ------------------------------------------------------------
// Keeps a sprite to free at the end (nothing for one below 0, one kept already or a full
// list).
void battle_keep_sprite(std::int32_t sprite);
int battle_is_kept_sprite(std::int32_t sprite);
// Empties the list / unloads every kept sprite (the list stays until the next battle).
void battle_clear_kept_sprites();
void battle_free_kept_sprites();
// Loads and keeps an effect sprite and makes it current; an empty path, or one that does
// not load, leaves no current effect sprite (-1).
void battle_load_effect_sprite(const char* path);

// ---- poses --------------------------------------------------------------------------------
// 1 when every member shows its standard, tired, down or asleep pose, or its dying pose
// at its last frame.
int battle_poses_at_rest();
// Stops every playing instance of each enemy's current pose.
void battle_stop_enemy_sprites();

// ---- the allies -----------------------------------------------------------------------------
// The package name, lower-cased, into the first empty ally slot unless an ally has it
// already; nothing when all 8 are taken.
void battle_add_ally(const char* name);
