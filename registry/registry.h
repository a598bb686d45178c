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

// Fills the shell's registry entries (abilities, maximum stats, starting items, weapon
// kinds, jobs, magic, magic effect sprites, game environment, help files, sound effects, pointer sprites) and its
// ability-list hooks.
void registry_install();
