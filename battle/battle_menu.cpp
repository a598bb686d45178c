#include "battle/battle_menu.h"

#include <algorithm>

#include "battle/battle_command.h"
#include "battle/battle_list.h"
#include "battle/battle_sides.h"
#include "media/dd.h"
#include "media/mouse.h"
#include "media/surf.h"
#include "media/text.h"
#include "runtime/maineff.h"
#include "platform/clock.h"
#include "platform/cp949.h"
#include "runtime/inv.h"

namespace {

constexpr int kStatusFrame = 19;

BattleUnit* record(bool ally, int unit) {
    if (unit < 0 || unit >= kBattleUnits) return nullptr;
    BattleState& b = battle_state();
    return &(ally ? b.ally_units : b.enemy_units)[static_cast<std::size_t>(unit)];
}

void add_to(std::array<std::string, kBattleMenuNames>& list, const char* name) {
    BattleMenuLists& m = battle_menu_lists();
    if (!name || m.fill_next < 0 || m.fill_next >= kBattleMenuNames) return;
    list[static_cast<std::size_t>(m.fill_next++)] = pf::cp949_cut(name, kBattleMenuNameMax);
}

void add_magic(bool ally, const char* name) {
    if (BattleUnit* u = record(ally, battle_menu_lists().fill_unit)) add_to(u->magic, name);
}

int count_named(const std::array<std::string, kBattleMenuNames>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const std::string& s) { return !s.empty(); }));
}

}  // namespace

BattleMenuLists& battle_menu_lists() {
    static BattleMenuLists lists;
    return lists;
}

void battle_menu_begin_magic(int unit) {
    battle_menu_lists().fill_unit = unit;
    battle_menu_lists().fill_next = 0;
}

void battle_menu_add_ally_magic(const char* name) { add_magic(true, name); }
void battle_menu_add_enemy_magic(const char* name) { add_magic(false, name); }

void battle_menu_begin_skills(int unit, int side) {
    BattleMenuLists& m = battle_menu_lists();
    m.fill_unit = unit;
    m.fill_next = 1;
    m.fill_side = side;
}

void battle_menu_add_skill(const char* name) {
    const BattleMenuLists& m = battle_menu_lists();
    if (BattleUnit* u = record(m.fill_side == 1, m.fill_unit)) add_to(u->skill, name);
}

int battle_menu_count_magic(int unit) {
    const BattleUnit* u = record(true, unit);
    return u ? count_named(u->magic) : 0;
}

int battle_menu_count_skills(int unit) {
    const BattleUnit* u = record(true, unit);
    return u ? count_named(u->skill) : 0;
}

int battle_menu_count_items() {
    const auto& items = battle_menu_lists().items;
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const std::string& s) { return !s.empty(); }));
}

int battle_menu_build_items() {
    BattleMenuLists& m = battle_menu_lists();
    inv_iter_category_begin(0);
    m.items.fill(std::string());
    for (std::string& line : m.items) {
        std::int32_t count = 0;
        const char* name = inv_iter_category_next(&count);
        if (!name) break;
        const std::string text = std::string(name) + " " + std::to_string(count);
        line = pf::cp949_cut(text, kBattleMenuNameMax);  // a line holds 31 bytes
    }
    m.item_count = inv_count_category();
    return m.item_count;
}

void battle_menu_layout_rows() {
    const BattleMenu& menu = battle_state().menu;
    if (menu.box.size() <= static_cast<std::size_t>(kStatusFrame)) return;
    const pf::Rect& box = menu.box[kStatusFrame];
    const std::int32_t w = box.right - box.left;
    for (int i = 0; i < kBattleListRows; ++i) {
        BattleListRow& row = battle_menu_lists().rows[static_cast<std::size_t>(i)];
        const std::int32_t top = box.top + 18 * i;
        row.text = {box.left, top};
        row.rect = {box.left - 1, top - 1, box.left - 1 + w, top + 17};
    }
}

// ---- the command menu on screen -------------------------------------------------------------

namespace {

constexpr std::array<int, 9> kButtons = {kMenuMagicButton, kMenuSkillButton, kMenuItemButton, kMenuFlee,
                                         kMenuRepeatA,     kMenuRepeatB,     kMenuScrollUp,   kMenuScrollDown,
                                         kMenuThumb};
constexpr pf::ColorRef kLineNormal = 0xc8c8c8, kLineChosen = 0xff3232, kLineUnusable = 0x646464;
constexpr pf::ColorRef kWhite = 0xffffff;

BattleUnit* current_unit() {
    BattleState& b = battle_state();
    if (b.command_unit < 0 || b.command_unit >= kBattleUnits) return nullptr;
    BattleUnit& u = b.ally_units[static_cast<std::size_t>(b.command_unit)];
    return u.used ? &u : nullptr;
}

bool has_frame(int frame) {
    const BattleMenu& m = battle_state().menu;
    return frame >= 0 && frame < m.frame_count && m.picture[static_cast<std::size_t>(frame)];
}

const pf::Rect* frame_box(int frame) {
    const BattleMenu& m = battle_state().menu;
    if (frame < 0 || frame >= m.frame_count) return nullptr;
    return &m.box[static_cast<std::size_t>(frame)];
}

bool inside(const pf::Rect& r, std::int32_t x, std::int32_t y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

bool pointer_in(int frame, const MouseInput& mouse) {
    const pf::Rect* r = frame_box(frame);
    return r && inside(*r, mouse.x, mouse.y);
}

std::int32_t current_count() {
    std::int32_t* first = nullptr;
    std::int32_t* chosen = nullptr;
    std::int32_t count = 0;
    battle_menu_current_list(&first, &count, &chosen);
    return count;
}

void draw_thumb() {
    BattleMenu& m = battle_state().menu;
    BattleMenuInput& in = battle_menu_input();
    std::int32_t* first = nullptr;
    std::int32_t* chosen = nullptr;
    std::int32_t count = 0;
    if (!battle_menu_current_list(&first, &count, &chosen)) return;
    if (!in.dragging) {
        const std::int32_t track_top = frame_box(kMenuTrack) ? frame_box(kMenuTrack)->top : m.thumb.top;
        const std::int32_t h = m.thumb.height();
        m.thumb.top = count - 4 <= 0 ? track_top
                                     : track_top + static_cast<std::int32_t>(static_cast<std::int64_t>(*first) *
                                                                             m.thumb_travel / (count - 4));
        m.thumb.bottom = m.thumb.top + h;
    }
}

void press(int button, const MouseInput& mouse, std::uint32_t now) {
    BattleMenuInput& in = battle_menu_input();
    if (in.pressed >= 0 || !pointer_in(button, mouse)) return;
    maineff_play(kEffMouseDown);
    in.pressed = button;
    if (button == kMenuRepeatA || button == kMenuRepeatB || button == kMenuScrollUp || button == kMenuScrollDown)
        in.press_tick = in.repeat_tick = now;
}

void hold(const MouseInput& mouse, std::uint32_t now) {
    BattleMenuInput& in = battle_menu_input();
    if (in.pressed < 0 || !pointer_in(in.pressed, mouse)) return;
    const bool repeating = in.pressed == kMenuRepeatA || in.pressed == kMenuRepeatB ||
                           in.pressed == kMenuScrollUp || in.pressed == kMenuScrollDown;
    if (repeating) {
        if (now - in.press_tick < static_cast<std::uint32_t>(kMenuRepeatDelayMs)) return;
        if (now - in.repeat_tick < static_cast<std::uint32_t>(kMenuRepeatEveryMs)) return;
        in.repeat_tick = now;
        if (in.pressed == kMenuScrollUp) battle_menu_scroll(-1);
        if (in.pressed == kMenuScrollDown) battle_menu_scroll(+1);
        return;
    }
    if (in.pressed == kMenuThumb && current_count() > 4 && battle_state().menu.thumb_travel > 0) {
        in.dragging = 1;
        in.grab = mouse.y - battle_state().menu.thumb.top;
    }
}

void click(const MouseInput& mouse, std::int32_t* flight_confirmed) {
    BattleMenuInput& in = battle_menu_input();
    if (in.pressed < 0 || !pointer_in(in.pressed, mouse)) return;
    maineff_play(kEffMouseUp);
    BattleUnit* u = current_unit();
    switch (in.pressed) {
    case kMenuMagicButton:
    case kMenuSkillButton:
    case kMenuItemButton:
        if (u) u->menu_state = in.pressed + 3;
        break;
    case kMenuFlee:
        if (battle_is_field() && flight_confirmed) *flight_confirmed = 1;
        break;
    case kMenuRepeatB: in.toggle = 13; break;
    case kMenuScrollUp: battle_menu_scroll(-1); break;
    case kMenuScrollDown: battle_menu_scroll(+1); break;
    default: break;
    }
}

void drag_thumb(std::int32_t y) {
    BattleMenu& m = battle_state().menu;
    BattleMenuInput& in = battle_menu_input();
    const pf::Rect* track = frame_box(kMenuTrack);
    if (!track || m.thumb_travel <= 0) return;  // a thumb that cannot travel drags nothing
    const std::int32_t top = std::clamp(y - in.grab, track->top, track->top + m.thumb_travel);
    std::int32_t* first = nullptr;
    std::int32_t* chosen = nullptr;
    std::int32_t count = 0;
    if (!battle_menu_current_list(&first, &count, &chosen) || count <= 4) return;
    *first = static_cast<std::int32_t>(static_cast<std::int64_t>(top - track->top) * (count - 4) / m.thumb_travel);
    const std::int32_t h = m.thumb.height();
    m.thumb.top = top;
    m.thumb.bottom = top + h;
}

void draw_number_field(int frame, std::int32_t value) {
    if (!has_frame(frame)) return;
    text_out_trans(battle_state().menu.picture[static_cast<std::size_t>(frame)], 1, 1, std::to_string(value).c_str(),
                   kWhite);
}

bool line_usable(int state, int line) {
    const int unit = battle_state().command_unit;
    if (state == 4) return battle_magic_line_usable(unit, line) != 0;
    if (state == 5) return battle_skill_line_usable(unit, line) != 0;
    return true;  // item lines
}

void pulse_step(std::uint32_t now) {
    BattleMenuInput& in = battle_menu_input();
    if (now - in.pulse_tick <= 10) return;
    in.pulse_tick = now;
    if (in.pulse_rising) {
        in.pulse = std::min(255, in.pulse + 2);
        if (in.pulse >= 255) in.pulse_rising = 0;
    } else {
        in.pulse -= 2;
        if (in.pulse < 100) in.pulse_rising = 1;
    }
}

}  // namespace

BattleMenuInput& battle_menu_input() {
    static BattleMenuInput input;
    return input;
}

const std::string* battle_menu_current_list(std::int32_t** first, std::int32_t* count, std::int32_t** chosen) {
    BattleUnit* u = current_unit();
    if (!u) return nullptr;
    const std::string* list = nullptr;
    std::size_t which = 0;
    if (u->menu_state == 4) {
        list = u->magic.data();
        *count = u->magic_count;
        which = 0;
    } else if (u->menu_state == 6) {
        list = battle_menu_lists().items.data();
        *count = battle_menu_lists().item_count;
        which = 2;
    } else {
        list = u->skill.data();
        *count = u->skill_count;
        which = 1;
    }
    *first = &u->list_top[which];
    *chosen = &u->list_choice[which];
    if (*count <= 4) **first = 0;
    return list;
}

void battle_menu_scroll(int delta) {
    std::int32_t* first = nullptr;
    std::int32_t* chosen = nullptr;
    std::int32_t count = 0;
    if (!battle_menu_current_list(&first, &count, &chosen)) return;
    std::int32_t f = *first + delta;
    if (f < 0) f = 0;
    if (f + 4 >= count) f = count - 4;
    *first = std::max(0, f);
}

void battle_menu_pulse_now() { battle_menu_input().pulse_tick = pf::tick_count(); }

int battle_menu_list_number() {
    const BattleUnit* u = current_unit();
    if (!u || u->menu_state < 4 || u->menu_state > 6) return -1;
    return u->menu_state - 3;
}

void battle_menu_step_unit(int delta) {
    BattleState& b = battle_state();
    const int next = b.command_unit + delta;
    if (next >= 0 && next < kBattleUnits && b.ally_units[static_cast<std::size_t>(next)].used) b.command_unit = next;
}

void battle_menu_draw_frame(pf::DdSurface* back, int frame) {
    if (!back || !has_frame(frame)) return;
    const BattleMenu& m = battle_state().menu;
    const pf::Rect& r = m.box[static_cast<std::size_t>(frame)];
    surf_bltfast(back, r.left, r.top, m.picture[static_cast<std::size_t>(frame)], nullptr, pf::DDBLTFAST_SRCCOLORKEY);
}

void battle_menu_run(pf::DdSurface* back, const MouseInput& mouse, std::int32_t* flight_confirmed, std::uint32_t now) {
    BattleMenu& m = battle_state().menu;
    BattleMenuInput& in = battle_menu_input();
    draw_thumb();
    if (back && has_frame(in.dragging ? kMenuThumbDragged : kMenuThumb))
        surf_bltfast(back, m.thumb.left, m.thumb.top,
                     m.picture[static_cast<std::size_t>(in.dragging ? kMenuThumbDragged : kMenuThumb)], nullptr,
                     pf::DDBLTFAST_SRCCOLORKEY);
    if (const BattleUnit* u = current_unit()) battle_menu_draw_frame(back, u->menu_state);
    if (in.dragging) {
        drag_thumb(mouse.y);
    } else if (mouse.left || mouse.code == MOUSE_LEFT_DOWN) {
        if (in.pressed < 0)
            for (int button : kButtons) {
                if (button == kMenuFlee && !battle_is_field()) continue;
                press(button, mouse, now);
            }
        hold(mouse, now);
        if (in.pressed >= 0 && in.pressed != kMenuThumb) battle_menu_draw_frame(back, in.pressed);
    }
    if (mouse.code == MOUSE_LEFT_UP) {
        click(mouse, flight_confirmed);
        in.pressed = -1;
        in.dragging = 0;
    }
    if (flight_confirmed && *flight_confirmed) battle_menu_draw_frame(back, kMenuFleePressed);
}

void battle_menu_draw_status(pf::DdSurface* back) {
    const BattleUnit* u = current_unit();
    if (!u) return;
    const BattleMenu& m = battle_state().menu;
    if (has_frame(kMenuStatusFirst))
        text_out_trans(m.picture[kMenuStatusFirst], 0, 0, u->display_name.c_str(), kWhite);
    draw_number_field(21, u->level);
    draw_number_field(22, u->hp ? *u->hp : 0);
    draw_number_field(23, u->mp ? *u->mp : 0);
    draw_number_field(24, u->ki ? *u->ki : 0);
    draw_number_field(25, u->gauge_length);
    if (!back) return;
    for (int f = kMenuStatusFirst; f <= kMenuStatusLast; ++f)
        if (has_frame(f))
            surf_bltfast(back, m.box[static_cast<std::size_t>(f)].left, m.box[static_cast<std::size_t>(f)].top,
                         m.picture[static_cast<std::size_t>(f)], nullptr, 0);
}

void battle_menu_draw_list(pf::DdSurface* back, const MouseInput& mouse, std::uint32_t now) {
    BattleMenuInput& in = battle_menu_input();
    in.hovered = -1;
    BattleUnit* u = current_unit();
    if (!u || !has_frame(kMenuListArea)) return;
    std::int32_t* first = nullptr;
    std::int32_t* chosen = nullptr;
    std::int32_t count = 0;
    const std::string* list = battle_menu_current_list(&first, &count, &chosen);
    if (!list) return;
    const BattleMenu& m = battle_state().menu;
    pf::DdSurface* area = m.picture[kMenuListArea];
    const auto& rows = battle_menu_lists().rows;
    const int state = u->menu_state;
    auto line_at = [&](int row) { return *first + row; };
    auto valid = [&](int line) { return line >= 0 && line < kBattleMenuNames && !list[line].empty(); };
    for (int row = 0; row < kBattleListRows; ++row) {
        const int line = line_at(row);
        if (!valid(line)) continue;
        const bool usable = line_usable(state, line);
        const pf::ColorRef c = !usable ? kLineUnusable : line == *chosen ? kLineChosen : kLineNormal;
        text_out_trans(area, 0, 18 * row, list[line].c_str(), c);
    }
    for (int row = 0; row < kBattleListRows; ++row) {
        const int line = line_at(row);
        if (!valid(line) || !line_usable(state, line)) continue;
        if (!inside(rows[static_cast<std::size_t>(row)].rect, mouse.x, mouse.y)) continue;
        text_out_trans(area, 0, 18 * row, list[line].c_str(), pf::rgb(in.pulse, in.pulse, 0));
        pulse_step(now);
        in.hovered = row;
        if (mouse.code == MOUSE_LEFT_UP) *chosen = line;
        break;
    }
    if (!back) return;
    surf_bltfast(back, m.box[kMenuListArea].left, m.box[kMenuListArea].top, area, nullptr, 0);
    if (in.hovered >= 0) surf_draw_rect_r(back, rows[static_cast<std::size_t>(in.hovered)].rect, std_colours[kStdWhite]);
}

void battle_menu_draw_toggle(pf::DdSurface* back) { battle_menu_draw_frame(back, battle_menu_input().toggle); }
