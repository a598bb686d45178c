#include "battle/skill_weapons.h"

#include <array>
#include <string>

#include "platform/cp949.h"

namespace {

std::array<std::string, SKILL_WEAPON_SLOTS> weapon_slots;

}  // namespace

void skill_weapons_clear() { weapon_slots.fill(std::string()); }

void skill_weapons_add(const char* name) {
    if (!name || !*name) return;
    for (std::string& slot : weapon_slots)
        if (slot.empty()) {
            slot = pf::cp949_cut(name, SKILL_WEAPON_NAME_MAX);
            return;
        }
}

int skill_weapons_has(const char* name) {
    if (!name || !*name) return 0;
    for (const std::string& slot : weapon_slots)
        if (slot == name) return 1;
    return 0;
}

const char* skill_weapons_get(int slot) {
    if (slot < 0 || slot >= SKILL_WEAPON_SLOTS) return nullptr;
    return weapon_slots[static_cast<std::size_t>(slot)].c_str();
}
