#include "gameui/mbox.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gameui/gmenu.h"
#include "gameui/gscreen.h"
#include "media/dd.h"
#include "media/fx16.h"
#include "media/kbd.h"
#include "media/mouse.h"
#include "media/surf.h"
#include "media/text.h"
#include "platform/clock.h"
#include "runtime/present.h"
#include "shell/app.h"

namespace {

constexpr int kFrameW = 640, kFrameH = 480;
constexpr int kCharW = 8, kLineH = 20;
constexpr int kScanEsc = 1, kScanEnter = 28, kScanPadEnter = 156, kScanUp = 72, kScanPadUp = 200, kScanDown = 80,
              kScanPadDown = 208;
constexpr std::uint32_t kPulseMs = 20;
constexpr std::int32_t kPulseLow = 160, kPulseHigh = 254;

struct MboxState {
    int confirm_line = -1;
    int enemy_select_line = -1;
    int ally_select_line = -1;
    int enemy_select_pressed = 0, enemy_cancel_pressed = 0;
    int ally_select_pressed = 0, ally_cancel_pressed = 0;
    std::int32_t pulse = kPulseLow;
    bool rising = true;
    std::uint32_t pulse_tick = 0;
    int turn_choice = -1;
    pf::Point grow_start{};
    int grow_step = 0;
    MboxBattleHooks hooks;
    MboxHooks test_hooks;
};
MboxState ms;

std::uint16_t frame_blue() {
    const std::uint16_t blue = std_colours[kStdBlue];
    return blue ? blue : dd_rgb16(0, 0, 255);
}

std::int32_t text_width(const char* text) { return kCharW * static_cast<std::int32_t>(std::strlen(text)); }

bool holds(const pf::Rect& r, std::int32_t x, std::int32_t y) {
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

void text(pf::DdSurface* s, std::int32_t x, std::int32_t y, const char* t, pf::ColorRef c) {
    text_out_shadow(s, x, y, t, c);
}

// Redraws line i of the buffer at its recorded place in a colour.
void redraw(pf::DdSurface* s, const GmesBuffer& b, int i, pf::ColorRef c) {
    if (i < 0 || i >= static_cast<int>(b.lines.size())) return;
    text(s, b.hit[static_cast<std::size_t>(i)].left, b.hit[static_cast<std::size_t>(i)].top, b.lines[static_cast<std::size_t>(i)].data(), c);
}

// A button's text written into line i of the buffer, drawn at (x, y) with its hit rectangle.
void put_button(pf::DdSurface* s, GmesBuffer& b, int i, const char* label, std::int32_t x, std::int32_t y) {
    auto& line = b.lines[static_cast<std::size_t>(i)];
    line.fill(0);
    std::memcpy(line.data(), label, std::strlen(label));
    text(s, x, y, label, kMboxButtonColour);
    b.hit[static_cast<std::size_t>(i)] = pf::Rect{x, y, x + text_width(label), y + 16};
}

struct Drawn {
    pf::Rect title{};
    pf::Rect list{};
};

Drawn draw_menu(pf::DdSurface* s, std::int32_t x, std::int32_t y, pf::ColorRef line_colour, GmesBuffer& b, int r, int g,
                int bl) {
    Drawn d;
    const std::int32_t n = b.count, W = b.widest;
    if (!s || n == 0) return d;
    if (x < 0) x = (kFrameW - kCharW * W) >> 1;
    if (y < 0) y = (kFrameH - kLineH * n) >> 1;
    d.title = pf::Rect{x - 20, y - 5, x + kCharW * W + 20, y + 21};
    mbox_keep_inside(d.title, x, y);
    fx16_blend_rect(s, d.title.left, d.title.top, d.title.right, d.title.bottom, 6, dd_rgb16(0, 0, 100));
    text(s, x, y, b.lines[0].data(), 0xFFFFFF);
    surf_draw_rect_r(s, d.title, frame_blue());
    if (n == 1) return d;
    y = d.title.bottom + 10;
    d.list = pf::Rect{x - 20, y - 8, x + kCharW * W + 20, y + kLineH * (n - 1) + 10};
    mbox_keep_inside(d.list, x, y);
    fx16_blend_gradient(s, d.list.left, d.list.top, d.list.right, d.list.bottom, 6, r, g, bl);
    for (int i = 1; i < n; ++i) {
        const char* line = b.lines[static_cast<std::size_t>(i)].data();
        text(s, x, y + 2, line, line_colour);
        b.hit[static_cast<std::size_t>(i)] = pf::Rect{x, y + 2, x + text_width(line), y + 18};
        y += kLineH;
    }
    surf_draw_rect_r(s, d.list, frame_blue());
    return d;
}

// The button box under the list (not moved inside the frame) with one or two buttons.
void draw_buttons(pf::DdSurface* s, GmesBuffer& b, const Drawn& d, const char* first, const char* second, int* first_line) {
    const pf::Rect& under = d.list.empty() ? d.title : d.list;
    const std::int32_t top = under.bottom + 2;
    const pf::Rect box{under.left, top, under.right, top + d.title.height()};
    fx16_blend_rect(s, box.left, box.top, box.right, box.bottom, 6, dd_rgb16(0, 0, 100));
    surf_draw_rect_r(s, box, frame_blue());
    // The buttons go after the lines in use; the buffer keeps two places for them.
    const int i = b.count;
    put_button(s, b, i, first, box.left + 20, top + 5);
    if (second) put_button(s, b, i + 1, second, b.hit[static_cast<std::size_t>(i)].right + 16, top + 5);
    *first_line = i;
}

void pulse_step() {
    const std::uint32_t now = pf::tick_count();
    if (now - ms.pulse_tick <= kPulseMs) return;
    ms.pulse_tick = now;
    if (ms.rising) {
        if (++ms.pulse >= kPulseHigh) {
            ms.pulse = kPulseHigh;
            ms.rising = false;
        }
    } else if (--ms.pulse <= kPulseLow) {
        ms.pulse = kPulseLow;
        ms.rising = true;
    }
}

// What a modal question shows and answers.
struct Question {
    std::vector<const char*> lines;  // the title and the choices
    bool esc_line = false;           // the "        취소 : ESC" line under the choices
    int choices = 2;
};

// Runs the question over the darkened last frame; the chosen line (1..choices) or 0 for Esc.
int run_question(pf::DdDisplay* dd, const Question& q) {
    pf::DdSurface* shown = present_get_shown();
    pf::DdSurface* back = present_get_back();
    gmenu_dim_screen(shown);
    gmes_clear();
    for (const char* l : q.lines) gmes_set(l);
    if (q.esc_line) gmes_set(kMboxEscLine);
    mbox_draw_menu(shown, -1, -1, kMboxChoiceColour);
    pf::SurfaceRef saved = dd_create_offscreen(dd, kFrameW, kFrameH);
    // Without its picture the box cannot be shown: it answers as Esc would.
    if (!saved || !shown || !back) return 0;
    surf_bltfast(back, 0, 0, shown, nullptr, pf::DDBLTFAST_NOCOLORKEY);
    surf_bltfast(saved.get(), 0, 0, shown, nullptr, pf::DDBLTFAST_NOCOLORKEY);
    int selection = 1;
    for (int frame = 0;; ++frame) {
        int key = 0;
        const MouseInput m = gscreen_frame_input(&key);
        pf::DdSurface* target = present_get_back();
        surf_bltfast(target, 0, 0, saved.get(), nullptr, pf::DDBLTFAST_NOCOLORKEY);
        bool enter = key == kScanEnter || key == kScanPadEnter;
        const bool moved = mouse_moved() != 0;
        for (int i = 1; i <= q.choices; ++i) {
            if (!holds(gmes_buffer.hit[static_cast<std::size_t>(i)], m.x, m.y)) continue;
            if (moved) selection = i;
            if (m.code == MOUSE_LEFT_DOUBLE) {
                selection = i;
                enter = true;
            }
        }
        redraw(target, gmes_buffer, selection, kMboxSelectedColour);
        if (ms.test_hooks.question_frame) ms.test_hooks.question_frame(q.lines[0], frame);
        present_frame(pf::tick_count());
        if (key == kScanEsc) return 0;
        if (enter) return selection;
        if (key == kScanUp || key == kScanPadUp) selection = std::max(1, selection - 1);
        if (key == kScanDown || key == kScanPadDown) selection = std::min(q.choices, selection + 1);
    }
}

// The target box of one side.
struct PickSide {
    GmesBuffer* buffer;
    int* select_line;
    int* select_pressed;
    int* cancel_pressed;
    int (*count)();
    int (*pick)();
    void (*set_pick)(int);
};

void close_both() {
    if (ms.hooks.close_enemy_pick) ms.hooks.close_enemy_pick();
    if (ms.hooks.close_ally_pick) ms.hooks.close_ally_pick();
}

int run_pick(pf::DdSurface* s, const MouseInput& mouse, int key, const PickSide& side) {
    GmesBuffer& b = *side.buffer;
    const int m = side.count ? side.count() : 0;
    const int current = side.pick ? side.pick() : 0;
    redraw(s, b, current + 1, 0xFFFFFF);
    int hovered = -1;
    for (int h = 0; h <= m + 1; ++h) {
        const int line = h < m ? h + 1 : *side.select_line + (h - m);
        if (line >= 0 && line < static_cast<int>(b.hit.size()) && holds(b.hit[static_cast<std::size_t>(line)], mouse.x, mouse.y))
            hovered = h;
    }
    auto line_of = [&](int h) { return h < m ? h + 1 : *side.select_line + (h - m); };
    if (hovered >= 0) {
        pulse_step();
        redraw(s, b, line_of(hovered), pf::rgb(ms.pulse, ms.pulse, 0));
    }
    if (mouse.code == MOUSE_LEFT_DOWN && hovered >= 0) {
        if (hovered == m) *side.select_pressed = 1;
        else if (hovered == m + 1) *side.cancel_pressed = 1;
        else if (side.set_pick) side.set_pick(hovered);
    } else if (mouse.code == MOUSE_LEFT_UP) {
        const bool select = hovered == m && *side.select_pressed;
        const bool cancel = hovered == m + 1 && *side.cancel_pressed;
        *side.select_pressed = 0;
        *side.cancel_pressed = 0;
        if (select || cancel) close_both();
        if (select) return side.pick ? side.pick() : 0;
        if (cancel) return -2;
    }
    if (key == kScanEnter || key == kScanPadEnter) {
        redraw(s, b, *side.select_line, kMboxSelectedColour);
        close_both();
        *side.select_pressed = *side.cancel_pressed = 0;
        return side.pick ? side.pick() : 0;
    }
    if (key == kScanEsc) {
        redraw(s, b, *side.select_line + 1, kMboxSelectedColour);
        close_both();
        *side.select_pressed = *side.cancel_pressed = 0;
        return -2;
    }
    return -1;
}

// The plain message box: its rectangle and its text origin for the lines of buffer 1.
struct MessageBox {
    pf::Rect rect{};
    std::int32_t x = 0, y = 0;
};

MessageBox message_box(std::int32_t x, std::int32_t y) {
    const std::int32_t n = gmes_buffer.count, W = gmes_buffer.widest;
    MessageBox box;
    box.x = x < 0 ? (kFrameW - kCharW * W) >> 1 : x;
    box.y = y < 0 ? (kFrameH - kLineH * n) >> 1 : y;
    box.rect = pf::Rect{box.x - 10, box.y - 10, box.x + kCharW * W + 10, box.y + kLineH * n + 10};
    mbox_keep_inside(box.rect, box.x, box.y);
    return box;
}

void message_background(pf::DdSurface* s, const pf::Rect& r) {
    fx16_blend_gradient(s, r.left, r.top, r.right, r.bottom, 6, 0, 0, 255);
}

void message_lines(pf::DdSurface* s, std::int32_t x, std::int32_t y) {
    for (int i = 0; i < gmes_buffer.count; ++i)
        text(s, x, y + kLineH * i, gmes_buffer.lines[static_cast<std::size_t>(i)].data(), 0xFFFFFF);
}

bool confirm_key(int key) { return key == kScanEsc || key == kScanEnter || key == kScanPadEnter; }

}  // namespace

MboxBattleHooks& mbox_battle_hooks() { return ms.hooks; }
MboxHooks& mbox_hooks() { return ms.test_hooks; }

void mbox_reset() {
    const MboxBattleHooks keep = ms.hooks;
    const MboxHooks keep_test = ms.test_hooks;
    ms = MboxState{};
    ms.hooks = keep;
    ms.test_hooks = keep_test;
}

std::int32_t mbox_hover_level() { return ms.pulse; }
int mbox_confirm_line() { return ms.confirm_line; }
int mbox_enemy_select_line() { return ms.enemy_select_line; }
int mbox_ally_select_line() { return ms.ally_select_line; }

void mbox_keep_inside(pf::Rect& r, std::int32_t& x, std::int32_t& y) {
    if (r.left < 0) {
        const std::int32_t d = -r.left + 10;
        r.right += d;
        x += d;
        r.left = 10;
    }
    if (r.top < 0) {
        const std::int32_t d = -r.top + 10;
        r.bottom += d;
        y += d;
        r.top = 10;
    }
    if (r.right >= kFrameW) {
        const std::int32_t d = r.right - 630;
        r.left -= d;
        x -= d;
        r.right = 630;
    }
    if (r.bottom >= kFrameH) {
        const std::int32_t d = r.bottom - 470;
        r.top -= d;
        y -= d;
        r.bottom = kFrameH;
    }
}

pf::Rect mbox_draw_menu_plain(pf::DdSurface* s, std::int32_t x, std::int32_t y) {
    return draw_menu(s, x, y, 0xFF0000, gmes_buffer, 0, 0, 180).list;
}

pf::Rect mbox_draw_menu(pf::DdSurface* s, std::int32_t x, std::int32_t y, pf::ColorRef line_colour, GmesBuffer& b) {
    return draw_menu(s, x, y, line_colour, b, 0, 0, 31).list;
}

void mbox_draw_confirm(pf::DdSurface* s, std::int32_t x, std::int32_t y, pf::ColorRef line_colour) {
    const Drawn d = draw_menu(s, x, y, line_colour, gmes_buffer, 0, 0, 31);
    if (!s || gmes_buffer.count == 0) return;
    draw_buttons(s, gmes_buffer, d, "확인", nullptr, &ms.confirm_line);
}

void mbox_draw_pick_enemy(pf::DdSurface* s, std::int32_t x, std::int32_t y, pf::ColorRef line_colour) {
    const Drawn d = draw_menu(s, x, y, line_colour, gmes_buffer, 0, 0, 31);
    if (!s || gmes_buffer.count == 0) return;
    draw_buttons(s, gmes_buffer, d, "선택", "취소", &ms.enemy_select_line);
}

void mbox_draw_pick_ally(pf::DdSurface* s, std::int32_t, std::int32_t y, pf::ColorRef line_colour) {
    const Drawn d = draw_menu(s, 630 - kCharW * gmes_buffer1.widest, y, line_colour, gmes_buffer1, 0, 0, 31);
    if (!s || gmes_buffer1.count == 0) return;
    draw_buttons(s, gmes_buffer1, d, "선택", "취소", &ms.ally_select_line);
}

void mbox_draw_bar(pf::DdSurface* s, const pf::Rect& r, std::int32_t width) {
    if (!s) return;
    fx16_blend_gradient(s, r.left, r.top, r.left + width, r.bottom, 15, 0, 0, 31);
    surf_draw_rect_r(s, r, frame_blue());
}

int mbox_hospital(pf::DdDisplay* dd, pf::DdSurface*) {
    return run_question(dd, {{"병원", "주사를 맞는다.", "주사를 맞지 않는다."}, true, 2}) == 1 ? 1 : 0;
}

int mbox_inn(pf::DdDisplay* dd, pf::DdSurface*) {
    return run_question(dd, {{"모텔", "잔다.", "자지 않는다."}, true, 2}) == 1 ? 1 : 0;
}

int mbox_store(pf::DdDisplay* dd, pf::DdSurface*) {
    const int chosen = run_question(dd, {{"상점", "산다", "판다", "취소"}, false, 3});
    return chosen == 0 ? 3 : chosen;
}

int mbox_pick_enemy(pf::DdSurface* s, const MouseInput& mouse, int key) {
    mbox_draw_pick_enemy(s, 10, -1, kMboxChoiceColour);
    return run_pick(s, mouse, key,
                    {&gmes_buffer, &ms.enemy_select_line, &ms.enemy_select_pressed, &ms.enemy_cancel_pressed,
                     ms.hooks.enemy_pick_count, ms.hooks.enemy_pick, ms.hooks.set_enemy_pick});
}

int mbox_pick_ally(pf::DdSurface* s, const MouseInput& mouse, int key) {
    mbox_draw_pick_ally(s, 0, -1, kMboxChoiceColour);
    return run_pick(s, mouse, key,
                    {&gmes_buffer1, &ms.ally_select_line, &ms.ally_select_pressed, &ms.ally_cancel_pressed,
                     ms.hooks.ally_pick_count, ms.hooks.ally_pick, ms.hooks.set_ally_pick});
}

void mbox_reset_enemy_pick() { ms.enemy_select_pressed = ms.enemy_cancel_pressed = 0; }
void mbox_reset_ally_pick() { ms.ally_select_pressed = ms.ally_cancel_pressed = 0; }

void mbox_side_prompt(pf::DdSurface* s) {
    gmes_clear();
    gmes_set("좌/우캐릭터 선택");
    mbox_draw_menu(s, -1, -1, kMboxChoiceColour);
}

void mbox_battle_end_confirm(pf::DdSurface* s, const MouseInput& mouse, int key) {
    mbox_draw_confirm(s, -1, -1, 0x00C8C8);
    const int line = ms.confirm_line;
    if (line < 0) return;
    const bool over = holds(gmes_buffer.hit[static_cast<std::size_t>(line)], mouse.x, mouse.y);
    if (over || confirm_key(key)) redraw(s, gmes_buffer, line, kMboxSelectedColour);
    if ((over && mouse.code == MOUSE_LEFT_UP) || confirm_key(key)) {
        if (ms.hooks.set_end_confirmed) ms.hooks.set_end_confirmed(1);
    }
}

namespace {

// A two-line box ("확인" as line 1) confirmed by a press on that line or a key.
bool run_ok_box(pf::DdSurface* s, const MouseInput& mouse, int key) {
    mbox_draw_menu(s, -1, -1, kMboxChoiceColour);
    const bool over = gmes_buffer.count > 1 && holds(gmes_buffer.hit[1], mouse.x, mouse.y);
    if (over) redraw(s, gmes_buffer, 1, kMboxSelectedColour);
    return (over && mouse.code == MOUSE_LEFT_DOWN) || confirm_key(key);
}

}  // namespace

void mbox_game_over(pf::DdSurface* s, int seconds, const MouseInput& mouse, int key) {
    gmes_clear();
    gmes_set("게 임 끝");
    gmes_set("확인");
    char number[16];
    std::snprintf(number, sizeof number, "%d", seconds);
    gmes_set(number);
    if (run_ok_box(s, mouse, key) && ms.hooks.skip_game_over_wait) ms.hooks.skip_game_over_wait();
}

int mbox_enemies_fled(pf::DdSurface* s, const MouseInput& mouse, int key) {
    gmes_clear();
    gmes_set("적군이 모두 도망갔읍니다.");
    gmes_set("확인");
    return run_ok_box(s, mouse, key) ? 1 : 0;
}

int mbox_turn_choice(pf::DdSurface* s, const MouseInput& mouse) {
    gmes_clear();
    gmes_set("턴선택");
    gmes_set("명 령");
    gmes_set("통 과");
    mbox_draw_menu(s, 190, 35, kMboxChoiceColour);
    int hovered = 0;
    for (int i = 1; i <= 2 && !hovered; ++i)
        if (holds(gmes_buffer.hit[static_cast<std::size_t>(i)], mouse.x, mouse.y)) hovered = i;
    if (!hovered) {
        ms.turn_choice = -1;
        return -1;
    }
    redraw(s, gmes_buffer, hovered, kMboxSelectedColour);
    if (mouse.code == MOUSE_LEFT_DOWN) ms.turn_choice = hovered;
    if (mouse.code == MOUSE_LEFT_UP) {
        const int c = ms.turn_choice;
        ms.turn_choice = -1;
        return c;
    }
    return -1;
}

void mbox_show_wait(pf::DdSurface* front, pf::DdSurface* s, std::int32_t x, std::int32_t y) {
    static constexpr const char* kBack = "복귀 : ESC";
    kbd_flush();
    GmesBuffer& b = gmes_buffer;
    if (b.count == 0) return;
    b.widest = std::max(b.widest, static_cast<std::int32_t>(std::strlen(kBack)));
    const std::int32_t n = b.count, W = b.widest;
    if (x < 0) x = (kFrameW - kCharW * W) >> 1;
    if (y < 0) y = (460 - kLineH * n) >> 1;
    const pf::Rect box{x - 10, y - 10, x + kCharW * W + 10, y + kLineH * n + 30};
    if (s) {
        message_background(s, box);
        message_lines(s, x, y);
        text(s, x + kCharW * W - text_width(kBack), y + kLineH * n + 5, kBack, kMboxSelectedColour);
        surf_draw_rect_r(s, box, frame_blue());
    }
    while (true) {
        app_pump_messages();
        kbd_poll();
        if (kbd_pop() == kScanEsc) break;
        if (front && s) surf_bltfast(front, 0, 0, s, nullptr, pf::DDBLTFAST_WAIT);
        pf::sleep_ms(10);
    }
    kbd_flush();
}

pf::Rect mbox_draw(pf::DdSurface* s, std::int32_t x, std::int32_t y) {
    if (!s || gmes_buffer.count == 0) return {};
    const MessageBox box = message_box(x, y);
    message_background(s, box.rect);
    message_lines(s, box.x, box.y);
    surf_draw_rect_r(s, box.rect, frame_blue());
    return box.rect;
}

void mbox_show(pf::DdSurface* front, pf::DdSurface* s, const pf::Rect* source_rect, std::int32_t x, std::int32_t y) {
    kbd_flush();
    mbox_draw(s, x, y);
    if (front && s) surf_bltfast(front, 0, 0, s, source_rect, pf::DDBLTFAST_WAIT);
    kbd_flush();
}

void mbox_grow_begin(pf::Point from, pf::Point to, int use_from) {
    ms.grow_start = use_from ? from : to;
    ms.grow_step = 0;
}

int mbox_grow_step(pf::DdSurface* s, std::int32_t x, std::int32_t y, int use_from) {
    const pf::Rect target = message_box(x, y).rect;
    const pf::Point start = use_from ? ms.grow_start
                                     : pf::Point{(target.left + target.right) / 2, (target.top + target.bottom) / 2};
    const int k = ++ms.grow_step;
    auto towards = [k](std::int32_t from, std::int32_t to) { return from + (to - from) * k / 4; };
    if (s && gmes_buffer.count > 0)
        message_background(s, pf::Rect{towards(start.x, target.left), towards(start.y, target.top),
                                       towards(start.x, target.right), towards(start.y, target.bottom)});
    if (k < 3) return 0;
    ms.grow_step = 0;
    return 1;
}

void mbox_raise_by_height(pf::Point* point) {
    if (point) point->y -= kLineH * gmes_buffer.count + 30;
}
