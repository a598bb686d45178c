// The item editor (dialog 201 "아이템 만들기"): makes and edits one item file (.ITM) at a
// time through runtime's item reader and writer. It runs beside the item image window,
// which hands it the item's picture (at most 72 x 72) cut from a BMP; the picture is
// centred in the item's 72 x 72 picture. Closing saves nothing and asks nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ddraw.h"
#include "platform/types.h"
#include "runtime/item.h"

constexpr int kItemmkDialogId = 201;
constexpr int kItemmkPictureX = 150, kItemmkPictureY = 30;  // from the dialog window's top left
constexpr int kItemmkCharacterMax = ITEM_MAX_ALLOWED;        // names of the character list
inline constexpr const char* kItemmkPlacementFile = "itemdlg.ret";
inline constexpr const char* kItemmkCharFolderFile = "chartot.pth";

// The dialog's controls.
enum ItemmkControl : int {
    kItemmkFileName = 1563, kItemmkName = 2078, kItemmkDescription = 1571, kItemmkPrice = 1744,
    kItemmkCharLimit = 2034, kItemmkCharList = 2085, kItemmkForSale = 2141, kItemmkCursed = 2223,
    kItemmkWeaponKind = 2161, kItemmkOneHand = 1784, kItemmkTwoHands = 1783, kItemmkBoundMagic = 2230,
    kItemmkMagicAttr = 2232, kItemmkEffectKind = 2203, kItemmkSprite = 2198,
    kItemmkNew = 2300, kItemmkSave = 2301, kItemmkLoad = 2302, kItemmkOk = 2303,
    kItemmkAbilityPick = 2310,   // + row 0..3
    kItemmkAbilityName = 2314,   // + row
    kItemmkAbilityClear = 2318,  // + row
    kItemmkPercent = 2322,       // + row
    kItemmkDot = 2326,           // + row
    kItemmkCharPick = 2330, kItemmkCharRemove = 2331,
    kItemmkPlace = 2340,         // + place 0..6
    kItemmkClass = 2350,         // + class 0..3
    kItemmkWeaponPick = 2360, kItemmkWeaponClear = 2361, kItemmkMagicPick = 2362, kItemmkMagicClear = 2363,
    kItemmkLight = 2364, kItemmkHeavy = 2365, kItemmkBoth = 2366,
    kItemmkSpriteCaption = 2370, kItemmkSpritePick = 2371, kItemmkSpriteClear = 2372,
    kItemmkPlayOnce = 2373, kItemmkPlayAlways = 2374,
    kItemmkTarget = 2380,        // + target 0..3
    kItemmkParamAbility = 2384, kItemmkParamAbilityPick = 2385, kItemmkParamAbilityClear = 2386,
    kItemmkAmountCaption = 2387, kItemmkAmount = 2388, kItemmkTurnsCaption = 2389, kItemmkTurns = 2390,
    kItemmkPoisonAbility = 2391, kItemmkPoisonAbilityPick = 2392, kItemmkPoisonAbilityClear = 2393,
    kItemmkResistAttr = 2394, kItemmkResistCaption = 2395, kItemmkResist = 2396, kItemmkResistNote = 2397,
    kItemmkMagicNameCaption = 2398, kItemmkMagicName = 2399, kItemmkMagicNamePick = 2400,
    kItemmkMagicNameClear = 2401, kItemmkMoodCaption = 2402, kItemmkMood = 2403,
};

// The seventeen effect kind texts, in kind order.
extern const std::vector<std::string> ITEMMK_EFFECT_TEXTS;

// Runs the dialog modally without owner beside the item image window (which it closes when
// it closes; 0 for none); returns when it closes.
void itemmk_open(pf::Hwnd image_window);
// The open dialog, 0 while it is closed.
pf::Hwnd itemmk_get_hwnd();
// Hands the dialog a cut picture of w x h (copied): refused with "가로크기가 제한범위를
// 벗어났읍니다." / "세로크기가 제한범위를 벗어났읍니다." over owner past 72; while the dialog
// holds a picture it asks "Item이 이미존재합니다" / "복사할까요?" first, and No keeps the old
// one. 1 when taken (the current file name is emptied and the dialog repainted); 0 otherwise
// and while the dialog is closed.
int itemmk_set_picture(pf::Hwnd owner, pf::DdSurface* surface, int w, int h);
// Composes the 72 x 72 item picture: colour 0 with the cut picture copied at
// ((72 - w) >> 1, (72 - h) >> 1).
void itemmk_compose_picture();
// Composes and draws the item picture on the screen at the dialog's picture place.
void itemmk_draw_picture();
// The composed 72 x 72 pixels, rows from the top (empty while the dialog is closed).
std::vector<std::uint16_t> itemmk_picture_pixels();
// Writes the dialog's item to path: nothing but "아이템이름을 입력하세요" without a name;
// 1 when written; 0 with a message when the file could not be written (the old file kept).
int itemmk_write_file(const char* path);
// Reads the item at path into the dialog: 1; 0 with the reader's message for a file that
// is missing, of another magic, damaged or with a picture size outside 1..72 (the dialog
// as it was).
int itemmk_read_file(const char* path);
