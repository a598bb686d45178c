// The registries' place in the program: the shell's entries for the ability, maximum
// stats, starting items, weapon kind, job and magic dialogs, the start-up reading of the ability
// list, and the settings of the registries.
#pragma once
#include <string>

// The settings of the registries.
struct RegistrySettings {
    // The ability registry's developer code: typed into its "Password" edit it unlocks
    // naming, renaming and removing abilities until the dialog closes.
    std::string ability_code = "quenbarTOLVE4063";
    // The developer code of the skill and magic registries, unlocking them the same way.
    std::string skill_magic_code = "quenbarTOLVE";
};
// The settings in force (the program may change them before a dialog opens).
RegistrySettings& registry_settings();
// The settings file in the user's configuration folder (file_user_config_folder).
constexpr const char* kRegistrySettingsFile = "settings.ini";
// Reads the settings file: lines "ability_code=..." and "skill_magic_code=..." (UTF-8; a
// '#' line is a remark) set the codes; a code the file does not set, or sets empty, keeps
// its built-in value. A missing file changes nothing.
void registry_settings_load();

// Fills the shell's registry entries (abilities, maximum stats, starting items, weapon
// kinds, jobs, magic, magic effect sprites, game environment, help files, sound effects, pointer sprites) and its
// ability-list hooks.
void registry_install();
