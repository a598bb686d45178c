#include "battle/battle_boxes.h"

#include <string>

#include "battle/battle_command.h"
#include "battle/battle_loop.h"
#include "media/dd.h"
#include "media/fx16.h"
#include "media/mouse.h"
#include "media/surf.h"
#include "media/text.h"

namespace {

constexpr int kKeyEsc = 1, kKeyEnter = 28, kKeyPadEnter = 156;
constexpr pf::ColorRef kTitleColour = 0xFFFFFF, kLineColour = 0xFF6400, kHoverColour = 0x00FFFF;

// The stand-in turn box: its title and two choices drawn at (190, 35), 8 pixels a byte and
// 20 a line, and the choice recorded on a press.
struct TurnBox {
    int recorded = -1;
};
TurnBox& turn_box() {
    static TurnBox box;
    return box;
}

int default_pick_run(int box, pf::DdSurface*, const MouseInput&, int key) {
    if (key == kKeyEsc) {
        battle_close_enemy_pick();
        battle_close_ally_pick();
        return -2;
    }
    const int pick = battle_get_pick(box);
    battle_close_enemy_pick();
    battle_close_ally_pick();
    return pick;
}

void default_game_over(pf::DdSurface* back, int seconds, const MouseInput&, int key) {
    text_out_shadow(back, 284, 220, "게 임 끝", kTitleColour);
    text_out_shadow(back, 312, 244, std::to_string(seconds).c_str(), kLineColour);
    if (key == kKeyEsc || key == kKeyEnter || key == kKeyPadEnter) battle_skip_game_over_wait();
}

void default_draw_bar(pf::DdSurface* back, const pf::Rect& rect, int width) {
    fx16_blend_gradient(back, rect.left, rect.top, rect.left + width, rect.bottom, 15, 0, 0, 31);
    surf_draw_rect_r(back, rect, std_colours[kStdBlue]);
}

int default_turn_choice(pf::DdSurface* back, const MouseInput& mouse) {
    constexpr int x = 190, y = 35;
    static const std::array<const char*, 3> lines = {"턴선택", "명 령", "통 과"};
    text_out_shadow(back, x, y, lines[0], kTitleColour);
    int hovered = -1;
    for (int i = 1; i <= 2; ++i) {
        const int top = y + 30 + 20 * (i - 1);
        const int right = x + 8 * static_cast<int>(std::string(lines[static_cast<std::size_t>(i)]).size());
        const bool over = mouse.x >= x && mouse.x <= right && mouse.y >= top && mouse.y <= top + 16;
        text_out_shadow(back, x, top, lines[static_cast<std::size_t>(i)], over && hovered < 0 ? kHoverColour : kLineColour);
        if (over && hovered < 0) hovered = i;
    }
    TurnBox& t = turn_box();
    if (hovered < 0) t.recorded = -1;
    if (mouse.code == MOUSE_LEFT_DOWN && hovered > 0) t.recorded = hovered;
    if (mouse.code == MOUSE_LEFT_UP) {
        const int choice = t.recorded;
        t.recorded = -1;
        return choice;
    }
    return -1;
}

}  // namespace

BattleBoxHooks& battle_box_hooks() {
    static BattleBoxHooks hooks;
    return hooks;
}

void battle_box_hooks_reset() {
    battle_box_hooks() = BattleBoxHooks{};
    turn_box() = TurnBox{};
}

std::vector<std::string>& battle_pick_lines(int box) {
    static std::array<std::vector<std::string>, 2> lines;
    return lines[box == kPickAllies ? 1 : 0];
}

int battle_box_pick_run(int box, pf::DdSurface* back, const MouseInput& mouse, int key) {
    if (!battle_pick_is_open(box)) return -1;
    auto fn = battle_box_hooks().pick_run;
    return fn ? fn(box, back, mouse, key) : default_pick_run(box, back, mouse, key);
}

void battle_box_pick_reset(int box) {
    if (battle_box_hooks().pick_reset) battle_box_hooks().pick_reset(box);
}

void battle_box_side_prompt(pf::DdSurface* back) {
    if (battle_box_hooks().side_prompt) battle_box_hooks().side_prompt(back);
}

void battle_box_end_confirm(pf::DdSurface* back, const std::vector<std::string>& lines, const MouseInput& mouse,
                            int key) {
    if (battle_box_hooks().end_confirm) battle_box_hooks().end_confirm(back, lines, mouse, key);
    else battle_set_end_confirmed(1);
}

void battle_box_game_over(pf::DdSurface* back, int seconds, const MouseInput& mouse, int key) {
    auto fn = battle_box_hooks().game_over;
    (fn ? fn : default_game_over)(back, seconds, mouse, key);
}

int battle_box_enemies_fled(pf::DdSurface* back, const MouseInput& mouse, int key) {
    auto fn = battle_box_hooks().enemies_fled;
    return fn ? fn(back, mouse, key) : 1;
}

void battle_box_draw_bar(pf::DdSurface* back, const pf::Rect& rect, int width) {
    auto fn = battle_box_hooks().draw_bar;
    (fn ? fn : default_draw_bar)(back, rect, width);
}

int battle_box_turn_choice(pf::DdSurface* back, const MouseInput& mouse) {
    auto fn = battle_box_hooks().turn_choice;
    return (fn ? fn : default_turn_choice)(back, mouse);
}
