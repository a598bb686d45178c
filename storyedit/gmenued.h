// The game menu editor: dialog 205 "게임메뉴", run modally without owner, that names the
// six selection sprites (.SSP) and the three menu files (.MNU) of the in-game main menu
// and writes them to gmenu\gmenu.gmn (gameui/gmn.h) whenever it closes.
#pragma once
#include <array>

#include "gameui/gmn.h"
#include "platform/types.h"
#include "shell/app_state.h"

constexpr int kGmenuedDialog = 205;
constexpr int kGmenuedOk = 1592;
constexpr int GMENUED_SLOTS = GMN_SPRITES + GMN_MENUS;  // slots 0..5 sprites, 6..8 menus
constexpr const char* kGmenuedDialogCaption = "게임메뉴";

// The controls of one slot.
struct GmenuedSlotIds {
    int choose, field, clear;
};
constexpr std::array<GmenuedSlotIds, GMENUED_SLOTS> kGmenuedSlots{{
    {1591, 1597, 1595}, {1590, 1598, 1594}, {1589, 1599, 1593}, {1596, 1600, 1552}, {1601, 1603, 1553},
    {1554, 1602, 1555}, {1606, 1607, 1556}, {1605, 1608, 1557}, {1604, 1609, 1558},
}};

struct GameMenuEditor {
    GmenuFiles files;                 // the nine names, project-relative
    pf::Hwnd dialog = 0;              // dialog 205 while open
    char folder[kPathBufSize] = {};   // folder of its boxes (gamemenu.ret)
};
extern GameMenuEditor gmenued_ed;

// Runs dialog 205 modally without owner and returns when it closes; when it is open
// already, activates it instead (0), else 1.
int gmenued_open(pf::Hwnd owner);
// Posts WM_CLOSE to dialog 205 when it is open.
void gmenued_close();
// Dialog 205, or 0 while closed.
pf::Hwnd gmenued_get_hwnd();
// Picks slot k's file in the preview box (kind 6 for sprites, 8 for menus); 1 when
// chosen. A file outside the project is refused with a beep.
int gmenued_choose(int k);
// Empties slot k.
void gmenued_clear(int k);
// Writes the nine names to the project's gmenu\gmenu.gmn (its folder made when missing);
// 1, or 0 after "화일을 열수 없읍니다." when it cannot be written.
int gmenued_write();
