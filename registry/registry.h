// The registries' place in the program: the shell's entries for the ability, maximum
// stats, starting items, weapon kind and job dialogs, the start-up reading of the ability
// list, and the settings of the registries.
#pragma once
#include <string>

// The settings of the registries.
struct RegistrySettings {
    // The ability registry's developer code: typed into its "Password" edit it unlocks
    // naming, renaming and removing abilities until the dialog closes.
    std::string ability_code = "quenbarTOLVE4063";
};
// The settings in force (the program may change them before a dialog opens).
RegistrySettings& registry_settings();

// Fills the shell's five registry entries and its ability-list hooks.
void registry_install();
