// The in-game message and choice boxes: a title box with a list of lines under it, and
// optionally a row of buttons, drawn straight onto the game's 16-bit frame from the gmes
// buffers. The hospital, inn and store questions run as modal loops; the battle's boxes
// (target picks, end confirmation, game over, enemies fled, turn choice, hit-point bars)
// are drawn once per battle frame and asked for a decision. Text: 8 pixels a byte, 20 a
// line, with a 0x141414 shadow.
#pragma once
#include <cstdint>

#include "gameui/gmes.h"
#include "gameui/widget.h"
#include "platform/ddraw.h"
#include "platform/types.h"

inline constexpr pf::ColorRef kMboxChoiceColour = 0xFF6400;
inline constexpr pf::ColorRef kMboxSelectedColour = 0x00FFFF;
inline constexpr pf::ColorRef kMboxButtonColour = 0x969696;
inline constexpr const char* kMboxEscLine = "        취소 : ESC";

// The battle's side of its boxes; each default does what a box does with no battle.
struct MboxBattleHooks {
    int (*enemy_pick_count)() = nullptr;  // candidates listed (default 0)
    int (*enemy_pick)() = nullptr;        // the current pick (default 0)
    void (*set_enemy_pick)(int pick) = nullptr;
    void (*close_enemy_pick)() = nullptr;
    int (*ally_pick_count)() = nullptr;
    int (*ally_pick)() = nullptr;
    void (*set_ally_pick)(int pick) = nullptr;
    void (*close_ally_pick)() = nullptr;
    void (*set_end_confirmed)(int confirmed) = nullptr;
    void (*skip_game_over_wait)() = nullptr;
};
MboxBattleHooks& mbox_battle_hooks();

// The keep-inside rule: moves the rectangle (and its text origin) into the 640 x 480
// frame: left edge to 10, top to 10, right to 630, bottom to 480.
void mbox_keep_inside(pf::Rect& rect, std::int32_t& x, std::int32_t& y);

// ---- drawing (x or y negative: centred) ----
// The title box and the list of the buffer's lines; the list's rectangle (empty when the
// box has only a title or nothing).
pf::Rect mbox_draw_menu(pf::DdSurface* surface, std::int32_t x, std::int32_t y, pf::ColorRef line_colour,
                        GmesBuffer& buffer = gmes_buffer);
// The menu and a button box under it with "확인".
void mbox_draw_confirm(pf::DdSurface* surface, std::int32_t x, std::int32_t y, pf::ColorRef line_colour);
// The menu and a button box with "선택" and "취소" (buffer 1; the ally box buffer 2 against
// the right edge).
void mbox_draw_pick_enemy(pf::DdSurface* surface, std::int32_t x, std::int32_t y, pf::ColorRef line_colour);
void mbox_draw_pick_ally(pf::DdSurface* surface, std::int32_t x, std::int32_t y, pf::ColorRef line_colour);
// A bar of the width inside the rectangle, framed.
void mbox_draw_bar(pf::DdSurface* surface, const pf::Rect& rect, std::int32_t width);
// The line index of the confirm box's "확인" and of the pick boxes' "선택" ("취소" follows).
int mbox_confirm_line();
int mbox_enemy_select_line();
int mbox_ally_select_line();

// ---- the modal questions (darkened last frame; they present every frame) ----
// 1 "주사를 맞는다.", 0 "주사를 맞지 않는다." or Esc.
int mbox_hospital(pf::DdDisplay* dd, pf::DdSurface* primary);
// 1 "잔다.", 0 "자지 않는다." or Esc.
int mbox_inn(pf::DdDisplay* dd, pf::DdSurface* primary);
// 1 "산다", 2 "판다", 3 "취소" or Esc.
int mbox_store(pf::DdDisplay* dd, pf::DdSurface* primary);

// ---- the battle's per-frame boxes ----
// The picked index when confirmed, -2 when cancelled, -1 while undecided.
int mbox_pick_enemy(pf::DdSurface* surface, const MouseInput& mouse, int key);
int mbox_pick_ally(pf::DdSurface* surface, const MouseInput& mouse, int key);
void mbox_reset_enemy_pick();
void mbox_reset_ally_pick();
// The single title "좌/우캐릭터 선택", centred.
void mbox_side_prompt(pf::DdSurface* surface);
// The confirm box over the battle's lines; confirming tells the battle.
void mbox_battle_end_confirm(pf::DdSurface* surface, const MouseInput& mouse, int key);
// "게 임 끝", "확인" and the seconds; confirming skips the battle's wait.
void mbox_game_over(pf::DdSurface* surface, int seconds, const MouseInput& mouse, int key);
// 1 when "적군이 모두 도망갔읍니다." is confirmed, else 0.
int mbox_enemies_fled(pf::DdSurface* surface, const MouseInput& mouse, int key);
// "턴선택" with "명 령" (1) and "통 과" (2): the choice on the release that follows a press
// on it, -1 otherwise.
int mbox_turn_choice(pf::DdSurface* surface, const MouseInput& mouse);
// ---- the plain message box over buffer 1 (lines at 20-pixel steps, no choices) ----
// Drops queued keys, draws the lines with "복귀 : ESC" under them (x < 0 centres, y < 0
// places the box at (460 - 20n) / 2) and copies the surface to the front surface at (0, 0)
// after every keyboard poll until Esc arrives; nothing but the key drop for an empty buffer.
void mbox_show_wait(pf::DdSurface* front, pf::DdSurface* surface, std::int32_t x, std::int32_t y);
// Draws the box (x or y negative: centred) and copies the source part of the surface to
// the front surface at (0, 0), queued keys dropped before and after.
void mbox_show(pf::DdSurface* front, pf::DdSurface* surface, const pf::Rect* source_rect, std::int32_t x,
               std::int32_t y);
// The box alone: its rectangle (x - 10, y - 10, x + 8W + 10, y + 20n + 10) kept inside
// the frame, the lines in white, a blue frame; the rectangle drawn (empty for no lines).
pf::Rect mbox_draw(pf::DdSurface* surface, std::int32_t x, std::int32_t y);
// mbox_draw_menu with red choice lines over a (0, 0, 180) gradient.
pf::Rect mbox_draw_menu_plain(pf::DdSurface* surface, std::int32_t x, std::int32_t y);
// The three-step growth of the message box: begin records the start point (from when
// use_from is set, else to); each step draws the box's background 1/4, 2/4 and 3/4 of
// the way from that point (or, with use_from 0, from the box's centre) to the box
// mbox_draw would draw at (x, y), and answers 1 after the third, ready to grow again.
void mbox_grow_begin(pf::Point from, pf::Point to, int use_from);
int mbox_grow_step(pf::DdSurface* surface, std::int32_t x, std::int32_t y, int use_from);
// Moves the point up by the message box's height, 20n + 30 for buffer 1's n lines.
void mbox_raise_by_height(pf::Point* point);

// The hover level of the pick boxes (160..254, a step a 20 ms), for tests.
std::int32_t mbox_hover_level();
// Calls made for tests and screenshots; each default does nothing.
struct MboxHooks {
    // After each frame of a modal question is drawn (before it is presented), with its
    // title and frame number.
    void (*question_frame)(const char* title, int frame) = nullptr;
};
MboxHooks& mbox_hooks();

// Puts the module's state back as at start (pressed flags, pulse, recorded choice).
void mbox_reset();
