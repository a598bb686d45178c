// The game environment dialog (158 "게임 환경"): the game's keys, shown by name but not
// changeable here, and the attribute bonus and enemy flee level difference, which are.
// Opening reads edit.set into the program-wide environment (runtime/gameenv); every close
// writes it. It also keeps the folder of the help-picture box ("gshfile.dir").
#pragma once
#include <cstddef>

#include "platform/types.h"
#include "shell/app_state.h"

constexpr int kGameEnvDialogId = 158;
// The nine key combos in the order of the file's values (menu, event, cancel, music,
// effects, quit, special effect, map, help); the first five hold the key names.
constexpr int kGameEnvFirstKeyCombo = 1160;
constexpr int kGameEnvKeyCombos = 9;
constexpr int kGameEnvNamedCombos = 5;
constexpr int kGameEnvBonusEdit = 1170, kGameEnvFleeEdit = 1171, kGameEnvOkButton = 1172;
constexpr int kGameEnvToolbarButton = 40195;
inline constexpr const char* kGameEnvHelpDirFile = "gshfile.dir";

// Runs the dialog modal without owner; nothing while it is open.
void gameenv_open(pf::Hwnd owner);
// Posts WM_CLOSE to the dialog when it is open.
void gameenv_close();
// The dialog's window, 0 while it is closed.
pf::Hwnd gameenv_get_hwnd();
inline constexpr const char* kGameEnvSpeedFile = "gset.set";
// Writes the path of the project folder's "gset.set" (start_folder, "\", the name) into
// the buffer of size bytes, cut to fit and always terminated.
void gameenv_gset_path(char* buffer, std::size_t size = kPathBufSize);
// The help-picture box's folder (300 bytes, read and updated by the box): read from
// gshfile.dir when this dialog opens and written when it closes; empty before that.
char* gameenv_help_folder();
