#include "registry/gameenv_dlg.h"

#include <array>
#include <cstring>
#include <string>

#include "media/dlgi.h"
#include "media/kbd.h"
#include "platform/cp949.h"
#include "platform/dlg.h"
#include "platform/msg.h"
#include "platform/wnd.h"
#include "registry/regdlg.h"
#include "runtime/gameenv.h"
#include "shell/app_state.h"
#include "shell/edu.h"
#include "shell/toolbar.h"

namespace {

pf::Hwnd window = pf::kNoWindow;
bool read_refused = false;
std::array<char, kPathBufSize> help_folder{};

std::array<std::int32_t*, kGameEnvKeyCombos> key_values(GameEnv& e) {
    return {&e.menu_key, &e.event_key, &e.cancel_key, &e.music_key, &e.effects_key,
            &e.quit_key, &e.effect_key, &e.map_key,   &e.help_key};
}

void on_init(pf::Hwnd dlg) {
    window = dlg;
    GameEnv& env = gameenv();
    env = GameEnv{};
    read_refused = gameenv_read_file(&env) == RegRead::refused;
    dlgi_set_int(dlg, kGameEnvBonusEdit, env.attribute_bonus);
    dlgi_set_int(dlg, kGameEnvFleeEdit, env.flee_levels);
    for (int i = 0; i < kGameEnvNamedCombos; ++i) kbd_fill_combo(dlg, kGameEnvFirstKeyCombo + i);
    const auto keys = key_values(env);
    for (int i = 0; i < kGameEnvKeyCombos; ++i) {
        kbd_set_item_name(dlg, kGameEnvFirstKeyCombo + i, *keys[static_cast<std::size_t>(i)]);
        edu_enable_dlg_item(dlg, kGameEnvFirstKeyCombo + i, 0);
    }
    edu_load_dir(help_folder.data(), kGameEnvHelpDirFile);
    if (read_refused) regdlg_say_unreadable(kGameEnvFileName);
}

// The combos' names back into the first five keys, the numbers as typed; the other keys
// as they are held.
void take_values(pf::Hwnd dlg) {
    GameEnv& env = gameenv();
    const auto keys = key_values(env);
    std::array<char, KBD_NAME_BYTES> name{};
    for (int i = 0; i < kGameEnvNamedCombos; ++i) {
        dlgi_get_text(dlg, kGameEnvFirstKeyCombo + i, name.data(), static_cast<int>(name.size()));
        *keys[static_cast<std::size_t>(i)] = kbd_code_by_name(name.data());
    }
    env.attribute_bonus = dlgi_get_int(dlg, kGameEnvBonusEdit);
    env.flee_levels = dlgi_get_int(dlg, kGameEnvFleeEdit);
}

void on_close(pf::Hwnd dlg) {
    if (!window) return;  // closing already
    toolbar_check_bar3(0, kGameEnvToolbarButton);
    edu_save_dir(help_folder.data(), kGameEnvHelpDirFile);
    take_values(dlg);
    // The values stay in memory for test play either way.
    regdlg_write_unless_refused(read_refused, kGameEnvFileName, [] { return gameenv_save(gameenv()) == 1; });
    window = pf::kNoWindow;
    pf::end_dialog(dlg, 1);
}

std::intptr_t proc(pf::Hwnd dlg, std::uint32_t msg, pf::Wparam wp, pf::Lparam) {
    switch (msg) {
        case pf::WM_INITDIALOG: on_init(dlg); return 1;
        case pf::WM_COMMAND:
            if (pf::loword(wp) == kGameEnvOkButton) pf::send_message(dlg, pf::WM_CLOSE, 0, 0);
            return 1;
        case pf::WM_CLOSE: on_close(dlg); return 1;
        default: return 0;
    }
}

}  // namespace

void gameenv_open(pf::Hwnd) {
    if (window) return;
    pf::dialog_box(kGameEnvDialogId, pf::kNoWindow, proc);
}

void gameenv_close() {
    if (window) pf::post_message(window, pf::WM_CLOSE, 0, 0);
}

pf::Hwnd gameenv_get_hwnd() { return window; }

void gameenv_gset_path(char* buffer, std::size_t size) {
    if (!buffer || size == 0) return;
    const std::string path = std::string(start_folder, strnlen(start_folder, kPathBufSize)) + "\\" + kGameEnvSpeedFile;
    std::memset(buffer, 0, size);
    pf::cp949_copy_cut(buffer, size, path);
}

char* gameenv_help_folder() { return help_folder.data(); }
