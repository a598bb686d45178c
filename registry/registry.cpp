#include "registry/registry.h"

#include <optional>
#include <string>

#include "registry/artspr_dlg.h"
#include "registry/baseitem_dlg.h"
#include "registry/gameenv_dlg.h"
#include "registry/helpf_dlg.h"
#include "registry/jobreg_dlg.h"
#include "registry/magicreg_dlg.h"
#include "registry/maxval_dlg.h"
#include "registry/mugi_dlg.h"
#include "registry/msprite_dlg.h"
#include "registry/sinreg_dlg.h"
#include "registry/sndreg_dlg.h"
#include "registry/sprreg_dlg.h"
#include "registry/skillreg_dlg.h"
#include "platform/cp949.h"
#include "platform/file.h"
#include "runtime/item.h"
#include "runtime/sinreg.h"
#include "shell/app_hooks.h"
#include "shell/pbox.h"

RegistrySettings& registry_settings() {
    static RegistrySettings settings;
    return settings;
}

void registry_settings_load() {
    const std::string folder = pf::file_user_config_folder();
    if (folder.empty()) return;
    const std::optional<std::string> text = pf::file_read_all(folder + "/" + kRegistrySettingsFile);
    if (!text) return;
    RegistrySettings& s = registry_settings();
    std::size_t at = 0;
    while (at < text->size()) {
        std::size_t end = text->find('\n', at);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const std::string value = pf::utf8_to_cp949(line.substr(eq + 1)).value_or(line.substr(eq + 1));
        if (value.empty()) continue;
        if (key == "ability_code") s.ability_code = value;
        else if (key == "skill_magic_code") s.skill_magic_code = value;
    }
}

namespace {

// The game environment, help pictures, main sound effects and pointer sprites.
void install_game_settings() {
    app_register_editor(AppEditor::gameenv, {gameenv_open, gameenv_get_hwnd, gameenv_close});
    app_register_editor(AppEditor::helpf, {helpf_open, helpf_get_hwnd, helpf_close});
    app_register_editor(AppEditor::sndreg, {sndreg_open, sndreg_get_hwnd, sndreg_close});
    app_register_editor(AppEditor::sprreg, {sprreg_open, sprreg_get_hwnd, sprreg_close});
}

// The skill registry names abilities and weapon kinds through their pickers.
void open_skill_registry(pf::Hwnd owner) {
    skillreg_open(owner, 0, sinreg_pick_ability, sinreg_get_picked_ability, mugi_pick_kind, mugi_get_picked_kind);
}

}  // namespace

void registry_install() {
    registry_settings_load();
    app_register_editor(AppEditor::sinreg, {sinreg_open, sinreg_get_hwnd, sinreg_close});
    app_register_editor(AppEditor::maxval, {maxval_open, maxval_get_hwnd, maxval_close});
    app_register_editor(AppEditor::baseitem, {baseitem_open, baseitem_get_hwnd, baseitem_close});
    app_register_editor(AppEditor::mugi, {mugi_open, mugi_get_hwnd, mugi_close});
    app_register_editor(AppEditor::jobreg, {jobreg_open, jobreg_get_hwnd, jobreg_close});
    app_register_editor(AppEditor::magicreg, {magicreg_open, magicreg_get_hwnd, magicreg_close});
    app_register_editor(AppEditor::msprite, {msprite_open, msprite_get_hwnd, msprite_close});
    app_register_editor(AppEditor::skillreg, {open_skill_registry, skillreg_get_hwnd, skillreg_close});
    app_register_editor(AppEditor::artspr, {[](pf::Hwnd) { artspr_open(0); }, artspr_get_hwnd, artspr_close});
    install_game_settings();
    app_hooks().sinreg_clear = sinreg_clear;
    app_hooks().sinreg_load = [] { sinreg_load(); };
    pbox_readers().item = item_load_preview;
}
