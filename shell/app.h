// The authoring program's spine: its entry, the single-instance test, the display check
// with the splash, the start-up reads, the main strip's window procedure, the record of
// open editors (hwnd.dat), the shutdown order, the message loop and the message pump that
// every long loop calls. Texts are CP949. The command dispatcher is in app_dispatch.h,
// the editors it opens are reached through the hooks of app_hooks.h.
#pragma once
#include <array>
#include <cstdint>

#include "platform/menu.h"
#include "platform/msg.h"
#include "platform/types.h"
#include "shell/app_state.h"
#include "shell/mainwnd.h"

// ---- program-wide values ------------------------------------------------------------
// (start_folder, app_instance and app_show_cmd are in app_state.h, main_accel with the
// strip's creation in mainwnd.h.)
// The main window strip; 0 until it is created.
extern pf::Hwnd main_window;
// Which big editors are open, non-zero = open: [0] field editor, [1] map source editor,
// [2] object editor, [3] reserved (kept as read), [4] character editor.
extern std::array<std::int32_t, 5> OpenEditorFlags;
// The .16i viewer box's last folder, kept in "16iview.dir".
extern char view16i_folder[300];

enum OpenEditorIndex : int {
    kOpenField = 0,
    kOpenMapSource = 1,
    kOpenObject = 2,
    kOpenReserved = 3,
    kOpenCharacter = 4,
};

// The main window's title, also its class name; our running copy is found by it.
inline constexpr const char* kMainTitle = "Quorvane    Ver 1.2";
// The sprite tool's two window titles.
inline constexpr const char* kSpriteEditorTitle = "스프라이트에디터";
inline constexpr const char* kSpriteClipTitle = "Image-Clip for sprite edit";
// Face sizes handed to the sprite tool and read by the talk runtime (pixels).
constexpr int kMenuFaceWidth = 124, kMenuFaceHeight = 100, kTalkFaceWidth = 140, kTalkFaceHeight = 140;
// The first number of the sprite tool's command line; the tool refuses any other value.
constexpr std::int32_t kSpriteLaunchGuard = 0x51760012;

// Resource ids of this module.
constexpr int kMainMenuId = 103, kSplashDialogId = 126, kAboutDialogId = 108;
constexpr int kSplashBitmapId = 304, kAboutBitmapId = 242;
constexpr int kSplashOkButton = 2030, kAboutOkButton = 1000;

// The state files of the project folder.
inline constexpr const char* kOpenEditorsFile = "hwnd.dat";
inline constexpr const char* kView16iDirFile = "16iview.dir";
// The executable builder, looked for in the project folder.
inline constexpr const char* kBuilderName = "mk_qv.exe";

// ---- entry and start-up --------------------------------------------------------------
// The program entry: 0 when another copy runs (after a beep), -1 when the display is not
// 16 bits per pixel or the main window could not be made, else the exit code of WM_QUIT.
// The command line is not used.
int WinMain(std::uintptr_t instance, std::uintptr_t previous, const char* command_line, int show_command);
// The entry up to the message loop: true when the program is running (the loop comes
// next); false with *exit_code 0 (another copy runs) or -1 (no 16-bit display, no main
// window).
bool app_enter(std::uintptr_t instance, int show_command, int* exit_code);
// Start-up after the display check: the project folder, 16iview.dir, the ability list,
// the blend tables, the common talk list, the main window, the preview slots.
void app_start();
// Creates the strip (main_window, stays 0 on failure) and reopens the editors that
// hwnd.dat recorded: field, map source, object picture window, character, object dialog.
void app_create_main_window();

// ---- the splash and the display check --------------------------------------------------
// 1 when the display has 16 bits per pixel (its 565 or 555 layout is fixed on the way);
// otherwise shows "이프로그램은 65536칼라모드 에서만 사용가능합니다." and gives 0.
int app_check_color_depth(pf::Hwnd window);
// The splash dialog's procedure: its initialisation runs the display check; a click,
// WM_CLOSE or command 2030 destroys it.
std::intptr_t app_splash_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
// The splash while it is on screen; 0 after it went.
pf::Hwnd app_splash_window();
// The display check's result kept by the splash: 1 for a 16-bit display, else 0.
int app_display_is_16bit();

// ---- the main strip ----------------------------------------------------------------
// The main strip's window procedure; every message goes on to the default procedure.
pf::Lresult mainwnd_proc(pf::Hwnd hwnd, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);
// Asks "에디터를 종료합니다." (caption "에디터 종료", OK/Cancel, system-modal) over owner:
// 0 only for Cancel, else 1.
int app_confirm_exit(pf::Hwnd owner);
// The about dialog 108, modal over owner; its end code (1), -1 without its template.
std::intptr_t app_show_about(pf::Hwnd owner);
// The about dialog's procedure: any command or WM_CLOSE ends it with 1.
std::intptr_t app_about_proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam lp);

// ---- hwnd.dat -------------------------------------------------------------------------
// Writes the five flags as 20 bytes little-endian to hwnd.dat in the project folder
// (replacing it only when the whole write succeeded; a failure is not reported).
void app_save_open_editors();
// Reads hwnd.dat: a missing file opens the field editor only (flag 0 = 1, others 0);
// flags the file does not reach (a short file) stay 0.
void app_load_open_editors();

// ---- window lookup -------------------------------------------------------------------
// 1 when a top-level window (ours or one of our other programs') has exactly this title.
int app_find_title(const char* title);
// The same search; the window found, 0 when none.
pf::Hwnd app_find_window(const char* title);

// ---- the loops -----------------------------------------------------------------------
// Takes and dispatches every waiting message without waiting for more (no accelerator).
// A WM_QUIT it meets is posted again with its code, so that the main loop still ends the
// program. Always 0.
int app_pump_messages();
// The main loop: until WM_QUIT, with main_accel on main_window; the quit code.
int app_message_loop();
