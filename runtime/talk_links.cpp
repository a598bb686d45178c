#include "runtime/talk_links.h"

#include "runtime/fchar.h"
#include "runtime/field.h"
#include "runtime/inv.h"

void talk_link_give_item(int instance, const char* file) {
    if (!file || !*file) return;
    if (instance == field_get_player() || fchar_is_active_member(instance)) inv_add_item(file);
}

void talk_link_heal_hp(std::int32_t) {}
void talk_link_heal_all(std::int32_t) {}
void talk_link_restore_party() {}
