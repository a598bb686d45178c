// The field's settings, each in a modal dialog of the field editor: its battle list
// (dialog 231, the list file of the battle room through FbattleStore), its environment
// (dialog 208: music, player package, battle interval), its links to the four
// neighbouring fields (dialog 202, with the field check of links) and its size (dialog
// 239). The environment, links and size live in the field model and its file.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/types.h"

constexpr int kBattleListDialogId = 231, kEnvDialogId = 208, kLinksDialogId = 202, kSizeDialogId = 239;
inline constexpr const char* kBattleListTitle = "마당 전투입력";
inline constexpr const char* kEnvTitle = "필드 기본 환경";
inline constexpr const char* kLinksTitle = "맵연결";
inline constexpr const char* kSizeTitle = "맵 필드 사이즈설정";
constexpr int kBattleSlots = 20;
using BattleNames = std::array<std::string, kBattleSlots>;

// Controls.
enum SettingsControl : int {
    kBattleFirstEdit = 1964, kBattleFirstRow = 1994, kBattleScroll = 2004, kBattleSave = 2005, kBattleCancel = 1583,
    kEnvInterval = 2047, kEnvMusicChoose = 1747, kEnvMusic = 1748, kEnvMusicClear = 1749, kEnvPlayerChoose = 1744,
    kEnvPlayer = 1745, kEnvPlayerClear = 1746, kEnvOk = 1616,
    kLinkUpChoose = 1563, kLinkDownChoose = 1552, kLinkLeftChoose = 1564, kLinkRightChoose = 1565, kLinkUp = 1566,
    kLinkUpClear = 1572, kLinkDownClear = 1553, kLinkLeftClear = 1570, kLinkRightClear = 1571, kLinkOk = 1576,
    kSizeWidth = 2021, kSizeHeight = 2022, kSizeWidthBar = 2023, kSizeHeightBar = 2024, kSizeRatio = 2012,
    kSizeApply = 1552, kSizeCancel = 2013,
};

inline constexpr const char* kWidthDiffers = "맵의 가로크기가 다릅니다.";
inline constexpr const char* kHeightDiffers = "맵의 세로크기가 다릅니다.";
inline constexpr const char* kNotPartyCharacter = "진행캐릭터만 가능합니다.";
inline constexpr const char* kCannotLoadCharacter = "캐릭터를 로드할수 없읍니다.";
inline constexpr const char* kShrinkQuestion = "맵이 축소되어, 데이타를 잃어 버릴수도있읍니다.\n\r 계속할까요?";

// Where the battle list of a field is kept (the battle room's file): read fills the
// names (1 when the file was there), write stores them and removes the file when every
// name is empty. Defaults: nothing read, nothing written.
struct FbattleStore {
    int (*read)(const char* field_path, BattleNames& names) = nullptr;
    int (*write)(const char* field_path, const BattleNames& names) = nullptr;
};
FbattleStore& fbattle_store();

// The names dialog 231 edits (20 slots; ten rows shown from the scroll position 1..11).
BattleNames& fbattle_names();
void fbattle_show_dialog(pf::Hwnd owner);
std::intptr_t fbattle_dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);

void maded_show_env_dialog(pf::Hwnd owner);
std::intptr_t maded_env_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
// The player package choice of dialog 208 for a chosen .CHP: 1 when taken.
int maded_env_take_player(pf::Hwnd owner, const char* chosen);

void flink_show_dialog(pf::Hwnd owner);
std::intptr_t flink_dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
// Sets link (0 up, 1 down, 2 left, 3 right) to a chosen field when its width (up, down)
// or height (left, right) equals this field's; 1 when set, 0 after the message.
int flink_take(int link, const char* chosen);
// Every set link must read and match the field's width or height; 1, or 0 after naming
// the first that does not.
int flink_check_all();

void fsize_show_dialog(pf::Hwnd owner);
std::intptr_t fsize_dialog_proc(pf::Hwnd d, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
// The size the dialog shows; "사용자정의" keeps 4 : 3 (width at most 120).
struct SizeChoice {
    int width = 40, height = 30;
    int ratio = 1;
    void set_width(int w);
    void set_height(int h);
};
SizeChoice& fsize_choice();
// 1 when the dialog ended by applying a size.
int fsize_dialog_applied();

// Fills the field editor's settings hooks.
void fsettings_install();
