#include "runtime/talk_links.h"

#include "runtime/fchar.h"
#include "runtime/fchar_ailment.h"
#include "runtime/fchar_equip.h"
#include "runtime/fchar_level.h"

void talk_link_give_item(int instance, const char* file) {
    if (file && *file) fchar_give_item(instance, file);
}

void talk_link_heal_hp(std::int32_t amount) { fchar_party_heal_hp(amount); }
void talk_link_heal_all(std::int32_t amount) { fchar_party_heal_all(amount); }
void talk_link_restore_party() { fchar_restore_party(); }
