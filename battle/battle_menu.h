// The lists of the battle's command menu: each unit record's magic and skill lists,
// filled while the unit records are built (and by the field characters' exports), the
// battle item list shared by all allies, and the four list rows laid out on the menu
// sprite.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "gameui/widget.h"
#include "platform/ddraw.h"
#include "platform/types.h"

constexpr int kBattleItemLines = 200;
constexpr int kBattleListRows = 4;

struct BattleListRow {
    pf::Rect rect{};
    pf::Point text{};
};

struct BattleMenuLists {
    std::array<std::string, kBattleItemLines> items;  // "%s %d": display name and count
    std::int32_t item_count = 0;
    std::array<BattleListRow, kBattleListRows> rows{};
    // The list being filled: the unit record, the next entry, the side of the skill filling
    // (1 allies, 0 enemies).
    int fill_unit = 0;
    int fill_next = 0;
    int fill_side = 1;
};
BattleMenuLists& battle_menu_lists();

// Magic filling of unit record unit starts at entry 0.
void battle_menu_begin_magic(int unit);
// The name into the next magic entry of the ally / enemy record being filled (cut to 31
// bytes); nothing for a null name or past the 200 entries.
void battle_menu_add_ally_magic(const char* name);
void battle_menu_add_enemy_magic(const char* name);
// Skill filling of unit record unit of the side (1 allies, 0 enemies) starts at entry 1
// (entry 0 holds the basic attack).
void battle_menu_begin_skills(int unit, int side);
// The name into the next skill entry of the record being filled; nothing for a null name
// or past the 200 entries.
void battle_menu_add_skill(const char* name);
// Non-empty entries of an ally record's magic / skill list (0 for a record outside 0..9).
int battle_menu_count_magic(int unit);
int battle_menu_count_skills(int unit);
// Non-empty lines of the battle item list.
int battle_menu_count_items();
// The battle item list from the party's items of wear position 0 (at most 200 lines);
// the item count.
int battle_menu_build_items();
// The four list rows from the menu sprite's frame 19 (nothing when it has no frame 19).
void battle_menu_layout_rows();

// ---- the command menu on screen -------------------------------------------------------------

// Frames of the menu sprite.
enum BattleMenuFrame : int {
    kMenuMagicButton = 1, kMenuSkillButton = 2, kMenuItemButton = 3, kMenuFleeCover = 7, kMenuFlee = 8,
    kMenuFleePressed = 9, kMenuRepeatA = 10, kMenuRepeatB = 11, kMenuToggle = 12, kMenuScrollUp = 14,
    kMenuScrollDown = 15, kMenuTrack = 16, kMenuThumb = 17, kMenuThumbDragged = 18, kMenuListArea = 19,
    kMenuStatusFirst = 20, kMenuStatusLast = 25, kMenuFrames = 26,
};
constexpr std::int32_t kMenuRepeatDelayMs = 300;
constexpr std::int32_t kMenuRepeatEveryMs = 50;

struct BattleMenuInput {
    int pressed = -1;
    int dragging = 0;
    std::int32_t grab = 0;
    std::uint32_t press_tick = 0, repeat_tick = 0;
    std::int32_t pulse = 255;
    std::int32_t pulse_rising = 0;
    std::uint32_t pulse_tick = 0;
    int toggle = 12;
    int hovered = -1;  // the row hovered in the last list drawing
};
BattleMenuInput& battle_menu_input();

// The list of the current unit's menu state (4 magic, 5 skill, 6 item): its lines, with its
// first shown line, count and chosen line through the pointers (null without a unit).
const std::string* battle_menu_current_list(std::int32_t** first, std::int32_t* count, std::int32_t** chosen);
// Moves the current list's first shown line, held within 0 .. count - 4.
void battle_menu_scroll(int delta);
// 1, 2, 3 for the magic, skill and item lists; -1 otherwise.
int battle_menu_list_number();
// The command unit moves by delta when the new record is used.
void battle_menu_step_unit(int delta);
// Restarts the hover pulse's 10 ms step from now.
void battle_menu_pulse_now();
// Buttons, scroll bar and list tabs for this frame (now in ms).
void battle_menu_run(pf::DdSurface* back, const MouseInput& mouse, std::int32_t* flight_confirmed, std::uint32_t now);
// The unit's name, level, HP, MP, Ki and gauge length into their fields.
void battle_menu_draw_status(pf::DdSurface* back);
// The four visible lines with the chosen and the hovered one; a left-up on a usable line
// chooses it.
void battle_menu_draw_list(pf::DdSurface* back, const MouseInput& mouse, std::uint32_t now);
void battle_menu_draw_toggle(pf::DdSurface* back);
// The menu frame's picture at its box (with the colour key).
void battle_menu_draw_frame(pf::DdSurface* back, int frame);
